// For tests of real input: the application runs on an X server of its own.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "platform/ui/application.h"
#include "tests/support/real_display.h"

namespace sorvan {
namespace {

std::unique_ptr<RealDisplay> the_display;

}  // namespace

const RealDisplay* TestDisplay() {
    return the_display && the_display->IsRunning() ? the_display.get() : nullptr;
}

}  // namespace sorvan

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    // A test that starts itself again, to kill it, lends it its own display: a killed process can't stop one.
    if (qEnvironmentVariableIsEmpty("SORVAN_DISPLAY_LENT")) {
        sorvan::the_display = std::make_unique<sorvan::RealDisplay>();
        if (!sorvan::the_display->IsRunning()) qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int result = 0;
    {
        sorvan::AllowEmbeddedBrowser();
        QApplication application(argc, argv);
        sorvan::PrepareApplication(application);
        result = RUN_ALL_TESTS();
    }
    sorvan::the_display.reset();
    return result;
}
