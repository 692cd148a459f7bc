#include "sorvan/media/logic/patrol_index.h"

#include "common/records/keys.h"

namespace sorvan {
namespace {

TextView KindLetter(PatrolKind kind) {
    if (kind == PatrolKind::Side) return "p";
    return "a";
}

}  // namespace

Text PatrolAddress(TextView site, TextView race_key, PatrolKind kind) {
    const RaceKeyView key(race_key);
    const TextView host = site.EndsWith("/") ? site.Left(site.Length() - 1) : site;
    return host + "/JRADB/asx/" + key.Year() + "/" + key.JyouCode() + "/" + key.Year() + key.Kaiji() + key.JyouCode() +
           key.Nichiji() + key.RaceNum() + KindLetter(kind) + ".asx";
}

bool MayHavePatrolVideo(TextView race_key) {
    const RaceKeyView key(race_key);
    return key.JyouCode().ToInt(11) <= 10 && key.YearMonth() > "200608";
}

bool NamesPatrolVideo(std::string_view answer) {
    return answer.find(".wmv") != std::string_view::npos;
}

}  // namespace sorvan
