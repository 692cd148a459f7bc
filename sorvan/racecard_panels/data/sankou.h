// Reference races: the runners' past races that pass the user's filters, a row for each runner of the card that ran
// in them, and each runner's record in them.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <unordered_map>

#include "common/racecard/race_card_model.h"
#include "sorvan/state/options.h"
#include "sorvan/store/data_store.h"

namespace sorvan {

namespace sankou_column {
enum : int {
    kDate,    // the race key and two digits, not drawn, then the date
    kKaisai,  // the course, meeting and day of the race key, not drawn, by which the column sorts; then the meeting
    kRaceName,
    kClass,
    kKyori,
    kZenhan,
    kKijunZenhan,
    kAgari,
    kKijunAgari,
    kPace,
    kBamei,  // 18 bytes, then the horse id
    kNinki,
    kChakujun,
    kTime,
    kTimeRate,
    kHaron3,
    kFigure,
    kKyakusitu,
    kComment,
    kCount
};
inline constexpr int kHiddenDateBytes = 18;
inline constexpr int kHiddenKaisaiBytes = 6;
inline constexpr int kBameiBytes = 18;
inline constexpr int kRaceColumns = kPace + 1;
}  // namespace sankou_column

enum class SankouKyori : std::uint8_t { All, Same, Near };

// The filter controls, as item indexes and ticks. The item lists are those of the boxes on the page.
struct SankouFilter {
    int Jiku = 0;  // 0 every runner, k the runner of slot k - 1
    bool SelectOnly = false;
    SankouKyori Switch = SankouKyori::Same;
    int KyoriItem = 0;  // of the distance list, whose item 0 (or none, -1) leaves the choice to the switches
    int Kyori = 0;      // the distance of that item
    bool Dou = true;    // the surfaces are those of the race on the card
    bool Siba = true;
    bool Dirt = true;
    bool Shougai = true;
    std::array<bool, 4> Baba{true, true, true, true};  // 良 稍 重 不
    int Jyou = 0;
    int Class = 0;
    int Kako = 0;
    int Chaku = 0;
    int Ninki = 0;
    int Sa = 0;
};

// The lists of the boxes, each from its item 0, which sets no filter.
const Lines& GetSankouJyouItems();
const Lines& GetSankouClassItems();
const Lines& GetSankouKakoItems();
const Lines& GetSankouChakuItems();
const Lines& GetSankouNinkiItems();
const Lines& GetSankouSaItems();
inline constexpr char kShiteiKyori[] = "指定距離";

// Wins, seconds, thirds and the rest.
using SankouCount = std::array<int, 4>;

struct SankouResult {
    // Newest race first, each race's runners in finishing order. They stand in the memo, which keeps them as long
    // as it remembers their race.
    std::vector<const Lines*> Rows;
    std::vector<SankouCount> Counts;  // by slot
    Lines Distances;  // with `list_distances`: "指定距離", then each distance of the runs considered, in order
};

// The races that earlier calls have looked at, with the rows made of them, so that the next filter works on them in
// memory. Forget it when the race on the card, or what the store holds, may have changed.
class SankouMemo {
public:
    SankouMemo();
    ~SankouMemo();
    SankouMemo(const SankouMemo&) = delete;
    SankouMemo& operator=(const SankouMemo&) = delete;

    void Forget();

    struct Race;
    // Null when the store no longer has the race.
    Race* Find(const DataStore& store, const Text& race_key);

    struct Run;
    // The past runs of the card's runners as the filters read them, by slot.
    const std::vector<std::vector<Run>>& RunsOf(const RaceCardModel& model);

private:
    std::unordered_map<Text, std::unique_ptr<Race>, TextHash, std::equal_to<>> races_;
    const RaceCardModel* model_ = nullptr;
    std::vector<std::vector<Run>> runs_;
};

// With `list_distances` the distance list is empty yet: the switches decide, and the runs' distances are listed.
// Reads the store: throws FileError.
SankouResult SetSankou(const DataStore& store, const RaceCardModel& model, const SankouFilter& filter,
                       bool list_distances, std::span<const KinkyoriEntry> kinkyori, SankouMemo& memo);

// Whether a row's name cell is that of the runner of an axis item (the horse number in two bytes, then the name).
bool NamesAxis(TextView name_cell, TextView axis_item);

// "1- 0- 2-  5", as the side list shows a runner's record.
Text FormatSankouCount(const SankouCount& count);

}  // namespace sorvan
