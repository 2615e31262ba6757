// Stations, stops, doors and departure. A passenger train finds the stopping point of the station of its
// next stop, records its arrival and delay, works its doors by its door system, waits for the departure
// time and departs; goods trains and the last row of any train only look for the end of their run.

#include "model/train/Zug.h"

#include "model/common/Schleifenwaechter.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "platform/Conversions.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

TDateTime sekunden(double s) {
    return s / kSecondsPerDay;
}

// The element's station: its own name, else the block of the next main signal.
std::string stationsname(TStrElement& e) {
    if (!e.Betriebsstelle.empty())
        return e.Betriebsstelle;
    std::string gleis;
    std::string blockname;
    NaechstesHauptsignalName(e, gleis, blockname);
    return blockname;
}

// The first element with a main signal from e along the path; none when a station's start or end comes
// first or the path ends.
TStrElement* HauptsignalBisHaltSuchen(TStrElement* e) {
    Schleifenwaechter<TStrElement> waechter;
    for (; e && !waechter.schonBesucht(e); e = e->AktNachfolger) {
        if (e->HatHauptsignal())
            return e;
        if (e->Ereignis == ereignis::BahnhofAnfang || e->Ereignis == ereignis::BahnhofEnde)
            return nullptr;
    }
    return nullptr;
}

// Row i of the timetable; none when there is no such row.
template <typename Plan> auto zeile(Plan& plan, std::int32_t i) -> decltype(&plan[0]) {
    return i >= 0 && i < static_cast<std::int32_t>(plan.size()) ? &plan[static_cast<std::size_t>(i)]
                                                                : nullptr;
}

// HaltZeile moves to the next row with an arrival time, not beyond the last row.
void naechsteHaltzeile(TZug& zug) {
    const auto letzte = static_cast<std::int32_t>(zug.Fahrplan.size()) - 1;
    std::int32_t& h = zug.Halt.HaltZeile;
    if (h >= letzte)
        return;
    ++h;
    while (zug.Fahrplan[static_cast<std::size_t>(h)].Ankunft == 0 && h <= letzte - 1)
        ++h;
}

} // namespace

std::string TZug::BetriebsstelleErmitteln() const {
    Schleifenwaechter<TStrElement> waechter;
    TStrElement* e = ElementHinten;
    for (; e && !waechter.schonBesucht(e); e = e->AktNachfolger) {
        if (e->Ereignis == ereignis::BahnhofAnfang || e->Ereignis == ereignis::BahnhofEnde)
            return stationsname(*e);
        if (e == ElementVorn)
            break;
    }
    if (e != ElementVorn || !e)
        return {};
    // Beyond the head, the train stands before a station's end, or before the next station's start.
    Schleifenwaechter<TStrElement> weiter;
    for (e = e->AktNachfolger; e && !weiter.schonBesucht(e); e = e->AktNachfolger) {
        if (e->Ereignis == ereignis::BahnhofEnde)
            return stationsname(*e);
        if (e->Ereignis == ereignis::BahnhofAnfang)
            return {};
    }
    return {};
}

void TZug::HaltepunktSuchen() {
    const TFahrplanEintrag* R = zeile(Fahrplan, Halt.HaltZeile);
    if (!Reisezug || !R || !ElementVorn)
        return;
    double d = Abstand(PositionVorn, ElementVorn->Ende);
    // A station start exactly at the head counts too, so the start is noted apart from its distance.
    bool anfangGefunden = false;
    double D1 = 0;
    Schleifenwaechter<TStrElement> waechter;
    for (TStrElement* e = ElementVorn; e;) {
        if (e->Ereignis == ereignis::BahnhofAnfang && stationsname(*e) == R->Bahnhof) {
            anfangGefunden = true;
            D1 = d;
        }
        if (e->Ereignis == ereignis::BahnhofEnde && anfangGefunden) {
            const float P = static_cast<float>(std::min(d, Laenge / 2.0 + D1));
            Halt.HaltepunktBekannt = true;
            Halt.HaltepunktAbstand = Halt.HaltepunktAbstand > 0 ? std::min(Halt.HaltepunktAbstand, P) : P;
            return;
        }
        if (e->HatHauptsignal() && e->KombiSignal->AktGeschw == 0)
            return;
        e = e->AktNachfolger;
        if (!e || waechter.schonBesucht(e))
            return;
        d += e->Laenge;
    }
}

void TZug::HaltPruefen() {
    TFahrplanEintrag* R = zeile(Fahrplan, Halt.HaltZeile);
    if (!Reisezug || !R)
        return;
    if (BetriebsstelleErmitteln() == R->Bahnhof) {
        if (Lok->Bedienung.Autopilot)
            TuerenDruecken();
        // A train without doors to release cannot have them released, and must not wait for that.
        if (Lok->Bedienung.Autopilot || TuerSystem == TTuerSystem::Ohne)
            Halt.Tuerzustand = TTuerzustand::Freigegeben;
        if (Halt.Tuerzustand != TTuerzustand::Freigegeben)
            FahrtenschreiberEintrag("", "Türfreigabe", -1, TFahrtenschreiberArt::Tuerfehler);
        Halt.PlanhaltAktiv = true;
        FahrtenschreiberEintrag("", "", R->Ankunft, TFahrtenschreiberArt::Positionszeile);
        FahrtenschreiberEintrag("", "", R->Abfahrt, TFahrtenschreiberArt::Positionszeile);
        Halt.HaltepunktBekannt = false;
        VerspaetungAufzeichnen();
        if (R->Aktionen && !R->Aktionen->empty())
            AktionZeile = Halt.HaltZeile;
    } else if (TuerSystem != TTuerSystem::Ohne && Halt.Tuerzustand == TTuerzustand::Freigegeben) {
        FahrtenschreiberEintrag("", "Halt mit Türfreigabe auf freier Strecke", -1,
                                TFahrtenschreiberArt::Tuerfehler);
    }
}

void TZug::VerspaetungAufzeichnen() {
    TFahrplanEintrag* R = zeile(Fahrplan, Halt.HaltZeile);
    if (!R)
        return;
    const double verspaetung = (SimulierteZeit() - R->Ankunft) * kMinutesPerDay;
    FahrtenschreiberEintrag("", FloatToStr(std::max(verspaetung, 0.0), ','), -1,
                            TFahrtenschreiberArt::Verspaetung);
    // Whole milliseconds: a stop of one minute must count as one minute, not as a hair more or less from
    // the rounding of the date-times.
    double c = std::round((R->Abfahrt - R->Ankunft) * kMinutesPerDay * 60000) / 60000;
    if (std::abs(c) < 0.3)
        c = 0.3;
    // A late train keeps a short stop and departs that much after its arrival.
    double aufenthalt = c;
    if (verspaetung > 0)
        aufenthalt = c > 1 ? verspaetung + 0.3 + 0.3 / c : verspaetung + 0.3;
    R->Abfahrt = std::max(R->Abfahrt, R->Ankunft + aufenthalt / kMinutesPerDay);
}

void TZug::TuerenDruecken() {
    TZugHalt& h = Halt;
    if (TuerSystem == TTuerSystem::TB0)
        h.TuerFreigabe = true;
    else if (TuerSystem != TTuerSystem::Ohne)
        h.TuerFreigabe = !h.TuerFreigabe;
    if (h.TuerFreigabe) {
        if (h.Tuerzustand == TTuerzustand::Verriegelt)
            h.Tuerzustand = TTuerzustand::Freigegeben;
        else if (h.Tuerzustand == TTuerzustand::Geschlossen)
            h.Tuerzustand = TTuerzustand::Offen;
    } else if (h.Tuerzustand == TTuerzustand::Offen || h.Tuerzustand == TTuerzustand::SchliessenAngefordert) {
        if (h.Tuerzustand == TTuerzustand::Offen)
            FahrtenschreiberEintrag("", "Türfreigabe", -1, TFahrtenschreiberArt::Tuerfehler);
        h.Tuerzustand = TTuerzustand::Schliessend;
        h.TuerFrist =
            SimulierteZeit() + sekunden(Lok->TuerSystem == TTuerSystem::Selbstabfertigung
                                            ? Simulation().TuerSchliesszeit
                                            : zufall().nextInt(8) + double(Simulation().TuerSchliesszeit));
    }
}

void TZug::TuerenLoslassen() {
    if (TuerSystem == TTuerSystem::TB0)
        Halt.TuerFreigabe = false;
}

bool TZug::AmHaltepunkt() const {
    const TFahrplanEintrag* R = zeile(Fahrplan, Halt.HaltZeile);
    if (!R)
        return false;
    TStrElement* e = ElementVorn;
    bool halt = false;
    bool fahrt = false;
    StreckeBisHaltMessen(e, halt, fahrt, false, true, std::min(1000.0f, static_cast<float>(Prioritaet)));
    return halt && !fahrt && e->KombiSignal->Blockname == R->Bahnhof;
}

void TZug::AbfahrtPruefen() {
    TFahrplanEintrag* R = zeile(Fahrplan, Halt.HaltZeile);
    if (!Halt.PlanhaltAktiv || !R)
        return;
    const auto letzte = static_cast<std::int32_t>(Fahrplan.size()) - 1;
    if (Halt.HaltZeile == letzte)
        Halt.ZielErreicht = true;
    // The closing starts so that whistle, doors and a few seconds fit before the departure.
    if (!(SimulierteZeit() + sekunden(Simulation().PfiffDauer + double(Simulation().TuerSchliesszeit) + 4) >
          R->Abfahrt))
        return;
    if (Halt.HaltZeile >= letzte)
        Entfernen();
    if (Halt.Tuerzustand == TTuerzustand::Offen) {
        if (!AmHaltepunkt()) {
            Halt.Tuerzustand = TuerSystem == TTuerSystem::Selbstabfertigung
                                   ? TTuerzustand::SchliessenAngefordert
                                   : TTuerzustand::SchliessenAngekuendigt;
            HaltepunktSuchen();
        }
    } else if (Halt.Tuerzustand == TTuerzustand::Verriegelt) {
        // The doors were never released: the train waits.
        R->Abfahrt += kOneMinute;
    }
}

void TZug::TuerenSchritt() {
    TZugHalt& h = Halt;
    const TDateTime jetzt = SimulierteZeit();
    const TFahrplanEintrag* R = zeile(Fahrplan, h.HaltZeile);
    const TDateTime abfahrt = R ? R->Abfahrt : 0;
    if (Bewegung.Geschwindigkeit > 0 && h.Tuerzustand == TTuerzustand::Abfahrbereit)
        h.Tuerzustand =
            TuerSystem == TTuerSystem::Ohne ? TTuerzustand::Freigegeben : TTuerzustand::Verriegelt;
    if (h.Tuerzustand == TTuerzustand::Schliessend && jetzt > h.TuerFrist)
        h.Tuerzustand = TTuerzustand::Geschlossen;
    if (h.Tuerzustand == TTuerzustand::Geschlossen && jetzt > abfahrt) {
        h.Tuerzustand = TTuerzustand::Abfahrbereit;
        if (TuerSystem != TTuerSystem::Selbstabfertigung)
            AnrueckSignaleSchalten(ElementVorn, 2000);
        naechsteHaltzeile(*this);
        h.PlanhaltAktiv = false;
        h.HaltepunktBekannt = false;
        h.HaltepunktAbstand = -1;
    }
    if (h.Tuerzustand == TTuerzustand::SchliessenAngefordert) {
        const std::int32_t warten = zufall().nextInt(5);
        if (jetzt + sekunden(warten + double(Simulation().TuerSchliesszeit)) > abfahrt &&
            (Lok->Bedienung.Autopilot || TuerSystem != TTuerSystem::Selbstabfertigung)) {
            h.Tuerzustand = TTuerzustand::Schliessend;
            h.TuerFrist = jetzt + sekunden(TuerSystem == TTuerSystem::Selbstabfertigung
                                               ? Simulation().TuerSchliesszeit
                                               : zufall().nextInt(8) + double(Simulation().TuerSchliesszeit));
        }
    }
    if (h.PlanhaltAktiv && h.Tuerzustand == TTuerzustand::Freigegeben)
        h.Tuerzustand = TTuerzustand::Offen;
    if (Lok->Bedienung.Autopilot && h.TuerFreigabe) {
        if (TuerSystem == TTuerSystem::TB0)
            TuerenLoslassen();
        else if (h.Tuerzustand == TTuerzustand::Abfahrbereit)
            TuerenDruecken();
    }
    if (h.Tuerzustand == TTuerzustand::SchliessenAngekuendigt)
        h.Tuerzustand = TTuerzustand::SchliessenAngefordert;
}

void TZug::AnrueckSignaleSchalten(TStrElement* Start, float MaxWeg) {
    double summe = 0;
    Schleifenwaechter<TStrElement> waechter;
    for (TStrElement* e = Start; e && !waechter.schonBesucht(e); e = e->AktNachfolger) {
        if (e->Ereignis == ereignis::ScanEnde || !(summe < MaxWeg) ||
            (e->HatHauptsignal() && e->KombiSignal->AktGeschw == 0))
            break;
        if (e->Signal && e->Ereignis == ereignis::AnrueckSignal)
            e->Signal->Stellen(2);
        summe += e->Laenge;
    }
}

void TZug::ZielPruefen() {
    TFahrplanEintrag* R = zeile(Fahrplan, Halt.AktFahrplanZeile);
    if (!R || !ElementVorn)
        return;
    // A main signal at stop within 180 m that belongs to the row's station and one of its tracks.
    auto amZielsignal = [&] {
        TStrElement* e = ElementVorn;
        bool halt = false;
        bool fahrt = false;
        StreckeBisHaltMessen(e, halt, fahrt, false, false, 180);
        if (!halt)
            return false;
        const TKombiSignal& s = *e->KombiSignal;
        return s.Blockname == R->Bahnhof &&
               std::find(R->Gleise.begin(), R->Gleise.end(), s.Gleis) != R->Gleise.end();
    };
    const auto letzte = static_cast<std::int32_t>(Fahrplan.size()) - 1;
    if (Halt.AktFahrplanZeile == letzte) {
        if (!Halt.ZielErreicht && amZielsignal())
            Halt.ZielErreicht = true;
        if (Halt.ZielErreicht && SimulierteZeit() > R->Abfahrt)
            Entfernen();
    } else if (R->Aktionen && !R->Aktionen->empty() && amZielsignal()) {
        AktionZeile = Halt.AktFahrplanZeile;
    }
}

void TZug::PlanhaltPruefen() {
    const TFahrplanEintrag* R = zeile(Fahrplan, Halt.HaltZeile);
    if (!Reisezug || !R || !ElementHinten || stationsname(*ElementHinten) != R->Bahnhof)
        return;
    naechsteHaltzeile(*this);
    Halt.HaltepunktBekannt = false;
    Halt.HaltepunktAbstand = -1;
    FahrtenschreiberEintrag("", "Planhalt im Bahnhof verfehlt", -1, TFahrtenschreiberArt::PlanhaltVerfehlt);
    HaltepunktSuchen();
}

void TZug::FahrplanzeileWeiterschalten() {
    const TFahrplanEintrag* R = zeile(Fahrplan, Halt.HaltZeile);
    const TStrElement* S = HauptsignalBisHaltSuchen(ElementHinten);
    if (!R || !S || R->Ankunft == 0)
        return;
    // The signal belongs to the stop's station but has no route into it: the train does not stop there.
    const TKombiSignal& signal = *S->KombiSignal;
    if (!signal.FahrstrasseNach(R->Bahnhof) && signal.Blockname == R->Bahnhof &&
        Halt.HaltZeile < static_cast<std::int32_t>(Fahrplan.size()) - 1)
        ++Halt.HaltZeile;
}

void TZug::BetriebsstelleAufzeichnen() {
    if (ElementVorn)
        FahrtenschreiberEintrag(stationsname(*ElementVorn), "", -1, TFahrtenschreiberArt::Positionszeile);
}

void TZug::GeschwindigkeitUebernehmen() {
    Bewegung.SignalGeschwindigkeitGilt = false;
    Bewegung.SignalGeschwindigkeit = -1;
    if (ElementVorn && ElementVorn->Vmax >= 0)
        Bewegung.ErlaubteGeschwindigkeit = std::min(Vmax, ElementVorn->Vmax + Sicherung.ZUBZuschlag);
}

} // namespace tavo
