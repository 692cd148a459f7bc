#include "sorvan/racecard_panels/data/hanro_rows.h"

#include <cstring>
#include <limits>

#include "common/records/hanro_line.h"
#include "common/records/keys.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/race_facts.h"
#include "common/text/text_helpers.h"

namespace sorvan {
namespace {

using namespace hanro_column;

// A month index has a line of entries for each birth year, one for each gallop of its horses: the day, the time and
// the horse id, then "*". A day file's index line has the same cells without the day.
constexpr int kMonthEntryWidth = HanroLine::kDayTimeAndHorse.Length + 1;
constexpr int kDayCellWidth = HanroLine::kTimeAndHorse.Length + 1;
constexpr int kEntryDayBytes = HanroLine::kDayTimeAndHorse.Length - HanroLine::kTimeAndHorse.Length;
constexpr int kEntryUmaKeyAt = HanroLine::kDayTimeAndHorse.Length - kUmaKeyLength;  // from the entry's start
// A horse comes into training in the year it turns two: no year before it is searched.
constexpr int kFirstGallopAge = 2;
constexpr std::int64_t kLineEnd = 2;
// The marks of the centre's cell: every row is made as not the fastest, and the marking sets the week's best.
constexpr TextView kFastest = "1";
constexpr TextView kNotFastest = "0";
static_assert(kFastest.Length() == kMarkBytes && kNotFastest.Length() == kMarkBytes);

struct Gallop {
    Text Date;          // yyyymmdd
    Text TimeAndHorse;  // hhmm and the horse id: the gallop's key in its day file
};

// The first cell from `from` on, of an index line with a cell every `width` bytes, on whose bytes there is `key`.
// Lines of a day or a month hold thousands of cells for one horse's few: the last eight bytes of the key, which is
// longer, are compared in one step first, as keys differ most there.
std::optional<std::size_t> FindCellFrom(std::string_view line, std::size_t from, std::size_t width,
                                        std::string_view key) {
    if (from + key.size() > line.size()) return std::nullopt;
    const std::size_t tail = key.size() - sizeof(std::uint64_t);
    std::uint64_t last = 0;
    std::memcpy(&last, key.data() + tail, sizeof last);
    const std::size_t final_at = line.size() - key.size();
    for (std::size_t at = from; at <= final_at; at += width) {
        std::uint64_t here = 0;
        std::memcpy(&here, line.data() + at + tail, sizeof here);
        if (here == last && std::memcmp(line.data() + at, key.data(), key.size()) == 0) return at;
    }
    return std::nullopt;
}

// Each of those cells from `first` on, by its distance from `first`.
template <class Found>
void ForEachCell(std::string_view line, std::size_t first, std::size_t width, std::string_view key, Found found) {
    for (auto at = FindCellFrom(line, first, width, key); at; at = FindCellFrom(line, *at + width, width, key)) {
        found(*at - first);
    }
}

int DaysBefore(TextView race_date, TextView date) {
    return DaysBetween(ParseYmd(race_date), ParseYmd(date));
}

// The month indexes of a year that the store has, with the month of each.
std::vector<std::pair<Text, SharedFile>> MonthIndexes(const DataStore& store, int year) {
    std::vector<std::pair<Text, SharedFile>> months;
    const CheckedPath first = store.Paths().HanroMonthIndex(Format("{:04}01", year));
    if (!first || !FolderExists(first->parent_path())) return months;
    for (int month = 1; month <= 12; ++month) {
        const Text yyyymm = Format("{:04}{:02}", year, month);
        SharedFile index = store.File(store.Paths().HanroMonthIndex(yyyymm));
        if (index->LineCount() > 0) months.emplace_back(yyyymm.From(5), std::move(index));
    }
    return months;
}

TextView FindBirthYearLine(const StoreFile& index, TextView birth_year) {
    // The birth year of a line is that of its first entry's horse.
    for (const TextView line : index.AllLines()) {
        if (UmaKeyView(line.From(kEntryUmaKeyAt + 1)).BirthYear() == birth_year) return line;
    }
    return {};
}

std::vector<Gallop> CollectGallops(const DataStore& store, const HanroHorse& horse, HanroPeriod period,
                                   TextView since_date, int this_year) {
    std::vector<Gallop> gallops;
    const TextView birth_year = UmaKeyView(horse.UmaKey).BirthYear();
    if (horse.UmaKey.Length() != kUmaKeyLength || birth_year.ToInt() < 1900) return gallops;
    const int since_year = since_date.Number(1, 4);
    const std::string key = std::string(horse.UmaKey.Bytes()) + '*';
    for (int year = birth_year.ToInt() + kFirstGallopAge; year <= this_year; ++year) {
        if (period.ByDays() && DaysBefore(horse.RaceDate, Format("{:04}1231", year)) > period.DayLimit) {
            continue;
        }
        if (period.ByRuns() && (since_year == 0 || since_year > year)) continue;
        for (const auto& [month, index] : MonthIndexes(store, year)) {
            const TextView line = FindBirthYearLine(*index, birth_year);
            ForEachCell(line.Bytes(), kEntryUmaKeyAt, kMonthEntryWidth, key, [&](std::size_t at) {
                const TextView entry = line.Field(static_cast<int>(at) + 1, kMonthEntryWidth);
                const Text date = Format("{:04}", year) + month + entry.Left(kEntryDayBytes);
                if (period.ByDays() && DaysBefore(horse.RaceDate, date) > period.DayLimit) {
                    return;
                }
                if (period.ByRuns() && (date.ToInt() < since_date.ToInt() || date.ToInt() == 0)) {
                    return;
                }
                gallops.push_back({date, entry.Field(kEntryDayBytes + 1, HanroLine::kTimeAndHorse.Length)});
            });
        }
    }
    return gallops;
}

// A horse has a few gallops on a day of thousands: the cells are scanned, which is quicker than hashing them all.
std::optional<int> FindDayCell(const StoreFile& day, TextView time_and_horse) {
    const std::string key = std::string(time_and_horse.Bytes()) + '*';
    const std::optional<std::size_t> at = FindCellFrom(day.Line(0).Bytes(), 0, kDayCellWidth, key);
    return at ? std::optional(static_cast<int>(*at / kDayCellWidth)) : std::nullopt;
}

// Where the lines of a day file of that size stand when each ends in CR LF, as the download writes them: the index
// line, then a record for each of its cells.
std::optional<LinePlaces> DayPlaces(const FileStamp& stamp) {
    constexpr std::int64_t kRecordLine = HanroLine::kLength + kLineEnd;
    const std::int64_t cells_and_records = stamp.Size - kLineEnd;
    if (cells_and_records < 0 || cells_and_records % (kDayCellWidth + kRecordLine) != 0 ||
        stamp.Size >= std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    const std::int64_t gallops = cells_and_records / (kDayCellWidth + kRecordLine);
    const std::int64_t first_record = gallops * kDayCellWidth + kLineEnd;
    LinePlaces places{.Of = stamp, .Starts = std::vector<std::uint32_t>(static_cast<std::size_t>(gallops) + 2)};
    for (std::size_t line = 1; line < places.Starts.size(); ++line) {
        places.Starts[line] =
            static_cast<std::uint32_t>(first_record + static_cast<std::int64_t>(line - 1) * kRecordLine);
    }
    return places;
}

// The record of a gallop, as the whole day file gives it, or empty. Nothing when the file has changed since its index
// line was read, or isn't laid out as its places have it: read it whole then.
std::optional<Text> ReadGallop(const FileLines& day, TextView time_and_horse) {
    const std::optional<int> cell = FindDayCell(day.Head(), time_and_horse);
    if (!cell) return Text();
    std::optional<Text> record = day.WholeLine(*cell + 1);
    if (!record) return std::nullopt;
    Text& line = *record;
    // A file read whole gives its line as it stands; one read by places proves them by the index line and the record.
    const bool is_whole = day.Location().empty();
    if (!is_whole &&
        (day.Head().Line(0).Length() != (day.LineCount() - 1) * kDayCellWidth || line.Length() != HanroLine::kLength ||
         HanroLine(line).Field(HanroLine::kTimeAndHorse) != time_and_horse)) {
        return std::nullopt;
    }
    return std::move(line);
}

// "0.52.3(13.2)": a total with the lap of its first furlong.
Text TimeWithLap(int total, int lap) {
    return FormatTime(total, NoTime::Nines) + "(" + FormatTime(lap, NoTime::Nines).Field(3, 4) + ")";
}

Lines MakeGallopRow(HanroLine gallop) {
    const TextView date = gallop.Date();
    const TextView time = gallop.Time();
    Lines row(kCount);
    row[kDate] = date.Left(4) + "/" + ReplaceSpaceZero(Leading::ZerosToSpaces, date.Field(5, 2)) + "/" +
                 ReplaceSpaceZero(Leading::ZerosToSpaces, date.Field(7, 2)) + " " + time.Left(2) + ":" +
                 time.Field(3, 2);
    row[kCenter] = kNotFastest + GetTozaiName(gallop.TresenKubun() + 1);
    row[k800] =
        gallop.HaronTime4() == 0 ? kHanroNoTotal + kHanroNoLap : TimeWithLap(gallop.HaronTime4(), gallop.LapTime4());
    row[k600] = TimeWithLap(gallop.HaronTime3(), gallop.LapTime3());
    row[k400] = TimeWithLap(gallop.HaronTime2(), gallop.LapTime2());
    row[k200] = TimeWithLap(gallop.LapTime1(), gallop.LapTime1());
    return row;
}

Text RaceName(const HanroRace& race) {
    if (race.Ryakusyo3 != "　　　"_t) return PadSpace(Pad::Right, 6, race.Ryakusyo3);
    if (!IsPrizeClass(race.JyokenCode)) {
        return PadSpace(Pad::Right, 6, GetGradeName(race.JyokenCode, race.GradeCode, CharWidth::Half));
    }
    return GetPrizeClassLabel(race.JyokenCode, RaceLine::IsHinbaKigou(race.KigouCode), race.Date());
}

Text ResultText(const HanroRace& race) {
    Text text = RaceName(race) + " " + GetTrackName(race.TrackCode) + PadSpace(Pad::Left, 4, IntToText(race.Kyori)) +
                GetBabaName(race.BabaCode);
    text += race.Ninki >= 1 ? " " + PadSpace(Pad::Left, 2, IntToText(race.Ninki)) + "人 "_t : Text(6, ' ');
    if (race.IjyouCode < 1) return text + PadSpace(Pad::Left, 2, IntToText(race.KakuteiJyuni)) + "着"_t;
    return text + GetIjyouName({race.Chakujun, race.IjyouCode}, Wording::Long);
}

Lines MakeRaceRow(const HanroRace& race) {
    const TextView date = race.Date();
    Lines row(kCount);
    row[kDate] = date.Left(4) + "/" + PadSpace(Pad::Left, 2, IntToText(date.Number(5, 2))) + "/" +
                 PadSpace(Pad::Left, 2, IntToText(date.Number(7, 2)));
    row[kCenter] = kNotFastest + GetJyouName(race.RaceKey.Field(9, 2));
    row[kRace] = race.RaceKey + ResultText(race);
    return row;
}

// Tenths of a second from the total of a time cell; none for a gallop without it.
std::optional<int> GallopTenths(const Lines& row) {
    const Text& cell = row[row[kCenter].Contains("美浦"_t) ? k600 : k800];
    if (cell.Contains(kHanroNoTotal)) return std::nullopt;
    return cell.Number(1, 1) * 600 + (cell.Field(3, 2) + cell.Field(6, 1)).ToInt();
}

void SetMarker(Lines& row, TextView marker) {
    Text& cell = row[kCenter];
    cell = marker + cell.From(kMarkBytes + 1);
}

}  // namespace

const Lines& GetHanroKikanItems() {
    static const Lines items{"すべて表示",    "過去30日以内", "過去60日以内", "過去90日以内", "過去180日以内",
                             "過去270日以内", "過去１年以内", "過去２年以内", "過去３年以内", "前走以後",
                             "２走前以後",    "３走前以後",   "４走前以後",   "５走前以後",   "10走前以後"};
    return items;
}

HanroPeriod HanroPeriod::OfItem(int kikan_item) {
    static constexpr int kDays[] = {30, 60, 90, 180, 270, 365, 730, 1095};
    static constexpr int kRuns[] = {0, 1, 2, 3, 4, 9};
    if (kikan_item >= 1 && kikan_item <= 8) return {.DayLimit = kDays[kikan_item - 1]};
    if (kikan_item >= 9 && kikan_item <= 14) return {.RunIndex = kRuns[kikan_item - 9]};
    return {};
}

HanroRace HanroRace::FromKako(KakoLine run) {
    return {.RaceKey = run.RaceKey(),
            .Ryakusyo3 = run.Ryakusyo3(),
            .JyokenCode = run.JyokenCode(),
            .GradeCode = run.GradeCode(),
            .KigouCode = run.KigouCode(),
            .TrackCode = run.TrackCode(),
            .Kyori = run.Kyori(),
            .BabaCode = run.BabaCode(),
            .Ninki = run.Ninki(),
            .IjyouCode = run.IjyouCode(),
            .KakuteiJyuni = run.KakuteiJyuni(),
            .Chakujun = run.Chakujun()};
}

HanroRace HanroRace::FromRun(RaceLine race, RunnerLine runner) {
    return {.RaceKey = race.RaceKey(),
            .Ryakusyo3 = race.Ryakusyo3(),
            .JyokenCode = race.JyokenCode(),
            .GradeCode = race.GradeCode(),
            .KigouCode = race.KigouCode(),
            .TrackCode = race.TrackCode(),
            .Kyori = race.Kyori(),
            .BabaCode = race.BabaCode(),
            .Ninki = runner.Ninki(),
            .IjyouCode = runner.IjyouCode(),
            .KakuteiJyuni = runner.KakuteiJyuni(),
            .Chakujun = GetChakujun(runner.Line())};
}

std::vector<Lines> MakeHanroRows(const DataStore& store, const HanroHorse& horse, HanroPeriod period, int this_year) {
    // A horse that hasn't run so often sees everything.
    if (period.ByRuns() && std::ssize(horse.Runs) - 1 < period.RunIndex) period = {};
    const TextView since_date = period.ByRuns() ? horse.Runs[static_cast<std::size_t>(period.RunIndex)].Date() : "";

    std::vector<Lines> rows;
    Text day_date;
    CheckedPath day_file;
    SharedLines day;
    for (const Gallop& gallop : CollectGallops(store, horse, period, since_date, this_year)) {
        if (gallop.Date != day_date) {
            day_date = gallop.Date;
            day_file = store.Paths().HanroDay(gallop.Date);
            day = store.LinesOf(day_file, DayPlaces);
        }
        std::optional<Text> record = ReadGallop(*day, gallop.TimeAndHorse);
        if (!record) {
            day = std::make_shared<const FileLines>(store.File(day_file));
            record = ReadGallop(*day, gallop.TimeAndHorse);
        }
        if (!record->IsEmpty()) rows.push_back(MakeGallopRow(HanroLine(*record)));
    }

    for (int run = 0; const HanroRace& race : horse.Runs) {
        const bool too_old =
            period.ByDays() ? DaysBefore(horse.RaceDate, race.Date()) > period.DayLimit : run > period.RunIndex;
        ++run;
        if (!too_old) rows.push_back(MakeRaceRow(race));
    }
    return rows;
}

HanroHorse MakeHanroHorse(const RaceCardModel& model, int slot) {
    const CardRunner& runner = model.Runner(slot);
    HanroHorse horse{.UmaKey = RunnerLine(runner.SeLine).UmaKey(), .RaceDate = RaceLine(model.RaLine).Date()};
    for (int run = 0; run < runner.UmaHeader.KakoCount; ++run) {
        horse.Runs.push_back(HanroRace::FromKako(runner.PastRun(run)));
    }
    return horse;
}

bool IsHanroRaceRow(const Lines& row) {
    return row.size() > kRace && !row[kRace].IsEmpty();
}

void MarkWeeklyFastest(std::vector<Lines>& rows, bool on) {
    for (Lines& row : rows) SetMarker(row, kNotFastest);
    if (!on) return;
    std::optional<YmdDate> week_start;
    int best_time = 9999;
    Lines* best_row = nullptr;
    for (Lines& row : rows) {
        if (IsHanroRaceRow(row)) continue;
        const TextView date = row[kDate];
        const YmdDate day{static_cast<std::int16_t>(date.Number(1, 4)), static_cast<std::int8_t>(date.Number(6, 2)),
                          static_cast<std::int8_t>(date.Number(9, 2))};
        if (!week_start || DaysBetween(*week_start, day) >= 7) {
            week_start = day;
            best_time = 9999;
            if (best_row != nullptr) SetMarker(*best_row, kFastest);
            best_row = nullptr;
        }
        const std::optional<int> tenths = GallopTenths(row);
        if (tenths && *tenths < best_time) {
            best_time = *tenths;
            best_row = &row;
        }
    }
    if (best_row != nullptr) SetMarker(*best_row, kFastest);
}

bool IsWeeklyFastest(const Lines& row) {
    return row.size() > kCenter && row[kCenter].StartsWith(kFastest);
}

int HanroPlace(TextView race_cell) {
    const TextView mark = "着"_t;
    if (!race_cell.EndsWith(mark)) return 0;
    const int place = race_cell.Field(race_cell.Length() - mark.Length() - 1, 2).ToInt();
    return place >= 1 && place <= 3 ? place : 0;
}

}  // namespace sorvan
