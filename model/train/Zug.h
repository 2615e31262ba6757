#pragma once

#include "model/common/VektorRechnung.h"
#include "model/protection/Zugsicherung.h"
#include "model/step/ZugAutopilot.h"
#include "model/step/ZugBremsmodell.h"
#include "model/step/ZugVorschau.h"
#include "model/vehicles/Bremsen.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A train: its leading vehicle and the vehicles behind it, its file data and timetable, and the state of
// a running train; the train file (.zug) it is read from and written to; the train list of a timetable
// (.fpl) with its per-frame pass; the driving record and the energy file of a ride.
//
// The running state is grouped by the concern that writes it. The code here sets the start values the
// loading and the composition give; traction, the train step, look-ahead, route setting, stops and forced
// braking add their own fields to their group. Train protection and vigilance (TZugSicherung) and the
// brake model (TZugBremsen), the look-ahead (TZugVorschau) and the autopilot (TZugAutopilot) are parts
// the train owns: the train forwards its entry points to them and shows each only the view of itself it
// needs (TGesicherterZug, TGebremsterZug, TVorausschauenderZug, TGefahrenerZug).
namespace tavo {

class TStrElement;
class TZug;

// Scans along AktNachfolger from Element to the next main signal that shows stop: judged by the speed of
// its route row with ZeilenGeschw, else by the speed it shows. With EreignisseBeachten, the events ScanEnde
// and HaltVorWeiterfahrt end the scan and the Fahrwegreichweite events limit its reach. HaltGefunden tells
// whether such a signal was found, FahrtPassiert whether a clear main signal came first. Element returns the
// last element reached; the result is the distance from the end of the start element to the end of that
// element, m.
float StreckeBisHaltMessen(TStrElement*& Element, bool& HaltGefunden, bool& FahrtPassiert, bool ZeilenGeschw,
                           bool EreignisseBeachten, float MaxWeg);

// Due at a timetable row: 1 change of direction with the locomotive file at the new head leading, 2 change
// of direction with the leading vehicle changing ends, 3 add a vehicle, 4 remove a vehicle.
struct TSpezialaktion {
    std::uint8_t Art = 0;
    // Vehicle position for 3 and 4; for 3, 0 is a new leading vehicle and a negative number inserts the
    // vehicle turned at the number's absolute value.
    std::int32_t Nummer = 0;
    // The vehicle file of 3.
    std::string Datei;
};

// A vehicle of a train file whose file was missing when the train was read. The train runs without it,
// but writing the train back keeps it at its place, so that a missing file loses no vehicle for good.
struct TFehlendesFahrzeug {
    std::size_t Position = 0; // index in the file's vehicle list
    std::string Dateiname;
    bool Gedreht = false;
};

struct TFahrplanEintrag {
    std::string Bahnhof;
    TDateTime Ankunft = 0; // 0 = none
    TDateTime Abfahrt = 0;
    // Acceptable tracks; the first governs the booklet.
    std::vector<std::string> Gleise;
    std::optional<std::vector<TSpezialaktion>> Aktionen;
};

// Traction.
struct TZugAntrieb {
    float Zugkraft = 0; // N
};

// Motion and position; the two tracked end points are the inherited ElementVorn/PositionVorn and
// ElementHinten/PositionHinten.
struct TZugBewegung {
    float Geschwindigkeit = 0; // m/s
    float Beschleunigung = 0;  // m/s²
    float GefahreneMeter = 0;
    float WegSeitHalt = 0;         // m
    float WegSeitPfiff = 0;        // m
    float Streckenkilometer = 0;   // m
    std::int32_t StreckenVmax = 0; // km/h
    bool SignalGeschwindigkeitGilt = false;
    std::int32_t SignalGeschwindigkeit = 0; // km/h; -1 none
    std::int32_t ErlaubteGeschwindigkeit = 0;
    float Kurs = 0; // rad
    float Neigung = 0;
    float Querneigung = 0;
    TVektor Augpunkt;
    std::int32_t Weichenueberfahrten = 0;
    bool HaltekraftFehlt = false;
    bool FahrwegAnforderung = false;
    std::int32_t NaechsteAnforderungMeter = 0;
    TDateTime NaechsteAnforderungZeit = 0;
    // Resistances of the step, N; the gradient force is positive when climbing.
    float Luftwiderstand = 0;
    float Rollwiderstand = 0;
    float Steigungswiderstand = 0;
    // The last element with a name that the head passed, and the block of the next main signal, shown
    // from the head's last distant signal until it passes a main signal.
    std::string LetzterOrtsname;
    std::string NaechstesSignalName;
};

// Route setting and release.
struct TZugFahrweg {
    // The first element behind the train whose route has not been released yet.
    TStrElement* AufloesungsElement = nullptr;
    // The main signal at the end of the last route set.
    std::string ZielBlockname;
    std::string ZielGleis;
    // The train is being put on the track: its head moves into place without having run there.
    bool Aufgleisend = false;
};

// The stages of the doors at a stop, by door system. The numbers are not in the order of a stop.
enum class TTuerzustand : std::uint8_t {
    Freigegeben = 0,            // released, or a train without door system
    Offen = 1,                  // open at a scheduled stop
    SchliessenAngekuendigt = 2, // for one step: the whistle sounds
    SchliessenAngefordert = 3,  // the doors are still open
    Schliessend = 4,            // until TuerFrist
    Geschlossen = 5,            // waiting for the departure time
    Abfahrbereit = 6,
    Verriegelt = 7,        // locked while running
    TB0Unterschritten = 8, // for one step: a TB0 train fell below the release speed
};

// Stops and doors.
struct TZugHalt {
    std::int32_t AktFahrplanZeile = 0;
    std::int32_t HaltZeile = 0;
    TTuerzustand Tuerzustand = TTuerzustand::Freigegeben;
    bool PlanhaltAktiv = false;
    bool ZielErreicht = false;
    bool HaltepunktBekannt = false;
    float HaltepunktAbstand = 0; // m; -1 none
    // The door button's release command, and the end of the door closing.
    bool TuerFreigabe = false;
    TDateTime TuerFrist = 0;
};

// Forced braking and the end of a train's run.
struct TZugBetriebsende {
    bool ZwangsbremsungAktiv = false;
    TZwangsbremsungArt ZwangsbremsungArt = TZwangsbremsungArt::Keine;
    std::string ZwangsbremsungText;
    bool EntfernenMarkiert = false;
};

// What the train shows its protection and vigilance of itself.
class TZugAlsGesicherterZug final : public TGesicherterZug {
public:
    explicit TZugAlsGesicherterZug(TZug& zug) : zug_(zug) {}

    bool Anfaenger() const override;
    bool Fortgeschritten() const override;
    bool Zeitraffer() const override;
    TDateTime Jetzt() const override;
    const TLok& Lok() const override;
    TLokSifa& Sifafristen() override;
    const std::string& PZBZeile() const override;
    float Geschwindigkeit() const override;
    float HLLDruck() const override;
    const TStrElement* Kopfelement() const override;
    const TVektor& Kopfposition() const override;
    bool ZwangsbremsungAktiv() const override;
    TZwangsbremsungArt ZwangsbremsungArt() const override;
    void Zwangsbremsung(const std::string& Meldung, TZwangsbremsungArt Art) override;
    void ZwangsbremsungBeenden() override;
    void TraktionSperren() override;
    void AFBNullstellungErzwingen() override;
    void ZielEintragen(bool Wegziel, std::int32_t Geschwindigkeit, double Wert) override;
    void LZBWarnungenBeenden() override;

private:
    TZug& zug_;
};

// What the train shows its look-ahead of itself.
class TZugAlsVorausschauenderZug final : public TVorausschauenderZug {
public:
    explicit TZugAlsVorausschauenderZug(TZug& zug) : zug_(zug) {}

    TDateTime Jetzt() const override;
    bool AbruptHalten() const override;
    const TFahrzeugWerte& Zugwerte() const override;
    const TFahrzeugBremse& Bremse1() const override;
    const TFahrzeugBremse& Bremse2() const override;
    std::int32_t Bremshundertstel() const override;
    float MaxBeschleunigung() const override;
    std::int32_t LZBVorschau() const override;
    const TLok& Lok() const override;
    TStrElement* Kopfelement() const override;
    const TVektor& Kopfposition() const override;
    const TVektor& Schlussposition() const override;
    float Geschwindigkeit() const override;
    std::int32_t ErlaubteGeschwindigkeit() const override;
    std::int32_t StreckenVmax() const override;
    void AbruptAnhalten() override;
    TZugSicherung& Sicherung() override;
    bool PlanhaltAktiv() const override;
    bool HaltepunktBekannt() const override;
    float HaltepunktAbstand() const override;
    bool ZwangsbremsungAktiv() const override;
    TZwangsbremsungArt ZwangsbremsungArt() const override;

private:
    TZug& zug_;
};

// What the train shows the application of its controls and its autopilot of itself.
class TZugAlsGefahrenerZug final : public TGefahrenerZug {
public:
    explicit TZugAlsGefahrenerZug(TZug& zug) : zug_(zug) {}

    bool Anfaenger() const override;
    double Schrittdauer() const override;
    float Schienenreibwert() const override;
    TLok& Lok() override;
    const TFahrzeugWerte& Zugwerte() const override;
    const TFahrzeugBremse& Bremse1() const override;
    const TFahrzeugBremse& Bremse2() const override;
    TZugBremsen& Bremsen() override;
    const TZugSicherung& Sicherung() const override;
    bool ZwangsbremsungAktiv() const override;
    float Geschwindigkeit() const override;
    float Luftwiderstand() const override;
    float Rollwiderstand() const override;
    float Steigungswiderstand() const override;
    float Zugkraft() const override;
    float Haftkraft() const override;
    float NoetigeBeschleunigung(float Zielgeschwindigkeit, float Abstand) const override;
    void GangWaehlen(bool AFBStufeSetzen) override;
    void FahrstufeSollSetzen() override;
    void DynBremseHoch() override;
    void DynBremseRunter() override;

private:
    TZug& zug_;
};

// The record types of the driving record, under the numbers the evaluation reads them back by.
enum class TFahrtenschreiberArt : std::uint8_t {
    // Every 30 m, at stations and stops, at placing, and a forced braking of no other type.
    Positionszeile = 0,
    Unfall = 1,
    HaltsignalUeberfahren = 2,
    PlanhaltVerfehlt = 3,
    AbfahrtOhneAuftrag = 4,
    ZwangsbremsungZugbeeinflussung = 5,
    ZwangsbremsungSifa = 6,
    WeiterfahrtErstNachHalt = 7,
    PfeiftafelMissachtet = 8,
    ScharfAngehalten = 9,
    Traktionsfehler = 10,
    Tuerfehler = 11,
    SchummelInfo = 12, // the information overlay was opened
    Verspaetung = 13,
};

class TZug : public TFahrzeug {
    // Declared before the parts that hold them from their construction on.
    TZugAlsGesicherterZug alsGesicherterZug_{*this};
    TZugAlsVorausschauenderZug alsVorausschauenderZug_{*this};
    TZugAlsGefahrenerZug alsGefahrenerZug_{*this};

public:
    TZug();
    ~TZug() override;

    // The start state of a new train.
    void Initialisieren();

    // Puts a vehicle file into the train at the 1-based position (beyond the last appends; 0 makes the
    // file the new leading vehicle). Returns the series of a powered locomotive file, else empty. A
    // missing file is dropped after the reader's message.
    std::string FahrzeugEinfuegen(std::int32_t Position, const std::string& Datei, bool gedreht,
                                  const TModellOrt& ort);
    // Removes the vehicle at the 1-based position (beyond the last takes the last; below 1 nothing).
    void FahrzeugAbhaengen(std::int32_t Position);

    std::int32_t VmaxBerechnen() const;
    std::int32_t MasseBerechnen() const;
    float LaengeBerechnen() const;
    // The ends of the train count twice.
    float WiderstandsflaecheBerechnen() const;
    void TraktionSummieren();
    // Only for a train whose mass has been computed.
    void BremsgewichteBerechnen(bool RNachP);
    void TuersystemErmitteln();

    // Recomputes a placed train after its composition changed.
    void ZugNeuAufbauen();
    // Change of direction at a reversal point; LokBehalten keeps the leading vehicle.
    void Richtungswechsel(bool LokBehalten, scene::Frame* Elternrahmen);
    void FuehrerstandPositionieren();
    // Poses every vehicle's model for the train's speed.
    void ModelleNachfuehren();
    void Freigeben() override;

    // Reads the train file `Datei`, a name in the route folder; false, after the message, when the file
    // or its leading vehicle's file is missing. A malformed file raises DataError.
    bool LadeZug(const std::string& Datei, scene::Frame* Elternrahmen);
    // Writes the train as version "2.3" into the route folder. Raises DataError when the file cannot be
    // written (the old file then stays) or when the name does not lie in the route folder.
    void SpeichereZug(const std::string& Datei) const;

    // Train protection and vigilance; TZugSicherung says what each does.
    void PZBZugdatenSetzen() { Sicherung.PZBZugdatenSetzen(); }
    void ZugbeeinflussungZuruecksetzen() { Sicherung.ZugbeeinflussungZuruecksetzen(); }
    void PZBMagnet(std::int32_t Frequenz) { Sicherung.PZBMagnet(Frequenz); }
    void PZBWachsamDruecken() { Sicherung.PZBWachsamDruecken(); }
    void PZBWachsamLoslassen() { Sicherung.PZBWachsamLoslassen(); }
    void PZBFreiDruecken() { Sicherung.PZBFreiDruecken(); }
    void PZBFreiLoslassen() { Sicherung.PZBFreiLoslassen(); }
    void PZBBefehlDruecken() { Sicherung.PZBBefehlDruecken(); }
    void PZBBefehlLoslassen() { Sicherung.PZBBefehlLoslassen(); }
    void PZBFreiAuswerten() { Sicherung.PZBFreiAuswerten(); }
    void SignumEreignis(std::int32_t Code) { Sicherung.SignumEreignis(Code); }
    void ZugbeeinflussungSchritt() { Sicherung.ZugbeeinflussungSchritt(); }
    void SifaStarten() { Sicherung.SifaStarten(); }
    void SifaBedienen(bool NurVerschieben) { Sicherung.SifaBedienen(NurVerschieben); }
    void SifaDruecken() { Sicherung.SifaDruecken(); }
    void SifaLoslassen() { Sicherung.SifaLoslassen(); }
    void SifaSchritt() { Sicherung.SifaSchritt(); }

    // One step of the brake model: valves, air system and brake forces.
    void BremsenRechnen();

    // A forced braking, only while the train moves; Meldung is shown while it runs.
    void Zwangsbremsung(const std::string& Meldung, TZwangsbremsungArt Art);
    // A crash: a forced braking whose message begins with "Crash ".
    void Unfall(const std::string& Meldung);
    // Marks the train for removal in the train list's next pass.
    void Entfernen();

    // One step of a placed train, Schrittweite / 1000 s long.
    void SchrittRechnen();
    // Integrates the speed; returns the distance run in the step, m.
    float GeschwindigkeitIntegrieren();
    // Moves a tracked point forward by `Strecke` metres along the path trains follow; the flags say
    // whether passing an element's end fires the head's events, the rear's events, or counts switches.
    void PunktVerschieben(TStrElement*& Element, TVektor& Position, float Strecke, bool Kopfereignisse,
                          bool Schlussereignisse, bool Weichenzaehlung);
    // Handles one event code of an element passed: Kopf for the head, else the rear.
    void StreckenEreignis(bool Kopf, std::uint16_t Code);
    // The train derails at this speed limit, km/h.
    bool EntgleisungPruefen(float Grenze) const;
    // The route limit from the elements under the head and the rear.
    void StreckenVmaxSetzen();
    // One step of the traction.
    void AntriebRechnen();
    // The adhesion limit of the locomotive in this step, N.
    float Haftkraft() const;
    // The force of the power-limited traction types at the notch in force, N.
    float ZugkraftAusFahrstufe() const;

    // Look-ahead; TZugVorschau says what each does.
    void ZielEintragen(bool Wegziel, std::int32_t Geschwindigkeit, double Wert, float Ankuendigungsabstand,
                       TStrElement* Ankuendigungselement, TStrElement* Zielelement) {
        Vorschau.ZielEintragen(Wegziel, Geschwindigkeit, Wert, Ankuendigungsabstand, Ankuendigungselement,
                               Zielelement);
    }
    void VorausschauNeuStarten() { Vorschau.VorausschauNeuStarten(); }
    void StreckeVorausAbtasten() { Vorschau.StreckeVorausAbtasten(); }
    void ZieleAltern(float Strecke) { Vorschau.ZieleAltern(Strecke); }
    TStrElement* MassgebendesZiel() { return Vorschau.MassgebendesZiel(); }
    void LZBZiel(const TStrElement* Ankuendigung, float& AFBSoll) { Vorschau.LZBZiel(Ankuendigung, AFBSoll); }
    void AutopilotZiel(float& vZ, float& aZ) { Vorschau.AutopilotZiel(vZ, aZ); }
    float Bremsverzoegerung() const { return Vorschau.Bremsverzoegerung(); }
    float NoetigeBeschleunigung(float Zielgeschwindigkeit, float Abstand) const {
        return Vorschau.NoetigeBeschleunigung(Zielgeschwindigkeit, Abstand);
    }
    float Bremsvermoegen(float Steigung) const { return Vorschau.Bremsvermoegen(Steigung); }
    std::int32_t ZUBZuschlagAusCode(const TStrElement& e) const { return Vorschau.ZUBZuschlagAusCode(e); }

    // The application of the controls and the autopilot; TZugAutopilot says what each does.
    void BedienungAnwenden(float vZ, float aZ, float o) { Autopilot.BedienungAnwenden(vZ, aZ, o); }
    void AutopilotBedienen(bool Hebel, float F) { Autopilot.AutopilotBedienen(Hebel, F); }

    // The driver's controls of the train.
    void DynBremseHoch();
    void DynBremseRunter();
    // Sanding into slipping wheels is recorded.
    void SandenUmschalten();
    // The driver's valve one step, with the dynamic brake of a D5/D2 valve with six coupled steps.
    void FuehrerbremsventilBremsen();
    void FuehrerbremsventilLoesen();
    // The release key let go: the handle springs back from "Füllen".
    void FuehrerbremsventilZurueck();
    // The driver's valve to "Abschluß", the braking position or "Schnell"; only in key layouts 1 and 2.
    void FuehrerbremsventilAbschluss();
    void FuehrerbremsventilBremsstellung();
    void FuehrerbremsventilSchnellbremsung();
    // The additional brake's handle let go from "Bremsen" stays in "Mittel".
    void ZusatzbremseLoslassen();
    // The notch the traction ramp steers towards, from the controller position.
    void FahrstufeSollSetzen();
    // The gear of a diesel-mechanical locomotive: the lowest at which the engine stays within its top
    // speed. AFBStufeSetzen also sets the gear the driver chooses.
    void GangWaehlen(bool AFBStufeSetzen);
    // The next signal within 1000 m ahead that the signal zoom looks at: the end of its element raised to
    // the driver's eye, and the element's cant and heading.
    bool NaechstesSignalSuchen(TVektor& Position, TVektor& Richtung) const;

    // One record of the driving record, only while Aufzeichnen is set. Zeitpunkt -1 means no time.
    void FahrtenschreiberEintrag(const std::string& Text, const std::string& Meldung, TDateTime Zeitpunkt,
                                 TFahrtenschreiberArt Art);

    // Shows the written order that the aspect of the main signal ahead asks for, for a train not on
    // autopilot. Signalelement names the signal whose route was just set; without it, the first main
    // signal on the route ahead of the head.
    void BefehlZeigen(const TStrElement* Signalelement = nullptr);

    // One route request from the next main signal ahead that shows stop towards the next timetable row;
    // Zwingend (the event FahrstrasseAnfordern) takes the first track and the first signal path that can be
    // reached.
    void FahrstrasseAnfordern(bool Zwingend);
    // Releases the route behind the train from AufloesungsElement up to ElementHinten.
    void FahrstrasseHintenAufloesen();
    // Puts the train on the track at its start element. False when the track up to the next main signal
    // is not free (the train waits) or when the train cannot run (it is then marked for removal).
    bool Aufgleisen(TStrElement& Startelement);

    // Stops, doors and departure of passenger trains, and the end of a train's timetable.
    void HaltepunktSuchen();
    // The train has just come to a stand.
    void HaltPruefen();
    // Each step at a stand: the departure at a scheduled stop, and the end of the run.
    void AbfahrtPruefen();
    void ZielPruefen();
    // The door stages of a step after the motion.
    void TuerenSchritt();
    // The door button.
    void TuerenDruecken();
    void TuerenLoslassen();
    void VerspaetungAufzeichnen();
    // The station the train stands at or runs into; empty when none.
    std::string BetriebsstelleErmitteln() const;
    // The stop signal ahead belongs to the station of the stop and still shows stop.
    bool AmHaltepunkt() const;
    // Requests the departure signals (event AnrueckSignal) from Start up to the next main signal at stop.
    void AnrueckSignaleSchalten(TStrElement* Start, float MaxWeg);
    // The handlers of the station events.
    void PlanhaltPruefen();
    void FahrplanzeileWeiterschalten();
    void BetriebsstelleAufzeichnen();
    void GeschwindigkeitUebernehmen();

    std::string Gattung;
    std::string Zugnummer;
    std::string Baureihen;
    bool Reisezug = false;
    std::unique_ptr<TLok> Lok;
    std::vector<TFahrplanEintrag> Fahrplan;
    std::int32_t Einsatz = 0;
    float MaxBeschleunigung = 0; // m/s²
    std::int32_t VmaxGrenze = 0; // km/h; 0 none
    std::int32_t Prioritaet = 0;
    TWaggons Waggons;
    std::vector<TFehlendesFahrzeug> FehlendeFahrzeuge;
    TFahrzeugBremse Bremse1; // multi-release vehicles; its Bremsstellung is the train's
    TFahrzeugBremse Bremse2; // single-release vehicles
    std::string Zuglauf;
    float Vorrat = 0; // MJ
    bool TreibstoffLeer = false;
    std::string PZBZeile;
    std::int32_t LZBVorschau = 0; // m
    std::int32_t Leitungsvolumen = 0;
    std::int32_t LokBremsgewicht = 0; // kg
    std::int32_t Bremshundertstel = 0;
    float LeistungsanteilLok = 0;
    float ElBremsanteilLok = 0;
    // The row whose actions are due; -1 none; -2 after actions were carried out.
    std::int32_t AktionZeile = 0;

    TZugBremsen Bremsen;
    TZugAntrieb Antrieb;
    TZugBewegung Bewegung;
    TZugVorschau Vorschau{alsVorausschauenderZug_};
    TZugAutopilot Autopilot{alsGefahrenerZug_};
    TZugSicherung Sicherung{alsGesicherterZug_};
    TZugFahrweg Fahrweg;
    TZugHalt Halt;
    TZugBetriebsende Betriebsende;
    bool Aufzeichnen = false; // the driving record is written for this train

private:
    // Releases the route held ahead of the head, up to the first main signal that shows stop.
    void FahrstrasseVorausFreigeben();
    void ZugVonHintenAufbauen();

    void WiderstaendeRechnen();
    void LaufwegeAbzaehlen(float s);
    void FahrwegAnforderungPlanen();
    // Heading, pitch and cant of the locomotive and the driver's eye point.
    void LageRechnen();
    void KopfereignisseAusloesen(TStrElement& e);
    void SchlussereignisseAusloesen(TStrElement& e);
    void EreignisseVersenden(bool Kopf, const TStrElement& e);

    // Keeps the distance run in the user's settings.
    void GefahreneMeterSpeichern() const;

    friend class TZuege;
};

// The trains of a timetable in file order (sorted by priority when a ride starts), with its start time.
class TZuege {
public:
    TZuege() = default;
    TZuege(const TZuege&) = delete;
    TZuege& operator=(const TZuege&) = delete;
    ~TZuege();

    // Reads the timetable file and every train it names from the route folder; trains whose files or
    // leading vehicles are missing are left out. A malformed file raises DataError; the trains read
    // before stay in the list.
    void FahrplanDateiLesen(const std::filesystem::path& Datei, scene::Frame* Elternrahmen);
    // Writes every train as "<timetable name>_<class><number>.zug" into the route folder and then the
    // timetable file naming them. Raises DataError, before anything is written, when two trains would
    // get the same file name.
    void FahrplanDateiSchreiben(const std::filesystem::path& Datei);
    void Leeren();
    // Highest priority first; not stable.
    void NachPrioritaetSortieren();
    // The per-frame pass over all trains.
    void SchrittRechnen(scene::Frame* Elternrahmen);

    TDateTime Anfangszeit = 0;
    std::vector<std::unique_ptr<TZug>> Liste;

private:
    void Entfernen(std::size_t index);
    void AktionenAusfuehren(TZug& zug, scene::Frame* Elternrahmen);
};

// The driving record of a ride, Temp\Fahrtenschreiber.txt in the program folder: open from the ride start
// until an end record closes it. While it is closed, nothing is written.
class TFahrtenschreiber {
public:
    // Creates the file in `Programm` with its two header lines. Raises DataError when it cannot be
    // created.
    void Starten(const Programmordner& Programm, const TZug& zug);
    bool Offen() const { return datei_.is_open(); }
    // Raises DataError when the lines cannot be written.
    void Schreiben(const std::vector<std::string>& zeilen);
    // The end record of the recorded train; closes the file. False when it could not be written (the
    // evaluation then finds the record without its end).
    bool Abschliessen(const TZug& zug);

private:
    std::ofstream datei_;
};

// Creates Temp\Energiebedarf.txt in the simulation's program folder with its header line; false when that
// fails.
bool EnergiedateiAnlegen();
// Appends the train's energy line; false when that fails.
bool EnergieEintragen(const TZug& zug);

} // namespace tavo
