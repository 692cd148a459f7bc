#include "sorvanedit/model/layout_model.h"

#include <algorithm>
#include <cmath>

#include "common/racecard/cde_file.h"
#include "common/racecard/item_defaults.h"
#include "common/racecard/layout_colors.h"
#include "common/text/text_helpers.h"
#include "sorvanedit/model/item_catalogue.h"

namespace sorvanedit {

using sorvan::CdeTableKind;
using sorvan::Text;
using sorvan::TextView;
using sorvan::operator""_t;

namespace {

// The two items whose size is their own rather than their text's, and which no edge drag changes.
constexpr char kSilksCode[] = "1D03";  // one a layout, and never copied
constexpr char kHorseMarkCode[] = "1A08";

const Text& UserTablePrefix() {
    static const Text prefix = "ﾃｰﾌﾞﾙ"_t;
    return prefix;
}

int Truncate(double value) {
    return static_cast<int>(value);
}

CdeTableRecord FixedTable(int number, Text name, CdeTableKind kind, int width, int height) {
    CdeTableRecord table;
    table.Number = number;
    table.Name = std::move(name);
    table.Kind = kind;
    table.SizeX = width;
    table.SizeY = height;
    table.Select = kind != CdeTableKind::RaceInfo;
    table.Link = kind == CdeTableKind::RaceInfo ? sorvan::CdeLink::None : sorvan::CdeLink::KakoResult;
    table.ShowName = kind == CdeTableKind::Kako;
    return table;
}

// The signed number of one or two bytes, low byte first, at an offset of the header; 0 when the file stops short of it.
int HeaderNumber(std::string_view bytes, std::size_t offset, std::size_t width) {
    if (bytes.size() < offset + width) return 0;
    int value = 0;
    for (std::size_t i = width; i-- > 0;) value = value * 256 + static_cast<unsigned char>(bytes[offset + i]);
    return width == 1 ? static_cast<std::int8_t>(value) : static_cast<std::int16_t>(value);
}

// The errors of a file that fails to read in the given section. A file cut short fails in that section and in every
// later one that has anything to read.
std::vector<DataError> FaultErrors(std::string_view bytes, sorvan::CdeSection failed) {
    constexpr std::size_t kHeaderBytes = 72;
    constexpr std::size_t kTableBytes = 52;
    constexpr std::size_t kItemBytes = 108;
    constexpr std::size_t kColorBytes = 256 * 4;
    constexpr std::size_t kTableCountAt = 25;  // after the version's 4 bytes and the name's 21
    constexpr std::size_t kItemCountAt = 26;
    const DataError header_error{0, -1};
    const DataError table_error{1, -101};
    const DataError item_error{2, -201};
    const DataError color_error{0, -2};

    const int tables = HeaderNumber(bytes, kTableCountAt, 1);
    const int items = HeaderNumber(bytes, kItemCountAt, 2);
    const std::size_t whole = kHeaderBytes + kTableBytes * static_cast<std::size_t>(std::max(tables, 0)) +
                              kItemBytes * static_cast<std::size_t>(std::max(items, 0)) + kColorBytes;
    const bool short_file = bytes.size() < whole;
    std::vector<DataError> errors;
    switch (failed) {
        case sorvan::CdeSection::Header: errors.push_back(header_error); break;
        case sorvan::CdeSection::Table: errors.push_back(table_error); break;
        case sorvan::CdeSection::Item: errors.push_back(item_error); break;
        case sorvan::CdeSection::Color: errors.push_back(color_error); break;
    }
    if (!short_file) return errors;
    if (failed < sorvan::CdeSection::Table && tables > 0) errors.push_back(table_error);
    if (failed < sorvan::CdeSection::Item && items > 0) errors.push_back(item_error);
    if (failed < sorvan::CdeSection::Color) errors.push_back(color_error);
    return errors;
}

}  // namespace

Text RefusalMessage(Refusal refusal) {
    switch (refusal) {
        case Refusal::TableLimit: return "これ以上、テーブルは追加できません。"_t;
        case Refusal::NotBeforeInfo: return "レース情報、過去成績（拡大）の前には挿入できません。"_t;
        case Refusal::FixedTable:
            return "このテーブルは削除できません。\n表示しない場合は、テーブル設定で「非表示」をチェックして下さい。"_t;
        case Refusal::LayoutFull: return "これ以上、アイテムは追加できません。"_t;
        case Refusal::TableFull: return "このテーブルには、これ以上、アイテムは追加できません。"_t;
        case Refusal::SilksPlaced: return "勝負服画像は、すでに配置されています。"_t;
        case Refusal::WrongTable: return "このテーブルには貼り付けできません。"_t;
        case Refusal::None:
        case Refusal::Ignored: break;
    }
    return {};
}

std::vector<int> LayoutModel::ItemsOf(int table) const {
    std::vector<int> items;
    if (table < 0 || table >= sorvan::kMaxLayoutTables) return items;
    const auto t = static_cast<std::size_t>(table);
    items.reserve(static_cast<std::size_t>(std::max(TableItemCount[t], 0)));
    for (int i = 0; i < TableItemCount[t]; ++i) items.push_back(FirstItem[t] + i);
    return items;
}

bool LayoutModel::IsSelected(int item) const {
    return std::ranges::find(Selected, item) != Selected.end();
}

void LayoutModel::NewLayout(TextView name, bool tate) {
    // The colours without a role come over from the layout held before.
    const sorvan::CdeColors previous = Data.LayoutColors;
    Data = {};
    Data.LayoutColors = previous;
    sorvan::CdeHeader& header = Data.LayoutHeader;
    header.Name = sorvan::LeftWholeCharacters(name, 20);
    header.Tate = tate;
    FileName = name + ".cde"_t;
    CurrentTable = -1;
    Selected.clear();
    NextItemPos = {};
    FirstItem.fill(-1);
    TableItemCount.fill(0);
    const int k = header.TableSize;
    Data.LayoutTables = {
        FixedTable(0, "*レース情報"_t, CdeTableKind::RaceInfo, 512, k),
        FixedTable(1, "*過去成績（拡大）"_t, CdeTableKind::EnlargedKako, 128, 256),
        FixedTable(2, "*過去成績"_t, CdeTableKind::Kako, tate ? k : 256, tate ? 256 : k),
    };
    sorvan::SetDefaultColors(Data.LayoutColors);
    Modified = true;
}

std::vector<DataError> LayoutModel::Open(const sorvan::Path& folder, TextView name) {
    Close();
    const sorvan::Path file = sorvan::FindFile(folder, name + ".cde"_t);
    const std::optional<std::string> bytes = sorvan::ReadFile(file);
    if (!bytes) return {{0, -1}};
    const sorvan::CdeReading reading = sorvan::DecodeLayout(*bytes);
    if (reading.Fault) return FaultErrors(*bytes, reading.Fault->Section);
    Data = reading.Layout;
    FileName = sorvan::ToText(file.filename());  // saved back under the name it has
    IndexItemsByTable();
    Modified = false;
    return {};
}

void LayoutModel::Save(const sorvan::Path& folder) {
    NormalizeLayout();
    sorvan::SaveLayoutFile(folder / sorvan::ToPath(FileName), Data);
    Modified = false;
}

void LayoutModel::Close() {
    Data = {};
    FileName.Clear();
    Modified = false;
    CurrentTable = -1;
    Selected.clear();
    NextItemPos = {};
    FirstItem.fill(0);
    TableItemCount.fill(0);
}

void LayoutModel::IndexItemsByTable() {
    FirstItem.fill(0);
    TableItemCount.fill(0);
    int previous = -1;
    for (int i = 0; i < ItemCount(); ++i) {
        const auto t = static_cast<std::size_t>(Item(i).Table);
        if (t >= FirstItem.size()) continue;
        if (Item(i).Table != previous) FirstItem[t] = i;
        ++TableItemCount[t];
        previous = Item(i).Table;
    }
}

std::vector<int> LayoutModel::CompactItems(bool drop_selected, int drop_table) {
    // The selection names records by their place, which a file's own numbers need not follow.
    std::vector<bool> dropped(Data.LayoutItems.size());
    if (drop_selected) {
        for (const int s : Selected) dropped.at(static_cast<std::size_t>(s)) = true;
    }
    std::vector<int> from;
    for (std::size_t i = 0; i < Data.LayoutItems.size(); ++i) {
        if (Data.LayoutItems[i].Table == drop_table || dropped[i]) continue;
        from.push_back(static_cast<int>(i));
    }
    std::ranges::stable_sort(from, {}, [this](int i) { return Item(i).Table; });
    std::vector<CdeItemRecord> kept;
    kept.reserve(from.size());
    for (const int i : from) kept.push_back(Item(i));
    for (int i = 0; CdeItemRecord & item : kept) item.Serial = i++;
    Data.LayoutItems = std::move(kept);
    if (drop_selected) Selected.clear();
    return from;
}

void LayoutModel::NormalizeLayout() {
    for (int i = 0; CdeTableRecord & table : Data.LayoutTables) table.Number = i++;
    // The selection follows its records through the regrouping, in its order: the first of it is the item that the
    // property page shows and writes to. A mark that a file gave an item selects nothing.
    for (CdeItemRecord& item : Data.LayoutItems) item.Selected = false;
    std::vector<int> place(Data.LayoutItems.size(), -1);  // each record's place after the regrouping
    for (int i = 0; const int old : CompactItems(false, -1)) place[static_cast<std::size_t>(old)] = i++;
    std::vector<int> selected;
    for (const int s : Selected) {
        if (const int now = place.at(static_cast<std::size_t>(s)); now >= 0) selected.push_back(now);
    }
    Selected = std::move(selected);
    IndexItemsByTable();
}

// Tables.

Text LayoutModel::NextTableName() const {
    int next = 0;
    for (const CdeTableRecord& table : Data.LayoutTables) {
        if (table.Name.StartsWith(UserTablePrefix())) next = std::max(next, table.Name.View().Field(6, 3).ToInt() + 1);
    }
    return UserTablePrefix() + sorvan::PadSpace(sorvan::Pad::Left, 3, Text::FromBytes(std::to_string(next)));
}

bool LayoutModel::IsFixedTable(const CdeTableRecord& table) {
    return table.Name.StartsWith("*");
}

Refusal LayoutModel::AddTable() {
    if (TableCount() >= kTableLimit) return Refusal::TableLimit;
    CdeTableRecord table;
    table.Number = TableCount();
    table.Name = NextTableName();
    table.SizeX = Data.LayoutHeader.Tate ? Data.LayoutHeader.TableSize : 128;
    table.SizeY = Data.LayoutHeader.Tate ? 128 : Data.LayoutHeader.TableSize;
    Data.LayoutTables.push_back(table);
    IndexItemsByTable();
    Modified = true;
    return Refusal::None;
}

Refusal LayoutModel::InsertTable(int position) {
    if (TableCount() >= kTableLimit) return Refusal::TableLimit;
    if (position <= 1 || position >= TableCount()) return Refusal::NotBeforeInfo;
    const Text name = NextTableName();
    AddTable();
    std::rotate(Data.LayoutTables.begin() + position, Data.LayoutTables.end() - 1, Data.LayoutTables.end());
    Table(position).Name = name;
    for (int i = 0; CdeTableRecord & table : Data.LayoutTables) table.Number = i++;
    for (CdeItemRecord& item : Data.LayoutItems) {
        if (item.Table >= position) ++item.Table;
    }
    NormalizeLayout();
    Modified = true;
    return Refusal::None;
}

Refusal LayoutModel::DeleteTable(int position) {
    if (position < 0 || position >= TableCount()) return Refusal::Ignored;
    if (IsFixedTable(Table(position))) return Refusal::FixedTable;
    Selected.clear();
    CompactItems(false, position);
    Data.LayoutTables.erase(Data.LayoutTables.begin() + position);
    for (CdeItemRecord& item : Data.LayoutItems) {
        if (item.Table > position) --item.Table;
    }
    NormalizeLayout();
    if (CurrentTable >= TableCount()) CurrentTable = TableCount() - 1;
    Modified = true;
    return Refusal::None;
}

void LayoutModel::SwapTables(int a, int b) {
    if (a < 0 || b < 0 || a >= TableCount() || b >= TableCount() || a == b) return;
    std::swap(Table(a), Table(b));
    for (CdeItemRecord& item : Data.LayoutItems) {
        if (item.Table == a) {
            item.Table = b;
        } else if (item.Table == b) {
            item.Table = a;
        }
    }
    NormalizeLayout();
    Modified = true;
}

// Items.

Refusal LayoutModel::CheckPlace(TextView line, int table) const {
    if (line.Length() < 4 || IsGroupHeading(line) || table < 0 || table >= TableCount()) return Refusal::Ignored;
    const TextView code = line.Left(4);
    const int item_class = code.At(1) - '0';
    if (item_class != ItemClassOfTable(static_cast<int>(Table(table).Kind))) return Refusal::Ignored;
    if (ItemCount() >= sorvan::kMaxLayoutItems) return Refusal::LayoutFull;
    if (TableItemCount[static_cast<std::size_t>(table)] >= kItemsPerTable) return Refusal::TableFull;
    if (code == kSilksCode &&
        std::ranges::any_of(Data.LayoutItems, [](const auto& i) { return i.Code == kSilksCode; })) {
        return Refusal::SilksPlaced;
    }
    return Refusal::None;
}

int LayoutModel::ToUnits(int pixels) const {
    return pixels > 0 ? Truncate(pixels / Zoom) : 0;
}

std::pair<int, int> LayoutModel::PlacePosition(bool from_canvas, CanvasPoint pointer) const {
    if (from_canvas) return {ToUnits(pointer.X), ToUnits(pointer.Y)};
    if (!NextItemPos.IsSet()) return {0, 0};
    return {ToUnits(NextItemPos.X), ToUnits(NextItemPos.Y)};
}

void LayoutModel::AutoFitItem(CdeItemRecord& item, const SpaceMeasure& measure) const {
    if (item.Code == kSilksCode) {
        constexpr int kSilks[] = {64, 50, 32};
        if (item.Option1 >= 0 && item.Option1 <= 2) item.Width = kSilks[item.Option1];
        item.Height = item.Width;
        return;
    }
    const bool vertical = item.Muki == sorvan::CdeMuki::Vertical;
    if (item.Code == kHorseMarkCode) {
        item.Width = vertical ? 14 : 42;
        item.Height = vertical ? 42 : 14;
        return;
    }
    int cells = item.Prefix.Length() + item.Suffix.Length();
    if (item.AutoSize) {
        cells += item.Length;
    } else if (item.Code.StartsWith("1I")) {
        if (item.Option1 > 0) cells += 6;
        cells += item.Option2 == 0 ? 12 : 18;
    } else {
        cells += item.LengthMax;
    }
    const auto [w, h] = measure(Data.LayoutHeader.FontName, item.FontSize, item.Bold, vertical);
    item.Width = vertical ? h : cells * w;
    item.Height = vertical ? cells * w : h;
}

void LayoutModel::FitAxis(CdeItemRecord& item, const CdeTableRecord& table, bool horizontal) const {
    int& position = horizontal ? item.X : item.Y;
    int& size = horizontal ? item.Width : item.Height;
    const int table_size = horizontal ? table.SizeX : table.SizeY;
    const int margin = horizontal ? table.YohakuX : table.YohakuY;
    if (table_size < 2 * margin + size) {
        position = 0;
        size = std::max(table_size - 2 * margin, 0);
    } else if (position < 0) {
        position = 0;
    } else if (position + size + 2 * margin > table_size) {
        position = table_size - size - 2 * margin;
    }
}

void LayoutModel::NextPositionAfter(const CdeItemRecord& item) {
    NextItemPos.Y = Truncate(item.Y * Zoom);
    FlowNextPosition(Table(CurrentTable), item.X + item.Width, item.Y + item.Height);
}

void LayoutModel::FlowNextPosition(const CdeTableRecord& table, int right, int bottom) {
    if (right < table.SizeX - table.YohakuX) {
        NextItemPos.X = Truncate(right * Zoom);
        return;
    }
    // Past the table's inner right edge the next item starts the row below; a horizontal layout starts again at the
    // top once that row would lie past the table's inner bottom edge.
    NextItemPos.X = 0;
    NextItemPos.Y = Data.LayoutHeader.Tate || bottom < table.SizeY - table.YohakuY ? Truncate(bottom * Zoom) : 0;
}

CdeItemRecord LayoutModel::NewItem(const CdeTableRecord& table, TextView code, int x, int y) const {
    CdeItemRecord item;
    item.Table = table.Number;
    item.Code = code;
    item.Visible = true;
    item.Muki = table.Muki;
    item.X = x;
    item.Y = y;
    item.Order = 0;
    item.AutoSize = true;
    item.BackColor = table.BackColor1;
    item.Touka = true;
    item.FontSize = LastFontSize;
    item.FontColor = LastFontColor;
    item.Bold = LastBold;
    item.Fuchi = LastFuchi;
    item.FuchiColor = LastFuchiColor;
    item.BoxColor = sorvan::kRed;
    item.ShowName = false;
    sorvan::SetItemDefaults(item, item.Code);
    return item;
}

int LayoutModel::AddItem(TextView line, int x, int y, const SpaceMeasure& measure) {
    const CdeTableRecord& table = Table(CurrentTable);
    CdeItemRecord item = NewItem(table, line.Left(4), x, y);
    AutoFitItem(item, measure);
    const auto fit = [](int& position, int size, int margin, int table_size) {
        if (position + size + 2 * margin >= table_size) position = std::max(table_size - 2 * margin - size, 0);
    };
    fit(item.X, item.Width, table.YohakuX, table.SizeX);
    fit(item.Y, item.Height, table.YohakuY, table.SizeY);

    const auto t = static_cast<std::size_t>(table.Number);
    const int place = TableItemCount[t] > 0 ? FirstItem[t] + TableItemCount[t] : 0;
    for (const int other : ItemsOf(table.Number)) ++Item(other).Order;
    Data.LayoutItems.insert(Data.LayoutItems.begin() + place, item);
    for (int i = place; i < ItemCount(); ++i) Item(i).Serial = i;
    IndexItemsByTable();

    if (NextItemPos.Y == -1) NextItemPos.Y = Truncate(y * Zoom);
    FlowNextPosition(table, x + item.Width, y + item.Height);
    Selected = {place};
    Modified = true;
    return place;
}

void LayoutModel::CopyOrRemoveItems(bool remove, bool copy) {
    if (Selected.empty()) return;
    Clipboard.clear();
    if (copy) {
        for (const int s : Selected) {
            if (Item(s).Code != kSilksCode) Clipboard.push_back(Item(s));
        }
    }
    if (remove) {
        CompactItems(true, -1);
        IndexItemsByTable();
        Modified = true;
    }
}

Refusal LayoutModel::CheckPaste(int table) const {
    if (Clipboard.empty() || table < 0 || table >= TableCount()) return Refusal::Ignored;
    const int item_class = Clipboard.front().Code.View().At(1) - '0';
    if (item_class != ItemClassOfTable(static_cast<int>(Table(table).Kind))) return Refusal::WrongTable;
    const int count = static_cast<int>(Clipboard.size());
    if (ItemCount() + count > sorvan::kMaxLayoutItems) return Refusal::LayoutFull;
    if (TableItemCount[static_cast<std::size_t>(table)] + count > kItemsPerTable) return Refusal::TableFull;
    return Refusal::None;
}

void LayoutModel::PasteItems(int table) {
    for (CdeItemRecord& item : Data.LayoutItems) item.Selected = false;
    for (CdeItemRecord copy : Clipboard) {
        copy.Table = table;
        copy.Serial = ItemCount();
        copy.Selected = true;
        Data.LayoutItems.push_back(copy);
    }
    CompactItems(false, -1);
    Selected.clear();
    for (int i = 0; i < ItemCount(); ++i) {
        if (Item(i).Selected) Selected.push_back(i);
        Item(i).Selected = false;
    }
    IndexItemsByTable();
    Modified = true;
}

Refusal LayoutModel::SelectAll(int table) {
    const std::vector<int> items = ItemsOf(table);
    if (items.empty()) return Refusal::Ignored;
    if (static_cast<int>(items.size()) > kSelectionLimit) return Refusal::TableFull;
    Selected = items;
    return Refusal::None;
}

void LayoutModel::MoveItemDepth(bool front, int item) {
    if (item < 0 || item >= ItemCount()) return;
    const int old = Item(item).Order;
    const std::vector<int> items = ItemsOf(Item(item).Table);
    for (const int other : items) {
        CdeItemRecord& record = Item(other);
        if (other == item) {
            record.Order = front ? 0 : static_cast<int>(items.size());
        } else if (front && record.Order < old) {
            ++record.Order;
        } else if (!front && record.Order > old) {
            --record.Order;
        }
    }
}

std::vector<int> LayoutModel::DrawingOrder(int table) {
    std::vector<int> order = ItemsOf(table);
    // Deepest first, by exchanging each place's item with any later one that lies deeper. Items of equal depth, as a
    // paste leaves them, end in whatever order the exchanges leave, which need not be the list's.
    for (std::size_t a = 0; a + 1 < order.size(); ++a) {
        for (std::size_t k = a + 1; k < order.size(); ++k) {
            if (Item(order[a]).Order < Item(order[k]).Order) std::swap(order[a], order[k]);
        }
    }
    const int n = static_cast<int>(order.size());
    for (int j = 0; j < n; ++j) Item(order[static_cast<std::size_t>(j)]).Order = n - 1 - j;
    return order;
}

// The canvas.

int LayoutModel::HoverItemAt(int x, int y) const {
    if (CurrentTable < 0 || CurrentTable >= TableCount()) return -1;
    const CdeTableRecord& table = Table(CurrentTable);
    int hover = -1;
    for (const int i : ItemsOf(CurrentTable)) {
        const CdeItemRecord& item = Item(i);
        const double left = (item.X + table.YohakuX) * Zoom;
        const double top = (item.Y + table.YohakuY) * Zoom;
        if (left < 0 || x < left || x > left + item.Width * Zoom || y < top || y > top + item.Height * Zoom) continue;
        if (hover == -1 || item.Order < Item(hover).Order) hover = i;
    }
    return hover;
}

Edges LayoutModel::EdgesAt(int item, int x, int y) const {
    const CdeTableRecord& table = Table(CurrentTable);
    const CdeItemRecord& record = Item(item);
    const double left = (record.X + table.YohakuX) * Zoom;
    const double top = (record.Y + table.YohakuY) * Zoom;
    const int dx = Truncate(x - left);
    const int dy = Truncate(y - top);
    return {.Left = dx <= kEdgeZone,
            .Top = dy <= kEdgeZone,
            .Right = dx >= record.Width * Zoom - kEdgeZone,
            .Bottom = dy >= record.Height * Zoom - kEdgeZone};
}

bool LayoutModel::IsNeverResized(const CdeItemRecord& item) {
    return item.Code == kSilksCode || item.Code == kHorseMarkCode;
}

bool LayoutModel::DragTo(Drag& drag, int x, int y) {
    if (Selected.empty() || CurrentTable < 0) return false;
    const CdeTableRecord& table = Table(CurrentTable);
    bool changed = false;
    const auto axis = [&](int units, int& anchor, bool horizontal) {
        if (units == anchor) return;
        const int d = units - anchor;
        const int k = d / kDragStep;
        const int rest = d - kDragStep * k;
        if (k == 0) return;
        const int step = kDragStep * k;
        for (const int s : Selected) {
            CdeItemRecord& item = Item(s);
            int& position = horizontal ? item.X : item.Y;
            int& size = horizontal ? item.Width : item.Height;
            if (drag.Resize) {
                const bool near = horizontal ? drag.Sizing.Left : drag.Sizing.Top;
                const bool far = horizontal ? drag.Sizing.Right : drag.Sizing.Bottom;
                // An edge dragged past the table's inner edge stops there; the opposite edge stays where it is.
                if (near && (step < 0 || size >= kMinimumEdgeSize)) {
                    const int moved = step < 0 ? std::max(step, std::min(-position, 0)) : step;
                    position += moved;
                    size -= moved;
                } else if (far && (step > 0 || size >= kMinimumEdgeSize)) {
                    const int table_size = horizontal ? table.SizeX : table.SizeY;
                    const int margin = horizontal ? table.YohakuX : table.YohakuY;
                    size = std::min(size + step, std::max(table_size - 2 * margin - position, size));
                }
                size = std::max(size, 0);
                item.AutoSize = false;
            } else {
                position += step;
            }
            FitAxis(item, table, horizontal);
        }
        anchor = units - rest;
        changed = true;
    };
    // Left of or above the table too the pointer is in canvas pixels, and goes as far in layout units as inside it.
    axis(Truncate(x / Zoom), drag.AnchorX, true);
    axis(Truncate(y / Zoom), drag.AnchorY, false);
    return changed;
}

// The property pages.

int LayoutModel::ScrollMaximum() const {
    return std::clamp(TableCount() + Data.LayoutHeader.KakoCount - 3, 0, kScrollLimit);
}

void LayoutModel::SetKihonSize(int size) {
    Data.LayoutHeader.TableSize = std::clamp(size, kLeastKihonSize, kMostKihonSize);
    for (int t = sorvan::kFirstLineTable; t < TableCount(); ++t) {
        (Data.LayoutHeader.Tate ? Table(t).SizeX : Table(t).SizeY) = Data.LayoutHeader.TableSize;
    }
}

Text LayoutModel::CleanTableName(const CdeTableRecord& table, TextView typed) {
    if (table.Kind != CdeTableKind::Ordinary) return Text(sorvan::LeftWholeCharacters(typed, 20));
    int start = 1;
    while (start <= typed.Length() && typed.At(start) == '*') ++start;
    return Text(sorvan::LeftWholeCharacters(typed.From(start), 20));
}

}  // namespace sorvanedit

namespace sorvanedit {

int TypedNumber(sorvan::TextView typed, int fallback, int lowest, int highest) {
    const sorvan::TextView trimmed = typed.Trim();
    bool digits = !trimmed.IsEmpty();
    for (int i = 1; i <= trimmed.Length(); ++i) {
        const char c = trimmed.At(i);
        digits = digits && ((c >= '0' && c <= '9') || (i == 1 && c == '-' && trimmed.Length() > 1));
    }
    const int value = digits && trimmed.Length() <= 9 ? trimmed.ToInt(fallback) : fallback;
    return std::clamp(value, lowest, highest);
}

}  // namespace sorvanedit
