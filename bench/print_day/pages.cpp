// Prints a day's races to pages in the program folder given, and says how long that took against drawing the pages'
// texts alone, and how much memory the process took at most.
#include <fmt/core.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDate>
#include <QPainter>

#include "bench/harness.h"
#include "common/racecard/paint/item_placement.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_text.h"
#include "sorvan/media/print_races.h"
#include "sorvan/racecard/data/print_card.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvan/racecard/print_page.h"
#include "sorvan/store/data_store.h"

namespace sorvan {
namespace {

constexpr int kRounds = 5;

struct Day {
    AppState State;
    DataStore Store{State.Roots};
    Lines RaceKeys;
    CardLayout Layout;
    PrintFiles Files = PrintFiles::Of(State.Roots);

    Day(const Path& home, TextView date) : State(home) {
        State.SetupDate.Clear();
        Lines meetings;
        for (int code = 1; code <= 10; ++code) {
            const Text key = date + Format("{:02}", code);
            if (const CheckedPath file = Store.Paths().RaceDay(key); file && FileExists(*file)) meetings.push_back(key);
        }
        for (const Text& row : ListPrintRaces(Store, meetings)) RaceKeys.emplace_back(PrintRowRaceKey(row));
        Text message;
        Layout = ReadPrintLayout(LayoutFile(State.Roots, State.Settings.PrintLayout), message).value();
        MakeFolders(Files.Folder);
    }

    std::optional<PrintCard> Load(TextView race_key) {
        Text message;
        return LoadPrintCard(Store, State, race_key, Layout, message);
    }
};

// The same texts as the page shows, in the same fonts and places, drawn onto a page of the same size.
void DrawTexts(const PrintCard& card, const PrintScale& shape, QImage& page) {
    QPainter painter(&page);
    const CardFormatter formatter(card.Layout, card.Model);
    const double scale = shape.Scale;
    const auto scaled = [scale](int length) { return static_cast<int>(length * scale); };
    const auto draw = [&](const CardCell& cell, const QRect& rect) {
        const QRect on_page(scaled(rect.x()), scaled(rect.y()), scaled(rect.width()), scaled(rect.height()));
        const CellPlacement place(card.Layout, cell, GetInnerRect(cell, on_page.size()), scale);
        for (const CellItem& item : formatter.ItemsOf(cell)) {
            const QFont font = ToQFont(place.FontOf(item.Record->FontSize, item.Record->Bold));
            for (const PlacedText& text : place.TextsOf(item)) {
                if (text.Shown.Trim().IsEmpty()) continue;
                if (painter.font() != font) painter.setFont(font);
                painter.drawText(on_page.topLeft() + text.Box.bottomLeft(), ToQString(text.Shown));
            }
        }
    };
    const CdeTableRecord& info = card.Layout.Table(kInfoTable);
    if (info.Visible) draw(CardCell::RaceInfo(), {0, 0, info.SizeX, info.SizeY});
    const std::vector<int> widths = card.Geometry.ColWidths(CardGrid::Denma);
    const std::vector<int> heights = card.Geometry.RowHeights(CardGrid::Denma);
    for (int row = 0, y = info.Visible ? info.SizeY : 0; row < std::ssize(heights); y += heights[row++]) {
        for (int col = 0, x = 0; col < std::ssize(widths); x += widths[col++]) {
            if (const auto cell = card.Geometry.CellAt(CardGrid::Denma, {col, row})) {
                draw(*cell, {x, y, widths[col], heights[row]});
            }
        }
    }
}

}  // namespace
}  // namespace sorvan

int main(int argc, char** argv) {
    using namespace sorvan;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    PrepareApplication(application);
    if (argc != 3) return 2;
    // The nearest earlier day of three full meetings.
    QDate date = QDate::fromString(argv[2], "yyyyMMdd");
    std::unique_ptr<Day> found;
    for (int back = 0; back < 60 && !found; ++back, date = date.addDays(-1)) {
        auto day = std::make_unique<Day>(argv[1], Text::FromUtf8(date.toString("yyyyMMdd").toStdString()));
        if (day->RaceKeys.size() >= 36) found = std::move(day);
    }
    if (!found) {
        std::fprintf(stderr, "No day has 36 races\n");
        return 1;
    }
    Day& day = *found;
    const PrintChoices choices{day.State.Settings.PrintHigh, day.State.Settings.PrintKakudai};
    // Each race's card file is built once, before either side is timed.
    for (const Text& key : day.RaceKeys) day.Load(key);
    const Comparison result =
        Compare({[&] {
                    for (const Text& key : day.RaceKeys) {
                        if (const auto card = day.Load(key)) {
                            MakePrintBitmap(card->Layout, card->Model, card->Geometry, choices, day.Files.Folder);
                        }
                    }
                }},
                {[&] {
                    for (const Text& key : day.RaceKeys) {
                        const auto card = day.Load(key);
                        const auto shape =
                            card ? GetPrintScale(card->Layout, card->Model, card->Geometry, choices) : std::nullopt;
                        if (!shape) continue;
                        QImage page(shape->Page, QImage::Format_RGB32);
                        page.fill(Qt::white);
                        DrawTexts(*card, *shape, page);
                    }
                }},
                kRounds);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Written with a full stop whatever the locale, as the parent reads them.
    fmt::print("{} {} {}", result.SubjectSeconds, result.YardstickSeconds, static_cast<double>(usage.ru_maxrss) / 1024);
    return 0;
}
