/*
 * Turns key presses and releases into driving commands on the driven train, its locomotive and its
 * train protection. Gedrueckt and Losgelassen pass the code through NavigationsTasteUmsetzen, look
 * it up in the key table and hand each matching command to Druecken or Loslassen; mouse controls
 * call those two directly. Several commands act on release as well as on press, so buttons, the
 * pedal and the whistle go back only when the release arrives too. The brake-valve key keeps one
 * piece of state, the wall-clock start of a pending press, which BremsventilDruecken,
 * BremsventilLoslassen and BremsventilZuruecksetzen share.
 */
#include "driving/keys/Tastenbefehle.h"

#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "model/vehicles/Bremsen.h"

#include <utility>

namespace tavo {
namespace {

// An up/down controller without detents springs back from its "up" position when let go.
constexpr std::int32_t kAufAbHoch = 3;
// How long the brake-valve key must be held before the valve goes to emergency.
constexpr TDateTime kSchnellbremsHaltezeit = 0.5 / kSecondsPerDay;

// The release actions run in this order: the pedal before the protection's buttons.
constexpr Tastenbefehl::Nummer kLoslassReihenfolge[] = {Tastenbefehl::FahrstufeHoch,
                                                        Tastenbefehl::Sifa,
                                                        Tastenbefehl::PZBWachsam,
                                                        Tastenbefehl::PZBFrei,
                                                        Tastenbefehl::PZBBefehl,
                                                        Tastenbefehl::Pfeifen,
                                                        Tastenbefehl::BremsventilLoesen,
                                                        Tastenbefehl::BremsventilAnziehen,
                                                        Tastenbefehl::SignalZoom,
                                                        Tastenbefehl::ZusatzbremseRunter,
                                                        Tastenbefehl::Glocke,
                                                        Tastenbefehl::Tueren,
                                                        Tastenbefehl::Schleuderschutzbremse};

// Switches that toggle, and the buttons and pedal whose presses count: a held key's repeats leave them.
constexpr bool nurFrischGedrueckt(Tastenbefehl::Nummer befehl) {
    // Key repeats are dropped for these commands: a toggle such as Hauptschalter would flip on
    // every repeat, and the protection buttons and pedal would count each repeat as a new press.
    // Stepping commands such as FahrstufeHoch fall to default and keep repeating.
    switch (befehl) {
    case Tastenbefehl::Hauptschalter:
    case Tastenbefehl::PZBWachsam:
    case Tastenbefehl::PZBFrei:
    case Tastenbefehl::PZBBefehl:
    case Tastenbefehl::Sifa:
    case Tastenbefehl::Sand:
    case Tastenbefehl::Pfeifen:
    case Tastenbefehl::AFBEinAus:
    case Tastenbefehl::MgBremse:
    case Tastenbefehl::Dieselmotor:
    case Tastenbefehl::Glocke:
    case Tastenbefehl::Tueren:
    case Tastenbefehl::Luefter:
        return true;
    default:
        return false;
    }
}

} // namespace

std::uint16_t NavigationsTasteUmsetzen(std::uint16_t taste) {
    static constexpr std::pair<std::uint16_t, std::uint16_t> umsetzung[] = {
        {33, 105}, {34, 99}, {35, 97}, {36, 103}, {37, 100}, {38, 104},
        {39, 102}, {40, 98}, {45, 96}, {46, 110}, {12, 101},
    };
    // A linear search over the pairs: a code found on the left is replaced by the one on its
    // right. Any other code, letters included, is returned as given.
    for (const auto& [navigation, ziffer] : umsetzung)
        if (navigation == taste)
            return ziffer;
    return taste;
}

TTastenbefehle::TTastenbefehle(TFahrpultAnsicht& ansicht, TSimulation& simulation,
                               std::function<TDateTime()> echtzeit)
    : ansicht_(ansicht), simulation_(simulation), echtzeit_(std::move(echtzeit)) {
}

void TTastenbefehle::Gedrueckt(TZug& zug, const TTastenEinstellungen& einstellungen, std::uint16_t taste,
                               bool wiederholung) {
    taste = NavigationsTasteUmsetzen(taste);
    // Every command is checked, so a key bound to several commands triggers each of them, in
    // command-number order.
    for (int nummer = 0; nummer < BefehlAnzahl; ++nummer) {
        const auto befehl = static_cast<Tastenbefehl::Nummer>(nummer);
        // Example: a held key bound to Sifa sends a repeat with wiederholung true.
        // nurFrischGedrueckt(Sifa) is true, so that repeat is skipped, while a repeat on
        // FahrstufeHoch steps again.
        if (einstellungen.Belegung[befehl] == taste && (!wiederholung || !nurFrischGedrueckt(befehl)))
            Druecken(zug, einstellungen, befehl);
    }
}

void TTastenbefehle::Losgelassen(TZug& zug, const TTastenEinstellungen& einstellungen, std::uint16_t taste,
                                 bool wiederholung) {
    if (wiederholung)
        return;
    taste = NavigationsTasteUmsetzen(taste);
    // Only the commands in kLoslassReihenfolge have a release action; others, such as
    // FahrstufeRunter, do nothing when let go.
    for (const Tastenbefehl::Nummer befehl : kLoslassReihenfolge)
        if (einstellungen.Belegung[befehl] == taste)
            Loslassen(zug, einstellungen, befehl);
}

void TTastenbefehle::Druecken(TZug& zug, const TTastenEinstellungen& einstellungen,
                              Tastenbefehl::Nummer befehl) {
    TLok& lok = *zug.Lok;
    TLokBedienung& b = lok.Bedienung;
    switch (befehl) {
    case Tastenbefehl::FahrstufeHoch:
        lok.FahrstufeHoch();
        break;
    case Tastenbefehl::FahrstufeRunter:
        lok.FahrstufeRunter();
        break;
    case Tastenbefehl::FahrstufeNull:
        lok.ZugkraftAbschalten();
        // After traction is cut, the step is set straight to zero and counted in
        // FahrstufenWechsel. With a combined lever the electric brake is on the same lever, so its
        // step goes to zero as well.
        b.Fahrstufe = 0;
        ++b.FahrstufenWechsel;
        if (lok.FahrschalterTyp == TFahrschalterTyp::Kombihebel)
            b.EBremsStufe = 0;
        break;
    case Tastenbefehl::Hauptschalter:
        lok.HauptschalterUmschalten();
        break;
    case Tastenbefehl::PZBWachsam:
        zug.PZBWachsamDruecken();
        break;
    case Tastenbefehl::PZBFrei:
        zug.PZBFreiDruecken();
        break;
    case Tastenbefehl::PZBBefehl:
        // With a non-latching button, a press is ignored while the button still counts as held.
        // With latching set, every press reaches the train.
        if (einstellungen.PZBBefehlRastet || !zug.Sicherung.PZBBefehlGedrueckt)
            zug.PZBBefehlDruecken();
        break;
    case Tastenbefehl::Sifa:
        // The pedal registers once per hold; Loslassen calls SifaLoslassen.
        if (!zug.Sicherung.SifaGedrueckt)
            zug.SifaDruecken();
        break;
    case Tastenbefehl::Sand:
        zug.SandenUmschalten();
        break;
    case Tastenbefehl::Pfeifen:
        if (ansicht_.EigenerZugImBlick())
            b.Pfeife = simulation_.Tastaturauslegung == kAuslegungEigenbau ? !b.Pfeife : true;
        break;
    case Tastenbefehl::DynBremseHoch:
        zug.DynBremseHoch();
        break;
    case Tastenbefehl::DynBremseRunter:
        zug.DynBremseRunter();
        break;
    case Tastenbefehl::DynBremseNull:
        // With a combined lever the brake step shares the traction lever, so there only
        // FahrstufeNull resets it.
        if (lok.FahrschalterTyp != TFahrschalterTyp::Kombihebel)
            b.EBremsStufe = 0;
        break;
    case Tastenbefehl::BremsventilLoesen:
        zug.FuehrerbremsventilLoesen();
        break;
    case Tastenbefehl::BremsventilAnziehen:
        BremsventilDruecken(zug);
        break;
    case Tastenbefehl::BremsventilAbschluss:
        zug.FuehrerbremsventilAbschluss();
        break;
    case Tastenbefehl::BremsventilBremsstellung:
        zug.FuehrerbremsventilBremsstellung();
        break;
    case Tastenbefehl::SignalZoom:
        if (ansicht_.ImEigenenFuehrerstand())
            ansicht_.SignalZoom(true);
        break;
    case Tastenbefehl::AFBHoch:
        lok.AFBHochschalten();
        break;
    case Tastenbefehl::AFBRunter:
        lok.AFBRunterschalten();
        break;
    case Tastenbefehl::AFBNull:
        b.AFBStufe = 0;
        break;
    case Tastenbefehl::AFBEinAus:
        if (b.AFBAn)
            lok.AFBAus();
        else
            lok.AFBEin();
        break;
    case Tastenbefehl::ZusatzbremseHoch:
        lok.Zusatzbremsventil.StufeVor();
        break;
    case Tastenbefehl::ZusatzbremseRunter:
        lok.Zusatzbremsventil.StufeZurueck();
        break;
    case Tastenbefehl::MgBremse:
        b.MgBremseManuell = !b.MgBremseManuell;
        break;
    case Tastenbefehl::Dieselmotor:
        // The engine is switched only while no traction is applied.
        if (lok.Antrieb.FahrstufeWirksamGanz == 0) {
            lok.Antrieb.DieselmotorAn = !lok.Antrieb.DieselmotorAn;
            // The simulation's start and stop flags follow the new engine state, so exactly one of
            // them is true after each switch.
            simulation_.MotorStartet = lok.Antrieb.DieselmotorAn;
            simulation_.MotorStoppt = !lok.Antrieb.DieselmotorAn;
        }
        break;
    case Tastenbefehl::Schnellbremsung:
        zug.FuehrerbremsventilSchnellbremsung();
        break;
    case Tastenbefehl::Glocke:
        // Non-latching bell: a press sets it only when it is off, and the release flips it back
        // off. Latching bell: every press flips it.
        if (einstellungen.GlockeRastet || !b.Glocke)
            b.Glocke = !b.Glocke;
        break;
    case Tastenbefehl::Tueren:
        zug.TuerenDruecken();
        break;
    case Tastenbefehl::Schleuderschutzbremse:
        b.SchleuderschutzbremseAktiv = true;
        break;
    case Tastenbefehl::FahrtrichtungVor:
        lok.FahrtrichtungVor();
        break;
    case Tastenbefehl::FahrtrichtungZurueck:
        lok.FahrtrichtungZurueck();
        break;
    case Tastenbefehl::Luefter:
        b.Luefter = !b.Luefter;
        break;
    }
}

void TTastenbefehle::Loslassen(TZug& zug, const TTastenEinstellungen& einstellungen,
                               Tastenbefehl::Nummer befehl) {
    TLok& lok = *zug.Lok;
    TLokBedienung& b = lok.Bedienung;
    switch (befehl) {
    case Tastenbefehl::FahrstufeHoch:
        // An up/down controller without detents drops back one step when the up key is let go at
        // step 3. At any other step, or with detents, the release does nothing.
        if (lok.FahrschalterTyp == TFahrschalterTyp::AufAb && !lok.AufAbRastet && b.Fahrstufe == kAufAbHoch)
            lok.FahrstufeRunter();
        break;
    case Tastenbefehl::Sifa:
        zug.SifaLoslassen();
        break;
    case Tastenbefehl::PZBWachsam:
        zug.PZBWachsamLoslassen();
        break;
    case Tastenbefehl::PZBFrei:
        zug.PZBFreiLoslassen();
        break;
    case Tastenbefehl::PZBBefehl:
        // A latching PZB command button stays pressed after its key goes up.
        if (!einstellungen.PZBBefehlRastet)
            zug.PZBBefehlLoslassen();
        break;
    case Tastenbefehl::Pfeifen:
        if (simulation_.Tastaturauslegung != kAuslegungEigenbau)
            b.Pfeife = false;
        break;
    case Tastenbefehl::BremsventilLoesen:
        zug.FuehrerbremsventilZurueck();
        break;
    case Tastenbefehl::BremsventilAnziehen:
        BremsventilLoslassen(zug);
        break;
    case Tastenbefehl::SignalZoom:
        if (ansicht_.ImEigenenFuehrerstand())
            ansicht_.SignalZoom(false);
        break;
    case Tastenbefehl::ZusatzbremseRunter:
        zug.ZusatzbremseLoslassen();
        break;
    case Tastenbefehl::Glocke:
        if (!einstellungen.GlockeRastet)
            b.Glocke = !b.Glocke;
        break;
    case Tastenbefehl::Tueren:
        zug.TuerenLoslassen();
        break;
    case Tastenbefehl::Schleuderschutzbremse:
        b.SchleuderschutzbremseAktiv = false;
        break;
    default:
        break;
    }
}

void TTastenbefehle::BremsventilDruecken(TZug& zug) {
    // Layouts with fixed valve positions brake at once and need no timing; for them the release
    // does nothing.
    if (FesteVentilstellungen(simulation_.Tastaturauslegung)) {
        zug.FuehrerbremsventilBremsen();
        return;
    }
    // A pending press is not restarted, so the hold time counts from the first press.
    if (bremsventilDruckbeginn_ != 0)
        return;
    const std::uint8_t stellung = zug.Lok->Fuehrerbremsventil.Hebelstellung;
    // From either of these two positions a press only starts the timer. From any other position
    // the brake command runs at once.
    if (stellung == kD5D2Bremsen35 || stellung == kKnorrBremsen)
        bremsventilDruckbeginn_ = echtzeit_();
    else
        zug.FuehrerbremsventilBremsen();
}

void TTastenbefehle::BremsventilLoslassen(TZug& zug) {
    if (FesteVentilstellungen(simulation_.Tastaturauslegung))
        return;
    // TDateTime counts in days, so the half second is 0.5 / kSecondsPerDay. Example: a key
    // released 0.7 s after the press exceeds it and the brake command runs, while a 0.3 s tap
    // leaves the valve where it is. The start is cleared either way.
    if (bremsventilDruckbeginn_ != 0 && echtzeit_() - bremsventilDruckbeginn_ > kSchnellbremsHaltezeit)
        zug.FuehrerbremsventilBremsen();
    bremsventilDruckbeginn_ = 0;
}

} // namespace tavo
