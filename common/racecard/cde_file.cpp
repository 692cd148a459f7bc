#include "common/racecard/cde_file.h"

#include <algorithm>

#include "platform/bytes.h"

namespace sorvan {
namespace {

using std::int16_t;
using std::int32_t;
using std::int8_t;
using std::uint8_t;

constexpr int kNameBytes = 20;
constexpr int kCodeBytes = 4;
constexpr int kAffixBytes = 10;

// The records are described once, below, for a Decoder or an Encoder to walk.
class Decoder {
public:
    explicit Decoder(std::string_view bytes) : reader_(bytes) {}

    template <class Stored, class Member>
    void Number(Member& member) {
        member = static_cast<Member>(reader_.Read<Stored>());
    }
    void Name(Text& text, int length) { text = reader_.ReadText(length + 1).Left(length); }
    void LengthOf(Text& text) { text = text.Left(reader_.Read<uint8_t>()); }
    void Padding(std::size_t count) { reader_.ReadBytes(count); }

    bool Failed() const { return reader_.Failed(); }

private:
    ByteReader reader_;
};

class Encoder {
public:
    template <class Stored, class Member>
    void Number(Member member) {
        writer_.Write<Stored>(static_cast<Stored>(member));
    }
    void Name(const Text& text, int length) { writer_.WriteText(LeftWholeCharacters(text, length), length + 1); }
    void LengthOf(const Text& text) { Number<uint8_t>(LeftWholeCharacters(text, kAffixBytes).Length()); }
    void Padding(std::size_t count) { writer_.WriteBytes(std::string(count, '\0')); }

    const std::string& Bytes() const { return writer_.Bytes(); }

private:
    ByteWriter writer_;
};

void Bytes(auto& io, auto&... members) {
    (io.template Number<uint8_t>(members), ...);
}
void Shorts(auto& io, auto&... members) {
    (io.template Number<int16_t>(members), ...);
}
void Longs(auto& io, auto&... members) {
    (io.template Number<int32_t>(members), ...);
}

struct RecordCounts {
    int Tables = 0;
    int Items = 0;
};

// 72 bytes.
void WalkHeader(auto& io, auto& header, auto& counts) {
    Longs(io, header.Version);
    io.Name(header.Name, kNameBytes);
    io.template Number<int8_t>(counts.Tables);
    Shorts(io, counts.Items);
    Bytes(io, header.FontName, header.Tate);
    Shorts(io, header.TableSize);
    Bytes(io, header.TitleMode, header.FixedCount, header.Narabi);
    io.Padding(1);
    Longs(io, header.SotowakuColor, header.WakuColor);
    Bytes(io, header.WakuSize);
    io.Padding(3);
    Longs(io, header.SelectColor1, header.SelectColor2);
    Bytes(io, header.SelectTouka, header.SelectGradation);
    io.Padding(2);
    Longs(io, header.BackColor1, header.BackColor2);
    Bytes(io, header.Gradation);
    io.template Number<int8_t>(header.KakoCount);
    Bytes(io, header.KakoOrder);
    io.Padding(1);
}

// 52 bytes.
void WalkTable(auto& io, auto& table) {
    Bytes(io, table.Number);
    io.Name(table.Name, kNameBytes);
    Bytes(io, table.Kind, table.Visible, table.Muki);
    io.Padding(1);
    Shorts(io, table.SizeX, table.SizeY, table.YohakuX, table.YohakuY);
    io.Padding(2);
    Longs(io, table.BackColor1, table.BackColor2);
    Bytes(io, table.Gradation, table.Select, table.Link, table.ShowName, table.Expanded);
    io.Padding(3);
}

// 108 bytes.
void WalkItem(auto& io, auto& item) {
    Bytes(io, item.Table);
    io.Padding(1);
    Shorts(io, item.Serial);
    io.Name(item.Code, kCodeBytes);
    Bytes(io, item.Visible, item.Muki);
    io.Padding(1);
    Shorts(io, item.X, item.Y, item.Order, item.Width, item.Height, item.Length);
    Bytes(io, item.AutoSize);
    io.Padding(1);
    Shorts(io, item.LengthMin, item.LengthMax);
    io.Padding(2);
    Longs(io, item.BackColor);
    Bytes(io, item.Touka, item.Link);
    io.Name(item.Prefix, kAffixBytes);
    io.Name(item.Suffix, kAffixBytes);
    io.LengthOf(item.Prefix);
    io.LengthOf(item.Suffix);
    io.Padding(2);
    Bytes(io, item.FontSize);
    io.Padding(3);
    Longs(io, item.FontColor);
    Bytes(io, item.Bold, item.Fuchi);
    io.Padding(2);
    Longs(io, item.FuchiColor);
    Bytes(io, item.Box);
    io.Padding(3);
    Longs(io, item.BoxColor);
    for (auto& flag : item.Flag) Bytes(io, flag);
    Bytes(io, item.Option1, item.Option2);
    io.Padding(3);
    Bytes(io, item.Position, item.ShowName, item.Selected);
    io.Padding(2);
}

CdeReading FaultAt(CdeSection section, int index) {
    return {{}, CdeFault{section, index}};
}

}  // namespace

CdeReading DecodeLayout(std::string_view bytes) {
    Decoder decoder(bytes);
    CdeLayout layout;
    RecordCounts counts;

    WalkHeader(decoder, layout.LayoutHeader, counts);
    if (decoder.Failed() || layout.LayoutHeader.TableSize < 0 || layout.LayoutHeader.KakoCount < 0) {
        return FaultAt(CdeSection::Header, 0);
    }

    if (counts.Tables < 0) return FaultAt(CdeSection::Table, 0);
    for (int i = 0; i < counts.Tables; ++i) {
        CdeTableRecord& table = layout.LayoutTables.emplace_back();
        WalkTable(decoder, table);
        const bool in_range =
            i < kMaxLayoutTables && table.Number < counts.Tables && table.SizeX >= 0 && table.SizeY >= 0;
        if (decoder.Failed() || !in_range) return FaultAt(CdeSection::Table, i);
    }

    if (counts.Items < 0) return FaultAt(CdeSection::Item, 0);
    // An item of a table that the layout lacks is damage too: a table added or inserted later would take it.
    int previous_table = 0;
    for (int i = 0; i < counts.Items; ++i) {
        CdeItemRecord& item = layout.LayoutItems.emplace_back();
        WalkItem(decoder, item);
        const bool in_range = i < kMaxLayoutItems && item.Table >= previous_table && item.Table < counts.Tables;
        if (decoder.Failed() || !in_range) return FaultAt(CdeSection::Item, i);
        previous_table = item.Table;
    }

    for (int i = 0; Color & color : layout.LayoutColors) {
        Longs(decoder, color);
        if (decoder.Failed()) return FaultAt(CdeSection::Color, i);
        ++i;
    }
    return {std::move(layout), std::nullopt};
}

std::string EncodeLayout(const CdeLayout& layout) {
    Encoder encoder;
    const RecordCounts counts{layout.TableCount(), layout.ItemCount()};
    WalkHeader(encoder, layout.LayoutHeader, counts);
    for (const CdeTableRecord& table : layout.LayoutTables) WalkTable(encoder, table);
    for (const CdeItemRecord& item : layout.LayoutItems) WalkItem(encoder, item);
    for (Color color : layout.LayoutColors) Longs(encoder, color);
    return encoder.Bytes();
}

CdeReading ReadLayoutFile(const Path& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) throw FileError(file, "ファイルが見つかりません。");
    return DecodeLayout(*bytes);
}

void SaveLayoutFile(const Path& file, const CdeLayout& layout) {
    SaveFile(file, EncodeLayout(layout));
}

Text GetLayoutFaultMessage(const CdeFault& fault, const Path& file) {
    Text section;
    switch (fault.Section) {
        case CdeSection::Header: section = "基本設定データ"_t; break;
        case CdeSection::Table: section = Format("テーブルデータ({})", fault.Index); break;
        case CdeSection::Item: section = Format("アイテムデータ({})", fault.Index); break;
        case CdeSection::Color: section = Format("色設定({})", fault.Index); break;
    }
    return Format("{}の取得に失敗しました。\n\n{}", section, ToText(file));
}

std::optional<CdeLayout> ReadCardLayout(const Path& file, Text& message) {
    CdeReading reading;
    try {
        reading = ReadLayoutFile(file);
    } catch (const FileError& error) {
        message = Text::FromUtf8(error.what());
        return std::nullopt;
    }
    if (reading.Fault) {
        message = GetLayoutFaultMessage(*reading.Fault, file);
        return std::nullopt;
    }
    return std::move(reading.Layout);
}

}  // namespace sorvan
