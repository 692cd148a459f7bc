#include "ravelo/window/single_start.h"

#include "platform/ui/message_box.h"

namespace ravelo {

using sorvan::operator""_t;

bool IsTheOnlyStart(const sorvan::SingleInstance& instance) {
    if (instance.IsHeld()) return true;
    sorvan::SetMessageCaption("Ravelo"_t);
    sorvan::ShowMessage("すでに起動しています。\n別のレースを再生する場合は、終了後、起動して下さい。"_t,
                        sorvan::MessageIcon::Warning);
    return false;
}

}  // namespace ravelo
