// The sample race day after its race-day download, printed sized for the paper in each installed layout.
#include <gmock/gmock.h>

#include <set>

#include "common/records/race_line.h"
#include "platform/clock.h"
#include "platform/jvlink/folder_link.h"
#include "sorvan/download/sokuhou_download.h"
#include "sorvan/racecard/data/print_card.h"
#include "sorvan/racecard/print_page.h"
#include "tests/common/racecard/paint/cell_faults.h"
#include "tests/support/build_folders.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// The texts and pictures of the page's cells that leave their cell or touch another of it.
std::set<std::string> OutOfPlace(const PrintCard& card, double scale) {
    const CardLayout& layout = card.Layout;
    const CardFormatter formatter(layout, card.Model);
    const std::vector<int> widths = card.Geometry.ColWidths(CardGrid::Denma);
    const std::vector<int> heights = card.Geometry.RowHeights(CardGrid::Denma);
    const CdeTableRecord& info = layout.Table(kInfoTable);
    std::set<std::string> faults;
    const auto add = [&](const CardCell& cell, QSize card_size) {
        cell_faults::AddFaults(faults, formatter.ItemsOf(cell),
                               cell_faults::PrintedPlacement(layout, cell, card_size, scale));
    };
    if (info.Visible) add(CardCell::RaceInfo(), QSize(info.SizeX, info.SizeY));
    for (int row = 0; row < std::ssize(heights); ++row) {
        for (int col = 0; col < std::ssize(widths); ++col) {
            const std::optional<CardCell> cell = card.Geometry.CellAt(CardGrid::Denma, {col, row});
            if (cell && heights[row] > 0 && widths[col] > 0) add(*cell, QSize(widths[col], heights[row]));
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
// and pictures within their cells and apart.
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
                    EXPECT_THAT(OutOfPlace(*card, scale->Scale), testing::IsEmpty())
                        << ToUtf8(file) << " " << ToUtf8(key) << " at " << scale->Scale;
                }
            }
        }
    }
    EXPECT_GT(scales.size(), 20u);
}

}  // namespace
}  // namespace sorvan
