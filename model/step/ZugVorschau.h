#pragma once

#include "model/common/VektorRechnung.h"
#include "model/protection/Zugsicherung.h"
#include "model/vehicles/Bremsen.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <vector>

// The look-ahead of a train: the targets ahead, the governing one with the planned deceleration, the
// cab-signalling and ZUB122 braking curve and the autopilot's target. The train holds one, forwards its
// look-ahead entry points to it and shows it only the view of itself it needs (TVorausschauenderZug).
namespace tavo {

class TStrElement;

// A place ahead where the speed must be at most Sollgeschwindigkeit. Targets are told apart by their two
// cells: a main signal's has Zielelement only; one announced by a distant signal has both, different; a
// stop before continuing has both, equal; speed boards, line speeds and magnets have only
// Ankuendigungselement.
struct TZielEintrag {
    // True: the target lies at a distance ahead; false: it falls due at a time.
    bool Wegziel = true;
    float Ankuendigungsabstand = 0; // m to the announcing element, counted down with the target
    // m to the target, counted down; for a time target the simulated time at which it falls due.
    double Zielwert = 0;
    TStrElement* Ankuendigungselement = nullptr;
    TStrElement* Zielelement = nullptr;   // the element of the main signal the target belongs to
    std::int32_t Sollgeschwindigkeit = 0; // km/h; 0 stop; never above the train's Vmax
    // Dropped while the targets are aged; gone when the ageing ends.
    bool Verworfen = false;
};

// What the look-ahead sees of the train it looks ahead for.
class TVorausschauenderZug {
public:
    virtual ~TVorausschauenderZug() = default;

    // The simulated date-time.
    virtual TDateTime Jetzt() const = 0;
    // The autopilot drives and is set to stop dead before a stop target within reach.
    virtual bool AbruptHalten() const = 0;

    // The sums over the train's vehicles (top speed, length, mass), the braked weights and brake position
    // of its two brake groups, its brake percentage, the acceleration it may use and the reach of cab
    // signalling, m.
    virtual const TFahrzeugWerte& Zugwerte() const = 0;
    virtual const TFahrzeugBremse& Bremse1() const = 0;
    virtual const TFahrzeugBremse& Bremse2() const = 0;
    virtual std::int32_t Bremshundertstel() const = 0;
    virtual float MaxBeschleunigung() const = 0; // m/s²
    virtual std::int32_t LZBVorschau() const = 0;
    // The leading vehicle's protection equipment.
    virtual const TLok& Lok() const = 0;

    // The head's element and position, and the rear's position.
    virtual TStrElement* Kopfelement() const = 0;
    virtual const TVektor& Kopfposition() const = 0;
    virtual const TVektor& Schlussposition() const = 0;
    virtual float Geschwindigkeit() const = 0;                // m/s
    virtual std::int32_t ErlaubteGeschwindigkeit() const = 0; // km/h
    virtual std::int32_t StreckenVmax() const = 0;            // km/h
    // Brings the train to all but a stand at once: it has run up to a stop target.
    virtual void AbruptAnhalten() = 0;

    // Train protection: the state the targets follow, the braking curve the look-ahead writes into it, and
    // the buttons the autopilot presses.
    virtual TZugSicherung& Sicherung() = 0;

    // The stop and forced braking the autopilot's target follows.
    virtual bool PlanhaltAktiv() const = 0;
    virtual bool HaltepunktBekannt() const = 0;
    virtual float HaltepunktAbstand() const = 0; // m; -1 none
    virtual bool ZwangsbremsungAktiv() const = 0;
    virtual TZwangsbremsungArt ZwangsbremsungArt() const = 0;
};

// The look-ahead targets with the values chosen from them. The train step, protection, the cab and the
// windows read them; the train's start and placing set their start values.
class TZugVorschau {
public:
    explicit TZugVorschau(TVorausschauenderZug& zug) : zug_(zug) {}
    TZugVorschau(const TZugVorschau&) = delete;
    TZugVorschau& operator=(const TZugVorschau&) = delete;

    // A target of Geschwindigkeit -1 asks for the train's top speed; Wert is the distance of a distance
    // target (m), or the time until a time target falls due (days).
    void ZielEintragen(bool Wegziel, std::int32_t Geschwindigkeit, double Wert, float Ankuendigungsabstand,
                       TStrElement* Ankuendigungselement, TStrElement* Zielelement);
    // Frees the targets and scans again from the head.
    void VorausschauNeuStarten();
    // Extends the scan ahead by whole elements as far as its limit and enters the targets met.
    void StreckeVorausAbtasten();
    // Counts the targets down by the distance of the step, drops those passed or stale, and follows
    // signals that changed.
    void ZieleAltern(float Strecke);
    // Chooses the governing, the second and the cab-signalling target; returns the distant signal that
    // announced the governing target when it belongs to a main signal.
    TStrElement* MassgebendesZiel();
    // The cab-signalling or ZUB122 target speed and braking curve; only under LZBAktiv or ZUBAktiv.
    // AFBSoll is the AFB set speed, lowered near the braking curve.
    void LZBZiel(const TStrElement* Ankuendigung, float& AFBSoll);
    // The autopilot's target speed (m/s) and acceleration (m/s²); both stay as given when nothing sets
    // them.
    void AutopilotZiel(float& vZ, float& aZ);
    // The planned deceleration of the brake percentage, m/s² (negative).
    float Bremsverzoegerung() const;
    // The acceleration that reaches Zielgeschwindigkeit (m/s) over Abstand (m), at most
    // MaxBeschleunigung; 0 without distance.
    float NoetigeBeschleunigung(float Zielgeschwindigkeit, float Abstand) const;
    // The deceleration the train can count on at this gradient (‰), m/s² (negative).
    float Bremsvermoegen(float Steigung) const;
    // The ZUB122 allowance an element sets, km/h; -1 where it changes nothing.
    std::int32_t ZUBZuschlagAusCode(const TStrElement& e) const;

    std::vector<TZielEintrag> Ziele;
    float Zielabstand = 0;                 // m to the governing target; 100000 none
    std::int32_t Zielgeschwindigkeit = -1; // km/h of the governing target; -1 none
    // The most restrictive target of no main signal, and the one within the cab-signalling look-ahead.
    std::int32_t NebenzielGeschwindigkeit = -1;
    float NebenzielAbstand = 100000;
    std::int32_t LZBZielgeschwindigkeit = -1;
    float Zielentfernung = 100000;
    float LZBZielbeschleunigung = 0; // m/s² towards LZBSollgeschw
    float Scanweg = 0;               // m from the head to the end of the scanned route
    TStrElement* ScanElement = nullptr;
    std::int32_t ScanZuschlag = 0; // km/h of ZUB122 allowance at the scan's end
    // The two cab-signalling warnings and the time at which the warning sound may end.
    bool LZBBremsWarnung = false;
    bool LZBVorWarnung = false;
    TDateTime LZBWarnFrist = 0;

private:
    // The distance from the head to the end of a main signal's element on the path ahead.
    float Hauptsignalabstand(const TStrElement& E) const;
    // Follows a main signal whose aspect changed: its targets take the new speed or are dropped.
    void ZielAktualisieren(TStrElement& Hauptsignal);
    // The planned deceleration, weakened on a line falling towards the end of Ziel.
    double BremsverzoegerungZu(const TStrElement* Ziel) const;

    TVorausschauenderZug& zug_;
};

} // namespace tavo
