// Continuous cab signalling ("LZB80 / I80", protection type 9 under LZBAktiv) and the tilting-train
// supervision "ZUB122": the train is held to the target speed the look-ahead computes, and an announced
// end of cab signalling must be acknowledged before the train falls back to intermittent protection.

#include "model/train/Zug.h"

#include "model/protection/ZugSicherungTypen.h"

namespace tavo {

using namespace zugsicherung;

namespace {

// Above the target speed by 7 km/h the supervision brakes, by 3 km/h it warns.
constexpr float kBremsAbstand = 1.9444444f; // m/s
constexpr float kWarnAbstand = 0.8333333f;  // m/s
// The end of cab signalling is announced this far ahead and must be acknowledged within the time.
constexpr float kEndeWarnweg = 1700;     // m
constexpr double kEndeQuittierZeit = 10; // s
// The autopilot, or the beginner's cab, acknowledges this long before the deadline.
constexpr double kSelbstQuittierung = 5; // s

} // namespace

void TZug::LZBUeberwachen() {
    TZugSicherung& z = Sicherung;
    const float v = Bewegung.Geschwindigkeit;
    // The braking lasts only while the overspeed does; it is no forced braking.
    if (v > z.LZBSollgeschw + kBremsAbstand) {
        z.Ueberwachungsbremsung = true;
        if (!Anfaenger)
            Lok->Bedienung.Traktionssperre = true;
    } else {
        z.Ueberwachungsbremsung = false;
    }
    z.Ueberwachungswarnung = v > z.LZBSollgeschw + kWarnAbstand;
}

void TZug::LZBEndeSchritt() {
    TZugSicherung& z = Sicherung;
    const TDateTime jetzt = SimulierteZeit();
    if (z.LZBEndeAbstand < kEndeWarnweg && z.LZBEndeAngekuendigt) {
        z.LZBEndeQuittierFrist = jetzt + sekunden(kEndeQuittierZeit);
        z.PZBHupeBis = jetzt + sekunden(1);
        z.LZBEndeAngekuendigt = false;
    }

    if (z.LZBEndeQuittierFrist != 0) {
        if (jetzt > z.LZBEndeQuittierFrist)
            Zwangsbremsung("LZB-Ende nicht quittiert (PZB-Frei-Taste)", kArtZugbeeinflussung);
        const bool autopilot = Lok->Bedienung.Autopilot;
        if ((autopilot || Anfaenger) && jetzt + sekunden(kSelbstQuittierung) > z.LZBEndeQuittierFrist) {
            // The autopilot lets its buttons go at the start of the next step; a beginner's button must not
            // stay held in the cab after it acknowledged by itself.
            const bool gehalten = z.PZBFreiGedrueckt;
            PZBFreiDruecken();
            if (!autopilot && !gehalten)
                PZBFreiLoslassen();
        }
    }

    if (z.LZBEndeAbstand < 0) {
        z.LZBAktiv = false;
        z.LZBEndeAbstand = 0;
        Vorschau.LZBBremsWarnung = false;
        Vorschau.LZBVorWarnung = false;
        Vorschau.LZBWarnFrist = 0;
        if (!Fortgeschritten)
            Lok->Bedienung.AFBNullstellungszwang = true;
    }
}

} // namespace tavo
