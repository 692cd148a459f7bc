#include "sorvan/usernotes/check_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/controls/tab_strip.h"
#include "platform/ui/line_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/store/check_list.h"
#include "sorvan/usernotes/note_list.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/small_services.h"
#include "sorvan/windows/watch_menu.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

const Lines& CheckHeadings() {
    static const Lines headings{"選"_t, "馬名"_t,       "性"_t, "所属"_t, "調教師"_t, "父"_t,
                                "母"_t, "最新レース"_t, "着"_t, "人"_t,   "騎手"_t,   "出走予定"_t};
    return headings;
}

const Lines& ResultHeadings() {
    static const Lines headings{"日付"_t, "場"_t,   "ﾚｰｽ名"_t, "距離"_t, "馬名"_t, "人"_t,
                                "着"_t,   "騎手"_t, "斤量"_t,  "単勝"_t, "複勝"_t};
    return headings;
}

void ShowListBroken(const Path& file) {
    ShowMessage(Format("データ内容が、正しくありません。\n\n{}", ToText(file)));
}

// The group's name, colour and what becomes of its horses after a race.
bool EditGroupe(QWidget& parent, AppState& state, GroupeRecord& groupe) {
    QDialog dialog(&parent);
    dialog.setObjectName("GroupeDialog");
    dialog.setWindowTitle(ToQString("グループ設定"_t));
    auto* name = new LineEdit(ToQString(groupe.Name));
    name->setObjectName("E_GroupeName");
    name->SetMaxBytes(kGroupeNameBytes);
    auto* color = new QPushButton(ToQString("色"_t));
    color->setObjectName("GB_GroupeColor");
    Color chosen = groupe.GroupeColor;
    const auto paint = [color, &chosen] {
        color->setStyleSheet(QString("background: %1").arg(ToQColor(chosen).name()));
    };
    paint();
    QObject::connect(color, &QPushButton::clicked, &dialog, [&] {
        chosen = ChooseColor(dialog, state, chosen).value_or(chosen);
        paint();
    });
    auto* record = new QCheckBox(ToQString("成績を記録する"_t));
    record->setObjectName("BB_RecordResults");
    record->setChecked(groupe.RecordResults);
    auto* remove = new QCheckBox(ToQString("次走後に削除する"_t));
    remove->setChecked(groupe.RemoveAfterRace);
    auto* move = new QCheckBox(ToQString("次走後に移動する"_t));
    move->setChecked(groupe.MoveAfterRace);
    auto* target = new QComboBox;
    for (const GroupeRecord& other : state.Groupe) target->addItem(ToQString(other.Name));
    // A target that is no group, as read from a damaged file, offers the nearest: OK never saves one.
    target->setCurrentIndex(std::clamp(groupe.MoveTarget - 1, 0, target->count() - 1));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* form = new QFormLayout(&dialog);
    form->addRow(ToQString("グループ名"_t), name);
    form->addRow(ToQString("表示色"_t), color);
    form->addRow(record);
    form->addRow(remove);
    form->addRow(move, target);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    const Text typed = LeftWholeCharacters(ToText(name->text()).Trim(), kGroupeNameBytes);
    if (!typed.IsEmpty()) groupe.Name = typed;
    groupe.GroupeColor = chosen;
    groupe.RecordResults = record->isChecked();
    groupe.RemoveAfterRace = remove->isChecked();
    groupe.MoveAfterRace = move->isChecked();
    groupe.MoveTarget = target->currentIndex() + 1;
    return true;
}

}  // namespace

TCheckForm::TCheckForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Check),
      BX_Groupe(MakePicker("BX_Groupe", 16)),
      SG_Check(new StringGrid),
      SG_CheckTab(new TabStrip(100)),
      SG_Result(new StringGrid),
      SG_GroupeResult(new StringGrid),
      PM_Check(new WatchMenu(services, this)) {
    setObjectName("CheckForm");
    setWindowTitle(ToQString("注目馬"_t));
    setWindowIcon(GetIcon("check_on"));
    QWidget* strip = MakeMenuStrip("GP_CheckMenu", 30);
    auto* row = static_cast<QBoxLayout*>(strip->layout());
    row->addWidget(BX_Groupe);
    row->addSpacing(8);
    for (auto [name, caption, handler] : {std::tuple{"GB_Move", "グループ移動"_t, &TCheckForm::GB_MoveClick},
                                          std::tuple{"GB_Delete", "削除"_t, &TCheckForm::GB_DeleteClick},
                                          std::tuple{"GB_Groupe", "グループ設定"_t, &TCheckForm::GB_GroupeClick}}) {
        QToolButton* button = MakeSpeedButton(name, caption);
        row->addWidget(button);
        connect(button, &QAbstractButton::clicked, this,
                UnlessBusy(services.State, [this, handler] { (this->*handler)(); }));
    }
    SetUpList(*SG_Check, "SG_Check", CheckHeadings(), services);
    SetColumnBytes(*SG_Check, services, {2, 18, 2, 4, 8, 18, 18, 28, 4, 3, 8, 30}, 6);
    SG_CheckTab->setObjectName("SG_CheckTab");
    SG_CheckTab->SetTabs({"馬別成績"_t, "グループ成績"_t});
    for (StringGrid* grid : {SG_Result, SG_GroupeResult}) {
        SetUpList(*grid, grid == SG_Result ? "SG_Result" : "SG_GroupeResult", ResultHeadings(), services);
        SetColumnBytes(*grid, services, {10, 7, 12, 6, 18, 3, 4, 8, 4, 6, 6}, 6);  // "東京11R" is seven bytes
    }
    for (StringGrid* grid : {SG_Check, SG_Result, SG_GroupeResult}) UseListLook(*grid, services);
    SG_GroupeResult->hide();

    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(SG_Check, 3);
    layout->addWidget(SG_CheckTab);
    layout->addWidget(SG_Result, 2);
    layout->addWidget(SG_GroupeResult, 2);
    Enlarge({.FontPrefixes = "BX_ SG_", .SizePrefixes = "BX_ GP_"});
    resize(960, 600);

    ConnectChoice(*BX_Groupe, services.State, [this] { SetCheckList(Marks::Kept); });
    connect(SG_Check, &StringGrid::MousePressed, this, &TCheckForm::SG_CheckMouseDown);
    connect(SG_Check, &StringGrid::DoubleClicked, this, [this](const GridMouse& mouse) {
        if (services_.State.IsBusy() || !SG_Check->IsData(mouse.Cell) || mouse.Cell.Col == kCheckMark) return;
        OpenHorse(mouse.Cell.Row);
    });
    // Enter opens the chosen row's horse as a double click does. The keys never move off the mark's column, which
    // Enter doesn't mark, so it opens from any column.
    SG_Check->SetKeyHook([this](const QKeyEvent& key) {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
        if (!services_.State.IsBusy() && SG_Check->IsData(SG_Check->Current())) OpenHorse(SG_Check->Row());
        return true;
    });
    connect(SG_Check, &StringGrid::Clicked, this, [this](GridCell) { SetResultList(); });
    SG_CheckTab->SetTabHook([this](int tab) {
        SG_Result->setVisible(tab == 0);
        SG_GroupeResult->setVisible(tab == 1);
        return true;
    });
}

void TCheckForm::Load(const WindowContent&) {
    const BusyScope busy(services_.State);
    ShowGroupes();
    // The settings count "all groups" as 0 and the groups from 1; this list has only the groups, and starts with
    // the first for "all".
    if (BX_Groupe->currentIndex() < 0)
        BX_Groupe->setCurrentIndex(std::clamp(services_.State.Settings.CheckGroupe - 1, 0, BX_Groupe->count() - 1));
    results_ = ReadCheckResults(services_.Store.Paths());
    SetCheckList(Marks::Kept);
}

void TCheckForm::ShowGroupes() {
    const int chosen = BX_Groupe->currentIndex();
    BX_Groupe->clear();
    for (const GroupeRecord& groupe : services_.State.Groupe) BX_Groupe->addItem(ToQString(groupe.Name));
    BX_Groupe->setCurrentIndex(chosen);
}

int TCheckForm::Groupe() const {
    return BX_Groupe->currentIndex() + 1;
}

void TCheckForm::SetCheckList(Marks marks) {
    const Text chosen = ChosenRow() != nullptr ? ChosenRow()->UmaKey : Text();
    const std::vector<Text> marked = marks == Marks::Kept ? Marked() : std::vector<Text>();
    const int top = SG_Check->TopRow();
    const Path file = services_.Store.Paths().CheckList();
    const Lines list = ReadLines(file);
    const bool sound = IsCheckListSound(list);
    if (!sound) ShowListBroken(file);
    rows_ = sound ? MakeCheckRows(list, Groupe()) : std::vector<CheckRow>();
    marks_.assign(rows_.size(), false);
    std::vector<Lines> cells;
    for (const CheckRow& row : rows_) cells.push_back(row.Cells);
    ShowListRows(*SG_Check, std::move(cells));
    if (rows_.empty()) SG_Check->SetCell(1, 1, "注目馬はいません"_t);
    int row_of_chosen = 1;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const int row = static_cast<int>(index) + 1;
        if (!chosen.IsEmpty() && rows_[index].UmaKey == chosen) row_of_chosen = row;
        if (std::ranges::find(marked, rows_[index].UmaKey) == marked.end()) continue;
        marks_[index] = true;
        SG_Check->SetCell(kCheckMark, row, "○"_t);
    }
    if (row_of_chosen > 1) SG_Check->KeepTopRow(top);
    SG_Check->SetRow(row_of_chosen);
    ShowListRows(*SG_GroupeResult, MakeResultRows(results_, {}, Groupe()));
    SetResultList();
}

const CheckRow* TCheckForm::ChosenRow() const {
    const std::size_t index = static_cast<std::size_t>(SG_Check->Row() - 1);
    return index < rows_.size() ? &rows_[index] : nullptr;
}

void TCheckForm::SetResultList() {
    const CheckRow* chosen = ChosenRow();
    ShowListRows(*SG_Result, chosen != nullptr ? MakeResultRows(results_, chosen->UmaKey, 0) : std::vector<Lines>());
}

void TCheckForm::SG_CheckMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) return GridHeaderMouseDown(*SG_Check, mouse, services_.Layout());
    const std::size_t index = static_cast<std::size_t>(mouse.Cell.Row - 1);
    if (mouse.Button != Qt::LeftButton || mouse.Cell.Col != kCheckMark || index >= rows_.size()) return;
    marks_[index] = !marks_[index];
    SG_Check->SetCell(kCheckMark, mouse.Cell.Row, marks_[index] ? Text("○"_t) : Text());
}

void TCheckForm::OpenHorse(int row) {
    const std::size_t index = static_cast<std::size_t>(row - 1);
    if (index < rows_.size()) services_.Windows.OpenWindow({SubWindowKind::Uma, rows_[index].UmaKey});
}

std::vector<Text> TCheckForm::Marked() const {
    std::vector<Text> marked;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        if (marks_[index]) marked.push_back(rows_[index].UmaKey);
    }
    return marked;
}

void TCheckForm::GB_MoveClick() {
    if (Marked().empty()) return ShowMessage("移動する注目馬の「選」欄をクリックして下さい。"_t);
    PM_Check->OfferGroups([this](int groupe) { MoveCheckHorses(groupe); }, QCursor::pos());
}

void TCheckForm::GB_DeleteClick() {
    if (Marked().empty()) return ShowMessage("削除する注目馬の「選」欄をクリックして下さい。"_t);
    if (AskYesNo("選択した注目馬を削除しますか？"_t, Answer::No)) MoveCheckHorses(kRemoveFromList);
}

void TCheckForm::MoveCheckHorses(int groupe) {
    const std::vector<Text> marked = Marked();
    if (marked.empty()) return;
    MoveResult result = MoveResult::Moved;
    {
        const BusyScope busy(services_.State);
        if (!ReportFileErrors([&] { result = sorvan::MoveCheckHorses(services_.Store.Paths(), marked, groupe); }))
            return;
    }
    if (result != MoveResult::Moved) ShowListBroken(services_.Store.Paths().CheckList());
    SetCheckList(Marks::Cleared);
    services_.Windows.RequestReload(SubWindowKind::Check);
}

void TCheckForm::GB_GroupeClick() {
    AppState& state = services_.State;
    GroupeRecord& groupe = state.Groupe.at(static_cast<std::size_t>(Groupe() - 1));
    if (!EditGroupe(*this, state, groupe)) return;
    state.GroupeChanged = true;
    ShowGroupes();
    services_.Windows.RequestReload(SubWindowKind::Check);  // the card's colours follow
}

}  // namespace sorvan
