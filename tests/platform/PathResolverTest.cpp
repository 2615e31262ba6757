/*
 * Checks how PathResolver turns the names that data files write, with backslashes and in any
 * letter case, into real paths under a program folder, and how relativeWindowsName turns a path
 * back into such a name. Before each test, a fixture builds a small tree in a temporary folder and
 * keeps its path as root. The tests then call resolve with one folder or with a program folder and
 * a base folder, and call resolveForWriting for files that need not exist yet. Further tests check
 * leavesFolder on names alone, and check that lessFolded orders texts the same way their foldCase
 * forms compare.
 */
#include "platform/PathResolver.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace tavo {
namespace {

class PathResolverTest : public ::testing::Test {
protected:
    // Empty files are enough here, since only the names and their spelling on disk matter. The
    // mixed case of Lok.LOK and the umlaut in Züge.fpl give the case-blind lookup something to
    // match. Outside.txt lies beside Loks, so a name that climbs out of Loks can reach a file that
    // really exists.
    void SetUp() override {
        folder.write("Loks/BR 101/Lok.LOK", "");
        folder.write("Strecken/Demo/Strecke.str", "");
        folder.write("Strecken/Demo/Züge.fpl", "");
        folder.write("Outside.txt", "");
        root = folder.path();
    }

    testing::TemporaryFolder folder;
    std::filesystem::path root;
    PathResolver resolver;
};

TEST_F(PathResolverTest, FindsDataNamesWhateverTheirCaseAndSeparators) {
    struct Case {
        const char* name;
        const char* found;
    };
    // Each row pairs a name as a data file might write it with the spelling on disk it must find.
    // Backslashes, forward slashes, doubled separators, '.' and a '..' that climbs back down all
    // resolve, and case is folded for the umlaut too.
    const Case cases[] = {
        {"Loks\\BR 101\\Lok.LOK", "Loks/BR 101/Lok.LOK"},
        {"loks\\br 101\\lok.lok", "Loks/BR 101/Lok.LOK"},
        {"LOKS/BR 101/LOK.lok", "Loks/BR 101/Lok.LOK"},
        {"Strecken\\Demo\\ZÜGE.FPL", "Strecken/Demo/Züge.fpl"},
        {"Strecken\\\\Demo\\.\\Strecke.str", "Strecken/Demo/Strecke.str"},
        {"Strecken\\Demo\\..\\Demo\\strecke.STR", "Strecken/Demo/Strecke.str"},
    };
    for (const Case& c : cases) {
        const auto path = resolver.resolve(root, c.name);
        ASSERT_TRUE(path) << c.name;
        // Comparing with root / found checks that the result carries the spelling on disk, not the
        // spelling that was asked for.
        EXPECT_EQ(*path, root / c.found) << c.name;
    }
}

TEST_F(PathResolverTest, MissingFilesAndNamesLeavingTheProgramFolderAreNotFound) {
    for (const char* name : {"Loks\\fehlt.lok", "", "\\etc\\passwd", "/etc/passwd", "C:\\Windows\\win.ini",
                             "..\\Outside.txt", "Loks\\..\\..\\etc", "Strecken\\..\\..\\x"}) {
        // Here the program folder and the base folder are both Loks, so '..\Outside.txt' names a
        // file that exists but lies outside. Absolute names, a drive name and the empty name must
        // give no path either.
        EXPECT_FALSE(resolver.resolve(root / "Loks", root / "Loks", name)) << name;
    }
    // A name that leads to the program folder itself is not a file and is not found.
    EXPECT_FALSE(resolver.resolve(root, "."));
}

// leavesFolder judges the text alone. Each '..' is counted against the folders before it, so
// 'Loks\..\Sounds' stays inside while 'Sounds\.\..\..' climbs out. '.' segments and doubled
// separators count for nothing.
TEST(PathResolverLeavesFolder, TellsTheNamesRefusedWhateverTheFoldersHold) {
    for (const char* name : {"\\etc\\passwd", "/etc/passwd", "C:\\Windows\\win.ini", "..\\Outside.txt",
                             "Loks\\..\\..\\etc", "Sounds\\.\\..\\..\\x.wav"})
        EXPECT_TRUE(leavesFolder(name)) << name;
    for (const char* name : {"Loks\\lok.lok", "Loks\\..\\Sounds\\x.wav", ".\\x.wav", "", "a\\\\b.bmp"})
        EXPECT_FALSE(leavesFolder(name)) << name;
}

TEST_F(PathResolverTest, RouteRelativeNamesMayClimbButNotOutOfTheProgramFolder) {
    // The base folder lies two levels below root, so two '..' lead back to root and the lok is
    // found. A third '..' climbs out of root and fails, even though the base folder would allow
    // it.
    const auto routeFolder = root / "Strecken" / "Demo";
    EXPECT_EQ(resolver.resolve(root, routeFolder, "..\\..\\Loks\\BR 101\\lok.lok"),
              root / "Loks" / "BR 101" / "Lok.LOK");
    EXPECT_FALSE(resolver.resolve(root, routeFolder, "..\\..\\..\\x"));
    // A base folder above the program folder is refused even for a plain name.
    EXPECT_FALSE(resolver.resolve(root, folder.path().parent_path(), "x"));
}

TEST_F(PathResolverTest, FilesCreatedAfterAListingAreFound) {
    // The same name must miss before the file exists and be found afterwards, so a missing name is
    // not remembered as missing.
    EXPECT_FALSE(resolver.resolve(root, "Temp\\Neu.txt"));
    folder.write("Temp/Neu.txt", "");
    EXPECT_EQ(resolver.resolve(root, "temp\\neu.TXT"), root / "Temp" / "Neu.txt");
}

TEST_F(PathResolverTest, WritingKeepsExistingSpellingAndTheNewTail) {
    // Existing folders are matched case-blind and take their spelling on disk, while parts that do
    // not exist yet keep the spelling given. That covers the new file 'Neuer Zug.zug' and the
    // whole new chain 'Neu\Ordner'.
    EXPECT_EQ(resolver.resolveForWriting(root, root, "strecken\\demo\\Neuer Zug.zug"),
              root / "Strecken" / "Demo" / "Neuer Zug.zug");
    EXPECT_EQ(resolver.resolveForWriting(root, root, "Neu\\Ordner\\f.txt"),
              root / "Neu" / "Ordner" / "f.txt");
    // Writing keeps the same limit as reading: a name that leaves the program folder gives no
    // path.
    EXPECT_FALSE(resolver.resolveForWriting(root, root, "..\\f.txt"));
}

TEST_F(PathResolverTest, ChosenFilesAreNamedAsDataFilesNameThemAndReadBack) {
    testing::TemporaryFolder elsewhere;
    testing::TemporaryFolder links;
    const auto outsideFile = elsewhere.write("Fremd.ls", "");
    // Here the backslash is part of a single file name on disk. A data-file name built from it
    // would read back as a folder 'a' holding 'b.lok'.
    const auto backslashed = folder.write("Loks/a\\b.lok", "");
    // A link inside the tree must be named by its own name, not by the folder it points at. Paths
    // that reach the tree through the second link still count as inside it.
    std::filesystem::create_directory_symlink(elsewhere.path(), root / "Verknuepft");
    std::filesystem::create_directory_symlink(root, links.path() / "Tavo");
    const auto lok = root / "Loks" / "BR 101" / "Lok.LOK";
    const auto route = root / "Strecken" / "Demo";
    // Upper-casing the last folder of root builds a sibling path that differs only in case. On a
    // case-sensitive file system that is another folder, so it must not be named relative to root.
    std::string otherCase = root.filename().string();
    std::transform(otherCase.begin(), otherCase.end(), otherCase.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

    struct Case {
        const char* what;
        std::filesystem::path folder;
        std::filesystem::path file;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"a file in a subfolder keeps its spelling", root, lok, "Loks\\BR 101\\Lok.LOK"},
        {"umlauts stay as they are", root, route / "Züge.fpl", "Strecken\\Demo\\Züge.fpl"},
        {"dots are walked by name", root, root / "Strecken" / ".." / "Loks" / "." / "BR 101" / "Lok.LOK",
         "Loks\\BR 101\\Lok.LOK"},
        {"a folder with a trailing separator", root / "", lok, "Loks\\BR 101\\Lok.LOK"},
        {"relative to a route folder", route, route / "Strecke.str", "Strecke.str"},
        {"the folder itself", root, root, std::nullopt},
        {"the folder itself with a trailing separator", root, root / "", std::nullopt},
        {"a file beside the route folder", route, lok, std::nullopt},
        {"a file above the folder", root, root / ".." / "x.lok", std::nullopt},
        {"a file in another tree", root, outsideFile, std::nullopt},
        {"the file system's root", root, "/", std::nullopt},
        {"the folder spelled in another case is another folder", root,
         root.parent_path() / otherCase / "Outside.txt", std::nullopt},
        {"a backslash in a name would read back as a folder", root, backslashed, std::nullopt},
        {"no folder", "", lok, std::nullopt},
        {"no file", root, "", std::nullopt},
        {"a link in the tree is named by its own name", root, root / "Verknuepft" / "Fremd.ls",
         "Verknuepft\\Fremd.ls"},
        {"the tree reached through a link", links.path() / "Tavo", lok, "Loks\\BR 101\\Lok.LOK"},
        {"a file reached through a link to the tree", root, links.path() / "Tavo" / "Outside.txt",
         "Outside.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto name = relativeWindowsName(c.folder, c.file);
        EXPECT_EQ(name, c.name);
        if (name) {
            // Every returned name must lead from the same folder back to the same file. equivalent
            // compares the files on disk, so a path reached through a link still matches.
            const auto found = resolver.resolve(c.folder, *name);
            ASSERT_TRUE(found) << *name;
            EXPECT_TRUE(std::filesystem::equivalent(*found, c.file)) << *found;
        }
    }
}

TEST(PathResolverFold, FoldedOrderIsTheOrderOfTheFoldedTexts) {
    // A mix of ASCII letters, Latin letters with and without case, signs that sort next to
    // letters, and raw bytes.
    const char* const texts[] = {"",      "a",         "A",         "B",      "ab",      "Ab",
                                 "aB",    "Bf A",      "BF A",      "bf a",   "Bf Ä",    "Bf ä",
                                 "Bf Ö",  "Bf ×",      "Bf ÷",      "Straße", "STRASSE", "\xC3",
                                 "a\xC3", "Z\xC3\x80", "z\xC3\xA0", "[",      "`",       "~"};
    // Each of the 24 texts is compared with every text, itself included. lessFolded must agree
    // with comparing the foldCase results in every pair, and equal texts give false.
    for (const char* a : texts)
        for (const char* b : texts)
            EXPECT_EQ(PathResolver::lessFolded(a, b), PathResolver::foldCase(a) < PathResolver::foldCase(b))
                << "'" << a << "' < '" << b << "'";
}

TEST(PathResolverFold, FoldsAsciiAndLatinLettersOnly) {
    // Only letters that have a case change. ß is already lower case and × has no case, so both
    // stay as they are.
    EXPECT_EQ(PathResolver::foldCase("ÄÖÜ Straße ABC ×"), "äöü straße abc ×");
}

} // namespace
} // namespace tavo
