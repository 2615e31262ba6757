// Writes the seeds the tests' builders make into <folder>/<target>/: complete files of every format in
// their current and older versions, for the fuzzer to start from beside the demo installation's files.

#include "support/FahrzeugDateiTexte.h"
#include "support/LandschaftsDateiBauer.h"
#include "support/StreckenDateiBauer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

using namespace tavo::testing;

namespace {

// Set from the single argument in main before any seed is written; saat joins every path onto it.
std::filesystem::path wurzel;

// Creates the target's folder on each call and writes in binary mode, so CR LF pairs and bytes
// above 127 reach the file unchanged; an existing seed of the same name is overwritten.
void saat(const std::string& ziel, const std::string& name, const std::string& inhalt) {
    std::filesystem::create_directories(wurzel / ziel);
    std::ofstream(wurzel / ziel / name, std::ios::binary) << inhalt;
}

} // namespace

int main(int argc, char** argv) {
    // Anything but exactly one folder argument prints the usage and returns 2.
    if (argc != 2) {
        std::cerr << "Aufruf: fuzz_saaten <Ordner>\n";
        return 2;
    }
    wurzel = argv[1];

    // Each lok seed goes to both the lok and the fahrt target under the same name.
    for (const char* version : {"2.3", "2.2", "2.1", "1.2", "1.1"}) {
        LokText lok;
        lok.bremsen[0] = version;
        saat("lok", std::string("lok-") + version, lok.text());
        saat("fahrt", std::string("lok-") + version, lok.text());
        WaggonText waggon;
        waggon.kopf[0] = version;
        saat("waggon", std::string("waggon-") + version, waggon.text());
    }
    LokText diesel;
    diesel.antrieb = LokText::kopf("Dieselmechanisch", "5") +
                     Zeilen{"700", "2100", "1900", "4,2", "2,5", "1,6", "#IF"} + mal(4, "#IF") +
                     Zeilen{"0,88", "0", "0", "#IF"} + mal(2, "#IF");
    saat("lok", "lok-dieselmechanisch", diesel.text());
    saat("fahrt", "lok-dieselmechanisch", diesel.text());

    // Each route names Landschaft\Fuzz\a.ls, the name the landscape target writes its first file
    // under, and joins two straights with element 3.
    for (const char* version : {"2.3", "2.1", "1.5"}) {
        ElementZeilen abzweig;
        abzweig.nummer = "3";
        abzweig.anfang = {"60", "0,5", "0"};
        abzweig.ende = {"110", "6", "0"};
        saat("strecke", std::string("strecke-") + version,
             StreckenDateiBauer(version)
                 .landschaft("Landschaft\\Fuzz\\a.ls")
                 .startpunkt(1, 1, "Start")
                 .gerade(1, 0, 50, 2)
                 .gerade(2, 50, 50, 0)
                 .element(abzweig)
                 .bytes());
    }

    saat("landschaft", "quadrat", LandschaftsDateiBauer().quadrat().text());
    // Three landscape texts joined by form feeds, as the landscape target splits its input: a
    // includes b, b includes c, and c includes a again, closing a cycle.
    saat("landschaft", "eingebunden",
         LandschaftsDateiBauer().einbinden("Landschaft\\Fuzz\\b.ls", {1, 2, 3}).quadrat().text() + "\f" +
             LandschaftsDateiBauer()
                 .einbinden("Landschaft\\Fuzz\\c.ls")
                 .licht(16777215, 10, {1, 2, 3}, {}, true)
                 .text() +
             "\f" + LandschaftsDateiBauer().einbinden("Landschaft\\Fuzz\\a.ls").quadrat(5, 5).text());

    // Every line ends in CR LF with no Ctrl-Z, so the text target's byte-for-byte check applies;
    // the literal is split after \xDF so that the following e is not read as a further hex digit.
    saat("text", "zeilen",
         "0\r\n-1\r\n2147483647\r\n-2147483648\r\n$7FFFFFFF\r\n0x10\r\n3,4E38\r\n1E39\r\n0,1\r\n-0,5E-3\r\n"
         "2024-06-03  06:00:00\r\n1899-12-29  06:00:00\r\n0001-01-01  00:00:00\r\n9999-12-31  23:59:59\r\n"
         "hh:nn:ss\r\nyyyy-mm-dd\r\n\"Uhr\" h.nn\r\nGr\xFC\xDF"
         "e\r\n");
    saat("rtf", "formular",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\b Befehl A\\b0\\par\n"
         "\\pard\\fi-200\\li400 Zug \\i 4711\\i0\\tab f\\'e4hrt\\line \\u8364?\\par\n"
         "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Text}}\\trowd\\cellx1000 A\\cell B\\cell\\row}");
    return 0;
}
