// Formation files: both forms read, the current one written, and what a damaged file does.

#include "model/train/Zugreihung.h"

#include "model/train/Zug.h"
#include "platform/TextFile.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

TZugreihung lesen(const std::string& bytes) {
    TextFileReader datei = TextFileReader::fromBytes(bytes, "Test.rhg");
    return ZugreihungLesen(datei);
}

std::string schreiben(const TZugreihung& reihung) {
    TextFileWriter datei("unbenutzt.rhg");
    ZugreihungSchreiben(datei, reihung);
    return datei.bytes();
}

TEST(ZugreihungTest, BeideFormenLesen) {
    struct Fall {
        const char* name;
        std::string bytes;
        TZugreihung reihung;
    };
    const Fall faelle[] = {
        {"aktuell",
         "2.3\r\nLoks\\L1.lok\r\n1\r\nWaggons\\A.wag\r\n0\r\nWaggons\\B.wag\r\n1\r\n",
         {{"Loks\\L1.lok", true}, {"Waggons\\A.wag", false}, {"Waggons\\B.wag", true}}},
        {"neuere Version", "3.0\r\nLoks\\L1.lok\r\n1\r\n", {{"Loks\\L1.lok", true}}},
        {"nur 1 dreht",
         "2.3\r\nL.lok\r\nja\r\nA.wag\r\n\r\nB.wag\r\n0\r\n",
         {{"L.lok", false}, {"A.wag", false}, {"B.wag", false}}},
        {"alt", "Loks\\L1.lok\r\nWaggons\\A.wag\r\n1\r\n", {{"Loks\\L1.lok"}, {"Waggons\\A.wag"}, {"1"}}},
        // An older version line is read as a name like the others.
        {"alte Version", "2.2\r\nLoks\\L1.lok\r\n", {{"2.2"}, {"Loks\\L1.lok"}}},
        // A name with a dot in second place is no version: old form, not name and flag in pairs.
        {"Name wie Version",
         "A.lok\r\nWaggons\\A.wag\r\nWaggons\\B.wag\r\n",
         {{"A.lok"}, {"Waggons\\A.wag"}, {"Waggons\\B.wag"}}},
        {"nur Version", "2.3\r\n", {}},
        {"leer", "", {}},
        {"Leerzeilen am Ende", "2.3\r\nL.lok\r\n0\r\n\r\n \r\n", {{"L.lok", false}}},
        // A flag line missing at the end is a flag other than "1".
        {"letzte Drehangabe fehlt",
         "2.3\r\nLoks\\L1.lok\r\n1\r\nWaggons\\A.wag\r\n",
         {{"Loks\\L1.lok", true}, {"Waggons\\A.wag", false}}},
        {"LF und Windows-1252", "2.3\nLoks\\M\xe4rklin.lok\n1\n", {{"Loks\\M\xc3\xa4rklin.lok", true}}},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(lesen(fall.bytes), fall.reihung) << fall.name;
}

TEST(ZugreihungTest, ZugSchreibenUndByteGleichZuruecklesen) {
    TZug zug;
    zug.Lok->Dateiname = "Loks\\M\xc3\xa4rklin.lok";
    zug.Lok->Gedreht = true;
    for (const auto& [datei, gedreht] :
         {std::pair{"Waggons\\A.wag", false}, std::pair{"Waggons\\B.wag", true}}) {
        zug.Waggons.push_back(std::make_unique<TWaggon>());
        zug.Waggons.back()->Dateiname = datei;
        zug.Waggons.back()->Gedreht = gedreht;
    }
    const std::string bytes = schreiben(ZugreihungVonZug(zug));
    EXPECT_EQ(bytes, "2.3\r\nLoks\\M\xe4rklin.lok\r\n1\r\nWaggons\\A.wag\r\n0\r\nWaggons\\B.wag\r\n1\r\n");
    EXPECT_EQ(schreiben(lesen(bytes)), bytes);
    // A train without locomotive keeps its place empty, so that its vehicles stay vehicles.
    EXPECT_EQ(schreiben(lesen(schreiben({{""}, {"Waggons\\A.wag"}}))),
              "2.3\r\n\r\n0\r\nWaggons\\A.wag\r\n0\r\n");
}

} // namespace
} // namespace tavo
