// What the horse window shows above its record: the caption, the header cells, the pedigree and the dates to choose.
#pragma once

#include <array>

#include "common/records/horse_line.h"

namespace sorvan {

// 9 April 2006 gives "2006/ 4/ 9".
Text FormatSlashDate(TextView yyyymmdd);
// The other way round; blanks count as zeros.
Text ParseSlashDate(TextView shown);

// The header's cells hold their parts at fixed places, where the header changes the parts' styles.
namespace uma_info_cell {
inline constexpr int kNameBytes = 30;
inline constexpr int kShownNameBytes = 26;   // what the header draws of the name
inline constexpr int kProfileBytes = 30;     // sex, age, coat and stable; the status follows
inline constexpr int kProfileBoldBytes = 8;  // sex, age and coat, drawn bold; a horse of ten or more has two bytes more
inline constexpr int kStatusBytes = 20;      // the date and whether the horse still runs
inline constexpr int kParentLabelBytes = 3;  // "父 " or "母 "
inline constexpr int kSireBytes = 30;        // after its label; the dam's label follows
}  // namespace uma_info_cell

struct UmaInfo {
    Text Caption;
    Text Name;
    Text Profile;
    Text Parents;  // the sire, then the dam and her sire whole
    std::array<Text, kAncestorCount> Kettou;
};

// The age is counted from `today`'s year.
UmaInfo MakeUmaInfo(HorseLine horse, TextView today);

// The horse's record counts no start at all.
bool HasNeverRun(HorseLine horse);
// The horse is still registered to run: its record has not been struck off.
bool IsActiveHorse(HorseLine horse);
// What a record without runs shows: whether the horse never ran, or its runs are not in the store.
Text NoRunsLabel(bool never_ran);

// The runs as the opener hands them over: a race line and a runner line each, the oldest first.
struct UmaRuns {
    const Lines& Pairs;

    int Count() const { return static_cast<int>(Pairs.size() / 2); }
    TextView Race(int pair) const { return Pairs[static_cast<std::size_t>(2 * pair)]; }
    TextView Runner(int pair) const { return Pairs[static_cast<std::size_t>(2 * pair + 1)]; }
    // A run of this horse whose lines are in the store.
    bool IsFull(int pair, TextView uma_key) const;
};

// The date selector: "全データ", then each stored race, newest first.
struct DateChoices {
    Lines Items;
    bool Enabled = false;
    int TabCount = 4;
    // By item: the pair of its race, whose run and later ones the choice leaves out. Item 0 leaves out nothing.
    std::vector<int> CutPairs;

    // The newest pair that the record shows under the item, or -1.
    int FirstPair(int item) const;
    bool IsFirstRun(int item) const { return Items.size() >= 2 && item == static_cast<int>(Items.size()) - 1; }
};

DateChoices MakeDateChoices(HorseLine horse, UmaRuns runs);

}  // namespace sorvan
