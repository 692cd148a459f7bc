#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include "sorvan/store/kijun_lap.h"
#include "tests/sorvan/results/made_results.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"
#include "tools/laptables/lap_derivation.h"

namespace sorvan {
namespace {

using namespace made_results;

class LapDerivation : public testing::Test, public CardStore {
protected:
    void Add(TextView key, TextView laps, Fields fields = {}) const {
        const Text race = With(PlainRace(key, {{RaceLine::kKyori, "1000"}, {RaceLine::kTrackCode, "17"}}), fields);
        AddRace(With(race, {{RaceLine::kLapTimes, laps + Text(75 - laps.Length(), '0')}}), {Finisher(key, 1, 1)});
    }
};

TEST_F(LapDerivation, TakesTheMedianOfEachLapOverTheRacesOfAKey) {
    Add("2025050305020301", "120110115118119");
    Add("2025050305020302", "124108113117121");
    Add("2025050405020401", "122112111120125");
    Add("2025050405020402", "121109114119123");
    Add("2025050405020403", "100100100100000");  // a lap is missing
    Add("2025050405020404", "100100100100100", {{RaceLine::kDataKubun, "6"}});
    Add("2025050405020405", "100100100100100", {{RaceLine::kTrackCode, "51"}});
    Add("2025050405020406", "125105110115120", {{RaceLine::kTrackCode, "24"}});
    Add("2025120509010101", "120110115118119");

    const LapTables tables = DeriveLapTables(Store);
    const Text race_line = PlainRace("2025050305020301", {{RaceLine::kKyori, "1000"}, {RaceLine::kTrackCode, "17"}});
    const RaceLine race(race_line);
    const Text turf = MakeLapKey(race, *GetLapClass(race));
    const Text dirt = "D" + turf.From(2);
    ASSERT_TRUE(tables.contains("05"));
    EXPECT_THAT(tables.at("05"), TextsAre(dirt + turf, dirt + "125105110115120", turf + "121109113118121"));
    EXPECT_EQ(tables.at("19").size(), 2u);
    EXPECT_EQ(tables.at("09"), tables.at("19")) << "the old course's table takes the later one's entries";
    EXPECT_FALSE(tables.contains("06"));
}

// A folder that holds no store, a mistyped one say, is named as such rather than taken for a store without races.
TEST(LapTablesTool, SaysThatAFolderHoldsNoStoreAndWritesNothing) {
    const TempFolder folder;
    const Path tables = folder.Root() / "tables";
    const Path said = folder.Root() / "said";
    const std::string command =
        fmt::format("'{}' '{}' '{}' 2>'{}'", BuiltProgram("laptables").string(),
                    (folder.Root() / "no such folder").string(), tables.string(), said.string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_THAT(ReadFile(said).value_or(""), testing::StartsWith("no store of race results in "));
    EXPECT_FALSE(std::filesystem::exists(tables));
}

}  // namespace
}  // namespace sorvan
