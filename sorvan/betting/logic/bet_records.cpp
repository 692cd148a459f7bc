#include "sorvan/betting/logic/bet_records.h"

#include <algorithm>
#include <limits>

#include "platform/bytes.h"

namespace sorvan {
namespace {

constexpr int kRaceKeyWidth = 17;
constexpr int kRaceNameWidth = 7;
constexpr int kPostTimeWidth = 5;
constexpr int kHorseNamesWidth = kMaxLegs * TouhyouRecord::kNameWidth + 1;  // with the zero that ends the block

void WriteSelection(ByteWriter& out, const LegSelection& selection) {
    for (const auto& leg : selection) {
        for (std::uint8_t flag : leg) out.Write<std::uint8_t>(flag);
    }
}

void ReadSelection(ByteReader& in, LegSelection& selection) {
    for (auto& leg : selection) {
        for (std::uint8_t& flag : leg) flag = in.Read<std::uint8_t>();
    }
}

template <class Record>
void WriteBet(ByteWriter& out, const Record& record) {
    out.Write<std::uint8_t>(record.BetType);
    out.Write<std::uint8_t>(record.BetMethod);
    out.Write<std::uint8_t>(record.Multi);
    for (std::uint8_t axis : record.Axis) out.Write<std::uint8_t>(axis);
    WriteSelection(out, record.Selection);
}

template <class Record>
void ReadBet(ByteReader& in, Record& record) {
    record.BetType = in.Read<std::uint8_t>();
    record.BetMethod = in.Read<std::uint8_t>();
    record.Multi = in.Read<std::uint8_t>();
    for (std::uint8_t& axis : record.Axis) axis = in.Read<std::uint8_t>();
    ReadSelection(in, record.Selection);
}

int SignedAxis(std::uint8_t axis) {
    const int number = static_cast<std::int8_t>(axis);
    return number < 1 ? -1 : number;
}

}  // namespace

Text LegList(const LegSelection& selection, int leg) {
    Text list;
    for (int n = 1; n <= kMaxUmaban; ++n) {
        if (selection[static_cast<std::size_t>(leg)][static_cast<std::size_t>(n - 1)] == 0) continue;
        if (!list.IsEmpty()) list += ',';
        list += IntToText(n);
    }
    return list;
}

Text StatusText(std::uint8_t status) {
    switch (static_cast<TouhyouStatus>(status)) {
        case TouhyouStatus::Yoyaku: return " 予約 ";
        case TouhyouStatus::Horyu: return " 保留 ";
        case TouhyouStatus::Sakujo: return " 削除 ";
        case TouhyouStatus::Touhyou: return " 投票 ";
        case TouhyouStatus::Torikeshi: return " 取消 ";
        case TouhyouStatus::Shimekiri: return " 締切 ";
        case TouhyouStatus::Shippai: return " 失敗 ";
        case TouhyouStatus::Haibun: return " 配分 ";
        case TouhyouStatus::Replaced:
        case TouhyouStatus::Void: return {};
    }
    return " 不明 ";
}

int TouhyouRecord::AxisNumber(int leg) const {
    return SignedAxis(Axis.at(static_cast<std::size_t>(leg)));
}

Kumiban TouhyouRecord::Jiku() const {
    return {AxisNumber(0), AxisNumber(1), AxisNumber(2)};
}

void TouhyouRecord::SetJiku(const Kumiban& numbers) {
    for (std::size_t leg = 0; leg < Axis.size(); ++leg) {
        Axis[leg] = numbers[leg] < 1 ? kNoAxis : static_cast<std::uint8_t>(numbers[leg]);
    }
}

int BakenRecord::AxisNumber(int leg) const {
    return SignedAxis(Axis.at(static_cast<std::size_t>(leg)));
}

std::int64_t BakenRecord::Stake() const {
    return std::clamp<std::int64_t>(std::int64_t{Points} * Units, 0, std::numeric_limits<std::int32_t>::max()) * 100;
}

std::string EncodeTouhyou(const TouhyouRecord& record) {
    ByteWriter out;
    out.WriteText(record.RaceKey.View().Left(kRaceKeyWidth - 1), kRaceKeyWidth);
    out.WriteText(record.RaceName.View().Left(kRaceNameWidth - 1), kRaceNameWidth);
    out.WriteText(record.PostTime.View().Left(kPostTimeWidth - 1), kPostTimeWidth);
    WriteBet(out, record);
    out.WriteText(record.HorseName.View().Left(kHorseNamesWidth - 1), kHorseNamesWidth);
    out.Write<std::int32_t>(record.Points);
    out.Write<std::int32_t>(record.Units);
    out.Write<std::int32_t>(record.Odds);
    out.Write<std::int16_t>(record.Ninki);
    out.Write<std::uint8_t>(record.Status);
    out.Write<std::uint8_t>(0);
    return out.Bytes();
}

std::optional<TouhyouRecord> DecodeTouhyou(std::string_view bytes) {
    if (bytes.size() != TouhyouRecord::kSize) return std::nullopt;
    ByteReader in(bytes);
    TouhyouRecord record;
    record.RaceKey = in.ReadText(kRaceKeyWidth);
    record.RaceName = in.ReadText(kRaceNameWidth);
    record.PostTime = in.ReadText(kPostTimeWidth);
    ReadBet(in, record);
    record.HorseName = in.ReadText(kHorseNamesWidth);
    record.Points = in.Read<std::int32_t>();
    record.Units = in.Read<std::int32_t>();
    record.Odds = in.Read<std::int32_t>();
    record.Ninki = in.Read<std::int16_t>();
    record.Status = in.Read<std::uint8_t>();
    return record;
}

std::string EncodeBaken(const BakenRecord& record) {
    ByteWriter out;
    out.WriteText(record.RaceKey.View().Left(kRaceKeyWidth - 1), kRaceKeyWidth);
    WriteBet(out, record);
    out.WriteText({}, 3);
    out.Write<std::int32_t>(record.Points);
    out.Write<std::int32_t>(record.Hits);
    out.Write<std::int32_t>(record.Units);
    out.Write<std::int32_t>(record.Odds);
    out.Write<std::uint8_t>(record.Settled);
    out.WriteText({}, 3);
    out.Write<std::int32_t>(record.Payout);
    return out.Bytes();
}

std::optional<BakenRecord> DecodeBaken(std::string_view bytes) {
    if (bytes.size() != BakenRecord::kSize) return std::nullopt;
    ByteReader in(bytes);
    BakenRecord record;
    record.RaceKey = in.ReadText(kRaceKeyWidth);
    ReadBet(in, record);
    in.ReadBytes(3);
    record.Points = in.Read<std::int32_t>();
    record.Hits = in.Read<std::int32_t>();
    record.Units = in.Read<std::int32_t>();
    record.Odds = in.Read<std::int32_t>();
    record.Settled = in.Read<std::uint8_t>();
    in.ReadBytes(3);
    record.Payout = in.Read<std::int32_t>();
    return record;
}

}  // namespace sorvan
