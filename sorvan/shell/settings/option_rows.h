// Builds a column of controls, each bound to the option that it edits.
#pragma once

#include <QBoxLayout>
#include <QComboBox>

#include <concepts>
#include <functional>
#include <vector>

#include "platform/ui/glyph_check_box.h"

namespace sorvan {

// Run in order, they copy the controls into the options.
using StoreSteps = std::vector<std::function<void()>>;

// An option of any whole-number type, or a flag as 0 and 1.
struct NumberOption {
    template <std::integral T>
    NumberOption(T& option) : Value(option), Set([&option](int value) { option = static_cast<T>(value); }) {}

    int Value;
    std::function<void(int)> Set;
};

struct NumberRange {
    int Min;
    int Max;
    int Decimals = 0;    // with two, 150 reads 1.50
    TextView Unit = {};  // written after the number
};

class OptionRows {
public:
    OptionRows(QBoxLayout& column, StoreSteps& steps) : column_(column), steps_(steps) {}

    // The rows of a new framed group.
    OptionRows Group(TextView caption, const QString& name = {});
    GlyphCheckBox* Check(const QString& name, TextView caption, bool& option);
    GlyphCheckBox* InvertedCheck(const QString& name, TextView caption, bool& option);
    // The edit is "SE_" + `name`, its arrows "UD_" + `name`. These return the whole row.
    QWidget* Number(const QString& name, TextView caption, NumberOption option, NumberRange range);
    // Item i stands for `values`[i] or, without them, for i. Any other value shows the item `fallback`.
    QWidget* Choice(const QString& name, TextView caption, NumberOption option, const Lines& items,
                    std::vector<int> values = {}, int fallback = 0);
    QWidget* Row(TextView caption, std::initializer_list<QWidget*> controls);

private:
    QBoxLayout& column_;
    StoreSteps& steps_;
};

}  // namespace sorvan
