#include "sorvan/results/data/meeting_days.h"

#include "common/records/race_line.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/text_helpers.h"
#include "sorvan/store/nittei_line.h"

namespace sorvan {
namespace {

using namespace kaisai_column;

constexpr int kMeetingGap = 20;
constexpr int kShownBytes = 14;

// Texts joined by arrows, each change once.
class Sequence {
public:
    void Add(int code, TextView text) {
        if (!text_.IsEmpty() && code == last_) return;
        if (!text_.IsEmpty()) text_ += "→"_t;
        text_ += text;
        last_ = code;
    }
    bool IsEmpty() const { return text_.IsEmpty(); }
    const Text& Joined() const { return text_; }

private:
    Text text_;
    int last_ = -1;
};

Text Cut(TextView text) {
    return text.Length() > kShownBytes ? text.Left(kShownBytes) + ".." : Text(text);
}

bool IsResult(TextView line) {
    return line.StartsWith("RA6") || line.StartsWith("RA7");
}

}  // namespace

Lines ListKaisaiYears(const DataStore& store) {
    Lines years;
    for (const Text& name : GetFileList(store.Paths().NitteiFolder(), "N*.dat")) {
        const Text year = name.Field(2, 4);
        if (std::ranges::find(years, year) == years.end()) years.push_back(year);
    }
    return years;
}

bool IsDayRow(const Lines& row) {
    return !row.empty() && !row[kDate].Trim().IsEmpty();
}

Text MonthDayOf(const Lines& row) {
    if (!IsDayRow(row)) return {};
    const TextView date = row[kDate];
    return ReplaceSpaceZero(Leading::SpacesToZeros, date.Left(2)) +
           ReplaceSpaceZero(Leading::SpacesToZeros, date.Field(5, 2));
}

MeetingDays MakeMeetingDays(const DataStore& store, TextView year, int jyou, TextView link_race_key,
                            const TrackCorrections& corrections) {
    MeetingDays days;
    const SharedFile schedule = store.File(store.Paths().Nittei(year, Courses::Chuo));
    std::optional<YmdDate> previous;
    for (int number = schedule->LineCount() - 1; number >= 1; --number) {
        const NitteiLine day(schedule->WholeLine(number));
        if (day.JyouCode().ToInt(-1) != jyou) continue;
        const SharedFile races = store.File(store.Paths().RaceDay(year + day.MonthDay() + day.JyouCode()));
        if (!IsResult(races->Line(1))) continue;

        Sequence tenko;
        Sequence siba;
        Sequence dirt;
        Text course_kubun;
        bool selected = false;
        for (const TextView line : races->AllLines().subspan(1)) {
            if (!IsResult(line)) continue;
            const RaceLine race(line);
            selected |= !link_race_key.IsEmpty() && race.RaceKey() == link_race_key;
            const int track = race.TrackCode();
            if (track <= RaceLine::kLastTurfTrack) {
                if (siba.IsEmpty()) course_kubun = race.CourseKubun();
                const int code = line.Number(RaceLine::kSibaBabaCode);
                siba.Add(code, GetBabaName(code));
            } else if (track < 50) {
                const int code = line.Number(RaceLine::kDirtBabaCode);
                dirt.Add(code, GetBabaName(code));
            }
            const int code = line.Number(RaceLine::kTenkoCode);
            tenko.Add(code, GetTenkoName(code));
        }

        const YmdDate date = ParseYmd(year + day.MonthDay());
        if (previous && DaysBetween(*previous, date) >= kMeetingGap) {
            days.Rows.emplace_back(static_cast<std::size_t>(kCount));
        }
        previous = date;
        if (selected) days.SelectedRow = static_cast<int>(days.Rows.size());

        const Text hosei = corrections.Get(day.MonthDay(), day.JyouCode());
        days.Rows.push_back({
            ReplaceSpaceZero(Leading::ZerosToSpaces, day.MonthDay().Left(2)) + "月"_t +
                ReplaceSpaceZero(Leading::ZerosToSpaces, day.MonthDay().Right(2)) + "日"_t,
            ZenkakuNumber(day.Kaiji().ToInt()) + "回"_t + GetJyouName(day.JyouCode()) +
                ZenkakuNumber(day.Nichiji().ToInt()) + "日目"_t,
            Cut(tenko.Joined()),
            siba.IsEmpty() ? Text("なし"_t) : Cut(course_kubun + siba.Joined()),
            dirt.IsEmpty() ? Text("なし"_t) : Cut(dirt.Joined()),
            correction::CellOfPart(correction::TurfPart(hosei)),
            correction::CellOfPart(correction::DirtPart(hosei)),
        });
    }
    return days;
}

}  // namespace sorvan
