#include "sorvan/usernotes/memo_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "platform/ui/line_edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/fusen_board.h"
#include "sorvan/racecard/logic/memo_kako.h"
#include "sorvan/racecard/race_card_screen.h"
#include "sorvan/usernotes/note_list.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

const Text kQuestion = "メモを保存しますか？"_t;
// The column of the past races' list that holds what was written on them.
constexpr int kKakoNote = 3;

QLabel* MakeLabel(TextView caption) {
    auto* label = new QLabel(ToQString(caption));
    label->setContentsMargins(8, 0, 4, 0);
    return label;
}

}  // namespace

TMemoForm::TMemoForm(const Services& services, RaceCardScreen& screen)
    : ToolWindow(services, SubWindowKind::Memo),
      screen_(screen),
      GB_MemoSave(MakeSpeedButton("GB_MemoSave", "保存"_t)),
      GB_AddFusen(MakeSpeedButton("GB_AddFusen", "付箋追加"_t)),
      GB_DeleteFusen(MakeSpeedButton("GB_DeleteFusen", "付箋削除"_t)),
      BX_Kind(MakePicker("BX_Kind", 12)),
      BX_Uma(MakePicker("BX_Uma", 24)),
      BX_Template(MakePicker("BX_Template", 24)),
      E_RaceMemo(new LineEdit),
      SG_MemoUma(new NoteList(services, "SG_MemoUma", "メモ"_t, this)),
      SG_Memo(new StringGrid(this)),
      P_Memo(new Panel) {
    setObjectName("MemoForm");
    setWindowTitle(ToQString("メモ"_t));
    setWindowIcon(GetIcon("text"));
    QWidget* strip = MakeMenuStrip("GP_MemoMenu", 30);
    auto* row = static_cast<QBoxLayout*>(strip->layout());
    for (QWidget* control : std::initializer_list<QWidget*>{GB_MemoSave, GB_AddFusen, GB_DeleteFusen})
        row->addWidget(control);
    row->addSpacing(8);
    row->addWidget(BX_Kind);
    row->addWidget(BX_Uma);
    row->addSpacing(8);
    row->addWidget(BX_Template);
    for (TextView kind : {"メモ"_t, "コメント"_t, "過去メモ"_t, "過去コメント"_t}) BX_Kind->addItem(ToQString(kind));
    SG_MemoUma->UseTemplateBox(*BX_Template);

    auto* memo_row = new QWidget;
    QBoxLayout* memo_layout = MakeTightLayout(*memo_row, QBoxLayout::LeftToRight);
    memo_layout->setContentsMargins(0, 3, 4, 3);
    memo_layout->addWidget(MakeLabel("レースメモ"_t));
    memo_layout->addWidget(E_RaceMemo, 1);
    E_RaceMemo->setObjectName("E_RaceMemo");

    SetUpList(*SG_Memo, "SG_Memo", {"日付"_t, "場"_t, "ﾚｰｽ名"_t, "メモ（書換不可）"_t}, services);
    SetColumnBytes(*SG_Memo, services, {12, 6, 9, 60});
    FillWithLastColumn(*SG_Memo, SG_Memo->fontMetrics().horizontalAdvance('0') * 30);
    UseListLook(*SG_Memo, services, kMemoKakoDateLength);
    P_Memo->setObjectName("P_Memo");
    P_Memo->SetColor(kWhite);

    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(strip);
    layout->addWidget(memo_row);
    layout->addWidget(&SG_MemoUma->Grid(), 1);
    layout->addWidget(SG_Memo, 1);
    layout->addWidget(P_Memo, 1);
    Enlarge({.FontPrefixes = "BX_ SG_ E_", .SizePrefixes = "BX_ GP_"});
    resize(680, 520);

    const AppState& state = services.State;
    connect(GB_MemoSave, &QAbstractButton::clicked, this, UnlessBusy(state, [this] { GB_MemoSaveClick(); }));
    connect(GB_AddFusen, &QAbstractButton::clicked, this, UnlessBusy(state, [this] { screen_.Notes().AddFusen(); }));
    connect(GB_DeleteFusen, &QAbstractButton::clicked, this,
            UnlessBusy(state, [this] { screen_.Notes().DeleteFusen(); }));
    ConnectChoice(*BX_Kind, state, [this] { BX_KindChange(); });
    ConnectChoice(*BX_Uma, state, [this] { SetKakoList(); });
    connect(E_RaceMemo, &QLineEdit::textEdited, this, &TMemoForm::EnableButtons);
    connect(SG_MemoUma, &NoteList::Changed, this, &TMemoForm::EnableButtons);
    connect(SG_Memo, &StringGrid::DoubleClicked, this, &TMemoForm::SG_MemoDblClick);
    SG_Memo->SetKeyHook([this](const QKeyEvent& key) { return SG_MemoKeyDown(key); });
    connect(&screen_.Notes(), &FusenBoard::CurrentChanged, this, &TMemoForm::EnableButtons);
    connect(&screen_, &RaceCardScreen::TabShown, this, &TMemoForm::EnableButtons);
}

void TMemoForm::Load(const WindowContent&) {
    if (!SaveIfWanted()) return;  // what was typed stays
    const BusyScope busy(services_.State);
    const RaceCardModel& model = screen_.Card().Model;
    race_key_ = services_.State.DenmaRaceKey;
    race_memo_ = race_key_.IsEmpty()
                     ? Text()
                     : services_.Store.GetRecord(NoteRecordKind(NoteKind::Memo), RaceMemoKey(race_key_));
    E_RaceMemo->setText(ToQString(race_memo_));
    E_RaceMemo->setEnabled(!race_key_.IsEmpty());
    const RaceLine race(model.RaLine);
    setWindowTitle(
        ToQString(race_key_.IsEmpty() ? Text("メモ"_t) : Format("メモ - {}", GetRaceNameShort(race.Line(), {}))));

    BX_Uma->clear();
    BX_Uma->addItem(ToQString("馬を選択"_t));
    if (!race_key_.IsEmpty()) {
        for (const CardRunner& runner : model.Runners) {
            const RunnerLine line(runner.SeLine);
            BX_Uma->addItem(ToQString(Format("{:2} {}", line.Umaban(), ZenkakuTrim(line.Bamei()))));
        }
    }
    SG_MemoUma->OfferTemplates(*BX_Template);
    BX_Kind->setCurrentIndex(kind_);
    SetMemoList();
}

void TMemoForm::BX_KindChange() {
    if (!SaveIfWanted()) return BX_Kind->setCurrentIndex(kind_);
    kind_ = BX_Kind->currentIndex();
    SetMemoList();
}

// The card goes on to the next race while a memo that couldn't be saved keeps this window on its race.
bool TMemoForm::CardShowsRace() const {
    return !race_key_.IsEmpty() && RaceLine(screen_.Card().Model.RaLine).RaceKey() == race_key_;
}

NoteKind TMemoForm::ListedKind() const {
    return kind_ == kComment ? NoteKind::Comment : NoteKind::Memo;
}

void TMemoForm::SetMemoList() {
    const bool past = kind_ == kKakoMemo || kind_ == kKakoComment;
    BX_Uma->setEnabled(past && BX_Uma->count() > 1 && CardShowsRace());
    BX_Template->setVisible(!past);
    SG_MemoUma->Grid().setVisible(!past);
    if (past) {
        SG_MemoUma->ShowRows({});  // edits left unsaved here were declined, and mustn't be saved under the past kind
        return SetKakoList();
    }
    SG_Memo->hide();
    P_Memo->hide();
    const NoteKind kind = ListedKind();
    const Lines runners = !CardShowsRace() ? Lines() : [&] {
        Lines lines;
        for (const CardRunner& runner : screen_.Card().Model.Runners) lines.push_back(runner.SeLine);
        return lines;
    }();
    SG_MemoUma->SetNoteHeading(NoteKindName(kind));
    SG_MemoUma->ShowRows(ListRunnerNotes(services_.Store, kind, runners));
    EnableButtons();
}

void TMemoForm::SetKakoList() {
    SG_Memo->ClearRows(1);
    SG_Memo->SetRowCount(2);
    const bool memo = kind_ == kKakoMemo;
    SG_Memo->SetCell(kKakoNote, 0, memo ? "メモ（書換不可）"_t : "コメント（書換不可）"_t);
    const int chosen = BX_Uma->currentIndex();
    P_Memo->SetCaption({});
    if (chosen < 1 || !CardShowsRace()) {
        SG_Memo->show();
        P_Memo->hide();
        return EnableButtons();
    }
    const MemoKakoList list =
        SetMemoKako(services_.Store, screen_.Card().Model, chosen - 1, memo ? NoteKind::Memo : NoteKind::Comment);
    if (list.Result < 1) {
        SG_Memo->hide();
        P_Memo->show();
        if (list.Result == -1) {
            ShowMessage(Format("データの取得に失敗しました。\n馬番{}のデータが不明です。", chosen));
        } else {
            P_Memo->SetCaption("過去レースデータがありません"_t);
        }
        return EnableButtons();
    }
    SG_Memo->SetRowCount(list.Result);
    for (int row = 1; const Lines& cells : list.Rows) SG_Memo->SetRowCells(row++, cells);
    SG_Memo->show();
    P_Memo->hide();
    EnableButtons();
}

void TMemoForm::SG_MemoDblClick(const GridMouse& mouse) {
    if (!services_.State.IsBusy() && SG_Memo->IsData(mouse.Cell)) OpenPastRace(mouse.Cell.Row);
}

// Enter opens the chosen run's result as a double click on it does, so that one is opened without the mouse.
bool TMemoForm::SG_MemoKeyDown(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    if (!services_.State.IsBusy() && SG_Memo->IsData(SG_Memo->Current())) OpenPastRace(SG_Memo->Row());
    return true;
}

void TMemoForm::OpenPastRace(int row) {
    const Text race_key = MemoKakoRaceKey(SG_Memo->RowCells(row));
    if (RaceKeyView(race_key).Year().ToInt() != 0) services_.Windows.OpenWindow({SubWindowKind::Seiseki, race_key});
}

bool TMemoForm::GB_MemoSaveClick() {
    if (race_key_.IsEmpty()) return true;
    const BusyScope busy(services_.State);
    SG_MemoUma->Grid().CloseEditor();
    const Text race_memo = ToText(E_RaceMemo->text());
    const bool ok = ReportFileErrors([&] {
        if (race_memo != race_memo_)
            SaveNote(services_.Store.Paths(), NoteKind::Memo, RaceMemoKey(race_key_), race_memo);
        race_memo_ = race_memo;
        if (!SG_MemoUma->IsChanged()) return;
        SG_MemoUma->AskBeforeOverwriting(ListedKind());
        SaveNotes(services_.Store.Paths(), ListedKind(), SG_MemoUma->Notes());
        SG_MemoUma->MarkSaved();
    });
    EnableButtons();
    return ok;
}

bool TMemoForm::SaveIfWanted(bool closing) {
    SG_MemoUma->Grid().CloseEditor();
    const auto& ask = closing ? SaveIfWantedOnClosing : sorvan::SaveIfWanted;
    return ask(services_.State.Settings, IsChanged(), kQuestion, [this] { return GB_MemoSaveClick(); });
}

bool TMemoForm::IsChanged() const {
    return SG_MemoUma->IsChanged() || ToText(E_RaceMemo->text()) != race_memo_;
}

void TMemoForm::EnableButtons() {
    // A window kept on its race by a memo that couldn't be saved leaves the notes of the card alone: the card has gone
    // on to another race, or back to the schedule.
    const bool on_card =
        !race_key_.IsEmpty() && race_key_ == services_.State.DenmaRaceKey && screen_.CurrentTab() == CardTab::Denmahyou;
    GB_AddFusen->setEnabled(on_card);
    GB_DeleteFusen->setEnabled(on_card && screen_.Notes().MenuState().NoteCurrent);
    GB_MemoSave->setEnabled(IsChanged());
}

void TMemoForm::closeEvent(QCloseEvent* event) {
    if (!SaveIfWanted(true)) return event->ignore();
    ToolWindow::closeEvent(event);
}

}  // namespace sorvan
