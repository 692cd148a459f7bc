// The replay file that the replay program plays: written for a stored race and for the prediction's simulation.
#pragma once

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "common/silks/silks_code.h"

namespace sorvan {

inline constexpr TextView kReplayFileName = "ravelo.dat";
// The replay draws a race of 3 to 18 runners.
inline constexpr int kReplayRunnersMin = 3;
inline constexpr int kReplayRunnersMax = 18;

enum class ReplayMode : char { Race = '0', Simulation = '1' };

// The product, six full-width spaces, "Ver" and the version.
Text ReplayHeader();
// 144 bytes. `runners` is the number of runner lines that follow it.
Text ReplayRaceLine(const RaceLine& race, int runners, ReplayMode mode);

// The 12 digits of a runner's silks, from its description or, without one, its frame's colours. Runners come in
// the order of their numbers.
class ReplaySilks {
public:
    Text Next(const RunnerLine& runner);

private:
    SilksAssigner assigner_;
};

// A field at its full width, however short the record is.
Text FixedField(TextView line, FieldSpan span);

// The first 35 bytes, which both kinds of runner line share.
Text ReplayRunnerHead(const RunnerLine& runner);

}  // namespace sorvan
