#include "sorvan/results/kaisai_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>

#include "common/controls/cell_text.h"
#include "common/records/keys.h"
#include "common/text/text_helpers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "platform/ui/wait_cursor.h"
#include "sorvan/results/data/meeting_days.h"
#include "sorvan/results/result_look.h"
#include "sorvan/results/tool_buttons.h"
#include "sorvan/state/race_click.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/icons.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/stepped_box.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace kaisai_column;

constexpr int kDayRowsInView = 8;
constexpr int kAnalysisRows = 15;
// A fill shows its progress only once it has taken this long.
constexpr int kQuietFillMs = 100;
constexpr Color kTurfBand = Rgb(25, 140, 100);
constexpr Color kDirtBand = Rgb(140, 140, 25);
// What a correction's edit shows for a day that has none: the figures as they are.
constexpr TextView kNoCorrectionEdit = "100.00";

const Lines kJyouItems = {"札　幌", "函　館", "福　島", "新　潟", "東　京",
                          "中　山", "中　京", "京　都", "阪　神", "小　倉"};
const Lines kJoukenItems = {"条件ごとの基準タイム",
                            "２歳新馬",
                            "２歳未勝利",
                            "２歳500万",
                            "２歳オープン",
                            "２歳重賞",
                            "３歳新馬・未出走",
                            "３歳未勝利",
                            "３歳500万",
                            "３歳1000万・オープン",
                            "３歳GⅡ、GⅢ",
                            "３歳GⅠ",
                            "３・４歳以上500万",
                            "３・４歳以上1000万",
                            "３・４歳以上1600万",
                            "３・４歳以上オープン",
                            "３・４歳以上GⅢ",
                            "３・４歳以上GⅡ",
                            "３・４歳以上GⅠ"};

Color RatioColour(int value) {
    if (value < 0) return kBlack;
    return value < 99 ? kRed : value == 99 ? Rgb(0, 128, 0) : kBlue;
}

// A stored correction in the list is coloured by its tenths of a percent.
Color CorrectionColour(TextView cell) {
    const int tenths = (cell.Left(3) + cell.Field(5, 1)).Trim().ToInt(-1);
    if (tenths < 0) return kWhite;
    return tenths < 995 ? kRed : tenths <= 1004 ? Rgb(0, 128, 0) : kBlue;
}

// Whether the grid, visible, holds just these rows from row 1, with `current` chosen.
bool ShowsRows(const StringGrid& grid, const std::vector<Lines>& rows, int current) {
    if (grid.isHidden() || grid.RowCount() != std::ssize(rows) + 1 || grid.Row() != current) return false;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.RowCells(row) != rows[static_cast<std::size_t>(row - 1)]) return false;
    }
    return true;
}

// Chooses the cell and brings it into view as SetCurrent does, but leaves a grid that shows it so already as it is
// painted.
void ChooseShown(StringGrid& grid, GridCell cell) {
    const bool shown = grid.isVisible() && grid.Current() == cell && cell.Row >= grid.TopRow() &&
                       cell.Row < grid.TopRow() + grid.VisibleRowCount() && cell.Col >= grid.LeftCol() &&
                       cell.Col < grid.LeftCol() + grid.VisibleColCount();
    if (!shown) grid.SetCurrent(cell);
}

QComboBox* MakeListPicker(const QString& name, const Lines& items) {
    int widest = 0;
    for (const Text& item : items) widest = std::max(widest, item.Length());
    QComboBox* box = MakePicker(name, widest);
    for (const Text& item : items) box->addItem(ToQString(item));
    box->setMaxVisibleItems(15);
    return box;
}

}  // namespace

TKaisaiForm::TKaisaiForm(const Services& services)
    : ToolWindow(services, SubWindowKind::Kaisai),
      GP_KaisaiMenu(MakeMenuStrip("GP_KaisaiMenu", 29)),
      BX_Year(new SteppedBox(services.State, "Year", 6)),
      BX_Jyou(MakeListPicker("BX_Jyou", kJyouItems)),
      GB_AutoHosei(MakeCommandButton("GB_AutoHosei", "参考値ｾｯﾄ"_t)),
      GB_AllHosei(MakeCommandButton("GB_AllHosei", "参考値全ｾｯﾄ"_t)),
      BX_Jouken(MakeListPicker("BX_Jouken", kJoukenItems)),
      L_Progress(MakeNamed<QLabel>("L_Progress")),
      GB_Cancel(MakeCommandButton("GB_Cancel", "中止"_t)),
      SG_Kaisai(new StringGrid),
      SG_Bunseki(new StringGrid),
      BB_Hosei(MakeNamed<GlyphCheckBox>("BB_Hosei", "補正地反映"_t)),
      SE_SibaHosei(MakeNamed<NumericEdit>("SE_SibaHosei", NumberFormat{.Digits = 3, .Decimals = 2})),
      UD_SibaHosei(MakeNamed<UpDown>("UD_SibaHosei")),
      L_SibaAuto(MakeNamed<QLabel>("L_SibaAuto")),
      SE_DirtHosei(MakeNamed<NumericEdit>("SE_DirtHosei", NumberFormat{.Digits = 3, .Decimals = 2})),
      UD_DirtHosei(MakeNamed<UpDown>("UD_DirtHosei")),
      L_DirtAuto(MakeNamed<QLabel>("L_DirtAuto")) {
    setObjectName("KaisaiForm");
    setWindowTitle(ToQString("開催分析"_t));
    setWindowIcon(GetIcon("kaisai"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(150, 225, 255));
    setPalette(back);
    setAutoFillBackground(true);

    SetUpList(*SG_Kaisai, "SG_Kaisai", {"日付", "開催", "天候", "芝", "ダート", "芝補正", "ダ補正"}, services);
    SetUpList(*SG_Bunseki, "SG_Bunseki",
              {"Ｒ", "レース名", "１着馬名", "距離", "タイム", "タイム基準比", "前半", "前半基準比", "上3F",
               "上3F基準比", "ﾍﾟｰｽ", "前+3F", "脚質"},
              services);
    SG_Bunseki->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Bunseki->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Kaisai->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Kaisai->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    QBoxLayout* layout = MakeTightLayout(*this, QBoxLayout::TopToBottom);
    layout->addWidget(BuildMenu());
    auto* middle = new QWidget;
    QBoxLayout* beside = MakeTightLayout(*middle, QBoxLayout::LeftToRight);
    beside->addWidget(SG_Kaisai, 0, Qt::AlignTop);
    beside->addSpacing(8);
    beside->addWidget(BuildCorrectionPanel(), 1, Qt::AlignTop);
    layout->addWidget(middle);
    layout->addWidget(SG_Bunseki, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    SG_Bunseki->hide();
    Enlarge({.FontPrefixes = "BB_ BX_ GB_ GP_ P_ SG_", .SizePrefixes = "BB_ BX_ GB_ GP_ P_"});
    FitToGrids();

    SG_Kaisai->SetPaintHook([this](const CellPaint& cell) { SG_KaisaiDrawCell(cell); });
    SG_Bunseki->SetPaintHook([this](const CellPaint& cell) { SG_BunsekiDrawCell(cell); });
    SG_Kaisai->SetSelectHook([this](GridCell) { return !services_.State.IsBusy(); });
    SG_Bunseki->SetSelectHook([this](GridCell) { return !services_.State.IsBusy(); });
    connect(SG_Kaisai, &StringGrid::Clicked, this, [this] {
        if (!services_.State.IsBusy()) SelectDay();
    });
    connect(SG_Kaisai, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        if (services_.State.IsBusy() || mouse.Button != Qt::RightButton) return;
        GridHeaderMouseDown(*SG_Kaisai, mouse, services_.Layout());
        FitToGrids();
    });
    connect(SG_Bunseki, &StringGrid::MouseMoved, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) FollowPointer(*SG_Bunseki, mouse);
    });
    connect(SG_Bunseki, &StringGrid::MousePressed, this, &TKaisaiForm::SG_BunsekiMouseDown);
    OpenOnEnter(*SG_Bunseki, services_.State,
                [this](GridCell cell, Qt::KeyboardModifiers modifiers) { OpenCell(cell.Col, modifiers); });
    BX_Year->AlsoRefuseWhile([this] { return Refuses(); });
    connect(BX_Year, &SteppedBox::Chosen, this, &TKaisaiForm::BX_YearChange);
    ConnectChoice(
        *BX_Jyou, [this] { return Refuses(); }, [this] { BX_YearChange(); });
    // The condition and the tick wait for a fill as well, even one whose busy state another window ended: it shows its
    // last day plain. A refused tick goes back, so that it never claims corrections that the analysis shown lacks.
    ConnectChoice(
        *BX_Jouken, [this] { return Refuses(); }, [this] { BB_HoseiClick(); });
    ConnectTick(
        *BB_Hosei, [this] { return Refuses(); }, [this](bool) { BB_HoseiClick(); });
    connect(GB_AutoHosei, &QAbstractButton::clicked, this, &TKaisaiForm::GB_AutoHoseiClick);
    connect(GB_AllHosei, &QAbstractButton::clicked, this, &TKaisaiForm::GB_AllHoseiClick);
    connect(GB_Cancel, &QAbstractButton::clicked, this, [this] { cancelled_ = true; });
    connect(SE_SibaHosei, &QLineEdit::textEdited, this, [this] { SE_SibaHoseiChange(CorrectionSender::Turf); });
    connect(SE_DirtHosei, &QLineEdit::textEdited, this, [this] { SE_SibaHoseiChange(CorrectionSender::Dirt); });
    connect(UD_SibaHosei, &UpDown::Clicked, this,
            [this](Arrow arrow) { UD_SibaHoseiClick(*SE_SibaHosei, *UD_SibaHosei, arrow == Arrow::Up); });
    connect(UD_DirtHosei, &UpDown::Clicked, this,
            [this](Arrow arrow) { UD_SibaHoseiClick(*SE_DirtHosei, *UD_DirtHosei, arrow == Arrow::Up); });
    connect(UD_SibaHosei, &UpDown::Released, this, [this] { SE_SibaHoseiChange(CorrectionSender::Turf); });
    connect(UD_DirtHosei, &UpDown::Released, this, [this] { SE_SibaHoseiChange(CorrectionSender::Dirt); });
    L_SibaAuto->installEventFilter(this);
    L_DirtAuto->installEventFilter(this);
}

bool TKaisaiForm::Refuses() const {
    return filling_ || services_.State.IsBusy();
}

QWidget* TKaisaiForm::BuildMenu() {
    QBoxLayout& strip = static_cast<QBoxLayout&>(*GP_KaisaiMenu->layout());
    strip.addWidget(BX_Year);
    strip.addWidget(BX_Jyou);
    strip.addSpacing(4);
    strip.addWidget(GB_AutoHosei);
    strip.addWidget(GB_AllHosei);
    strip.addSpacing(8);
    strip.addWidget(MakeNamed<QLabel>("Label1", ToQString("参照基準タイム条件"_t)));
    strip.addWidget(BX_Jouken);
    strip.addSpacing(8);
    strip.addWidget(L_Progress);
    strip.addSpacing(4);
    strip.addWidget(GB_Cancel);
    L_Progress->hide();
    GB_Cancel->hide();
    BX_Jouken->setCurrentIndex(std::clamp(services_.State.Settings.KaisaiJouken, 0, BX_Jouken->count() - 1));
    BX_Jyou->setCurrentIndex(std::clamp(services_.State.Settings.KaisaiJyou, 0, BX_Jyou->count() - 1));
    return GP_KaisaiMenu;
}

QWidget* TKaisaiForm::BuildCorrectionPanel() {
    auto* panel = MakeNamed<QWidget>("P_Hosei");
    QBoxLayout* rows = MakeTightLayout(*panel, QBoxLayout::TopToBottom);
    rows->setContentsMargins(0, 12, 8, 0);
    rows->setSpacing(6);
    rows->addWidget(BB_Hosei);
    BB_Hosei->setFont(ToQFont({.Face = "ＭＳ Ｐゴシック"_t, .Points = 10, .Bold = true}));
    const auto add_row = [&](const char* caption_name, TextView caption, NumericEdit* edit, UpDown* arrows,
                             QLabel* suggestion) {
        auto* row = new QWidget;
        QBoxLayout* line = MakeTightLayout(*row, QBoxLayout::LeftToRight);
        auto* label = MakeNamed<QLabel>(caption_name, ToQString(caption));
        label->setFixedWidth(label->fontMetrics().horizontalAdvance(ToQString("ダート補正"_t)) + 8);
        line->addWidget(label);
        line->addWidget(edit);
        line->addWidget(arrows);
        line->addSpacing(8);
        line->addWidget(suggestion);
        line->addStretch(1);
        arrows->SetRange(correction::kLowest, correction::kHighest);
        arrows->SetPosition(correction::kNeutral);
        arrows->setFixedHeight(edit->sizeHint().height());
        edit->setText(ToQString(kNoCorrectionEdit));
        suggestion->setCursor(Qt::PointingHandCursor);
        // A suggestion is a figure: plain text spares the look for markup at each change.
        suggestion->setTextFormat(Qt::PlainText);
        suggestion->setMinimumWidth(suggestion->fontMetrics().horizontalAdvance("(100.00)") + 4);
        rows->addWidget(row);
    };
    add_row("L_SibaHosei", "芝補正"_t, SE_SibaHosei, UD_SibaHosei, L_SibaAuto);
    add_row("L_DirtHosei", "ダート補正"_t, SE_DirtHosei, UD_DirtHosei, L_DirtAuto);
    rows->addStretch(1);
    return panel;
}

void TKaisaiForm::FitToGrids() {
    const int frame = 2 * SG_Kaisai->frameWidth();
    SG_Kaisai->setFixedSize(SG_Kaisai->ContentSize().width() + GetScrollBarExtent(*this) + frame,
                            (kDayRowsInView + 1) * SG_Kaisai->DefaultRowHeight() + frame);
    SG_Bunseki->SetRowCount(std::max(SG_Bunseki->RowCount(), 1));
    SG_Bunseki->setFixedSize(SG_Bunseki->ContentSize().width() + frame,
                             kAnalysisRows * SG_Bunseki->DefaultRowHeight() + frame);
    const int menu = GP_KaisaiMenu->layout()->sizeHint().width() + 8;
    const int middle = SG_Kaisai->width() + 8 + BB_Hosei->parentWidget()->sizeHint().width();
    setFixedSize(std::max({SG_Bunseki->width(), menu, middle}),
                 GP_KaisaiMenu->minimumHeight() + SG_Kaisai->height() + SG_Bunseki->height());
}

void TKaisaiForm::Load(const WindowContent& content) {
    LinkRaceKey = content.LinkData;
    years_ = ListKaisaiYears(services_.Store);
    Lines captions;
    for (const Text& year : years_) captions.push_back(year + "年"_t);
    BX_Year->SetItems(captions);
    if (!years_.empty()) {
        const auto year = std::ranges::find(years_, Text(LinkRaceKey.Left(4)));
        const bool keyed = !LinkRaceKey.IsEmpty();
        if (keyed) {
            const int jyou = LinkRaceKey.NumberOr(9, 2, 1);
            if (jyou <= 10) BX_Jyou->setCurrentIndex(std::max(jyou, 1) - 1);
        }
        if (!keyed || year != years_.end()) {
            BX_Year->SetIndex(keyed ? static_cast<int>(year - years_.begin()) : static_cast<int>(years_.size()) - 1);
            BX_YearChange();
        }
    }
    LinkRaceKey.Clear();
}

void TKaisaiForm::BX_YearChange() {
    if (Refuses() || BX_Year->Index() < 0) return;
    services_.State.Settings.KaisaiJyou = BX_Jyou->currentIndex();
    const int jyou = BX_Jyou->currentIndex() + 1;
    const Built built{.Year = years_.at(static_cast<std::size_t>(BX_Year->Index())),
                      .Jyou = PadZero(Pad::Left, 2, jyou)};
    MeetingDays days;
    const bool read = ReportFileErrors([&] {
        const WaitCursor wait;
        TrackCorrections corrections(services_.Store, built.Year);
        days = MakeMeetingDays(services_.Store, built.Year, jyou, LinkRaceKey, corrections);
        corrections_ = std::move(corrections);
    });
    if (!read) return;
    built_ = built;
    SG_Kaisai->ClearRows(1);
    if (days.Rows.empty()) return ShowNoDays();
    SG_Kaisai->SetRowCount(static_cast<int>(days.Rows.size()) + 1);
    for (int row = 1; Lines & cells : days.Rows) SG_Kaisai->SetRowCells(row++, std::move(cells));
    if (SG_Kaisai->TopRow() >= SG_Kaisai->RowCount()) SG_Kaisai->SetTopRow(1);
    SG_Kaisai->SetRow(days.SelectedRow + 1);
    SG_Kaisai->Repaint();
    SelectDay();
}

void TKaisaiForm::ShowNoDays() {
    SG_Kaisai->SetRowCount(2);
    SG_Kaisai->SetCell(kKaisai, 1, "データなし"_t);
    SG_Kaisai->SetRow(1);
    SG_Kaisai->Repaint();
    SG_Bunseki->ClearRows(1);
    SG_Bunseki->hide();
}

// Loads the day's corrections, and analyses it. The suggestions of another day are never left standing.
void TKaisaiForm::SelectDay() {
    ShowDayHosei();
    if (SetBunseki()) return;
    L_SibaAuto->clear();
    L_DirtAuto->clear();
}

Text TKaisaiForm::SelectedMonthDay() const {
    const int row = SG_Kaisai->Row();
    return row >= 1 && row < SG_Kaisai->RowCount() ? MonthDayOf(SG_Kaisai->RowCells(row)) : Text();
}

// As the year's file holds them now: one that the user has put back since the year was listed shows its own, in the
// edits and in the day's row, which the analysis applies, and a value typed next is stored beside the other one that
// it holds.
void TKaisaiForm::ShowDayHosei() {
    const Text mmdd = SelectedMonthDay();
    if (!mmdd.IsEmpty()) ReportFileErrors([&] { corrections_.Refresh(); });
    const Text stored = mmdd.IsEmpty() ? Text() : corrections_.Get(mmdd, built_.Jyou);
    const auto show = [&](NumericEdit& edit, UpDown& arrows, TextView part) {
        edit.ShowText(ToQString(stored.IsEmpty() ? Text(kNoCorrectionEdit) : correction::EditOfPart(part)));
        arrows.SetPosition(stored.IsEmpty() ? correction::kNeutral : part.Trim().ToInt());
        edit.ForgetTyping();
    };
    show(*SE_SibaHosei, *UD_SibaHosei, stored.Left(5));
    show(*SE_DirtHosei, *UD_DirtHosei, stored.Field(6, 5));
    if (mmdd.IsEmpty()) return;
    ShowStoredCorrections(SG_Kaisai->Row(), stored);
}

bool TKaisaiForm::SetBunseki(bool messages_shown) {
    const Text mmdd = SelectedMonthDay();
    if (built_.Year.IsEmpty() || mmdd.IsEmpty()) return false;
    DayQuery query{.DayKey = built_.DayKey(mmdd),
                   .Jouken = BX_Jouken->currentIndex(),
                   .Hosei = BB_Hosei->isChecked(),
                   .LinkRaceKey = LinkRaceKey};
    // The day's corrections as they are stored and listed. An edit may show a value that could not be stored, such as
    // "0.98" typed on the way to another: that is no correction of the day, and would take the ratios far out of
    // their cells.
    if (query.Hosei) {
        const Text stored = corrections_.Get(mmdd, built_.Jyou);
        query.SibaHosei = correction::PercentOfPart(correction::TurfPart(stored));
        query.DirtHosei = correction::PercentOfPart(correction::DirtPart(stored));
    }
    DayAnalysis analysis;
    const bool read = ReportFileErrors([&] {
        const WaitCursor wait;
        analysis = AnalyseDay(services_.Store, query);
    });
    if (!read || !analysis.Found) {
        // Whatever was analysed before belongs to another day or another reading of this one.
        SG_Bunseki->ClearRows(1);
        SG_Bunseki->SetRowCount(2);
        SG_Bunseki->hide();
        // Its suggestions go with it, or a click would store them as the day's corrections.
        L_SibaAuto->clear();
        L_DirtAuto->clear();
        return false;
    }
    if (messages_shown) analysis.Messages.clear();
    ShowAnalysis(std::move(analysis));
    return true;
}

void TKaisaiForm::ShowAnalysis(DayAnalysis analysis) {
    for (const Text& message : analysis.Messages) ShowMessage(message);
    const int rows = static_cast<int>(analysis.Rows.size()) + 1;
    // The analysis shown again as it stands, as a fill that ends on the day shown gives it, is left as it is painted;
    // its chosen row is brought into view as ever.
    if (const int current = std::min(analysis.SelectedRow, rows - 1);
        rows >= 4 && ShowsRows(*SG_Bunseki, analysis.Rows, current)) {
        L_SibaAuto->setText(ToQString(analysis.SibaAuto));
        L_DirtAuto->setText(ToQString(analysis.DirtAuto));
        ChooseShown(*SG_Bunseki, {SG_Bunseki->Col(), current});
        return;
    }
    // In one step; the rows of the day before go with the analysis.
    SG_Bunseki->SwapRows(1, analysis.Rows);
    if (rows < 2) SG_Bunseki->SetRowCount(2);
    L_SibaAuto->setText(ToQString(analysis.SibaAuto));
    L_DirtAuto->setText(ToQString(analysis.DirtAuto));
    // One decided race is no analysis of a day.
    SG_Bunseki->setVisible(rows >= 4);
    if (rows >= 4) SG_Bunseki->SetRow(std::min(analysis.SelectedRow, rows - 1));
    SG_Bunseki->Repaint();
}

void TKaisaiForm::BB_HoseiClick() {
    if (Refuses()) return;
    services_.State.Settings.KaisaiJouken = BX_Jouken->currentIndex();
    SetBunseki();
}

void TKaisaiForm::SE_SibaHoseiChange(CorrectionSender sender) {
    if (Refuses()) return;
    const Text mmdd = SelectedMonthDay();
    if (!mmdd.IsEmpty()) StoreCorrection(mmdd, SG_Kaisai->Row(), sender);
}

bool TKaisaiForm::StoreCorrection(TextView mmdd, int grid_row, CorrectionSender sender) {
    // A value that keeps what is stored keeps what the file holds now, which another writer may have changed.
    if (!ReportFileErrors([&] { corrections_.Refresh(); })) return false;
    const std::optional<Text> entry =
        corrections_.MakeEntry(mmdd, built_.Jyou, ToText(SE_SibaHosei->text()), ToText(SE_DirtHosei->text()), sender);
    if (!entry) return true;
    if (sender != CorrectionSender::Dirt) UD_SibaHosei->SetPosition(correction::TurfPart(*entry).Trim().ToInt());
    if (sender != CorrectionSender::Turf) UD_DirtHosei->SetPosition(correction::DirtPart(*entry).Trim().ToInt());
    AppState& state = services_.State;
    const bool was_busy = std::exchange(state.Busy, true);
    const bool written = ReportFileErrors([&] { corrections_.Store(mmdd, built_.Jyou, *entry); });
    state.Busy = was_busy;
    if (!written) return false;
    SG_Kaisai->SetCell(kSibaHosei, grid_row, correction::CellOfPart(correction::TurfPart(*entry)));
    SG_Kaisai->SetCell(kDirtHosei, grid_row, correction::CellOfPart(correction::DirtPart(*entry)));
    SG_Kaisai->RepaintRow(grid_row);
    // Ratios that claim the day's corrections take the ones just stored, not those they were worked out with. The day
    // was analysed when it was chosen or the tick was set, and has told of its lap tables then: a box now would take
    // the keys being typed.
    if (BB_Hosei->isChecked()) SetBunseki(true);
    return true;
}

void TKaisaiForm::UD_SibaHoseiClick(NumericEdit& edit, UpDown& arrows, bool up) {
    if (services_.State.IsBusy()) return;
    const int value = correction::PartOfEdit(ToText(edit.text())).Trim().ToInt();
    arrows.SetPosition(value + (up ? 1 : -1));
    edit.setText(ToQString(correction::EditOfPart(PadSpace(Pad::Left, 5, IntToText(arrows.Position())))));
}

bool TKaisaiForm::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == L_SibaAuto || watched == L_DirtAuto) && event->type() == QEvent::MouseButtonRelease) {
        L_SibaAutoClick();
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

// Takes both suggestions, and stores them if either will do.
void TKaisaiForm::L_SibaAutoClick() {
    const Text turf = ToText(L_SibaAuto->text());
    const Text dirt = ToText(L_DirtAuto->text());
    if (turf.Trim().IsEmpty() && dirt.Trim().IsEmpty()) return;
    if (!turf.IsEmpty()) SE_SibaHosei->setText(ToQString(SuggestedFigure(turf)));
    if (!dirt.IsEmpty()) SE_DirtHosei->setText(ToQString(SuggestedFigure(dirt)));
    if (Refuses()) return;
    const Text mmdd = SelectedMonthDay();
    if (!mmdd.IsEmpty()) StoreCorrection(mmdd, SG_Kaisai->Row(), CorrectionSender::Both);
}

void TKaisaiForm::ShowCorrectionCell(int col, int row, Text cell) {
    if (SG_Kaisai->Cell(col, row) != cell) SG_Kaisai->SetCell(col, row, std::move(cell));
}

void TKaisaiForm::ShowStoredCorrections(int row, TextView day_parts) {
    ShowCorrectionCell(kSibaHosei, row, correction::CellOfPart(correction::TurfPart(day_parts)));
    ShowCorrectionCell(kDirtHosei, row, correction::CellOfPart(correction::DirtPart(day_parts)));
}

void TKaisaiForm::EmptyCorrectionCells(int row) {
    ShowCorrectionCell(kSibaHosei, row, {});
    ShowCorrectionCell(kDirtHosei, row, {});
}

void TKaisaiForm::GB_AutoHoseiClick() {
    FillCorrections(FillScope::DaysLacking);
}

std::vector<TKaisaiForm::FillDay> TKaisaiForm::DaysToFill(FillScope scope) const {
    std::vector<FillDay> days;
    for (int row = 1; row < SG_Kaisai->RowCount(); ++row) {
        const Lines& cells = SG_Kaisai->RowCells(row);
        const bool both_stored = !cells[kSibaHosei].Trim().IsEmpty() && !cells[kDirtHosei].Trim().IsEmpty();
        if (IsDayRow(cells) && (scope == FillScope::AllDays || !both_stored)) days.push_back({row, MonthDayOf(cells)});
    }
    return days;
}

void TKaisaiForm::ShowFillProgress(int done, int total) {
    GB_AutoHosei->setEnabled(false);
    GB_AllHosei->setEnabled(false);
    L_Progress->show();
    GB_Cancel->show();
    L_Progress->setText(QString("%1 / %2").arg(done).arg(total));
}

std::optional<Text> TKaisaiForm::SuggestedEntry(FillScope scope, const FillDay& day, const DayAnalysis& analysis) {
    if (analysis.SibaAuto.IsEmpty() && analysis.DirtAuto.IsEmpty()) return std::nullopt;
    const Lines& cells = SG_Kaisai->RowCells(day.Row);
    // A day lacking only one correction keeps the other, as its cell shows it.
    const auto value = [scope](TextView cell, TextView suggestion) {
        return scope == FillScope::AllDays || cell.Trim().IsEmpty() ? SuggestedFigure(suggestion)
                                                                    : Text(cell.Left(6).Trim());
    };
    return corrections_.MakeEntry(day.MonthDay, built_.Jyou, value(cells[kSibaHosei], analysis.SibaAuto),
                                  value(cells[kDirtHosei], analysis.DirtAuto), CorrectionSender::Both);
}

void TKaisaiForm::ShowFilledDays(FillScope scope, const std::vector<FillDay>& days) {
    // Every day that was to be filled shows what is stored for it now: also one that the fill left, was stopped
    // before, or could not write, whose cells "参考値全ｾｯﾄ" emptied, so that a later fill does not take it for a day
    // without corrections. Then the rows that are no days hold none either.
    for (int row = 1; scope == FillScope::AllDays && row < SG_Kaisai->RowCount(); ++row) {
        if (!IsDayRow(SG_Kaisai->RowCells(row))) EmptyCorrectionCells(row);
    }
    for (const auto& [row, mmdd] : days) ShowStoredCorrections(row, corrections_.Get(mmdd, built_.Jyou));
}

void TKaisaiForm::ChooseFilledDay(const FillDay& day, std::optional<DayAnalysis> analysis) {
    ChooseShown(*SG_Kaisai, {kKaisai, day.Row});
    ShowDayHosei();
    if (analysis ||
        ReportFileErrors([&] { analysis = AnalyseDay(services_.Store, {.DayKey = built_.DayKey(day.MonthDay)}); })) {
        analysis->Messages.clear();
        ShowAnalysis(std::move(*analysis));
    }
}

void TKaisaiForm::EndFill() {
    L_Progress->hide();
    GB_Cancel->hide();
    GB_AutoHosei->setEnabled(true);
    GB_AllHosei->setEnabled(true);
    filling_ = false;
    SetBusy(services_.State, false);
}

// Gives the days the suggested corrections. It works on the days that are listed when it starts, and writes them all
// at the end, also when it is stopped. The day list is painted again only where its corrections change.
void TKaisaiForm::FillCorrections(FillScope scope) {
    // All days start from empty corrections, which the list shows while the fill lets the window paint, also behind
    // a box that it opens, and keeps when the fill can't start.
    bool emptied = false;
    const auto show_emptied = [&] {
        if (scope != FillScope::AllDays || std::exchange(emptied, true)) return;
        for (int row = 1; row < SG_Kaisai->RowCount(); ++row) EmptyCorrectionCells(row);
    };
    const auto report_file_errors = [&](const std::function<void()>& job) {
        return ReportFileErrors([&] {
            try {
                job();
            } catch (...) {
                show_emptied();
                throw;
            }
        });
    };
    if (Refuses()) return show_emptied();
    SetBusy(services_.State, true);
    filling_ = true;
    cancelled_ = false;
    BB_Hosei->setChecked(false);
    BX_Jouken->setCurrentIndex(0);

    const std::vector<FillDay> days = DaysToFill(scope);
    std::vector<TrackCorrections::DayParts> stored;
    const FillDay* last = nullptr;             // the day treated last
    std::optional<DayAnalysis> last_analysis;  // with its rows, when it is the last of all
    Lines messages;
    QElapsedTimer since_shown;
    since_shown.start();
    for (int done = 0; const FillDay& day : days) {
        // A fill that takes a while lets the window paint, with its progress and a cancel, and its buttons waiting.
        // One that ends at once would only flash them, and lay out and paint the menu twice.
        if (++done > 1 && since_shown.elapsed() >= kQuietFillMs) {
            ShowFillProgress(done, static_cast<int>(days.size()));
            show_emptied();
            QCoreApplication::processEvents();
            since_shown.restart();
        }
        if (cancelled_) break;
        // The last day stays shown when the fill ends: its rows are made now, so that it is analysed once.
        const bool shown_at_end = &day == &days.back();
        DayAnalysis analysis;
        if (!report_file_errors([&] {
                analysis = AnalyseDay(services_.Store,
                                      {.DayKey = built_.DayKey(day.MonthDay), .SuggestionsOnly = !shown_at_end});
            })) {
            break;
        }
        for (const Text& message : analysis.Messages) {
            if (std::ranges::find(messages, message) == messages.end()) messages.push_back(message);
        }
        if (const std::optional<Text> entry = SuggestedEntry(scope, day, analysis)) {
            stored.push_back({day.MonthDay, *entry});
        }
        last = &day;
        if (shown_at_end) last_analysis = std::move(analysis);
    }
    if (!messages.empty()) show_emptied();
    for (const Text& message : messages) ShowMessage(message);

    report_file_errors([&] { corrections_.StoreAll(built_.Jyou, stored); });
    ShowFilledDays(scope, days);
    // The last day that was treated stays chosen, with its values and its analysis, whose messages were shown.
    if (last) ChooseFilledDay(*last, std::move(last_analysis));
    EndFill();
}

void TKaisaiForm::GB_AllHoseiClick() {
    if (Refuses()) return;
    if (!AskYesNo("表示している開催の馬場補正値をすべてクリアして、自動設定をやり直します。\nよろしいですか？"_t,
                  Answer::No, MessageIcon::Information)) {
        return;
    }
    FillCorrections(FillScope::AllDays);
}

void TKaisaiForm::StopWork() {
    if (filling_) cancelled_ = true;
}

void TKaisaiForm::closeEvent(QCloseEvent* event) {
    // A fill still holds the days it is working on.
    if (filling_) return event->ignore();
    ToolWindow::closeEvent(event);
}

void TKaisaiForm::SG_KaisaiDrawCell(const CellPaint& cell) const {
    const StringGrid& grid = *SG_Kaisai;
    const GridLook look = services_.Look();
    const Lines& cells = grid.RowCells(cell.Row);
    const bool is_day = IsDayRow(cells);
    if (cell.Fixed) return DrawBlueHeader(grid, cell, look);
    if (cell.Col == kDate) {
        FillRect(cell.Painter, cell.Rect, kRaceBannerColor);
        if (is_day) DrawRaisedEdge(cell);
        DrawOutlineText(cell.Painter, GetTextOrigin(grid, cell, look), cells[kDate],
                        grid.CellFont().WithBold(true).Spec());
        return;
    }
    const bool no_data = cells[kKaisai] == "データなし"_t;
    CellStyle style{.HighlightSelected = is_day};
    if (!is_day && !no_data) style = {.Fill = kRaceBannerColor, .Ink = kRaceBannerColor, .HighlightSelected = false};
    if (is_day && cells[static_cast<std::size_t>(cell.Col)].IsEmpty()) style.Ink = kWhite;
    if (is_day && cell.Col >= kSibaHosei) style.Ink = CorrectionColour(cells[static_cast<std::size_t>(cell.Col)]);
    DrawGridCell(grid, cell, look, style);
    if (is_day) {
        FillRect(cell.Painter, {cell.Rect.right(), 0, 1, cell.Rect.height()},
                 cell.Col == grid.ColCount() - 1 ? kBlack : kSilver);
    }
}

void TKaisaiForm::SG_BunsekiDrawCell(const CellPaint& cell) const {
    using bunseki_column::kKyakusitu, bunseki_column::kKyori, bunseki_column::kName, bunseki_column::kRace,
        bunseki_column::kShownName, bunseki_column::kWinner;
    const StringGrid& grid = *SG_Bunseki;
    const GridLook look = services_.Look();
    if (cell.Fixed) return DrawBlueHeader(grid, cell, look);
    // The rows of an analysis have all their columns; only a row left empty is widened, for this paint.
    const Lines& row = grid.RowCells(cell.Row);
    Lines widened;
    if (std::ssize(row) < bunseki_column::kCount) {
        widened = row;
        widened.resize(static_cast<std::size_t>(bunseki_column::kCount));
    }
    const Lines& cells = widened.empty() ? row : widened;
    const FontSpec bold = grid.CellFont().WithBold(true).Spec();
    const QPoint at = GetTextOrigin(grid, cell, look);
    if (IsSurfaceHeader(cells)) {
        const TextView name = cells[kName];
        FillRect(cell.Painter, cell.Rect,
                 name.Contains("芝"_t)     ? kTurfBand
                 : name.Contains("ﾀﾞｰﾄ"_t) ? kDirtBand
                                           : kWhite);
        DrawOutlineText(cell.Painter, at, cells[static_cast<std::size_t>(cell.Col)], bold);
        return;
    }
    if (cell.Col == kRace) {
        FillRect(cell.Painter, cell.Rect, kRaceBannerColor);
        DrawRaisedEdge(cell);
        DrawOutlineText(cell.Painter, at, cells[kRace], bold);
        return;
    }
    if (cell.Col == kKyakusitu) {
        FillRect(cell.Painter, cell.Rect, kWhite);
        const int box = grid.CellFont().Width("　"_t) + Scaled(2, look.GridScale);
        for (int slot = 0; slot < 3; ++slot) {
            const TextView mark = cells[kKyakusitu].View().Field(2 * slot + 1, 2);
            const QRect rect(1 + slot * (box + 1), 1, box, cell.Rect.height() - 2);
            const Color fill = mark == "逃"_t   ? Rgb(32, 112, 192)
                               : mark == "先"_t ? Rgb(192, 32, 112)
                               : mark == "差"_t ? Rgb(32, 192, 112)
                               : mark == "追"_t ? Rgb(192, 192, 32)
                                                : kWhite;
            FillRect(cell.Painter, rect, fill);
            FrameRect(cell.Painter, rect, kWhite);
            if (!mark.IsEmpty())
                DrawOutlineText(cell.Painter, {rect.left() + Scaled(1, look.GridScale), at.y()}, mark, bold);
        }
        FillRect(cell.Painter, {cell.Rect.right(), 0, 1, cell.Rect.height()}, kBlack);
        return;
    }
    const int current = grid.Row();
    const bool same_course =
        cell.Row != current && current >= 1 && current < grid.RowCount() && grid.Cell(kKyori, current) == cells[kKyori];
    DrawGridCell(grid, cell, look,
                 {.Fill = same_course ? services_.State.Settings.CheckColor[1] : kWhite,
                  .Ink = RatioColour(RatioColourValue(cells, cell.Col)),
                  .TextMode = cell.Col == kName || cell.Col == kWinner ? kShownName : kWholeText});
    FillRect(cell.Painter, {cell.Rect.right(), 0, 1, cell.Rect.height()}, kSilver);
}

void TKaisaiForm::SG_BunsekiMouseDown(const GridMouse& mouse) {
    using bunseki_column::kName, bunseki_column::kShownName, bunseki_column::kWinner;
    if (services_.State.IsBusy()) return;
    if (mouse.Button == Qt::RightButton) {
        GridHeaderMouseDown(*SG_Bunseki, mouse, services_.Layout());
        return FitToGrids();
    }
    if (mouse.Button == Qt::LeftButton && SG_Bunseki->IsData(mouse.Cell)) OpenCell(mouse.Cell.Col, mouse.Modifiers);
}

void TKaisaiForm::OpenCell(int col, Qt::KeyboardModifiers modifiers) {
    using bunseki_column::kName, bunseki_column::kShownName, bunseki_column::kWinner;
    const int row = SG_Bunseki->Row();
    Navigator& windows = services_.Windows;
    if (col == kWinner) {
        return windows.OpenWindow(
            {SubWindowKind::Uma, SG_Bunseki->Cell(kWinner, row).Field(kShownName + 1, kUmaKeyLength)});
    }
    const Text race_key = SG_Bunseki->Cell(kName, row).Field(kShownName + 1, kRaceKeyLength).Trim();
    if (race_key.IsEmpty()) return;
    FollowRaceClick(race_key, {}, modifiers.testFlag(Qt::ControlModifier), services_.State.Settings, windows);
}

}  // namespace sorvan
