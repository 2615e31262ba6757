#pragma once

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <memory>

namespace tavo::testing {

// What a test train is made of, with the figures of a diesel-electric locomotive and its coaches.
struct Zugvorgabe {
    TAntriebsart antriebsart = TAntriebsart::DieselelektrischDrehstrom;
    TFahrschalterTyp fahrschalter = TFahrschalterTyp::Standard;
    TVentilbauart ventil = TVentilbauart::D5D2;
    std::uint8_t bremsstellung = kBremsstellungP;
    int wagen = 5;
    std::int32_t vmax = 140; // km/h of every vehicle
    std::int32_t fahrstufen = 15;
    std::int32_t eBremsStufen = 0;
    std::int32_t eBremskraftMax = 0; // N
    std::int32_t afbStufen = 0;
};

// A locomotive with its coaches, composed as the train reader does it but without files: 80 t of
// locomotive and 45 t a coach, braked weights about 115 % of the mass in P.
inline std::unique_ptr<TZug> testzug(const Zugvorgabe& vorgabe = {}) {
    auto zug = std::make_unique<TZug>();
    TLok& lok = *zug->Lok;
    lok.Masse = 80000;
    lok.Laenge = 18;
    lok.Vmax = vorgabe.vmax;
    lok.Widerstandsflaeche = 10;
    lok.BremsgewichtG = 55000;
    lok.BremsgewichtP = 70000;
    lok.BremsgewichtR = 90000;
    lok.Loesebauart = TLoesebauart::Mehrloesig;
    lok.Antriebsart = vorgabe.antriebsart;
    lok.FahrschalterTyp = vorgabe.fahrschalter;
    lok.Leistung = 2'400'000;
    lok.Anfahrzugkraft = 250'000;
    lok.Reibungsmasse = 80000;
    lok.Haftwert = 1;
    lok.Wirkungsgrad = 0.85f;
    lok.Antriebsfaktor = 0.9f;
    lok.Nennspannung = 1000;
    lok.DrehzahlLeerlauf = 600;
    lok.DrehzahlMax = 1500;
    lok.DrehzahlSchalten = 1400;
    lok.Fahrstufen = vorgabe.fahrstufen;
    lok.Aufschaltzeit = 10;
    lok.EBremsStufen = vorgabe.eBremsStufen;
    lok.EBremskraftMax = vorgabe.eBremskraftMax;
    lok.AFBStufen = vorgabe.afbStufen;
    lok.ZusatzbremsdruckMax = 3.8f;
    lok.Fuehrerbremsventil.Ventilbauart = vorgabe.ventil;
    lok.Fuehrerbremsventil.Hebelstellung = vorgabe.ventil == TVentilbauart::Knorr ? kKnorrFahrt : kD5D2Fahrt;
    lok.Fuehrerbremsventil.Zieldruck = 5;
    lok.Zusatzbremsventil.Ventilbauart = TVentilbauart::Zusatzbremse;
    lok.Zusatzbremsventil.Hebelstellung = kZusatzbremseLoesen;
    for (int i = 0; i < vorgabe.wagen; ++i) {
        auto w = std::make_unique<TWaggon>();
        w->Masse = 45000;
        w->Laenge = 26.4f;
        w->Vmax = vorgabe.vmax;
        w->Widerstandsflaeche = 2;
        w->BremsgewichtG = 35000;
        w->BremsgewichtP = 50000;
        w->BremsgewichtR = 65000;
        w->MgBremsgewicht = 15000;
        w->Loesebauart = TLoesebauart::Mehrloesig;
        zug->Waggons.push_back(std::move(w));
    }
    zug->Initialisieren();
    zug->Bremse1.Bremsstellung = vorgabe.bremsstellung;
    zug->Bremse2.Bremsstellung = vorgabe.bremsstellung;
    zug->MaxBeschleunigung = 0.5f;
    zug->ZugNeuAufbauen();
    return zug;
}

// The simulated clock of a test: it stands until the test moves it on.
class Testuhr {
public:
    explicit Testuhr(TDateTime start = EncodeDate(2024, 5, 1) + EncodeTime(8, 0, 0, 0)) : jetzt_(start) {
        installClock([this] { return jetzt_; });
    }
    ~Testuhr() { installClock(nullptr); }
    Testuhr(const Testuhr&) = delete;
    Testuhr& operator=(const Testuhr&) = delete;

    void weiter(double sekunden) { jetzt_ += sekunden / kSecondsPerDay; }
    TDateTime jetzt() const { return jetzt_; }

private:
    TDateTime jetzt_;
};

// A train on a route built in code, placed with its rear at the start of an element and stepped with the
// clock, in a simulation of its own.
class Fahrversuch {
public:
    explicit Fahrversuch(float schrittweite = 100) { simulation.Schrittweite = schrittweite; }
    Fahrversuch(const Fahrversuch&) = delete;
    Fahrversuch& operator=(const Fahrversuch&) = delete;

    // Puts the train's rear at the start of `element` and rebuilds it from there.
    static void aufgleisen(TZug& zug, TStrElement& element, bool autopilot = true) {
        zug.ElementHinten = &element;
        zug.PositionHinten = element.Anfang;
        zug.Lok->Bedienung.Autopilot = autopilot;
        zug.ZugNeuAufbauen();
    }

    void schritt(TZug& zug) {
        zug.SchrittRechnen();
        uhr.weiter(simulation.Schrittweite / 1000.0);
    }

    TSimulation simulation;
    Testuhr uhr;
};

} // namespace tavo::testing
