// The switches and choices that the item page offers for each item code, with their captions.
#pragma once

#include <array>
#include <vector>

#include "platform/text.h"

namespace sorvanedit {

struct ItemOptions {
    std::array<sorvan::Text, 4> Flags;  // the captions of CB_Flag1 to CB_Flag4; empty: not offered
    std::vector<sorvan::Text> Option1;  // the entries of BX_Option1; none: not offered
    std::vector<sorvan::Text> Option2;

    bool Any() const;
    // The height of the flag panel in pixels, 4 when it shows nothing: 16 for each row of switches, 21 for the
    // choices, and a margin around them.
    int PanelHeight() const;
};

// Nothing is offered for a code without options of its own.
ItemOptions SetItemOptions(sorvan::TextView code);

// Where the flag panel begins on the item page, below the controls that every item has.
inline constexpr int kItemPageCommonHeight = 298;
// The property window's client height on the page of an item of `code`: the common controls with the flag panel
// below, or, without one, with room for the box "項目名に表示" that only 1Z01 shows.
int ItemPageHeight(sorvan::TextView code);

}  // namespace sorvanedit
