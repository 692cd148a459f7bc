#include "common/racecard/card_formatter.h"

#include "common/records/runner_line.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

ItemRole RoleOf(const CdeItemRecord& item) {
    struct CodeRole {
        TextView Code;
        ItemRole Role;
    };
    static constexpr CodeRole kRoles[] = {
        {"1A01", ItemRole::Wakuban},   {"1A02", ItemRole::Umaban},  {"1A03", ItemRole::Bamei},
        {"1A08", ItemRole::Kigou},     {"1A10", ItemRole::Blinker}, {"1C05", ItemRole::Norikae},
        {"1D03", ItemRole::Fukushoku}, {"1I", ItemRole::Placings},  {"2E15", ItemRole::KakoKyakusitu},
    };
    if (item.Code == "1Z01" && item.ShowName) return ItemRole::TitleText;
    if (item.Code == "2A08" && item.Flag2()) return ItemRole::RestMarker;
    for (const CodeRole& entry : kRoles) {
        if (item.Code.StartsWith(entry.Code)) return entry.Role;
    }
    return ItemRole::Plain;
}

}  // namespace

CardFormatter::CardFormatter(const CardLayout& layout, const RaceCardModel& model) : layout_(layout), model_(model) {
    for (int table = 0; table < layout.TableCount(); ++table) {
        std::vector<DecodedItem>& items = tables_.emplace_back();
        for (const CdeItemRecord& item : layout.ItemsOf(table)) items.push_back({ItemFormatter(item), RoleOf(item)});
    }
}

std::span<const CellItem> CardFormatter::ItemsOf(const CardCell& cell) const {
    if (cell.Table < 0 || cell.Table >= std::ssize(tables_)) return {};
    const auto [entry, is_new] = cells_.try_emplace({cell.Grid, cell.Table, cell.Slot(model_), cell.Kako});
    if (is_new) entry->second = FormatCell(cell);
    return entry->second;
}

std::vector<CellItem> CardFormatter::FormatCell(const CardCell& cell) const {
    const ItemSubject subject{cell.Slot(model_), cell.Kako};
    const std::vector<DecodedItem>& table = tables_[static_cast<std::size_t>(cell.Table)];
    std::vector<CellItem> items;
    items.reserve(table.size());
    for (const auto& [formatter, role] : table) {
        if (!Shows(cell, role)) continue;
        Text text = formatter.GetItemText(model_, subject);
        if (role == ItemRole::KakoKyakusitu && text.IsEmpty()) continue;
        items.push_back(
            {&formatter.Item(), role, std::move(text), formatter.GetItemColor(model_, layout_.LayoutColors, subject)});
    }
    return items;
}

bool CardFormatter::Shows(const CardCell& cell, ItemRole role) const {
    const int slot = cell.Slot(model_);
    if (slot < 0 && !cell.IsOnLine()) return true;
    if (slot < 0) {
        const CdeTitleMode mode = layout_.LayoutHeader.TitleMode;
        return mode == CdeTitleMode::ItemTexts && role == ItemRole::TitleText && cell.Kako < 0;
    }

    const CardRunner& runner = model_.Runner(slot);
    const RunnerLine line(runner.SeLine);
    switch (role) {
        case ItemRole::Wakuban: return line.Wakuban() != 0;
        case ItemRole::Umaban: return line.Umaban() != 0;
        case ItemRole::Blinker: return line.Blinker() != 0;
        case ItemRole::Norikae: return runner.Norikae;
        case ItemRole::TitleText: return !cell.IsOnLine();
        default: return true;
    }
}

Text GetTitleCaption(const CardLayout& layout, const CardCell& cell) {
    const CdeTableRecord& table = layout.Table(cell.Table);
    if (!table.ShowName) return {};
    if (cell.Kako < 0) return table.Name;
    return cell.Kako == 0 ? Text("前走"_t) : ZenkakuNumber(cell.Kako + 1) + "走前"_t;
}

}  // namespace sorvan
