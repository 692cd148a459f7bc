#include "common/racecard/kako_seiseki_record.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/records/kako_seiseki_line.h"
#include "platform/bytes.h"

namespace sorvan {
namespace {

namespace field = kako_field;

// Chars are followed by a zero byte.
enum Type { kByte, kInt16, kChars };
enum Source { kRace, kRunner, kGoing };
constexpr int kLeftOut = -1;

struct RunField {
    KakoField InLine;
    Type StoredAs;
    int FullOffset;
    int MiniOffset;
    Source From;
    FieldSpan InSource;
    int IfBlank = 0;  // the number stored for a blank field
};

constexpr RunField kRunFields[] = {
    {field::kYear, kInt16, 0, 0, kRace, RaceLine::kYear},
    {field::kMonthDay, kInt16, 2, 2, kRace, RaceLine::kMonthDay},
    {field::kJyouCode, kChars, 4, 4, kRace, RaceLine::kJyouCode},
    {field::kKaiji, kByte, 7, 7, kRace, RaceLine::kKaiji},
    {field::kNichiji, kByte, 8, 8, kRace, RaceLine::kNichiji},
    {field::kRaceNum, kByte, 9, 9, kRace, RaceLine::kRaceNum},
    {field::kRyakusyo3, kChars, 10, 10, kRace, RaceLine::kRyakusyo3},
    {field::kGradeCode, kChars, 17, 17, kRace, RaceLine::kGradeCode},
    {field::kSyubetuCode, kByte, 19, kLeftOut, kRace, RaceLine::kSyubetuCode},
    {field::kKigouCode, kChars, 20, 19, kRace, RaceLine::kKigouCode},
    {field::kJyuryoCode, kByte, 24, 26, kRace, RaceLine::kJyuryoCode},
    {field::kJyokenCode, kInt16, 26, 24, kRace, RaceLine::kJyokenCode},
    {field::kKyori, kInt16, 28, 28, kRace, RaceLine::kKyori},
    {field::kTrackCode, kByte, 30, 30, kRace, RaceLine::kTrackCode},
    {field::kCourseKubun, kChars, 31, kLeftOut, kRace, RaceLine::kCourseKubun},
    {field::kTorokuTousu, kByte, 34, 31, kRace, RaceLine::kTorokuTousu},
    {field::kTenkoCode, kByte, 35, kLeftOut, kRace, RaceLine::kTenkoCode},
    {field::kBabaCode, kByte, 36, 32, kGoing, {}},
    {field::kWakuban, kByte, 37, 33, kRunner, RunnerLine::kWakuban},
    {field::kUmaban, kByte, 38, 34, kRunner, RunnerLine::kUmaban},
    {field::kFutan, kInt16, 40, 36, kRunner, RunnerLine::kFutan},
    {field::kBlinker, kByte, 42, 38, kRunner, RunnerLine::kBlinker},
    {field::kKisyuCode, kChars, 43, 39, kRunner, RunnerLine::kKisyuCode},
    {field::kKisyuName, kChars, 49, 45, kRunner, RunnerLine::kKisyuRyakusyo},
    {field::kMinaraiCode, kByte, 58, 54, kRunner, RunnerLine::kMinaraiCode},
    {field::kBataijyu, kInt16, 60, 56, kRunner, RunnerLine::kBataijyu},
    {field::kZougenFugou, kChars, 62, kLeftOut, kRunner, RunnerLine::kZougenFugou},
    // A first run has no change to show: it is kept apart from a real change of 0, as one not weighed is.
    {field::kZougenSa, kInt16, 64, kLeftOut, kRunner, RunnerLine::kZougenSa, RunnerLine::kNotWeighed},
    {field::kIjyouCode, kByte, 66, 58, kRunner, RunnerLine::kIjyouCode},
    {field::kNyusenJyuni, kByte, 67, 59, kRunner, RunnerLine::kNyusenJyuni},
    {field::kKakuteiJyuni, kByte, 68, 60, kRunner, RunnerLine::kKakuteiJyuni},
    {field::kTime, kChars, 69, 61, kRunner, RunnerLine::kTime},
    {field::kChakusaCode, kChars, 74, kLeftOut, kRunner, RunnerLine::kChakusaCode},
    {field::kCorner[0], kByte, 78, 66, kRunner, RunnerLine::kCornerJyuni[0]},
    {field::kCorner[1], kByte, 79, 67, kRunner, RunnerLine::kCornerJyuni[1]},
    {field::kCorner[2], kByte, 80, 68, kRunner, RunnerLine::kCornerJyuni[2]},
    {field::kCorner[3], kByte, 81, 69, kRunner, RunnerLine::kCornerJyuni[3]},
    {field::kOdds, kInt16, 82, 70, kRunner, RunnerLine::kOdds},
    {field::kNinki, kByte, 84, 72, kRunner, RunnerLine::kNinki},
    {field::kHaronTimeL3, kInt16, 86, kLeftOut, kRunner, RunnerLine::kHaronTimeL3},
    {field::kRaceHaronTimeS3, kInt16, 88, kLeftOut, kRace, RaceLine::kHaronTimeS3},
    {field::kRaceHaronTimeL3, kInt16, 90, kLeftOut, kRace, RaceLine::kHaronTimeL3},
    {field::kTimeDiff, kChars, 92, 73, kRunner, RunnerLine::kTimeDiff},
    {field::kKyakusituCode, kByte, 97, 78, kRunner, RunnerLine::kKyakusituKubun},
    {field::kAiteUmaKey, kChars, 98, kLeftOut, kRunner, RunnerLine::kAiteUmaKey},
    {field::kAiteBamei, kChars, 109, kLeftOut, kRunner, RunnerLine::kAiteBamei},
};

struct RunForm {
    std::size_t RecordSize;
    std::size_t LineLength;
    int RunField::*Offset;
    FieldSpan KakoField::*InLine;
};

constexpr RunForm kFull{kKakoSeisekiRecordSize, KakoSeisekiLine::kLength, &RunField::FullOffset, &KakoField::Full};
constexpr RunForm kMini{kKakoSeisekiMiniRecordSize, KakoSeisekiMiniLine::kLength, &RunField::MiniOffset,
                        &KakoField::Mini};

TextView SourceText(const RunField& field, const RaceLine& race, const RunnerLine& runner) {
    if (field.From == kGoing) return race.Field(race.BabaSpan());
    const TextView text = field.From == kRace ? race.Field(field.InSource) : runner.Field(field.InSource);
    return text.Left(field.InLine.Full.Length);
}

void MakeRecord(const RunForm& form, std::string& out, const RaceLine& race, const RunnerLine& runner) {
    const std::size_t start = out.size();
    out.resize(start + form.RecordSize);
    for (const RunField& field : kRunFields) {
        if (field.*form.Offset == kLeftOut) continue;
        char* const place = out.data() + start + field.*form.Offset;
        const TextView text = SourceText(field, race, runner);
        if (field.StoredAs == kChars) {
            std::ranges::copy(text.Bytes(), place);
            continue;
        }
        const int number = text.Trim().IsEmpty() ? field.IfBlank : text.ToInt();
        place[0] = static_cast<char>(number);
        if (field.StoredAs == kInt16) place[1] = static_cast<char>(number >> 8);
    }
}

bool PutDigits(char* place, int width, int number) {
    if (number < 0) return false;
    for (; width > 0; number /= 10) place[--width] = static_cast<char>('0' + number % 10);
    return number == 0;
}

bool ExpandField(Type type, ByteReader stored, char* place, int width) {
    if (type == kByte) return PutDigits(place, width, stored.Read<std::int8_t>());
    if (type == kInt16) return PutDigits(place, width, stored.Read<std::int16_t>());
    const TextView text = stored.ReadText(width + 1);
    if (text.Length() != width) return false;
    std::ranges::copy(text.Bytes(), place);
    return true;
}

bool ExpandRecord(const RunForm& form, Text& lines, std::string_view record) {
    if (record.size() != form.RecordSize) return false;
    std::array<char, KakoSeisekiLine::kLength> line{};
    for (const RunField& field : kRunFields) {
        if (field.*form.Offset == kLeftOut) continue;
        const ByteReader stored(record.substr(static_cast<std::size_t>(field.*form.Offset)));
        const FieldSpan span = field.InLine.*form.InLine;
        if (!ExpandField(field.StoredAs, stored, line.data() + span.Position - 1, span.Length)) return false;
    }
    lines += TextView::FromBytes({line.data(), form.LineLength});
    return true;
}

}  // namespace

void MakeKakoSeisekiRecord(std::string& out, const RaceLine& race, const RunnerLine& runner) {
    MakeRecord(kFull, out, race, runner);
}

void MakeKakoSeisekiMiniRecord(std::string& out, const RaceLine& race, const RunnerLine& runner) {
    MakeRecord(kMini, out, race, runner);
}

bool ExpandKakoSeisekiRecord(Text& lines, std::string_view record) {
    return ExpandRecord(kFull, lines, record);
}

bool ExpandKakoSeisekiMiniRecord(Text& lines, std::string_view record) {
    return ExpandRecord(kMini, lines, record);
}

}  // namespace sorvan
