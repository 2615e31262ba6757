#pragma once

#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "support/FahrtAufzeichnung.h"
#include "support/Fahrversuch.h"
#include "support/StreckeBauer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavo::testing {

// A straight line of 10 m elements along x with track events where a test puts them, and a train on it
// that keeps the speed the test gives it: a train without mass is moved by no force, so every step of
// the protection can be watched at a known speed and place. The test owns the clock; a step is 100 ms,
// and the driving record of the train is written.
class Sicherungsfahrt {
public:
    static constexpr float kElementlaenge = 10;
    static constexpr int kElemente = 800;
    static constexpr std::int32_t kStreckenVmax = 250;
    static constexpr double kSchritt = 0.1; // s

    Sicherungsfahrt(const Sicherungsfahrt&) = delete;
    Sicherungsfahrt& operator=(const Sicherungsfahrt&) = delete;
    Sicherungsfahrt() {
        for (int i = 0; i < kElemente; ++i)
            bauer.gerade(kElementlaenge).vmax(kStreckenVmax);
        bauer.verknuepfen();
        simulation.Schrittweite = static_cast<float>(kSchritt * 1000);
    }

    // The event acts where the train's head (or its rear) reaches `meter`, a multiple of 10.
    void ereignis(double meter, std::int16_t code) { element(meter).Ereignis = code; }
    TStrElement& element(double meter) { return bauer[static_cast<std::int32_t>(meter / kElementlaenge)]; }

    // Puts the train, of no length, at the start of the line with this protection and vigilance, as a
    // train is set up when it is placed. The tests go through the systems by their codes.
    void aufgleisen(std::uint8_t pzbTyp, const std::string& pzbZeile = "O", std::uint8_t sifaTyp = 0) {
        zug.Initialisieren();
        zug.Aufzeichnen = true;
        TLok& lok = *zug.Lok;
        lok.PZBTyp = TPZBTyp(pzbTyp);
        lok.SifaTyp = TSifaTyp(sifaTyp);
        lok.SifaZeiten = SifaZeitenFuer(lok.SifaTyp);
        lok.Vmax = 200;
        zug.Vmax = 200;
        zug.PZBZeile = pzbZeile;
        zug.ElementVorn = zug.ElementHinten = &bauer[1];
        zug.PositionVorn = zug.PositionHinten = bauer[1].Anfang;
        zug.Bremsen.HLLDruck = 5;
        zug.StreckenVmaxSetzen();
        zug.PZBZugdatenSetzen();
        zug.ZugbeeinflussungZuruecksetzen();
        zug.SifaStarten();
    }

    void schritt() {
        uhr.weiter(kSchritt);
        zug.SchrittRechnen();
    }
    // Runs at `kmh` until the head has reached `meter` from the start of the line.
    void fahrenBis(double kmh, double meter) {
        zug.Bewegung.Geschwindigkeit = static_cast<float>(kmh / 3.6);
        while (kopf() < meter)
            schritt();
    }
    // Runs at `kmh`, or stands, for this many seconds.
    void sekunden(double kmh, double s) {
        zug.Bewegung.Geschwindigkeit = static_cast<float>(kmh / 3.6);
        for (int i = 0; i < static_cast<int>(s / kSchritt + 0.5); ++i)
            schritt();
    }
    // One step of the motion alone in which the speed goes from `vorher` to `nachher` km/h, as traction or
    // brakes would change it.
    void beschleunigen(double vorher, double nachher) {
        zug.Bewegung.Geschwindigkeit = static_cast<float>(vorher / 3.6);
        zug.Masse = 1000;
        zug.Antrieb.Zugkraft = static_cast<float>((nachher - vorher) / 3.6 / kSchritt * zug.Masse);
        zug.GeschwindigkeitIntegrieren();
        zug.Masse = 0;
        zug.Antrieb.Zugkraft = 0;
    }
    // The train starts from a stand, as it does in the first step of a run.
    void anfahren() { beschleunigen(0, 1); }

    double kopf() const { return zug.PositionVorn.x; }
    bool bremst() const { return zug.Betriebsende.ZwangsbremsungAktiv; }
    const std::string& meldung() const { return zug.Betriebsende.ZwangsbremsungText; }
    // The messages of the forced brakings in the driving record.
    std::vector<std::string> zwangsbremsungen() const {
        std::vector<std::string> meldungen;
        for (const Eintrag& e : aufzeichnung.eintraege())
            if (e.art == 5 || e.art == 6)
                meldungen.push_back(e.meldung);
        return meldungen;
    }
    // Runs at `kmh` until a forced braking starts, at most `bisMeter`; returns the head's place then, or
    // -1 when none started.
    double fahrenBisZwangsbremsung(double kmh, double bisMeter) {
        zug.Bewegung.Geschwindigkeit = static_cast<float>(kmh / 3.6);
        while (kopf() < bisMeter) {
            schritt();
            if (bremst())
                return kopf();
        }
        return -1;
    }
    // The same over time, at a stand or running: the seconds until it starts, or -1.
    double sekundenBisZwangsbremsung(double kmh, double hoechstens) {
        zug.Bewegung.Geschwindigkeit = static_cast<float>(kmh / 3.6);
        for (double t = kSchritt; t < hoechstens + kSchritt / 2; t += kSchritt) {
            schritt();
            if (bremst())
                return t;
        }
        return -1;
    }
    // Presses a button for one step.
    void wachsam() {
        zug.PZBWachsamDruecken();
        schritt();
        zug.PZBWachsamLoslassen();
    }
    void frei() {
        zug.PZBFreiDruecken();
        schritt();
        zug.PZBFreiLoslassen();
    }
    // The brake pipe is vented, as it is under a forced braking.
    void leitungLeer() { zug.Bremsen.HLLDruck = 0; }

    TSimulation simulation;
    Testuhr uhr;
    StreckeBauer bauer;
    TZug zug;
    FahrtAufzeichnung aufzeichnung{zug};
};

} // namespace tavo::testing
