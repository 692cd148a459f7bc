#include "sorvan/racecard/logic/selector_items.h"

#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kNearDays = 2;
constexpr TextView kLayoutExtension = ".cde";

SelectorList NotFound(const Path& file) {
    return {.Message = Format("ファイルが見つかりません。\n\n{}", ToText(file))};
}

SelectorItem MeetingItem(RaceKeyView key) {
    const int day = key.Nichiji().ToInt();
    return {Format("{:2}/{:2} {}回{}{}{}", key.Month().ToInt(), key.Day().ToInt(), key.Kaiji().ToInt(),
                   GetJyouName(key.JyouCode()), day, day < 10 ? "日"_t : TextView(" ")),
            key.KaisaiKey()};
}

SelectorItem RaceItem(RaceRecordLine race) {
    const Text caption = Format("{:2}R {}", race.RaceNum(), GetRaceNameShort(race.Line(), {.WithGrade = true}));
    return {PadSpace(Pad::Right, kRaceCaptionLength, LeftWholeCharacters(caption, kRaceCaptionLength)), race.RaceKey(),
            race.DataKubun() == "6" || race.DataKubun() == "7"};
}

SelectorList ListRegistrationDays(const DataStore& store) {
    const Path path = store.Paths().Tokubetu();
    if (!FileExists(path)) return NotFound(path);
    const SharedFile file = store.File(path);
    SelectorList list;
    for (const TextView line : file->AllLines()) {
        const RaceRecordLine race(line);
        const auto is_its_day = [&](const SelectorItem& item) { return item.Key == race.Key().KaisaiKey(); };
        if (race.Kind() == "TK" && std::ranges::none_of(list.Items, is_its_day)) {
            list.Items.push_back(MeetingItem(race.Key()));
        }
    }
    return list;
}

SelectorList ListRaceDays(const DataStore& store, RaceKeyView race) {
    SelectorList list;
    for (const Text& day_key : store.ListRaceDayKeys(race.Year())) {
        const RaceKeyView day(day_key);
        if (day.JyouCode() == "00" || std::abs(DaysBetween(ParseYmd(race.Date()), ParseYmd(day.Date()))) > kNearDays) {
            continue;
        }
        const SharedFile file = store.File(store.Paths().RaceDay(day_key));
        const auto lines = file->AllLines();
        const auto first = std::ranges::find_if(lines, [](TextView line) { return RecordLine(line).Kind() == "RA"; });
        if (first != lines.end()) list.Items.push_back(MeetingItem(RaceRecordLine(*first).Key()));
    }
    return list;
}

bool IsListed(RaceRecordLine race, RaceKeyView day, RaceSource source) {
    if (race.Key().DayJyouKey() != day.DayJyouKey()) return false;
    if (source == RaceSource::Registrations) return true;
    return race.Kind() == "RA" && !race.IsDeletion() && race.RaceNum() != 0;
}

}  // namespace

SelectorList ListMeetings(const DataStore& store, TextView race_key, RaceSource source) {
    return source == RaceSource::Registrations ? ListRegistrationDays(store)
                                               : ListRaceDays(store, RaceKeyView(race_key));
}

SelectorList ListRaces(const DataStore& store, TextView kaisai_key, RaceSource source) {
    const StorePaths& paths = store.Paths();
    const CheckedPath path = source == RaceSource::Registrations ? paths.Tokubetu() : paths.RaceDay(kaisai_key);
    if (!path || !FileExists(*path)) return NotFound(path.value_or(Path()));
    const SharedFile file = store.File(path);
    SelectorList list;
    for (const TextView line : file->AllLines()) {
        const RaceRecordLine race(line);
        if (IsListed(race, RaceKeyView(kaisai_key), source)) list.Items.push_back(RaceItem(race));
    }
    return list;
}

Lines ListLayouts(const Folders& roots) {
    const Path list = roots.LayoutFolder() / "CDEList.dat";
    const Path delivered = roots.EditorFolder / "CDEList.dat";
    if (!FileExists(list) && FileExists(delivered)) CopyFileTo(delivered, list);
    Lines names;
    for (const Text& line : ReadLines(list)) {
        const Text name = line.Left(line.Length() - kLayoutExtension.Length());
        const bool in_folder = !ToPath(line).has_parent_path();
        // An entry from Windows may spell the extension otherwise.
        if (in_folder && FileExists(LayoutFile(roots, name))) names.push_back(name);
    }
    return names;
}

Path LayoutFile(const Folders& roots, TextView name) {
    return FindFile(roots.LayoutFolder(), name + kLayoutExtension);
}

}  // namespace sorvan
