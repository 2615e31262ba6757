// One step of a placed train: the dynamics in their fixed order (the targets ahead, the controls with the
// autopilot, brakes, traction, resistances, speed), then everything that follows from the distance run: the
// running distances, the driving record's position lines, the route requests, the move of every tracked point
// along the track with the events of the elements passed, the allowed speed and the pose of the locomotive
// with the driver's eye.
//
// Each model reads the forces of the one before it in this step and the resistances of the step before.

#include "model/train/Zug.h"

#include "model/common/StrdOperationen.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

constexpr double g = 9.81;
// A stop from a deceleration harder than this is a hard stop.
constexpr double kHartesAnhalten = -0.75; // m/s²
// Below this speed the TB0 door system releases the doors.
constexpr double kTB0Freigabe = 20 / 3.6; // m/s
// A position line falls about every this many metres.
constexpr double kPositionszeilenAbstand = 30;

// Door states: locked while running, and the one step in which a TB0 train falls below 20 km/h.

// The element or its simple signal is a whistle board.
bool pfeiftafel(const TStrElement* e) {
    return e && (e->Ereignis == ereignis::Pfeiftafel ||
                 (e->Signal && e->Signal->Ereignis == ereignis::Pfeiftafel));
}

void abzaehlen(float& weg, double s) {
    weg = static_cast<float>(weg - s);
}

} // namespace

void TZug::SchrittRechnen() {
    const TStrElement* ankuendigung = MassgebendesZiel();
    TLokBedienung& bedienung = Lok->Bedienung;
    if (bedienung.Autopilot) {
        Sicherung.AutopilotTastenLoslassen();
        bedienung.Pfeife = pfeiftafel(ElementVorn);
    }

    float vZ = 0, aZ = 0;
    float afbSoll = bedienung.AFBSollgeschwindigkeit;
    if (Sicherung.LZBAktiv || Sicherung.ZUBAktiv)
        LZBZiel(ankuendigung, afbSoll);
    if (bedienung.Autopilot)
        AutopilotZiel(vZ, aZ);
    BedienungAnwenden(vZ, aZ, afbSoll);

    BremsenRechnen();
    AntriebRechnen();
    WiderstaendeRechnen();

    if (Halt.Tuerzustand == TTuerzustand::TB0Unterschritten)
        Halt.Tuerzustand = TTuerzustand::Verriegelt;
    const float s = GeschwindigkeitIntegrieren();
    LaufwegeAbzaehlen(s);
    // The scan and the targets follow the distance run.
    StreckeVorausAbtasten();
    ZieleAltern(s);

    TZugBewegung& b = Bewegung;
    if (Round(b.GefahreneMeter / kPositionszeilenAbstand) <
        Round((double(b.GefahreneMeter) + s) / kPositionszeilenAbstand))
        FahrtenschreiberEintrag("", "", -1, TFahrtenschreiberArt::Positionszeile);
    b.GefahreneMeter += s;
    b.WegSeitHalt += s;
    b.WegSeitPfiff += s;

    TuerenSchritt();
    FahrwegAnforderungPlanen();
    if (b.Geschwindigkeit == 0) {
        if (Reisezug) {
            AbfahrtPruefen();
            if (!Halt.PlanhaltAktiv &&
                Halt.AktFahrplanZeile == static_cast<std::int32_t>(Fahrplan.size()) - 1)
                ZielPruefen();
        } else {
            ZielPruefen();
        }
    }

    ZugbeeinflussungSchritt();

    if (bedienung.Fahrstufe == 0 && Lok->Antrieb.FahrstufeWirksamGanz == 0)
        bedienung.Traktionssperre = false;
    if (bedienung.AFBStufe == 0)
        bedienung.AFBNullstellungszwang = false;

    if (s != 0) {
        if (Halt.PlanhaltAktiv && b.Geschwindigkeit > 0) {
            FahrtenschreiberEintrag("", "Abfahrt ohne Auftrag", -1, TFahrtenschreiberArt::AbfahrtOhneAuftrag);
            Halt.PlanhaltAktiv = false;
        }
        SifaSchritt();
        PunktVerschieben(ElementVorn, PositionVorn, s, true, false, false);
        PunktVerschieben(ElementHinten, PositionHinten, s, false, true, false);
        PunktVerschieben(Lok->ElementVorn, Lok->PositionVorn, s, false, false, true);
        PunktVerschieben(Lok->ElementHinten, Lok->PositionHinten, s, false, false, true);
        for (auto& w : Waggons) {
            PunktVerschieben(w->ElementVorn, w->PositionVorn, s, false, false, false);
            PunktVerschieben(w->ElementHinten, w->PositionHinten, s, false, false, false);
        }
        if (ElementVorn) {
            const double ab = Abstand(ElementVorn->Anfang, PositionVorn);
            b.Streckenkilometer = static_cast<float>(ElementVorn->Km + (ElementVorn->KmSteigend ? ab : -ab));
        }
    }

    std::int32_t grenze = b.StreckenVmax;
    if (b.SignalGeschwindigkeitGilt && b.SignalGeschwindigkeit != -1)
        grenze = std::min(b.SignalGeschwindigkeit, grenze);
    b.ErlaubteGeschwindigkeit = std::min(Vmax, grenze);

    LageRechnen();
}

void TZug::WiderstaendeRechnen() {
    TZugBewegung& b = Bewegung;
    const double m = Masse;
    const double v = b.Geschwindigkeit;
    // A standing train must first break loose.
    b.Rollwiderstand = static_cast<float>(m * g * 0.002 * (v == 0 ? 2 : 1));
    const double tunnel = ElementVorn && ElementVorn->Tunnel ? 1.4 : 1;
    b.Luftwiderstand = static_cast<float>(tunnel * Widerstandsflaeche * 0.625 * v * v);
    b.Steigungswiderstand = static_cast<float>(
        std::sin(std::atan2(double(PositionVorn.z) - PositionHinten.z, double(Laenge))) * g * m);
}

float TZug::GeschwindigkeitIntegrieren() {
    TZugBewegung& b = Bewegung;
    const TZugBremsen& k = Bremsen;
    const double dt = Simulation().Schrittweite / 1000.0;
    const double vAlt = b.Geschwindigkeit;
    const double aAlt = b.Beschleunigung;
    const double zugkraft = Antrieb.Zugkraft;

    // A train without mass (vehicle files that give none) does not move rather than gain an infinite
    // speed.
    double a = 0;
    if (Masse > 0)
        a = (zugkraft - k.Bremskraft - k.Zusatzbremskraft - k.Magnetbremskraft - b.Steigungswiderstand -
             b.Luftwiderstand - b.Rollwiderstand - k.ElektrischeBremskraft) /
            Masse;
    double v = vAlt + dt * a;
    b.Beschleunigung = static_cast<float>(a);
    b.Geschwindigkeit = static_cast<float>(v);

    if (v > 0 && vAlt == 0) {
        FahrtenschreiberEintrag("", "", -1, TFahrtenschreiberArt::Positionszeile);
        Sicherung.AusDemStandAnfahren();
    }
    Sicherung.GeschwindigkeitGeaendert(vAlt, v);

    b.HaltekraftFehlt =
        v <= 0 && zugkraft + k.Bremskraft + k.Zusatzbremskraft + k.Magnetbremskraft + b.Rollwiderstand <
                      b.Steigungswiderstand;

    // A train never rolls backwards.
    if (v < 0) {
        v = 0;
        a = 0;
        b.Geschwindigkeit = 0;
        b.Beschleunigung = 0;
    }

    if (v == 0 && vAlt != 0) {
        if (aAlt < kHartesAnhalten)
            FahrtenschreiberEintrag("", "Scharf angehalten", -1, TFahrtenschreiberArt::ScharfAngehalten);
        FahrtenschreiberEintrag("", "", -1, TFahrtenschreiberArt::Positionszeile);
        b.WegSeitHalt = 0;
        TZugBetriebsende& ende = Betriebsende;
        if (ende.ZwangsbremsungAktiv && ende.ZwangsbremsungArt == TZwangsbremsungArt::Sonstige) {
            ende.ZwangsbremsungAktiv = false;
            ende.ZwangsbremsungArt = TZwangsbremsungArt::Keine;
        }
        HaltPruefen();
        // After the stand checks of the stop, which may start a scheduled stop the order depends on.
        BefehlZeigen();
    }

    if (vAlt >= kTB0Freigabe && v < kTB0Freigabe && TuerSystem == TTuerSystem::TB0 && Reisezug &&
        Halt.Tuerzustand == TTuerzustand::Verriegelt)
        Halt.Tuerzustand = TTuerzustand::TB0Unterschritten;

    if (EntgleisungPruefen(static_cast<float>(std::min(Vmax, b.StreckenVmax))))
        Unfall("Zu schnell: Entgleist!");

    return static_cast<float>(dt * dt * a / 2 + vAlt * dt);
}

void TZug::LaufwegeAbzaehlen(float s) {
    abzaehlen(Vorschau.Scanweg, s);
    Sicherung.WegAbzaehlen(s);
    abzaehlen(Vorschau.Zielabstand, s);
    abzaehlen(Halt.HaltepunktAbstand, s);
}

void TZug::FahrwegAnforderungPlanen() {
    TZugBewegung& b = Bewegung;
    if (b.FahrwegAnforderung)
        return;
    // The more random the routes, the shorter and more irregular the intervals.
    const double P = Simulation().ZufallsFahrwegProzent;
    const double grundanteil = 2.5 - P / 50;
    if (b.NaechsteAnforderungMeter < b.GefahreneMeter) {
        b.FahrwegAnforderung = true;
        const auto streuung = static_cast<std::int32_t>(Round(2 * P / 100 * 700));
        b.NaechsteAnforderungMeter = static_cast<std::int32_t>(
            Round(zufall().nextInt(streuung) + grundanteil * 280 + b.GefahreneMeter));
        return;
    }
    const TDateTime jetzt = SimulierteZeit();
    if (jetzt > b.NaechsteAnforderungZeit) {
        b.FahrwegAnforderung = true;
        const auto streuung = static_cast<std::int32_t>(Round(2 * P / 100 * 35));
        b.NaechsteAnforderungZeit = jetzt + (zufall().nextInt(streuung) + grundanteil * 14) / kSecondsPerDay;
    }
}

void TZug::LageRechnen() {
    const TVektor& F = Lok->PositionVorn;
    const TVektor& R = Lok->PositionHinten;
    const double dx = double(F.x) - R.x;
    const double dy = double(F.y) - R.y;
    TZugBewegung& b = Bewegung;
    b.Kurs = static_cast<float>(std::atan2(dy, dx));
    b.Neigung = static_cast<float>(std::atan2(double(F.z) - R.z, std::sqrt(dx * dx + dy * dy)));
    const double vorn = Lok->ElementVorn ? Lok->ElementVorn->Ueberhoehung : 0;
    const double hinten = Lok->ElementHinten ? Lok->ElementHinten->Ueberhoehung : 0;
    b.Querneigung = static_cast<float>((vorn + hinten) / 2);
    b.Augpunkt = PunktDrehen(Lok->FuehrerstandOffset, PositionVorn, b.Querneigung, b.Neigung, b.Kurs);
}

} // namespace tavo
