// What a layout item shows for a race, a runner or one of a runner's past runs, and in which colours.
#pragma once

#include "common/racecard/cde_layout.h"
#include "common/racecard/race_card_model.h"

namespace sorvan {

namespace item_rules {
struct Source;
struct Value;
struct Palette;
using GateFunction = bool (*)(const Source&);
using TextFunction = Value (*)(const Source&);
using ColorFunction = void (*)(const Source&, Palette);
}  // namespace item_rules

// Whom an item is shown for.
struct ItemSubject {
    int Slot = -1;  // the runner; -1: none
    int Kako = -1;  // the past run; -1: none
};

struct ItemColors {
    Color TextColor = kBlack;
    Color BackColor = kWhite;
    bool Fuchi = false;  // the text is outlined

    bool operator==(const ItemColors&) const = default;
};

// The rules of one item, looked up once. The item must outlive it.
class ItemFormatter {
public:
    explicit ItemFormatter(const CdeItemRecord& item);

    const CdeItemRecord& Item() const { return *item_; }

    // The value between the item's own texts, cut to the item's length.
    Text GetItemText(const RaceCardModel& model, ItemSubject subject) const;
    // The item's own colours, changed by the rules that its switches turn on.
    ItemColors GetItemColor(const RaceCardModel& model, const CdeColors& layout_colors, ItemSubject subject) const;

private:
    enum class ItemClass { Other, Runner, Kako };

    bool Accepts(const RaceCardModel& model, ItemSubject subject) const;
    item_rules::Source SourceFor(const RaceCardModel& model, ItemSubject subject) const;
    item_rules::Value GetValue(const RaceCardModel& model, ItemSubject subject) const;

    const CdeItemRecord* item_;
    int number_;
    ItemClass class_ = ItemClass::Other;
    item_rules::GateFunction gate_ = nullptr;
    item_rules::TextFunction text_ = nullptr;
    item_rules::ColorFunction colors_ = nullptr;
};

}  // namespace sorvan
