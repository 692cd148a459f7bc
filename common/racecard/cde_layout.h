// A race-card layout, as a .cde file holds it: tables, the items in them, and the colours that depend on data.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/text.h"

namespace sorvan {

inline constexpr int kCdeVersion = 102;
inline constexpr int kMaxLayoutTables = 100;
inline constexpr int kMaxLayoutItems = 1000;
// Every layout begins with these two tables; the rest make the lines of the card.
inline constexpr int kInfoTable = 0;
inline constexpr int kEnlargedKakoTable = 1;
inline constexpr int kFirstLineTable = 2;

enum class CdeFont : std::uint8_t { Gothic, Mincho };
enum class CdeTitleMode : std::uint8_t { None, TableNames, ItemTexts };
enum class OrderMode : std::uint8_t { Umaban, Chakujun, Ninki };
enum class CdeGradation : std::uint8_t { Solid, Horizontal, Vertical };
enum class CdeKakoOrder : std::uint8_t { NewestFirst, OldestFirst };
enum class CdeTableKind : std::uint8_t { RaceInfo, EnlargedKako, Kako, Ordinary };
enum class CdeMuki : std::uint8_t { Horizontal, Vertical };
enum class CdeLink : std::uint8_t { None, RaceResult, Horse, KakoResult, KakoCard };
enum class CdePosition : std::uint8_t { Start, Center, End };

// The initial values are those of a new layout.
struct CdeHeader {
    int Version = kCdeVersion;
    Text Name;
    CdeFont FontName = CdeFont::Gothic;
    bool Tate = false;   // a column for each runner, from the right; otherwise a row for each
    int TableSize = 64;  // the breadth of a runner's column or row
    CdeTitleMode TitleMode = CdeTitleMode::None;
    int FixedCount = 0;  // leading lines that don't scroll
    OrderMode Narabi = OrderMode::Umaban;
    Color SotowakuColor{11168563};  // shows between the cells
    Color WakuColor = kRed;         // the frame of the selected cell
    int WakuSize = 2;
    Color SelectColor1 = kWhite;
    Color SelectColor2 = kWhite;
    bool SelectTouka = true;  // a selected cell keeps its background
    CdeGradation SelectGradation = CdeGradation::Solid;
    Color BackColor1 = kWhite;
    Color BackColor2 = kWhite;
    CdeGradation Gradation = CdeGradation::Solid;
    int KakoCount = 10;  // past runs offered for each runner
    CdeKakoOrder KakoOrder = CdeKakoOrder::NewestFirst;

    bool operator==(const CdeHeader&) const = default;
};

struct CdeTableRecord {
    int Number = 0;
    Text Name;
    CdeTableKind Kind = CdeTableKind::Ordinary;
    bool Visible = true;
    CdeMuki Muki = CdeMuki::Horizontal;  // given to new items
    int SizeX = 0;
    int SizeY = 0;
    int YohakuX = 0;  // margins
    int YohakuY = 0;
    Color BackColor1 = kWhite;
    Color BackColor2 = kWhite;
    CdeGradation Gradation = CdeGradation::Solid;
    bool Select = true;
    CdeLink Link = CdeLink::None;
    bool ShowName = false;  // listed in the title line
    bool Expanded = true;   // in the editor's tree

    bool operator==(const CdeTableRecord&) const = default;
};

struct CdeItemRecord {
    int Table = 0;  // the Number of its table
    int Serial = 0;
    Text Code;            // class digit, group letter, two digits: "1A03"
    bool Visible = true;  // the text is shown
    CdeMuki Muki = CdeMuki::Horizontal;
    int X = 0;
    int Y = 0;
    int Order = 0;  // 0 is in front
    int Width = 0;
    int Height = 0;
    int Length = 0;  // bytes shown of the value
    bool AutoSize = false;
    int LengthMin = 0;  // the editor's bounds for Length
    int LengthMax = 0;
    Color BackColor = kWhite;
    bool Touka = true;  // no background
    CdeLink Link = CdeLink::None;
    Text Prefix;  // at most 10 bytes each
    Text Suffix;
    int FontSize = 9;  // points
    Color FontColor = kBlack;
    bool Bold = false;
    bool Fuchi = false;  // outlined text
    Color FuchiColor = kBlack;
    bool Box = false;
    Color BoxColor = kBlack;
    // What the switches and the two choices mean depends on Code. The editor offers the first four switches; a
    // switch is on when its byte isn't 0, and keeps the byte that a file gave it.
    std::array<std::uint8_t, 10> Flag{};
    int Option1 = 0;
    int Option2 = 0;
    CdePosition Position = CdePosition::Start;
    bool ShowName = true;   // an input text ("1Z01") that belongs to the title line
    bool Selected = false;  // in the editor

    bool Flag1() const { return Flag[0] != 0; }
    bool Flag2() const { return Flag[1] != 0; }
    bool Flag3() const { return Flag[2] != 0; }
    bool Flag4() const { return Flag[3] != 0; }

    bool operator==(const CdeItemRecord&) const = default;
};

using CdeColors = std::array<Color, 256>;

struct CdeLayout {
    CdeHeader LayoutHeader;
    std::vector<CdeTableRecord> LayoutTables;
    std::vector<CdeItemRecord> LayoutItems;  // grouped by table, in ascending order
    CdeColors LayoutColors{};

    int TableCount() const { return static_cast<int>(LayoutTables.size()); }
    int ItemCount() const { return static_cast<int>(LayoutItems.size()); }

    bool operator==(const CdeLayout&) const = default;
};

}  // namespace sorvan
