#include "sorvan/racecard_panels/kako_kekka_page.h"

#include "common/controls/cell_text.h"
#include "common/records/keys.h"
#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"
#include "platform/clock.h"
#include "platform/ui/canvas.h"
#include "platform/ui/message_box.h"
#include "sorvan/racecard/data/card_facts.h"
#include "sorvan/racecard/logic/card_links.h"
#include "sorvan/racecard_panels/data/kako_kekka.h"
#include "sorvan/racecard_panels/data/past_race_links.h"
#include "sorvan/results/result_look.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/window_parts.h"

namespace sorvan {
namespace {

using namespace kako_column;

constexpr Color kTurfInk = Rgb(0, 112, 0);

const Lines& Headings() {
    static const Lines headings{"日付", "ﾚｰｽ情報", "馬名", "性齢",         "騎手",   "ﾀｲﾑ",
                                "人気", "前走",    "間隔", "単勝/枠/馬連", "ワイド", "馬単/３連"};
    return headings;
}

int VisibleBytes(int col) {
    switch (col) {
        case kDate: return kDateBytes;
        case kInfo: return kInfoBytes;
        case kBamei: return kBameiBytes;
        case kKisyu: return kKisyuBytes;
        default: return kWholeText;
    }
}

// Only a cell that shows more than blanks is marked as chosen: the keys behind a blank one don't count.
bool ShowsText(const Text& text, int visible_bytes) {
    return !(visible_bytes == kWholeText ? text.View() : text.View().Left(visible_bytes)).Trim().IsEmpty();
}

// The horse id kept behind the name.
TextView UmaKeyOf(const Text& bamei_cell) {
    return bamei_cell.View().Field(kBameiBytes + 1, kUmaKeyLength);
}

}  // namespace

KakoKekkaGrid::KakoKekkaGrid(const Services& services) : services_(services) {
    SetUpList(*this, "SG_KakoKekka", Headings(), services);
    SetSelectionMode(GridSelection::Cell);
    SetPaintHook([this](const CellPaint& cell) { DrawKakoKekkaCell(cell); });
    connect(this, &StringGrid::MouseMoved, this, [this](const GridMouse& mouse) {
        const bool in_view =
            mouse.Cell.Row < TopRow() + VisibleRowCount() && mouse.Cell.Col < LeftCol() + VisibleColCount();
        if (!services_.State.IsBusy() && IsData(mouse.Cell) && in_view && mouse.Cell != Current()) {
            SetCurrent(mouse.Cell);
        }
    });
    connect(this, &StringGrid::MousePressed, this, [this](const GridMouse& mouse) {
        if (!services_.State.IsBusy()) KakoKekkaMouseDown(mouse);
    });
}

void KakoKekkaGrid::SetRunners(const RaceCardModel& model) {
    horse_ids_ = JoinCardHorseIds(model);
    jockeys_.clear();
    for (const CardRunner& runner : model.Runners) {
        jockeys_.push_back(GetKakoJockeyName(RunnerLine(runner.SeLine).KisyuRyakusyo()));
    }
    Repaint();
}

void KakoKekkaGrid::SetRows(const RaceCardModel& model, const std::vector<Lines>& rows) {
    SetRunners(model);
    const bool zensou = services_.State.Settings.KakoZensou;
    const float scale = services_.Look().GridScale;
    SetColWidth(kZensou, zensou ? Scaled(114, scale) : 0);
    SetColWidth(kKankaku, zensou ? Scaled(52, scale) : 0);
    ClearRows(1);
    SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int row = 1; const Lines& cells : rows) SetRowCells(row++, cells);
    SetTopRow(1);
    SetCurrent({kDate, 1});
    Repaint();
}

Color KakoKekkaGrid::InkOf(int col, const Text& text) const {
    switch (col) {
        case kInfo:
        case kZensou:
            if (text.Contains("芝"_t)) return kTurfInk;
            if (text.Contains("ダ"_t)) return kBlue;
            return text.Contains("障"_t) ? kRed : kBlack;
        case kBamei: {
            const TextView id = UmaKeyOf(text);
            return !id.IsEmpty() && horse_ids_.Contains(id + '*') ? kBlue : kBlack;
        }
        case kSexAge:
            if (text.Contains("牡"_t)) return kBlue;
            return text.Contains("牝"_t) ? kRed : kTurfInk;
        case kKisyu: {
            const TextView name = text.View().Field(kFutanBytes + 1, kJockeyBytes);
            const bool rides_today =
                std::ranges::any_of(jockeys_, [&](const Text& jockey) { return jockey.View() == name; });
            return text.Length() > kFutanBytes && rides_today ? kBlue : kBlack;
        }
        case kKankaku: return text.Contains("月"_t) ? kRed : kBlack;
        default: return kBlack;
    }
}

void KakoKekkaGrid::DrawKakoKekkaCell(const CellPaint& cell) const {
    if (cell.Row == 0) return DrawBlueHeader(*this, cell, services_.Look());
    const Text& text = Cell(cell.Col, cell.Row);
    const int visible = VisibleBytes(cell.Col);
    DrawGridCell(*this, cell, services_.Look(),
                 {.Ink = InkOf(cell.Col, text),
                  .HighlightSelected = ShowsText(text, visible),
                  .TextMode = visible,
                  .Whole = cell.Col >= kTansho && cell.Col <= kUmatan});

    const QRect& rect = cell.Rect;
    FillRect(cell.Painter, {rect.right(), 0, 1, rect.height()}, cell.Col == ColCount() - 1 ? kBlack : kSilver);
    switch (cell.Row % kKakoBlockRows) {
        case 0: FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kBlack); break;
        case 3:
            if (cell.Col >= kBamei && cell.Col <= kKankaku) {
                FillRect(cell.Painter, {0, rect.bottom(), rect.width(), 1}, kSilver);
            }
            break;
        case 1:
            if (cell.Row != 1) FillRect(cell.Painter, {0, 0, rect.width(), 1}, kBlack);
            break;
        default: break;
    }
}

void KakoKekkaGrid::KakoKekkaMouseDown(const GridMouse& mouse) {
    if (mouse.Button == Qt::RightButton) {
        if (mouse.Cell.Row == 0) GridHeaderMouseDown(*this, mouse, services_.Layout());
        return;
    }
    // The first press of a double click has opened what the cell links to: a second would start a video once more.
    if (mouse.Button != Qt::LeftButton || mouse.Second || Row() < 1 || !IsData(mouse.Cell)) return;
    const int row = Row();
    const TextView uma_key = UmaKeyOf(Cell(kBamei, row));
    switch (Col()) {
        case kKisyu: {
            const TextView code = Cell(kKisyu, row).View().Field(kKisyuBytes + 1, RunnerLine::kKisyuCode.Length);
            if (!code.Trim().IsEmpty()) OpenJockey(services_.Windows, code);
            return;
        }
        case kBamei:
        case kSexAge:
        case kTime:
        case kNinki:
            if (!uma_key.Trim().IsEmpty()) services_.Windows.OpenWindow({SubWindowKind::Uma, uma_key});
            return;
        default: break;
    }
    const bool previous = Col() == kZensou || Col() == kKankaku;
    const Text race_key = previous ? Cell(kDate, row).View().Field(kDateBytes + 1, kRaceKeyLength).Trim()
                                   : Cell(kInfo, row).View().Field(kInfoBytes + 1, kRaceKeyLength).Trim();
    OpenPastRace(race_key, horse_ids_, mouse.Modifiers.testFlag(Qt::ControlModifier), services_.State.Settings,
                 services_.Windows);
}

KakoKekkaPage::KakoKekkaPage(const Services& services)
    : services_(services), SG_KakoKekka(new KakoKekkaGrid(services)) {
    setObjectName("P_KakoKekka");
    MakeTightLayout(*this, QBoxLayout::TopToBottom)->addWidget(SG_KakoKekka);
    ApplyZoom(*this, services.Enlargement(), {.FontPrefixes = "SG_", .SizePrefixes = {}});
}

// The runnings found stay for the same race, but a race loaded again may have other jockeys or runners.
void KakoKekkaPage::RaceLoaded(const RaceCardModel& model, BetMarks /*marks*/) {
    if (RaceLine(model.RaLine).RaceKey() != filled_for_) {
        filled_for_.Clear();
    } else {
        SG_KakoKekka->SetRunners(model);
    }
}

bool KakoKekkaPage::Enter(const RaceCardModel& model) {
    const RaceLine race(model.RaLine);
    if (!filled_for_.IsEmpty() && filled_for_ == race.RaceKey()) return true;
    bool found = false;
    ReportFileErrors([&] { found = SetKakoKekka(model); });
    if (!found) return false;
    filled_for_ = race.RaceKey();
    return true;
}

bool KakoKekkaPage::SetKakoKekka(const RaceCardModel& model) {
    const RaceLine race(model.RaLine);
    std::vector<Lines> rows;
    {
        const BusyScope busy(services_.State);
        const std::unique_ptr<SearchProgress> progress = services_.Windows.MakeSearchProgress();
        const int last_year = race.Key().Year().ToInt() - 1;
        const int years = std::max(Now().Year - kFirstKakoYear, 1);
        for (int year = last_year, step = 1; year >= kFirstKakoYear && HasKakoKekka(race); --year, ++step) {
            if (progress && !progress->Step(Format(" {}年検索中...", year), step, years)) break;
            for (const Text& key : FindKakoRaceKeys(services_.Store, race, year)) {
                std::vector<Lines> block = MakeKakoKekkaBlock(services_.Store, services_.Store.GetRaceData(key),
                                                              services_.State.Settings.KakoZensou);
                rows.insert(rows.end(), std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
            }
        }
    }
    if (rows.empty()) {
        ShowMessage("過去成績データは、ありません。"_t);
        return false;
    }
    SG_KakoKekka->SetRows(model, rows);
    return true;
}

}  // namespace sorvan
