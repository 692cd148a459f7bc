#include "sorvan/profiles/data/persons.h"

#include <algorithm>
#include <iterator>

#include "common/text/code_names.h"
#include "common/text/text_helpers.h"
#include "sorvan/profiles/data/uma_info.h"

namespace sorvan {
namespace {

using namespace person_column;

// The index lines at the top of a master file, before its records.
constexpr int kIndexLines = 4;
constexpr int kPlaces = 6;
// A person's tallies, in the record's order. The record's this year may lie behind today's.
constexpr int kThisYear = 0;
constexpr int kCareer = 2;
// A tally's prizes.
constexpr int kFlat = 0;
constexpr int kJumps = 1;

using Places = std::array<long long, kPlaces>;

Text Right(int width, long long number) {
    return PadSpace(Pad::Left, width, IntToText(number));
}

Places PlacesOf(TextView places) {
    Places counts{};
    for (int index = 0; index < kPlaces; ++index)
        counts[static_cast<std::size_t>(index)] = PersonTally::PlaceCount(places, index);
    return counts;
}

Places Sum(const Places& a, const Places& b) {
    Places sum{};
    for (std::size_t index = 0; index < sum.size(); ++index) sum[index] = a[index] + b[index];
    return sum;
}

Places AllPlaces(PersonTally tally) {
    return Sum(PlacesOf(tally.FlatPlaces()), PlacesOf(tally.JumpPlaces()));
}

long long AllHonsyoukin(PersonTally tally) {
    return tally.Honsyoukin(kFlat) + tally.Honsyoukin(kJumps);
}

long long AllFukasyoukin(PersonTally tally) {
    return tally.Fukasyoukin(kFlat) + tally.Fukasyoukin(kJumps);
}

long long TotalOf(const Places& places) {
    long long total = 0;
    for (const long long count : places) total += count;
    return total;
}

// The win, top-two and top-three rates, in the order of their columns.
Lines RatesOf(const Places& places, long long total) {
    return {FormatRate(places[0], total), FormatRate(places[0] + places[1], total),
            FormatRate(places[0] + places[1] + places[2], total)};
}

Text TozaiOf(PersonLine person) {
    const int tozai = person.TozaiCode();
    if (tozai == 1 || tozai == 2) return GetTozaiName(tozai);
    const Text region = GetCountryName(ZenkakuTrim(person.Syoutai()), 4).Trim();
    return region.IsEmpty() ? Text(GetTozaiName(tozai)) : region;
}

int AgeOf(TextView birth_date, TextView today) {
    if (birth_date.ToInt() == 0) return 0;
    int age = today.Number(1, 4) - birth_date.Number(1, 4);
    if (today.Field(5, 4) < birth_date.Field(5, 4)) --age;
    return age;
}

bool IsActive(PersonLine person) {
    return person.DelKubun() == 0;
}

Lines ListRow(PersonLine person, TextView today) {
    Lines cells(kCount);
    const PersonTally year = person.Tally(kThisYear);
    const bool this_year = year.Year() == today.Number(1, 4);
    const Places places = this_year ? AllPlaces(year) : Places{};
    const long long total = TotalOf(places);
    cells[kCode] = person.Code();
    cells[kTozai] = TozaiOf(person);
    cells[kName] = ZenkakuTrim(person.Name());
    for (int index = 0; index < kPlaces; ++index) {
        cells[static_cast<std::size_t>(kFirst + index)] = Right(5, places[static_cast<std::size_t>(index)]);
    }
    cells[kTotal] = Right(5, total);
    std::ranges::move(RatesOf(places, total), cells.begin() + kWinRate);
    cells[kCareerWins] = Right(5, AllPlaces(person.Tally(kCareer))[0]);
    const int age = AgeOf(person.BirthDate(), today);
    cells[kAge] = age > 0 ? Right(3, age) : Text();
    const long long prize = this_year ? AllHonsyoukin(year) + AllFukasyoukin(year) : 0;
    cells[kPrize] = Right(7, prize / 100);
    cells[kStatus] = !IsActive(person)  ? Text("抹"_t)
                     : person.IsKishu() ? Text(GetMinaraiMark(person.MinaraiCode()))
                                        : Text(" ");
    return cells;
}

Lines ResultRow(TextView label, const Places& places, long long honsyoukin, long long fukasyoukin) {
    Lines cells{label};
    const long long total = TotalOf(places);
    for (const long long count : places) cells.push_back(Right(5, count));
    cells.push_back(Right(5, total));
    std::ranges::move(RatesOf(places, total), std::back_inserter(cells));
    cells.push_back(honsyoukin < 0 ? Text() : Right(9, honsyoukin / 100));
    cells.push_back(fukasyoukin < 0 ? Text() : Right(8, fukasyoukin / 100));
    return cells;
}

}  // namespace

Lines GetPersonHeadings(TextView kind) {
    const TextView name = kind == "KS" ? "騎手名"_t : "調教師名"_t;
    return {"ｺｰﾄﾞ"_t,
            "所属"_t,
            name,
            "1着"_t,
            "2着"_t,
            "3着"_t,
            "4着"_t,
            "5着"_t,
            "着外"_t,
            "合計"_t,
            "勝率"_t,
            "連対率"_t,
            "3着内"_t,
            "通算勝"_t,
            "年齢"_t,
            "本年賞金"_t,
            kind == "KS" ? "見"_t : " "_t};
}

std::vector<Lines> ListPersons(const DataStore& store, TextView kind, TextView today) {
    std::vector<Lines> rows;
    std::vector<bool> active;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const Text code = "00" + Text(1, digit) + "00";
        const SharedFile file = store.File(kind == "KS" ? store.Paths().Kishu(code) : store.Paths().Choukyoushi(code));
        for (int line = kIndexLines; line < file->LineCount(); ++line) {
            const PersonLine person(file->WholeLine(line));
            if (person.Kind() != kind) continue;
            rows.push_back(ListRow(person, today));
        }
    }
    // Still licensed, wins this year, then the code.
    std::ranges::stable_sort(rows, [](const Lines& a, const Lines& b) {
        const auto rank = [](const Lines& row) {
            return std::tuple(row[kStatus] == "抹"_t, -row[kFirst].Trim().ToInt(), row[kCode]);
        };
        return rank(a) < rank(b);
    });
    return rows;
}

PersonProfile MakePersonProfile(PersonLine person, TextView today) {
    PersonProfile profile;
    const Text name = ZenkakuTrim(person.Name());
    profile.Caption = name + (person.IsKishu() ? "（騎手）"_t : "（調教師）"_t);
    profile.Name = name;
    const auto fact = [&](TextView label, TextView value) {
        profile.Facts.push_back(PadSpace(Pad::Right, 10, label) + value);
    };
    fact("ﾌﾘｶﾞﾅ"_t, (person.NameKana().Left(15).TrimRight() + " " + person.NameKana().From(16).Trim()).Trim());
    Text tozai = TozaiOf(person);
    // A free jockey's stable is all full-width spaces.
    if (person.IsKishu() && !ZenkakuTrim(person.ShozokuChokyosiRyakusyo()).IsEmpty()) {
        tozai += "・"_t + ZenkakuTrim(person.ShozokuChokyosiRyakusyo()) + "厩舎"_t;
    }
    fact("所属"_t, tozai);
    const int age = AgeOf(person.BirthDate(), today);
    fact("生年月日"_t,
         person.BirthDate().ToInt() == 0 ? Text("-") : FormatSlashDate(person.BirthDate()) + Format(" ({}歳)", age));
    fact("免許交付"_t, person.LicenceDate().ToInt() == 0 ? Text("-") : FormatSlashDate(person.LicenceDate()));
    if (!IsActive(person)) fact("免許抹消"_t, FormatSlashDate(person.DelDate()));
    if (person.IsKishu() && person.MinaraiCode() != 0) fact("見習"_t, GetMinaraiMark(person.MinaraiCode()));
    return profile;
}

Lines GetPersonResultHeadings() {
    return {"成績"_t, "1着"_t,  "2着"_t,    "3着"_t,   "4着"_t,        "5着"_t,       "着外"_t,
            "合計"_t, "勝率"_t, "連対率"_t, "3着内"_t, "本賞金(万)"_t, "付加賞(万)"_t};
}

std::vector<Lines> MakePersonResults(PersonLine person) {
    std::vector<Lines> rows;
    for (int index = 0; index < PersonLine::kTallyCount; ++index) {
        const PersonTally tally = person.Tally(index);
        const Text period = index == kCareer    ? Text("累計"_t)
                            : tally.Year() == 0 ? Text("-")
                                                : IntToText(tally.Year()) + "年"_t;
        Places turf{};
        Places dirt{};
        for (int course = 0; course < PersonTally::kCourseCount; ++course) {
            turf = Sum(turf, PlacesOf(tally.CoursePlaces(course, false)));
            dirt = Sum(dirt, PlacesOf(tally.CoursePlaces(course, true)));
        }
        rows.push_back(ResultRow(period, AllPlaces(tally), AllHonsyoukin(tally), AllFukasyoukin(tally)));
        rows.push_back(ResultRow("  芝"_t, turf, -1, -1));
        rows.push_back(ResultRow("  ダート"_t, dirt, -1, -1));
        rows.push_back(
            ResultRow("  障害"_t, PlacesOf(tally.JumpPlaces()), tally.Honsyoukin(kJumps), tally.Fukasyoukin(kJumps)));
    }
    return rows;
}

}  // namespace sorvan
