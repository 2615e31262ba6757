// Opening the demo route and timetable through the open dialogs, cancelling them, files that fail to
// load, and the booklets the opening leaves in Temp.

#include "FahrbetriebTestbett.h"

#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "model/route/StreckenNetz.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "support/StreckenDateiBauer.h"

#include <QImage>

#include <fstream>
#include <iterator>
#include <set>

namespace tavo {
namespace {

using testing::FahrbetriebTestbett;

std::string lesen(const std::filesystem::path& datei) {
    std::ifstream in(datei, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces line `zeile` (1-based) of a data file.
void zeileErsetzen(const std::filesystem::path& datei, int zeile, const std::string& text) {
    std::string inhalt = lesen(datei);
    std::size_t anfang = 0;
    for (int i = 1; i < zeile; ++i)
        anfang = inhalt.find("\r\n", anfang) + 2;
    inhalt.replace(anfang, inhalt.find("\r\n", anfang) - anfang, text);
    std::ofstream(datei, std::ios::binary) << inhalt;
}

// Bits per pixel of a BMP file, from its info header.
int bitsJePixel(const std::filesystem::path& datei) {
    const std::string bmp = lesen(datei);
    return bmp.size() > 29 && bmp.substr(0, 2) == "BM" ? static_cast<unsigned char>(bmp[28]) : -1;
}

std::set<std::string> dateienIn(const std::filesystem::path& ordner) {
    std::set<std::string> namen;
    for (const auto& eintrag : std::filesystem::recursive_directory_iterator(ordner))
        if (eintrag.is_regular_file())
            namen.insert(std::filesystem::relative(eintrag.path(), ordner).string());
    return namen;
}

TEST(FahrbetriebLaden, OeffnetDieDemostreckeMitFahrplanUndLegtJedemZugSeinenBuchfahrplanAb) {
    QtBuchfahrplanzeichner buchfahrplaene;
    FahrbetriebTestbett t{&buchfahrplaene};
    ASSERT_TRUE(t.demoOeffnen());

    EXPECT_TRUE(t.dialoge.messages().empty());
    EXPECT_EQ(t.auswahl.arten, (std::vector{DateiAuswahl::Art::Strecke, DateiAuswahl::Art::Fahrplan}));
    EXPECT_EQ(t.betrieb->Streckendatei(), t.strecke());
    EXPECT_EQ(t.betrieb->Fahrplandatei(), t.fahrplan());
    EXPECT_EQ(t.simulation.Streckenverzeichnis, t.strecke().parent_path());
    EXPECT_EQ(Simulation().Streckenversion, "2.3");
    EXPECT_EQ(t.einstellungen.TrackBarBreitengrad, 50);
    EXPECT_TRUE(t.betrieb->ReadmeVorhanden());
    EXPECT_FALSE(t.betrieb->SzeneFrame().children().empty());
    EXPECT_FALSE(Simulation().LichtListe.empty() && Simulation().BlinkListe.empty() &&
                 t.betrieb->SzeneFrame().children().size() < 10);

    // Linked, every signal at its first aspect and due to be drawn, every switch on its first way.
    ASSERT_FALSE(t.betrieb->Signalliste().empty());
    for (const TStrElement* e : t.betrieb->Signalliste())
        EXPECT_TRUE((e->KombiSignal && e->KombiSignal->Geaendert) || (e->Signal && e->Signal->Geaendert));
    Simulation().StreckenNetzListe.FuerAlleElemente(
        [](const TStrElement& e) { EXPECT_EQ(e.AktNachfolger, e.Nachfolger1); });

    ASSERT_NE(t.betrieb->Zuege(), nullptr);
    EXPECT_EQ(t.betrieb->Zuege()->Liste.size(), 9u);
    EXPECT_EQ(t.betrieb->MeinZug(), nullptr);

    // The loading window came and went, the hourglass is gone, the menus were told.
    EXPECT_EQ(t.ladeanzeige.gezeigt, 1);
    EXPECT_FALSE(t.ladeanzeige.offen);
    EXPECT_EQ(t.ladeanzeige.sanduhr, 0);
    EXPECT_EQ(t.beobachter.strecken, 1);
    EXPECT_TRUE(t.beobachter.mitReadme);
    EXPECT_EQ(t.beobachter.fahrplaene, 1);

    for (const auto& zug : t.betrieb->Zuege()->Liste) {
        const auto datei = t.programm.path() / "Temp" / (zug->Gattung + zug->Zugnummer + ".bmp");
        SCOPED_TRACE(datei.string());
        ASSERT_TRUE(std::filesystem::exists(datei));
        EXPECT_EQ(bitsJePixel(datei), 1);
        EXPECT_GT(QImage(QString::fromStdString(datei.string())).height(), 100);
    }

    // The first frame draws every signal.
    t.bild(40);
    for (const TStrElement* e : t.betrieb->Signalliste())
        EXPECT_FALSE((e->KombiSignal && e->KombiSignal->Geaendert) || (e->Signal && e->Signal->Geaendert));
}

TEST(FahrbetriebLaden, AbgebrocheneStreckenwahlLaesstAllesWieEsWar) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    const TZuege* zuege = t.betrieb->Zuege();
    const auto elemente = Simulation().StreckenNetzListe.Anzahl();

    t.auswahl.antworten = {std::nullopt};
    EXPECT_FALSE(t.betrieb->StreckeLaden());
    EXPECT_EQ(t.betrieb->Zuege(), zuege);
    EXPECT_EQ(Simulation().StreckenNetzListe.Anzahl(), elemente);
    EXPECT_EQ(t.ladeanzeige.gezeigt, 1);
    EXPECT_EQ(t.ladeanzeige.sanduhr, 0);

    // The same for the timetable command.
    t.auswahl.antworten = {std::nullopt};
    EXPECT_FALSE(t.betrieb->FahrplanOeffnen());
    EXPECT_EQ(t.betrieb->Zuege(), zuege);
}

// Trains of the old route must not outlive it when the new route's timetable choice is cancelled: they
// would stand on freed elements.
TEST(FahrbetriebLaden, EineNeueStreckeOhneFahrplanLaesstKeineZuegeDerAltenZurueck) {
    FahrbetriebTestbett t;
    ASSERT_TRUE(t.demoOeffnen());
    t.betrieb->setMeinZug(t.betrieb->Zuege()->Liste.front().get());
    const int geleert = t.beobachter.geleert;

    Simulation().Blocknamen.insert("Blockname einer anderen Strecke");
    t.auswahl.antworten = {std::nullopt};
    EXPECT_TRUE(t.betrieb->StreckeLaden(t.strecke().string()));
    EXPECT_FALSE(Simulation().Blocknamen.count("Blockname einer anderen Strecke"));
    EXPECT_TRUE(Simulation().Blocknamen.count("Altenau"));
    EXPECT_EQ(t.betrieb->Zuege(), nullptr);
    EXPECT_EQ(t.betrieb->MeinZug(), nullptr);
    EXPECT_GT(t.beobachter.geleert, geleert);
    EXPECT_EQ(t.beobachter.strecken, 2);
    EXPECT_EQ(t.beobachter.fahrplaene, 1);
    // A frame on the route without trains runs.
    t.bild(40);
    EXPECT_EQ(t.beobachter.bilder, 1);
}

// A route older than version 2 names no switches: they are found from the track when the route dialog's
// check box asks for their sound, for a route chosen in the dialog as for one opened by its name.
TEST(FahrbetriebLaden, DasKaestchenFuerDenWeichenklangLaesstAlteStreckenIhreWeichenFinden) {
    FahrbetriebTestbett t;
    testing::StreckenDateiBauer datei("1.5");
    testing::ElementZeilen abzweig;
    abzweig.nummer = "3";
    abzweig.anfang = {"60", "0,5", "0"};
    abzweig.ende = {"110", "6", "0"};
    datei.landschaft("").gerade(1, 0, 50, 2).gerade(2, 50, 50, 0).element(abzweig);
    const auto alt = t.programm.write("Strecken/Alt/Alt.str", datei.bytes());
    for (const bool weichenSound : {true, false}) {
        SCOPED_TRACE(weichenSound);
        t.auswahl.weichenSound = weichenSound;
        t.auswahl.antworten = {alt, std::nullopt};
        ASSERT_TRUE(t.betrieb->StreckeLaden());
        EXPECT_EQ(Simulation().StreckenNetzListe.Element(3)->Weiche, weichenSound);
        t.auswahl.antworten = {std::nullopt};
        ASSERT_TRUE(t.betrieb->StreckeLaden(alt.string()));
        EXPECT_EQ(Simulation().StreckenNetzListe.Element(3)->Weiche, weichenSound);
    }
}

TEST(FahrbetriebLaden, EineFehlerhafteStreckeNenntDateiUndZeileUndRaeumtAuf) {
    FahrbetriebTestbett t;
    zeileErsetzen(t.strecke(), 3, "5x0");
    t.auswahl.antworten = {t.strecke()};
    EXPECT_FALSE(t.betrieb->StreckeLaden());

    ASSERT_EQ(t.dialoge.messages().size(), 1u);
    const auto& meldung = t.dialoge.messages().front();
    EXPECT_EQ(meldung.title, "Tavo Fahrsimulator");
    EXPECT_EQ(meldung.icon, MessageIcon::Error);
    EXPECT_NE(meldung.text.find("5x0"), std::string::npos) << meldung.text;
    EXPECT_NE(meldung.text.find("Datei: " + t.strecke().string()), std::string::npos) << meldung.text;
    EXPECT_NE(meldung.text.find("Zeile: 3"), std::string::npos) << meldung.text;

    // What was read stays; no timetable was asked for; window, hourglass and menus are as before.
    EXPECT_EQ(Simulation().StreckenNetzListe.Version, "2.3");
    EXPECT_EQ(Simulation().StreckenNetzListe.Autor, "Tavo-Demo");
    EXPECT_EQ(t.auswahl.arten.size(), 1u);
    EXPECT_FALSE(t.ladeanzeige.offen);
    EXPECT_EQ(t.ladeanzeige.sanduhr, 0);
    EXPECT_EQ(t.beobachter.strecken, 0);
    EXPECT_EQ(t.betrieb->Zuege(), nullptr);
    // Its readme was shown before the fault, and stays to be shown again.
    EXPECT_TRUE(t.beobachter.mitReadme);
}

TEST(FahrbetriebLaden, EinFehlerhafterFahrplanNenntDateiUndZeileUndBehaeltDieZuegeDavor) {
    FahrbetriebTestbett t;
    zeileErsetzen(t.fahrplan(), 5, "Demo_RB4801.zug\r\n2.3\r\nkaputt");
    std::ofstream(t.strecke().parent_path() / "2.3", std::ios::binary) << "2.3\r\n";
    ASSERT_TRUE(t.demoOeffnen());

    ASSERT_FALSE(t.dialoge.messages().empty());
    const auto& meldung = t.dialoge.messages().back();
    EXPECT_EQ(meldung.title, "Tavo Fahrsimulator");
    EXPECT_NE(meldung.text.find("Datei: "), std::string::npos) << meldung.text;
    EXPECT_NE(meldung.text.find("Zeile: "), std::string::npos) << meldung.text;
    ASSERT_NE(t.betrieb->Zuege(), nullptr);
    EXPECT_EQ(t.betrieb->Zuege()->Liste.size(), 3u);
    EXPECT_EQ(t.beobachter.fahrplaene, 0);
    EXPECT_EQ(t.ladeanzeige.sanduhr, 0);
    EXPECT_FALSE(t.ladeanzeige.offen);
    // The route itself is open.
    EXPECT_EQ(t.beobachter.strecken, 1);
}

TEST(FahrbetriebLaden, EinVorbereiteterBuchfahrplanWirdKopiertNichtGezeichnet) {
    QtBuchfahrplanzeichner buchfahrplaene;
    FahrbetriebTestbett t{&buchfahrplaene};
    std::ofstream(t.strecke().parent_path() / "demo_re4711.BMP", std::ios::binary) << "vorbereitet";
    ASSERT_TRUE(t.demoOeffnen());
    EXPECT_EQ(lesen(t.programm.path() / "Temp" / "RE4711.bmp"), "vorbereitet");
    EXPECT_EQ(bitsJePixel(t.programm.path() / "Temp" / "RE4712.bmp"), 1);
}

TEST(FahrbetriebLaden, EinZugOhneAufgleiselementWirdGemeldetUndImNaechstenBildEntfernt) {
    QtBuchfahrplanzeichner buchfahrplaene;
    FahrbetriebTestbett t{&buchfahrplaene};
    ASSERT_TRUE(t.demoOeffnen());
    TZug& zug = *t.betrieb->Zuege()->Liste[2];
    zug.Einsatz = 9999999; // neither a start point nor an element
    t.betrieb->BuchfahrplaeneErzeugen();

    ASSERT_EQ(t.dialoge.messages().size(), 1u);
    EXPECT_EQ(t.dialoge.messages().front().text,
              "Aufgleiselement für RE 4712 mit Referenz-Nr. 9999999 fehlgeschlagen. Zug wird entfernt");
    EXPECT_EQ(t.dialoge.messages().front().title, "Tavo");
    EXPECT_EQ(t.dialoge.messages().front().icon, MessageIcon::Error);
    EXPECT_TRUE(zug.Betriebsende.EntfernenMarkiert);
    EXPECT_TRUE(std::filesystem::exists(t.programm.path() / "Temp" / "RE4712.bmp"));

    t.betrieb->UhrAufFahrplanbeginn();
    t.bild(40);
    EXPECT_EQ(t.betrieb->Zuege()->Liste.size(), 8u);
}

// Class and number come from train files: whatever they hold, the booklet lands in Temp.
TEST(FahrbetriebLaden, GattungUndZugnummerSchreibenNieAusserhalbVonTemp) {
    QtBuchfahrplanzeichner buchfahrplaene;
    FahrbetriebTestbett t{&buchfahrplaene};
    ASSERT_TRUE(t.demoOeffnen());
    const auto vorher = dateienIn(t.programm.path());
    TZug& zug = *t.betrieb->Zuege()->Liste.front();
    zug.Gattung = "..\\..\\";
    zug.Zugnummer = "/../x:y";
    t.betrieb->BuchfahrplaeneErzeugen();

    std::set<std::string> neu;
    for (const auto& name : dateienIn(t.programm.path()))
        if (!vorher.count(name))
            neu.insert(name);
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(std::filesystem::path(*neu.begin()).parent_path(), "Temp");
}

// The frame's clock gives Now() only while the frame lives: the clock it found is back when it goes, as
// the program's own dialogs are.
TEST(FahrbetriebLaden, DieUhrVonVorherGiltWiederWennDerBetriebEndet) {
    const TDateTime vorher = EncodeDate(2024, 1, 15) + EncodeTime(8, 30, 0);
    installClock([vorher] { return vorher; });
    {
        FahrbetriebTestbett t;
        EXPECT_EQ(Now(), t.uhrzeit);
        t.neuerBetrieb(t.takt, [] { return 1.0; });
        EXPECT_EQ(Now(), 1.0);
    }
    EXPECT_EQ(Now(), vorher);
    installClock({});
}

TEST(EinBitBild, NurGenauWeissBleibtWeiss) {
    QImage bild(5, 1, QImage::Format_ARGB32);
    bild.setPixel(0, 0, qRgb(255, 255, 255));
    bild.setPixel(1, 0, qRgb(254, 255, 255));
    bild.setPixel(2, 0, qRgb(200, 200, 200));
    bild.setPixel(3, 0, qRgb(255, 0, 0));
    bild.setPixel(4, 0, qRgb(0, 0, 0));
    const QImage mono = EinBitBild(bild);
    EXPECT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_EQ(mono.pixel(0, 0), qRgb(255, 255, 255));
    for (int x = 1; x < 5; ++x)
        EXPECT_EQ(mono.pixel(x, 0), qRgb(0, 0, 0)) << x;
}

} // namespace
} // namespace tavo
