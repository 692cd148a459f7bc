#include "sorvan/media/logic/video_address.h"

#include <array>
#include <chrono>

#include "common/records/race_line.h"
#include "common/records/year_schedule_line.h"
#include "common/text/dates.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

constexpr int kFirstYearOfRegularVideos = 2002;
constexpr int kLocalCourse = 11;  // what a course code that isn't a number counts as
constexpr TextView kHighSince = "20070629";
constexpr int kWeeksInHalfYear = 26;

// By the weekday of the race, from Sunday: the days until the high-resolution video is out, and the days during
// which the race still lies in the weekly part of the service.
struct WeekdayWait {
    int HighWait;
    int RecentSpan;
};
constexpr std::array<WeekdayWait, 7> kWeekdayWaits{{{1, 2}, {1, 2}, {1, 2}, {1, 6}, {4, 5}, {3, 4}, {2, 3}}};

// The central courses are those up to 10; a code that is no number is a local one.
bool IsCentralCourse(TextView code) {
    return code.ToInt(kLocalCourse) < kLocalCourse;
}

// The big races of local courses that the service keeps, and their codes in its archive.
bool IsLocalVideo(const RaceLine& race, TextView name) {
    const int year = race.Key().Year().ToInt();
    const auto named = [&name](std::initializer_list<TextView> names) {
        return std::ranges::any_of(names, [&name](TextView wanted) { return name.Contains(wanted); });
    };
    if (year == 1995) return named({"帝王賞"_t, "南部杯"_t, "東京大賞典"_t});
    if (year == 1996) return named({"川崎記念"_t, "帝王賞"_t, "南部杯"_t, "ダービーグランプリ"_t, "東京大賞典"_t});
    if (year < 1997) return named({"帝王賞"_t});
    const int course = race.JyouCode().ToInt(0);
    const TextView grade = race.GradeCode();
    return course != 0 && (grade == "A" || grade == "B" || grade == "C");
}

Text LocalSuffix(int year, TextView name) {
    if (year < 2004) {
        if (year == 1995 && name.Contains("南部杯"_t)) return "a";
        return name.Contains("ＪＢＣクラシック"_t) ? "y" : "x";
    }
    if (year == 2005 && name.Contains("帝王賞"_t)) return "9b";
    if (year == 2005 && name.Contains("北海道スプリント"_t)) return "b_s";
    return {};
}

Text RaceNumberSuffix(TextView race_number) {
    switch (race_number.ToInt()) {
        case 10: return "a";
        case 11: return "b";
        case 12: return "c";
        default: return race_number.Field(2, 1);
    }
}

bool IsEasternCourse(TextView code) {
    return code == "03" || code == "04" || code == "05" || code == "06";
}

}  // namespace

int WeekdayOf(TextView yyyymmdd) {
    using namespace std::chrono;
    const YmdDate date = ParseYmd(yyyymmdd);
    const year_month_day day{year(date.Year), month(static_cast<unsigned>(date.Month)),
                             std::chrono::day(static_cast<unsigned>(date.Day))};
    return static_cast<int>(weekday(sys_days(day)).c_encoding());
}

int WeekNumber(TextView race_key, const Lines& schedule) {
    const RaceKeyView key(race_key);
    const bool race_in_east = IsEasternCourse(key.JyouCode());
    const bool in_2007 = key.Year() == "2007";
    Text counted;  // month-day, course, meeting and day, then "*"
    Text last_date;
    const auto count = [&counted](TextView day) { counted += day + "*"; };
    for (const Text& line : schedule) {
        const YearScheduleLine ys(line);
        const RaceKeyView day(ys.KaisaiKey());
        const TextView data_kind = ys.DataKubun();
        if ((data_kind == "9" || data_kind == "0") && IsEasternCourse(day.JyouCode()) && race_in_east) continue;
        if (day.MonthDay() > key.MonthDay()) break;
        if (day.MonthDay() == last_date) continue;
        if (!IsEasternCourse(day.JyouCode())) continue;
        if (counted.Contains(ys.KaisaiKey().Field(9, 6) + "*")) continue;
        const TextView meeting_day = ys.KaisaiKey().Field(5, 10);
        if (in_2007) {
            if (meeting_day == "0113060104") count("0109060108");
            if (day.MonthDay() == "1008" || day.MonthDay() == "1125") {
                last_date = day.MonthDay();
                continue;
            }
        }
        count(meeting_day);
        last_date = day.MonthDay();
    }
    return (counted.Length() / 11 + 1) / 2;
}

namespace {

// The race's file within the service, up to its race's own suffix: by its day and course among the local courses'
// races, by its year, course and day in the G1 archive, and otherwise by the half year and week of the weekly part.
Text PathBeforeRaceNumber(const VideoAddressInput& input, const RaceKeyView& own, bool local_video,
                          bool from_g1_archive) {
    const auto second_digit = [](TextView two_digits) { return two_digits.Field(2, 1); };
    const TextView short_year = own.ShortYear();
    const Text meeting_day = second_digit(own.Kaiji()) + second_digit(own.Nichiji());
    if (local_video) return "nar/meta/" + short_year + "/" + own.DayJyouKey();
    if (from_g1_archive) {
        return "g1/meta/" + (input.High ? TextView("l") : TextView("s")) + "/" + short_year +
               second_digit(own.JyouCode()) + meeting_day;
    }
    const int week = WeekNumber(input.RaceKey, *input.Schedule);
    const char half = own.Month().ToInt() > 6 || week > kWeeksInHalfYear ? '2' : '1';
    // Here a course is named by its code's second digit, and the tenth, whose second digit is 0, by a letter.
    const TextView course_char = own.JyouCode() == "10" ? TextView("a") : second_digit(own.JyouCode());
    return short_year + half + "/" + PadZero(Pad::Left, 2, week) + "/meta/" + short_year + course_char + meeting_day;
}

}  // namespace

VideoAddress BuildVideoAddress(const VideoAddressInput& input) {
    using Outcome = VideoAddress::Outcome;
    const RaceLine race(input.RaceLine);
    const RaceKeyView key(input.RaceKey);
    const Text name = ZenkakuTrim(race.Hondai());
    const TextView race_date = race.Date();
    const int days_since = DaysBetween(ParseYmd(input.Today), ParseYmd(race_date));
    const WeekdayWait wait = kWeekdayWaits[static_cast<std::size_t>(WeekdayOf(race_date))];
    const bool waited_for_high = days_since >= wait.HighWait;

    bool local_video = false;
    bool g1_archive = false;
    bool high = false;
    if (IsCentralCourse(race.JyouCode())) {
        if (race.GradeCode() == "A") {
            g1_archive = key.Year().ToInt() < kFirstYearOfRegularVideos || (input.High && waited_for_high);
        } else {
            high = input.High && race_date > kHighSince && waited_for_high;
        }
    } else {
        local_video = IsLocalVideo(race, name);
    }

    VideoAddress result;
    const bool recent = days_since < wait.RecentSpan;
    // A race of the G1 archive lies in the weekly part of the service while it is recent, as every regular one does.
    const bool regular_video = !local_video && !g1_archive;
    const bool from_g1_archive = g1_archive && !recent;
    const bool weekly_path = !local_video && !from_g1_archive;
    if (regular_video && (key.Year().ToInt() < kFirstYearOfRegularVideos || !IsCentralCourse(key.JyouCode()))) {
        return result;
    }
    if (weekly_path && input.Schedule == nullptr) {
        result.Result = Outcome::Refused;
        result.Message = "スケジュールデータが見つかりません。"_t;
        return result;
    }
    if (regular_video) {
        const int data_kind = race.DataKubun().ToInt();
        if (data_kind <= 3) {
            result.Result = Outcome::Refused;
            result.Message =
                "成績データがありません。\n全着順が確定している場合は、速報データをダウンロードしてください。"_t;
            return result;
        }
        if (data_kind == 4 || data_kind == 5) {
            result.Notice =
                "レース映像が、まだ配信されていない場合があります。\n"
                "「準備完了」のまま再生が開始しない場合は、配信（レース終了約30分後）までお待ち下さい。"_t;
        }
    }

    const RaceKeyView own = race.Key();
    Text address = Text(input.ContentsUrl) + PathBeforeRaceNumber(input, own, local_video, from_g1_archive);
    Text suffix = local_video ? LocalSuffix(own.Year().ToInt(), name) : Text();
    if (suffix.IsEmpty()) suffix = RaceNumberSuffix(own.RaceNum());
    address += suffix;
    if (high && !recent) address += "_h";
    address += TextView(address).StartsWith("mms") ? TextView(".wmv") : TextView(".wvx");

    result.Result = Outcome::Found;
    result.Address = std::move(address);
    return result;
}

}  // namespace sorvan
