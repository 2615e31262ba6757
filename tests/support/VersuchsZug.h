#pragma once

#include "model/train/Simulation.h"
#include "model/train/Zug.h"

#include <memory>

namespace tavo::testing {

// A train composed in code: a three-phase locomotive of 84 t (19.5 m, drag area 10 m², 6.4 MW, 250 kN,
// 10 notches run up in 2 s, adhesive mass 84 t with the adhesion value 0.9) and `wagen` coaches of 40 t
// (26.4 m, drag area 2 m²), every vehicle braked with its own mass in P; the locomotive's brake valves
// stand in "Fahrt" and "Lösen". Set up as a new train; placing it builds its sums.
inline void versuchszugEinrichten(TZug& zug, int wagen) {
    TLok& lok = *zug.Lok;
    lok.Antriebsart = TAntriebsart::ElektrischDrehstrom;
    lok.Masse = 84000;
    lok.Laenge = 19.5f;
    lok.Widerstandsflaeche = 10;
    lok.Vmax = 160;
    lok.Leistung = 6'400'000;
    lok.Anfahrzugkraft = 250'000;
    lok.Reibungsmasse = 84000;
    lok.Haftwert = 0.9f;
    lok.Fahrstufen = 10;
    lok.Aufschaltzeit = 2;
    lok.Nennspannung = 15000;
    lok.Wirkungsgrad = 0.9f;
    lok.Antriebsfaktor = 0.9f;
    lok.Stufenliste = {4.5f};
    lok.Loesebauart = TLoesebauart::Mehrloesig;
    lok.BremsgewichtP = 84000;
    lok.FuehrerstandOffset = {-2, 0, 3.5f};
    lok.Fuehrerbremsventil.Ventilbauart = TVentilbauart::D5D2;
    lok.Fuehrerbremsventil.Hebelstellung = kD5D2Fahrt;
    lok.Fuehrerbremsventil.Zieldruck = 5;
    lok.Zusatzbremsventil.Ventilbauart = TVentilbauart::Zusatzbremse;
    lok.Zusatzbremsventil.Hebelstellung = kZusatzbremseLoesen;
    for (int i = 0; i < wagen; ++i) {
        auto w = std::make_unique<TWaggon>();
        w->Masse = 40000;
        w->Laenge = 26.4f;
        w->Widerstandsflaeche = 2;
        w->Vmax = 160;
        w->Loesebauart = TLoesebauart::Mehrloesig;
        w->BremsgewichtP = 40000;
        zug.Waggons.push_back(std::move(w));
    }
    zug.Initialisieren();
    zug.Bremse1.Bremsstellung = kBremsstellungP;
}

// Places the train with its rear at `position` on `element` and builds it forward; its brakes are
// released (pipe and reservoirs charged, cylinders empty) and no route request is due for a long while.
inline void versuchszugAufgleisen(TZug& zug, TStrElement& element, const TVektor& position) {
    zug.ElementHinten = &element;
    zug.PositionHinten = position;
    zug.ZugNeuAufbauen();
    zug.Bremsen.HLLDruck = 5;
    for (TFahrzeugBremse* b : {&zug.Bremse1, &zug.Bremse2}) {
        b->Vorratsdruck = 5;
        b->Zylinderdruck = 0;
        b->Steuerventil = kSteuerventilLoesen;
    }
    TLok& lok = *zug.Lok;
    lok.Bremsen.Zusatzbremsdruck = 0;
    lok.Fuehrerbremsventil.Hebelstellung = kD5D2Fahrt;
    lok.Fuehrerbremsventil.SollDruckSetzen();
    zug.Bewegung.NaechsteAnforderungMeter = 1'000'000'000;
    zug.Bewegung.NaechsteAnforderungZeit = SimulierteZeit() + 365;
}

} // namespace tavo::testing
