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

#include "driving/cab/Fuehrerstand.h"
#include "driving/common/Einstellungswerte.h"
#include "driving/frame/Bildtakt.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/view/Tageslicht.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/Random.h"
#include "platform/UserDialogs.h"

#include <cmath>

namespace tavo {
namespace {

// Colours of the departure lamp's frame, $BBGGRR.
constexpr std::uint32_t kGruen = 0x00FF00;
// The departure lamp's frame: green at a scheduled stop, white once the train left it.
std::uint32_t abfahrtRahmen(const TZug& zug) {
    return zug.Halt.PlanhaltAktiv ? kGruen : Einstellungswerte::kWeiss;
}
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

KeineFuehrerstandsklaenge& keineFuehrerstandsklaenge() {
    static KeineFuehrerstandsklaenge keine;
    return keine;
}

void Fahrbetrieb::setMeinZug(TZug* zug) {
    an_.sounds.SoundsStoppen();
    if (!zug) {
        meinZugAbgeben();
        return;
    }
    sim_.MeinZug = zug;
    // A train taken over at a stop has its lamp's frame at once, not from the next stop it reaches.
    anzeigen_.AbfahrtRahmenfarbe = abfahrtRahmen(*zug);
    sim_.BremsventilZaehler = 0;
    zug->Lok->Bedienung.FahrstufenWechsel = 0;
    zug->Lok->Antrieb.SchaltstufenWechsel = 0;
    an_.sounds.SoundsLaden(*zug);
}

void Fahrbetrieb::meinZugAbgeben() {
    if (!sim_.MeinZug)
        return;
    sim_.MeinZug = nullptr;
    // No train stands at a stop.
    anzeigen_.AbfahrtRahmenfarbe = Einstellungswerte::kWeiss;
    an_.beobachter.meinZugAbgegeben();
}

void Fahrbetrieb::UhrAufFahrplanbeginn() {
    sim_.Zeitversatz = Now() - (sim_.Zuege ? sim_.Zuege->Anfangszeit : Now());
    sim_.Schrittweite = 500;
    sim_.LetztesBildende = jetztMs();
    sim_.KurzschrittBeginn = 0;
    an_.taktgeber.setAktiv(true);
}

void Fahrbetrieb::PauseBeginnen() {
    an_.sounds.SoundsStoppen();
    sim_.PauseBeginn = Now();
    an_.taktgeber.setAktiv(false);
}

void Fahrbetrieb::PauseBeenden() {
    sim_.Zeitversatz += Now() - sim_.PauseBeginn;
    an_.taktgeber.setAktiv(true);
}

void Fahrbetrieb::setPausiert(bool pausiert) {
    if (pausiert == an_.fahrt.pausiert())
        return;
    an_.fahrt.setPausiert(pausiert);
    if (pausiert)
        PauseBeginnen();
    else
        PauseBeenden();
}

void Fahrbetrieb::Bild() {
    if (bildLaeuft_)
        return;
    BildLaeuft laeuft(bildLaeuft_);
    try {
        std::optional<std::int64_t> simulierteMs;
        geschuetzt([&] {
            sim_.Simulationszeit = endlich(Now() - sim_.Zeitversatz);
            simulierteMs = SimulierteMillisekunden(sim_.Simulationszeit);
            sim_.Blinktakt = simulierteMs && BlinktaktAn(*simulierteMs);
            sim_.KurvenAusgerundet = an_.einstellungen.CheckBoxKurvenRunden;
            sim_.ZufallsFahrwegProzent = an_.einstellungen.TrackBarZufallFahrweg;
            sim_.Zeitraffer = an_.fahrt.zeitraffer();
            zuegeSchrittRechnen();
            an_.sounds.SoundsNachfuehren(sim_.MeinZug, an_.fahrt.eigenerZugImBlick(), sim_.Blinktakt);
            kameraPlatzieren();
            assistentAusloesen();
            assistentVorzustandMerken();
            signaleDarstellen();
            faelligeZuegeAufgleisen();
            sim_.StreckenNetzListe.Breitengrad = an_.einstellungen.TrackBarBreitengrad;
        });
        geschuetzt([&] { tageslichtSetzen(); });
        geschuetzt([&] {
            einstellungenUebernehmen();
            an_.beobachter.fuehrerstandNachfuehren(sim_.MeinZug, fuehrerstandstakt());
            anzeigen_.Uhr = TimeToStr(sim_.Simulationszeit);
            if (simulierteMs)
                blinkflaechenSchalten(*simulierteMs);
            sichtfeld_.back = an_.einstellungen.TrackBarAusblenden;
            if (!an_.fahrt.zeitsprung())
                an_.zeichner.zeichnen(szene_, sichtfeld_);
            naechsteSchrittweite(jetztMs());
            sim_.LetztesBildende = jetztMs();
        });
        an_.beobachter.bildAngezeigt(anzeigen_);
    } catch (const std::exception& fehler) {
        // Reported like any other fault the program does not expect; the frame timer keeps running.
        anwendungsmeldung(fehler.what(), MessageIcon::Error);
    }
}

// The clock text only while a train is driven: the frames without one draw no cab.
Fuehrerstandstakt Fahrbetrieb::fuehrerstandstakt() const {
    if (!sim_.MeinZug)
        return {};
    return {sim_.Blinktakt,
            sim_.Schrittweite,
            an_.einstellungen.CheckBoxTraegeZeiger,
            sim_.Simulationszeit,
            TimeToStr(sim_.Simulationszeit),
            sim_.Dezimaltrenner};
}

void Fahrbetrieb::zuegeSchrittRechnen() {
    // A driven train marked for removal leaves the list in this pass: it must not stay the driven one.
    if (sim_.MeinZug && sim_.MeinZug->Betriebsende.EntfernenMarkiert)
        meinZugAbgeben();
    if (!sim_.Zuege)
        return;
    const bool planhaltVorher = sim_.MeinZug && sim_.MeinZug->Halt.PlanhaltAktiv;
    sim_.Zuege->SchrittRechnen(szeneFrame_.get());
    if (!sim_.MeinZug)
        return;
    if (sim_.MeinZug->Halt.PlanhaltAktiv != planhaltVorher)
        anzeigen_.AbfahrtRahmenfarbe = abfahrtRahmen(*sim_.MeinZug);
    // Timetable actions changed the composition: the leading vehicle, and with it the cab and the sounds,
    // may be another. The request is taken first, so that a binding that fails is not tried every frame.
    if (sim_.MeinZug->AktionZeile == -2) {
        sim_.MeinZug->AktionZeile = -1;
        an_.beobachter.meinZugUmgebildet(*sim_.MeinZug);
    }
    // The one place where the driven train's end is reported, from whatever viewpoint it is watched: the
    // camera, the sounds, the cab and the windows of the ride find no driven train from here on.
    if (sim_.MeinZug->Betriebsende.EntfernenMarkiert) {
        TZug& zug = *sim_.MeinZug;
        meinZugAbgeben();
        an_.beobachter.meinZugAusgeschieden(zug);
    }
}

void Fahrbetrieb::kameraPlatzieren() {
    const Kamerarahmen rahmen{&sim_.StreckenNetzListe,
                              sim_.Zuege.get(),
                              sim_.MeinZug,
                              static_cast<std::int32_t>(sim_.Schrittweite),
                              sim_.Zeitrafferfaktor,
                              zoomfaktor_,
                              signalZoomDistanz_};
    const Kamerafuehrung::Ergebnis ergebnis = kamera_.platzieren(rahmen, szene_);
    sichtfeld_.front = endlich(ergebnis.vorne);
    if (ergebnis.zumFuehrerstand)
        an_.beobachter.standortZurueckZumFuehrerstand();
}

// Only while the exercise train is driven and watched as its own: the pages follow its run.
void Fahrbetrieb::assistentAusloesen() {
    TZug* zug = sim_.MeinZug;
    if (!an_.fahrt.eigenerZugImBlick() || !zug || !zug->ElementVorn || zug->Betriebsende.EntfernenMarkiert ||
        zug->Zugnummer != kUebungszugnummer)
        return;
    AssistentLage lage;
    lage.D = zug->Bewegung.GefahreneMeter;
    lage.P = assistentKm_;
    lage.PZB1000HzMelder = zug->Sicherung.PZB1000HzMelder;
    lage.jetzt = AssistentVorzustandVon(*zug);
    lage.vorher = assistentVorzustand_;
    lage.zwangsbremsungAktiv = zug->Betriebsende.ZwangsbremsungAktiv;
    lage.zwangshaltLeer = !zwangshaltAngezeigt_;
    lage.zwangsbremsungText = zug->Betriebsende.ZwangsbremsungText;
    for (const AssistentSchritt& schritt : AssistentAusloesen(lage)) {
        if (!an_.assistent)
            break;
        if (schritt.zurueck())
            an_.assistent->BitBtnZurueckClick();
        else
            an_.assistent->AnkerAnspringen(schritt.anker);
    }
    assistentKm_ = lage.D;
}

void Fahrbetrieb::assistentVorzustandMerken() {
    if (const TZug* zug = sim_.MeinZug) {
        assistentVorzustand_ = AssistentVorzustandVon(*zug);
        zwangshaltAngezeigt_ = zug->Betriebsende.ZwangsbremsungAktiv;
    }
}

void Fahrbetrieb::AssistentZuruecksetzen() {
    assistentKm_ = -1;
    assistentVorzustand_ = {};
}

void Fahrbetrieb::AnsichtMaustaste(bool gedrueckt, bool linkeTaste) {
    if (gedrueckt) {
        kamera_.maustasteGedrueckt(sim_.MeinZug, linkeTaste);
        return;
    }
    kamera_.maustasteLosgelassen();
    if (sim_.MeinZug && an_.fahrt.imEigenenFuehrerstand())
        sichtfeld_.front = zoomfaktor_;
}

void Fahrbetrieb::SignalZoom(bool an) {
    if (an)
        kamera_.signalZoomStarten(sim_.MeinZug);
    else
        AnsichtMaustaste(false, true);
}

// The visibility and the friction it brings, the brightness and the lamps: what the daylight writes back
// into the settings is read by the rest of the frame.
void Fahrbetrieb::tageslichtSetzen() {
    const TageslichtRahmen rahmen{sim_.Simulationszeit, sim_.StreckenNetzListe.Breitengrad,
                                  static_cast<std::int32_t>(sim_.Schrittweite), sim_.Anfaenger};
    tageslicht_->bild(rahmen, an_.einstellungen, sim_.Sichtweite, sim_.Lichtstaerke, sim_.LichtListe,
                      zufall());
}

void Fahrbetrieb::signaleDarstellen() {
    for (TStrElement* element : sim_.Signalliste) {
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
    if (!sim_.Zuege)
        return;
    // By index: a message shown while a train is placed lets the window system run, and nothing of that
    // may hold on to the list's cells.
    for (std::size_t i = 0; i < sim_.Zuege->Liste.size(); ++i) {
        TZug& zug = *sim_.Zuege->Liste[i];
        const TDateTime ankunft = zug.Fahrplan.empty() ? 0 : zug.Fahrplan.front().Ankunft;
        if (!ZugFaellig(zug.ElementVorn != nullptr, ankunft, sim_.Simulationszeit))
            continue;
        std::string name;
        TStrElement* start = sim_.StreckenNetzListe.AufgleispunktSuchen(zug.Einsatz, name);
        if (!start || !zug.Aufgleisen(*start))
            continue;
        if (&zug == sim_.MeinZug) {
            // Placing, not a step, brings it to its first stop: the frame follows here as it follows a stop
            // reached or left in a step.
            anzeigen_.AbfahrtRahmenfarbe = abfahrtRahmen(zug);
            an_.beobachter.meinZugAufgegleist();
        }
        if (zug.Aufzeichnen && infofensterSichtbar_)
            zug.FahrtenschreiberEintrag("Schummel-Info", "", -1, TFahrtenschreiberArt::SchummelInfo);
        zug.ModelleNachfuehren();
    }
}

void Fahrbetrieb::einstellungenUebernehmen() {
    const Einstellungswerte& e = an_.einstellungen;
    sim_.Schienenreibwert = static_cast<float>(e.TrackBarMue) / 100.0f;
    sim_.AutopilotAbruptHalten = e.CheckBoxApruptStopJN;
    signalZoomDistanz_ = e.TrackBarZoom;
    zoomfaktor_ = static_cast<float>(e.TrackBarStandardZoom) / 10.0f;
}

void Fahrbetrieb::blinkflaechenSchalten(std::int64_t simulierteMs) {
    for (TBlinkElement& blink : sim_.BlinkListe) {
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
        endlich(jetzt), endlich(sim_.LetztesBildende), sim_.KurzschrittBeginn,
        {e.RadioButtonHoechsteBildrate, e.TrackBarBildrate, an_.taktgeber.gemesseneBildrate()});
    sim_.KurzschrittBeginn = wahl.kurzschrittBeginn;
    an_.taktgeber.setIntervall(wahl.intervall);

    // A jump needs a driven train to end by itself; without one it would run on, drawing nothing.
    if (!sim_.MeinZug)
        an_.fahrt.setZeitsprung(false);
    const Zeitfaktor faktor =
        ZeitfaktorAnwenden(wahl.schrittweite, an_.fahrt.zeitsprung(), sim_.Zeitraffer, e.TrackBarZeitraffer);
    sim_.Schrittweite = static_cast<float>(faktor.schrittweite);
    sim_.Zeitrafferfaktor = faktor.faktor;
    sim_.Zeitversatz -= faktor.zeitversatzMinderung / kMillisecondsPerDay;
    if (an_.fahrt.zeitsprung()) {
        const ZeitsprungLage lage{
            sim_.MeinZug->Halt.AktFahrplanZeile,        sim_.MeinZug->Bewegung.Geschwindigkeit,
            sim_.MeinZug->Halt.PlanhaltAktiv,           sim_.MeinZug->Halt.Tuerzustand,
            sim_.MeinZug->Vorschau.Zielgeschwindigkeit, sim_.MeinZug->Vorschau.Zielabstand};
        if (ZeitsprungEndet(lage)) {
            sim_.Zeitrafferfaktor = 1;
            an_.fahrt.setZeitsprung(false);
        }
    }

    anzeigen_.Bildrate =
        BildratenText(faktor.schrittweite, sim_.Zeitrafferfaktor, sim_.Zeitraffer, sim_.Dezimaltrenner);
    anzeigen_.Auslastung = an_.fahrt.zeitsprung() ? "Zeitsprung" : anzeigen_.Bildrate;
}

} // namespace tavo
