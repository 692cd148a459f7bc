// The sample race day after its race-day download, with its odds, favourites, scratches, jockeys and body weights,
// printed and shown in a layout: each cell of the page shows what the card's cell of the same table, runner and past
// run shows, with the same items, texts and colours.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "common/records/race_line.h"
#include "common/records/runner_line.h"
#include "platform/clock.h"
#include "platform/jvlink/folder_link.h"
#include "sorvan/download/sokuhou_download.h"
#include "sorvan/racecard/data/print_card.h"
#include "sorvan/racecard/denma_form.h"
#include "sorvan/racecard/logic/selector_items.h"
#include "sorvanedit/model/item_catalogue.h"
#include "sorvanedit/model/item_options.h"
#include "sorvanedit/model/layout_model.h"
#include "tests/support/build_folders.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

constexpr TextView kNextDay = "20251130";

// A cell by its table, runner slot (-1 for the title line and the race) and past run (-1 off the past runs).
using CellKey = std::tuple<int, int, int>;
using CellTexts = std::map<CellKey, std::string>;

std::string Describe(const CardFormatter& formatter, const RaceCardModel& model, const CardCell& cell) {
    const int slot = cell.Slot(model);
    std::string text = slot >= 0 && model.Runner(slot).Torikeshi ? "scratched " : "";
    for (const CellItem& item : formatter.ItemsOf(cell)) {
        text += fmt::format("{}[{}]{:06x}/{:06x}{} ", ToUtf8(item.Record->Code), ToUtf8(item.Shown),
                            static_cast<std::uint32_t>(item.Colors.TextColor),
                            static_cast<std::uint32_t>(item.Colors.BackColor), item.Colors.Fuchi ? "o" : "");
    }
    return text;
}

// The race information and every cell of the grids that takes room; a cell of a hidden table is marked.
CellTexts Cells(const CardLayout& layout, const RaceCardModel& model, const CardGeometry& geometry) {
    const CardFormatter formatter(layout, model);
    CellTexts cells{{{kInfoTable, -1, -1}, Describe(formatter, model, CardCell::RaceInfo())}};
    for (const CardGrid grid : {CardGrid::Fixed, CardGrid::Denma}) {
        const std::vector<int> heights = geometry.RowHeights(grid);
        const std::vector<int> widths = geometry.ColWidths(grid);
        for (int row = 0; row < std::ssize(heights); ++row) {
            for (int col = 0; col < std::ssize(widths); ++col) {
                if (heights[row] == 0 || widths[col] == 0) continue;
                const CardCell cell = geometry.CellAt(grid, {col, row}).value();
                const std::string hidden = layout.Table(cell.Table).Visible ? "" : "hidden ";
                cells[{cell.Table, cell.Slot(model), cell.Kako}] = hidden + Describe(formatter, model, cell);
            }
        }
    }
    return cells;
}

// The page of a race, and the card as it is shown.
struct PageAndCard {
    CellTexts Page;
    CellTexts Card;
    std::vector<std::string> Differences;
    bool Reordered = false;  // the card's runners stand in another order than the page's
};

// A half-width space of 6 x 12 pixels at 10 points, which the editor's window measures with the real font.
std::pair<int, int> Space(CdeFont, int points, bool, bool) {
    const int w = points * 6 / 10;
    return {w, w * 2};
}

class PrintedLayouts : public testing::Test {
protected:
    PrintedLayouts() {
        InstallDeployedFiles(folder_.Root());
        FillSampleStore(folder_.Root());
        state_.Settings.NoVersionCheck = true;
        state_.Settings.JikeiDownload = false;
        FetchRaceDays();
    }

    Lines RacesOf(TextView day) const {
        Lines races;
        for (int jyou = 1; jyou <= 10; ++jyou) {
            for (int number = 1; number <= 12; ++number) {
                const Lines data = store_.GetRaceData(Format("{}{:02}    {:02}", day, jyou, number));
                if (!data.empty()) races.emplace_back(RaceLine(data.front()).RaceKey());
            }
        }
        return races;
    }

    // The days' news and odds: today's and the next day's.
    void FetchRaceDays() {
        FolderLink link(SampleFeed(folder_.Root()));
        DownloadProgress panel;
        JVLinkConnection connection(link, state_.Deploy, panel);
        ASSERT_TRUE(connection.JVLinkInit());
        RaceDayRequest request{.Dates = {Text(kSampleToday), Text(kNextDay)}, .TimeSeries = false};
        for (const TextView day : {kSampleToday, kNextDay})
            std::ranges::move(RacesOf(day), std::back_inserter(request.RaceKeys));
        ASSERT_EQ(SokuhouDownload(state_, connection, panel, request).Outcome, DownloadOutcome::Complete);
    }

    // The season goes on to the next day's early afternoon, and is downloaded as on that day.
    void GoOnToTheNextDay() {
        clock_.Set(kNextDay + "1300");
        SeasonOptions next = SmallSeason();
        next.Today = kNextDay;
        FillSampleStore(folder_.Root(), next);
        FetchRaceDays();
    }

    // The card is loaded and laid out as the race card opens it; the page as the print selection renders it.
    PageAndCard Compare(TextView layout_name, TextView race_key) {
        PageAndCard result;
        TDenmaForm card(state_, store_);
        RaceLoad load = LoadRace(store_, state_, race_key, RaceSource::RaceDay);
        if (!load.Model) return {.Differences = {"no card: " + ToUtf8(load.Message)}};
        card.SetRace(std::move(*load.Model));
        if (const Text fault = card.LoadCDE({.Name = Text(layout_name)}); !fault.IsEmpty()) {
            return {.Differences = {"no layout: " + ToUtf8(fault)}};
        }
        Text message;
        const std::optional<CardLayout> layout = ReadPrintLayout(LayoutFile(state_.Roots, layout_name), message);
        const std::optional<PrintCard> printed =
            layout ? LoadPrintCard(store_, state_, race_key, *layout, message) : std::nullopt;
        if (!printed) return {.Differences = {"no page: " + ToUtf8(message)}};

        result.Page = Cells(printed->Layout, printed->Model, printed->Geometry);
        result.Card = Cells(card.Layout, card.Model, card.Geometry);
        result.Reordered = card.Model.DispOrder != printed->Model.DispOrder;
        std::vector<std::string>& differences = result.Differences;
        if (printed->Model.YosouKaime != card.Model.YosouKaime) differences.push_back("the picks");
        // The page stands by horse number, whatever order the layout or the card has.
        const auto horse_number = [&](int slot) { return RunnerLine(printed->Model.Runner(slot).SeLine).Umaban(); };
        if (!std::ranges::is_sorted(printed->Model.DispOrder, {}, horse_number))
            differences.push_back("the page is not by horse number");
        const int offered = card.Layout.LayoutHeader.KakoCount;
        for (const auto& [key, text] : result.Page) {
            const auto [table, slot, kako] = key;
            const std::string where = fmt::format("table {} runner {} run {}: ", table, slot, kako);
            if (text.starts_with("hidden")) differences.push_back(where + "a hidden table on the page");
            const auto shown = result.Card.find(key);
            if (shown != result.Card.end()) {
                if (shown->second != text)
                    differences.push_back(where + "\n  page " + text + "\n  card " + shown->second);
                continue;
            }
            // The page has five past-run lines, whether the runners or the layout have as many or not.
            const bool run_not_shown =
                kako >= offered || slot < 0 || !printed->Model.Runner(slot).PastRun(kako).Exists();
            if (kako < 0 || !run_not_shown) differences.push_back(where + "not on the card: " + text);
        }
        for (const auto& [key, text] : result.Card) {
            const auto [table, slot, kako] = key;
            if (text.starts_with("hidden"))
                differences.push_back(
                    fmt::format("table {} runner {} run {}: a hidden table on the card", table, slot, kako));
            if (kako < kPrintedPastRuns && !result.Page.contains(key))
                differences.push_back(fmt::format("table {} runner {} run {}: not on the page", table, slot, kako));
        }
        return result;
    }

    // Returns how many of the cards stand in another order than their pages.
    int ExpectEveryRaceAlike(const Lines& layouts, const Lines& races) {
        int reordered = 0;
        for (const Text& layout : layouts) {
            for (const Text& key : races) {
                const PageAndCard compared = Compare(layout, key);
                reordered += compared.Reordered ? 1 : 0;
                for (const std::string& difference : compared.Differences)
                    ADD_FAILURE() << ToUtf8(layout) << " " << ToUtf8(key) << " " << difference;
            }
        }
        return reordered;
    }

    FixedClock clock_{kSampleNow};
    TempFolder folder_;
    AppState state_{folder_.Root()};
    const DataStore store_{state_.Roots};
};

TEST_F(PrintedLayouts, EveryInstalledLayoutPrintsWhatTheCardShowsOnTheRaceDay) {
    Lines layouts;
    for (const Text& name : GetFileList(state_.Roots.LayoutFolder(), "*.cde"))
        layouts.push_back(name.Left(name.Length() - 4));
    ASSERT_GE(layouts.size(), 8u);
    const Lines races = RacesOf(kSampleToday);
    ASSERT_GT(races.size(), 12u);
    ExpectEveryRaceAlike(layouts, races);
}

// Each layout holds every item of the editor's catalogue: the first with the item's defaults, each later one with
// another of the switches and choices that the item page offers for it. They are upright and sideways, in each runner
// order, with three to ten past runs in either order and each kind of title line.
TEST_F(PrintedLayouts, EveryLayoutMadeInTheEditorPrintsWhatTheCardShows) {
    using sorvanedit::LayoutModel;
    using sorvanedit::Refusal;
    struct Variant {
        bool Tate;
        OrderMode Order;
        int PastRuns;
        CdeKakoOrder RunOrder;
        CdeTitleMode Titles;
    };
    const Variant variants[] = {
        {false, OrderMode::Umaban, 10, CdeKakoOrder::NewestFirst, CdeTitleMode::TableNames},
        {true, OrderMode::Ninki, 5, CdeKakoOrder::OldestFirst, CdeTitleMode::ItemTexts},
        {false, OrderMode::Chakujun, 3, CdeKakoOrder::OldestFirst, CdeTitleMode::None},
        {true, OrderMode::Umaban, 10, CdeKakoOrder::NewestFirst, CdeTitleMode::TableNames},
        {false, OrderMode::Ninki, 7, CdeKakoOrder::NewestFirst, CdeTitleMode::ItemTexts},
        {true, OrderMode::Chakujun, 4, CdeKakoOrder::OldestFirst, CdeTitleMode::TableNames},
        {false, OrderMode::Umaban, 5, CdeKakoOrder::NewestFirst, CdeTitleMode::None},
    };
    Lines layouts;
    int options_offered = 0;
    int options_set = 0;
    for (int v = 0; v < std::ssize(variants); ++v) {
        const Variant& variant = variants[v];
        LayoutModel model;
        model.NewLayout(Format("編集{}", v), variant.Tate);
        CdeHeader& header = model.Data.LayoutHeader;
        header.Narabi = variant.Order;
        header.KakoCount = variant.PastRuns;
        header.KakoOrder = variant.RunOrder;
        header.TitleMode = variant.Titles;
        header.FixedCount = v % 3;
        for (int item_class = 0; item_class <= 2; ++item_class) {
            int table = item_class == 0 ? kInfoTable : item_class == 2 ? kFirstLineTable : -1;
            for (const Text& line : sorvanedit::CatalogueLines(item_class)) {
                if (sorvanedit::IsGroupHeading(line)) continue;
                if (table < 0 || model.CheckPlace(line, table) == Refusal::TableFull) {
                    ASSERT_EQ(model.AddTable(), Refusal::None);
                    table = model.TableCount() - 1;
                    model.Table(table).ShowName = true;
                }
                if (model.CheckPlace(line, table) != Refusal::None) continue;  // the one silks picture
                model.CurrentTable = table;
                CdeItemRecord& item = model.Item(model.AddItem(line, 0, 0, Space));
                // The variant's switch or choice of those the item offers: v - 1 counts through them.
                const sorvanedit::ItemOptions offered = sorvanedit::SetItemOptions(item.Code);
                int choice = v - 1;
                for (int flag = 0; flag < 4; ++flag) {
                    if (!offered.Flags[flag].IsEmpty() && choice-- == 0) item.Flag[flag] = 1;
                }
                for (int entry = 1; entry < std::ssize(offered.Option1); ++entry) {
                    if (choice-- == 0) item.Option1 = entry;
                }
                for (int entry = 1; entry < std::ssize(offered.Option2); ++entry) {
                    if (choice-- == 0) item.Option2 = entry;
                }
                options_set += v > 0 && choice < 0 ? 1 : 0;
                if (v == 0) options_offered += -1 - choice;
            }
        }
        // A table that the user has hidden, which neither shows.
        ASSERT_EQ(model.AddTable(), Refusal::None);
        model.CurrentTable = model.TableCount() - 1;
        model.AddItem(sorvanedit::CatalogueLines(1)[1], 0, 0, Space);
        model.Table(model.CurrentTable).Visible = false;
        model.Save(state_.Roots.LayoutFolder());
        layouts.push_back(model.Data.LayoutHeader.Name);
    }
    EXPECT_EQ(options_set, options_offered);
    EXPECT_GT(options_set, 300);
    // By favourites before the off, and by the places of the races run.
    EXPECT_GT(ExpectEveryRaceAlike(layouts, RacesOf(kSampleToday)), 60);
}

// The next day's odds change and its runners are scratched after the cards were first printed: a page printed then
// shows them as the card does, never what it showed before.
TEST_F(PrintedLayouts, APagePrintedAfterALaterDownloadShowsItsOddsAndScratches) {
    const Lines races = RacesOf(kNextDay);
    ASSERT_FALSE(races.empty());
    const Text layout = "出馬表印刷（縦）"_t;
    std::vector<CellTexts> before;
    for (const Text& key : races) before.push_back(Compare(layout, key).Page);
    GoOnToTheNextDay();
    const auto odds_of = [](const std::string& cell) {
        const std::size_t at = cell.find("1E01[");
        return at == std::string::npos ? std::string() : cell.substr(at, cell.find(']', at) - at);
    };
    int new_odds = 0;
    int new_scratches = 0;
    for (std::size_t race = 0; race < races.size(); ++race) {
        const PageAndCard after = Compare(layout, races[race]);
        EXPECT_THAT(after.Differences, testing::IsEmpty()) << ToUtf8(races[race]);
        for (const auto& [key, text] : after.Page) {
            const std::string& was = before[race][key];
            new_odds += odds_of(text) != odds_of(was) ? 1 : 0;
            new_scratches += text.starts_with("scratched") && !was.starts_with("scratched") ? 1 : 0;
        }
    }
    EXPECT_GT(new_odds, 20);
    EXPECT_GT(new_scratches, 0);
}

}  // namespace
}  // namespace sorvan
