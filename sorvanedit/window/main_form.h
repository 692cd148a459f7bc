// The editor's main window: the layout chooser and the commands above, the tree of tables and items on the left,
// the canvas of the current table in the middle and the item palette on the right.
#pragma once

#include <QKeySequence>
#include <QMainWindow>

#include "sorvanedit/model/editor_settings.h"
#include "sorvanedit/model/layout_model.h"

class QAction;
class QComboBox;
class QListWidget;
class QScrollArea;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace sorvanedit {

class TCheckForm;
class TEditCanvas;
class TOptionForm;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(const sorvan::Path& program_folder);
    ~TMainForm() override;
    // The editor's name, which captions its message boxes.
    static const sorvan::Text& MsgCaption();

    LayoutModel& Model() { return model_; }
    const sorvan::Path& DataFolder() const { return data_folder_; }
    // The tool windows: the property pages, the item catalogue and the display check.
    QWidget& OptionWindow() const { return *option_window_; }
    QWidget& ItemWindow() const { return *item_window_; }
    TCheckForm& CheckWindow() const { return *check_form_; }
    // The settings as they stand, which closing saves.
    EditorSettings CurrentSettings() const;

    void NewLayout(sorvan::TextView name, bool tate);
    void OpenLayout(sorvan::TextView name);
    bool SaveLayout();
    void PlaceItem(sorvan::TextView line, bool from_canvas);
    void SetZoom(double zoom);
    // The session ends, or the system asks the program to end: the editor closes without asking anything, the open
    // layout as it was last saved, its settings kept.
    void EndSession();
    bool IsBusy() const { return busy_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A node's table, -1 on the layout's own node.
    static constexpr int kTableRole = Qt::UserRole;
    // One space of the item's font, as the race card draws it.
    static std::pair<int, int> MeasureSpace(sorvan::CdeFont face, int points, bool bold, bool vertical);

    void BuildControls();
    // An action of the window under its object name, which does nothing while the window is busy.
    template <class Handler>
    QAction* Command(const char* name, const char* text, Handler handler, QKeySequence key = {});
    void BuildFileMenu();
    void BuildEditMenu();
    // Shows or hides a tool window; checked at first.
    QAction* WindowToggle(const char* name, const char* text, QKeySequence key, QWidget** window);
    void BuildViewMenu();
    void BuildHelpMenu();
    void ShowOnToolBar(QToolBar& bar, const char* command, const char* name, const char* caption);
    void BuildToolBars();
    void BuildPanes();
    void BuildToolWindows();
    void ApplySettings(const EditorSettings& settings);
    void ShowToolWindows();
    void KeepItemWindowOnScreen();
    void NoteNormalFrame();
    void CheckClicked();
    void SaveSettingsAtClose();
    void FillLayoutList();
    bool AskToSave();
    void BuildTree();
    void RefreshTableNode(int table);
    void SelectNode(int table, int item);
    void TreeChanged();
    void ShowPalette(int table);
    void UpdateCommands();
    void UpdateCaption();
    enum class TableEdit { Append, Insert, Delete, Swap };
    // Keeps the tree in step with a table command that wasn't refused: only the tables' nodes change.
    void TableCommand(Refusal refusal, TableEdit edit, int position, int swapped_to = -1);
    QTreeWidgetItem* MakeTableNode(int table) const;
    void AddItemNodes(QTreeWidgetItem& node, int table) const;
    void RenumberTableNodes(int first);
    void ItemCommand(bool remove, bool copy);
    void DeleteClicked();
    void ShowPopupMenu(QWidget& over, QPoint at);
    void Paste();
    void SelectAll();
    void Restack(bool front);
    void NewClicked();
    int SelectedTable() const;

    bool painted_ = false;
    bool item_window_framed_ = false;
    // The frame of the window when it was last neither maximised nor full screen: a window manager may take the
    // borders off a maximised one.
    QMargins normal_frame_;
    sorvan::Path program_folder_;
    sorvan::Path data_folder_;
    LayoutModel model_;
    QComboBox* file_list_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    TEditCanvas* canvas_ = nullptr;
    QListWidget* palette_ = nullptr;
    TOptionForm* options_ = nullptr;
    QWidget* option_window_ = nullptr;
    QWidget* item_window_ = nullptr;
    TCheckForm* check_form_ = nullptr;
    sorvan::Text palette_selection_;
    bool tree_events_on_ = true;
    // A command runs: the others return at once, and closing asks first.
    bool busy_ = false;
    bool ending_ = false;

    class BusyScope {
    public:
        explicit BusyScope(TMainForm& form) : form_(form), was_(std::exchange(form.busy_, true)) {}
        ~BusyScope() { form_.busy_ = was_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        TMainForm& form_;
        bool was_;
    };
};

}  // namespace sorvanedit
