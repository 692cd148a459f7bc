// Each runner's record over its past races that resemble today's race in one respect.
#pragma once

#include <memory>
#include <span>

#include "common/racecard/race_card_model.h"
#include "sorvan/state/options.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace jouken_column {
enum : int {
    kWakuban,  // 2 bytes, then the horse id
    kUmaban,
    kBamei,
    kTansho,
    kJouken,
    kFirst,  // to 5th, then the rest
    kOther = kFirst + 5,
    kTotal,
    kWinRate,
    kRentaiRate,
    kFukushoRate,
    kReturn,
    kNinki,
    kChakujun,
    kBestTime,
    kCount
};
inline constexpr int kWakubanBytes = 2;
}  // namespace jouken_column

// The conditions of BX_Jouken, by item.
const Lines& GetJoukenItems();
inline constexpr int kSameDistance = 4;  // the only one with best times

struct JoukenSettings {
    bool Chihou = false;  // races on local tracks count too
    std::span<const KinkyoriEntry> Kinkyori;
};

// What the conditions read of the card's runners and their past races, taken once, so that the next condition is
// judged in memory. It views the card's lines: forget it before the card changes.
class JoukenMemo {
public:
    JoukenMemo();
    ~JoukenMemo();
    JoukenMemo(const JoukenMemo&) = delete;
    JoukenMemo& operator=(const JoukenMemo&) = delete;

    void Forget();

    struct Runner;
    std::vector<Runner>& RunnersOf(const RaceCardModel& model);
    struct Race;
    Race& RaceOf(const RaceCardModel& model);
    // The rows of the last fill, which the next writes over, keeping the storage of their texts. A caller may swap
    // them for others.
    std::vector<Lines>& Rows() { return rows_; }

private:
    const RaceCardModel* model_ = nullptr;
    std::vector<Runner> runners_;
    std::unique_ptr<Race> race_;  // made with the runners
    std::vector<Lines> rows_;
};

// A row for each runner, in slot order, held by the memo until the next call. Reads the paces of the past races:
// throws FileError.
std::vector<Lines>& MakeJoukenRows(const DataStore& store, const RaceCardModel& model, int condition,
                                   const JoukenSettings& settings, JoukenMemo& memo);

// The interval from one race to the next, as the conditions compare it: "連闘", "中１週" ... "１年以上".
Text GetJoukenInterval(TextView later_date, TextView earlier_date);

}  // namespace sorvan
