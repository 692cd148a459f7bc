// The horse's record as it stood before a chosen race: a row for each run, and the panel of its counts and money.
#pragma once

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "sorvan/profiles/data/uma_info.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

// The columns of the record, as their cells are read back.
namespace uma_column {
enum : int {
    kDate,  // the date, then the race key
    kJyou,
    kRaceName,
    kJouken,
    kNinki,
    kChakujun,
    kTousu,
    kUmaban,
    kKisyu,  // six bytes of the name, then the jockey's code
    kFutan,
    kBlinker,
    kOdds,
    kKyori,
    kBaba,
    kTime,
    kMargin,
    kAgari,
    kKijunZenhan,
    kKijunAgari,
    kPace,
    kPosition,  // the running style's digit, then the corners or what went wrong
    kAite,      // ten bytes of the name, then the horse's id
    kBataijyu,
    kFigure,
    kCount
};
inline constexpr int kDateBytes = 10;
inline constexpr int kKisyuBytes = 6;
inline constexpr int kAiteBytes = 10;
}  // namespace uma_column

inline constexpr int kShousaiRows = 11;

struct UmaRecord {
    std::vector<Lines> Rows;  // without any run, one row that says why
    Lines Shousai;            // kShousaiRows
    bool HasRuns = false;
};

struct RecordChoice {
    int FirstPair = -1;       // the newest pair shown
    bool DateChosen = false;  // the record as it stood before a race
    Text AsOf;                // yyyymmdd: that race's date, or today
    bool FirstRunChosen = false;
};

RecordChoice MakeRecordChoice(const DateChoices& choices, int item, TextView today);

// The cells of every pair, oldest first: a run looks the same whichever date is chosen.
struct UmaRows {
    std::vector<Lines> ByPair;
    Lines Messages;  // about damaged lap tables, each once
};

UmaRows MakeUmaRows(const DataStore& store, HorseLine horse, UmaRuns runs);

// The rows are taken from `rows`, made of the same runs; the panel is worked out for the choice.
UmaRecord MakeUmaRecord(const DataStore& store, HorseLine horse, UmaRuns runs, const UmaRows& rows,
                        const RecordChoice& choice);
UmaRecord MakeUmaRecord(const DataStore& store, HorseLine horse, UmaRuns runs, const RecordChoice& choice);

// Class money in hundreds of yen that a run earned, as it counted on `as_of`. Exposed for its many rules.
int GetSyutokuSyoukin(const DataStore& store, HorseLine horse, RaceLine race, RunnerLine runner, TextView as_of);

}  // namespace sorvan
