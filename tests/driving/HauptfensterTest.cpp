/*
 * Builds a QApplication from a one-argument command line and shows THauptform. It then lets
 * pending events run and checks the window title, and that close() succeeds and hides the window.
 */
#include "driving/Hauptfenster.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace tavo {
namespace {

TEST(Hauptfenster, OpensUnderTheProgramTitleAndCloses) {
    int argc = 1;
    char name[] = "driving_tests";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    THauptform hauptform;
    hauptform.show();
    QApplication::processEvents();

    EXPECT_EQ(hauptform.windowTitle(), QStringLiteral("Tavo Fahrsimulator"));
    EXPECT_TRUE(hauptform.isVisible());
    EXPECT_TRUE(hauptform.close());
    EXPECT_FALSE(hauptform.isVisible());
}

} // namespace
} // namespace tavo
