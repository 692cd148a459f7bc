// Jockeys and trainers: the list of all of them, and the results that one of them has to show.
#pragma once

#include "common/records/master_lines.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace person_column {
enum : int {
    kCode,
    kTozai,
    kName,
    kFirst,  // this year's six places
    kTotal = kFirst + 6,
    kWinRate,
    kRentaiRate,
    kFukuRate,
    kCareerWins,
    kAge,
    kPrize,
    kStatus,
    kCount
};
}  // namespace person_column

// "KS" or "CH".
Lines GetPersonHeadings(TextView kind);
// Those still licensed first, the most winning this year at the top.
std::vector<Lines> ListPersons(const DataStore& store, TextView kind, TextView today);

// The window's caption and the lines that describe the person.
struct PersonProfile {
    Text Caption;
    Text Name;
    Lines Facts;  // each a label of 10 bytes and its value
};
PersonProfile MakePersonProfile(PersonLine person, TextView today);

// The results by year: the heading, then rows of the whole, turf, dirt and jumps for each period.
inline constexpr int kPersonRowsPerPeriod = 4;
Lines GetPersonResultHeadings();
std::vector<Lines> MakePersonResults(PersonLine person);

}  // namespace sorvan
