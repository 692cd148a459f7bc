#include "common/racecard/card_layout.h"

#include <algorithm>
#include <ranges>

namespace sorvan {
namespace {

bool IsYosouItem(const CdeItemRecord& item) {
    return item.Code.At(2) == 'Y';
}

void IndexItems(CardLayout& layout) {
    constexpr int kFukuSizes[] = {64, 50, 32};

    int previous_table = -1;
    for (int index = 0; const CdeItemRecord& item : layout.LayoutItems) {
        const auto table = static_cast<std::size_t>(item.Table);
        if (item.Table != previous_table) {
            layout.TableFirstItem.at(table) = index;
            layout.TableItemCount.at(table) = 0;
        }
        ++layout.TableItemCount[table];
        if (item.Code == "1D03" && item.Option1 >= 0 && item.Option1 < std::ssize(kFukuSizes)) {
            layout.FukuSize = kFukuSizes[item.Option1];
        }
        if (IsYosouItem(item)) layout.HasYosouItem = true;
        previous_table = item.Table;
        ++index;
    }
}

void Zoom(CardLayout& layout, LayoutZoom zoom) {
    const auto scale = [zoom](auto&... sizes) { ((sizes = static_cast<int>(sizes * zoom.GridScale)), ...); };
    scale(layout.LayoutHeader.TableSize);
    for (CdeTableRecord& table : layout.LayoutTables) scale(table.SizeX, table.SizeY, table.YohakuX, table.YohakuY);
    for (CdeItemRecord& item : layout.LayoutItems) {
        scale(item.X, item.Y, item.Width, item.Height);
        item.FontSize = static_cast<std::uint8_t>(item.FontSize + zoom.FontPlus);
    }
}

// An exchange sort: which of two items of equal Order covers the other follows from it.
void SortBackToFront(std::span<CdeItemRecord> items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t k = i + 1; k < items.size(); ++k) {
            if (items[i].Order < items[k].Order) std::swap(items[i], items[k]);
        }
    }
}

CardLink ToCardLink(CdeLink link) {
    return link <= CdeLink::KakoCard ? static_cast<CardLink>(link) : CardLink::None;
}

}  // namespace

const CdeTableRecord& CardLayout::Table(int number) const {
    static const CdeTableRecord missing = [] {
        CdeTableRecord table;
        table.Visible = false;
        table.Select = false;
        return table;
    }();
    return number >= 0 && number < TableCount() ? LayoutTables[static_cast<std::size_t>(number)] : missing;
}

std::span<const CdeItemRecord> CardLayout::ItemsOf(int table) const {
    if (table < 0 || table >= TableCount()) return {};
    const auto number = static_cast<std::size_t>(table);
    return {LayoutItems.data() + TableFirstItem[number], static_cast<std::size_t>(TableItemCount[number])};
}

CardLink CardLayout::LinkAt(int table, int x, int y) const {
    const CdeTableRecord& record = Table(table);
    for (const CdeItemRecord& item : ItemsOf(table) | std::views::reverse) {
        const int left = record.YohakuX + item.X;
        const int top = record.YohakuY + item.Y;
        if (x < left || x > left + item.Width || y <= top || y > top + item.Height) continue;
        if (item.Link != CdeLink::None) return ToCardLink(item.Link);
        if (item.Code.StartsWith("1B")) return CardLink::Trainer;
        if (item.Code.StartsWith("1C")) return CardLink::Jockey;
    }
    return ToCardLink(record.Link);
}

CardLayout PrepareLayout(CdeLayout layout, LayoutZoom zoom) {
    CardLayout prepared{std::move(layout)};
    IndexItems(prepared);
    Zoom(prepared, zoom);
    for (std::size_t table = 0; table < prepared.TableFirstItem.size(); ++table) {
        SortBackToFront({prepared.LayoutItems.data() + prepared.TableFirstItem[table],
                         static_cast<std::size_t>(prepared.TableItemCount[table])});
    }
    return prepared;
}

void HideTablesWithoutData(CardLayout& layout, const RaceCardModel& model) {
    if (model.YosouReady) return;
    const bool has_odds =
        std::ranges::any_of(model.Runners, [](const CardRunner& runner) { return !runner.TanshoOdds.IsEmpty(); });
    const bool has_weights =
        std::ranges::any_of(model.Runners, [](const CardRunner& runner) { return runner.Bataijyu > 0; });
    const auto lacks_data = [&](const CdeItemRecord& item) {
        if (item.Code == "1E01" || item.Code == "1E02") return !has_odds;
        if (item.Code == "1A11" || item.Code == "1A12") return !has_weights;
        return IsYosouItem(item);
    };

    for (int number = 0; CdeTableRecord & table : layout.LayoutTables) {
        const std::span<const CdeItemRecord> items = layout.ItemsOf(number++);
        if (!items.empty() && std::ranges::all_of(items, lacks_data)) table.Visible = false;
    }
}

}  // namespace sorvan
