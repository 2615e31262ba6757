// One frame of the simulation and the simulated clock.
//
// What runs while a modal window is open: the frame does not process window messages itself; the main
// event loop delivers menu, key and mouse input between two frames, so handlers still run before the next
// step. A window a handler opens modally (the settings) runs its own event loop, which keeps firing the
// frame timer: the simulation goes on under it. Message boxes hold the frame timer instead
// (TaktHaltendeDialoge), and their time is not given back to Zeitversatz, so the next frame's gap starts a
// short-step phase. A message shown inside a frame (a train that cannot be placed) cannot start a second
// frame inside the first: the frame returns at once while one runs.
//
// Guarded blocks: an invalid operation on floating-point numbers raises nothing here, so the frame checks
// what it computed with std::isfinite and ends only that block when a value is not finite. The status
// flags (fetestexcept) would not do: working code raises the invalid flag on its way to a finite result
// (a diesel-hydraulic drive at its converter's coupling point divides 0 by 0 and then takes the other
// formula), a few frames in every demo day, and those frames must run whole.

#include "driving/Bildtakt.h"
#include "driving/Einstellungswerte.h"
#include "driving/Fahrbetrieb.h"
#include "model/common/TavoKonstanten.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/UserDialogs.h"

#include <cmath>

namespace tavo {
namespace {

constexpr const char* kProgrammtitel = "Tavo Fahrsimulator";
// Colours of the departure lamp's frame, $BBGGRR.
constexpr std::uint32_t kGruen = 0x00FF00;
constexpr std::uint32_t kWeiss = 0xFFFFFF;
// How far a hidden blinking face is moved down, m.
constexpr double kBlinkVersatz = 12000;

// Ends the guarded block it is thrown in, and nothing more.
struct UngueltigeRechnung {};

double endlich(double wert) {
    if (!std::isfinite(wert))
        throw UngueltigeRechnung{};
    return wert;
}

template <typename Block> void geschuetzt(Block&& block) {
    try {
        block();
    } catch (const UngueltigeRechnung&) {
    }
}

double jetztMs() {
    return Now() * kMillisecondsPerDay;
}

class BildLaeuft {
public:
    explicit BildLaeuft(bool& laeuft) : laeuft_(laeuft) { laeuft_ = true; }
    ~BildLaeuft() { laeuft_ = false; }
    BildLaeuft(const BildLaeuft&) = delete;
    BildLaeuft& operator=(const BildLaeuft&) = delete;

private:
    bool& laeuft_;
};

} // namespace

void Fahrbetrieb::UhrAufFahrplanbeginn() {
    Simulation().Zeitversatz = Now() - (zuege_ ? zuege_->Anfangszeit : Now());
    Simulation().Schrittweite = 500;
    letztesBildende_ = jetztMs();
    kurzschrittBeginn_ = 0;
    an_.taktgeber.setAktiv(true);
}

void Fahrbetrieb::PauseBeginnen() {
    pauseBeginn_ = Now();
    an_.taktgeber.setAktiv(false);
}

void Fahrbetrieb::PauseBeenden() {
    Simulation().Zeitversatz += Now() - pauseBeginn_;
    an_.taktgeber.setAktiv(true);
}

void Fahrbetrieb::Bild() {
    if (bildLaeuft_)
        return;
    BildLaeuft laeuft(bildLaeuft_);
    try {
        std::optional<std::int64_t> simulierteMs;
        geschuetzt([&] {
            simulationszeit_ = endlich(Now() - Simulation().Zeitversatz);
            simulierteMs = SimulierteMillisekunden(simulationszeit_);
            blinktakt_ = simulierteMs && BlinktaktAn(*simulierteMs);
            Simulation().KurvenAusgerundet = an_.einstellungen.CheckBoxKurvenRunden;
            Simulation().ZufallsFahrwegProzent = an_.einstellungen.TrackBarZufallFahrweg;
            zuegeSchrittRechnen();
            signaleDarstellen();
            faelligeZuegeAufgleisen();
            Simulation().StreckenNetzListe.Breitengrad = an_.einstellungen.TrackBarBreitengrad;
        });
        geschuetzt([&] {
            einstellungenUebernehmen();
            anzeigen_.Uhr = TimeToStr(simulationszeit_);
            if (simulierteMs)
                blinkflaechenSchalten(*simulierteMs);
            if (!zeitsprung_)
                an_.zeichner.zeichnen(szene_, an_.einstellungen.TrackBarAusblenden);
            naechsteSchrittweite(jetztMs());
            letztesBildende_ = jetztMs();
        });
        an_.beobachter.bildAngezeigt(anzeigen_);
    } catch (const std::exception& fehler) {
        // Reported like any other fault the program does not expect; the frame timer keeps running.
        userDialogs().showMessage(kProgrammtitel, fehler.what(), MessageIcon::Error);
    }
}

void Fahrbetrieb::zuegeSchrittRechnen() {
    // A driven train marked for removal leaves the list in this pass: it must not stay the driven one.
    if (meinZug_ && meinZug_->Betriebsende.EntfernenMarkiert)
        meinZug_ = nullptr;
    if (!zuege_)
        return;
    const bool planhaltVorher = meinZug_ && meinZug_->Halt.PlanhaltAktiv;
    zuege_->SchrittRechnen(szeneFrame_.get());
    if (!meinZug_)
        return;
    if (meinZug_->Halt.PlanhaltAktiv != planhaltVorher)
        anzeigen_.AbfahrtRahmenfarbe = meinZug_->Halt.PlanhaltAktiv ? kGruen : kWeiss;
    // The driven train's cab is bound again after a change of its composition; until the cab exists,
    // only the request is taken.
    if (meinZug_->AktionZeile == -2)
        meinZug_->AktionZeile = -1;
}

void Fahrbetrieb::signaleDarstellen() {
    for (TStrElement* element : signalliste_) {
        if (element->KombiSignal && element->KombiSignal->Geaendert) {
            element->KombiSignal->Darstellen(*szeneFrame_);
            element->KombiSignal->Geaendert = false;
        }
        if (element->Signal && element->Signal->Geaendert) {
            element->Signal->Darstellen(*szeneFrame_);
            element->Signal->Geaendert = false;
        }
    }
}

void Fahrbetrieb::faelligeZuegeAufgleisen() {
    if (!zuege_)
        return;
    // By index: a message shown while a train is placed lets the window system run, and nothing of that
    // may hold on to the list's cells.
    for (std::size_t i = 0; i < zuege_->Liste.size(); ++i) {
        TZug& zug = *zuege_->Liste[i];
        const TDateTime ankunft = zug.Fahrplan.empty() ? 0 : zug.Fahrplan.front().Ankunft;
        if (!ZugFaellig(zug.ElementVorn != nullptr, ankunft, simulationszeit_))
            continue;
        std::string name;
        TStrElement* start = Simulation().StreckenNetzListe.AufgleispunktSuchen(zug.Einsatz, name);
        if (!start || !zug.Aufgleisen(*start))
            continue;
        if (&zug == meinZug_)
            an_.beobachter.meinZugAufgegleist();
        if (zug.Aufzeichnen && infofensterSichtbar_)
            zug.FahrtenschreiberEintrag("Schummel-Info", "", -1, TFahrtenschreiberArt::SchummelInfo);
        zug.ModelleNachfuehren();
    }
}

void Fahrbetrieb::einstellungenUebernehmen() {
    const Einstellungswerte& e = an_.einstellungen;
    Simulation().Schienenreibwert = static_cast<float>(e.TrackBarMue) / 100.0f;
    Simulation().AutopilotAbruptHalten = e.CheckBoxApruptStopJN;
}

void Fahrbetrieb::blinkflaechenSchalten(std::int64_t simulierteMs) {
    for (TBlinkElement& blink : Simulation().BlinkListe) {
        const bool sichtbar = BlinkflaecheSichtbar(simulierteMs, blink.Blinkperiode);
        if (sichtbar == blink.Sichtbar || !blink.Frame || !blink.Frame->parent())
            continue;
        const scene::Frame& eltern = *blink.Frame->parent();
        scene::Vec3 ort = blink.Frame->position(eltern);
        ort.z += blink.Sichtbar ? -kBlinkVersatz : kBlinkVersatz;
        blink.Frame->setPosition(eltern, ort);
        blink.Sichtbar = sichtbar;
    }
}

void Fahrbetrieb::naechsteSchrittweite(double jetzt) {
    const Einstellungswerte& e = an_.einstellungen;
    const Schrittwahl wahl = SchrittweiteWaehlen(
        endlich(jetzt), endlich(letztesBildende_), kurzschrittBeginn_,
        {e.RadioButtonHoechsteBildrate, e.TrackBarBildrate, an_.taktgeber.gemesseneBildrate()});
    kurzschrittBeginn_ = wahl.kurzschrittBeginn;
    an_.taktgeber.setIntervall(wahl.intervall);

    // A jump needs a driven train to end by itself; without one it would run on, drawing nothing.
    if (zeitsprung_ && !meinZug_) {
        zeitsprung_ = false;
        an_.beobachter.zeitsprungBeendet();
    }
    const Zeitfaktor faktor =
        ZeitfaktorAnwenden(wahl.schrittweite, zeitsprung_, zeitraffer_, e.TrackBarZeitraffer);
    Simulation().Schrittweite = static_cast<float>(faktor.schrittweite);
    Simulation().Zeitrafferfaktor = faktor.faktor;
    Simulation().Zeitversatz -= faktor.zeitversatzMinderung / kMillisecondsPerDay;
    if (zeitsprung_) {
        const ZeitsprungLage lage{meinZug_->Halt.AktFahrplanZeile,        meinZug_->Bewegung.Geschwindigkeit,
                                  meinZug_->Halt.PlanhaltAktiv,           meinZug_->Halt.Tuerzustand,
                                  meinZug_->Vorschau.Zielgeschwindigkeit, meinZug_->Vorschau.Zielabstand};
        if (ZeitsprungEndet(lage)) {
            zeitsprung_ = false;
            Simulation().Zeitrafferfaktor = 1;
            an_.beobachter.zeitsprungBeendet();
        }
    }

    anzeigen_.Bildrate = BildratenText(faktor.schrittweite, Simulation().Zeitrafferfaktor, zeitraffer_,
                                       Simulation().Dezimaltrenner);
    anzeigen_.Auslastung = zeitsprung_ ? "Zeitsprung" : anzeigen_.Bildrate;
}

} // namespace tavo
