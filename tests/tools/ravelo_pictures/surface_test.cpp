#include <QImage>
#include <QProcess>

#include "platform/ui/qt_text.h"
#include "tests/support/build_folders.h"
#include "tests/support/temp_folder.h"

namespace sorvan {
namespace {

// The replay program lays a track column from the first 64 columns of a surface and then columns 24 to 31 again, so
// the last eight columns of the picture must repeat those.
TEST(RaveloPictures, TheSurfacesEndWithTheRunThatTheirColumnsRepeat) {
    const TempFolder folder;
    QProcess draw;
    draw.start(ToQString(BuiltProgram("ravelo_pictures")), {ToQString(folder.Root())});
    ASSERT_TRUE(draw.waitForFinished(60'000));
    ASSERT_EQ(draw.exitCode(), 0);
    for (const char* name : {"01.bmp", "02.bmp"}) {
        SCOPED_TRACE(name);
        const QImage surface(ToQString(folder.Root() / name));
        ASSERT_EQ(surface.size(), QSize(72, 400));
        int differing = 0;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 64; x < 72; ++x) differing += surface.pixel(x, y) != surface.pixel(x - 40, y);
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace sorvan
