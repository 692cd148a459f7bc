#include "sorvan/shell/settings/option_rows.h"

#include <QGroupBox>

#include <numeric>

#include "platform/ui/qt_text.h"
#include "platform/ui/up_down.h"
#include "sorvan/shell/settings/settings_panel.h"

namespace sorvan {

OptionRows OptionRows::Group(TextView caption, const QString& name) {
    auto* group = MakeNamed<QGroupBox>(name, ToQString(caption));
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);
    column_.addWidget(group);
    return {*column, steps_};
}

GlyphCheckBox* OptionRows::Check(const QString& name, TextView caption, bool& option) {
    auto* box = MakeNamed<GlyphCheckBox>(name, caption);
    box->setChecked(option);
    column_.addWidget(box, 0, Qt::AlignLeft);
    steps_.push_back([box, &option] { option = box->isChecked(); });
    return box;
}

GlyphCheckBox* OptionRows::InvertedCheck(const QString& name, TextView caption, bool& option) {
    GlyphCheckBox* box = Check(name, caption, option);
    box->setChecked(!option);
    steps_.back() = [box, &option] { option = !box->isChecked(); };
    return box;
}

QWidget* OptionRows::Number(const QString& name, TextView caption, NumberOption option, NumberRange range) {
    const int digits = IntToText(range.Max).Length() - range.Decimals;
    auto* edit = MakeNamed<NumericEdit>("SE_" + name, NumberFormat{.Digits = digits, .Decimals = range.Decimals});
    auto* arrows = MakeNamed<UpDown>("UD_" + name);
    arrows->SetRange(range.Min, range.Max);
    arrows->SetPosition(option.Value);
    arrows->SetBuddy(edit);
    steps_.push_back([=] {
        // A count that is too large becomes the largest; a factor out of range is taken for a slip.
        const bool slip = range.Decimals > 0 && edit->Value() != arrows->Position();
        if (!slip) option.Set(arrows->Position());
    });
    if (range.Unit.IsEmpty()) return Row(caption, {edit, arrows});
    QLabel* unit = MakeLabel(range.Unit);
    unit->setIndent(4);
    return Row(caption, {edit, arrows, unit});
}

QWidget* OptionRows::Choice(const QString& name, TextView caption, NumberOption option, const Lines& items,
                            std::vector<int> values, int fallback) {
    if (values.empty()) {
        values.resize(items.size());
        std::iota(values.begin(), values.end(), 0);
    }
    auto* box = MakeNamed<QComboBox>(name);
    for (const Text& item : items) box->addItem(ToQString(item));
    box->setMaxVisibleItems(box->count());
    const auto shown = std::ranges::find(values, option.Value);
    box->setCurrentIndex(shown != values.end() ? static_cast<int>(shown - values.begin()) : fallback);
    steps_.push_back([=] { option.Set(values.at(box->currentIndex())); });
    return Row(caption, {box});
}

QWidget* OptionRows::Row(TextView caption, std::initializer_list<QWidget*> controls) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    if (!caption.IsEmpty()) {
        line->addWidget(MakeLabel(caption));
        line->addSpacing(8);
        line->addStretch();
    }
    for (QWidget* control : controls) line->addWidget(control);
    if (caption.IsEmpty()) line->addStretch();
    column_.addWidget(row);
    return row;
}

}  // namespace sorvan
