// Placing a train of the timetable on the track when its time has come: at its start element, when the
// track up to the next main signal is free, shortened to fit before that signal, and at its first station
// set into the platform with its doors released.

#include "model/train/Zug.h"

#include "model/common/Schleifenwaechter.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/StreckenNetz.h"
#include "platform/UserDialogs.h"

#include <algorithm>

namespace tavo {

namespace {

// The walk from the start element to the next main signal: its elements, their length after the start
// element, and where the station's start and end lie on it.
struct Aufgleisstrecke {
    std::vector<TStrElement*> elemente;
    double D = 0;
    double D1 = 0;
    double D2 = 0;
    bool frei = true;
};

Aufgleisstrecke vermessen(TStrElement& start) {
    Aufgleisstrecke s;
    bool anfangGefunden = false;
    // A path that runs in a circle without a main signal ends where it closes.
    Schleifenwaechter<TStrElement> waechter;
    for (TStrElement* e = &start; e; e = e->AktNachfolger) {
        if (e != &start) {
            if (waechter.schonBesucht(e))
                break;
            s.D += e->Laenge;
            if (e->Ereignis == ereignis::BahnhofAnfang && !anfangGefunden) {
                anfangGefunden = true;
                s.D1 = s.D;
            }
            if (e->Ereignis == ereignis::BahnhofEnde)
                s.D2 = s.D;
        }
        s.elemente.push_back(e);
        if (e->Register && *e->Register == 1)
            s.frei = false;
        if (e->HatHauptsignal())
            break;
    }
    return s;
}

} // namespace

bool TZug::Aufgleisen(TStrElement& Startelement) {
    const Aufgleisstrecke strecke = vermessen(Startelement);
    if (!strecke.frei)
        return false;

    if (Fahrplan.empty() || Fahrplan.front().Gleise.empty()) {
        meldung(
            "Beim " + Gattung + " " + Zugnummer +
                " ist im ersten Fahrplaneintrag kein Gleis angegeben. Der Zug kann so nicht gefahren werden "
                "und wird entfernt.",
            MessageIcon::Error);
        Entfernen();
        return false;
    }

    double versatz = 0;
    const TFahrplanEintrag& erste = Fahrplan.front();
    std::string gleis;
    std::string blockname;
    NaechstesHauptsignalName(Startelement, gleis, blockname);
    if (blockname == erste.Bahnhof && gleis == erste.Gleise.front()) {
        Halt.AktFahrplanZeile = 0;
        if (Reisezug) {
            versatz = std::max(0.0, std::min(strecke.D2, Laenge / 2.0 + strecke.D1) - Laenge);
            Halt.PlanhaltAktiv = true;
            Halt.Tuerzustand = TTuerzustand::Offen;
            if (TuerSystem == TTuerSystem::ICE || TuerSystem == TTuerSystem::Selbstabfertigung)
                TuerenDruecken();
        }
        Bewegung.ErlaubteGeschwindigkeit = std::min(Startelement.Vmax, Vmax);
        FahrtenschreiberEintrag(erste.Bahnhof, "", erste.Abfahrt, TFahrtenschreiberArt::Positionszeile);
    }

    for (TStrElement* e : strecke.elemente) {
        if (e->Register)
            *e->Register = 1;
        const bool letztes = e == strecke.elemente.back();
        if (e->Signal && (letztes || e->Ereignis != ereignis::AnrueckSignal))
            e->Signal->Stellen(letztes ? 1 : 2);
    }

    auto anAnfang = [&](TFahrzeug& f) {
        f.ElementVorn = &Startelement;
        f.ElementHinten = &Startelement;
        f.PositionVorn = Startelement.Anfang;
        f.PositionHinten = Startelement.Anfang;
    };
    anAnfang(*this);
    anAnfang(*Lok);
    for (auto& w : Waggons)
        anAnfang(*w);
    Fahrweg.AufloesungsElement = &Startelement;
    Vorschau.Zielgeschwindigkeit = 0;

    if (Laenge > strecke.D) {
        meldung(
            "Beim " + Gattung + " " + Zugnummer +
                " werden Waggons abgehängt, da die Aufgleisstrecke bis zum nächsten Hauptsignal zu kurz ist.",
            MessageIcon::Warning);
        // Dropped waggons leave the scene with their models.
        while (Laenge > strecke.D && !Waggons.empty()) {
            Laenge -= Waggons.back()->Laenge;
            Waggons.back()->Freigeben();
            Waggons.pop_back();
        }
    }
    Vorschau.ScanElement = ElementVorn;

    const auto v = static_cast<float>(versatz);
    Fahrweg.Aufgleisend = true;
    PunktVerschieben(ElementVorn, PositionVorn, Laenge + v, true, false, false);
    PunktVerschieben(ElementHinten, PositionHinten, v, false, true, false);
    Fahrweg.Aufgleisend = false;
    PunktVerschieben(Lok->ElementVorn, Lok->PositionVorn, Laenge + v, false, false, false);
    float R = Laenge - Lok->Laenge;
    PunktVerschieben(Lok->ElementHinten, Lok->PositionHinten, R + v, false, false, false);
    for (auto& w : Waggons) {
        PunktVerschieben(w->ElementVorn, w->PositionVorn, R + v, false, false, false);
        R -= w->Laenge;
        PunktVerschieben(w->ElementHinten, w->PositionHinten, R + v, false, false, false);
    }

    Bewegung.GefahreneMeter = 0;
    Bewegung.FahrwegAnforderung = true;
    ZugNeuAufbauen();
    return true;
}

} // namespace tavo
