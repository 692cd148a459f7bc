#include "sorvan/store/jouken.h"

#include "common/text/code_names.h"
#include "platform/clock.h"

namespace sorvan {

TextView GetJouken(const HorseCareer& horse) {
    const LocalTime now = Now();
    const bool is_young = horse.Age == 2 || horse.Age == 3;
    if (is_young && horse.Runs == 0 && now.Month < 4) return "0新馬"_t;
    if (is_young && horse.Earnings == 0 && (horse.Age == 2 || now.Month < 11)) return "1未勝利"_t;

    // From mid-June on, an older horse that has exactly a class's limit stays in that class.
    const bool limit_is_inside = !is_young && now.Month * 100 + now.Day >= 616;
    const auto is_within = [&](int limit) {
        return limit_is_inside ? horse.Earnings <= limit : horse.Earnings < limit;
    };
    // The prize classes are named by wins from June 2019.
    const bool by_wins = GetClassWins(5, now.Date()) != 0;
    if (is_within(500)) return by_wins ? "21勝ｸﾗｽ"_t : "2 500万"_t;
    const bool has_upper_classes = horse.Age != 2 && (horse.Age >= 4 || now.Month >= 6);
    if (has_upper_classes && is_within(1000)) return by_wins ? "32勝ｸﾗｽ"_t : "31000万"_t;
    if (has_upper_classes && is_within(1600)) return by_wins ? "43勝ｸﾗｽ"_t : "41600万"_t;
    return "5ｵｰﾌﾟﾝ"_t;
}

std::optional<KinkyoriEntry> GetKinkyori(std::span<const KinkyoriEntry> table, int kyori) {
    for (const KinkyoriEntry& entry : table) {
        if (entry.Kyori == -1) break;
        if (entry.Kyori == kyori) return entry;
    }
    return std::nullopt;
}

}  // namespace sorvan
