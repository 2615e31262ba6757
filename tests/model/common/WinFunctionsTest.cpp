/*
 * Tests the helpers that build system and version texts from text they are handed: an account's
 * gecos field, os-release contents, uname's name and release, cpuinfo and a version string. A last
 * test calls the live queries on the running machine and checks only their form.
 */
#include <gtest/gtest.h>

#include "model/common/WinFunctions.h"

#include <regex>

namespace tavo {
namespace {

TEST(WinFunctions, BesitzerIsTheFullNameOfTheAccountElseTheLoginName) {
    struct Fall {
        const char* gecos;
        const char* anmeldename;
        const char* erwartet;
    };
    // The full name is the gecos text before the first comma. When that part is empty the login
    // name is used instead.
    const Fall faelle[] = {
        {"Erika Mustermann,Raum 12,0711 1234,", "erika", "Erika Mustermann"},
        {"Jürgen Weiß", "jweiss", "Jürgen Weiß"},
        {"", "erika", "erika"},
        {",,,", "erika", "erika"},
        {"", "", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.gecos);
        EXPECT_EQ(BesitzerAusKonto(fall.gecos, fall.anmeldename), fall.erwartet);
    }
}

TEST(WinFunctions, SystemVersionNamesTheSystemAndItsKernelRelease) {
    struct Fall {
        const char* was;
        const char* osRelease;
        const char* systemname;
        const char* kernel;
        const char* erwartet;
    };
    // PRETTY_NAME is taken, with double or single quotes removed, and without it the system name
    // is used. An empty system name and release stand for a failed uname.
    const Fall faelle[] = {
        {"quoted name", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12\"\nID=debian\n",
         "Linux", "6.1.0-18-amd64", "Debian GNU/Linux 12 - Version 6.1.0-18-amd64"},
        {"single quotes", "PRETTY_NAME='Arch Linux'", "Linux", "6.8.1", "Arch Linux - Version 6.8.1"},
        {"unquoted name", "ID=alpine\nPRETTY_NAME=Alpine\n", "Linux", "6.6.0", "Alpine - Version 6.6.0"},
        {"no os-release", "", "Linux", "6.1.0", "Linux - Version 6.1.0"},
        {"the kernel release whole", "PRETTY_NAME=\"Red Hat Enterprise Linux 9.3 (Plow)\"", "Linux",
         "5.14.0-362.8.1.el9_3.x86_64",
         "Red Hat Enterprise Linux 9.3 (Plow) - Version 5.14.0-362.8.1.el9_3.x86_64"},
        {"the name at most 50 characters, cut between characters, not inside one",
         "PRETTY_NAME=\"Ubuntu Jammy Jellyfish Long Term Support Edition äöü\"", "Linux", "6.5.0",
         "Ubuntu Jammy Jellyfish Long Term Support Edition ä - Version 6.5.0"},
        {"failed query", "PRETTY_NAME=Alpine", "", "", "Fehler bei uname()!"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_EQ(SystemVersionText(fall.osRelease, fall.systemname, fall.kernel), fall.erwartet);
    }
}

TEST(WinFunctions, CPUTaktIsTheFirstProcessorsClockOrZero) {
    struct Fall {
        const char* was;
        const char* cpuinfo;
        double mhz;
    };
    // Only the first "cpu MHz" line counts. A missing line or an unreadable value gives 0.
    const Fall faelle[] = {
        {"first processor",
         "processor\t: 0\nmodel name\t: Some CPU\ncpu MHz\t\t: 2096.005\ncache size\t: 512 KB\n\n"
         "processor\t: 1\ncpu MHz\t\t: 3400.000\n",
         2096.005},
        {"without a line end", "cpu MHz\t\t: 800", 800},
        {"not told", "processor\t: 0\nBogoMIPS\t: 48.00\n", 0},
        {"unreadable value", "cpu MHz\t\t: schnell\n", 0},
        {"empty", "", 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        EXPECT_DOUBLE_EQ(CPUTaktAusCpuinfo(fall.cpuinfo), fall.mhz);
    }
}

TEST(WinFunctions, ProgrammVersionHasFourPartsAndALeadingBlank) {
    struct Fall {
        const char* version;
        const char* erwartet;
    };
    // Versions with one to four parts are padded to four with zeros, and a leading zero is dropped
    // ("1.02" gives 1.2). An empty part, a fifth part, a letter or a sign gives "".
    const Fall faelle[] = {
        {"2.3.3.5", " 2.3.3.5"}, {"0.1.0", " 0.1.0.0"}, {"7", " 7.0.0.0"}, {"1.02", " 1.2.0.0"}, {"", ""},
        {"1.2.3.4.5", ""},       {"1..2", ""},          {"1.x", ""},       {"-1.0", ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.version);
        EXPECT_EQ(ProgrammVersionText(fall.version), fall.erwartet);
    }
}

TEST(WinFunctions, AnswersOnThisMachine) {
    // On the machine itself, a blank followed by exactly four dotted numbers.
    EXPECT_TRUE(std::regex_match(ProgrammVersion(), std::regex(R"( \d+\.\d+\.\d+\.\d+)")))
        << ProgrammVersion();
    EXPECT_FALSE(WindowsVersion().empty());
    EXPECT_NE(WindowsVersion(), "Fehler bei uname()!");
    EXPECT_FALSE(RegistrierterBesitzer().empty());
    EXPECT_GE(CPUTakt(), 0);
}

} // namespace
} // namespace tavo
