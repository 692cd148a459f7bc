#include "sorvan/shell/schedule/race_list.h"

#include <cstdint>
#include <utility>

#include "common/records/flash_lines.h"
#include "common/text/code_names.h"
#include "common/text/race_facts.h"
#include "common/text/race_name.h"
#include "common/text/text_helpers.h"
#include "sorvan/shell/schedule/registrations.h"

namespace sorvan {
namespace {

constexpr int kRacesOfMeeting = 12;
constexpr int kListNameBytes = 16;

struct Going {
    int Tenko = 0;
    int Siba = 0;
    int Dirt = 0;
};

struct Announcement {
    Going Latest;
    Text Time;  // mmddhhmm
};

// The times tell no year: one of a later month and day than the race day's was made in the December before it.
std::int64_t AnnouncedAt(TextView mmddhhmm, RaceKeyView day) {
    const int year = day.Year().ToInt() - (mmddhhmm.Left(4) > day.MonthDay() ? 1 : 0);
    return std::int64_t{year} * 100'000'000 + mmddhhmm.ToInt();
}

Announcement ReadWeather(const DataStore& store, TextView day_jyou_key) {
    Announcement announced;
    std::int64_t latest = -1;
    const SharedFile file = store.File(store.Paths().Sokuhou(day_jyou_key, "WE"));
    for (const TextView line : file->AllLines()) {
        const WeatherLine weather(line);
        if (weather.Key().DayJyouKey() != day_jyou_key) continue;
        const std::int64_t at = AnnouncedAt(weather.HappyoTime(), RaceKeyView(day_jyou_key));
        if (at <= latest) continue;
        latest = at;
        announced.Time = weather.HappyoTime();
        if (weather.TenkoCode() != 0) announced.Latest.Tenko = weather.TenkoCode();
        if (weather.SibaBabaCode() != 0) announced.Latest.Siba = weather.SibaBabaCode();
        if (weather.DirtBabaCode() != 0) announced.Latest.Dirt = weather.DirtBabaCode();
    }
    return announced;
}

Text GoingCaption(const Announcement& announced) {
    const Going& going = announced.Latest;
    Text caption;
    if (going.Tenko != 0) caption += Format("{}　", GetTenkoName(going.Tenko));
    if (going.Siba != 0) caption += Format("芝・{}　", GetBabaName(going.Siba));
    if (going.Dirt != 0) caption += Format("ダ・{}　", GetBabaName(going.Dirt));
    if (caption.IsEmpty()) return caption;
    return Format("{}({}:{})", caption, announced.Time.Field(5, 2), announced.Time.Field(7, 2));
}

RaceState StateOf(RaceLine race) {
    switch (race.DataKubun().At(1)) {
        case '1':
        case '2': return RaceState::Coming;
        case '3': return RaceState::FirstThree;
        case '4': return RaceState::FirstFive;
        case '9': return RaceState::Cancelled;
        default: return RaceState::Final;
    }
}

// A name longer than the list's room gives up the "以下" after its money class and writes "クラス" and "（牝）" in half
// width, so that "４歳以上 500万", "３歳以上2勝ｸﾗｽ" and "３歳以上2勝(牝)" show whole.
Text ListName(Text name) {
    const auto shorten = [&name](TextView ending, TextView shorter) {
        if (name.Length() > kListNameBytes && name.EndsWith(ending)) {
            name = name.View().Left(name.Length() - ending.Length()) + shorter;
        }
    };
    shorten("万以下"_t, "万"_t);
    shorten("勝クラス"_t, "勝ｸﾗｽ"_t);
    shorten("（牝）"_t, "(牝)"_t);
    return LeftWholeCharacters(name, kListNameBytes);
}

ListedRace ListRace(RaceLine race) {
    return {.RaceKey = race.RaceKey(),
            .Name = ListName(GetRaceNameShort(race.Line(), {.WithGrade = true})),
            .Track = GetTrackName(race.TrackCode()),
            .Kyori = race.Kyori(),
            .Tousu = GetTousu(race.Line()),
            .State = StateOf(race),
            .HassoTime = race.HassoTime()};
}

void ApplyChanges(const DataStore& store, ListedRace& race) {
    const SharedFile times = store.File(store.Paths().Sokuhou(race.RaceKey, "TC"));
    for (const TextView line : times->AllLines()) {
        if (const TimeChangeLine change(line); change.RaceKey() == race.RaceKey) race.HassoTime = change.HassoTime();
    }
    const SharedFile courses = store.File(store.Paths().Sokuhou(race.RaceKey, "CC"));
    for (const TextView line : courses->AllLines()) {
        if (const CourseChangeLine change(line); change.RaceKey() == race.RaceKey) {
            race.Kyori = change.Kyori();
            race.Track = GetTrackName(change.TrackCode());
        }
    }
}

// Weather and going are shown on the first race that they apply to, and again when they change.
void ShowGoing(ListedRace& listed, RaceLine race, const Going& announced, Going& shown) {
    const auto if_new = [](int code, int& last) { return code >= 1 && std::exchange(last, code) != code ? code : 0; };
    const auto own_or = [](int own, int otherwise) { return own != 0 ? own : otherwise; };
    int tenko = own_or(race.TenkoCode(), announced.Tenko);
    if (tenko == 4 || tenko == 6) --tenko;  // light rain and light snow have no icons of their own
    listed.Tenko = if_new(tenko, shown.Tenko);
    listed.SibaBaba = if_new(own_or(race.SibaBabaCode(), listed.Track == "芝"_t ? announced.Siba : 0), shown.Siba);
    listed.DirtBaba = if_new(own_or(race.DirtBabaCode(), listed.Track == "ダ"_t ? announced.Dirt : 0), shown.Dirt);
}

Text MeetingHeader(RaceKeyView key, TextView columns) {
    return Format("{}回{}{}日　 {}", ZenkakuNumber(key.Kaiji().ToInt()), GetJyouName(key.JyouCode()),
                  ZenkakuNumber(key.Nichiji().ToInt()), columns);
}

void PutByRaceNumber(RaceList& list, int meeting, ListedRace race) {
    const int number = RaceKeyView(race.RaceKey).RaceNum().ToInt();
    if (number < 1 || number > kRacesOfMeeting) return;
    list.Rows.resize(kRacesOfMeeting);
    list.Rows[number - 1].Label = Format("  　{:2}Ｒ", number);
    list.Rows[number - 1].Races[meeting] = std::move(race);
}

void PutLocalRace(RaceList& list, ListedRace race) {
    const RaceKeyView key(race.RaceKey);
    const int number = key.RaceNum().ToInt();
    Text label = GetJyouName(key.JyouCode()) + (number != 0 ? Format("{:2}Ｒ", number) : Text("    ")) + key.JyouCode();
    list.Rows.push_back({std::move(label), {std::move(race)}});
}

void AddRegisteredRaces(RaceList& list, const DataStore& store, int meeting, TextView day_jyou_key) {
    const SharedFile file = store.File(store.Paths().Tokubetu());
    for (const TextView line : file->AllLines()) {
        const TokubetuLine registration(line);
        if (registration.Key().DayJyouKey() != day_jyou_key) continue;
        if (list.Headers[meeting].IsEmpty()) {
            list.Headers[meeting] = MeetingHeader(registration.Key(), "距離 　　　 頭"_t);
        }
        ListedRace race = ListRace(RaceLine(AsRaceLine(registration)));
        race.Tousu = registration.TorokuTousu();
        race.State = RaceState::Registered;
        PutByRaceNumber(list, meeting, std::move(race));
    }
}

void AddStoredRaces(RaceList& list, const DataStore& store, int meeting, TextView day_jyou_key, CourseView view) {
    const SharedFile file = store.File(store.Paths().RaceDay(day_jyou_key));
    if (file->LineCount() == 0) return;
    const Announcement announced = ReadWeather(store, day_jyou_key);
    list.Going[meeting] = GoingCaption(announced);

    Going shown;
    for (const TextView line : file->AllLines().subspan(1)) {
        const RaceLine race(line);
        if (race.Kind() != "RA" || race.IsDeletion() || race.Key().RaceNum() == "00") continue;
        if (list.Headers[meeting].IsEmpty()) {
            list.Headers[meeting] = view.IsLocal() ? Text("地方競馬　 　　距離 馬場　 頭"_t)
                                                   : MeetingHeader(race.Key(), "距離 馬場　 頭"_t);
        }
        ListedRace listed = ListRace(race);
        if (race.DataKubun() == "2") ApplyChanges(store, listed);
        ShowGoing(listed, race, announced.Latest, shown);
        view.IsLocal() ? PutLocalRace(list, std::move(listed)) : PutByRaceNumber(list, meeting, std::move(listed));
    }
}

}  // namespace

Text ListedRace::DistanceText() const {
    return Format("{:2}", Kyori / 100);
}

Text ListedRace::StateText() const {
    switch (State) {
        case RaceState::Registered: return "登 録"_t;
        case RaceState::FirstThree: return "確定3"_t;
        case RaceState::FirstFive: return "確定5"_t;
        case RaceState::Final: return "確 定"_t;
        case RaceState::Cancelled: return "中 止"_t;
        case RaceState::Coming: break;
    }
    if (HassoTime.ToInt() == 0) return {};  // not set yet
    return Format("{}:{}", HassoTime.Left(2), HassoTime.From(3));
}

std::optional<int> ListedRace::MinutesToPost(const LocalTime& now) const {
    if (RaceKeyView(RaceKey).Date() != now.Date()) return std::nullopt;
    return (HassoTime.Number(1, 2) - now.Hour) * 60 + HassoTime.Number(3, 2) - now.Minute;
}

RaceList MakeRaceList(const DataStore& store, const MeetingDay& day, CourseView view) {
    RaceList list;
    if (view.IsLocal()) {
        AddStoredRaces(list, store, 0, day.Date + "00", view);
        std::ranges::stable_sort(list.Rows,
                                 [](const RaceListRow& a, const RaceListRow& b) { return a.Label < b.Label; });
        return list;
    }
    for (int meeting = 0; meeting < kMeetingsOfDay; ++meeting) {
        const Text key = day.DayJyouKey(meeting);
        if (key.IsEmpty()) continue;
        day.Registration ? AddRegisteredRaces(list, store, meeting, key)
                         : AddStoredRaces(list, store, meeting, key, view);
    }
    return list;
}

}  // namespace sorvan
