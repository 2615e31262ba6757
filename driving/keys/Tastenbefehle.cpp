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
constexpr int kLoslassReihenfolge[] = {0, 7, 4, 5, 6, 9, 13, 14, 17, 23, 27, 28, 29};

// Switches that toggle, and the buttons and pedal whose presses count: a held key's repeats leave them.
constexpr bool nurFrischGedrueckt(int befehl) {
    switch (befehl) {
    case 3:  // Hauptschalter
    case 4:  // PZB Wachsam
    case 5:  // PZB Frei
    case 6:  // PZB Befehl
    case 7:  // Sifa
    case 8:  // Sand
    case 9:  // Pfeifen
    case 21: // AFB ein/aus
    case 24: // Magnetschienenbremse manuell
    case 25: // Dieselmotor ein/aus
    case 27: // Glocke
    case 28: // Türen
    case 32: // Lüfter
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
    for (int befehl = 0; befehl < kTastenbefehle; ++befehl)
        if (einstellungen.Belegung[befehl] == taste && (!wiederholung || !nurFrischGedrueckt(befehl)))
            Druecken(zug, einstellungen, befehl);
}

void TTastenbefehle::Losgelassen(TZug& zug, const TTastenEinstellungen& einstellungen, std::uint16_t taste,
                                 bool wiederholung) {
    if (wiederholung)
        return;
    taste = NavigationsTasteUmsetzen(taste);
    for (const int befehl : kLoslassReihenfolge)
        if (einstellungen.Belegung[befehl] == taste)
            Loslassen(zug, einstellungen, befehl);
}

void TTastenbefehle::Druecken(TZug& zug, const TTastenEinstellungen& einstellungen, int befehl) {
    TLok& lok = *zug.Lok;
    TLokBedienung& b = lok.Bedienung;
    switch (befehl) {
    case 0:
        lok.FahrstufeHoch();
        break;
    case 1:
        lok.FahrstufeRunter();
        break;
    case 2:
        lok.ZugkraftAbschalten();
        b.Fahrstufe = 0;
        ++b.FahrstufenWechsel;
        if (lok.FahrschalterTyp == TFahrschalterTyp::Kombihebel)
            b.EBremsStufe = 0;
        break;
    case 3:
        lok.HauptschalterUmschalten();
        break;
    case 4:
        zug.PZBWachsamDruecken();
        break;
    case 5:
        zug.PZBFreiDruecken();
        break;
    case 6:
        if (einstellungen.PZBBefehlRastet || !zug.Sicherung.PZBBefehlGedrueckt)
            zug.PZBBefehlDruecken();
        break;
    case 7:
        if (!zug.Sicherung.SifaGedrueckt)
            zug.SifaDruecken();
        break;
    case 8:
        zug.SandenUmschalten();
        break;
    case 9:
        if (ansicht_.EigenerZugImBlick())
            b.Pfeife = simulation_.Tastaturauslegung == kAuslegungEigenbau ? !b.Pfeife : true;
        break;
    case 10:
        zug.DynBremseHoch();
        break;
    case 11:
        zug.DynBremseRunter();
        break;
    case 12:
        if (lok.FahrschalterTyp != TFahrschalterTyp::Kombihebel)
            b.EBremsStufe = 0;
        break;
    case 13:
        zug.FuehrerbremsventilLoesen();
        break;
    case 14:
        BremsventilDruecken(zug);
        break;
    case 15:
        zug.FuehrerbremsventilAbschluss();
        break;
    case 16:
        zug.FuehrerbremsventilBremsstellung();
        break;
    case 17:
        if (ansicht_.ImEigenenFuehrerstand())
            ansicht_.SignalZoom(true);
        break;
    case 18:
        lok.AFBHochschalten();
        break;
    case 19:
        lok.AFBRunterschalten();
        break;
    case 20:
        b.AFBStufe = 0;
        break;
    case 21:
        if (b.AFBAn)
            lok.AFBAus();
        else
            lok.AFBEin();
        break;
    case 22:
        lok.Zusatzbremsventil.StufeVor();
        break;
    case 23:
        lok.Zusatzbremsventil.StufeZurueck();
        break;
    case 24:
        b.MgBremseManuell = !b.MgBremseManuell;
        break;
    case 25:
        // The engine is switched only while no traction is applied.
        if (lok.Antrieb.FahrstufeWirksamGanz == 0) {
            lok.Antrieb.DieselmotorAn = !lok.Antrieb.DieselmotorAn;
            simulation_.MotorStartet = lok.Antrieb.DieselmotorAn;
            simulation_.MotorStoppt = !lok.Antrieb.DieselmotorAn;
        }
        break;
    case 26:
        zug.FuehrerbremsventilSchnellbremsung();
        break;
    case 27:
        if (einstellungen.GlockeRastet || !b.Glocke)
            b.Glocke = !b.Glocke;
        break;
    case 28:
        zug.TuerenDruecken();
        break;
    case 29:
        b.SchleuderschutzbremseAktiv = true;
        break;
    case 30:
        lok.FahrtrichtungVor();
        break;
    case 31:
        lok.FahrtrichtungZurueck();
        break;
    case 32:
        b.Luefter = !b.Luefter;
        break;
    default:
        break;
    }
}

void TTastenbefehle::Loslassen(TZug& zug, const TTastenEinstellungen& einstellungen, int befehl) {
    TLok& lok = *zug.Lok;
    TLokBedienung& b = lok.Bedienung;
    switch (befehl) {
    case 0:
        if (lok.FahrschalterTyp == TFahrschalterTyp::AufAb && !lok.AufAbRastet && b.Fahrstufe == kAufAbHoch)
            lok.FahrstufeRunter();
        break;
    case 7:
        zug.SifaLoslassen();
        break;
    case 4:
        zug.PZBWachsamLoslassen();
        break;
    case 5:
        zug.PZBFreiLoslassen();
        break;
    case 6:
        if (!einstellungen.PZBBefehlRastet)
            zug.PZBBefehlLoslassen();
        break;
    case 9:
        if (simulation_.Tastaturauslegung != kAuslegungEigenbau)
            b.Pfeife = false;
        break;
    case 13:
        zug.FuehrerbremsventilZurueck();
        break;
    case 14:
        BremsventilLoslassen(zug);
        break;
    case 17:
        if (ansicht_.ImEigenenFuehrerstand())
            ansicht_.SignalZoom(false);
        break;
    case 23:
        zug.ZusatzbremseLoslassen();
        break;
    case 27:
        if (!einstellungen.GlockeRastet)
            b.Glocke = !b.Glocke;
        break;
    case 28:
        zug.TuerenLoslassen();
        break;
    case 29:
        b.SchleuderschutzbremseAktiv = false;
        break;
    default:
        break;
    }
}

void TTastenbefehle::BremsventilDruecken(TZug& zug) {
    if (FesteVentilstellungen(simulation_.Tastaturauslegung)) {
        zug.FuehrerbremsventilBremsen();
        return;
    }
    if (bremsventilDruckbeginn_ != 0)
        return;
    const std::uint8_t stellung = zug.Lok->Fuehrerbremsventil.Hebelstellung;
    if (stellung == kD5D2Bremsen35 || stellung == kKnorrBremsen)
        bremsventilDruckbeginn_ = echtzeit_();
    else
        zug.FuehrerbremsventilBremsen();
}

void TTastenbefehle::BremsventilLoslassen(TZug& zug) {
    if (FesteVentilstellungen(simulation_.Tastaturauslegung))
        return;
    if (bremsventilDruckbeginn_ != 0 && echtzeit_() - bremsventilDruckbeginn_ > kSchnellbremsHaltezeit)
        zug.FuehrerbremsventilBremsen();
    bremsventilDruckbeginn_ = 0;
}

} // namespace tavo
