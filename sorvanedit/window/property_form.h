// The property window's three pages: the layout's basic settings, the current table, and the first selected item.
// Every edit is written straight into the records.
#pragma once

#include <QStackedWidget>

#include "sorvanedit/model/layout_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace sorvan {
class LineEdit;
}

namespace sorvanedit {

class TOptionForm : public QStackedWidget {
    Q_OBJECT

public:
    TOptionForm(LayoutModel& model, SpaceMeasure measure, QWidget* parent = nullptr);

    // Shows the basic page (table -1), the table page, or the item page of the first selected item.
    void Fill(int table, bool item_page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void Changed();
    void TableRenamed(int table);
    // The client size that the page wants of the window.
    void PageShown(QSize size);

private:
    QWidget* BuildKihonPage();
    QWidget* BuildTablePage();
    QWidget* BuildItemPage();
    sorvan::LineEdit* Edit(const char* name, int max_length = 8);
    QWidget* Stepped(const char* name, int max_length, const char* arrows, int lowest, int highest, int step);
    static void ShowNumber(QLineEdit& edit, int value);
    QComboBox* Choice(const char* name, std::initializer_list<const char*> texts);
    QCheckBox* Check(const char* name, const char* text);
    // `picked` runs after each pick, taken or cancelled.
    QPushButton* ColorButton(const char* name, std::function<sorvan::Color&()> field,
                             std::function<void()> picked = {});
    void SetText(const char* name, const QString& text);
    void SetNumber(const char* name, int value);
    void SetIndex(const char* name, int index);
    void SetCheck(const char* name, bool on);
    // The links that a record of the kind of table may open.
    void FillLinks(const char* name, sorvan::CdeTableKind kind);
    void FillKihonPage();
    void FillTablePage(int table);
    void FillItemPage(int table);
    void FillFlags(const sorvan::CdeItemRecord& item);
    void ApplyKihonPanel();
    void ApplyTablePanel();
    void ApplyItemPanel();
    // Writes the page that holds the control into the records.
    void ApplyPageOf(const QWidget* control);
    void Written();

    LayoutModel& model_;
    SpaceMeasure measure_;
    int table_ = -1;
    bool panel_sync_on_ = false;
    std::vector<std::pair<QPushButton*, std::function<sorvan::Color&()>>> colors_;
};

}  // namespace sorvanedit
