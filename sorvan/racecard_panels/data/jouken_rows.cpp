#include "sorvan/racecard_panels/data/jouken_rows.h"

#include "common/records/payout_line.h"
#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/racecard/logic/card_texts.h"
#include "sorvan/racecard_panels/data/course_surface.h"
#include "sorvan/store/jouken.h"
#include "sorvan/store/time_files.h"

namespace sorvan {
namespace {

using namespace jouken_column;

enum Condition : int {
    kAll,
    kTrack,
    kMawari,
    kSlope,
    kDistance,
    kNearDistance,
    kCourse,
    kPrizeClass,
    kRaceKind,
    kOdds,
    kInterval,
    kSeason,
    kHighPace,
    kMiddlePace,
    kSlowPace,
    kWakuOfField,
    kFutanAtLeast,
    kFutanBelow,
    kJockey,
    kBataijyu,
};

// Turf or dirt, with or without a hill in the home straight; none for a jump race.
std::optional<int> SlopeClass(int track_code, TextView jyou_code, int year) {
    const CourseSurface surface = CourseSurfaceOf(track_code);
    if (surface == CourseSurface::Jump) return std::nullopt;
    return (surface == CourseSurface::Dirt ? 2 : 0) + (HasSlopedStraight(jyou_code, year) ? 1 : 0);
}

struct OddsBand {
    int Low;
    int High;
    TextView Caption;
};

std::optional<OddsBand> BandOf(int tenths) {
    static const OddsBand kBands[] = {
        {10, 29, "1.0～  2.9倍"_t},   {30, 49, "3.0～  4.9倍"_t},   {50, 99, "5.0～  9.9倍"_t},
        {100, 199, " 10～ 19.9倍"_t}, {200, 299, " 20～ 29.9倍"_t}, {300, 499, " 30～ 49.9倍"_t},
        {500, 749, " 50～ 74.9倍"_t}, {750, 999, " 75～ 99.9倍"_t}, {1000, 99999, "100倍以上"_t},
    };
    if (tenths <= 0) return std::nullopt;
    for (const OddsBand& band : kBands) {
        if (tenths <= band.High) return band;
    }
    return std::nullopt;
}

// The intervals that the conditions tell apart, each with its own text: under two weeks, two to five weeks, one to
// twelve months, or more.
enum IntervalKind : int { kRentou, kWeeks = 100, kMonths = 200, kYearOrMore = 300 };
constexpr int kIntervalUnread = -1;

int IntervalClass(YmdDate later_date, YmdDate earlier_date) {
    const int days = DaysBetween(later_date, earlier_date);
    const int weeks = (days + 2) / 7;
    if (weeks >= 6) {
        const int months = (days + 7) / 30;
        return months <= 12 ? kMonths + months : kYearOrMore;
    }
    return weeks >= 2 ? kWeeks + weeks - 1 : kRentou;
}

Text IntervalText(int interval_class) {
    if (interval_class >= kYearOrMore) return "１年以上"_t;
    if (interval_class >= kMonths) return ZenkakuNumber(interval_class - kMonths) + "ヶ月"_t;
    if (interval_class >= kWeeks) return "中"_t + ZenkakuNumber(interval_class - kWeeks) + "週"_t;
    return "連闘"_t;
}

int TousuClass(int tousu) {
    return tousu <= 10 ? 0 : tousu <= 14 ? 1 : tousu <= 18 ? 2 : -1;
}

int Quarter(int month) {
    return (month - 1) / 3;
}

// Above 997 a body weight marks a horse that wasn't weighed: no weight.
int Weighed(int kg) {
    return kg <= 997 ? kg : 0;
}

// The kilograms either side of today's body weight within which a past race's weight must lie, as the caption says.
constexpr int kBataijyuBand = 5;

Text FutanText(int tenths) {
    const Text digits = PadZero(Pad::Left, 3, tenths);
    return digits.Left(2) + "." + digits.Field(3, 1);
}

// Today's race, as the conditions measure past races against it: read once for a card.
struct TodaysRace {
    explicit TodaysRace(const RaceCardModel& model)
        : Race(model.RaLine),
          TrackCode(Race.TrackCode()),
          Jump(CourseSurfaceOf(TrackCode) == CourseSurface::Jump),
          Direction(GetMawariName(TrackCode, MawariParts::Direction)),
          Slope(SlopeClass(TrackCode, Race.JyouCode(), Race.Key().Year().ToInt())),
          Kyori(Race.Kyori()),
          ClassRank(GetClassRank(Race.JyokenCode(), Race.GradeCode(), GradedRaces::AboveOpen)),
          Season(Quarter(Race.Key().Month().ToInt())),
          Ymd(ParseYmd(Race.Date())),
          FieldSize(TousuClass(GetTousu(model.RaLine))) {}

    RaceLine Race;
    int TrackCode;
    bool Jump;
    Text Direction;  // of the turns
    std::optional<int> Slope;
    int Kyori;
    std::optional<KinkyoriEntry> Near;  // from the settings of the fill
    int ClassRank;
    int Season;     // the quarter of the year
    YmdDate Ymd;    // of the race's date
    int FieldSize;  // the class of the number of runners
};

// What is true of today's race for one runner.
struct TodaysRunner {
    explicit TodaysRunner(const CardRunner& card)
        : Runner(card.SeLine),
          Wakuban(Runner.Wakuban()),
          Futan(Runner.Futan()),
          Bataijyu(Weighed(card.Bataijyu)),
          Odds(BandOf(card.TanshoOdds.IsEmpty() ? 0 : card.TanshoOdds.ToInt())) {}

    RunnerLine Runner;
    int Wakuban;
    int Futan;
    int Bataijyu;
    std::optional<OddsBand> Odds;
    int Interval = kIntervalUnread;  // the class of the interval since the last race that counts, once asked for
};

}  // namespace

// A past race that the horse started in, as the conditions compare it. The texts view the card's lines.
struct JoukenRun {
    static constexpr int kPaceUnread = -2;
    static constexpr long long kReturnUnread = -1;

    TextView RaceKey;
    TextView Date;
    YmdDate Ymd;  // of Date, read once
    TextView JyouCode;
    TextView GradeCode;
    TextView KigouCode;
    TextView KisyuCode;
    bool Local = false;  // on a track of the local authorities
    int Year = 0;
    int Month = 0;
    int JyokenCode = 0;
    int Kyori = 0;
    int TrackCode = 0;
    int Tousu = 0;
    int Wakuban = 0;
    int Umaban = 0;
    int Futan = 0;
    int Bataijyu = 0;
    int Odds = 0;
    int Ninki = 0;
    int Place = 0;
    int Time = 0;                         // msst as a number
    bool AheadByTime = false;             // of a winner: a time better than the next one's, so no dead heat
    TextView OlderDate;                   // of the race before it that the horse started in; empty without one
    YmdDate OlderYmd;                     // of OlderDate
    int PaceGrade = kPaceUnread;          // 0 to 8, -1 none
    int Interval = kIntervalUnread;       // its class, from OlderDate, once asked for
    long long WinReturn = kReturnUnread;  // of a win on 100 yen, once asked for
};

struct JoukenMemo::Race {
    TodaysRace Today;
};

struct JoukenMemo::Runner {
    std::array<Text, kJouken> Fixed;  // the columns before the condition's
    std::vector<JoukenRun> Runs;      // newest first
    TodaysRunner Today;               // with no interval: each fill finds its own
};

namespace {

// Of today's race, when the race is not one for fillies and mares on both sides.
Text KindCaption(TextView kigou) {
    switch (kigou.At(1)) {
        case 'A':
        case 'N': return "混合・国際"_t;
        case 'B': return "(父)限定"_t;
        case 'C': return "(市)限定"_t;
        case 'E':
        case 'I':
        case 'J': return "[抽]限定"_t;
        case 'F':
        case 'K':
        case 'L': return "(抽)(市)限定"_t;
        case 'M': return "九州産馬限定"_t;
        case 'D':
        case 'G':
        case 'H': return "(抽)限定"_t;
        default: return {};
    }
}

char KindLetter(TextView kigou) {
    return kigou.At(1) == 'N' ? 'A' : kigou.At(1);
}

bool BothForFillies(TextView kigou, TextView run_kigou) {
    return RaceLine::IsHinbaKigou(kigou) && RaceLine::IsHinbaKigou(run_kigou);
}

Text SlopeCaption(int slope_class) {
    static const TextView kCaptions[] = {"芝・直線平坦"_t, "芝・直線坂"_t, "ダート・直線平坦"_t, "ダート・直線坂"_t};
    return kCaptions[slope_class];
}

std::optional<int> PaceGradeOf(PaceReader& paces, JoukenRun& run) {
    if (run.PaceGrade == JoukenRun::kPaceUnread) {
        const int grade = paces.Get(run.RaceKey).Left(1).ToInt(-1);
        run.PaceGrade = grade >= 0 && grade <= 8 ? grade : -1;
    }
    return run.PaceGrade >= 0 ? std::optional(run.PaceGrade) : std::nullopt;
}

bool Matches(int condition, const TodaysRace& today, const TodaysRunner& runner, JoukenRun& run, PaceReader& paces) {
    const bool run_jump = CourseSurfaceOf(run.TrackCode) == CourseSurface::Jump;
    switch (condition) {
        case kAll: return true;
        case kTrack: return CourseSurfaceOf(today.TrackCode) == CourseSurfaceOf(run.TrackCode);
        case kMawari:
            return today.Jump ? run_jump
                              : !run_jump && GetMawariName(run.TrackCode, MawariParts::Direction) == today.Direction;
        case kSlope: {
            const auto run_class = SlopeClass(run.TrackCode, run.JyouCode, run.Year);
            return today.Slope && run_class && *today.Slope == *run_class;
        }
        case kDistance: return GetTrackName(today.TrackCode) == GetTrackName(run.TrackCode) && today.Kyori == run.Kyori;
        case kNearDistance:
            return GetTrackName(today.TrackCode) == GetTrackName(run.TrackCode) &&
                   (today.Jump || (today.Near && run.Kyori >= today.Near->Lower && run.Kyori <= today.Near->Upper));
        case kCourse: return today.Race.JyouCode() == run.JyouCode;
        case kPrizeClass: {
            const int run_rank = GetClassRank(run.JyokenCode, run.GradeCode, GradedRaces::AboveOpen);
            const bool same_rank = today.ClassRank < 5 ? run_rank == today.ClassRank
                                                       : run_rank == 5 && run.GradeCode == today.Race.GradeCode();
            return today.Jump == run_jump && same_rank;
        }
        case kRaceKind: {
            const TextView kigou = today.Race.KigouCode();
            return BothForFillies(kigou, run.KigouCode) || KindLetter(kigou) == KindLetter(run.KigouCode);
        }
        case kOdds:
            return run.Odds != 0 && runner.Odds && run.Odds >= runner.Odds->Low && run.Odds <= runner.Odds->High;
        case kInterval:
            if (run.OlderDate.IsEmpty()) return false;
            if (run.Interval == kIntervalUnread) run.Interval = IntervalClass(run.Ymd, run.OlderYmd);
            return run.Interval == runner.Interval;
        case kSeason: return Quarter(run.Month) == today.Season;
        case kHighPace:
        case kMiddlePace:
        case kSlowPace: {
            const std::optional<int> grade = PaceGradeOf(paces, run);
            return grade && *grade / 3 == condition - kHighPace;
        }
        case kWakuOfField:
            return runner.Wakuban != 0 && today.FieldSize >= 0 && today.FieldSize == TousuClass(run.Tousu) &&
                   runner.Wakuban == run.Wakuban;
        case kFutanAtLeast: return runner.Futan != 0 && run.Futan >= runner.Futan;
        case kFutanBelow: return runner.Futan != 0 && run.Futan < runner.Futan;
        case kJockey: return runner.Runner.KisyuCode().ToInt() != 0 && run.KisyuCode == runner.Runner.KisyuCode();
        case kBataijyu:
            return runner.Bataijyu != 0 && Weighed(run.Bataijyu) != 0 &&
                   std::abs(run.Bataijyu - runner.Bataijyu) <= kBataijyuBand;
        default: return false;
    }
}

// Of row 1, after the first race of the fill that matches and gives one; empty for the conditions that caption
// every row.
Text CaptionOf(int condition, const TodaysRace& today, const JoukenRun& run) {
    switch (condition) {
        case kAll: return "全成績"_t;
        case kTrack: {
            static const TextView kCaptions[] = {"芝"_t, "ダート"_t, "障害"_t};
            return kCaptions[static_cast<int>(CourseSurfaceOf(today.TrackCode))];
        }
        case kMawari:
            if (CourseSurfaceOf(run.TrackCode) == CourseSurface::Jump) return "障害"_t;
            if (RaceLine::IsStraightTrack(run.TrackCode)) return "直線"_t;
            return GetMawariName(run.TrackCode, MawariParts::Direction) + "回り"_t;
        case kSlope: return today.Slope ? SlopeCaption(*today.Slope) : Text();
        case kDistance: return GetTrackName(run.TrackCode) + IntToText(run.Kyori) + "m";
        case kNearDistance:
            if (today.Jump) return "障害"_t;
            if (!today.Near) return {};
            return Format("{}{}～{}m", GetTrackName(run.TrackCode), today.Near->Lower, today.Near->Upper);
        case kCourse: return GetJyouName(run.JyouCode);
        // The class that matched, by the name that today's race gives it: runs of 1000万 count in 2勝クラス.
        case kPrizeClass: return GetGradeName(run.JyokenCode, run.GradeCode, CharWidth::Full, today.Race.Date());
        case kRaceKind: {
            const TextView kigou = today.Race.KigouCode();
            return BothForFillies(kigou, run.KigouCode) ? Text("牝馬限定"_t) : KindCaption(kigou);
        }
        case kSeason: {
            static const TextView kCaptions[] = {"１～３月"_t, "４～６月"_t, "７～９月"_t, "10～12月"_t};
            return kCaptions[std::clamp(today.Season, 0, 3)];
        }
        case kHighPace:
        case kMiddlePace:
        case kSlowPace: {
            static const TextView kCaptions[] = {"ハイペース"_t, "平均ペース"_t, "スローペース"_t};
            return kCaptions[condition - kHighPace];
        }
        default: return {};
    }
}

// Whether the race shows the runner's own caption: any race that counts does, for the conditions that have one.
bool ShowsRowCaption(int condition, const JoukenRun& run) {
    switch (condition) {
        case kOdds: return run.Odds != 0;
        case kInterval: return !run.OlderDate.IsEmpty();
        default: return true;
    }
}

// Of the runner's own row; empty for the conditions that caption row 1 only.
Text RowCaptionOf(int condition, const TodaysRace& today, const TodaysRunner& runner) {
    switch (condition) {
        case kOdds: return runner.Odds ? Text(runner.Odds->Caption) : Text();
        case kInterval: return runner.Interval != kIntervalUnread ? IntervalText(runner.Interval) : Text();
        case kWakuOfField: {
            static const TextView kCaptions[] = {"10頭以下 "_t, "11～14頭 "_t, "15～18頭 "_t};
            if (runner.Wakuban == 0 || today.FieldSize < 0) return {};
            return kCaptions[today.FieldSize] + ZenkakuNumber(runner.Wakuban) + "枠"_t;
        }
        case kFutanAtLeast:
        case kFutanBelow:
            if (runner.Futan == 0) return {};
            return FutanText(runner.Futan) + (condition == kFutanAtLeast ? "キロ以上"_t : "キロ未満"_t);
        case kJockey: return runner.Runner.KisyuRyakusyo();
        case kBataijyu:
            if (runner.Bataijyu == 0) return {};
            return Format("{}～{}キロ", runner.Bataijyu - kBataijyuBand, runner.Bataijyu + kBataijyuBand);
        default: return {};
    }
}

struct Tally {
    std::array<int, 6> Buckets{};  // 1st to 5th, and the rest
    int Total = 0;
    long long ReturnSum = 0;
    int WithOdds = 0;
    int NinkiSum = 0;
    int WithNinki = 0;
    int ChakuSum = 0;
    int BestTime = 0;  // msst as a number; 0: none

    void Add(const JoukenRun& run) {
        const int place = run.Place;
        ++Total;
        ++Buckets[place >= 1 && place <= 5 ? static_cast<std::size_t>(place - 1) : 5];
        if (run.Odds != 0) {
            ++WithOdds;
            if (place == 1) ReturnSum += run.WinReturn != JoukenRun::kReturnUnread ? run.WinReturn : run.Odds * 10LL;
        }
        if (run.Ninki != 0) {
            ++WithNinki;
            NinkiSum += run.Ninki;
        }
        ChakuSum += place != 0 ? place : run.Tousu;
    }
};

// A win returns its odds, but for a dead heat, whose winners share the pool: the race's payout tells it where the
// store has it.
long long WinReturnOf(const DataStore& store, const JoukenRun& run) {
    const int paid = PayoutTail::Of(store.GetRaceLine(run.RaceKey)).PaidTo(PayoutKind::Tansho, run.Umaban);
    return paid > 0 ? paid : run.Odds * 10LL;
}

// Writes the cells of a row in turn over what they held, keeping their storage.
class CellWriter {
public:
    CellWriter(Lines& row, int first) : next_(row.data() + first) {}

    void Put(TextView text) { Next() += text; }
    // Emptied, to be written.
    Text& Next() {
        Text& cell = *next_++;
        cell.Clear();
        return cell;
    }

private:
    Text* next_;
};

constexpr int kFigureCount = kBestTime - kFirst;

void PutCount(CellWriter& cells, int count) {
    // A fill writes thousands of counts, nearly all of them small: their cells are made once.
    static const auto kSmall = [] {
        std::array<Text, 100> texts;
        for (std::size_t small = 0; small < texts.size(); ++small) {
            texts[small] = FormatFixed(static_cast<double>(small), 0, 4);
        }
        return texts;
    }();
    const auto small = static_cast<std::size_t>(count);
    cells.Put(count >= 0 && small < kSmall.size() ? kSmall[small].View() : FormatFixed(count, 0, 4).View());
}

void PutRate(CellWriter& cells, int part, int whole, FigureBuffer& buffer) {
    // Nearly every rate is of a few races: the cells of those are made once.
    constexpr int kFew = 32;
    static const Lines kOfFew = [] {
        Lines rates;  // by the whole, then the part
        rates.reserve(kFew * (kFew + 1) / 2);
        FigureBuffer digits;
        for (int few = 0; few < kFew; ++few) {
            for (int some = 0; some <= few; ++some) rates.push_back(FormatRate(some, few, digits) + '%');
        }
        return rates;
    }();
    if (part >= 0 && part <= whole && whole < kFew) {
        return cells.Put(kOfFew[static_cast<std::size_t>(whole * (whole + 1) / 2 + part)]);
    }
    Text& cell = cells.Next();
    cell += FormatRate(part, whole, buffer);
    cell += '%';
}

void PutAverage(CellWriter& cells, long long sum, int count, int decimals, int width, TextView none,
                FigureBuffer& buffer) {
    cells.Put(count == 0 ? none : FormatQuotient(sum, count, decimals, width, buffer));
}

// Each figure is written in a buffer and copied once into its cell.
void PutFigures(CellWriter& cells, const Tally& tally) {
    for (const int count : tally.Buckets) PutCount(cells, count);
    const auto& b = tally.Buckets;
    PutCount(cells, tally.Total);
    FigureBuffer buffer;
    PutRate(cells, b[0], tally.Total, buffer);
    PutRate(cells, b[0] + b[1], tally.Total, buffer);
    PutRate(cells, b[0] + b[1] + b[2], tally.Total, buffer);
    PutAverage(cells, tally.ReturnSum, tally.WithOdds, 2, 8, "       0", buffer);
    PutAverage(cells, tally.NinkiSum, tally.WithNinki, 3, 6, "    -", buffer);
    PutAverage(cells, tally.ChakuSum, tally.Total, 3, 6, "    -", buffer);
}

// The cells from the first place on.
void PutCounts(CellWriter& cells, const Tally& tally, bool with_best_time) {
    if (tally.Total == 0) {
        // A runner without a race that matches has the same figures in every row: they are made once.
        static const Lines kNone = [] {
            Lines texts(kFigureCount);
            CellWriter none(texts, 0);
            PutFigures(none, Tally{});
            return texts;
        }();
        for (const Text& figure : kNone) cells.Put(figure);
    } else {
        PutFigures(cells, tally);
    }
    if (with_best_time && tally.BestTime != 0) {
        const Text digits = PadZero(Pad::Left, 4, tally.BestTime);
        Text& cell = cells.Next();
        cell += digits.Left(1);
        cell += '.';
        cell += digits.Field(2, 2);
        cell += '.';
        cell += digits.Field(4, 1);
    } else {
        cells.Next();
    }
}

Text ZenkakuOr(int number, TextView none) {
    return number == 0 ? Text(none) : ZenkakuNumber(number);
}

}  // namespace

const Lines& GetJoukenItems() {
    static const Lines items{"全成績",
                             "トラック",
                             "回り",
                             "直線 坂・平坦",
                             "同距離",
                             "近距離",
                             "競馬場",
                             "賞金条件",
                             "レース条件",
                             "単勝オッズ",
                             "前走からの間隔",
                             "時期",
                             "ハイペース",
                             "平均ペース",
                             "スローペース",
                             "頭数・枠順",
                             "斤量（同斤量以上）",
                             "斤量（同斤量未満）",
                             "騎手",
                             "馬体重"};
    return items;
}

Text GetJoukenInterval(TextView later_date, TextView earlier_date) {
    return IntervalText(IntervalClass(ParseYmd(later_date), ParseYmd(earlier_date)));
}

JoukenMemo::JoukenMemo() = default;
JoukenMemo::~JoukenMemo() = default;

void JoukenMemo::Forget() {
    model_ = nullptr;
    runners_.clear();
    race_.reset();
}

JoukenMemo::Race& JoukenMemo::RaceOf(const RaceCardModel& model) {
    RunnersOf(model);
    return *race_;
}

std::vector<JoukenMemo::Runner>& JoukenMemo::RunnersOf(const RaceCardModel& model) {
    if (model_ == &model && runners_.size() == model.Runners.size()) return runners_;
    model_ = &model;
    runners_.clear();
    race_ = std::make_unique<Race>(Race{TodaysRace(model)});
    runners_.reserve(model.Runners.size());
    for (const CardRunner& card : model.Runners) {
        const RunnerLine se(card.SeLine);
        Runner& runner = runners_.emplace_back(Runner{.Today = TodaysRunner(card)});
        runner.Fixed[kWakuban] = ZenkakuOr(se.Wakuban(), "  ") + se.UmaKey();
        runner.Fixed[kUmaban] = ZenkakuOr(se.Umaban(), {});
        runner.Fixed[kBamei] = GetShortBamei(card);
        runner.Fixed[kTansho] = GetWinOddsText(card);
        runner.Runs.reserve(static_cast<std::size_t>(std::max<int>(card.UmaHeader.KakoCount, 0)));
        for (int index = 0; index < card.UmaHeader.KakoCount; ++index) {
            const KakoLine line = card.PastRun(index);
            if (line.IsTorikeshi()) continue;
            runner.Runs.push_back({.RaceKey = line.RaceKey(),
                                   .Date = line.Date(),
                                   .Ymd = ParseYmd(line.Date()),
                                   .JyouCode = line.JyouCode(),
                                   .GradeCode = line.GradeCode(),
                                   .KigouCode = line.KigouCode(),
                                   .KisyuCode = line.KisyuCode(),
                                   .Local = line.JyouCode().ToInt(11) > 10,
                                   .Year = line.Year(),
                                   .Month = line.Month(),
                                   .JyokenCode = line.JyokenCode(),
                                   .Kyori = line.Kyori(),
                                   .TrackCode = line.TrackCode(),
                                   .Tousu = line.TorokuTousu(),
                                   .Wakuban = line.Wakuban(),
                                   .Umaban = line.Umaban(),
                                   .Futan = line.Futan(),
                                   .Bataijyu = line.Bataijyu(),
                                   .Odds = line.Odds(),
                                   .Ninki = line.Ninki(),
                                   .Place = line.KakuteiJyuni(),
                                   .Time = line.Time().ToInt(),
                                   .AheadByTime = line.TimeDiffTenths() != 0});
        }
        // Each race knows the one before it that the horse started in.
        for (std::size_t run = 0; run + 1 < runner.Runs.size(); ++run) {
            runner.Runs[run].OlderDate = runner.Runs[run + 1].Date;
            runner.Runs[run].OlderYmd = runner.Runs[run + 1].Ymd;
        }
    }
    return runners_;
}

std::vector<Lines>& MakeJoukenRows(const DataStore& store, const RaceCardModel& model, int condition,
                                   const JoukenSettings& settings, JoukenMemo& memo) {
    std::vector<JoukenMemo::Runner>& runners = memo.RunnersOf(model);
    TodaysRace& today = memo.RaceOf(model).Today;
    today.Near = GetKinkyori(settings.Kinkyori, today.Kyori);
    PaceReader paces(store);
    // Each row is written over one that the memo holds, whatever it held.
    std::vector<Lines>& rows = memo.Rows();
    rows.resize(runners.size());
    bool row1_written = false;
    for (std::size_t slot = 0; slot < runners.size(); ++slot) {
        TodaysRunner runner = runners[slot].Today;
        Text caption;  // of this row
        Tally tally;
        bool row_caption = false;
        for (JoukenRun& run : runners[slot].Runs) {
            if (run.Local && !settings.Chihou) continue;
            if (condition == kInterval && runner.Interval == kIntervalUnread) {
                runner.Interval = IntervalClass(today.Ymd, run.Ymd);
            }
            row_caption = row_caption || ShowsRowCaption(condition, run);
            if (!Matches(condition, today, runner, run, paces)) continue;
            if (!row1_written) {
                Text row1 = CaptionOf(condition, today, run);
                row1_written = !row1.IsEmpty();
                if (row1_written) (slot == 0 ? caption : rows.front()[kJouken]) = std::move(row1);
            }
            if (run.Place == 1 && run.Odds != 0 && run.WinReturn == JoukenRun::kReturnUnread) {
                // Only a winner that no time separates from the next can have shared the pool.
                run.WinReturn = run.AheadByTime ? run.Odds * 10LL : WinReturnOf(store, run);
            }
            tally.Add(run);
            if (condition == kSameDistance && run.Time != 0 && (tally.BestTime == 0 || run.Time < tally.BestTime)) {
                tally.BestTime = run.Time;
            }
        }
        if (row_caption) {
            Text own = RowCaptionOf(condition, today, runner);
            if (!own.IsEmpty()) caption = std::move(own);
        }
        Lines& row = rows[slot];
        row.resize(kCount);
        CellWriter cells(row, 0);
        for (const Text& fixed : runners[slot].Fixed) cells.Put(fixed);
        cells.Put(caption);
        PutCounts(cells, tally, condition == kSameDistance);
    }
    return rows;
}

}  // namespace sorvan
