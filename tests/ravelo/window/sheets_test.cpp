// The runners' sprite sheets as composed from the installed pictures.

#include "ravelo/window/sheets.h"

#include <gtest/gtest.h>

#include "tests/ravelo/model/race_files.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"

namespace ravelo {
namespace {

using namespace sorvan;

// The pixels drawn, neither clear nor the white they were drawn on, in a part of a row's cell.
int Drawn(const QImage& row, int left, int right, int bottom) {
    int drawn = 0;
    for (int y = 0; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const QRgb pixel = row.pixel(x, y);
            drawn += qAlpha(pixel) == 255 && (pixel & 0xFFFFFF) != 0xFFFFFF;
        }
    }
    return drawn;
}

TEST(SheetsTest, EachHalfOfARunnersRowFacesTheWayTheRunnersRunThere) {
    TempFolder folder;
    InstallDeployedFiles(folder.Root());
    // The runners run to the left in the bend of a left-handed course and to the right in its straight; the other
    // way round on a right-handed one. A head shows at the top of a cell on the side it faces; nothing else does.
    for (const int track : {11, 17}) {
        Random random(2);
        const Race race = SetUpRace(testing::MakeReplay("20101205", "05", track, 6, 8).File, {}, random);
        const Sheets sheets = ComposeSheets(folder / "Img", race, {});
        ASSERT_EQ(sheets.UmaSheet.size(), 6u);
        for (int slot = 0; slot < race.RunnerCount; ++slot) {
            if (race.U(slot).Out) continue;
            const QImage& row = sheets.UmaSheet[static_cast<std::size_t>(slot)];
            for (int cell = 0; cell < 16; ++cell) {
                const bool bend = cell < 8;
                const bool leftwards = bend != race.RightHanded;
                const int x = 112 * cell;
                const int left = Drawn(row, x, x + 20, 25);
                const int right = Drawn(row, x + 92, x + 112, 25);
                EXPECT_GT(leftwards ? left : right, 0) << track << ", runner " << slot << ", cell " << cell;
                EXPECT_EQ(leftwards ? right : left, 0) << track << ", runner " << slot << ", cell " << cell;
            }
        }
    }
}

}  // namespace
}  // namespace ravelo
