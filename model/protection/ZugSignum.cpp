// "SBB-Signum" (protection type 10): warning and stop events, the acknowledgement with its lock-out, the
// command button with the command run, and the release of a Signum braking. Signum works the PZB buttons
// and shows its states in the PZB fields.

#include "model/train/Zug.h"

#include "model/protection/ZugSicherungTypen.h"

namespace tavo {

using namespace zugsicherung;

namespace {

constexpr std::int32_t kWarnung = 3024;
constexpr std::int32_t kHalt = 3025;
// A warning must be acknowledged within this time; a press in the first half second does not count.
constexpr double kWachsamZeit = 5;      // s
constexpr double kSperrzeit = 0.5;      // s
constexpr double kQuittungsanzeige = 6; // s the acknowledgement is shown
constexpr double kQuittungston = 2;     // s of the acknowledge tone at the start of it
constexpr double kBefehlsanzeige = 0.5; // s
constexpr double kFreigabeanzeige = 2;  // s
constexpr float kBefehlsgrenze = 12.5f; // m/s, 45 km/h

} // namespace

void TZug::SignumEreignis(std::int32_t Code) {
    if (Lok->PZBTyp != kSignum)
        return;
    TZugSicherung& z = Sicherung;
    if (Code == kWarnung) {
        z.PZBHupeWachsam = true;
        z.PZB1000HzMelder = true;
        z.PZBWachsamFrist = SimulierteZeit() + sekunden(kWachsamZeit);
    } else if (Code == kHalt) {
        if (Lok->Bedienung.Autopilot && kmh(*this) < kBefehlsgrenzeKmh)
            PZBBefehlDruecken();
        if (!z.PZBBefehlGedrueckt || kmh(*this) > kBefehlsgrenzeKmh) {
            z.PZB500HzMelder = true;
            Zwangsbremsung("Signum Halt", kArtZugbeeinflussung);
        }
    }
}

void TZug::SignumWachsamDruecken() {
    TZugSicherung& z = Sicherung;
    const TDateTime jetzt = SimulierteZeit();
    if (z.PZBWachsamFrist != 0 && jetzt + sekunden(kWachsamZeit - kSperrzeit) > z.PZBWachsamFrist) {
        z.PZBWachsamFrist = 0;
        z.PZBHupeWachsam = false;
        z.PZB1000HzBeeinflusst = true;
        z.Ueberwachungswarnung = true;
        z.PZB1000HzEnde = jetzt + sekunden(kQuittungsanzeige);
    }
}

void TZug::SignumBefehlDruecken() {
    TZugSicherung& z = Sicherung;
    if (Bewegung.Geschwindigkeit < kBefehlsgrenze) {
        z.PZBHupeBefehl = true;
        z.PZB1000HzMelder = true;
        z.SignumBefehlBis = SimulierteZeit() + sekunden(kBefehlsanzeige);
    }
}

void TZug::SignumBefehlLoslassen() {
    TZugSicherung& z = Sicherung;
    z.SignumBefehlBis = 0;
    z.PZB1000HzMelder = false;
    z.PZB1000HzBeeinflusst = false;
    z.PZBHupeBefehl = false;
}

void TZug::SignumFreigeben(TDateTime jetzt) {
    TZugSicherung& z = Sicherung;
    if (!(kmh(*this) < kBefehlsgrenzeKmh) || !zugbeeinflussungBremst(*this))
        return;
    Betriebsende.ZwangsbremsungAktiv = false;
    Betriebsende.ZwangsbremsungArt = 0;
    z.PZBHupeWachsam = false;
    z.PZB1000HzMelder = false;
    z.PZBHupeBefehl = false;
    z.PZB500HzMelder = true;
    z.Ueberwachungswarnung = true;
    z.PZB1000HzBeeinflusst = true;
    z.PZBMelderBis = jetzt + sekunden(kFreigabeanzeige);
}

void TZug::SignumSchritt() {
    TZugSicherung& z = Sicherung;
    const TDateTime jetzt = SimulierteZeit();

    // The command run: the motion step starts the grace time when the train accelerates through 45 km/h.
    if (kmh(*this) > kBefehlsgrenzeKmh && z.PZBHaltFrist != 0 && jetzt > z.PZBHaltFrist) {
        z.PZB500HzMelder = true;
        Zwangsbremsung("Signum Befehlsfahrt - max. 45 km/h", kArtZugbeeinflussung);
    }

    if (z.PZB1000HzEnde != 0) {
        if (jetzt > z.PZB1000HzEnde - sekunden(kQuittungsanzeige - kQuittungston))
            z.Ueberwachungswarnung = false;
        if (jetzt > z.PZB1000HzEnde) {
            z.PZB1000HzEnde = 0;
            z.PZB1000HzMelder = false;
            z.PZB1000HzBeeinflusst = false;
        }
    }

    if (Lok->Bedienung.Autopilot && z.PZBWachsamFrist != 0)
        PZBWachsamDruecken();
    if (z.PZBWachsamFrist != 0 && jetzt > z.PZBWachsamFrist) {
        z.PZBWachsamFrist = 0;
        z.PZB500HzMelder = true;
        Zwangsbremsung("Signum Warnung", kArtZugbeeinflussung);
    }

    if (z.SignumBefehlBis != 0 && jetzt > z.SignumBefehlBis) {
        z.SignumBefehlBis = 0;
        z.PZBHupeBefehl = false;
        z.PZB1000HzMelder = false;
    }

    // The indication of a release ends by itself, whether "Frei" is still held or not.
    if (z.PZBMelderBis != 0 && jetzt > z.PZBMelderBis) {
        z.PZB500HzMelder = false;
        z.Ueberwachungswarnung = false;
        z.PZB1000HzBeeinflusst = false;
        z.PZBMelderBis = 0;
    }
}

} // namespace tavo
