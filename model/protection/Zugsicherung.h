#pragma once

#include "model/common/VektorRechnung.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <string>

// Train protection and vigilance of one train: intermittent protection (the Indusi and PZB types and
// PZ80), continuous cab signalling, ZUB, Signum and the vigilance device, with the state they keep. The
// train holds one and forwards its protection entry points to it; the protection sees the train only
// through TGesicherterZug.
namespace tavo {

class TStrElement;

// Who started a forced braking.
enum class TZwangsbremsungArt : std::uint8_t {
    Keine = 0,
    Zugbeeinflussung = 1, // train protection
    Sifa = 2,             // vigilance
    Sonstige = 3,         // track events, crashes, the engine's overspeed protection
};

// What train protection and vigilance see of the train they ride on.
class TGesicherterZug {
public:
    virtual ~TGesicherterZug() = default;

    // The level of the ride, and whether simulated time runs faster than real time.
    virtual bool Anfaenger() const = 0;
    virtual bool Fortgeschritten() const = 0;
    virtual bool Zeitraffer() const = 0;
    // The simulated date-time.
    virtual TDateTime Jetzt() const = 0;

    // The leading vehicle: its protection and vigilance equipment, its top speed, the autopilot.
    virtual const TLok& Lok() const = 0;
    // The vigilance device's deadlines, kept with the leading vehicle.
    virtual TLokSifa& Sifafristen() = 0;
    // The category line of the train file.
    virtual const std::string& PZBZeile() const = 0;

    virtual float Geschwindigkeit() const = 0; // m/s
    virtual float HLLDruck() const = 0;        // bar, brake pipe
    // Where the head is: its element and position.
    virtual const TStrElement* Kopfelement() const = 0;
    virtual const TVektor& Kopfposition() const = 0;

    virtual bool ZwangsbremsungAktiv() const = 0;
    virtual TZwangsbremsungArt ZwangsbremsungArt() const = 0;
    virtual void Zwangsbremsung(const std::string& Meldung, TZwangsbremsungArt Art) = 0;
    virtual void ZwangsbremsungBeenden() = 0;
    // Locks traction until the controller is back at zero; forces the AFB lever back to zero.
    virtual void TraktionSperren() = 0;
    virtual void AFBNullstellungErzwingen() = 0;

    // A look-ahead target announced at the head: a distance target of Wert metres or a time target due
    // in Wert days.
    virtual void ZielEintragen(bool Wegziel, std::int32_t Geschwindigkeit, double Wert) = 0;
    // The cab-signalling warnings of the look-ahead end.
    virtual void LZBWarnungenBeenden() = 0;
};

// The protection and vigilance of a train with their state. The cab, the driving record and the
// look-ahead read the state; only the look-ahead writes LZBSollgeschw, the braking curve it computes.
class TZugSicherung {
public:
    explicit TZugSicherung(TGesicherterZug& zug) : zug_(zug) {}
    TZugSicherung(const TZugSicherung&) = delete;
    TZugSicherung& operator=(const TZugSicherung&) = delete;

    // The category data from the leading vehicle's PZBTyp and the train's PZBZeile.
    void PZBZugdatenSetzen();
    // Clears the running state of train protection, cab signalling, ZUB and Signum, and arms the start
    // programme.
    void ZugbeeinflussungZuruecksetzen();
    // A change of direction arms the start programme again.
    void StartprogrammScharfschalten() { PZBStartprogramm = true; }

    // A track magnet of 500, 1000 or 2000 Hz acts on the train.
    void PZBMagnet(std::int32_t Frequenz);
    // The acknowledge ("Wachsam"), release ("Frei") and command ("Befehl") buttons. Pressing "Befehl"
    // while it is held lets it go, so that one key toggles it.
    void PZBWachsamDruecken();
    void PZBWachsamLoslassen();
    void PZBFreiDruecken();
    void PZBFreiLoslassen();
    void PZBBefehlDruecken();
    void PZBBefehlLoslassen();
    // What "Frei" does to the running monitoring.
    void PZBFreiAuswerten();
    // The autopilot presses the buttons for one step at a time: it lets go of what it pressed.
    void AutopilotTastenLoslassen();
    // "SBB-Signum" warning or stop event passed by the head.
    void SignumEreignis(std::int32_t Code);

    // Track events of cab signalling and ZUB: the start of cab signalling, the start and end of ZUB, the
    // stretch in which ZUB ignores magnets, and the speed allowances (km/h) the head raises and the rear
    // lowers again.
    void LZBBeginnen();
    void ZUBBeginnen();
    void ZUBBeenden();
    void ZUBSperren();
    void ZUBZuschlagAnheben(std::int32_t Zuschlag);
    void ZUBZuschlagSenken(std::int32_t Zuschlag);
    void ZUBZuschlagAufheben() { ZUBZuschlag = 0; }
    // A route set ahead ends cab signalling Abstand metres ahead of the head, unless an end is already
    // announced; a route taken back restores what was announced before.
    void LZBEndeAnkuendigen(float Abstand);
    void LZBEndeWiederherstellen(float Abstand, bool Angekuendigt);

    // The train starts from a stand: the vigilance deadlines move to now at least, and the start
    // programme runs when it is armed.
    void AusDemStandAnfahren();
    // The speed of the step changed from vAlt to v (m/s): a Signum command run is timed from 45 km/h.
    void GeschwindigkeitGeaendert(double vAlt, double v);
    // Counts the monitoring distances down by the distance of the step, m.
    void WegAbzaehlen(float s);

    // The per-step supervision of train protection, cab signalling, ZUB and Signum.
    void ZugbeeinflussungSchritt();

    // The vigilance device: started with the train; operated by the pedal (NurVerschieben false) or, at a
    // start from a stand, its deadlines only moved to now at least; one supervision step while moving.
    void SifaStarten();
    void SifaBedienen(bool NurVerschieben);
    void SifaDruecken();
    void SifaLoslassen();
    void SifaSchritt();

    // Category data from the train file's PZB line.
    std::int32_t PZBZugart = 0; // km/h
    std::int32_t PZB500HzGrenze = 0;
    double PZB1000HzZeit = 0; // a day fraction; for PZ80 metres
    std::int32_t PZBObereGeschwindigkeit = 0;
    std::int32_t PZBZwangsbremsGeschwindigkeit = 0;
    std::int32_t PZBAnzeigeGeschw = -1; // km/h shown; -1 none
    bool PZBStartprogramm = false;
    bool LZBAktiv = false;
    float LZBSollgeschw = 0; // m/s
    // Remaining monitoring distances of the 500 Hz and 1000 Hz magnets, m; counted down as the train runs.
    float PZB500HzWeg = 0;
    float PZB1000HzWeg = 0;
    bool PZB500HzMelder = false;
    bool PZB1000HzMelder = false;
    bool PZBRestriktiv = false;
    bool PZBBefehlGedrueckt = false;
    bool PZBHupeBefehl = false;
    // After a release while moving, the train must stand by then; "SBB-Signum": end of the grace time of a
    // command run above 45 km/h; 0 none.
    TDateTime PZBHaltFrist = 0;
    bool ZUBAktiv = false;
    std::int32_t ZUBZuschlag = 0; // km/h added to the element limits
    float ZUBSperrweg = 0;        // m in which PZB magnets are ignored
    float LZBEndeAbstand = 0;     // m to an announced end of cab signalling; 0 none

    // The acknowledge and release buttons are held.
    bool PZBWachsamGedrueckt = false;
    bool PZBFreiGedrueckt = false;
    // Deadlines are simulated date-times; 0 none. The acknowledgement is due by PZBWachsamFrist.
    TDateTime PZBWachsamFrist = 0;
    // End of the 1000 Hz monitoring time; PZ80: end of the 15 s of the held command button; Signum: end of
    // the acknowledge indication.
    TDateTime PZB1000HzEnde = 0;
    // The command lamp; PZ80: the release is allowed.
    bool PZBBefehlMelder = false;
    // An acknowledged 1000 Hz influence not yet released.
    bool PZB1000HzBeeinflusst = false;
    // The 1000 Hz monitoring was released with "Frei".
    bool PZBBefreit = false;
    // The running 500 Hz monitoring began in restrictive mode.
    bool PZB500HzRestriktiv = false;
    bool PZBBremsungErkannt = false; // the brake pipe is below 2.2 bar
    // The overspeed warning tone; the overspeed braking, which vents the brake pipe while it is set.
    bool Ueberwachungswarnung = false;
    bool Ueberwachungsbremsung = false;
    // Hooter requests; the hooter also sounds until PZBHupeBis.
    bool PZBHupeWachsam = false;
    bool PZBHupeFrei = false;
    TDateTime PZBHupeBis = 0;
    // End of a short indication.
    TDateTime PZBMelderBis = 0;
    // From then on a protection forced braking may be released.
    TDateTime PZBFreigabeAb = 0;
    // An LZB end is announced and its warning not yet given; it must be acknowledged with "Frei" by
    // LZBEndeQuittierFrist.
    bool LZBEndeAngekuendigt = false;
    TDateTime LZBEndeQuittierFrist = 0;
    // "SBB-Signum": end of the short command indication.
    TDateTime SignumBefehlBis = 0;
    // Vigilance: first stage (lamp) and second stage (horn) reached; the pedal is held.
    bool SifaLicht = false;
    bool SifaHupe = false;
    bool SifaGedrueckt = false;

private:
    // Type 9 runs under continuous cab signalling.
    bool unterLZB() const;
    // "Indusi I60R", and type 9 outside cab signalling, which falls back to its rules.
    bool istI60R() const;
    // The intermittent systems, "LZB80 / I80" only outside cab signalling: the systems that watch the
    // magnets.
    bool beachtetMagnete() const;
    double kmh() const { return double(zug_.Geschwindigkeit()) * 3.6; }
    bool zugbeeinflussungBremst() const;
    void zwangsbremsung(const std::string& Meldung);
    void ueberwachungsbremsungSetzen();
    void wachsamAnfordern(TDateTime jetzt);
    void zeitziel1000Hz(TDateTime jetzt);
    // No 500 Hz or 1000 Hz magnet lies within `weg` metres ahead of the head.
    bool magnetfrei(float weg) const;

    // The intermittent supervision, in the order of its steps: the hooter and the release time, the
    // release, the Indusi class check, the speed supervision with the curves of I60R and PZB90, the
    // command button of PZB90, PZ80, and the acknowledgement.
    void PZBSchritt();
    void freigabezeitSetzen(TDateTime jetzt);
    void PZBFreigeben(TDateTime jetzt);
    void angehaengtePruefung(TDateTime jetzt);
    void geschwindigkeitsueberwachung(TDateTime jetzt);
    void I60RKurven(TDateTime jetzt);
    void PZB90Kurven(TDateTime jetzt);
    void PZ80Schritt(TDateTime jetzt);
    void PZBWachsamUeberwachen();

    void SignumSchritt();
    void SignumFreigeben(TDateTime jetzt);
    void SignumWachsamDruecken();
    void SignumBefehlDruecken();
    void SignumBefehlLoslassen();
    // The supervision against the cab-signalling or ZUB target speed.
    void LZBUeberwachen();
    void LZBEndeSchritt();
    // The braking curves; each sets PZBAnzeigeGeschw and brakes when the train runs above it.
    void kurvePruefen(double grenze, const char* meldung);
    void PZBKurve1000Hz(TDateTime jetzt);
    void PZ80Kurve1000Hz();
    void PZBKurve500Hz();
    void PZ80Kurve500Hz();
    void PZB90Kurve500Hz();
    void PZB90Kurve500HzRestriktiv();

    void sifaBremsungBeenden();
    bool sifaBremst() const;
    double sifa86Intervall() const;
    // The Zeit-Weg-Sifa counts its second and third stage in metres.
    void sifaWegAbzaehlen(float s);

    TGesicherterZug& zug_;
};

} // namespace tavo
