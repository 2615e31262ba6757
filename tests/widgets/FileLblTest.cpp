/*
 * Tests the path shortening with a width function that counts characters, so each case's width is
 * a character count. The label tests then use the label's own font and a counting measurer to
 * check refitting on resize and that setting unchanged values measures nothing new.
 */
#include "widgets/FileLbl.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace tavo {
namespace {

// One unit per character, so that the cases can be counted by eye.
int zeichen(const std::string& text) {
    return int(text.size());
}

TEST(FitCaption, ShortensAPathToItsWidthKeepingFileNameAndDrive) {
    const std::string windows = "C:\\Programme\\Sim\\Strecken\\Neu\\datei.ls"; // 38 characters
    const std::string linux = "/home/tavo/Strecken/Demo/Demo.ls";
    struct Fall {
        std::string name;
        std::string separator;
        TDirection richtung;
        int breite;
        std::string erwartet;
    };
    // `drFromLeft` gives up the folders next to the drive first, and `drFromRight` gives up those
    // next to the file name. At width 28 the left cut keeps `Strecken` and `Neu` (28 characters).
    // At width 26 the right cut keeps `Programme` (25 characters). A file name wider than the
    // width comes back whole rather than cut.
    const Fall faelle[] = {
        {windows, "\\", TDirection::drFromLeft, 38, windows},
        {windows, "\\", TDirection::drFromLeft, 20, "C:\\...\\Neu\\datei.ls"},
        {windows, "\\", TDirection::drFromLeft, 28, "C:\\...\\Strecken\\Neu\\datei.ls"},
        {windows, "\\", TDirection::drFromRight, 26, "C:\\Programme\\...\\datei.ls"},
        {windows, "\\", TDirection::drFromRight, 30, "C:\\Programme\\Sim\\...\\datei.ls"},
        {windows, "\\", TDirection::drFromLeft, 14, "...\\datei.ls"}, // no room for the drive
        {windows, "\\", TDirection::drFromLeft, 12, "datei.ls"},      // nor for the dots
        {"sehrlangername.ls", "\\", TDirection::drFromLeft, 5, "sehrlangername.ls"},
        {"", "\\", TDirection::drFromLeft, 0, ""},
        // Linux paths are cut at '/'; the root is the first folder, not a drive.
        {linux, "/", TDirection::drFromLeft, 20, ".../Demo/Demo.ls"},
        {linux, "/", TDirection::drFromRight, 20, "/home/.../Demo.ls"},
        // With the Windows separator a Linux path is a single part.
        {linux, "\\", TDirection::drFromLeft, 20, linux},
    };
    for (const Fall& fall : faelle) {
        // Names the failing case by path and width, since every case runs in one loop.
        SCOPED_TRACE(fall.name + " in " + std::to_string(fall.breite));
        EXPECT_EQ(FitCaption(fall.name, fall.separator, fall.richtung, fall.breite, zeichen), fall.erwartet);
    }
}

// Thirty folders take the path past 255 characters. At width 40 the result keeps `Ordner38` and
// `Ordner39` (33 characters); adding `Ordner37` would make it 42.
TEST(FitCaption, APathLongerThan255CharactersIsCutLikeAShortOne) {
    std::string name = "C:";
    for (int i = 0; i < 30; ++i)
        name += "\\Ordner" + std::to_string(10 + i);
    name += "\\datei.ls";
    ASSERT_GT(name.size(), 255u);

    EXPECT_EQ(FitCaption(name, "\\", TDirection::drFromLeft, 40, zeichen),
              "C:\\...\\Ordner38\\Ordner39\\datei.ls");
}

// A path ending in the separator splits into an empty last part, and a name without separator
// stays one part.
TEST(SplitFileName, ATrailingSeparatorGivesAnEmptyLastPart) {
    EXPECT_EQ(SplitFileName("a\\b\\", "\\"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(SplitFileName("datei.ls", "\\"), std::vector<std::string>{"datei.ls"});
}

// Uses the real font, so the check compares the font's advance with the width of the contents
// rectangle. Widening to 2000 pixels must refit and show the full path again.
TEST(TFileLabel, FitsThePathToItsWidthInItsOwnFontAndAgainWhenResized) {
    TFileLabel label;
    label.resize(160, 20);
    label.show();
    const std::string pfad = "/home/tavo/Tavo/Strecken/Eine sehr lange Strecke/Landschaft/Haeuser/Bahnhof.ls";

    label.setFileName(pfad);

    const QString gezeigt = label.text();
    EXPECT_TRUE(gezeigt.startsWith(QStringLiteral(".../"))) << gezeigt.toStdString();
    EXPECT_TRUE(gezeigt.endsWith(QStringLiteral("/Bahnhof.ls")));
    EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(gezeigt), label.contentsRect().width());

    label.resize(2000, 20);
    EXPECT_EQ(label.text().toStdString(), pfad);
}

// Counts every call to the measurer. Setting the same name again, then the separator and the
// direction, must not trigger another measurement.
TEST(TFileLabel, SettingTheSameNameAgainChangesNothing) {
    TFileLabel label;
    label.resize(100, 20);
    int messungen = 0;
    label.setTextWidth([&](const std::string& text) {
        ++messungen;
        return zeichen(text);
    });
    label.setFileName("/a/b/c.ls");
    const int nachDemErstenMal = messungen;

    label.setFileName("/a/b/c.ls");
    label.setSeparator("/");
    label.setDirection(TDirection::drFromLeft);

    EXPECT_EQ(messungen, nachDemErstenMal);
}

} // namespace
} // namespace tavo
