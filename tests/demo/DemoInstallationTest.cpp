// The demo installation the build writes into the program folder, read back whole with the system's own
// readers: the route with its signals and their models, the landscape with every file it includes, every
// vehicle, the timetable with its trains, the station lists of the graphic timetable, the readme and the
// printable keyboard chart.

#include "driving/keys/Tastaturbelegung.h"
#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/documents/Bildfahrplan.h"
#include "model/route/StreckenNetz.h"
#include "model/scenery/Dateisuche.h"
#include "model/scenery/Landschaft.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/DateTime.h"
#include "platform/TextFile.h"
#include "platform/WaveFile.h"
#include "support/PdfDatei.h"
#include "support/RecordingDialogs.h"

#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <set>

namespace tavo {
namespace {

const Programmordner Programm{TAVO_DEMO_PROGRAMM};
const std::filesystem::path Strecke = Programm / "Strecken" / "Demo";

// Every file a reader misses is recorded and skipped.
class FehlendeDateien : public MissingFilePolicy {
public:
    int DateiSuchenDialog(std::string& Dateiname) override {
        namen.push_back(Dateiname);
        return 0;
    }
    std::vector<std::string> namen;
};

class DemoInstallation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        installMissingFilePolicy(&fehlend());
        testing::RecordingDialogs dialoge;
        route_ = new TStrListe;
        TextFileReader datei(Strecke / "Demo.str");
        route_->Laden(datei, Leseart{.Blocknamen = &blocknamen(), .Programmverzeichnis = Programm});
        route_->Verknuepfen(register_());
        AnfangsstellungSetzen(signale_());
        ladeMeldungen_ = dialoge.messages().size();
    }
    static void TearDownTestSuite() {
        delete route_;
        route_ = nullptr;
        installMissingFilePolicy(nullptr);
    }
    void SetUp() override { fehlend().namen.clear(); }

    static FehlendeDateien& fehlend() {
        static FehlendeDateien f;
        return f;
    }
    static TRegisterliste& register_() {
        static TRegisterliste r;
        if (r.empty() && route_)
            route_->RegisterAnlegen(r);
        return r;
    }
    static TBlocknamen& blocknamen() {
        static TBlocknamen b;
        return b;
    }
    static TSignale& signale_() {
        static TSignale s;
        if (s.empty() && route_)
            route_->SignaleSammeln(s);
        return s;
    }
    static const TStrListe& route() { return *route_; }

    static std::vector<const TStrElement*> elemente(bool (*passt)(const TStrElement&)) {
        std::vector<const TStrElement*> ergebnis;
        route().FuerAlleElemente([&](const TStrElement& e) {
            if (passt(e))
                ergebnis.push_back(&e);
        });
        return ergebnis;
    }

    // The main signals met following the default way from a start point, with the distance run.
    static std::vector<std::string> hauptsignaleAb(int startId, double& laenge) {
        std::string name;
        const TStrElement* e = route().AufgleispunktSuchen(startId, name);
        std::vector<std::string> signale;
        laenge = 0;
        for (std::set<const TStrElement*> gesehen; e && gesehen.insert(e).second; e = e->Nachfolger1) {
            laenge += e->Laenge;
            if (e->HatHauptsignal())
                signale.push_back(e->KombiSignal->Blockname + "/" + e->KombiSignal->Gleis);
        }
        return signale;
    }

    // The first main signals reached from e's successors on any way, each way ending at its first one.
    static std::vector<const TStrElement*> naechsteHauptsignale(const TStrElement& e) {
        std::vector<const TStrElement*> gefunden;
        std::set<const TStrElement*> gesehen;
        std::deque<const TStrElement*> offen;
        for (const TStrElement* n : {e.Nachfolger1, e.Nachfolger2, e.Nachfolger3})
            if (n)
                offen.push_back(n);
        while (!offen.empty()) {
            const TStrElement* k = offen.front();
            offen.pop_front();
            if (!gesehen.insert(k).second)
                continue;
            if (k->HatHauptsignal()) {
                gefunden.push_back(k);
                continue;
            }
            for (const TStrElement* n : {k->Nachfolger1, k->Nachfolger2, k->Nachfolger3})
                if (n)
                    offen.push_back(n);
        }
        return gefunden;
    }

    static TStrListe* route_;
    static std::size_t ladeMeldungen_;
};

TStrListe* DemoInstallation::route_ = nullptr;
std::size_t DemoInstallation::ladeMeldungen_ = 0;

TEST_F(DemoInstallation, DieStreckeLiestUndVerknuepftSichOhneMeldungUndOhneFehlendeDatei) {
    EXPECT_EQ(ladeMeldungen_, 0u);
    EXPECT_EQ(route().Version, "2.3");
    EXPECT_EQ(route().Breitengrad, 50);
    EXPECT_EQ(route().Landschaftsdatei, "Strecken\\Demo\\Demo.ls");
    ASSERT_EQ(route().Aufgleispunkte.size(), 3u);
    EXPECT_EQ(route().Aufgleispunkte[0].Name, "Altenau Gleis 1");
    EXPECT_EQ(route().Aufgleispunkte[2].Name, "Dornbach Gleis 1");
    EXPECT_EQ(route().Standorte.size(), 9u);
    EXPECT_EQ(route().Standorte[2].Name, "Bahnübergang");

    // Every element leads on, except the four that end at buffer stops.
    const auto enden = elemente([](const TStrElement& e) { return e.Nachfolger1 == nullptr; });
    EXPECT_EQ(enden.size(), 4u);
    EXPECT_GT(route().Anzahl(), 1000);
}

TEST_F(DemoInstallation, DieHauptbahnHatIhreSignaleInDerRichtigenFolge) {
    double ost = 0, west = 0;
    EXPECT_EQ(hauptsignaleAb(1, ost),
              (std::vector<std::string>{"Altenau/1", "Sbk 11/1", "Sbk 12/1", "Bergheim/A", "Bergheim/1",
                                        "Sbk 13/1", "Sbk 14/1", "Cronsdorf/A", "Cronsdorf/1"}));
    EXPECT_EQ(hauptsignaleAb(2, west),
              (std::vector<std::string>{"Cronsdorf/2", "Sbk 24/2", "Sbk 23/2", "Bergheim/F", "Bergheim/2",
                                        "Sbk 22/2", "Sbk 21/2", "Altenau/F", "Altenau/2"}));
    EXPECT_NEAR(ost, 15600, 2);
    EXPECT_NEAR(west, 15600, 2);
    double zweig = 0;
    EXPECT_EQ(hauptsignaleAb(3, zweig).front(), "Dornbach/1");
}

// Route setting picks the row naming the next main signal on the way: every row must name one that some
// way from the signal reaches first.
TEST_F(DemoInstallation, JedeFahrstrasseFuehrtZuDemHauptsignalDasSieNennt) {
    int zeilen = 0;
    route().FuerAlleElemente([&](const TStrElement& e) {
        if (!e.HatHauptsignal())
            return;
        const auto naechste = naechsteHauptsignale(e);
        for (const THSigFahrziel& ziel : e.KombiSignal->Zeilen) {
            if (ziel.Blockname.empty())
                continue;
            ++zeilen;
            const bool erreicht = std::any_of(naechste.begin(), naechste.end(), [&](const TStrElement* n) {
                return n->KombiSignal->Blockname == ziel.Blockname && n->KombiSignal->Gleis == ziel.Gleis;
            });
            EXPECT_TRUE(erreicht) << e.KombiSignal->Blockname << "/" << e.KombiSignal->Gleis << " -> "
                                  << ziel.Blockname << "/" << ziel.Gleis;
        }
    });
    EXPECT_EQ(zeilen, 23);
}

// A distant signal (or 500 Hz magnet) listed at a main signal lies on a way to it, before any other.
TEST_F(DemoInstallation, JedesVorsignalKuendigtSeinHauptsignalAn) {
    int vorsignale = 0;
    route().FuerAlleElemente([&](const TStrElement& e) {
        if (!e.HatHauptsignal())
            return;
        for (const TStrElement* v : e.KombiSignal->Vorsignale) {
            ASSERT_NE(v, nullptr);
            ++vorsignale;
            EXPECT_TRUE(v->HatVorsignal());
            const auto naechste = naechsteHauptsignale(*v);
            EXPECT_NE(std::find(naechste.begin(), naechste.end(), &e), naechste.end())
                << "Vorsignal auf Element " << v->Nummer << " für " << e.KombiSignal->Blockname;
        }
    });
    EXPECT_GT(vorsignale, 40);
}

// The distance from the end of element `von` to the end of element `bis` on any way ahead, the shortest;
// -1 when `bis` is not reached within `hoechstens` metres.
double wegBis(const TStrElement& von, const TStrElement& bis, double hoechstens = 3000) {
    double kuerzester = -1;
    std::deque<std::pair<const TStrElement*, double>> offen = {{&von, 0}};
    std::map<const TStrElement*, double> gesehen;
    while (!offen.empty()) {
        const auto [e, d] = offen.front();
        offen.pop_front();
        if (e == &bis && e != &von) {
            kuerzester = kuerzester < 0 ? d : std::min(kuerzester, d);
            continue;
        }
        for (const TStrElement* n : {e->Nachfolger1, e->Nachfolger2, e->Nachfolger3}) {
            if (!n)
                continue;
            const double weiter = d + n->Laenge;
            if (weiter <= hoechstens && (!gesehen.count(n) || gesehen[n] > weiter)) {
                gesehen[n] = weiter;
                offen.emplace_back(n, weiter);
            }
        }
    }
    return kuerzester;
}

// The slowest line speed on the way from the end of `von` to the end of `bis`, `bis` included.
std::int32_t langsamsteBis(const TStrElement& von, const TStrElement& bis) {
    std::int32_t langsamste = 1000;
    std::set<const TStrElement*> gesehen;
    std::deque<const TStrElement*> offen = {&von};
    while (!offen.empty()) {
        const TStrElement* e = offen.front();
        offen.pop_front();
        for (const TStrElement* n : {e->Nachfolger1, e->Nachfolger2, e->Nachfolger3})
            if (n && wegBis(*n, bis) >= 0 && gesehen.insert(n).second) {
                langsamste = std::min(langsamste, n->Vmax);
                offen.push_back(n);
            }
        if (e != &von && e == &bis)
            break;
    }
    return langsamste;
}

// Laid out as a signal engineer would: a distant signal stands at least the braking distance of its line
// speed before its main signal (1000 m above 100 km/h, 700 m above 60 km/h, else 400 m) and not where the
// line is slower than on the way on to its signal; a 500 Hz magnet 250 m before it.
TEST_F(DemoInstallation, JedesVorsignalStehtImBremswegabstandUndNichtInEinerLangsamfahrstelle) {
    int vorsignale = 0, magnete = 0;
    route().FuerAlleElemente([&](const TStrElement& e) {
        if (!e.HatHauptsignal())
            return;
        for (const TStrElement* v : e.KombiSignal->Vorsignale) {
            const std::string name = e.KombiSignal->Blockname + "/" + e.KombiSignal->Gleis +
                                     " angekündigt auf " + std::to_string(v->Nummer);
            const double abstand = wegBis(*v, e);
            ASSERT_GT(abstand, 0) << name;
            if (v->KombiSignal->Modelle.empty()) {
                ++magnete;
                EXPECT_NEAR(abstand, 250, 1) << name;
                continue;
            }
            ++vorsignale;
            // The speed a train passes the distant signal with: on a main signal's mast, its routes' speed.
            std::int32_t v0 = v->Vmax;
            if (v->HatHauptsignal()) {
                std::int32_t routen = 0;
                for (const THSigFahrziel& ziel : v->KombiSignal->Zeilen)
                    if (!ziel.Blockname.empty())
                        routen = std::max(routen, ziel.Geschwindigkeit < 0 ? v->Vmax : ziel.Geschwindigkeit);
                v0 = std::min(v0, routen);
            }
            const double bremsweg = v0 > 100 ? 1000 : v0 > 60 ? 700 : 400;
            // Elements are chords of the curves, a little shorter than the track they stand for.
            EXPECT_GE(abstand, bremsweg - 5) << name << " bei " << v0 << " km/h";
            EXPECT_GE(v->Vmax, langsamsteBis(*v, e)) << name;
        }
    });
    EXPECT_EQ(vorsignale, 22);
    EXPECT_EQ(magnete, 22);
}

// A speed check stands where the restriction it guards begins: the element after it is slower than it and
// at most as fast as the check allows, and a board announces the restriction 1000 m before.
TEST_F(DemoInstallation, JedePruefstelleStehtAmAnfangDerLangsamfahrstelle) {
    std::vector<const TStrElement*> ankuendigungen;
    route().FuerAlleElemente([&](const TStrElement& e) {
        if (e.Signal && e.Signal->Wert2 > 0)
            ankuendigungen.push_back(&e);
    });
    int pruefstellen = 0;
    route().FuerAlleElemente([&](const TStrElement& e) {
        const bool hz1000 = e.Ereignis > 1000 && e.Ereignis <= 1500;
        const bool hz2000 = e.Ereignis > 2000 && e.Ereignis <= 2500;
        if (!hz1000 && !hz2000)
            return;
        ++pruefstellen;
        const std::int32_t grenze = e.Ereignis - (hz1000 ? 1000 : 2000);
        ASSERT_NE(e.Nachfolger1, nullptr);
        const std::int32_t langsam = e.Nachfolger1->Vmax;
        EXPECT_LT(langsam, e.Vmax) << e.Nummer;
        EXPECT_LE(langsam, grenze) << e.Nummer;
        EXPECT_GT(langsam + 10, grenze) << e.Nummer;
        const bool angekuendigt =
            std::any_of(ankuendigungen.begin(), ankuendigungen.end(), [&](const TStrElement* tafel) {
                return tafel->Signal->Wert2 == langsam && std::abs(wegBis(*tafel, e) - 1000) < 1;
            });
        EXPECT_TRUE(angekuendigt) << e.Nummer;
    });
    EXPECT_EQ(pruefstellen, 3);
}

TEST_F(DemoInstallation, JederBahnhofHatSeineBahnsteigereignisseInJederRichtung) {
    std::map<std::string, int> anfaenge, enden;
    route().FuerAlleElemente([&](const TStrElement& e) {
        if (e.Ereignis == 3008)
            ++anfaenge[e.Betriebsstelle];
        if (e.Ereignis == 3009)
            ++enden[e.Betriebsstelle];
    });
    const std::map<std::string, int> soll = {
        {"Altenau", 2}, {"Bergheim", 4}, {"Cronsdorf", 3}, {"Dornbach", 2}};
    EXPECT_EQ(anfaenge, soll);
    EXPECT_EQ(enden, soll);
}

TEST_F(DemoInstallation, DieZugbeeinflussungHatIhreMagneteUndStreckenereignisse) {
    std::map<int, int> zelle, element;
    int pfeiftafeln = 0, tafeln = 0;
    route().FuerAlleElemente([&](const TStrElement& e) {
        ++element[e.Ereignis];
        if (e.Signal) {
            if (e.Signal->Ereignis == 3011)
                ++pfeiftafeln;
            if (e.Signal->Wert2 > 0)
                ++tafeln;
        }
        if (e.KombiSignal)
            for (const auto& zeile : e.KombiSignal->Matrix)
                for (const TSignalBild& bild : zeile) {
                    ++zelle[bild.Ereignis1];
                    ++zelle[bild.Ereignis2];
                }
    });
    for (int magnet : {500, 1000, 2000, 3024, 3025, 3031})
        EXPECT_GT(zelle[magnet], 0) << magnet;
    for (int ereignis : {3001, 3002, 3003, 3012, 3013, 4000, 4001, 4002, 4020, 1065, 2105})
        EXPECT_GT(element[ereignis], 0) << ereignis;
    EXPECT_EQ(pfeiftafeln, 4);
    EXPECT_EQ(tafeln, 9);
}

TEST_F(DemoInstallation, DieStreckeHatBoegenMitUeberhoehungSteigungenTunnelWeichenUndKlangstrecken) {
    const auto imBogen = [](const TStrElement& e, double von, double bis) {
        return e.KmSteigend && e.Km > von && e.Km < bis && std::abs(e.Anfang.y - e.Ende.y) > 0.01;
    };
    int rechts = 0, links = 0, tunnel = 0, weichen = 0, kennungB = 0, kennungS = 0;
    double steilste = 0;
    route().FuerAlleElemente([&](const TStrElement& e) {
        // Right-hand curve of 800 m from km 4.2, left-hand curve of 1000 m from km 11.3: the outer rail lies
        // higher, so the cant rolls toward the inside.
        if (imBogen(e, 4300, 4800)) {
            ++rechts;
            EXPECT_GT(e.Ueberhoehung, 0.04f) << e.Nummer;
        }
        if (imBogen(e, 11400, 11900)) {
            ++links;
            EXPECT_LT(e.Ueberhoehung, -0.04f) << e.Nummer;
        }
        tunnel += e.Tunnel;
        weichen += e.Weiche;
        kennungB += e.KennungB;
        kennungS += e.KennungS;
        EXPECT_TRUE(e.Oberleitung);
        steilste = std::max(steilste, std::abs(double(e.Ende.z - e.Anfang.z)) / e.Laenge);
    });
    EXPECT_GT(rechts, 10);
    EXPECT_GT(links, 10);
    EXPECT_GT(tunnel, 15);
    EXPECT_GT(weichen, 10);
    // Stretches with their own running sound in the cab.
    EXPECT_GT(kennungB, 5);
    EXPECT_GT(kennungS, 5);
    EXPECT_NEAR(steilste, 0.012, 0.0005);
}

TEST_F(DemoInstallation, DieEingleisigeNebenbahnTeiltJedesGleisstueckMitDerGegenrichtung) {
    int paare = 0;
    route().FuerAlleElemente([&](const TStrElement& e) {
        if (e.Betriebsstelle != "Dornbach")
            return;
        const TStrElement* gegen = route().GegenrichtungSuchen(e);
        ASSERT_NE(gegen, nullptr) << e.Nummer;
        EXPECT_EQ(gegen->RegisterNr, e.RegisterNr);
        ++paare;
    });
    EXPECT_GT(paare, 4);
}

TEST_F(DemoInstallation, DieLandschaftLiestSichMitAllenEingebundenenDateien) {
    TLSListe liste;
    EXPECT_EQ(liste.Laden(Programm, "Strecken\\Demo\\Demo.ls"), "Strecken\\Demo\\Demo.ls");
    EXPECT_EQ(fehlend().namen, std::vector<std::string>{});
    std::size_t polygone = 0, lichter = 0, blinkend = 0, platzhalter = 0, leuchtend = 0;
    for (const TLSElement& e : liste.Elemente) {
        if (e.Punktzahl >= 3) {
            ++polygone;
            EXPECT_GT(Betrag(e.Normale), 0.5f);
        }
        lichter += e.Punktzahl == 0;
        platzhalter += e.Punktzahl == 1;
        blinkend += e.Blinkperiode > 0;
        leuchtend += e.Farbe2 > 0;
        EXPECT_EQ(e.Typ, 0);
    }
    EXPECT_GT(polygone, 40000u);
    EXPECT_GE(lichter, 20u);
    EXPECT_EQ(blinkend, 2u);
    EXPECT_EQ(platzhalter, 1u);
    // Every lamp glows besides lighting its surroundings; the crossing's warning lights and the 30 lamps
    // on the tunnel walls only glow.
    EXPECT_EQ(leuchtend, lichter + blinkend + 30);
}

TEST_F(DemoInstallation, JedesModellLiestSich) {
    std::size_t dateien = 0;
    for (const char* ordner : {"Signale", "Landschaft", "Loks", "Waggons"})
        for (const auto& eintrag : std::filesystem::recursive_directory_iterator(Programm / ordner))
            if (eintrag.path().extension() == ".ls") {
                const std::string name =
                    std::string(ordner) + "\\Demo\\" + eintrag.path().filename().string();
                TLSListe liste;
                EXPECT_EQ(liste.Laden(Programm, name), name);
                EXPECT_FALSE(liste.Elemente.empty()) << name;
                ++dateien;
            }
    EXPECT_EQ(dateien, 44u);
    EXPECT_EQ(fehlend().namen, std::vector<std::string>{});
}

struct Lokfall {
    const char* datei;
    std::uint8_t antriebsart, pzb, zub, sifa, tuer;
    bool angetrieben;
};

// Across the fleet every protection system, vigilance device and door system can be tried.
TEST_F(DemoInstallation, JedeLokLiestSichMitIhrerAusruestung) {
    const Lokfall faelle[] = {
        {"Loks\\Demo\\E99_001.lok", 6, 4, 0, 3, 1, true},  {"Loks\\Demo\\E99_002.lok", 6, 9, 1, 3, 1, true},
        {"Loks\\Demo\\E99_003.lok", 6, 8, 0, 2, 0, true},  {"Loks\\Demo\\E99_004.lok", 6, 2, 0, 1, 1, true},
        {"Loks\\Demo\\V90_001.lok", 1, 3, 0, 1, 0, true},  {"Loks\\Demo\\V90_002.lok", 1, 1, 0, 1, 0, true},
        {"Loks\\Demo\\ET25_001.lok", 6, 7, 0, 3, 3, true}, {"Loks\\Demo\\ET25_002.lok", 6, 10, 0, 2, 2, true},
        {"Loks\\Demo\\ES25.lok", 6, 4, 0, 3, 3, false},
    };
    std::set<int> pzb, sifa, tuer;
    for (const Lokfall& f : faelle) {
        SCOPED_TRACE(f.datei);
        TLok lok;
        ASSERT_TRUE(lok.LadeLok(Programm, f.datei, {}, false));
        EXPECT_EQ(int(lok.Antriebsart), f.antriebsart);
        EXPECT_EQ(int(lok.PZBTyp), f.pzb);
        EXPECT_EQ(int(lok.ZUBTyp), f.zub);
        EXPECT_EQ(int(lok.SifaTyp), f.sifa);
        EXPECT_EQ(int(lok.TuerSystem), f.tuer);
        EXPECT_EQ(lok.Leistung > 0, f.angetrieben);
        EXPECT_FALSE(lok.Modelldatei.empty());
        EXPECT_TRUE(Programm.datei(lok.Modelldatei).has_value());
        pzb.insert(int(lok.PZBTyp));
        sifa.insert(int(lok.SifaTyp));
        tuer.insert(int(lok.TuerSystem));
    }
    EXPECT_EQ(pzb, (std::set<int>{1, 2, 3, 4, 7, 8, 9, 10}));
    EXPECT_EQ(sifa, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(tuer, (std::set<int>{0, 1, 2, 3}));
}

// The slots the sounds play looped; the others are clicks and sounds played once.
bool geschleift(int slot) {
    return (slot >= 1 && slot <= 7) || (slot >= 12 && slot <= 16) || (slot >= 18 && slot <= 20) ||
           (slot >= 26 && slot <= 29);
}

// Between them the demo locomotives fill every sound slot with a playable sound, and each way a slot can
// behave (with and without a loop pair, the forced-braking tone alone or with the vigilance braking tone)
// is on one of them.
TEST_F(DemoInstallation, JederKlangSlotKlingtAufEinerDerLoks) {
    std::set<int> belegt;
    std::set<std::string> hornSchleife, kompressorSchleife, motorSchleife, mitSlot22, mitSlot29;
    for (const char* datei :
         {"Loks\\Demo\\E99_001.lok", "Loks\\Demo\\E99_002.lok", "Loks\\Demo\\E99_003.lok",
          "Loks\\Demo\\E99_004.lok", "Loks\\Demo\\V90_001.lok", "Loks\\Demo\\V90_002.lok",
          "Loks\\Demo\\ET25_001.lok", "Loks\\Demo\\ET25_002.lok", "Loks\\Demo\\ES25.lok"}) {
        SCOPED_TRACE(datei);
        TLok lok;
        ASSERT_TRUE(lok.LadeLok(Programm, datei, {}, false));
        std::array<std::int64_t, 31> groesse{};
        for (int slot = 1; slot <= kSoundSlots; ++slot) {
            const std::string& name = lok.Sounds[std::size_t(slot - 1)];
            if (name.empty())
                continue;
            SCOPED_TRACE(name);
            const auto pfad = Programm.datei(name);
            ASSERT_TRUE(pfad);
            const WaveSound klang = readWaveFile(*pfad);
            groesse[std::size_t(slot)] = std::int64_t(klang.samples.size());
            belegt.insert(slot);
            // Not silent, and a looped sound runs from its end into its start without a jump larger than
            // any inside it.
            ASSERT_EQ(klang.format.bitsPerSample, 16);
            std::vector<int> werte;
            for (std::size_t i = 0; i + 1 < klang.samples.size(); i += 2)
                werte.push_back(std::int16_t(klang.samples[i] | (klang.samples[i + 1] << 8)));
            int spitze = 0, groessterSchritt = 0;
            for (std::size_t i = 0; i < werte.size(); ++i) {
                spitze = std::max(spitze, std::abs(werte[i]));
                if (i > 0)
                    groessterSchritt = std::max(groessterSchritt, std::abs(werte[i] - werte[i - 1]));
            }
            EXPECT_GT(spitze, 3000);
            if (geschleift(slot)) {
                EXPECT_LE(std::abs(werte.back() - werte.front()), groessterSchritt);
            }
        }
        EXPECT_EQ(lok.Sound22Belegt, !lok.Sounds[22 - 1].empty());
        // The pairs lie inside their sounds, the loop after the attack and before the tail.
        const auto paar = [&](int nummer, int slot, std::set<std::string>& mit) {
            const std::int32_t anfang = lok.SoundSchleife[std::size_t(2 * nummer)];
            const std::int32_t ende = lok.SoundSchleife[std::size_t(2 * nummer + 1)];
            if (anfang == 0 && ende == 0)
                return;
            mit.insert(datei);
            EXPECT_LT(0, anfang);
            EXPECT_LT(anfang, ende);
            EXPECT_LT(ende, groesse[std::size_t(slot)]);
            EXPECT_EQ(anfang % 2 + ende % 2, 0);
        };
        paar(0, 14, hornSchleife);
        paar(1, 13, kompressorSchleife);
        paar(2, 4, motorSchleife);
        if (!lok.Sounds[22 - 1].empty())
            mitSlot22.insert(datei);
        if (!lok.Sounds[29 - 1].empty())
            mitSlot29.insert(datei);
        // The idle fades in over the end of the engine's start, so the start is longer than that.
        if (groesse[23]) {
            EXPECT_GT(groesse[23], 5000);
        }
    }
    EXPECT_EQ(belegt.size(), std::size_t(kSoundSlots));
    for (const auto* mit : {&hornSchleife, &kompressorSchleife, &motorSchleife, &mitSlot22, &mitSlot29}) {
        EXPECT_FALSE(mit->empty());
        EXPECT_LT(mit->size(), 9u);
    }
    for (const char* gemeinsam : {"Loks\\Sounds_allgemein\\TB0.wav", "Loks\\Sounds_allgemein\\pzb.wav"}) {
        const auto pfad = Programm.datei(gemeinsam);
        ASSERT_TRUE(pfad) << gemeinsam;
        EXPECT_NO_THROW(readWaveFile(*pfad)) << gemeinsam;
    }
}

TEST_F(DemoInstallation, JederWagenLiestSich) {
    for (const char* datei : {"Waggons\\Demo\\EB25.wag", "Waggons\\Demo\\ABm.wag", "Waggons\\Demo\\Bm.wag",
                              "Waggons\\Demo\\Eaos.wag", "Waggons\\Demo\\Zacns.wag"}) {
        SCOPED_TRACE(datei);
        TWaggon w;
        ASSERT_TRUE(w.LadeWaggon(Programm, datei, {}, false));
        EXPECT_GT(w.Masse, 30000);
        EXPECT_GT(w.Laenge, 13.f);
        EXPECT_TRUE(Programm.datei(w.Modelldatei).has_value());
    }
    TWaggon kessel;
    ASSERT_TRUE(kessel.LadeWaggon(Programm, "Waggons\\Demo\\Zacns.wag", {}, false));
    EXPECT_EQ(kessel.Loesebauart, TLoesebauart::Einloesig);
    EXPECT_FLOAT_EQ(kessel.Laenge, 16.3f);
}

TEST_F(DemoInstallation, DerFahrplanBringtNeunZuegeInBeidenRichtungen) {
    testing::RecordingDialogs dialoge;
    TSimulation simulation{Programm};
    simulation.Streckenverzeichnis = Strecke;
    TZuege zuege;
    zuege.FahrplanDateiLesen(Strecke / "Demo.fpl", nullptr);
    EXPECT_TRUE(dialoge.messages().empty());
    ASSERT_EQ(zuege.Liste.size(), 9u);
    // The timetable starts as its first train, the exercise train, is due to be placed.
    EXPECT_EQ(DatumZeitText(zuege.Anfangszeit), "2024-06-03  05:47:00");
    EXPECT_EQ(zuege.Liste.front()->Fahrplan.front().Ankunft, zuege.Anfangszeit);

    int reisezuege = 0, ueberDieNebenbahn = 0, ostwaerts = 0;
    for (const auto& zug : zuege.Liste) {
        SCOPED_TRACE(zug->Gattung + " " + zug->Zugnummer);
        reisezuege += zug->Reisezug;
        ASSERT_GE(zug->Fahrplan.size(), 3u);
        ostwaerts += zug->Fahrplan.front().Bahnhof == "Altenau";
        ueberDieNebenbahn +=
            zug->Fahrplan.back().Bahnhof == "Dornbach" || zug->Fahrplan.front().Bahnhof == "Dornbach";
        // A train placed at its start point stands before the main signal of its first row.
        std::string name, gleis, block;
        TStrElement* start = route().AufgleispunktSuchen(zug->Einsatz, name);
        ASSERT_NE(start, nullptr);
        NaechstesHauptsignalName(*start, gleis, block);
        EXPECT_EQ(block, zug->Fahrplan.front().Bahnhof);
        EXPECT_EQ(gleis, zug->Fahrplan.front().Gleise.front());
        // Every row names a station track the route has a main signal for.
        for (const TFahrplanEintrag& zeile : zug->Fahrplan) {
            bool gefunden = false;
            route().FuerAlleElemente([&](const TStrElement& e) {
                gefunden |= e.HatHauptsignal() && e.KombiSignal->Blockname == zeile.Bahnhof &&
                            e.KombiSignal->Gleis == zeile.Gleise.front();
            });
            EXPECT_TRUE(gefunden) << zeile.Bahnhof << " " << zeile.Gleise.front();
            EXPECT_GE(zeile.Abfahrt, zeile.Ankunft);
        }
        EXPECT_GE(zug->Fahrplan.front().Ankunft, zuege.Anfangszeit);
    }
    EXPECT_EQ(reisezuege, 7);
    EXPECT_EQ(ostwaerts, 5);
    EXPECT_EQ(ueberDieNebenbahn, 2);

    // The tutorial start drives the first train: the exercise train its pages are written for.
    const TZug& uebung = *zuege.Liste.front();
    EXPECT_EQ(uebung.Gattung + " " + uebung.Zugnummer, "RB 5912");
    EXPECT_EQ(uebung.Lok->Betriebsnummer, "E 99 001");
    EXPECT_EQ(uebung.Waggons.size(), 2u);
    const TZug& re = *zuege.Liste[1];
    EXPECT_EQ(re.Gattung + " " + re.Zugnummer, "RE 4711");
    EXPECT_EQ(re.Waggons.size(), 3u);
}

TEST_F(DemoInstallation, DieBildfahrplaeneNennenDieBahnhoefeDerStreckeUndDerFahrplanFaehrtSie) {
    testing::RecordingDialogs dialoge;
    TSimulation simulation{Programm};
    simulation.Streckenverzeichnis = Strecke;
    TZuege zuege;
    zuege.FahrplanDateiLesen(Strecke / "Demo.fpl", nullptr);
    const std::vector<std::string> listen = BifDateienSuchen(Strecke);
    EXPECT_EQ(listen, (std::vector<std::string>{"Altenau-Cronsdorf.bif", "Altenau-Dornbach.bif"}));
    for (const std::string& liste : listen) {
        SCOPED_TRACE(liste);
        std::vector<TGitterKO> stationen;
        BifDateiLesen(Strecke / liste, stationen);
        ASSERT_EQ(stationen.size(), 3u);
        double vorher = -1;
        for (const TGitterKO& station : stationen) {
            EXPECT_GT(station.Km, vorher);
            vorher = station.Km;
            EXPECT_TRUE(blocknamen().count(station.Name)) << station.Name;
        }
        // Every station is one the trains stop at, so that each draws a line through it.
        std::set<std::string> angefahren;
        for (const TZuglinie& linie :
             ZuglinienBerechnen(stationen, zuege, {0, 1000, 0, 1000, 45446, 45447, 0, 20}))
            for (const TBildpunkt& punkt : linie.Punkte)
                angefahren.insert(std::to_string(punkt.y));
        EXPECT_EQ(angefahren.size(), 3u);
    }
}

TEST_F(DemoInstallation, DasReadmeZeigtDieStreckenkarte) {
    TextFileReader readme(Strecke / "readme.htm");
    bool bild = false;
    while (!readme.atEnd())
        bild |= readme.readLine().find("<img src=\"Karte.jpg\"") != std::string::npos;
    EXPECT_TRUE(bild);
    const QImage karte(QString::fromStdString((Strecke / "Karte.jpg").string()));
    EXPECT_EQ(karte.size(), QSize(960, 540));
    EXPECT_TRUE(std::filesystem::exists(Strecke / "Formulare" / "BefehlA_Cronsdorf.rtf"));
}

// The keyboard chart's link opens the printable chart, one page for each preset layout; the documentation
// lists the keys of every layout and links to the chart.
TEST_F(DemoInstallation, DieDokumentationNenntDieTastenUndVerweistAufDieDruckbareTastaturbelegung) {
    const std::filesystem::path dokumentation = Programm / "dokumentation";
    EXPECT_EQ(testing::PdfSeiten(dokumentation / "tastaturbelegung.pdf"), AuslegungAnzahl);

    TextFileReader index(dokumentation / "Index.htm");
    std::string seite;
    while (!index.atEnd())
        seite += index.readLine() + "\n";
    for (const std::string_view name : AuslegungsNamen)
        EXPECT_NE(seite.find("<h3>" + std::string(name) + "</h3>"), std::string::npos) << name;
    // The brake valve's service positions are named differently in each layout.
    for (int auslegung = 0; auslegung < AuslegungAnzahl; ++auslegung)
        EXPECT_NE(seite.find("<tr><td>" + BefehlsName(14, auslegung) + "</td><td>"), std::string::npos);
    EXPECT_NE(seite.find("<tr><td>Sifa</td><td>" + TastenName(Auslegungen[0][7]) + "</td></tr>"),
              std::string::npos);
    const std::size_t verweis = seite.find("<a href=\"");
    ASSERT_NE(verweis, std::string::npos);
    const std::string ziel = seite.substr(verweis + 9, seite.find('"', verweis + 9) - verweis - 9);
    EXPECT_EQ(ziel, "tastaturbelegung.pdf");
    EXPECT_TRUE(std::filesystem::is_regular_file(dokumentation / ziel));
}

} // namespace
} // namespace tavo
