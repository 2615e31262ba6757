#include "platform/Desktop.h"

#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

// A desktop that takes the file says nothing; one without a program for it leaves the user a message
// with the file's name, to open it by hand.
TEST(Desktop, EineDateiDieDerDesktopNichtNimmtWirdGemeldet) {
    const std::filesystem::path datei = "/opt/Tavo/dokumentation/tastaturbelegung.pdf";
    for (const bool nimmt : {true, false}) {
        SCOPED_TRACE(nimmt);
        testing::RecordingDialogs dialoge;
        testing::RecordingDocumentOpener desktop;
        desktop.takes = nimmt;
        openDocument(desktop, datei);
        EXPECT_EQ(desktop.opened, std::vector<std::filesystem::path>{datei});
        if (nimmt) {
            EXPECT_TRUE(dialoge.messages().empty());
            continue;
        }
        ASSERT_EQ(dialoge.messages().size(), 1u);
        EXPECT_EQ(dialoge.messages()[0].title, "Tavo");
        EXPECT_NE(dialoge.messages()[0].text.find(datei.string()), std::string::npos)
            << dialoge.messages()[0].text;
        EXPECT_EQ(dialoge.messages()[0].icon, MessageIcon::Warning);
    }
}

} // namespace
} // namespace tavo
