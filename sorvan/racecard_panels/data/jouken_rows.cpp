#include "sorvan/racecard_panels/data/jouken_rows.h"

#include <charconv>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/racecard/logic/card_texts.h"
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

enum class Surface { Turf, Dirt, Jump };

Surface SurfaceOf(int track_code) {
    return track_code <= 22 ? Surface::Turf : track_code <= 50 ? Surface::Dirt : Surface::Jump;
}

// Turf or dirt, with or without a hill in the home straight; none for a jump race.
std::optional<int> SlopeClass(int track_code, TextView jyou_code, int year) {
    if (track_code > 50) return std::nullopt;
    const bool hill =
        jyou_code == "09" || jyou_code == "05" || jyou_code == "06" || (jyou_code == "03" && year >= 1997);
    return (track_code > 22 ? 2 : 0) + (hill ? 1 : 0);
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

int TousuClass(int tousu) {
    return tousu <= 10 ? 0 : tousu <= 14 ? 1 : tousu <= 18 ? 2 : -1;
}

int Quarter(int month) {
    return (month - 1) / 3;
}

Text FutanText(int tenths) {
    const Text digits = PadZero(Pad::Left, 3, tenths);
    return digits.Left(2) + "." + digits.Field(3, 1);
}

// What a condition is measured against, and what is true of today's race for one runner.
struct Today {
    RaceLine Race;
    RunnerLine Runner;
    const CardRunner& Card;
    int ClassRank;
    std::optional<KinkyoriEntry> Near;
    int Tousu;
};

}  // namespace

// A past race that the horse started in, as the conditions compare it. The texts view the card's lines.
struct JoukenRun {
    static constexpr int kPaceUnread = -2;

    TextView RaceKey;
    TextView Date;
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
    int Futan = 0;
    int Bataijyu = 0;
    int Odds = 0;
    int Ninki = 0;
    int Place = 0;
    int Time = 0;                 // msst as a number
    TextView OlderDate;           // of the race before it that the horse started in; empty without one
    int PaceGrade = kPaceUnread;  // 0 to 8, -1 none
    Text Interval;                // from OlderDate, once asked for
};

struct JoukenMemo::Runner {
    std::array<Text, kJouken> Fixed;  // the columns before the condition's
    std::vector<JoukenRun> Runs;      // newest first
};

namespace {

struct Verdict {
    bool Matches = false;
    Text Caption;     // of row 1, at the first match of the fill
    Text RowCaption;  // of the runner's own row, whenever it is not empty
};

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

Text SlopeCaption(int slope_class) {
    static const TextView kCaptions[] = {"芝・直線平坦"_t, "芝・直線坂"_t, "ダート・直線平坦"_t, "ダート・直線坂"_t};
    return kCaptions[slope_class];
}

std::optional<int> PaceGradeOf(const DataStore& store, JoukenRun& run) {
    if (run.PaceGrade == JoukenRun::kPaceUnread) {
        const int grade = GetPace(store, run.RaceKey).Left(1).ToInt(-1);
        run.PaceGrade = grade >= 0 && grade <= 8 ? grade : -1;
    }
    return run.PaceGrade >= 0 ? std::optional(run.PaceGrade) : std::nullopt;
}

// Without `captions` only whether the race matches.
Verdict Judge(const DataStore& store, int condition, const Today& today, JoukenRun& run, TextView today_interval,
              bool captions) {
    const int track = today.Race.TrackCode();
    const int run_track = run.TrackCode;
    const bool jump = SurfaceOf(track) == Surface::Jump;
    const bool run_jump = SurfaceOf(run_track) == Surface::Jump;
    Verdict v;
    switch (condition) {
        case kAll:
            v.Matches = true;
            if (captions) v.Caption = "全成績"_t;
            break;
        case kTrack: {
            static const TextView kCaptions[] = {"芝"_t, "ダート"_t, "障害"_t};
            v.Matches = SurfaceOf(track) == SurfaceOf(run_track);
            if (captions) v.Caption = kCaptions[static_cast<int>(SurfaceOf(track))];
            break;
        }
        case kMawari:
            v.Matches =
                (!jump && !run_jump &&
                 GetMawariName(track, MawariParts::Direction) == GetMawariName(run_track, MawariParts::Direction)) ||
                (jump && run_jump);
            if (!captions) break;
            if (run_jump) {
                v.Caption = "障害"_t;
            } else if (run_track == 10 || run_track == 29) {
                v.Caption = "直線"_t;
            } else {
                v.Caption = GetMawariName(run_track, MawariParts::Direction) + "回り"_t;
            }
            break;
        case kSlope: {
            const auto today_class = SlopeClass(track, today.Race.JyouCode(), today.Race.Key().Year().ToInt());
            const auto run_class = SlopeClass(run_track, run.JyouCode, run.Year);
            v.Matches = today_class && run_class && *today_class == *run_class;
            if (captions && today_class) v.Caption = SlopeCaption(*today_class);
            break;
        }
        case kDistance:
            v.Matches = GetTrackName(track) == GetTrackName(run_track) && today.Race.Kyori() == run.Kyori;
            if (captions) v.Caption = GetTrackName(run_track) + IntToText(run.Kyori) + "m";
            break;
        case kNearDistance:
            v.Matches = GetTrackName(track) == GetTrackName(run_track) &&
                        (jump || (today.Near && run.Kyori >= today.Near->Lower && run.Kyori <= today.Near->Upper));
            if (!captions) break;
            if (jump) {
                v.Caption = "障害"_t;
            } else if (today.Near) {
                v.Caption = Format("{}{}～{}m", GetTrackName(run_track), today.Near->Lower, today.Near->Upper);
            }
            break;
        case kCourse:
            v.Matches = today.Race.JyouCode() == run.JyouCode;
            if (captions) v.Caption = GetJyouName(run.JyouCode);
            break;
        case kPrizeClass: {
            const int run_rank = GetClassRank(run.JyokenCode, run.GradeCode, GradedRaces::AboveOpen);
            const bool same_rank = today.ClassRank < 5 ? run_rank == today.ClassRank
                                                       : run_rank == 5 && run.GradeCode == today.Race.GradeCode();
            v.Matches = jump == run_jump && same_rank;
            if (captions) v.Caption = GetGradeName(run.JyokenCode, run.GradeCode, CharWidth::Full);
            break;
        }
        case kRaceKind: {
            const TextView kigou = today.Race.KigouCode();
            const bool fillies = kigou.At(2) == '2' && run.KigouCode.At(2) == '2';
            v.Matches = fillies || KindLetter(kigou) == KindLetter(run.KigouCode);
            if (captions) v.Caption = fillies ? Text("牝馬限定"_t) : KindCaption(kigou);
            break;
        }
        case kOdds: {
            const auto band = BandOf(today.Card.TanshoOdds.IsEmpty() ? 0 : today.Card.TanshoOdds.ToInt());
            if (run.Odds != 0) {
                v.Matches = band && run.Odds >= band->Low && run.Odds <= band->High;
                if (captions && band) v.RowCaption = band->Caption;
            }
            break;
        }
        case kInterval:
            if (!run.OlderDate.IsEmpty()) {
                if (run.Interval.IsEmpty()) run.Interval = GetJoukenInterval(run.Date, run.OlderDate);
                v.Matches = run.Interval == today_interval;
                v.RowCaption = today_interval;
            }
            break;
        case kSeason: {
            static const TextView kCaptions[] = {"１～３月"_t, "４～６月"_t, "７～９月"_t, "10～12月"_t};
            const int month = today.Race.Key().Month().ToInt();
            v.Matches = Quarter(run.Month) == Quarter(month);
            if (captions) v.Caption = kCaptions[std::clamp(Quarter(month), 0, 3)];
            break;
        }
        case kHighPace:
        case kMiddlePace:
        case kSlowPace: {
            static const TextView kCaptions[] = {"ハイペース"_t, "平均ペース"_t, "スローペース"_t};
            const int band = condition - kHighPace;
            const std::optional<int> grade = PaceGradeOf(store, run);
            v.Matches = grade && *grade / 3 == band;
            if (captions) v.Caption = kCaptions[band];
            break;
        }
        case kWakuOfField: {
            static const TextView kCaptions[] = {"10頭以下 "_t, "11～14頭 "_t, "15～18頭 "_t};
            const int waku = today.Runner.Wakuban();
            const int field = TousuClass(today.Tousu);
            v.Matches = waku != 0 && field >= 0 && field == TousuClass(run.Tousu) && waku == run.Wakuban;
            if (captions && waku != 0 && field >= 0) v.RowCaption = kCaptions[field] + ZenkakuNumber(waku) + "枠"_t;
            break;
        }
        case kFutanAtLeast:
        case kFutanBelow: {
            const int futan = today.Runner.Futan();
            const bool at_least = condition == kFutanAtLeast;
            v.Matches = futan != 0 && (at_least ? run.Futan >= futan : run.Futan < futan);
            if (captions && futan != 0) v.RowCaption = FutanText(futan) + (at_least ? "キロ以上"_t : "キロ未満"_t);
            break;
        }
        case kJockey:
            v.Matches = run.KisyuCode == today.Runner.KisyuCode();
            if (captions) v.RowCaption = today.Runner.KisyuRyakusyo();
            break;
        case kBataijyu: {
            const int weight = today.Card.Bataijyu;
            v.Matches = weight != 0 && run.Bataijyu != 0 && run.Bataijyu <= 997 && std::abs(run.Bataijyu - weight) <= 5;
            if (captions && weight != 0) v.RowCaption = Format("{}～{}キロ", weight - 5, weight + 5);
            break;
        }
        default: break;
    }
    return v;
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
            if (place == 1) ReturnSum += run.Odds * 10LL;
        }
        if (run.Ninki != 0) {
            ++WithNinki;
            NinkiSum += run.Ninki;
        }
        ChakuSum += place != 0 ? place : run.Tousu;
    }
};

// Right-aligned in `width`; a longer text is cut.
Text PadLeft(int width, std::string_view text) {
    const auto length = static_cast<std::size_t>(std::max(width, 0));
    if (text.size() >= length) return Text::FromBytes(text.substr(0, length));
    std::string padded(length - text.size(), ' ');
    padded += text;
    return Text::TakeBytes(std::move(padded));
}

Text Count(int count) {
    char digits[16];
    return PadLeft(4, {digits, std::to_chars(digits, std::end(digits), count).ptr});
}

Text Average(double sum, int count, int decimals, int width, TextView none) {
    if (count == 0) return none;
    char digits[32];
    const auto end = std::to_chars(digits, std::end(digits), sum / count, std::chars_format::fixed, decimals).ptr;
    return PadLeft(width, {digits, end});
}

void FillCounts(Lines& row, const Tally& tally, bool with_best_time) {
    for (int bucket = 0; bucket < 6; ++bucket) {
        row[static_cast<std::size_t>(kFirst + bucket)] = Count(tally.Buckets[static_cast<std::size_t>(bucket)]);
    }
    const auto& b = tally.Buckets;
    row[kTotal] = Count(tally.Total);
    row[kWinRate] = FormatRate(b[0], tally.Total) + "%";
    row[kRentaiRate] = FormatRate(b[0] + b[1], tally.Total) + "%";
    row[kFukushoRate] = FormatRate(b[0] + b[1] + b[2], tally.Total) + "%";
    row[kReturn] = Average(static_cast<double>(tally.ReturnSum), tally.WithOdds, 2, 8, "       0");
    row[kNinki] = Average(tally.NinkiSum, tally.WithNinki, 3, 6, "    -");
    row[kChakujun] = Average(tally.ChakuSum, tally.Total, 3, 6, "    -");
    if (with_best_time && tally.BestTime != 0) {
        const Text digits = PadZero(Pad::Left, 4, tally.BestTime);
        row[kBestTime] = digits.Left(1) + "." + digits.Field(2, 2) + "." + digits.Field(4, 1);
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
    const int days = DaysBetween(ParseYmd(later_date), ParseYmd(earlier_date));
    const int weeks = (days + 2) / 7;
    if (weeks >= 6) {
        const int months = (days + 7) / 30;
        return months <= 12 ? ZenkakuNumber(months) + "ヶ月"_t : Text("１年以上"_t);
    }
    if (weeks >= 2) return "中"_t + ZenkakuNumber(weeks - 1) + "週"_t;
    return "連闘"_t;
}

JoukenMemo::JoukenMemo() = default;
JoukenMemo::~JoukenMemo() = default;

void JoukenMemo::Forget() {
    model_ = nullptr;
    runners_.clear();
}

std::vector<JoukenMemo::Runner>& JoukenMemo::RunnersOf(const RaceCardModel& model) {
    if (model_ == &model && runners_.size() == model.Runners.size()) return runners_;
    model_ = &model;
    runners_.clear();
    runners_.reserve(model.Runners.size());
    for (const CardRunner& card : model.Runners) {
        const RunnerLine se(card.SeLine);
        Runner& runner = runners_.emplace_back();
        runner.Fixed[kWakuban] = ZenkakuOr(se.Wakuban(), "  ") + se.UmaKey();
        runner.Fixed[kUmaban] = ZenkakuOr(se.Umaban(), {});
        runner.Fixed[kBamei] = GetShortBamei(card);
        runner.Fixed[kTansho] = GetWinOddsText(card);
        // From the oldest, so that each race knows the one before it.
        TextView older_start;
        std::vector<JoukenRun> runs;
        for (int index = card.UmaHeader.KakoCount - 1; index >= 0; --index) {
            const KakoLine line = card.PastRun(index);
            const TextView date = line.Date();
            if (line.IsTorikeshi()) continue;
            runs.push_back({.RaceKey = line.RaceKey(),
                            .Date = date,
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
                            .Futan = line.Futan(),
                            .Bataijyu = line.Bataijyu(),
                            .Odds = line.Odds(),
                            .Ninki = line.Ninki(),
                            .Place = line.KakuteiJyuni(),
                            .Time = line.Time().ToInt(),
                            .OlderDate = older_start});
            older_start = date;
        }
        runner.Runs.assign(std::make_move_iterator(runs.rbegin()), std::make_move_iterator(runs.rend()));
    }
    return runners_;
}

std::vector<Lines> MakeJoukenRows(const DataStore& store, const RaceCardModel& model, int condition,
                                  const JoukenSettings& settings, JoukenMemo& memo) {
    const RaceLine race(model.RaLine);
    const int class_rank = GetClassRank(race.JyokenCode(), race.GradeCode(), GradedRaces::AboveOpen);
    const std::optional<KinkyoriEntry> near = GetKinkyori(settings.Kinkyori, race.Kyori());
    const int tousu = GetTousu(model.RaLine);
    std::vector<JoukenMemo::Runner>& runners = memo.RunnersOf(model);
    std::vector<Lines> rows;
    rows.reserve(runners.size());
    bool row1_written = false;
    for (std::size_t slot = 0; slot < runners.size(); ++slot) {
        JoukenMemo::Runner& runner = runners[slot];
        const CardRunner& card = model.Runners[slot];
        const Today today{race, RunnerLine(card.SeLine), card, class_rank, near, tousu};
        Lines& row = rows.emplace_back(kCount);
        std::ranges::copy(runner.Fixed, row.begin());

        Tally tally;
        Text today_interval;
        bool row_caption_written = false;
        for (JoukenRun& run : runner.Runs) {
            if (run.Local && !settings.Chihou) continue;
            if (condition == kInterval && today_interval.IsEmpty()) {
                today_interval = GetJoukenInterval(race.Date(), run.Date);
            }
            // The captions are the same for every race of a runner, but for the first match's of row 1.
            const bool captions = !row_caption_written || !row1_written;
            const Verdict verdict = Judge(store, condition, today, run, today_interval, captions);
            if (!verdict.RowCaption.IsEmpty()) {
                row[kJouken] = verdict.RowCaption;
                row_caption_written = true;
            }
            if (!verdict.Matches) continue;
            if (!row1_written && !verdict.Caption.IsEmpty()) {
                rows.front()[kJouken] = verdict.Caption;
                row1_written = true;
            }
            tally.Add(run);
            if (condition == kSameDistance && run.Time != 0 && (tally.BestTime == 0 || run.Time < tally.BestTime)) {
                tally.BestTime = run.Time;
            }
        }
        FillCounts(row, tally, condition == kSameDistance);
    }
    return rows;
}

}  // namespace sorvan
