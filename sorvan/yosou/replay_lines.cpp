#include "sorvan/yosou/replay_lines.h"

#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "sorvan/state/product.h"

namespace sorvan {
namespace {

constexpr int kRaceNameWidth = 40;
// All of a race line but the class digit and the mode, which close it.
constexpr int kRaceFieldsLength = 142;
// A simulated race is run on good going in fine weather, and has no laps.
constexpr TextView kSimulatedGoingAndWeather = "11";
// The replay has room for nine full-width characters of a horse's name.
constexpr FieldSpan kReplayedName{RunnerLine::kBamei.Position, 18};

// Chooses the colours of the saddle cloths.
char ClassDigit(TextView name, TextView grade) {
    if (name.Contains("東京優駿"_t)) return '0';
    if (grade == "A") {
        for (const TextView classic : {"桜花賞"_t, "優駿牝馬"_t, "皐月賞"_t, "菊花賞"_t}) {
            if (name.Contains(classic)) return '5';
        }
        return '2';
    }
    if (grade == "B") return '3';
    if (grade == "C") return '4';
    if (grade == "E") return '1';
    return '0';
}

// The replay draws every track above 22 on dirt and shows its dirt going. Jump races aren't replayed.
FieldSpan ReplayGoing(const RaceLine& race) {
    return race.TrackCode() <= RaceLine::kLastTurfTrack ? RaceLine::kSibaBabaCode : RaceLine::kDirtBabaCode;
}

}  // namespace

Text ReplayHeader() {
    return ProductName + "　　　　　　Ver"_t + VersionText;
}

Text ReplayRaceLine(const RaceLine& race, int runners, ReplayMode mode) {
    const TextView line = race.Line();
    const Text name =
        PadSpace(Pad::Right, kRaceNameWidth, GetRaceNameShort(line, {.WithKai = true, .WithGrade = true}));
    Text result = FixedField(line, RaceLine::kRaceKey) + name + FixedField(line, RaceLine::kJyuryoCode) +
                  FixedField(line, RaceLine::kKyori) + FixedField(line, RaceLine::kTrackCode) +
                  PadZero(Pad::Left, 2, runners);
    if (mode == ReplayMode::Simulation) {
        result += kSimulatedGoingAndWeather + Text(RaceLine::kLapTimes.Length, ' ');
    } else {
        result += FixedField(line, ReplayGoing(race)) + FixedField(line, RaceLine::kTenkoCode) +
                  FixedField(line, RaceLine::kLapTimes);
    }
    result = PadSpace(Pad::Right, kRaceFieldsLength, result);
    result += ClassDigit(result.Left(kRaceFieldsLength), race.GradeCode());
    result += static_cast<char>(mode);
    return result;
}

Text ReplaySilks::Next(const RunnerLine& runner) {
    const Text code = assigner_.Next(runner).Left(12);
    return code.Length() == 12 ? code : Text(12, '0');
}

Text FixedField(TextView line, FieldSpan span) {
    return PadSpace(Pad::Right, span.Length, line.Field(span));
}

Text ReplayRunnerHead(const RunnerLine& runner) {
    const TextView line = runner.Line();
    return PadSpace(Pad::Left, 2, line.Field(RunnerLine::kUmaban)) + FixedField(line, RunnerLine::kWakuban) +
           FixedField(line, kReplayedName) + FixedField(line, RunnerLine::kSexCode) +
           FixedField(line, RunnerLine::kFutan) + FixedField(line, RunnerLine::kBlinker) +
           FixedField(line, RunnerLine::kKisyuRyakusyo) + FixedField(line, RunnerLine::kMinaraiCode);
}

}  // namespace sorvan
