#include "sorvan/windows/small_services.h"

#include "platform/clock.h"
#include "platform/ui/message_box.h"

namespace sorvan {

void ShowNoData(MissingData kind) {
    const TextView words[] = {"レース"_t, "競走馬"_t, "騎手"_t,     "調教師"_t,       "生産者"_t, "馬主"_t,
                              "繁殖馬"_t, "産駒"_t,   "坂路調教"_t, "スケジュール"_t, ""};
    ShowMessage(words[static_cast<std::size_t>(kind)] + "データが見つかりません。"_t);
}

bool IsFutureTime(TextView yyyymmddhhnn) {
    return Now().Stamp().Left(12) <= yyyymmddhhnn;
}

}  // namespace sorvan
