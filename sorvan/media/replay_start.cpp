#include "sorvan/media/replay_start.h"

#include "platform/ui/message_box.h"
#include "sorvan/media/replay_file.h"
#include "sorvan/windows/ravelo_start.h"

namespace sorvan {

void PlayReplay(const Services& services, TextView race_key) {
    const Path& folder = services.State.Roots.ProgramFolder;
    if (!RaveloInstalled(folder)) return;
    const ReplayFile replay = MakeReplayFile(services.Store.GetRaceData(race_key));
    if (!replay.Refusal.IsEmpty()) return ShowMessage(replay.Refusal);
    StartRavelo(folder, replay.File);
}

}  // namespace sorvan
