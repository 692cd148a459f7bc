// What the horse window shows above its record: the caption, the header cells, the pedigree and the dates to choose.
#pragma once

#include <array>

#include "common/records/horse_line.h"

namespace sorvan {

// 9 April 2006 gives "2006/ 4/ 9".
Text FormatSlashDate(TextView yyyymmdd);
// The other way round; blanks count as zeros.
Text ParseSlashDate(TextView shown);

struct UmaInfo {
    Text Caption;
    Text Name;     // 30 bytes
    Text Profile;  // 30 bytes of sex, age, coat and stable, then 20 of status
    Text Parents;  // 33 bytes for the sire, then the dam and her sire whole
    std::array<Text, kAncestorCount> Kettou;
};

// The age is counted from `today`'s year.
UmaInfo MakeUmaInfo(HorseLine horse, TextView today);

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
