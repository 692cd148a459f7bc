#include "tools/cdebuild/layout_source.h"

#include <tuple>

#include "common/racecard/item_defaults.h"
#include "common/racecard/layout_colors.h"
#include "tools/cdebuild/statement.h"

namespace sorvan {
namespace {

constexpr int kLongestAffix = 10;

std::pair<int, int> Required(std::optional<std::pair<int, int>> pair) {
    if (!pair) throw std::invalid_argument("a position or a size is missing");
    return *pair;
}

void TakeLink(Statement& line, CdeLink& link) {
    line.TakeChoice("link", link, {"none", "result", "horse", "past-result", "past-card"});
}

void ReadHeader(Statement& line, CdeHeader& header) {
    header.Name = Text::FromUtf8(line.TakeWord());
    header.Tate = line.TakeSwitch("vertical");
    line.Take("breadth", header.TableSize);
    line.Take("fixed", header.FixedCount);
    line.Take("runs", header.KakoCount);
    line.Take("rules", header.SotowakuColor);
    line.Take("hover", header.WakuColor);
    line.Take("hover-width", header.WakuSize);
    line.TakeChoice("face", header.FontName, {"gothic", "mincho"});
    line.TakeChoice("titles", header.TitleMode, {"none", "tables", "items"});
}

CdeTableRecord ReadTable(Statement& line, CdeTableKind kind, const CdeHeader& header) {
    const TextView built_in_names[] = {"*レース情報"_t, "*過去成績（拡大）"_t, "*過去成績"_t};
    CdeTableRecord table;
    table.Kind = kind;
    table.Name =
        kind == CdeTableKind::Ordinary ? Text::FromUtf8(line.TakeWord()) : Text(built_in_names[static_cast<int>(kind)]);
    table.Select = kind != CdeTableKind::RaceInfo;
    table.ShowName = kind == CdeTableKind::Kako || kind == CdeTableKind::Ordinary;
    if (table.ShowName) {
        table.SizeX = table.SizeY = header.TableSize;
        if (!line.Take("size", header.Tate ? table.SizeY : table.SizeX)) throw std::invalid_argument("size is missing");
        table.YohakuX = table.YohakuY = 1;  // positions count from inside the rules
    } else {
        std::tie(table.SizeX, table.SizeY) = Required(line.TakePair('x'));
    }
    table.Visible = !line.TakeSwitch("hidden");
    line.Take("back", table.BackColor1);
    table.BackColor2 = table.BackColor1;
    TakeLink(line, table.Link);
    return table;
}

void FitToText(CdeItemRecord& item) {
    const auto even = [](int pixels) { return (pixels + 1) / 2 * 2; };
    const int line_height = (item.FontSize * 4 + 1) / 3;
    const int bytes = item.Length + item.Prefix.Length() + item.Suffix.Length();
    item.Width = std::min(even(bytes * even(line_height) / 2), 256);
    item.Height = even(line_height);
    if (item.Muki == CdeMuki::Vertical) std::swap(item.Width, item.Height);
}

CdeItemRecord ReadItem(Statement& line, const std::string& code) {
    CdeItemRecord item;
    item.Code = Text::FromUtf8(code);
    if (item.Code.Length() != 4 || !IsDigit(item.Code.At(1))) throw std::invalid_argument("not understood: " + code);
    SetItemDefaults(item, item.Code);
    std::tie(item.X, item.Y) = Required(line.TakePair(','));
    const std::optional<std::pair<int, int>> size = line.TakePair('x');

    line.Take("length", item.Length);
    line.Take("before", item.Prefix);
    line.Take("after", item.Suffix);
    if (item.Length < item.LengthMin || item.Length > item.LengthMax) throw std::invalid_argument("bad length");
    if (std::max(item.Prefix.Length(), item.Suffix.Length()) > kLongestAffix) throw std::invalid_argument("long text");
    for (std::size_t i = 0; i < 4; ++i) item.Flag[i] = line.TakeSwitch("f" + std::to_string(i + 1));
    line.Take("option1", item.Option1);
    line.Take("option2", item.Option2);

    line.Take("font", item.FontSize);
    line.Take("ink", item.FontColor);
    item.Bold = line.TakeSwitch("bold");
    item.Touka = !line.Take("back", item.BackColor);
    item.Box = line.Take("box", item.BoxColor);
    item.Visible = !line.TakeSwitch("hidden");
    item.ShowName = line.TakeSwitch("title");
    if (line.TakeSwitch("down")) item.Muki = CdeMuki::Vertical;
    if (line.TakeSwitch("center")) item.Position = CdePosition::Center;
    if (line.TakeSwitch("right")) item.Position = CdePosition::End;
    TakeLink(line, item.Link);

    item.AutoSize = !size;
    if (size) {
        std::tie(item.Width, item.Height) = *size;
    } else {
        FitToText(item);
    }
    return item;
}

void AddItem(CdeLayout& layout, CdeItemRecord item) {
    if (layout.LayoutTables.empty()) throw std::invalid_argument("an item needs a table");
    item.Table = layout.LayoutTables.back().Number;
    item.Serial = layout.ItemCount();
    for (CdeItemRecord& earlier : layout.LayoutItems) {
        if (earlier.Table == item.Table) ++earlier.Order;
    }
    layout.LayoutItems.push_back(std::move(item));
}

std::optional<CdeTableKind> TableKindOf(const std::string& word) {
    if (word == "info") return CdeTableKind::RaceInfo;
    if (word == "enlarged") return CdeTableKind::EnlargedKako;
    if (word == "runs") return CdeTableKind::Kako;
    if (word == "table") return CdeTableKind::Ordinary;
    return std::nullopt;
}

void ReadSourceFile(const Path& file, CdeLayout& layout);

void ReadStatement(Statement line, const Path& folder, CdeLayout& layout) {
    if (line.IsEmpty()) return;
    const std::string word = line.TakeWord();
    if (word == "layout") {
        ReadHeader(line, layout.LayoutHeader);
    } else if (word == "include") {
        ReadSourceFile(folder / line.TakeWord(), layout);
    } else if (const std::optional<CdeTableKind> kind = TableKindOf(word)) {
        CdeTableRecord table = ReadTable(line, *kind, layout.LayoutHeader);
        table.Number = layout.TableCount();
        layout.LayoutTables.push_back(std::move(table));
    } else {
        AddItem(layout, ReadItem(line, word));
    }
    line.ExpectEnd();
}

void ReadSourceFile(const Path& file, CdeLayout& layout) {
    const std::optional<std::string> content = ReadFile(file);
    if (!content) throw FileError(file, "no such file");
    for (int number = 1; TextView line : SplitLines(*content)) {
        try {
            ReadStatement(Statement(line.Bytes()), file.parent_path(), layout);
        } catch (const std::invalid_argument& error) {
            throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), number, error.what()));
        }
        ++number;
    }
}

}  // namespace

CdeLayout ReadLayoutSource(const Path& file) {
    CdeLayout layout;
    SetDefaultColors(layout.LayoutColors);
    ReadSourceFile(file, layout);
    return layout;
}

}  // namespace sorvan
