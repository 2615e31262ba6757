// "SBB-Signum" (protection type 10): warning and stop events, the acknowledgement with its lock-out, the
// command button with the command run, and the release of a Signum braking. Signum works the PZB buttons
// and shows its states in the PZB fields.

#include "model/protection/Zugsicherung.h"

#include "model/protection/ZugSicherungTypen.h"
#include "model/route/Ereigniscodes.h"

namespace tavo {

using namespace zugsicherung;

namespace {

// A warning must be acknowledged within this time; a press in the first half second does not count.
constexpr double kWachsamZeit = 5;      // s
constexpr double kSperrzeit = 0.5;      // s
constexpr double kQuittungsanzeige = 6; // s the acknowledgement is shown
constexpr double kQuittungston = 2;     // s of the acknowledge tone at the start of it
constexpr double kBefehlsanzeige = 0.5; // s
constexpr double kFreigabeanzeige = 2;  // s
constexpr float kBefehlsgrenze = 12.5f; // m/s, 45 km/h
// A command run above 45 km/h must be back below it within this time.
constexpr double kBefehlsfahrtFrist = 5; // s

} // namespace

void TZugSicherung::SignumEreignis(std::int32_t Code) {
    if (zug_.Lok().PZBTyp != TPZBTyp::Signum)
        return;
    if (Code == ereignis::SignumWarnung) {
        PZBHupeWachsam = true;
        PZB1000HzMelder = true;
        PZBWachsamFrist = zug_.Jetzt() + sekunden(kWachsamZeit);
    } else if (Code == ereignis::SignumHalt) {
        if (zug_.Lok().Bedienung.Autopilot && kmh() < kBefehlsgrenzeKmh)
            PZBBefehlDruecken();
        if (!PZBBefehlGedrueckt || kmh() > kBefehlsgrenzeKmh) {
            PZB500HzMelder = true;
            zwangsbremsung("Signum Halt");
        }
    }
}

void TZugSicherung::GeschwindigkeitGeaendert(double vAlt, double v) {
    if (zug_.Lok().PZBTyp != TPZBTyp::Signum)
        return;
    if (!PZBBefehlGedrueckt) {
        PZBHaltFrist = 0;
    } else if (vAlt >= kBefehlsgrenze && v < kBefehlsgrenze && PZBHaltFrist != 0) {
        PZBHaltFrist = 0;
        PZBHupeBefehl = false;
        PZB1000HzMelder = false;
    } else if (vAlt < kBefehlsgrenze && v > kBefehlsgrenze) {
        PZBHaltFrist = zug_.Jetzt() + sekunden(kBefehlsfahrtFrist);
        PZBHupeBefehl = true;
        PZB1000HzMelder = true;
    }
}

void TZugSicherung::SignumWachsamDruecken() {
    const TDateTime jetzt = zug_.Jetzt();
    if (PZBWachsamFrist != 0 && jetzt + sekunden(kWachsamZeit - kSperrzeit) > PZBWachsamFrist) {
        PZBWachsamFrist = 0;
        PZBHupeWachsam = false;
        PZB1000HzBeeinflusst = true;
        Ueberwachungswarnung = true;
        PZB1000HzEnde = jetzt + sekunden(kQuittungsanzeige);
    }
}

void TZugSicherung::SignumBefehlDruecken() {
    if (zug_.Geschwindigkeit() < kBefehlsgrenze) {
        PZBHupeBefehl = true;
        PZB1000HzMelder = true;
        SignumBefehlBis = zug_.Jetzt() + sekunden(kBefehlsanzeige);
    }
}

void TZugSicherung::SignumBefehlLoslassen() {
    SignumBefehlBis = 0;
    PZB1000HzMelder = false;
    PZB1000HzBeeinflusst = false;
    PZBHupeBefehl = false;
}

void TZugSicherung::SignumFreigeben(TDateTime jetzt) {
    if (!(kmh() < kBefehlsgrenzeKmh) || !zugbeeinflussungBremst())
        return;
    zug_.ZwangsbremsungBeenden();
    PZBHupeWachsam = false;
    PZB1000HzMelder = false;
    PZBHupeBefehl = false;
    PZB500HzMelder = true;
    Ueberwachungswarnung = true;
    PZB1000HzBeeinflusst = true;
    PZBMelderBis = jetzt + sekunden(kFreigabeanzeige);
}

void TZugSicherung::SignumSchritt() {
    const TDateTime jetzt = zug_.Jetzt();

    // The command run: the motion step starts the grace time when the train accelerates through 45 km/h.
    if (kmh() > kBefehlsgrenzeKmh && PZBHaltFrist != 0 && jetzt > PZBHaltFrist) {
        PZB500HzMelder = true;
        zwangsbremsung("Signum Befehlsfahrt - max. 45 km/h");
    }

    if (PZB1000HzEnde != 0) {
        if (jetzt > PZB1000HzEnde - sekunden(kQuittungsanzeige - kQuittungston))
            Ueberwachungswarnung = false;
        if (jetzt > PZB1000HzEnde) {
            PZB1000HzEnde = 0;
            PZB1000HzMelder = false;
            PZB1000HzBeeinflusst = false;
        }
    }

    if (zug_.Lok().Bedienung.Autopilot && PZBWachsamFrist != 0)
        PZBWachsamDruecken();
    if (PZBWachsamFrist != 0 && jetzt > PZBWachsamFrist) {
        PZBWachsamFrist = 0;
        PZB500HzMelder = true;
        zwangsbremsung("Signum Warnung");
    }

    if (SignumBefehlBis != 0 && jetzt > SignumBefehlBis) {
        SignumBefehlBis = 0;
        PZBHupeBefehl = false;
        PZB1000HzMelder = false;
    }

    // The indication of a release ends by itself, whether "Frei" is still held or not.
    if (PZBMelderBis != 0 && jetzt > PZBMelderBis) {
        PZB500HzMelder = false;
        Ueberwachungswarnung = false;
        PZB1000HzBeeinflusst = false;
        PZBMelderBis = 0;
    }
}

} // namespace tavo
