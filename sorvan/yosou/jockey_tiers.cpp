#include "sorvan/yosou/jockey_tiers.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace sorvan::yosou {
namespace {

constexpr int kUnlistedTier = 7;
constexpr std::size_t kCodeLength = 5;

// The jockey codes of each tier. A code that is listed twice has the better tier.
using TierLists = std::array<std::string_view, 10>;

// clang-format off
constexpr TierLists kMainTiers = {
    /* 0 */ "00666 00897",
    /* 1 */ "00945 00875",
    /* 2 */ "00422 05212 00140 05135 00660 00432",
    /* 3 */ "00422 00895 05203 05339 01032 00641 00705 00711 00367 00663 01014 00700 05242 00956 05304 00974 "
            "00883 05305 00830 05336",
    /* 4 */ "00732 00894",
    /* 5 */ "01100 01093 05243 01088 01099 01043 01095 00684 00657 00600 00863 01019 00682 00733 01026 01025 "
            "00689 05302 05335",
    /* 6 */ "01077 05223 01071 00635 00714 00708 01018 00679 00815 00709 01084 00672 00652 00734 01062",
    /* 7 */ "01092 01096 01085 01051 00597 00643 01059 00629 01031 05091 00642 00620 01079 01049 00628 00698 "
            "01024 01081 00685 00697 01029 00675 00718 05094 01055 00504 01046 01036 01037 01063 05041",
    /* 8 */ "01074 01073 00706 01009 01002 01069 01068 00719 01083 00674 01030 00722 01066 01036 01050 00699 "
            "00712 01061",
    /* 9 */ "01089 01091 01075 01073 01056 00591 00647 01013 01001 01048 00637 01086 01065 01003 00410 00703 "
            "01054 01040 00696 01058 00717 00648 00690 00670 01011 01078 05182",
};

constexpr TierLists kOtherTiers = {
    /* 0 */ "00666 00897",
    /* 1 */ "00945 00875 00641",
    /* 2 */ "05212 00140 00660 00705 00711 05135 00432",
    /* 3 */ "00635 00895 05203 05339 01032 00367 00663 01014 00956 05304 00974 00883 05305 00830 00684 00657 "
            "01043 00863 00890 05336",
    /* 4 */ "00700 00732 00600 01019 01025 00890 00894",
    /* 5 */ "05243 01088 01099 01095 00682 00733 01026 00597 00689 00714 00708 00643 01018 00629 00679 00709 "
            "01031 00722 05302 05335",
    /* 6 */ "01077 01100 05223 01071 01093 01069 01040 01058 00815 01084 00674 01062 01049 00672 01030 01024 "
            "00652 00685 01029 01075 00718 00648 01066 00690 01036 01050 00670 00699 01011 01037 00633",
    /* 7 */ "01092 01096 01085 01072 00688 00701 01059 01068 01076 01015 01051 05091 01079 00642 00620 00628 "
            "00698 00717 01081 00734 01061 00697 00675 05094 01055 00504 01046 01036 01063 00712 05041",
    /* 8 */ "01091 01074 00730 01080 01054 00631 01083",
    /* 9 */ "01089 01034 00716 01053 01033 01056 00591 00710 00647 01002 01013 01038 00392 00637 00537 00171 "
            "01086 01006 01065 00621 01057 00729 01003 00410 00703 00719 00696 01078 05182",
};
// clang-format on

using TierIndex = std::unordered_map<std::string_view, int>;

TierIndex IndexOf(const TierLists& lists) {
    TierIndex index;
    int tier = 0;
    for (const std::string_view codes : lists) {
        for (std::size_t at = 0; at < codes.size(); at += kCodeLength + 1) {
            index.try_emplace(codes.substr(at, kCodeLength), tier);
        }
        ++tier;
    }
    return index;
}

}  // namespace

int JockeyTierOf(TextView jockey_code, Circuit circuit) {
    static const TierIndex main_index = IndexOf(kMainTiers);
    static const TierIndex other_index = IndexOf(kOtherTiers);
    const TierIndex& index = circuit == Circuit::Main ? main_index : other_index;
    const auto entry = index.find(jockey_code.Bytes());
    return entry != index.end() ? entry->second : kUnlistedTier;
}

}  // namespace sorvan::yosou
