// Whether the racing authority's video index holds patrol videos of a race: the side view ("p") and the view from
// all round the course ("a"). The index answers with a playlist that names the video, or with something else.
#pragma once

#include <array>

#include "platform/text.h"

namespace sorvan {

enum class PatrolKind { Side, AllRound };
inline constexpr std::array kPatrolKinds{PatrolKind::Side, PatrolKind::AllRound};

// The playlist's address on the authority's site.
Text PatrolAddress(TextView site, TextView race_key, PatrolKind kind);

// The index keeps patrol videos of central races from September 2006 on.
bool MayHavePatrolVideo(TextView race_key);

// The whole answer counts, however it arrived.
bool NamesPatrolVideo(std::string_view answer);

struct PatrolVideos {
    bool Side = false;
    bool AllRound = false;

    bool Any() const { return Side || AllRound; }
    bool& Of(PatrolKind kind) { return kind == PatrolKind::Side ? Side : AllRound; }
    bool Of(PatrolKind kind) const { return kind == PatrolKind::Side ? Side : AllRound; }
};

}  // namespace sorvan
