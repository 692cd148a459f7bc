// The odds tab's hand-offs: the bet panel's "決定", a double-click on an odds cell or a popularity row, and the
// list's "投票".
#include <QComboBox>

#include "platform/ui/message_box.h"
#include "sorvan/betting/logic/bet_handoff.h"
#include "sorvan/betting/logic/book_files.h"
#include "sorvan/betting/logic/odds_entries.h"
#include "sorvan/betting/odds_page.h"
#include "sorvan/betting/touhyou_view.h"
#include "sorvan/state/navigator.h"
#include "sorvan/windows/busy.h"
#include "sorvan/windows/file_errors.h"
#include "sorvan/windows/small_services.h"

namespace sorvan {

bool OddsPage::IsHatsubai() const {
    if (model_ == nullptr) return false;
    TouhyouRecord race;
    SetBakenRace(P_Touhyou->Race(), race);
    return race.RaceKey.Length() >= 8 && IsFutureTime(race.RaceKey.View().Left(8) + race.PostTime);
}

bool OddsPage::HandOver(const TouhyouRecord& record, bool reserve) {
    const Path& user = services_.State.Roots.UserFolder;
    if (reserve) {
        if (!ReportFileErrors([&] { AppendToInbox(user, EncodeTouhyou(record)); })) return false;
        services_.Windows.RequestReload(SubWindowKind::Touhyou);
        return true;
    }
    const bool filed = UpdateBakenchou(user, EncodeTouhyou(record), services_.State.Settings.BakenchouUpdate);
    services_.Windows.RequestReload(SubWindowKind::Baken);
    if (!filed) ShowMessage("馬券帳の更新に、失敗しました。"_t);
    return filed;
}

void OddsPage::GB_TouhyouClick() {
    if (model_ == nullptr) return;
    const bool reserve = services_.State.Settings.IPATYoyaku && IsHatsubai();
    const int units = P_Touhyou->Kingaku();
    if (units == 0 && !reserve) {
        ShowMessage("購入金額を入力して下さい。"_t);
        if (P_Touhyou->IsFolded()) P_Touhyou->Fold(false);
        return;
    }
    TouhyouPanel& panel = P_Touhyou->Model();
    const BetType type = panel.Type();
    const TextView line = model_->OddsLines[static_cast<std::size_t>(OddsLineIndex(type))];
    if (!IsOnSale(type, line)) return ShowMessage(TouhyouMessage(TouhyouFault::NoSale, type));
    const auto made = panel.Validate(P_Touhyou->Race(), P_Touhyou->Multi());
    if (const auto* fault = std::get_if<TouhyouFault>(&made)) return ShowMessage(TouhyouMessage(*fault, type));
    TouhyouRecord record;
    bool handed = false;
    Text text;
    {
        const BusyScope busy(services_.State);
        const BetSelection& bet = std::get<BetSelection>(made);
        const SelectedOdds odds = SetSelectOdds(bet, line);
        const int points = odds.Points;
        if (points == 0) {
            SetBusy(services_.State, false);
            return ShowMessage(TouhyouMessage(TouhyouFault::NoOdds, type));
        }
        record = MakeTouhyouRecord(P_Touhyou->Race(), bet, odds, units);
        if (units == 0) record.Status = static_cast<std::uint8_t>(TouhyouStatus::Haibun);
        text = (reserve ? "投票予約を行いました。\n\n"_t : "馬券帳に記録しました。\n\n"_t) +
               TouhyouConfirmation(record, points);
    }
    handed = HandOver(record, reserve);
    if (!handed) return;
    ShowMessage(text);
    if (services_.State.Settings.ViewTouhyouYoyaku) services_.Windows.OpenWindow({.Kind = SubWindowKind::Touhyou});
}

void OddsPage::SG_OddsNinkiDblClick(const StringGrid& sender, GridCell clicked) {
    if (model_ == nullptr) return;
    const int units = P_Touhyou->Kingaku();
    if (units == 0) {
        ShowMessage("購入金額を入力して下さい。"_t);
        if (P_Touhyou->IsFolded()) P_Touhyou->Fold(false);
        return;
    }
    std::optional<OddsCellBet> cell;
    if (&sender == SG_Odds) {
        const auto text = [this](int col, int row) -> TextView { return SG_Odds->Cell(col, row); };
        // The cell under the pointer: a fixed one isn't made current by the click.
        cell = OddsGridBet({CurrentType(), BX_OddsJiku->currentIndex(), BX_OddsJikuType->currentIndex()}, clicked.Col,
                           clicked.Row, text);
    } else if (const int row = clicked.Row; row >= 1 && row < SG_OddsNinki->RowCount()) {
        // The row under the pointer: a double click on the header sorts the list and bets on nothing.
        cell = OddsCellBet{CurrentType(), SG_OddsNinki->Cell(1, row), SG_OddsNinki->Cell(2, row)};
    }
    if (!cell) return;
    std::optional<TouhyouRecord> record = MakeSingleBet(*cell, units);
    if (!record) return;
    const bool reserve = services_.State.Settings.IPATYoyaku && IsHatsubai();
    SetBakenRace(P_Touhyou->Race(), *record);
    SetBakenUma(P_Touhyou->Race(), *record);
    if (!HandOver(*record, reserve)) return;
    ShowMessage((reserve ? "投票予約を行いました。\n\n"_t : "馬券帳に記録しました。\n\n"_t) +
                SingleBetText(*cell, units));
    if (reserve && services_.State.Settings.ViewTouhyouYoyaku)
        services_.Windows.OpenWindow({.Kind = SubWindowKind::Touhyou});
}

// Always reserves, whatever the stake and the post time.
void OddsPage::GB_NinkiTouhyouClick() {
    if (model_ == nullptr) return;
    bool chosen = false;
    for (int row = 1; row < SG_OddsNinki->RowCount(); ++row) chosen |= SG_OddsNinki->Cell(0, row).StartsWith("1");
    if (!chosen) return ShowMessage("買い目を１点以上選択して下さい。"_t);
    bool written = false;
    {
        const BusyScope busy(services_.State);
        std::string records;
        int count = 0;
        for (int row = 1; row < SG_OddsNinki->RowCount(); ++row) {
            if (SG_OddsNinki->Cell(0, row).StartsWith("0")) continue;
            const OddsCellBet cell{CurrentType(), SG_OddsNinki->Cell(1, row), SG_OddsNinki->Cell(2, row)};
            std::optional<TouhyouRecord> record = MakeSingleBet(cell, P_Touhyou->Kingaku());
            if (!record) continue;
            SetBakenRace(P_Touhyou->Race(), *record);
            SetBakenUma(P_Touhyou->Race(), *record);
            records += EncodeTouhyou(*record);
            ++count;
        }
        const Path& user = services_.State.Roots.UserFolder;
        if (records.empty() && !FileExists(InboxFile(user))) return;
        written = ReportFileErrors([&] { AppendToInbox(user, records); });
        if (!written) return;
        services_.Windows.RequestReload(SubWindowKind::Touhyou);
        ShowMessage(IntToText(count) + "点の投票予約を行いました。"_t);
    }
    if (services_.State.Settings.ViewTouhyouYoyaku) services_.Windows.OpenWindow({.Kind = SubWindowKind::Touhyou});
}

}  // namespace sorvan
