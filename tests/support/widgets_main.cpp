#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/application.h"
#include "tests/support/offscreen.h"

int main(int argc, char** argv) {
    sorvan::UseOffscreenPlatform();
    sorvan::AllowEmbeddedBrowser();
    QApplication application(argc, argv);
    sorvan::PrepareApplication(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
