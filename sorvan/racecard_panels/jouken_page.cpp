#include "sorvan/racecard_panels/jouken_page.h"

#include <QComboBox>

#include <algorithm>

#include "common/controls/cell_text.h"
#include "common/racecard/layout_colors.h"
#include "common/records/keys.h"
#include "common/records/runner_line.h"
#include "platform/ui/canvas.h"
#include "platform/ui/qt_text.h"
#include "sorvan/racecard/logic/card_texts.h"
#include "sorvan/racecard_panels/data/jouken_rows.h"
#include "sorvan/results/result_look.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace jouken_column;

const Lines& Headings() {
    static const Lines headings{"枠",      "馬",       "馬名",   "単勝ｵｯｽﾞ", "条件", "1着",  "2着",
                                "3着",     "4着",      "5着",    "着外",     "合計", "勝率", "連対率",
                                "3着内率", "単回収値", "平均人", "平均着",   "持ﾀｲﾑ"};
    return headings;
}

// Thousandths, from a text such as " 3.250".
int Thousandths(TextView average) {
    Text digits;
    for (const char c : average.Bytes()) {
        if (c != '.') digits += c;
    }
    return digits.ToInt(-1);
}

}  // namespace

JoukenGrid::JoukenGrid(const Services& services) : services_(services) {
    SetUpList(*this, "SG_Jouken", Headings(), services);
    SetColWidth(kBestTime, 0);
    SetPaintHook([this](const CellPaint& cell) { DrawJoukenCell(cell); });
    connect(this, &StringGrid::MouseMoved, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) FollowPointer(*this, mouse);
    });
    connect(this, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        if (services_.State.IsBusy()) return;
        if (mouse.Button == Qt::RightButton && mouse.Cell.Row == 0) {
            return GridHeaderMouseDown(*this, mouse, services_.Layout());
        }
        FollowPointer(*this, mouse);
        if (mouse.Button != Qt::LeftButton || !IsData(mouse.Cell)) return;
        const TextView uma_key = Cell(kWakuban, mouse.Cell.Row).View().Field(kWakubanBytes + 1, kUmaKeyLength);
        if (!uma_key.IsEmpty()) services_.Windows.OpenWindow({SubWindowKind::Uma, uma_key});
    });
}

void JoukenGrid::SetJouken(const RaceCardModel& model, int condition) {
    const BusyScope busy(services_.State);
    model_ = &model;
    const bool best_times = condition == kSameDistance;
    SetColWidth(kBestTime, best_times ? Scaled(42, services_.Look().GridScale) : 0);
    const Options& settings = services_.State.Settings;
    std::vector<Lines>& rows =
        MakeJoukenRows(services_.Store, model, condition,
                       {.Chihou = settings.JoukenChihou, .Kinkyori = settings.KinkyoriTable}, memo_);
    // The rows shown trade places with the new ones, whose storage the next condition writes over.
    SwapRows(1, rows);
    Repaint();
}

Color JoukenGrid::InkOf(const CellPaint& cell, const CardRunner& runner) const {
    const Text& text = Cell(cell.Col, cell.Row);
    switch (cell.Col) {
        case kTansho:
            if (IsShownScratched(runner) || runner.TanshoOdds.IsEmpty()) return kBlack;
            return WinOddsInk(runner.TanshoOdds.ToInt());
        case kWinRate:
        case kRentaiRate:
        case kFukushoRate: {
            const RateLevel& level =
                services_.State.Settings.RateColorLevel[static_cast<std::size_t>(cell.Col - kWinRate)];
            const int rate = text.Left(3).ToInt();
            return rate < level.Low ? kRed : rate < level.High ? kGreen : kBlue;
        }
        case kReturn: {
            const int value = text.Left(5).ToInt(-1);
            if (text.Trim() == "0" || value < 0) return kBlack;
            return value >= 100 ? kBlue : value >= 80 ? kGreen : kRed;
        }
        case kChakujun: {
            const int chaku = Thousandths(text);
            const int ninki = Thousandths(Cell(kNinki, cell.Row));
            if (chaku < 0 || ninki < 0) return kBlack;
            return chaku - ninki > 500 ? kRed : ninki - chaku > 500 ? kBlue : kGreen;
        }
        default: return kBlack;
    }
}

void JoukenGrid::DrawJoukenCell(const CellPaint& cell) const {
    if (cell.Row == 0) return DrawBlueHeader(*this, cell, services_.Look());
    FillRect(cell.Painter, cell.Rect, kWhite);
    if (model_ == nullptr || cell.Row > model_->RunnerCount()) return;
    const CardRunner& runner = model_->Runner(cell.Row - 1);
    if (cell.Col == kWakuban) return DrawWakuCell(cell, runner);

    Color fill = IsShownScratched(runner) ? kSilver : cell.Selected ? services_.Look().SelectionColor : kWhite;
    FillRect(cell.Painter, cell.Rect, fill);
    DrawTextAt(cell.Painter, GetTextOrigin(*this, cell, services_.Look()), Cell(cell.Col, cell.Row),
               CellFont().WithBold(cell.Col == kUmaban), InkOf(cell, runner));
    const QRect& rect = cell.Rect;
    FillRect(cell.Painter, {rect.right(), 0, 1, rect.height()}, kBlack);
    if (cell.Row == RowCount() - 1) FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kBlack);
}

void JoukenGrid::DrawWakuCell(const CellPaint& cell, const CardRunner& runner) const {
    const int wakuban = RunnerLine(runner.SeLine).Wakuban();
    FillRect(cell.Painter, cell.Rect, runner.Torikeshi && wakuban == 0 ? kSilver : GetWakuColor(wakuban));
    if (wakuban == 0) return;
    DrawRaisedEdge(cell);
    const QPoint at = GetTextOrigin(*this, cell, services_.Look(), 3) + QPoint(0, 1);
    const Text digit = Cell(kWakuban, cell.Row).Left(kWakubanBytes);
    const Font& font = CellFont().WithBold(true);
    if (wakuban == 1 || wakuban == 5) return DrawTextAt(cell.Painter, at, digit, font, kBlack);
    DrawOutlineText(cell.Painter, at, digit, font.Spec());
}

JoukenPage::JoukenPage(const Services& services)
    : services_(services), SG_Jouken(new JoukenGrid(services)), BX_Jouken(MakePicker("BX_Jouken", 18)) {
    setObjectName("P_Jouken");
    for (const Text& item : GetJoukenItems()) BX_Jouken->addItem(ToQString(item));
    BX_Jouken->setMaxVisibleItems(20);
    // The condition chosen last is kept with the user's settings.
    BX_Jouken->setCurrentIndex(std::clamp(services_.State.Settings.JoukenIndex, 0, BX_Jouken->count() - 1));
    MakeTightLayout(*this, QBoxLayout::TopToBottom)->addWidget(SG_Jouken);
    ConnectChoice(*BX_Jouken, services_.State, [this] {
        services_.State.Settings.JoukenIndex = BX_Jouken->currentIndex();
        Fill();
    });
    ApplyZoom(*this, services.Enlargement(), {.FontPrefixes = "SG_", .SizePrefixes = {}});
    ApplyZoom(*BX_Jouken, services.Enlargement());
}

void JoukenPage::RaceLoaded(const RaceCardModel& /*model*/, BetMarks /*marks*/) {
    SG_Jouken->Forget();
}

// A new visit reads the paces afresh; a change of condition works on what this one has read.
bool JoukenPage::Enter(const RaceCardModel& model) {
    model_ = &model;
    SG_Jouken->Forget();
    Fill();
    return true;
}

void JoukenPage::Fill() {
    if (model_ == nullptr) return;
    ReportFileErrors([this] { SG_Jouken->SetJouken(*model_, BX_Jouken->currentIndex()); });
}

}  // namespace sorvan
