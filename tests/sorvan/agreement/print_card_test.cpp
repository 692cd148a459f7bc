// A race of the sample season's race day as its printed page is filled and as the card shows it in the same layout:
// every item of the race, of each runner and of each past run reads alike.
#include "sorvan/racecard/data/print_card.h"

#include <gmock/gmock.h>

#include "common/racecard/item_formatter.h"
#include "common/records/race_line.h"
#include "sorvan/racecard/data/layout_values.h"
#include "sorvan/racecard/data/race_loader.h"
#include "tests/support/sample_store.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// Of the race, of a runner and of a past run, by the first digit. The last two, a past run's pace and time figure,
// are worked out for the card in its layout rather than read from the run's line.
const TextView kCodes[] = {"0A01", "0A05", "0B01", "0B04", "0C01", "0D01", "0E01", "0E10", "0F01", "1A01", "1A02",
                           "1A03", "1A05", "1A08", "1A10", "1A13", "1B01", "1B03", "1C01", "1C03", "1D01", "1D04",
                           "1E01", "1E05", "1E09", "1F01", "1G01", "2A01", "2A03", "2A05", "2B01", "2B04", "2B08",
                           "2C01", "2C04", "2D01", "2D04", "2E03", "2E04", "2E10", "2E13", "2E14", "2E17", "2E18"};

Text ItemText(const RaceCardModel& card, TextView code, int slot, int kako) {
    return ItemFormatter({.Code = Text(code)}).GetItemText(card, {slot, kako});
}

TEST(PrintedCardAgreesWithCard, EveryRaceOfTheDayPrintsWhatTheCardShows) {
    TempFolder folder;
    FillSampleStore(folder.Root());
    const AppState state(folder.Root());
    const DataStore store(state.Roots);
    CdeLayout source;
    source.LayoutHeader.KakoCount = 5;
    int races = 0;
    int filled = 0;
    for (int jyou = 1; jyou <= 10; ++jyou) {
        for (int number = 1; number <= 12; ++number) {
            const Lines data = store.GetRaceData(Format("{}{:02}    {:02}", kSampleToday, jyou, number));
            if (data.empty()) continue;
            const Text key(RaceLine(data.front()).RaceKey());
            RaceLoad load = LoadRace(store, state, key, RaceSource::RaceDay);
            ASSERT_TRUE(load.Model) << ToUtf8(load.Message);
            RaceCardModel shown = std::move(*load.Model);
            CardLayout layout = PrepareLayout(source);
            ApplyLayoutToRace(store, {}, OrderMode::Umaban, layout, shown);
            Text message;
            const std::optional<PrintCard> printed = LoadPrintCard(store, state, key, PrepareLayout(source), message);
            ASSERT_TRUE(printed) << ToUtf8(message);
            ++races;
            ASSERT_EQ(printed->Model.RunnerCount(), shown.RunnerCount()) << ToUtf8(key);
            EXPECT_EQ(printed->Model.DispOrder, shown.DispOrder) << ToUtf8(key);
            for (const TextView code : kCodes) {
                const bool race_item = code.Left(1) == "0";
                const int kakos = code.Left(1) == "2" ? 5 : 1;
                for (int slot = race_item ? -1 : 0; slot < (race_item ? 0 : shown.RunnerCount()); ++slot) {
                    for (int kako = 0; kako < kakos; ++kako) {
                        const int k = code.Left(1) == "2" ? kako : -1;
                        filled += ItemText(shown, code, slot, k).Trim().IsEmpty() ? 0 : 1;
                        EXPECT_EQ(ToUtf8(ItemText(printed->Model, code, slot, k)),
                                  ToUtf8(ItemText(shown, code, slot, k)))
                            << ToUtf8(key) << " " << ToUtf8(code) << " slot " << slot << " run " << k;
                    }
                }
            }
        }
    }
    EXPECT_GT(races, 3);
    EXPECT_GT(filled, 5000);
}

}  // namespace
}  // namespace sorvan
