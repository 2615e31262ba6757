// Continuous cab signalling ("LZB80 / I80", protection type 9 under LZBAktiv) and the tilting-train
// supervision "ZUB122": the train is held to the target speed the look-ahead computes, and an announced
// end of cab signalling must be acknowledged before the train falls back to intermittent protection.

#include "model/protection/Zugsicherung.h"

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
// Past a ZUB lock magnet the PZB magnets are ignored for this distance.
constexpr float kZUBSperrweg = 150; // m

} // namespace

void TZugSicherung::LZBBeginnen() {
    if (zug_.Lok().PZBTyp == TPZBTyp::LZB80) {
        LZBAktiv = true;
        ZUBAktiv = false;
    }
}

void TZugSicherung::ZUBBeginnen() {
    if (!LZBAktiv && zug_.Lok().ZUBTyp != TZUBTyp::Ohne)
        ZUBAktiv = true;
}

void TZugSicherung::ZUBBeenden() {
    ZUBAktiv = false;
    ZUBZuschlag = 0;
    ZUBSperrweg = 0;
    // The supervision braking and its warning were ZUB's; where the intermittent protection does not
    // decide them again in every step, nothing else would end them.
    Ueberwachungsbremsung = false;
    Ueberwachungswarnung = false;
    zug_.LZBWarnungenBeenden();
}

void TZugSicherung::ZUBSperren() {
    if (ZUBAktiv)
        ZUBSperrweg = kZUBSperrweg;
}

void TZugSicherung::ZUBZuschlagAnheben(std::int32_t Zuschlag) {
    if (ZUBAktiv && Zuschlag > ZUBZuschlag)
        ZUBZuschlag = Zuschlag;
}

void TZugSicherung::ZUBZuschlagSenken(std::int32_t Zuschlag) {
    if (ZUBAktiv && Zuschlag < ZUBZuschlag)
        ZUBZuschlag = Zuschlag;
}

void TZugSicherung::LZBEndeAnkuendigen(float Abstand) {
    if (LZBEndeAbstand > 0)
        return;
    LZBEndeAbstand = Abstand;
    LZBEndeAngekuendigt = true;
}

void TZugSicherung::LZBEndeWiederherstellen(float Abstand, bool Angekuendigt) {
    LZBEndeAbstand = Abstand;
    LZBEndeAngekuendigt = Angekuendigt;
}

void TZugSicherung::LZBUeberwachen() {
    const float v = zug_.Geschwindigkeit();
    // The braking lasts only while the overspeed does; it is no forced braking.
    if (v > LZBSollgeschw + kBremsAbstand) {
        Ueberwachungsbremsung = true;
        if (!zug_.Anfaenger())
            zug_.TraktionSperren();
    } else {
        Ueberwachungsbremsung = false;
    }
    Ueberwachungswarnung = v > LZBSollgeschw + kWarnAbstand;
}

void TZugSicherung::LZBEndeSchritt() {
    const TDateTime jetzt = zug_.Jetzt();
    if (LZBEndeAbstand < kEndeWarnweg && LZBEndeAngekuendigt) {
        LZBEndeQuittierFrist = jetzt + sekunden(kEndeQuittierZeit);
        PZBHupeBis = jetzt + sekunden(1);
        LZBEndeAngekuendigt = false;
    }

    if (LZBEndeQuittierFrist != 0) {
        if (jetzt > LZBEndeQuittierFrist)
            zwangsbremsung("LZB-Ende nicht quittiert (PZB-Frei-Taste)");
        const bool autopilot = zug_.Lok().Bedienung.Autopilot;
        if ((autopilot || zug_.Anfaenger()) && jetzt + sekunden(kSelbstQuittierung) > LZBEndeQuittierFrist) {
            // The autopilot lets its buttons go at the start of the next step; a beginner's button must not
            // stay held in the cab after it acknowledged by itself.
            const bool gehalten = PZBFreiGedrueckt;
            PZBFreiDruecken();
            if (!autopilot && !gehalten)
                PZBFreiLoslassen();
        }
    }

    if (LZBEndeAbstand < 0) {
        LZBAktiv = false;
        LZBEndeAbstand = 0;
        zug_.LZBWarnungenBeenden();
        if (!zug_.Fortgeschritten())
            zug_.AFBNullstellungErzwingen();
    }
}

} // namespace tavo
