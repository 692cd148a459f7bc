#include "sorvanedit/window/main_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <optional>

#include "common/controls/window_shape.h"
#include "platform/ui/custom_colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvanedit/model/item_catalogue.h"
#include "sorvanedit/model/layout_list.h"
#include "sorvanedit/model/sample_race.h"
#include "sorvanedit/window/check_form.h"
#include "sorvanedit/window/edit_canvas.h"
#include "sorvanedit/window/name_form.h"
#include "sorvanedit/window/property_form.h"

namespace sorvanedit {

using namespace sorvan;

namespace {

// The item list's window keeps the width of its rows; its height the user sets within these.
constexpr QSize kItemWindowLeast{150, 128};
constexpr QSize kItemWindowMost{150, 468};

Text TitleText() {
    return TMainForm::MsgCaption() + " Ver 1.02"_t;
}

}  // namespace

const Text& TMainForm::MsgCaption() {
    static const Text caption = "Quillet 出馬表エディタ"_t;
    return caption;
}

std::pair<int, int> TMainForm::MeasureSpace(CdeFont face, int points, bool bold, bool vertical) {
    const FontSpec spec{.Face = Text(face == CdeFont::Mincho ? MinchoFace() : GothicFace()),
                        .Points = std::max(points, 1),
                        .Bold = bold};
    if (vertical) {
        const Font& font = GetVerticalFont(spec);
        return {font.Width(" "), font.Height()};
    }
    const Font& font = GetFont(spec);
    return {font.Width(" "), font.Height()};
}

TMainForm::TMainForm(const Path& program_folder)
    : program_folder_(program_folder), data_folder_(program_folder / "Data") {
    setObjectName("TMainForm");
    SetMessageCaption(MsgCaption());
    setMinimumSize(800, 600);
    MakeFolders(data_folder_);
    BuildControls();
    BuildToolWindows();
    // Over the whole screen beside the task bar, with the tool windows on it; unless the last run says otherwise.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const Bounds work{screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1};
    const EditorSettings defaults{
        .Main = {work.Left, work.Top, work.Width(), work.Height()},
        .Option = {work.Left + 220 + 8, work.Bottom - 434},
        .Item = {work.Right - kItemWindowMost.width(), work.Top + menuBar()->sizeHint().height() + 40, 0,
                 kItemWindowMost.height()},
        .Check = {work.Left, work.Top, work.Width(), work.Height()},
    };
    ApplySettings(ReadSettings(program_folder_ / kSettingsFile, defaults));
    // A file that the user may edit by hand, perhaps with an editor that puts a byte order mark in front.
    RestoreCustomColors(ReadEditedLines(data_folder_ / kCustomColorFile));
    if (QGuiApplication::primaryScreen()->depth() <= 8) {
        ShowMessage("256色では、正しく表示することができません。\nHigh Color以上に設定してください。"_t);
    }
    FillLayoutList();
    UpdateCaption();
    UpdateCommands();
}

// A window still shown goes from the screen while the layout is there: what its leaving ends, as a drag whose
// release never came, then works on the layout and not on one already gone.
TMainForm::~TMainForm() {
    hide();
}

void TMainForm::BuildToolWindows() {
    const auto tool_window = [this](const char* name, const char* title) {
        auto* window =
            // Above the main window as its tool, but below the boxes and dialogs that it opens.
            new QWidget(this, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        window->setObjectName(name);
        window->setWindowTitle(QString::fromUtf8(title));
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        return window;
    };
    option_window_ = tool_window("W_Option", "出馬表設定");
    option_window_->layout()->addWidget(options_);
    option_window_->setFixedSize(396, 402);
    connect(options_, &TOptionForm::PageShown, option_window_,
            [this](QSize size) { option_window_->setFixedSize(size); });

    item_window_ = tool_window("TItemForm", "アイテム一覧");
    item_window_->layout()->addWidget(palette_);
    item_window_->setMinimumSize(kItemWindowLeast);
    item_window_->setMaximumSize(kItemWindowMost);

    check_form_ = new TCheckForm(this);
    check_form_->setWindowFlag(Qt::Window);
    check_form_->addAction(findChild<QAction*>("MI_Check"));  // F1 closes it again
}

void TMainForm::ApplySettings(const EditorSettings& settings) {
    const auto place = [](QWidget& window, const WindowPlace& at, bool sized, const SizeLimits& limits) {
        const int right = sized ? at.Left + at.Width : kNotStored;
        const int bottom = sized || at.Height > 0 ? at.Top + at.Height : kNotStored;
        SetFormBounds(window, {.Stored = {at.Left, at.Top, right, bottom}}, limits);
    };
    place(*this, settings.Main, true, {.Min = minimumSize()});
    place(*option_window_, settings.Option, false, {});
    place(*item_window_, settings.Item, false, {.Min = kItemWindowLeast, .Max = kItemWindowMost});
    place(*check_form_, settings.Check, true, {.Min = {800, 600}});
    zoom_->setCurrentIndex(settings.ZoomIndex);
    model_.Zoom = ZoomAt(settings.ZoomIndex);
    findChild<QAction*>("MI_Option")->setChecked(settings.OptionShown);
    findChild<QAction*>("MI_Item")->setChecked(settings.ItemShown);
}

EditorSettings TMainForm::CurrentSettings() const {
    const auto place = [](const QWidget& window) {
        const Bounds at = BoundsToRemember(window);
        return WindowPlace{at.Left, at.Top, at.Width(), at.Height()};
    };
    EditorSettings settings{.Main = place(*this),
                            .Option = place(*option_window_),
                            .Item = place(*item_window_),
                            .Check = place(*check_form_),
                            .ZoomIndex = zoom_->currentIndex(),
                            .OptionShown = findChild<QAction*>("MI_Option")->isChecked(),
                            .ItemShown = findChild<QAction*>("MI_Item")->isChecked()};
    if (isMaximized() || isFullScreen()) {
        // The normal geometry is that of the inside, and the place remembered is that of the frame.
        const QRect normal = normalGeometry();
        settings.Main = {normal.x() - normal_frame_.left(), normal.y() - normal_frame_.top(), normal.width(),
                         normal.height()};
    }
    return settings;
}

void TMainForm::ShowToolWindows() {
    if (!model_.IsOpen()) return;
    if (findChild<QAction*>("MI_Option")->isChecked()) option_window_->show();
    if (findChild<QAction*>("MI_Item")->isChecked()) {
        item_window_->show();
        KeepItemWindowOnScreen();
    }
}

// Its default place by the screen's right edge leaves room for its inside alone. Once it is first on the screen,
// and its frame known, it moves in by what the frame stands past the edge.
void TMainForm::KeepItemWindowOnScreen() {
    if (!std::exchange(item_window_framed_, true)) KeepFrameOnScreen(*item_window_);
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    NoteNormalFrame();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    NoteNormalFrame();
}

void TMainForm::NoteNormalFrame() {
    if (windowHandle() != nullptr && windowState() == Qt::WindowNoState) normal_frame_ = windowHandle()->frameMargins();
}

void TMainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) ShowToolWindows();
    QMainWindow::changeEvent(event);
}

void TMainForm::CheckClicked() {
    if (!model_.IsOpen()) return;
    if (check_form_->isVisible()) {
        check_form_->close();
        return;
    }
    if (!FileExists(data_folder_ / kSampleLinesFile) || !FileExists(data_folder_ / kSampleCardFile)) {
        ShowMessage("チェック用データファイルが見つかりません。"_t);
        return;
    }
    check_form_->show();
    check_form_->raise();
    if (!check_form_->LoadSampleData(data_folder_, model_.Data)) {
        check_form_->close();
        return;
    }
    option_window_->hide();
    item_window_->hide();
}

// The two files lie in different folders: one that can't be written keeps nothing from the other.
void TMainForm::SaveSettingsAtClose() {
    const auto report = [](const std::function<void()>& save) {
        try {
            save();
        } catch (const FileError& error) {
            ShowMessage(Text::FromUtf8(error.what()));
        }
    };
    report([this] { SaveSettings(program_folder_ / kSettingsFile, CurrentSettings()); });
    report([this] { SaveLines(data_folder_ / kCustomColorFile, ListCustomColors()); });
}

void TMainForm::FillLayoutList() {
    const QString current = file_list_->currentText();
    file_list_->clear();
    for (const Text& name : EditableLayouts(data_folder_)) file_list_->addItem(ToQString(name));
    if (file_list_->count() == 0) {
        file_list_->addItem(QString::fromUtf8("データがありません"));
        file_list_->setEnabled(false);
        return;
    }
    file_list_->setEnabled(true);
    const Text open = model_.FileName.View().Left(model_.FileName.Length() - 4);
    const int found = file_list_->findText(model_.IsOpen() ? ToQString(open) : current);
    file_list_->setCurrentIndex(std::max(found, 0));
}

bool TMainForm::AskToSave() {
    if (!model_.Modified || !model_.IsOpen()) return true;
    switch (AskYesNoCancel(model_.FileName + " を保存しますか？"_t)) {
        case Answer::Yes: return SaveLayout();
        case Answer::No: return true;
        default: return false;
    }
}

void TMainForm::NewClicked() {
    if (!AskToSave()) return;
    TNameForm dialog(data_folder_, false, this);
    if (dialog.exec() != QDialog::Accepted || dialog.NewName().IsEmpty()) return;
    NewLayout(dialog.NewName(), dialog.Tate());
}

void TMainForm::NewLayout(TextView name, bool tate) {
    check_form_->close();
    model_.NewLayout(name, tate);
    BuildTree();
    UpdateCaption();
    UpdateCommands();
    ShowToolWindows();
}

void TMainForm::OpenLayout(TextView name) {
    if (name.IsEmpty() || !AskToSave()) return;
    const Path path = LayoutPath(data_folder_, name);
    if (!FileExists(path)) {
        ShowMessage("ファイルが見つかりません。\n\n"_t + ToText(path));
        FillLayoutList();
        return;
    }
    check_form_->close();
    const BusyScope busy(*this);
    std::vector<DataError> errors;
    try {
        errors = model_.Open(data_folder_, name);
    } catch (const FileError& error) {
        // A file that is there but can't be read, say while another program holds it: nothing is open then.
        model_.Close();
        ShowMessage(Text::FromUtf8(error.what()));
    }
    constexpr std::string_view kParts[] = {"基本設定", "テーブル", "アイテム", "テーブル"};
    for (const DataError& error : errors) {
        const Text part = Text::FromUtf8(kParts[static_cast<std::size_t>(std::clamp(error.Part, 0, 3))]);
        ShowMessage(Text::FromBytes(std::to_string(error.Code)) + "\n"_t + part + "データの取得に失敗しました。\n\n"_t +
                    name + ".cde"_t);
    }
    BuildTree();
    UpdateCaption();
    UpdateCommands();
    if (model_.IsOpen()) {
        ShowToolWindows();
    } else {
        option_window_->hide();
        item_window_->hide();
    }
}

bool TMainForm::SaveLayout() {
    if (!model_.IsOpen() || busy_) return false;
    const BusyScope busy(*this);
    try {
        model_.Save(data_folder_);
    } catch (const FileError& error) {
        ShowMessage(Text::FromUtf8(error.what()));
        return false;
    }
    // The layout is saved even when the race card's list can't take it: that is told, and the window shows it saved.
    std::optional<Text> unlisted;
    try {
        RegisterLayout(data_folder_, model_.FileName.View().Left(model_.FileName.Length() - 4));
    } catch (const FileError& error) {
        // Said of the list alone, the failure would read as though the layout itself were lost.
        unlisted = model_.FileName + " を保存しましたが、出馬表設定のリストに登録できませんでした。\n\n"_t +
                   Text::FromUtf8(error.what());
    }
    // The save regroups the records but keeps each table's items in their order, which is the tree's: the tree and the
    // property page go on showing what they showed, and the page keeps what was typed on it for undoing.
    canvas_->Refresh();
    FillLayoutList();
    UpdateCaption();
    UpdateCommands();
    if (unlisted) ShowMessage(*unlisted);
    return true;
}

void TMainForm::ShowPalette(int table) {
    const int item_class = ItemClassOfTable(static_cast<int>(model_.Table(table).Kind));
    if (palette_->property("class").toInt() != item_class + 1) {
        palette_->clear();
        for (const Text& line : CatalogueLines(item_class)) {
            auto* row = new QListWidgetItem(ToQString(line.View().From(5)), palette_);
            row->setData(Qt::UserRole, ToQString(line));
        }
        palette_->setProperty("class", item_class + 1);
        palette_selection_.Clear();
    }
    palette_->setEnabled(true);
}

void TMainForm::PlaceItem(TextView line, bool from_canvas) {
    if (!model_.IsOpen() || model_.CurrentTable < 0) return;
    if (from_canvas && !model_.Selected.empty()) return;
    const Refusal refusal = model_.CheckPlace(line, model_.CurrentTable);
    if (refusal != Refusal::None) {
        if (refusal != Refusal::Ignored) ShowMessage(RefusalMessage(refusal));
        return;
    }
    const QPoint pointer = canvas_->mapFromGlobal(QCursor::pos());
    const auto [x, y] = model_.PlacePosition(from_canvas, {pointer.x(), pointer.y()});
    const int item = model_.AddItem(line, x, y, MeasureSpace);
    RefreshTableNode(model_.CurrentTable);
    SelectNode(model_.CurrentTable, item);
    canvas_->DrawLayout();
    UpdateCaption();
    UpdateCommands();
}

void TMainForm::TableCommand(Refusal refusal, TableEdit edit, int position, int swapped_to) {
    if (refusal != Refusal::None) {
        if (refusal != Refusal::Ignored) ShowMessage(RefusalMessage(refusal));
        return;
    }
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    if (root == nullptr) return;
    tree_events_on_ = false;
    int selected = position;
    switch (edit) {
        case TableEdit::Append:
            selected = model_.TableCount() - 1;
            root->addChild(MakeTableNode(selected));
            break;
        case TableEdit::Insert: root->insertChild(position, MakeTableNode(position)); break;
        case TableEdit::Delete:
            delete root->takeChild(position);
            selected = std::min(position, model_.TableCount() - 1);
            break;
        case TableEdit::Swap: {
            // The later of the two goes before the earlier one, each keeping its items and being opened as before.
            root->insertChild(position, root->takeChild(position + 1));
            for (const int t : {position, position + 1}) root->child(t)->setExpanded(model_.Table(t).Expanded);
            selected = swapped_to;
            break;
        }
    }
    RenumberTableNodes(position);
    if (edit == TableEdit::Append || edit == TableEdit::Insert) root->child(selected)->setExpanded(true);
    tree_events_on_ = true;
    SelectNode(selected, -1);
    TreeChanged();
    UpdateCaption();
}

void TMainForm::ItemCommand(bool remove, bool copy) {
    if (model_.Selected.empty() || model_.CurrentTable < 0) return;
    model_.CopyOrRemoveItems(remove, copy);
    if (remove) {
        RefreshTableNode(model_.CurrentTable);
        SelectNode(model_.CurrentTable, -1);
        canvas_->DrawLayout();
    }
    UpdateCaption();
    UpdateCommands();
}

// On a table's node the table goes, on an item's the selected items.
void TMainForm::DeleteClicked() {
    const QTreeWidgetItem* node = tree_->currentItem();
    if (node == nullptr || node->parent() == nullptr || SelectedTable() < 0) return;
    if (node->parent()->parent() == nullptr) {
        const int t = SelectedTable();
        TableCommand(model_.DeleteTable(t), TableEdit::Delete, t);
        return;
    }
    ItemCommand(true, false);
}

void TMainForm::ShowPopupMenu(QWidget& over, QPoint at) {
    QMenu menu(this);
    menu.setObjectName("PM_Edit");
    const std::pair<const char*, const char*> items[] = {
        {"MI_PCut", "MI_Cut"},       {"MI_PCopy", "MI_Copy"}, {"MI_PPaste", "MI_Paste"},
        {"MI_PDelete", "MI_Delete"}, {"MI_PAll", "MI_All"},   {"", ""},
        {"MI_PIkkatu", "MI_Ikkatu"},
    };
    for (const auto& [name, main] : items) {
        if (*name == '\0') {
            menu.addSeparator();
            continue;
        }
        const QAction* source = findChild<QAction*>(main);
        const QString text =
            std::string_view(name) == "MI_PIkkatu" ? QString::fromUtf8("アイテム一括設定(&I)...") : source->text();
        QAction* item = menu.addAction(text, source, &QAction::trigger);
        item->setObjectName(name);
        item->setShortcut(source->shortcut());
        item->setEnabled(source->isEnabled());
    }
    menu.exec(over.mapToGlobal(at));
}

void TMainForm::Paste() {
    const Refusal refusal = model_.CheckPaste(model_.CurrentTable);
    if (refusal != Refusal::None) {
        if (refusal != Refusal::Ignored) ShowMessage(RefusalMessage(refusal));
        return;
    }
    model_.PasteItems(model_.CurrentTable);
    RefreshTableNode(model_.CurrentTable);
    SelectNode(model_.CurrentTable, model_.Selected.empty() ? -1 : model_.Selected.front());
    canvas_->DrawLayout();
    UpdateCaption();
    UpdateCommands();
}

void TMainForm::SelectAll() {
    const Refusal refusal = model_.SelectAll(model_.CurrentTable);
    if (refusal == Refusal::TableFull) ShowMessage(RefusalMessage(refusal));
    if (!model_.Selected.empty()) SelectNode(model_.CurrentTable, model_.Selected.front());
    UpdateCommands();
}

void TMainForm::Restack(bool front) {
    for (const int item : model_.Selected) model_.MoveItemDepth(front, item);
    canvas_->DrawLayout();
    model_.Modified = true;
    UpdateCaption();
    UpdateCommands();
}

void TMainForm::SetZoom(double zoom) {
    model_.Zoom = std::clamp(zoom, 1.0, 5.0);
    model_.NextItemPos = {};
    zoom_->setCurrentIndex(static_cast<int>((model_.Zoom - 1.0) * 2));
    canvas_->DrawLayout();
}

void TMainForm::UpdateCaption() {
    if (!model_.IsOpen()) {
        setWindowTitle(ToQString(TitleText()));
        return;
    }
    setWindowTitle(ToQString(TitleText() + " - "_t + model_.FileName + (model_.Modified ? " *"_t : ""_t)));
}

void TMainForm::UpdateCommands() {
    const bool open = model_.IsOpen();
    const QTreeWidgetItem* node = tree_->currentItem();
    const int level = node == nullptr ? -1 : node->parent() == nullptr ? 0 : node->parent()->parent() ? 2 : 1;
    const int t = SelectedTable();
    const bool has_items = model_.CurrentTable >= 0 && !model_.ItemsOf(model_.CurrentTable).empty();
    const std::pair<const char*, bool> states[] = {
        {"MI_Save", open && model_.Modified},
        {"MI_Load", file_list_->isEnabled()},
        {"SB_TableAdd", open},
        {"SB_TableInsert", open && model_.CurrentTable > 1},
        {"SB_TableDelete", open && level == 1},
        {"SB_TableUp", open && level == 1 && t >= 3},
        {"SB_TableDown",
         open && level == 1 && ((t == 2 && model_.TableCount() > 3) || (t >= 3 && t < model_.TableCount() - 1))},
        {"MI_Cut", level == 2 && !model_.Selected.empty()},
        {"MI_Copy", level == 2 && !model_.Selected.empty()},
        {"MI_Paste", level >= 1 && !model_.Clipboard.empty()},
        {"MI_Delete", level >= 1},
        {"MI_All", has_items},
        {"MI_Front", model_.CurrentTable >= 0 && !model_.Selected.empty()},
        {"MI_Back", model_.CurrentTable >= 0 && !model_.Selected.empty()},
        {"MI_Ikkatu", open},
        {"MI_Color", open},
        {"MI_Check", open},
    };
    for (const auto& [name, enabled] : states) {
        if (auto* item = findChild<QAction*>(name)) item->setEnabled(enabled);
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A command that runs holds the layout half done: closing ends it without offering to save what it holds.
    const bool forced = busy_ && !ending_;
    bool stay = false;
    if (forced) {
        stay = !AskYesNo(
            "データ処理が終了していません。\n"
            "強制終了した場合、処理中のデータが正しく保存されない場合があります。\n\n"
            "強制終了しますか？"_t,
            Answer::No);
    } else if (!ending_) {
        stay = !AskToSave();
    }
    if (stay) {
        event->ignore();
        return;
    }
    SaveSettingsAtClose();
    check_form_->hide();
    event->accept();
    // The command's boxes close, and those it would still show are not shown.
    if (forced) CloseBoxesUnseen();
}

void TMainForm::EndSession() {
    if (std::exchange(ending_, true)) return;
    CloseBoxesUnseen();
    for (QDialog* dialog : findChildren<QDialog*>()) {
        if (dialog->isVisible()) dialog->reject();
    }
    // After the command that a dialog held has unwound.
    QTimer::singleShot(0, this, [this] { close(); });
}

// A window as large as the screen is made smaller by its frame, which is known only once it is on the screen.
void TMainForm::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    if (std::exchange(painted_, true)) return;
    QTimer::singleShot(0, this, [this] { MakeRoomForFrame(*this); });
}

}  // namespace sorvanedit
