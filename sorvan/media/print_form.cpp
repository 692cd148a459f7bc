#include "sorvan/media/print_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>

#include "common/controls/buttons.h"
#include "common/controls/cell_text.h"
#include "common/controls/grid_cells.h"
#include "common/controls/panels.h"
#include "common/controls/progress_bar.h"
#include "common/controls/window_shape.h"
#include "common/records/race_line.h"
#include "platform/channel/program_call.h"
#include "platform/process.h"
#include "platform/ui/canvas.h"
#include "platform/ui/glyph_check_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/data/print_card.h"
#include "sorvan/racecard/logic/denma_text.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/racecard/print_page.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/make_named.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {
namespace {

constexpr std::uint64_t kLeastFreeBytes = 204'800'000;
constexpr int kRaceColWidth = 256;
constexpr int kTickColWidth = 28;
constexpr int kRowHeight = 18;
constexpr int kShownRows = 14;
// The longest name that the layout editor gives a layout, in half-width widths: ten full-width characters.
constexpr int kLayoutNameBytes = 20;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 24;
constexpr int kMenuMarginX = 6;
constexpr int kMenuMarginY = 4;
constexpr int kMenuSpacing = 4;
// The run's panel: the caption along its top with the stop box at its right, then the race at hand and the bar.
constexpr int kPanelWidth = 260;
constexpr int kPanelHeight = 64;
constexpr int kPanelCorner = 10;
constexpr int kPanelMargin = 8;
constexpr int kPanelInnerWidth = kPanelWidth - 2 * kPanelMargin;
constexpr int kLabelTop = 22;
constexpr int kLabelHeight = 20;
constexpr int kBarTop = 47;
constexpr int kBarHeight = 10;
constexpr int kStopWidth = 54;
constexpr QRect kStopBox{kPanelWidth - kPanelMargin - kStopWidth, 2, kStopWidth, 18};
constexpr int kFirstDataKubunWithoutFlash = 6;
const TextView kTick = "●"_t;

const TextView kBulkItems[] = {"一括選択"_t, "すべて"_t, "9R以降"_t, "11Rのみ"_t, "平地重賞のみ"_t};
const TextView kTextItems[] = {"買い目テキスト"_t, "出馬表テキスト"_t};

void AddItems(QComboBox& box, std::span<const TextView> items) {
    for (const TextView item : items) box.addItem(ToQString(item));
    box.setCurrentIndex(0);
}

// What the race day has yet to tell about this race: its day's news, and its odds.
RaceDayRequest FlashNeeds(const DataStore& store, TextView race_key, const RaceLine& race) {
    RaceDayRequest request{.TimeSeries = false, .MayShowBanner = false};
    if (race.DataKubun().NumberOr(1, 1, 9) < kFirstDataKubunWithoutFlash) request.Dates.emplace_back(race_key.Left(8));
    const Text odds = store.GetRecord("O1", race_key);
    const int odds_kubun = RecordLine(odds).DataKubun().ToInt();
    if (odds.IsEmpty() || (odds_kubun >= 1 && odds_kubun <= 3)) request.RaceKeys.emplace_back(race_key);
    return request;
}

}  // namespace

struct TPrintForm::RunResult {
    TextOutput Output = TextOutput::Kaime;  // chosen once, so that one file never mixes the two kinds
    Lines Pages;
    Lines TextLines;
    int Written = 0;
    Text LastCourse;  // of the last race that wrote picks
    Path TextFile;
    // The races passed over, with why the first of them was.
    Lines Failed;
    Text FirstFailure;
    bool Stopped = false;
    bool ListWritten = false;

    void Fail(Text label, const Text& why) {
        if (Failed.empty()) FirstFailure = why;
        Failed.push_back(std::move(label));
    }
};

TPrintForm::TPrintForm(const Services& services, PrintMode mode, Lines day_jyou_keys, QWidget* parent)
    : QDialog(parent),
      services_(services),
      mode_(mode),
      day_keys_(std::move(day_jyou_keys)),
      files_(PrintFiles::Of(services.State.Roots)) {
    setObjectName("PrintForm");
    const bool printing = mode_ == PrintMode::Print;
    setWindowTitle(ToQString(printing ? "印刷レース選択"_t : "テキスト出力レース選択"_t));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    BX_Denma->setVisible(printing);
    BX_Text->setVisible(!printing);
    SG_Print->SetCell(1, 0, printing ? "印刷"_t : "出力"_t);
    RP_Download->SetCaption(printing ? "印刷"_t : "テキスト出力"_t);
    ReportFileErrors([this] { FillRaces(); });
    ReportFileErrors([this] { FillLayouts(); });
}

void TPrintForm::BuildControls() {
    BuildMenu();
    BuildRaceList();
    BuildRunPanel();
    connect(GB_OK, &QAbstractButton::clicked, this, UnlessBusy(services_.State, [this] { GB_OKClick(); }));
    connect(GB_Cancel, &QAbstractButton::clicked, this, UnlessBusy(services_.State, [this] { reject(); }));
    ConnectChoice(*BX_Select, services_.State, [this] { BX_SelectChange(); });
    FitToList();
}

// The bar along the top: the two buttons, the bulk choice, and the layout or the kind of text.
void TPrintForm::BuildMenu() {
    const float scale = services_.State.AtStart.GridScale;
    GP_PrintMenu = MakeNamed<TGradationPanelN>("GP_PrintMenu", this);
    GP_PrintMenu->SetColors(palette::kBar);
    GP_PrintMenu->SetGradationVector(false);
    GP_PrintMenu->SetGradationWakuColor(palette::kRule);
    GB_OK = MakeNamed<TGradationButton>("GB_OK", "決定"_t, GP_PrintMenu);
    GB_Cancel = MakeNamed<TGradationButton>("GB_Cancel", "ｷｬﾝｾﾙ"_t, GP_PrintMenu);
    BX_Select = MakeNamed<QComboBox>("BX_Select", GP_PrintMenu);
    BX_Denma = MakeNamed<QComboBox>("BX_Denma", GP_PrintMenu);
    BX_Text = MakeNamed<QComboBox>("BX_Text", GP_PrintMenu);
    AddItems(*BX_Select, kBulkItems);
    AddItems(*BX_Text, kTextItems);
    BX_Denma->setMinimumContentsLength(kLayoutNameBytes);
    BX_Denma->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (TGradationButton* button : {GB_OK, GB_Cancel}) {
        button->setFixedSize(Scaled(kButtonWidth, scale), Scaled(kButtonHeight, scale));
    }

    auto* row = new QHBoxLayout(GP_PrintMenu);
    row->setContentsMargins(kMenuMarginX, kMenuMarginY, kMenuMarginX, kMenuMarginY);
    row->setSpacing(kMenuSpacing);
    for (QWidget* control : std::initializer_list<QWidget*>{GB_OK, GB_Cancel, BX_Select, BX_Denma, BX_Text}) {
        row->addWidget(control);
    }
    row->addStretch();
}

// The day's races under a heading, each with its tick.
void TPrintForm::BuildRaceList() {
    const float scale = services_.State.AtStart.GridScale;
    SG_Print = MakeNamed<StringGrid>("SG_Print", this);
    SG_Print->SetColCount(2);
    SG_Print->SetRowCount(2);
    SG_Print->SetFixedRows(1);
    SG_Print->SetSelectionMode(GridSelection::Row);
    SG_Print->SetDefaultRowHeight(Scaled(kRowHeight, scale));
    SG_Print->SetColWidth(0, Scaled(kRaceColWidth, scale));
    SG_Print->SetColWidth(1, Scaled(kTickColWidth, scale));
    SG_Print->SetCell(0, 0, "レース名"_t);
    SG_Print->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Print->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SG_Print->SetSelectHook([this](GridCell) { return !services_.State.IsBusy(); });
    SG_Print->SetPaintHook([this](const CellPaint& cell) { SG_PrintDrawCell(cell); });
    connect(SG_Print, &StringGrid::MousePressed, this, &TPrintForm::SG_PrintMouseDown);
    connect(SG_Print, &StringGrid::MouseMoved, this, &TPrintForm::SG_PrintMouseMove);
    connect(SG_Print, &StringGrid::MouseReleased, this, [this] { SG_PrintMouseUp(); });
}

// The rounded panel that a run shows over the list: the race at hand, the progress through the ticked races, and the
// box that stops the run after the race at hand.
void TPrintForm::BuildRunPanel() {
    RP_Download = MakeNamed<TRoundPanel>("RP_Download", this);
    RP_Label1 = MakeNamed<TRoundPanel>("RP_Label1", RP_Download);
    GP_Progress = MakeNamed<TGradationProgressBar>("GP_Progress", RP_Download);
    BB_Chushi = MakeNamed<GlyphCheckBox>("BB_Chushi", "中止"_t, RP_Download);
    RP_Download->resize(kPanelWidth, kPanelHeight);
    RP_Download->SetRoundSize(kPanelCorner);
    SetRoundRegion(*RP_Download, kPanelCorner);
    for (TRoundPanel* const panel : {RP_Download, RP_Label1}) {
        panel->SetColor(palette::kAccent);
        panel->SetFontColor(kWhite);
        panel->SetWakuColor(palette::kTitle.End);
    }
    RP_Label1->setGeometry(kPanelMargin, kLabelTop, kPanelInnerWidth, kLabelHeight);
    GP_Progress->setGeometry(kPanelMargin, kBarTop, kPanelInnerWidth, kBarHeight);
    GP_Progress->SetColor(palette::kPaper);
    GP_Progress->SetProgressColor(palette::kProgress.Start);
    GP_Progress->SetGradationColor(palette::kProgress.End);
    QPalette colors = BB_Chushi->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        colors.setColor(group, QPalette::WindowText, Qt::white);
    BB_Chushi->setPalette(colors);
    BB_Chushi->setGeometry(kStopBox);
    RP_Download->hide();
}

// The window as wide as the list or the bar, whichever is wider, and as high as the bar over the list's shown rows.
void TPrintForm::FitToList() {
    const int menu_height = GP_PrintMenu->sizeHint().height();
    const int bar = SG_Print->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int grid_width = SG_Print->ColWidth(0) + SG_Print->ColWidth(1) + bar + 2 * SG_Print->frameWidth();
    const int grid_height = kShownRows * SG_Print->DefaultRowHeight() + 2 * SG_Print->frameWidth();
    GP_PrintMenu->setGeometry(0, 0, grid_width, menu_height);
    SG_Print->setGeometry(0, menu_height, grid_width, grid_height);
    setFixedSize(std::max(grid_width, GP_PrintMenu->sizeHint().width()), menu_height + grid_height);
    GP_PrintMenu->resize(width(), menu_height);
    SG_Print->resize(width(), grid_height);
}

void TPrintForm::FillRaces() {
    const Lines rows = ListPrintRaces(services_.Store, day_keys_);
    SG_Print->SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int row = 1; const Text& text : rows) SG_Print->SetRowCells(row++, {text, {}});
    SG_Print->setVisible(!rows.empty());
}

void TPrintForm::FillLayouts() {
    const Path folder = services_.State.Roots.LayoutFolder();
    for (const Text& name : GetFileList(folder, "*.cde")) {
        if (FileExists(folder / ToPath(name))) BX_Denma->addItem(ToQString(name.Left(name.Length() - 4)));
    }
    const bool any = BX_Denma->count() > 0;
    BX_Denma->setEnabled(any);
    GB_OK->setEnabled(any);
    const int chosen = BX_Denma->findText(ToQString(services_.State.Settings.PrintLayout.TrimRight()));
    BX_Denma->setCurrentIndex(std::max(chosen, 0));
    if (!any) ShowMessage("出馬表設定データがありません。\nQuilletを再インストールして下さい。"_t);
}

void TPrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    for (int row = 1; row < SG_Print->RowCount(); ++row) Tick(row, mode_ == PrintMode::Text);
}

void TPrintForm::closeEvent(QCloseEvent* event) {
    if (services_.State.Busy) return event->ignore();
    QDialog::closeEvent(event);
}

void TPrintForm::reject() {
    if (!services_.State.Busy) QDialog::reject();
}

void TPrintForm::StopWork() {
    if (services_.State.Printing) BB_Chushi->setChecked(true);
}

bool TPrintForm::IsTicked(int row) const {
    return !SG_Print->Cell(1, row).IsEmpty();
}

void TPrintForm::Tick(int row, bool ticked) {
    if (row < 1 || row >= SG_Print->RowCount() || SG_Print->Cell(0, row).IsEmpty()) return;
    SG_Print->SetCell(1, row, ticked ? Text(kTick) : Text());
    SG_Print->Repaint();
}

int TPrintForm::TickedCount() const {
    int count = 0;
    for (int row = 1; row < SG_Print->RowCount(); ++row) count += IsTicked(row) ? 1 : 0;
    return count;
}

void TPrintForm::BX_SelectChange() {
    const auto choice = static_cast<BulkTick>(BX_Select->currentIndex());
    for (int row = 1; row < SG_Print->RowCount(); ++row) {
        if (const std::optional<bool> ticked = TickOf(choice, SG_Print->Cell(0, row))) Tick(row, *ticked);
    }
}

void TPrintForm::SG_PrintMouseDown(const GridMouse& mouse) {
    if (services_.State.IsBusy() || mouse.Button != Qt::LeftButton || mouse.Cell.Row < 1) return;
    Tick(mouse.Cell.Row, !IsTicked(mouse.Cell.Row));
    LastRow = mouse.Cell.Row;
}

// A drag turns each row over once, as the pointer enters it.
void TPrintForm::SG_PrintMouseMove(const GridMouse& mouse) {
    if (services_.State.IsBusy() || !mouse.Held.testFlag(Qt::LeftButton) || LastRow < 0) return;
    const int row = mouse.Cell.Row;
    const bool visible = row >= SG_Print->TopRow() && row < SG_Print->TopRow() + SG_Print->VisibleRowCount();
    if (row < 1 || !visible || row == LastRow) return;
    Tick(row, !IsTicked(row));
    LastRow = row;
}

void TPrintForm::SG_PrintMouseUp() {
    LastRow = -1;
}

void TPrintForm::SG_PrintDrawCell(const CellPaint& cell) const {
    const GridLook look = services_.Look();
    if (cell.Fixed || cell.Col == 0) {
        DrawGridCell(*SG_Print, cell, look, {.TextMode = cell.Fixed ? kWholeText : kPrintLabelLength});
        return;
    }
    DrawGridCell(*SG_Print, cell, look, {.TextMode = 0});
    const Font& font = SG_Print->CellFont();
    const TextView mark = SG_Print->Cell(cell.Col, cell.Row);
    DrawTextAt(cell.Painter, CenterText(cell.Rect.size(), mark, font) + QPoint(0, 1), mark, font, kBlack);
}

void TPrintForm::SetRunning(bool running) {
    for (QWidget* control : std::initializer_list<QWidget*>{GB_OK, GB_Cancel, BX_Denma, BX_Select, BX_Text}) {
        control->setEnabled(!running);
    }
    if (running) {
        RP_Label1->SetCaption({});
        GP_Progress->SetMax(std::max(TickedCount(), 1));
        GP_Progress->Reset(0);
        BB_Chushi->setChecked(false);
        RP_Download->move((width() - RP_Download->width()) / 2, (height() - RP_Download->height()) / 2);
        RP_Download->raise();
    }
    RP_Download->setVisible(running);
    services_.State.Printing = running;
    SetBusy(services_.State, running);
}

void TPrintForm::GB_OKClick() {
    const bool printing = mode_ == PrintMode::Print;
    if (printing) {
        // The pages go below the program's data folder.
        const std::optional<std::uint64_t> free = GetFreeBytes(files_.Folder);
        if (!free || *free < kLeastFreeBytes) {
            return ShowMessage(
                "印刷データを作成するためのHDD空き容量が不足しています。\n200MB以上の空き容量を確保してください。"_t);
        }
        services_.State.Settings.PrintLayout = ToText(BX_Denma->currentText()).TrimRight();
    }
    if (TickedCount() == 0) {
        return ShowMessage(printing ? "印刷するレースを選択して下さい。"_t
                                    : "テキスト出力するレースを選択して下さい。"_t);
    }
    // JV-Link tells the user itself why it can't start.
    if (services_.State.Settings.AutoDownload && !services_.Windows.JVLinkInit()) return;
    RunResult result = Run();
    if (printing && result.ListWritten) {
        HandOver();
        accept();
    } else if (!printing && !result.TextFile.empty()) {
        OpenOrSay(files_.TextFolder);
    }
}

TPrintForm::RunResult TPrintForm::Run() {
    RunResult result{.Output = BX_Text->currentIndex() == 1 ? TextOutput::Denma : TextOutput::Kaime};
    Text message;
    const Path layout_file = LayoutFile(services_.State.Roots, ToText(BX_Denma->currentText()));
    const std::optional<CardLayout> layout = ReadPrintLayout(layout_file, message);
    if (!layout) {
        ShowMessage(message);
        return result;
    }
    // A run that is stopped must not leave an older list naming these pages.
    if (mode_ == PrintMode::Print && !ReportFileErrors([&] {
            MakeFolders(files_.Folder);
            if (FileExists(files_.List) && !RemoveFile(files_.List)) throw FileError(files_.List, "削除できません");
        })) {
        return result;
    }

    SetRunning(true);
    for (int row = 1; row < SG_Print->RowCount(); ++row) {
        if (!IsTicked(row)) continue;
        GP_Progress->StepIt();
        QApplication::processEvents();
        if (BB_Chushi->isChecked()) {
            result.Stopped = true;
            break;
        }
        try {
            PrintRace(SG_Print->Cell(0, row), *layout, result);
        } catch (const std::exception& error) {
            result.Fail(PrintRowLabel(SG_Print->Cell(0, row)).TrimRight(), Text::FromUtf8(error.what()));
        }
    }
    // A stop that came while the last race was at hand still stops the hand-over.
    result.Stopped = result.Stopped || BB_Chushi->isChecked();
    // The run's word comes over the races, not over a panel still naming the last one as being read.
    RP_Download->hide();
    mode_ == PrintMode::Print ? FinishPrint(result) : FinishText(result);
    SetRunning(false);
    if (!result.Failed.empty()) {
        Text races;
        for (const Text& label : result.Failed) races += label + "\n";
        ShowMessage(Format("次のレースは出力できませんでした。\n\n{}\n{}", races, result.FirstFailure),
                    MessageIcon::Warning);
    }
    return result;
}

void TPrintForm::PrintRace(TextView row, const CardLayout& layout, RunResult& result) {
    AppState& state = services_.State;
    const Text race_key(PrintRowRaceKey(row));
    const Text race_line = services_.Store.GetRecord("RA", race_key);
    if (race_line.IsEmpty()) return;
    const Text label(PrintRowCourseAndRace(row));
    if (mode_ == PrintMode::Print && state.Settings.AutoDownload) {
        RP_Label1->SetCaption(label + " 速報データ取得中"_t);
        const RaceDayRequest request = FlashNeeds(services_.Store, race_key, RaceLine(race_line));
        if (!request.Dates.empty() || !request.RaceKeys.empty()) services_.Windows.FetchRaceDay(request);
        SetBusy(state, true);
    }
    RP_Label1->SetCaption(label + " 出馬表データ読込中"_t);
    QApplication::processEvents();
    Text message;
    const std::optional<PrintCard> card = LoadPrintCard(services_.Store, state, race_key, layout, message);
    if (!card) {
        if (!message.IsEmpty()) result.Fail(PrintRowLabel(row).TrimRight(), message);
        return;
    }

    const RaceCardModel& model = card->Model;
    if (mode_ == PrintMode::Print) {
        const PrintChoices choices{state.Settings.PrintHigh, state.Settings.PrintKakudai};
        const Text page = MakePrintBitmap(card->Layout, model, card->Geometry, choices, files_.Folder);
        if (!page.IsEmpty()) result.Pages.push_back(PrintListLine(page, row));
        return;
    }
    AddRaceText(model, result);
}

void TPrintForm::AddRaceText(const RaceCardModel& model, RunResult& result) const {
    bool written = false;
    if (result.Output == TextOutput::Denma) {
        written = MakeDenmaText(model, DenmaTextKind::Card, result.TextLines);
    } else {
        // Each course's picks come under a heading of their own.
        const TextView course = RaceLine(model.RaLine).JyouCode();
        const bool first_of_course = course != result.LastCourse;
        written = MakeDenmaText(model, first_of_course ? DenmaTextKind::PicksWithHeading : DenmaTextKind::Picks,
                                result.TextLines);
        if (written && first_of_course) result.LastCourse = course;
    }
    result.Written += written ? 1 : 0;
    if (result.TextFile.empty()) result.TextFile = files_.TextFile(result.Output, model.RaLine);
}

void TPrintForm::FinishPrint(RunResult& result) {
    if (result.Pages.empty()) return ShowMessage("印刷できるレースがありません。"_t);
    if (result.Stopped) return;
    result.ListWritten = ReportFileErrors([&] { SaveLines(files_.List, result.Pages); });
}

void TPrintForm::FinishText(RunResult& result) {
    if (result.Written == 0) {
        result.TextFile.clear();
        return ShowMessage("テキスト出力できるレースがありません。"_t);
    }
    if (result.Output == TextOutput::Kaime) EndPicksText(result.TextLines);
    if (!ReportFileErrors([&] { SaveLines(result.TextFile, result.TextLines); })) {
        result.TextFile.clear();
        return;
    }
    ShowMessage("「Text」フォルダにテキストファイルを作成しました。\n\n"_t + ToText(result.TextFile.filename()));
}

// The printing program reloads its list when it comes forward.
void TPrintForm::HandOver() {
    if (CallRunningProgram(kPrintProgramChannel)) return;
    const Path program = ProgramFile(services_.State.Roots.ProgramFolder, "SorvanPrint");
    if (!FileExists(program)) {
        return ShowMessage(
            Format("{} がありません。\nQuillet を再インストールして下さい。", ToText(program.filename())));
    }
    StartOrSay(program);
}

void OpenPrintForm(const Services& services, PrintMode mode, const Lines& day_jyou_keys, QWidget* parent) {
    if (day_jyou_keys.empty()) {
        return ShowMessage(mode == PrintMode::Print ? "印刷できるレースがありません。"_t
                                                    : "テキスト出力できるレースがありません。"_t);
    }
    TPrintForm form(services, mode, day_jyou_keys, parent);
    form.exec();
}

}  // namespace sorvan
