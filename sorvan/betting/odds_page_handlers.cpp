// What the user's clicks on the odds tab's grids and panels do.
#include <QComboBox>
#include <QLabel>

#include "common/controls/buttons.h"
#include "common/text/text_helpers.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_text.h"
#include "sorvan/betting/logic/bet_expansion.h"
#include "sorvan/betting/logic/odds_entries.h"
#include "sorvan/betting/odds_page.h"
#include "sorvan/betting/touhyou_view.h"
#include "sorvan/racecard/logic/card_texts.h"
#include "sorvan/windows/busy.h"

namespace sorvan {
namespace {

// Two digits of a number in a combination text, 0 where there is none.
int NumberAt(TextView text, int position) {
    return text.Field(position, 2).Trim().ToInt();
}

Text Joined(const std::vector<int>& numbers, std::string_view digits) {
    Text text;
    for (int number : numbers) text += Format(fmt::runtime(digits), number);
    return text;
}

}  // namespace

// A combination of the odds grid: its label, and the comparison window follows it.
bool OddsPage::SG_OddsSelectCell(GridCell cell) {
    if (services_.State.IsBusy()) return false;
    const BetType type = CurrentType();
    const int j = BX_OddsJiku->currentIndex();
    const int c = cell.Col;
    const int r = cell.Row;
    const TextView x = SG_Odds->Cell(c, r);
    Text label;
    select_umaban_ = {-1, -1, -1};
    const bool hikaku = services_.State.Settings.OddsHikaku;
    if (LegCount(type) == 1) {
        select_umaban_[0] = r;
        if (hikaku) services_.Windows.CloseWindows(SubWindowKind::Odds);
    } else if (type >= BetType::Sanrenpuku || j == 0) {
        if (x.Trim().IsEmpty() || x.Contains("取消"_t)) {
            label = "-";
        } else {
            std::vector<int> numbers;
            switch (type) {
                case BetType::Umatan: numbers = {c, r}; break;
                case BetType::Sanrenpuku: numbers = {j, c, r}; break;
                case BetType::Sanrentan:
                    switch (BX_OddsJikuType->currentIndex()) {
                        case 1: numbers = {c, j, r}; break;
                        case 2: numbers = {c, r, j}; break;
                        default: numbers = {j, c, r};
                    }
                    break;
                default: numbers = {std::min(c, r), std::max(c, r)};
            }
            if (type != BetType::Wakuren) {
                for (std::size_t i = 0; i < numbers.size(); ++i) select_umaban_[i] = numbers[i];
                if (type == BetType::Umaren || type == BetType::Wide) select_umaban_ = {c, r, -1};
            }
            std::vector<int> ordered = numbers;
            if (type == BetType::Sanrenpuku) std::ranges::sort(ordered);
            for (std::size_t i = 0; i < ordered.size(); ++i) {
                if (i > 0) label += "-";
                label += ZenkakuNumber(ordered[i]);
            }
            const Text key = Joined(ordered, "{:02}");
            if (hikaku) {
                const bool closes =
                    type == BetType::Wakuren || type == BetType::Wide ||
                    (type >= BetType::Sanrenpuku && GetSaleFlag(BetType::Sanrentan, model_->OddsLines[5]) == 0);
                closes ? services_.Windows.CloseWindows(SubWindowKind::Odds) : HandOverToComparison(ToCode(type), key);
            }
            label += " " + Text(x);
        }
    } else if (hikaku && c % 2 == 1 && !x.Trim().IsEmpty() && !x.Contains("取消"_t)) {
        const TextView pair = SG_Odds->Cell(2, r);
        HandOverToComparison(ToCode(type), Text(pair.Field(1, 2)) + pair.Field(4, 2));
    }
    L_SelectOdds->setText(ToQString(label.View().Left(label.Length())));
    RP_SelectOdds->setVisible(!label.IsEmpty());
    SG_Odds->Repaint();
    ShowRunnerMarks();
    return true;
}

void OddsPage::HandOverToComparison(int type, TextView kumiban) {
    if (!services_.Windows.CanOpen(SubWindowKind::Odds)) return;
    const Text key = IntToText(type - 1) + services_.State.DenmaRaceKey;
    services_.Windows.OpenWindow({.Kind = SubWindowKind::Odds, .Key = key, .RaceData = {Text(kumiban)}});
}

bool OddsPage::SG_OddsNinkiSelectCell(GridCell cell) {
    if (services_.State.IsBusy()) return false;
    const BetType type = CurrentType();
    if (type == BetType::Wakuren) return true;
    const TextView kumi = SG_OddsNinki->Cell(1, cell.Row);
    select_umaban_ = {NumberAt(kumi, 1), -1, -1};
    if (type >= BetType::Umaren) select_umaban_[1] = NumberAt(kumi, 4);
    if (type >= BetType::Sanrenpuku) select_umaban_[2] = NumberAt(kumi, 7);
    for (int& number : select_umaban_) {
        if (number == 0) number = -1;
    }
    ShowRunnerMarks();
    return true;
}

void OddsPage::SG_OddsNinkiMouseDown(const GridMouse& mouse) {
    if (mouse.Button != Qt::LeftButton || services_.State.IsBusy()) return;
    SortOddsNinki(mouse);
    if (mouse.Position.y() < SG_OddsNinki->RowHeight(0)) return;
    const GridCell cell = mouse.Cell;
    if (cell.Col < 0 || cell.Row < 1 || cell.Row >= SG_OddsNinki->RowCount()) return;
    if (cell.Col == 2) {
        ninki_anchor_row_ = cell.Row;
        return;
    }
    const auto toggle = [this](int row, std::optional<char> flag = {}) {
        Text rank = SG_OddsNinki->Cell(0, row);
        if (rank.IsEmpty()) return;
        const char now = flag.value_or(rank.View().At(1) == '0' ? '1' : '0');
        rank.Overwrite(1, TextView::FromBytes(std::string_view(&now, 1)));
        SG_OddsNinki->SetCell(0, row, rank);
        NinkiEdited();
    };
    if (mouse.Modifiers.testFlag(Qt::ShiftModifier)) {
        for (int row = std::min(ninki_anchor_row_, cell.Row); row <= std::max(ninki_anchor_row_, cell.Row); ++row) {
            toggle(row, '0');
        }
    } else {
        toggle(SG_OddsNinki->Row());
    }
    ninki_drag_row_ = SG_OddsNinki->Row();
    SG_OddsNinki->Repaint();
    ninki_anchor_row_ = cell.Row;
}

// A press on the header sorts by the column under the pointer; equal texts keep their order.
void OddsPage::SortOddsNinki(const GridMouse& mouse) {
    if (mouse.Position.y() >= SG_OddsNinki->RowHeight(0) || mouse.Cell.Col < 0) return;
    ninki_sort_col_ = mouse.Cell.Col;
    SortGrid(*SG_OddsNinki, mouse.Cell.Col, SortOrder::Ascending);
    NinkiEdited();
    SG_OddsNinki->Repaint();
}

void OddsPage::SG_OddsNinkiMouseMove(const GridMouse& mouse) {
    if (!mouse.Held.testFlag(Qt::LeftButton) || services_.State.IsBusy()) return;
    const GridCell cell = mouse.Cell;
    if (cell.Row < 1 || cell.Row >= SG_OddsNinki->TopRow() + SG_OddsNinki->VisibleRowCount()) return;
    if (cell.Col == 2) {
        ninki_anchor_row_ = cell.Row;
        return;
    }
    if (cell.Row != ninki_drag_row_) {
        Text rank = SG_OddsNinki->Cell(0, cell.Row);
        if (!rank.IsEmpty()) {
            rank.Overwrite(1, rank.View().At(1) == '0' ? TextView("1") : TextView("0"));
            SG_OddsNinki->SetCell(0, cell.Row, rank);
            NinkiEdited();
        }
        ninki_drag_row_ = cell.Row;
        ninki_anchor_row_ = cell.Row;
    }
    SG_OddsNinki->Repaint();
}

void OddsPage::SG_OddsDrawCell(OddsGrid which, const CellPaint& cell) const {
    const StringGrid& grid = which == OddsGrid::Odds    ? *SG_Odds
                             : which == OddsGrid::Ninki ? *SG_OddsNinki
                                                        : *SG_OddsJikei;
    DrawOddsCell(grid, which, cell, PaintState(which));
}

// A runner chosen in the list beside the odds becomes the axis; one that the list shows as 取消 doesn't.
void OddsPage::SG_DenmaSClick(GridCell cell) {
    if (!IsShown() || services_.State.IsBusy() || model_ == nullptr) return;
    if (cell.Row < 1 || cell.Row > model_->RunnerCount() || IsShownScratched(model_->Runner(cell.Row - 1))) return;
    if (cell.Row < BX_OddsJiku->count()) BX_OddsJiku->setCurrentIndex(cell.Row);
    SetOdds(CurrentType(), false);
}

void OddsPage::BX_OddsJikuChange() {
    if (!services_.State.IsBusy()) SetOdds(CurrentType(), false);
}

// The odds over time are masked as well, so they are painted anew with the others.
void OddsPage::BX_OddsMask1Change() {
    if (services_.State.IsBusy()) return;
    SG_Odds->Repaint();
    SG_OddsNinki->Repaint();
    if (SG_OddsJikei->isVisible()) SG_OddsJikei->Repaint();
}

bool OddsPage::SG_OddsJikeiSelectCell() {
    if (services_.State.IsBusy()) return false;
    SG_OddsJikei->Repaint();
    return true;
}

void OddsPage::SG_OddsNinkiMouseUp() {
    ninki_drag_row_ = -1;
}

void OddsPage::GP_OddsNinkiClick() {
    if (!services_.State.IsBusy()) FoldNinki(!ninki_folded_);
}

void OddsPage::GP_OddsJikeiClick() {
    if (!services_.State.IsBusy()) FoldJikei(P_OddsJikei->isVisible());
}

void OddsPage::FoldNinki(bool folded) {
    if (folded == ninki_folded_ && (folded || P_OddsNinki->isVisible() || !model_)) {
        ninki_tab_->setVisible(folded && isVisible());
        return;
    }
    ninki_folded_ = folded;
    services_.State.Settings.DenmaPanel[2] = !folded;
    if (folded) {
        ninki_width_ = P_OddsNinki->width();
        P_OddsNinki->hide();
        ninki_tab_->setVisible(isVisible());
        return;
    }
    ninki_tab_->hide();
    GP_OddsNinki->SetCaption("▲人気順"_t);
    if (ninki_width_ > 0) P_OddsNinki->setFixedWidth(ninki_width_);
    GB_NinkiTouhyou->move(P_OddsNinki->width() - GB_NinkiTouhyou->width() - 4, 1);
    GB_NinkiTouhyou->setVisible(CurrentType() >= BetType::Wakuren);
    // Beside the axis view too, with the list it last had.
    P_OddsNinki->show();
}

void OddsPage::FoldJikei(bool folded) {
    services_.State.Settings.DenmaPanel[3] = !folded;
    if (folded) {
        jikei_folded_ = true;
        P_OddsJikei->hide();
        jikei_tab_->setVisible(jikei_offered_ && isVisible());
        return;
    }
    SetOddsJikei(services_.State.DenmaRaceKey);
}

// The panel's combinations with their odds, in the popularity list.
void OddsPage::GB_TouhyouOddsClick(bool with_axis) {
    if (model_ == nullptr) return;
    TouhyouPanel& panel = P_Touhyou->Model();
    const BetType type = panel.Type();
    const TextView line = model_->OddsLines[static_cast<std::size_t>(OddsLineIndex(type))];
    if (!IsOnSale(type, line)) return ShowMessage(TouhyouMessage(TouhyouFault::NoSale, type));
    const auto made = panel.Validate(P_Touhyou->Race(), P_Touhyou->Multi());
    if (const auto* fault = std::get_if<TouhyouFault>(&made)) return ShowMessage(TouhyouMessage(*fault, type));
    const BetSelection& bet = std::get<BetSelection>(made);
    int jiku = with_axis && BX_OddsJiku->currentIndex() > 0 ? BX_OddsJiku->currentIndex() : -1;
    // The axis is a runner; bracket quinella pairs frames, so its combinations must hold the runner's frame.
    if (type == BetType::Wakuren && jiku > 0) jiku = jiku <= kMaxUmaban ? wakuban_[static_cast<std::size_t>(jiku)] : 0;
    SelectedOdds odds;
    {
        const BusyScope busy(services_.State);
        odds = SetSelectOdds(bet, line, true, jiku);
    }
    ninki_drag_row_ = -1;
    ninki_anchor_row_ = 1;
    if (odds.Points == 0) return ShowMessage(TouhyouMessage(TouhyouFault::NoOdds, type));
    if (!odds.Listed.empty()) {
        std::vector<NinkiRow> rows;
        for (int index : odds.Listed) rows.push_back(MakeNinkiRow(type, odds.Entries[static_cast<std::size_t>(index)]));
        std::ranges::stable_sort(rows, {}, [](const NinkiRow& row) { return row.Kumi.View(); });
        std::array<int, 3> widths{26, 40, 52};
        if (type == BetType::Wakuren) widths = {20, 26, 46};
        if (type == BetType::Sanrenpuku) widths = {26, 62, 52};
        if (type == BetType::Sanrentan) widths = {34, 62, 58};
        if (type == BetType::Wide) widths = {26, 40, 92};
        ninki_folded_ = false;
        ninki_tab_->hide();
        NinkiEdited();
        ShowNinki(rows, {"順"_t, "組"_t, IntToText(std::ssize(rows)) + "通り"_t}, widths, kNoRowIntact);
        ninki_sort_col_ = 1;
        GP_OddsNinki->SetCaption("▼選ｵｯｽﾞ"_t);
        P_OddsNinki->show();
        SG_OddsNinki->Repaint();
    }
    if (!services_.State.Settings.OddsHikaku) return;
    const bool closes = type <= BetType::Wakuren || type == BetType::Wide ||
                        (type >= BetType::Sanrenpuku && GetSaleFlag(BetType::Sanrentan, model_->OddsLines[5]) == 0);
    if (closes) return services_.Windows.CloseWindows(SubWindowKind::Odds);
    if (!services_.Windows.CanOpen(SubWindowKind::Odds)) return;
    Lines kumiban;
    const int width = LegCount(type) == 3 ? 6 : 4;
    for (const Text& entry : odds.Entries) kumiban.push_back(entry.View().Left(width));
    services_.Windows.OpenWindow({.Kind = SubWindowKind::Odds,
                                  .Key = IntToText(ToCode(type) - 1) + services_.State.DenmaRaceKey,
                                  .RaceData = kumiban});
}

}  // namespace sorvan
