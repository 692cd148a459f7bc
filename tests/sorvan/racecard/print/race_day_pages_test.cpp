// The sample race day after its race-day download, printed sized for the paper in each installed layout.
#include <gmock/gmock.h>

#include <set>

#include "common/racecard/paint/item_placement.h"
#include "common/records/race_line.h"
#include "platform/clock.h"
#include "platform/jvlink/folder_link.h"
#include "sorvan/download/sokuhou_download.h"
#include "sorvan/racecard/data/print_card.h"
#include "sorvan/racecard/print_page.h"
#include "tests/support/build_folders.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// The texts of the page's cells that leave their cell or touch another text of it, each cell drawn as the page
// draws it: a pixel larger, and a sideways card's last row a pixel short at its foot.
std::set<std::string> TextsOutOfPlace(const PrintCard& card, double scale) {
    const CardLayout& layout = card.Layout;
    const CardFormatter formatter(layout, card.Model);
    const std::vector<int> widths = card.Geometry.ColWidths(CardGrid::Denma);
    const std::vector<int> heights = card.Geometry.RowHeights(CardGrid::Denma);
    const CdeTableRecord& info = layout.Table(kInfoTable);
    std::vector<std::pair<CardCell, QSize>> cells;
    if (info.Visible) cells.emplace_back(CardCell::RaceInfo(), QSize(info.SizeX, info.SizeY));
    for (int row = 0; row < std::ssize(heights); ++row) {
        for (int col = 0; col < std::ssize(widths); ++col) {
            const std::optional<CardCell> cell = card.Geometry.CellAt(CardGrid::Denma, {col, row});
            if (cell && heights[row] > 0 && widths[col] > 0)
                cells.emplace_back(*cell, QSize(widths[col], heights[row]));
        }
    }
    std::set<std::string> faults;
    for (const auto& [cell, card_size] : cells) {
        const QSize size(static_cast<int>(card_size.width() * scale) + 1,
                         static_cast<int>(card_size.height() * scale) + 1);
        QRect inner = GetInnerRect(cell, size);
        if (cell.InLastRow && !layout.LayoutHeader.Tate) inner.setHeight(inner.height() - 1);
        const CellPlacement place(layout, cell, inner, scale);
        std::vector<std::pair<std::string, QRect>> boxes;
        for (const CellItem& item : formatter.ItemsOf(cell)) {
            QRect box;
            for (const PlacedText& text : place.TextsOf(item)) box |= text.Box;
            if (box.isEmpty()) continue;
            const std::string what = ToUtf8(item.Record->Code + " " + item.Shown);
            if (!inner.contains(box)) faults.insert(what + " leaves its cell");
            for (const auto& [other, other_box] : boxes) {
                if (other_box.intersects(box)) faults.insert(what + " on " + other);
            }
            boxes.emplace_back(what, box);
        }
    }
    return faults;
}

class RaceDayPages : public testing::Test {
protected:
    RaceDayPages() {
        InstallDeployedFiles(folder_.Root());
        FillSampleStore(folder_.Root());
        state_.Settings.NoVersionCheck = true;
        state_.Settings.JikeiDownload = false;
        for (int jyou = 1; jyou <= 10; ++jyou) {
            for (int number = 1; number <= 12; ++number) {
                const Lines data = store_.GetRaceData(Format("{}{:02}    {:02}", kSampleToday, jyou, number));
                if (!data.empty()) races_.emplace_back(RaceLine(data.front()).RaceKey());
            }
        }
        FolderLink link(SampleFeed(folder_.Root()));
        DownloadProgress panel;
        JVLinkConnection connection(link, state_.Deploy, panel);
        EXPECT_TRUE(connection.JVLinkInit());
        const RaceDayRequest request{.Dates = {Text(kSampleToday)}, .RaceKeys = races_, .TimeSeries = false};
        EXPECT_EQ(SokuhouDownload(state_, connection, panel, request).Outcome, DownloadOutcome::Complete);
    }

    FixedClock clock_{kSampleNow};
    TempFolder folder_;
    AppState state_{folder_.Root()};
    const DataStore store_{state_.Roots};
    Lines races_;
};

// Fonts of whole points don't grow alike with the scale: at every scale that the race day prints at in an installed
// layout, sized for a full field or enlarged to the card, with a picks line or none, each race's page keeps its texts
// within their cells and apart.
TEST_F(RaceDayPages, NoTextLeavesItsCellOrTouchesAnother) {
    ASSERT_GT(races_.size(), 12u);
    std::set<std::pair<Text, double>> scales;
    for (const Text& file : GetFileList(state_.Roots.LayoutFolder(), "*.cde")) {
        Text message;
        const std::optional<CardLayout> layout = ReadPrintLayout(state_.Roots.LayoutFolder() / ToPath(file), message);
        ASSERT_TRUE(layout) << ToUtf8(file);
        for (const Text& key : races_) {
            std::optional<PrintCard> card = LoadPrintCard(store_, state_, key, *layout, message);
            ASSERT_TRUE(card) << ToUtf8(file) << " " << ToUtf8(key) << " " << ToUtf8(message);
            for (const TextView picks : {""_t, " 単勝 １"_t}) {
                card->Model.YosouKaime = Text(picks);
                for (const bool enlarged : {false, true}) {
                    const std::optional<PrintScale> scale = GetPrintScale(
                        card->Layout, card->Model, card->Geometry, {.PrintHigh = true, .PrintKakudai = enlarged});
                    ASSERT_TRUE(scale);
                    scales.emplace(file, scale->Scale);
                    EXPECT_THAT(TextsOutOfPlace(*card, scale->Scale), testing::IsEmpty())
                        << ToUtf8(file) << " " << ToUtf8(key) << " at " << scale->Scale;
                }
            }
        }
    }
    EXPECT_GT(scales.size(), 20u);
}

}  // namespace
}  // namespace sorvan
