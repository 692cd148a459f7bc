#include "sorvan/racecard_panels/data/sankou.h"

#include <set>

#include "common/records/keys.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/racecard_panels/data/course_surface.h"
#include "sorvan/store/jouken.h"
#include "sorvan/store/kijun_lap.h"
#include "sorvan/store/note_files.h"
#include "sorvan/store/pace.h"
#include "sorvan/store/time_figure.h"
#include "sorvan/store/time_files.h"

namespace sorvan {
namespace {

using namespace sankou_column;

}  // namespace

// What the filters read of a past run of a runner of the card.
struct SankouMemo::Run {
    TextView RaceKey;
    bool Dated = false;
    bool Torikeshi = false;
    int Kyori = 0;
    int TrackCode = 0;
    int JyouCode = 0;  // 11 when it is not a number
    int ClassRank = 0;
    TextView GradeCode;
    bool Right = false;  // on a right-handed course
    bool Left = false;
    int BabaCode = 0;
    int DaysBefore = 0;  // the race on the card
    int Chakujun = 0;
    int Ninki = 0;
    int TimeDiff = 0;  // tenths of a second
};

namespace {

using Run = SankouMemo::Run;

bool PassesDistance(const SankouFilter& filter, bool by_switches, RaceLine race, const Run& run,
                    std::span<const KinkyoriEntry> kinkyori) {
    if (!by_switches) return run.Kyori == filter.Kyori;
    const bool same_surface = CourseSurfaceOf(run.TrackCode) == CourseSurfaceOf(race.TrackCode());
    switch (filter.Switch) {
        case SankouKyori::Same: return same_surface && run.Kyori == race.Kyori();
        case SankouKyori::Near: {
            if (!same_surface) return false;
            const std::optional<KinkyoriEntry> near = GetKinkyori(kinkyori, race.Kyori());
            return race.IsJump() || !near || (run.Kyori >= near->Lower && run.Kyori <= near->Upper);
        }
        case SankouKyori::All: return true;
    }
    return true;
}

bool PassesJyou(int item, const Run& run) {
    if (item >= 1 && item <= 10) return run.JyouCode == item;
    switch (item) {
        case 11: return run.JyouCode <= 10;
        case 12: return run.JyouCode >= 11;
        case 13: return run.Right;
        case 14: return run.Left;
        default: return true;
    }
}

bool PassesSurface(const SankouFilter& filter, int track_code) {
    switch (CourseSurfaceOf(track_code)) {
        case CourseSurface::Turf: return filter.Siba;
        case CourseSurface::Dirt: return filter.Dirt;
        case CourseSurface::Jump: return filter.Shougai;
    }
    return true;
}

bool PassesClass(int item, int ours, const Run& run) {
    const int theirs = run.ClassRank;
    const TextView grade = run.GradeCode;
    switch (item) {
        case 1: return theirs >= ours;
        case 2: return theirs <= ours;
        case 3: return theirs > ours;
        case 4: return theirs < ours;
        case 5: return grade == "A" || grade == "F";
        case 6: return grade == "B" || grade == "G";
        case 7: return grade == "C" || grade == "H";
        case 8: return theirs == 4;
        case 9: return theirs == 3;
        case 10: return theirs == 2;
        case 11: return theirs == 1;
        case 12: return theirs == 0;
        default: return true;
    }
}

bool PassesKako(int item, const Run& run, int run_index) {
    static constexpr int kDays[] = {90, 180, 270, 365, 540, 730, 1095};
    static constexpr int kLongRuns[] = {15, 20, 30};
    if (item >= 1 && item <= 7) return run.DaysBefore <= kDays[item - 1];
    if (item >= 8 && item <= 17) return run_index <= item - 8;
    if (item >= 18 && item <= 20) return run_index < kLongRuns[item - 18];
    return true;
}

bool PassesChaku(int item, int place) {
    return item <= 0 || (place >= 1 && place <= item);
}

bool PassesNinki(int item, int ninki) {
    if (item >= 1 && item <= 5) return ninki >= 1 && ninki <= item;
    if (item == 6) return ninki >= 5;
    if (item == 7) return ninki >= 10;
    return true;
}

bool PassesSa(int item, int tenths) {
    static constexpr int kWide[] = {12, 15, 20};
    if (item >= 1 && item <= 11) return tenths < item;
    if (item >= 12 && item <= 14) return tenths <= kWide[item - 12];
    return true;
}

// Which slots' past runs are searched.
bool Searches(const SankouFilter& filter, const CardRunner& runner, int slot) {
    return !runner.Torikeshi && (filter.Jiku == 0 || filter.Jiku == slot + 1);
}

Lines CollectKeys(const RaceCardModel& model, const std::vector<std::vector<Run>>& runs, SankouFilter filter,
                  bool list_distances, std::span<const KinkyoriEntry> kinkyori, std::set<int>& distances) {
    const RaceLine race(model.RaLine);
    const int class_rank = GetClassRank(race.JyokenCode(), race.GradeCode(), GradedRaces::AsOpen);
    // A list without a choice leaves it to the switches, as its first item does.
    const bool by_switches = list_distances || filter.KyoriItem <= 0;
    std::set<TextView> collected;
    for (int slot = 0; slot < model.RunnerCount(); ++slot) {
        if (!Searches(filter, model.Runner(slot), slot)) continue;
        for (int index = 0; const Run& run : runs[static_cast<std::size_t>(slot)]) {
            const int run_index = index++;
            if (list_distances) distances.insert(run.Kyori);
            if (!run.Dated || run.Torikeshi || collected.contains(run.RaceKey)) continue;
            if (!PassesDistance(filter, by_switches, race, run, kinkyori)) continue;
            if (!PassesJyou(filter.Jyou, run) || !PassesSurface(filter, run.TrackCode)) continue;
            if (!PassesClass(filter.Class, class_rank, run)) continue;
            const int baba = run.BabaCode;
            if (baba >= 1 && baba <= 4 && !filter.Baba[static_cast<std::size_t>(baba - 1)]) continue;
            if (!PassesKako(filter.Kako, run, run_index)) continue;
            if (!PassesChaku(filter.Chaku, run.Chakujun) || !PassesNinki(filter.Ninki, run.Ninki)) continue;
            if (run.Chakujun > 1 && !PassesSa(filter.Sa, run.TimeDiff)) continue;
            collected.insert(run.RaceKey);
        }
    }
    return {collected.begin(), collected.end()};
}

// What every row of one race shares.
struct RaceFacts {
    RaceLine Race;
    Text Pace;
    std::optional<int> PaceGrade;
    KijunLap Kijun;
    int ClassLevel = 0;
    bool Timed = false;
};

int ClassLevelOf(RaceLine race) {
    const TextView grade = race.GradeCode();
    int level = GetClassRank(race.JyokenCode(), grade, GradedRaces::AboveOpen) + 1;
    if (grade == "A" || grade == "F") level += 2;
    if (grade == "B" || grade == "G") level += 1;
    return std::clamp(level, 0, 9);
}

RaceFacts FactsOf(const DataStore& store, KijunLapTables& lap_tables, const Lines& lines) {
    const RaceLine race(lines.front());
    RaceFacts facts{.Race = race, .Pace = GetPace(store, race.RaceKey())};
    const int grade = PaceEntry(facts.Pace).Grade();
    if (grade >= 0 && grade <= 8) facts.PaceGrade = grade;
    facts.Kijun = lap_tables.Get(race);
    facts.ClassLevel = ClassLevelOf(race);
    int laps = 0;
    for (int lap = 0; lap < RaceLine::kLapCount; ++lap) laps += race.LapTime(lap);
    facts.Timed = laps != 0 || std::ranges::any_of(lines.begin() + 1, lines.end(), [](const Text& line) {
                      return !line.IsEmpty() && GetChakujun(line) == 1 && RunnerLine(line).TimeInTenths() != 0;
                  });
    return facts;
}

Text Percent(int standard, int actual) {
    return FormatQuotient(100LL * standard, actual, 1, 5);
}

Text Tenths3(int tenths) {
    const Text digits = PadZero(Pad::Left, 3, tenths);
    return digits.Left(2) + "." + digits.Field(3, 1);
}

Text RaceNameOf(RaceLine race) {
    if (race.Ryakusyo3() != "　　　"_t) return race.Ryakusyo3();
    const Text hondai = ZenkakuTrim(race.Hondai());
    if (!hondai.IsEmpty()) return LeftWholeCharacters(hondai, 6);
    if (!IsPrizeClass(race.JyokenCode())) {
        return PadSpace(Pad::Right, 6, GetGradeName(race.JyokenCode(), race.GradeCode(), CharWidth::Half));
    }
    return GetPrizeClassLabel(race.JyokenCode(), race.IsHinbaOnly(), race.Date());
}

// The user's comment on a runner in a race; empty without one.
Text CommentOf(const DataStore& store, TextView race_key, TextView uma_key) {
    return store.GetRecord("CM", NoteKey(race_key, uma_key));
}

// The race's day, meeting, name, class and distance.
void FillRaceCells(Lines& row, const RaceFacts& facts) {
    const RaceLine race = facts.Race;
    const RaceKeyView key = race.Key();
    row[kDate] = race.RaceKey() + "00" + key.Year() + "/" + ReplaceSpaceZero(Leading::ZerosToSpaces, key.Month()) +
                 "/" + ReplaceSpaceZero(Leading::ZerosToSpaces, key.Day());
    row[kKaisai] = key.JyouCode() + key.Kaiji() + key.Nichiji();
    if (key.Kaiji().ToInt() != 0) {
        row[kKaisai] += ZenkakuNumber(key.Kaiji().ToInt()) + GetJyouName(key.JyouCode()) +
                        ZenkakuNumber(key.Nichiji().ToInt()) + " ";
    } else {
        row[kKaisai] += "  " + GetJyouName(key.JyouCode()) + "   ";
    }
    row[kKaisai] += ReplaceSpaceZero(Leading::ZerosToSpaces, key.RaceNum()) + "R";
    row[kRaceName] = RaceNameOf(race);
    // Four bytes to the right, as " 500" and "ＧⅠ" are: " 1勝".
    row[kClass] = IntToText(facts.ClassLevel) +
                  PadSpace(Pad::Left, 4,
                           LeftWholeCharacters(
                               GetGradeName(race.JyokenCode(), race.GradeCode(), CharWidth::Full, race.Date()), 4));
    row[kKyori] = GetTrackName(race.TrackCode()) +
                  ReplaceSpaceZero(Leading::ZerosToSpaces, race.Field(RaceLine::kKyori)) + GetBabaName(race.BabaCode());
}

// The race's first half and last three furlongs, each against the standard's for its course, and its pace.
void FillPaceCells(Lines& row, const RaceFacts& facts) {
    static const TextView kPaceNames[] = {"HA", "HB", "HC", "MA", "MB", "MC", "SA", "SB", "SC"};
    const RaceLine race = facts.Race;
    const bool shows_halves = facts.Timed && race.HaronTimeL3() > 0;
    const int zenhan = shows_halves ? GetZenhanTime(race.Field(RaceLine::kLapTimes), race.Kyori()) : 0;
    if (shows_halves) {
        row[kZenhan] = FormatTime(zenhan);
        row[kAgari] = Tenths3(race.HaronTimeL3());
    }
    const KijunLap& kijun = facts.Kijun;
    if (kijun.Found) {
        const int standard = GetZenhanTime(kijun.Laps, race.Kyori());
        const Text standard_time = "(" + FormatTime(standard) + ")";
        row[kKijunZenhan] = zenhan != 0 ? Percent(standard, zenhan) + "%" + standard_time : "      " + standard_time;
        const Text standard_agari = "(" + Tenths3(kijun.LastThree) + ")";
        row[kKijunAgari] = race.HaronTimeL3() != 0 ? Percent(kijun.LastThree, race.HaronTimeL3()) + "%" + standard_agari
                                                   : "      " + standard_agari;
    }
    if (facts.PaceGrade) row[kPace] = kPaceNames[*facts.PaceGrade];
}

// The runner's name, popularity, place, time, last three furlongs, figure, running style and comment.
void FillRunnerCells(Lines& row, const DataStore& store, const RaceFacts& facts, RunnerLine runner) {
    const RaceLine race = facts.Race;
    const KijunLap& kijun = facts.Kijun;
    row[kBamei] = PadSpace(Pad::Right, kBameiBytes, LeftWholeCharacters(ZenkakuTrim(runner.Bamei()), kBameiBytes)) +
                  runner.UmaKey();
    if (runner.Ninki() > 0) row[kNinki] = PadSpace(Pad::Left, 2, IntToText(runner.Ninki()));
    if (runner.KakuteiJyuni() > 0) row[kChakujun] = PadSpace(Pad::Left, 2, IntToText(runner.KakuteiJyuni()));
    const int time = runner.TimeInTenths();
    if (time != 0) {
        row[kTime] = FormatTime(time);
        if (kijun.Found) row[kTimeRate] = Percent(kijun.Total, time) + "%(" + FormatTime(kijun.Total) + ")";
    } else if (runner.IjyouCode() >= 1 && runner.IjyouCode() <= 5) {
        row[kTime] = GetIjyouName({GetChakujun(runner.Line()), runner.IjyouCode()}, Wording::Short);
    }
    if (runner.HaronTimeL3() != 0 && runner.Field(RunnerLine::kHaronTimeL3) != "999") {
        row[kHaron3] = Tenths3(runner.HaronTimeL3());
    }
    const TimeFigure figure = GetTimeFigure(store, race, runner, PaceEntry(facts.Pace));
    if (figure.Figure != kNoFigure) {
        row[kFigure] = figure.Adjusted ? "+" + PadSpace(Pad::Left, 2, IntToText(std::min(figure.Figure, 99)))
                                       : PadSpace(Pad::Left, 3, IntToText(figure.Figure));
    }
    row[kKyakusitu] = IntToText(runner.KyakusituKubun()) + GetKyakusituName(runner.KyakusituKubun());
    row[kComment] = CommentOf(store, race.RaceKey(), runner.UmaKey());
}

Lines MakeRow(const DataStore& store, const RaceFacts& facts, RunnerLine runner) {
    Lines row(kCount);
    FillRaceCells(row, facts);
    FillPaceCells(row, facts);
    FillRunnerCells(row, store, facts, runner);
    return row;
}

// Ascending place, the runners without one last; no further order.
void SortByPlace(std::vector<TextView>& lines) {
    // 0 for an empty line or one without a place.
    std::vector<int> places;
    places.reserve(lines.size());
    for (const TextView line : lines) places.push_back(line.IsEmpty() ? 0 : RunnerLine(line).KakuteiJyuni());
    for (std::size_t p = 0; p < lines.size(); ++p) {
        for (std::size_t q = p + 1; q < lines.size(); ++q) {
            if (places[q] != 0 && (places[p] == 0 || places[p] > places[q])) {
                std::swap(lines[p], lines[q]);
                std::swap(places[p], places[q]);
            }
        }
    }
}

}  // namespace

// A race's lines, its runners in finishing order, and the rows made so far, by runner.
struct SankouMemo::Race {
    Lines RaceData;
    std::vector<TextView> Runners;
    std::optional<RaceFacts> Facts;
    std::unordered_map<std::size_t, Lines> Rows;
    SharedFile Comments;  // that the rows' comments were read from
};

namespace {

// The user may write a comment while the rows are kept: they are read again once their file has changed.
void KeepCommentsCurrent(const DataStore& store, TextView race_key, SankouMemo::Race& race) {
    SharedFile comments = store.File(store.Paths().Comments(race_key));
    if (comments == race.Comments) return;
    race.Comments = std::move(comments);
    for (auto& [index, row] : race.Rows) {
        row[kComment] = CommentOf(store, race_key, RunnerLine(race.Runners[index]).UmaKey());
    }
}

}  // namespace

SankouMemo::SankouMemo() = default;
SankouMemo::~SankouMemo() = default;

void SankouMemo::Forget() {
    races_.clear();
    model_ = nullptr;
    runs_.clear();
}

const std::vector<std::vector<SankouMemo::Run>>& SankouMemo::RunsOf(const RaceCardModel& model) {
    if (model_ == &model && runs_.size() == model.Runners.size()) return runs_;
    model_ = &model;
    runs_.clear();
    const YmdDate today = ParseYmd(RaceLine(model.RaLine).Date());
    for (const CardRunner& runner : model.Runners) {
        std::vector<Run>& runs = runs_.emplace_back();
        for (int index = 0; index < runner.UmaHeader.KakoCount; ++index) {
            const KakoLine line = runner.PastRun(index);
            const Text mawari = GetMawariName(line.TrackCode(), MawariParts::Direction);
            runs.push_back({.RaceKey = line.RaceKey(),
                            .Dated = line.Date().ToInt() != 0,
                            .Torikeshi = line.IsTorikeshi(),
                            .Kyori = line.Kyori(),
                            .TrackCode = line.TrackCode(),
                            .JyouCode = line.JyouCode().ToInt(11),
                            .ClassRank = GetClassRank(line.JyokenCode(), line.GradeCode(), GradedRaces::AsOpen),
                            .GradeCode = line.GradeCode(),
                            .Right = mawari.Contains("右"_t),
                            .Left = mawari.Contains("左"_t),
                            .BabaCode = line.BabaCode(),
                            .DaysBefore = DaysBetween(today, ParseYmd(line.Date())),
                            .Chakujun = line.Chakujun(),
                            .Ninki = line.Ninki(),
                            .TimeDiff = line.TimeDiffTenths()});
        }
    }
    return runs_;
}

SankouMemo::Race* SankouMemo::Find(const DataStore& store, const Text& race_key) {
    if (const auto known = races_.find(race_key); known != races_.end()) return known->second.get();
    auto race = std::make_unique<Race>();
    race->RaceData = store.GetRaceData(race_key);
    if (!race->RaceData.empty()) {
        race->Runners.assign(race->RaceData.begin() + 1, race->RaceData.end());
        SortByPlace(race->Runners);
    }
    return races_.emplace(race_key, std::move(race)).first->second.get();
}

const Lines& GetSankouJyouItems() {
    static const Lines items{"全場", "札幌", "函館", "福島", "新潟", "東京",   "中山",  "中京",
                             "京都", "阪神", "小倉", "中央", "地方", "右回り", "左回り"};
    return items;
}

const Lines& GetSankouClassItems() {
    static const Lines items{"全クラス", "同クラス以上", "同クラス以下", "上クラス", "下クラス", "ＧⅠ",     "ＧⅡ",
                             "ＧⅢ",      "オープン",     "1600万",       "1000万",   " 500万",   "新・未勝"};
    return items;
}

const Lines& GetSankouKakoItems() {
    static const Lines items{"期間指定なし",   "過去３ヶ月以内", "過去６ヶ月以内", "過去９ヶ月以内", "過去１年以内",
                             "過去１年半以内", "過去２年以内",   "過去３年以内",   "前走のみ",       "過去２走以内",
                             "過去３走以内",   "過去４走以内",   "過去５走以内",   "過去６走以内",   "過去７走以内",
                             "過去８走以内",   "過去９走以内",   "過去10走以内",   "過去15走以内",   "過去20走以内",
                             "過去30走以内"};
    return items;
}

const Lines& GetSankouChakuItems() {
    static const Lines items{"全着順", "１着", "１～２着", "１～３着", "１～４着", "１～５着"};
    return items;
}

const Lines& GetSankouNinkiItems() {
    static const Lines items{"全人気",       "１番人気",     "１～２番人気", "１～３番人気",
                             "１～４番人気", "１～５番人気", "５番人気以下", "10番人気以下"};
    return items;
}

const Lines& GetSankouSaItems() {
    static const Lines items{"全タイム差",  "0.0秒差",     "0.1秒差以内", "0.2秒差以内", "0.3秒差以内",
                             "0.4秒差以内", "0.5秒差以内", "0.6秒差以内", "0.7秒差以内", "0.8秒差以内",
                             "0.9秒差以内", "1.0秒差以内", "1.2秒差以内", "1.5秒差以内", "2.0秒差以内"};
    return items;
}

SankouResult SetSankou(const DataStore& store, const RaceCardModel& model, const SankouFilter& given,
                       bool list_distances, std::span<const KinkyoriEntry> kinkyori, SankouMemo& memo) {
    SankouFilter filter = given;
    const RaceLine race(model.RaLine);
    if (filter.Dou) {
        const CourseSurface surface = CourseSurfaceOf(race.TrackCode());
        filter.Siba = surface == CourseSurface::Turf;
        filter.Dirt = surface == CourseSurface::Dirt;
        filter.Shougai = surface == CourseSurface::Jump;
    }
    SankouResult result;
    KijunLapTables lap_tables(store);
    result.Counts.resize(static_cast<std::size_t>(model.RunnerCount()));
    std::set<int> distances;
    const Lines keys = CollectKeys(model, memo.RunsOf(model), filter, list_distances, kinkyori, distances);
    if (list_distances) {
        result.Distances.push_back(Text(kShiteiKyori));
        for (const int kyori : distances) result.Distances.push_back(Format("{:4}m", kyori));
    }

    std::unordered_map<Text, int, TextHash> slots;
    for (int slot = 0; slot < model.RunnerCount(); ++slot) {
        // Every horse without a registration number has the same id: none of them is known to be this one.
        const TextView uma_key = RunnerLine(model.Runner(slot).SeLine).UmaKey();
        if (uma_key != kNoUmaKey) slots.emplace(uma_key, slot);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        SankouMemo::Race* race = memo.Find(store, *key);
        if (race->RaceData.empty()) continue;
        if (!race->Rows.empty()) KeepCommentsCurrent(store, *key, *race);
        for (std::size_t index = 0; index < race->Runners.size(); ++index) {
            const TextView line = race->Runners[index];
            if (line.IsEmpty()) continue;
            const RunnerLine runner(line);
            const auto found = slots.find(runner.UmaKey());
            if (found == slots.end()) continue;
            const int slot = found->second;
            if (filter.SelectOnly && filter.Jiku > 0 && slot != filter.Jiku - 1) continue;
            const int chakujun = GetChakujun(line);
            if (!PassesChaku(filter.Chaku, chakujun)) continue;

            SankouCount& count = result.Counts[static_cast<std::size_t>(slot)];
            const int place = runner.KakuteiJyuni();
            if (place >= 1 && place <= 3) {
                ++count[static_cast<std::size_t>(place - 1)];
            } else if (!runner.IsTorikeshi()) {
                ++count[3];
            }
            if (!PassesNinki(filter.Ninki, runner.Ninki())) continue;
            if (chakujun > 1 && (runner.TimeDiff() == "9999" || !PassesSa(filter.Sa, runner.TimeDiff().Number(2, 3)))) {
                continue;
            }
            auto row = race->Rows.find(index);
            if (row == race->Rows.end()) {
                if (!race->Facts) {
                    race->Comments = store.File(store.Paths().Comments(*key));
                    race->Facts = FactsOf(store, lap_tables, race->RaceData);
                }
                row = race->Rows.emplace(index, MakeRow(store, *race->Facts, runner)).first;
            }
            result.Rows.push_back(&row->second);
        }
    }
    return result;
}

// The cell keeps the name in whole characters, so the item's is cut where the cell's was.
// The whole name, padded alike on both sides: a runner whose name merely begins with the axis's is another horse.
bool NamesAxis(TextView name_cell, TextView axis_item) {
    const int width = sankou_column::kBameiBytes;
    return name_cell.Left(width).TrimRight() == LeftWholeCharacters(axis_item.From(3), width).TrimRight();
}

Text FormatSankouCount(const SankouCount& count) {
    return Format("{:2}-{:2}-{:2}-{:3}", count[0], count[1], count[2], count[3]);
}

}  // namespace sorvan
