#include "sorvan/results/tool_buttons.h"

#include "platform/ui/fonts.h"
#include "sorvan/windows/make_named.h"

namespace sorvan {

TGradationButton* MakeCommandButton(const QString& object_name, TextView caption) {
    auto* button = MakeNamed<TGradationButton>(object_name, caption);
    button->SetGradationStartColor(Rgb(2, 159, 216));
    button->SetGradationEndColor(Rgb(25, 100, 140));
    button->SetFontColor(kWhite);
    button->setFont(ToQFont({.Bold = true}));
    return button;
}

}  // namespace sorvan
