#include "sorvan/media/replay_file.h"

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"
#include "sorvan/yosou/replay_lines.h"

namespace sorvan {
namespace {

constexpr int kUntakenHaronTime = 999;
// The four corner places side by side, and the year of birth that leads the horse's id.
constexpr FieldSpan kCornerPlaces{RunnerLine::kCornerJyuni[0].Position, 8};
constexpr FieldSpan kBirthYear{RunnerLine::kUmaKey.Position, 4};

bool RanTheRace(TextView runner_line) {
    const char code = runner_line.At(RunnerLine::kIjyouCode.Position);
    return code == '0' || code == '5' || code == '7';
}

// 999 is a time that could not be taken: as a number it would put the runner far ahead at 600 metres.
bool RanWithoutLastThreeFurlongs(const Text& line) {
    const int last3f = line.Field(RunnerLine::kHaronTimeL3).ToInt();
    return (last3f == 0 || last3f == kUntakenHaronTime) && RanTheRace(line);
}

bool HasFourthCorner(const Lines& runners) {
    return std::ranges::any_of(runners, [](const Text& line) { return line.Number(RunnerLine::kCornerJyuni[3]) != 0; });
}

// Each horse number stands alone between blanks; the marks around them stay.
Text Tokens(TextView order) {
    Text tokens;
    for (int at = 1; at <= order.Length(); ++at) {
        if (!IsDigit(order.At(at))) {
            tokens += order.At(at);
            continue;
        }
        const int length = IsDigit(order.At(at + 1)) ? 2 : 1;
        tokens += " " + order.Field(at, length) + " ";
        at += length - 1;
    }
    return tokens;
}

// The position of the runner whose number is found at `found`, or 0 when it can't be told.
int PositionAt(TextView tokens, int found) {
    if (found > 2 && tokens.At(found - 1) == '*') return 1;
    int position = 1;
    int in_group = 0;
    bool grouped = false;
    for (int at = 1; at < found; ++at) {
        const char c = tokens.At(at);
        if (c == '(') {
            grouped = true;
            in_group = 0;
        } else if (c == ')') {
            grouped = false;
            position += in_group;
        } else if (c == ' ' && tokens.At(at + 1) == ' ' && tokens.At(at + 2) == ' ') {
            return 0;
        } else if (IsDigit(c)) {
            ++(grouped ? in_group : position);
            if (IsDigit(tokens.At(at + 1))) ++at;
        }
    }
    if (position == 1 && tokens.Contains("*")) position = 2;
    return position;
}

// The runner's line of the replay file, from its line of the store.
Text ReplayRunnerLine(const Text& line, int race_year, ReplaySilks& silks) {
    const RunnerLine runner(line);
    const auto field = [&line](FieldSpan span) { return FixedField(line, span); };
    return ReplayRunnerHead(runner) + field(RunnerLine::kIjyouCode) + field(kCornerPlaces) +
           field(RunnerLine::kHaronTimeL3) + field(RunnerLine::kTime) + field(RunnerLine::kChakusaCode) +
           field(RunnerLine::kNyusenJyuni) + field(RunnerLine::kKakuteiJyuni) + field(RunnerLine::kNinki) +
           field(RunnerLine::kOdds) + PadZero(Pad::Left, 2, GetBarei(race_year, line.Number(kBirthYear))) +
           field(RunnerLine::kKeiroCode) + field(RunnerLine::kUmaKigouCode) + "0," + silks.Next(runner);
}

}  // namespace

Lines RebuildCorners(TextView race_line, int runner_count) {
    Lines positions(static_cast<std::size_t>(runner_count), Text("00000000"));
    const RaceLine race(race_line);
    for (int entry = 0; entry < RaceLine::kCornerCount; ++entry) {
        const CornerOrder corner = race.Corner(entry);
        const TextView order = corner.Jyuni().TrimRight();
        const int c = corner.Corner();
        if (order.IsEmpty() || c < 1 || c > 4) continue;
        const Text tokens = Tokens(order);
        for (int number = 1; number <= runner_count; ++number) {
            const int found = tokens.Find(" " + IntToText(number) + " ");
            if (found == 0) continue;
            const int position = PositionAt(tokens, found);
            positions[static_cast<std::size_t>(number - 1)].Overwrite(2 * c - 1, PadZero(Pad::Left, 2, position));
        }
    }
    return positions;
}

ReplayFile MakeReplayFile(const Lines& race_data) {
    if (race_data.size() <= 1) return {{}, "レースデータが見つかりません。"_t};
    const RaceLine race(race_data[0]);
    // The replay draws the bends and straights of the central courses: a straight course, a local or an overseas one
    // would be refused by the replay program as a faulty file, or here for its missing corners or results.
    if (!race.Key().IsChuo() || RaceLine::IsStraightTrack(race.TrackCode())) {
        return {{}, "このコースのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t};
    }
    if (race_data[0].NumberOr(3, 1, 0) <= 4) {
        return {{}, "成績データがありません。\n全着順が確定している場合は、データをダウンロードしてください。"_t};
    }
    const int count = GetTousu(race_data[0]);
    Lines runners;
    for (std::size_t i = 1;
         i < race_data.size() && static_cast<int>(runners.size()) < std::min(count, kReplayRunnersMax); ++i) {
        runners.push_back(race_data[i]);
    }

    if (!HasFourthCorner(runners) && !race.Corner(0).Jyuni().Trim().IsEmpty()) {
        const Lines positions = RebuildCorners(race_data[0], static_cast<int>(runners.size()));
        for (std::size_t i = 0; i < runners.size(); ++i) {
            if (!runners[i].IsEmpty()) runners[i].Overwrite(RunnerLine::kCornerJyuni[0].Position, positions[i]);
        }
    }
    if (!HasFourthCorner(runners)) {
        return {
            {},
            "コーナー通過順位データが不足しています。\n速報データの場合は、しばらくお待ちいただいてから、再度データをダウンロードして下さい。"_t};
    }
    const auto finishers = std::ranges::count_if(runners, [](const Text& line) { return GetChakujun(line) != 0; });
    if (count > kReplayRunnersMax || finishers > kReplayRunnersMax || finishers < kReplayRunnersMin) {
        return {{},
                "出走頭数が19頭以上、または入線頭数が３頭未満のレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t};
    }
    const auto present = std::ranges::count_if(runners, [](const Text& line) { return !line.IsEmpty(); });
    if (present != count) {
        return {{}, "レースデータが不足しています。\nこのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t};
    }

    // The replay starts each runner at its finishing time less its time over the last 600 metres. Over jumps the
    // store holds the runner's mean time of a furlong in that place, and no time over the last 600 metres.
    if (race.IsJump() || std::ranges::any_of(runners, RanWithoutLastThreeFurlongs)) {
        return {{},
                "上がり３Ｆタイムのデータが不足しています。\nこのレースは、Ｒａｖｅｌｏ再生を行うことができません。"_t};
    }

    Lines file{ReplayHeader(), ReplayRaceLine(race, static_cast<int>(runners.size()), ReplayMode::Race)};
    ReplaySilks silks;
    const int race_year = race.Key().Year().ToInt();
    for (const Text& line : runners) file.push_back(ReplayRunnerLine(line, race_year, silks));
    return {file, {}};
}

}  // namespace sorvan
