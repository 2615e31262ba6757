// The frame's news as the program's windows hear them: every message in the order the windows
// registered, and none for a window that has gone. The windows live on the heap, so that one told after it
// has gone shows under AddressSanitizer.

#include "driving/frame/FahrbetriebTestbett.h"

#include "driving/cab/Fuehrerstand.h"
#include "model/train/Zug.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavo {
namespace {

using testing::FahrbetriebTestbett;

// Notes every message with its name, and keeps its registration as long as it lives.
class Fenster : public FahrbetriebBeobachter {
public:
    Fenster(FahrbetriebNachrichten& nachrichten, std::vector<std::string>& protokoll, std::string name)
        : protokoll_(protokoll), name_(std::move(name)), anmeldung_(nachrichten.anmelden(*this)) {}

    void zuegeGeleert() override { notieren("zuegeGeleert"); }
    void streckeWirdGelesen(bool mitReadme) override {
        notieren(mitReadme ? "streckeWirdGelesen mit Readme" : "streckeWirdGelesen");
    }
    void streckeGeladen() override { notieren("streckeGeladen"); }
    void fahrplanGeladen() override { notieren("fahrplanGeladen"); }
    void meinZugAufgegleist() override { notieren("meinZugAufgegleist"); }
    void meinZugAusgeschieden(TZug& zug) override { notieren("meinZugAusgeschieden " + zug.Zugnummer); }
    void meinZugUmgebildet(TZug& zug) override { notieren("meinZugUmgebildet " + zug.Zugnummer); }
    void standortZurueckZumFuehrerstand() override { notieren("standortZurueckZumFuehrerstand"); }
    void fuehrerstandNachfuehren(const TZug* meinZug, const Fuehrerstandstakt&) override {
        notieren(meinZug ? "fuehrerstandNachfuehren " + meinZug->Zugnummer : "fuehrerstandNachfuehren");
    }
    void bildAngezeigt(const Bildanzeigen& anzeigen) override { notieren("bildAngezeigt " + anzeigen.Uhr); }

private:
    void notieren(const std::string& nachricht) { protokoll_.push_back(name_ + ": " + nachricht); }

    std::vector<std::string>& protokoll_;
    std::string name_;
    Anmeldung anmeldung_;
};

TEST(FahrbetriebNachrichten, JedeNachrichtErreichtDieFensterInDerReihenfolgeIhrerAnmeldung) {
    FahrbetriebNachrichten nachrichten;
    std::vector<std::string> protokoll;
    Fenster haupt(nachrichten, protokoll, "haupt");
    Fenster neben(nachrichten, protokoll, "neben");
    TZug zug;
    zug.Zugnummer = "4711";
    const Fuehrerstandstakt takt{};
    Bildanzeigen anzeigen;
    anzeigen.Uhr = "08:00:00";
    const std::vector<std::pair<std::string, std::function<void()>>> faelle = {
        {"zuegeGeleert", [&] { nachrichten.zuegeGeleert(); }},
        {"streckeWirdGelesen mit Readme", [&] { nachrichten.streckeWirdGelesen(true); }},
        {"streckeGeladen", [&] { nachrichten.streckeGeladen(); }},
        {"fahrplanGeladen", [&] { nachrichten.fahrplanGeladen(); }},
        {"meinZugAufgegleist", [&] { nachrichten.meinZugAufgegleist(); }},
        {"meinZugAusgeschieden 4711", [&] { nachrichten.meinZugAusgeschieden(zug); }},
        {"meinZugUmgebildet 4711", [&] { nachrichten.meinZugUmgebildet(zug); }},
        {"standortZurueckZumFuehrerstand", [&] { nachrichten.standortZurueckZumFuehrerstand(); }},
        {"fuehrerstandNachfuehren 4711", [&] { nachrichten.fuehrerstandNachfuehren(&zug, takt); }},
        {"bildAngezeigt 08:00:00", [&] { nachrichten.bildAngezeigt(anzeigen); }},
    };
    for (const auto& [nachricht, senden] : faelle) {
        SCOPED_TRACE(nachricht);
        protokoll.clear();
        senden();
        EXPECT_EQ(protokoll, (std::vector<std::string>{"haupt: " + nachricht, "neben: " + nachricht}));
    }
}

// A window closed for good before the next frame hears nothing of it; the others hear the frame as before,
// also after the news have gone before the running simulation.
TEST(FahrbetriebNachrichten, EinFensterDasVorDemBildGegangenIstHoertNichtsMehr) {
    FahrbetriebTestbett t;
    auto nachrichten = std::make_unique<FahrbetriebNachrichten>();
    std::vector<std::string> protokoll;
    auto haupt = std::make_unique<Fenster>(*nachrichten, protokoll, "haupt");
    auto neben = std::make_unique<Fenster>(*nachrichten, protokoll, "neben");
    auto danach = std::make_unique<Fenster>(*nachrichten, protokoll, "danach");
    t.betrieb.reset();
    t.betrieb = std::make_unique<Fahrbetrieb>(
        t.simulation,
        Fahrbetrieb::Anschluesse{t.einstellungen, t.fahrt, t.auswahl, t.ladeanzeige, t.takt, t.zeichner,
                                 t.buchfahrplaene, *nachrichten, [&t] { return t.uhrzeit; }});
    t.betrieb->UhrAufFahrplanbeginn();

    neben.reset();
    t.bild(500);
    ASSERT_FALSE(protokoll.empty());
    for (const std::string& nachricht : protokoll)
        EXPECT_EQ(nachricht.rfind("neben", 0), std::string::npos) << nachricht;
    EXPECT_EQ(protokoll.back(), "danach: bildAngezeigt " + t.betrieb->Anzeigen().Uhr);
    EXPECT_EQ(protokoll[protokoll.size() - 2], "haupt: bildAngezeigt " + t.betrieb->Anzeigen().Uhr);

    // The windows outlive the news they heard.
    t.betrieb.reset();
    nachrichten.reset();
    haupt.reset();
    danach.reset();
}

} // namespace
} // namespace tavo
