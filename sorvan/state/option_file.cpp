#include "sorvan/state/option_file.h"

#include <span>

#include "sorvan/state/bounds_bytes.h"
#include "sorvan/state/groupe.h"
#include "sorvan/state/ipat_profiles.h"

namespace sorvan {
namespace {

// A text padded with blanks to `Width`, and a zero byte.
struct PaddedText {
    Text& Value;
    int Width;
};

// A number that sizes or indexes something. Beyond what the settings window allows, it is damage.
struct Within {
    std::int32_t& Value;
    int Min;
    int Max;
};

constexpr int kAllGroupes = 0;  // as the watch list's first group: all of them

// Hands the items to `items` in the file's order. An item is as wide as its type. The number after a line is that of
// its first item, counted from 0 as DecodeOptions reports a broken one.
template <class Items>
void WalkItems(Options& o, Items& items) {
    const auto each = [&items](auto&& range) {
        for (auto& item : range) items(item);
    };
    std::int32_t reserved = 0;
    std::uint8_t reserved_byte = 0;
    const std::span colors(o.ColorTable);
    constexpr int kGroupeCount = std::tuple_size_v<GroupeTable>;

    items(Within{o.FontPlusSetting, 0, 10}, Within{o.GridSizePercent, 0, 200}, Within{o.CtrlSizePercent, 0, 200});
    items(o.DenmaSizeSetting, o.WindowSize, o.GridWidth);
    items(o.AutoDownload, o.SokuhouInfo, o.HanroDownload, o.OddsDownload, o.JikeiDownload, o.JikeiDelete);
    items(o.NoVersionCheck, o.AutoSave, o.LaptimeAutoSave);
    each(o.CheckColor);  // 15
    items(o.LinkSeiseki, o.LinkDouga, o.LinkComment, o.LinkKaisai, o.YosouKaime);
    items(o.JRVExternal, o.JRVCtrlClick, o.SeisekiMovie, o.JRVDouitu);
    each(o.CaptureRect);  // 28
    items(o.ToolbarView, o.DenmaMenuView, o.TouhyouPos.Left, o.TouhyouPos.Top, o.ViewTouhyouYoyaku);
    each(o.DenmaPanel);  // 35
    items(o.Kingaku, o.Haibun, o.Tani, o.KakoZensou, o.HanroKikan, o.JoukenIndex);
    items(Within{o.DenmaIro, 0, kIrowakeModeCount - 1}, Within{o.OddsKind, 0, 7}, o.SeisekiComment, o.JoukenChihou);
    items(Within{o.CheckGroupe, kAllGroupes, kGroupeCount}, o.CheckColorView, o.SeisekiMulti,
          Within{o.IkouSeiseki, 1, 10});
    items(o.KaisaiJouken, o.BakenchouUpdate, o.HaibunType, Within{o.IPATProfile, 0, kIPATProfileCount - 1},
          o.IPATYoyaku, o.IPATWait);
    items(reserved);
    items(PaddedText{o.FusenFontName, 40}, o.FusenFontSize, o.FusenFontColor, o.FusenFontStyle, colors[0]);  // 60
    for (KinkyoriEntry& entry : o.KinkyoriTable) items(entry.Kyori, entry.Lower, entry.Upper);
    each(colors.subspan(1, 54));  // 155
    for (RateLevel& level : o.RateColorLevel) items(level.Low, level.High);
    items(o.JRVMaxSetting);  // 215
    each(o.HistoryKind);
    items(o.KaisaiJyou, o.JpegQuality, o.ShowMessage, o.JRV, o.UmaMulti, o.SerchKinsin);
    items(o.DenmaComment, o.DenmaCommentView, o.JRVPositionInterval, o.JRVPosition, o.JRVPositionVector);
    items(o.JRVPositionTime, Within{o.DenmaCommentCount, 0, 127}, o.DenmaCommentColor);
    each(colors.subspan(55));  // 234
    items(o.OddsHikaku, o.JRVHigh, o.PrintHigh, o.PrintKakudai, PaddedText{o.PrintLayout, 20});
    items(o.JRVPatroll, o.NitteiReset, o.SaveUmaTab, o.UmaTab, reserved, reserved_byte);  // 255
}

class ItemWriter {
public:
    void operator()(const auto&... items) { (Write(items), ...); }
    const std::string& Bytes() const { return out_.Bytes(); }

private:
    template <Scalar T>
    void Write(T value) {
        out_.Write<T>(value);
    }
    void Write(const Within& number) { Write(number.Value); }
    void Write(const Bounds& bounds) { WriteBounds(out_, bounds); }
    // A text too long for its item loses its last whole characters, not half of one.
    void Write(const PaddedText& text) {
        out_.WriteText(LeftWholeCharacters(text.Value, text.Width), text.Width, ' ');
        out_.Write<char>('\0');
    }

    ByteWriter out_;
};

class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : in_(bytes) {}

    void operator()(auto&&... items) { (Next(items), ...); }
    std::optional<int> BrokenItem() const { return broken_ ? std::optional(whole_items_) : std::nullopt; }

private:
    void Next(auto& item) {
        if (!broken_ && !in_.AtEnd()) Read(item);
    }
    template <Scalar T>
    void Read(T& value) {
        Keep(value, in_.Read<T>());
    }
    void Read(Within& number) {
        const auto value = in_.Read<std::int32_t>();
        broken_ = value < number.Min || value > number.Max;
        Keep(number.Value, value);
    }
    void Read(Bounds& bounds) { Keep(bounds, ReadBounds(in_)); }
    void Read(PaddedText& text) { Keep(text.Value, in_.ReadText(text.Width + 1).TrimRight()); }

    void Keep(auto& item, const auto& value) {
        broken_ |= in_.Failed();
        if (broken_) return;
        item = value;
        ++whole_items_;
    }

    ByteReader in_;
    int whole_items_ = 0;
    bool broken_ = false;
};

}  // namespace

std::string EncodeOptions(const Options& options) {
    Options copy = options;
    ItemWriter writer;
    WalkItems(copy, writer);
    return writer.Bytes();
}

std::optional<int> DecodeOptions(std::string_view bytes, Options& options) {
    ItemReader reader(bytes);
    WalkItems(options, reader);
    return reader.BrokenItem();
}

}  // namespace sorvan
