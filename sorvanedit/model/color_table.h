// The colours of a layout that depend on the data, in the categories that the colour dialog offers them by.
#pragma once

#include <span>
#include <vector>

#include "platform/text.h"

namespace sorvanedit {

struct ColorCategory {
    sorvan::TextView Title;  // says whether the colours are of the background, the text or a line
    int First = 0;           // the first index in the layout's colours; the rows follow in index order
    std::vector<sorvan::TextView> Rows;

    int Last() const { return First + static_cast<int>(Rows.size()) - 1; }
};

// The 19 categories, which together give indexes 0 to 110 their roles.
std::span<const ColorCategory> ColorCategories();

}  // namespace sorvanedit
