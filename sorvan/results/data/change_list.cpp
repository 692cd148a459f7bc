#include "sorvan/results/data/change_list.h"

#include "common/records/flash_lines.h"
#include "common/text/code_names.h"
#include "common/text/dates.h"
#include "common/text/text_helpers.h"
#include "sorvan/results/data/result_rows.h"

namespace sorvan {
namespace {

using namespace change_column;
using Row = std::optional<Lines>;

constexpr int kRecentDays = 5;
constexpr int kShownRaceLength = 18;
constexpr int kShownTimeLength = 11;
constexpr int kNameLength = 18;
constexpr int kJockeyChangeDigit = 2;
constexpr int kJockeyChangeKeyLength = 5 + kRaceKeyLength;

Text DayText(RaceKeyView key) {
    return Format("{} {}", SlashedDate(key), GetJyouName(key.JyouCode()));
}

Text RaceText(RaceKeyView key) {
    return Format("{}{:2}R", DayText(key), key.RaceNum().ToInt());
}

Text ClockText(TextView hhmm) {
    return Format("{}:{}", hhmm.Left(2), hhmm.From(3));
}

Text AnnouncedText(TextView mmddhhmm) {
    return Format("{}/{} {}", mmddhhmm.Left(2), mmddhhmm.Field(3, 2), ClockText(mmddhhmm.From(5)));
}

Text Arrow(TextView before, TextView after) {
    return Format("{} → {}", before, after);
}

Lines RaceRow(TextView kind, FlashLine record, TextView change) {
    return {kind, RaceText(record.Key()), change, AnnouncedText(record.HappyoTime()) + record.RaceKey()};
}

Lines DayRow(TextView kind, WeatherLine record, TextView change) {
    return {kind, DayText(record.Key()) + "   " + record.HappyoTime(), change, AnnouncedText(record.HappyoTime())};
}

Text UmabanText(RunnerFlashLine record) {
    return record.Umaban() != 0 ? Format("{:2}", record.Umaban()) : Text(2, ' ');
}

Row ScratchRow(TextView line) {
    const ScratchLine record(line);
    if (record.DataKubun() != "1" && record.DataKubun() != "2") return std::nullopt;
    Text change = UmabanText(record) + GetShownBamei(record.Bamei().Left(kNameLength));
    if (record.JiyuKubun() == 1) change += " (疾病)"_t;
    if (record.JiyuKubun() == 2) change += " (事故)"_t;
    return RaceRow(record.DataKubun() == "1" ? "1取消"_t : "1除外"_t, record, change);
}

struct Rider {
    TextView Name;
    int Minarai;
    int Futan;
};

Text RiderText(const Rider& rider) {
    return Format("{}{}{:02}.{}", rider.Name.Left(8), GetMinaraiMark(rider.Minarai), rider.Futan / 10,
                  rider.Futan % 10);
}

// Sorting by the change brings together the rides that one jockey has given up.
Row JockeyRow(TextView line) {
    const JockeyChangeLine record(line);
    const Text riders = Arrow(RiderText({record.KisyuNameBefore(), record.MinaraiCodeBefore(), record.FutanBefore()}),
                              RiderText({record.KisyuName(), record.MinaraiCode(), record.Futan()}));
    const Text horse = UmabanText(record) + record.Bamei().Left(kNameLength);
    return RaceRow("2騎手"_t, record, Format("{}{}{} {}", record.KisyuCodeBefore(), record.RaceKey(), horse, riders));
}

Row WeatherRow(TextView line) {
    const WeatherLine record(line);
    const auto weather = [](int code) { return PadSpace(Pad::Right, 4, GetTenkoName(code)); };
    const auto going = [&](TextView surface, int before, int after) -> Row {
        if (before == after) return std::nullopt;
        return DayRow("4馬場"_t, record, surface + Arrow(GetBabaName(before), GetBabaName(after)));
    };
    if (record.HenkouCode() == 2) {
        return DayRow("3天候"_t, record, Arrow(weather(record.TenkoCodeBefore()), weather(record.TenkoCode())));
    }
    if (record.HenkouCode() != 3) return std::nullopt;
    const Row turf = going("芝　　 "_t, record.SibaBabaCodeBefore(), record.SibaBabaCode());
    return turf ? turf : going("ダート "_t, record.DirtBabaCodeBefore(), record.DirtBabaCode());
}

Row TimeRow(TextView line) {
    const TimeChangeLine record(line);
    return RaceRow("5時刻"_t, record, Arrow(ClockText(record.HassoTimeBefore()), ClockText(record.HassoTime())));
}

Row CourseRow(TextView line) {
    const CourseChangeLine record(line);
    const TextView reasons[] = {"(強風)"_t, "(台風)"_t, "(雪)"_t};
    Text change = Arrow(Format("{}{}m", GetTrackName(record.TrackCodeBefore()), record.KyoriBefore()),
                        Format("{}{}m", GetTrackName(record.TrackCode()), record.Kyori()));
    if (const int reason = record.JiyuKubun(); reason >= 1 && reason <= std::ssize(reasons))
        change += reasons[reason - 1];
    return RaceRow("6ｺｰｽ"_t, record, change);
}

struct ChangeRecord {
    TextView Id;  // also the extension of its files
    HenkouKind Kind;
    Row (*MakeRow)(TextView line);

    bool IsUnder(HenkouKind tab) const { return tab == HenkouKind::All || tab == Kind; }
};

constexpr ChangeRecord kChangeRecords[] = {{"AV", HenkouKind::Scratch, ScratchRow},
                                           {"CC", HenkouKind::Course, CourseRow},
                                           {"JC", HenkouKind::Jockey, JockeyRow},
                                           {"TC", HenkouKind::Time, TimeRow},
                                           {"WE", HenkouKind::Weather, WeatherRow}};

void AddRowsOfDate(std::vector<Lines>& rows, const DataStore& store, TextView date, HenkouKind kind) {
    for (const ChangeRecord& record : kChangeRecords) {
        if (!record.IsUnder(kind)) continue;
        const SharedFile file = store.File(store.Paths().Sokuhou(date, record.Id));
        for (const TextView line : file->AllLines()) {
            if (!line.StartsWith(record.Id)) continue;
            if (Row row = record.MakeRow(line)) rows.push_back(std::move(*row));
        }
    }
}

}  // namespace

TextView ChangeRow::Cell(int column) const {
    return column < std::ssize(cells_) ? cells_[static_cast<std::size_t>(column)].View() : TextView();
}

TextView ChangeRow::Shown(int column) const {
    const TextView cell = Cell(column);
    switch (column) {
        case kKind: return cell.From(2);
        case kRace: return cell.Left(kShownRaceLength);
        case kChange: return SortDigit() == kJockeyChangeDigit ? cell.From(kJockeyChangeKeyLength + 1) : cell;
        default: return cell.Left(kShownTimeLength);
    }
}

TextView ChangeRow::RaceKey() const {
    return Cell(kAnnounced).From(kShownTimeLength + 1).Trim();
}

Choices ListChangeDates(const DataStore& store, TextView today) {
    const Lines names = GetFileList(store.Paths().SokuhouFolder());
    Choices dates;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        const RaceKeyView day(*name);
        const bool is_new = dates.empty() || dates.back().Key != day.Date();
        if (is_new && DaysBetween(ParseYmd(today), ParseYmd(day.Date())) <= kRecentDays &&
            HasChanges(store, day.Date(), HenkouKind::All)) {
            dates.push_back({SlashedDate(day), day.Date()});
        }
    }
    return dates;
}

bool HasChanges(const DataStore& store, TextView date, HenkouKind kind) {
    return std::ranges::any_of(kChangeRecords, [&](const ChangeRecord& record) {
        const CheckedPath path = store.Paths().Sokuhou(date, record.Id);
        return record.IsUnder(kind) && path && FileExists(*path);
    });
}

std::vector<Lines> MakeChangeRows(const DataStore& store, const ChangeQuery& query) {
    std::vector<Lines> rows;
    for (const Choice& date : ListChangeDates(store, query.Today)) {
        if (query.Date.IsEmpty() || query.Date == date.Key) AddRowsOfDate(rows, store, date.Key, query.Kind);
    }
    if (query.Kind == HenkouKind::All || query.Kind == HenkouKind::Time || query.Kind == HenkouKind::Course) {
        for (TextView keys = query.CancelledRaceKeys; !keys.IsEmpty(); keys = keys.From(kRaceKeyLength + 1)) {
            rows.push_back({"0中止"_t, RaceText(RaceKeyView(keys)), "レース中止"_t, {}});
        }
    }
    return rows;
}

}  // namespace sorvan
