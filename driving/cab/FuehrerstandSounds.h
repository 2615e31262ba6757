#pragma once

#include "driving/cab/GemeldeteDateien.h"
#include "driving/common/FahrbetriebAnschluesse.h"
#include "model/vehicles/Fahrzeug.h"
#include "platform/SoundOutput.h"

#include <array>
#include <cstdint>
#include <memory>

// The cab sounds of the driven train: one stream per sound slot of its locomotive (running noise, engine,
// brakes, clicks, horn, protection tones, doors), each started, stopped, pitched and faded every frame
// from the train's state by its own rule.
//
// The sounds also act on the ride: their loading sets the model's whistle and door-closing times and,
// for electric traction, the locomotive's top motor speed; the horn's rule resets the distance since
// the last whistle, which the whistle boards check; and the clicks use up the train's change counters,
// one click per frame.
namespace tavo {

class TSimulation;

// The sound slots, numbered as the sound lines of a locomotive file.
enum class TSound : std::uint8_t {
    Stand = 1,       // standing noise, always on
    Fahrt,           // running noise, pitched by speed
    Leerlauf,        // engine idle
    Motor,           // engine under load; the fans and traction motors of electric traction
    Motor2,          // second engine sound
    Bremsluft,       // air flow of the brake
    Bremsquietschen, // brake squeal
    Schaltwerk,      // switchgear step
    Fahrschalter,    // power-controller click
    Bremsventil,     // brake-valve click
    Weiche,          // switch clatter
    Kurve,           // curve squeal
    Kompressor,      //
    Pfeife,          // horn
    SifaWarnung,     // the vigilance device's warning
    PZBWarnung,      // the train protection's hooter
    Abfahrpfiff,     // departure whistle
    Tunnel,          // running noise in tunnels
    KennungB,        // elements with letter B
    KennungS,        // elements with letter S
    AFB,             // speed-control switch click
    Zwangsbremsung,  // forced-braking tone
    MotorStart,      //
    MotorStopp,      //
    Hauptschalter,   // main switch
    LZBWarnung,      // cab signalling's warning and the overspeed tone
    Glocke,          // bell
    Schleudern,      // wheel spin
    SifaZwangsbremsung,
    Tueren, // doors
};

class TFuehrerstandSounds : public Fuehrerstandsklaenge {
public:
    // The simulation gets the whistle's and the doors' play lengths and the engine's start and stop.
    TFuehrerstandSounds(SoundOutput& ausgabe, TSimulation& simulation);
    ~TFuehrerstandSounds() override;

    // A slot whose file is missing stays empty and its rule is skipped. A file that is there but cannot
    // be played, or lies outside the program folder, leaves its slot empty too, and one message names
    // every such file the user has not yet been told of for this locomotive file.
    void SoundsLaden(TZug& meinZug) override;
    void SoundsNachfuehren(TZug* meinZug, bool eigenerZugImBlick, bool blinktakt) override;
    void SoundsStoppen() override;
    // Frees every stream: all slots are empty afterwards.
    void SoundsFreigeben();

    // None when the slot is empty.
    SoundStream* Slot(TSound nummer) const { return slots_[std::size_t(nummer) - 1].stream.get(); }

private:
    struct TSoundSlot {
        std::unique_ptr<SoundStream> stream;
        std::int32_t basis = 0; // the file's own sample rate, Hz
        // The engine's start and stop sound is under way: started, or paused by SoundsStoppen, and
        // not yet played to its end. "Not playing" alone cannot tell an ended sound from these.
        bool gestartet = false;
        bool angehalten = false;
    };

    struct Klanglage;
    struct Klangregel;
    // The rules in the order they run (FuehrerstandSounds.cpp); `s` is the rule's slot's sound, none only
    // for the rules that also act without one.
    static const Klangregel kRegeln[];

    TSoundSlot& slot(TSound nummer) { return slots_[std::size_t(nummer) - 1]; }
    // The slot file's own sample rate, Hz.
    double basis(TSound nummer) const;
    // The engine runs, neither starting nor stopping.
    bool motorLaeuft(const TLok& lok) const;

    // The engine's start or stop sound, played once while `aktiv`, which it clears when it has ended.
    void motorgeraeusch(TSound nummer, bool& aktiv);
    // The forced-braking tone, alone or alternating with the warning tone of what braked.
    void warnwechsel(SoundStream& ton, const TZug& zug, const TLok& lok);
    void streckenklang(SoundStream& s, TSound nummer, bool an, const Klanglage& l);

    void stand(SoundStream* s, const Klanglage& l);
    void fahrt(SoundStream* s, const Klanglage& l);
    void motorStart(SoundStream* s, const Klanglage& l);
    void leerlauf(SoundStream* s, const Klanglage& l);
    void motor(SoundStream* s, const Klanglage& l);
    void motor2(SoundStream* s, const Klanglage& l);
    void bremsluft(SoundStream* s, const Klanglage& l);
    void bremsquietschen(SoundStream* s, const Klanglage& l);
    void schaltwerk(SoundStream* s, const Klanglage& l);
    void fahrschalter(SoundStream* s, const Klanglage& l);
    void bremsventil(SoundStream* s, const Klanglage& l);
    void weiche(SoundStream* s, const Klanglage& l);
    void kurve(SoundStream* s, const Klanglage& l);
    void kompressor(SoundStream* s, const Klanglage& l);
    void pfeife(SoundStream* s, const Klanglage& l);
    void sifaWarnung(SoundStream* s, const Klanglage& l);
    void pzbWarnung(SoundStream* s, const Klanglage& l);
    void abfahrpfiff(SoundStream* s, const Klanglage& l);
    void tunnel(SoundStream* s, const Klanglage& l);
    void kennungB(SoundStream* s, const Klanglage& l);
    void kennungS(SoundStream* s, const Klanglage& l);
    void afb(SoundStream* s, const Klanglage& l);
    void zwangsbremsung(SoundStream* s, const Klanglage& l);
    void motorStopp(SoundStream* s, const Klanglage& l);
    void hauptschalter(SoundStream* s, const Klanglage& l);
    void lzbWarnung(SoundStream* s, const Klanglage& l);
    void glocke(SoundStream* s, const Klanglage& l);
    void schleudern(SoundStream* s, const Klanglage& l);
    void sifaZwangsbremsung(SoundStream* s, const Klanglage& l);
    void tueren(SoundStream* s, const Klanglage& l);

    SoundOutput& ausgabe_;
    TSimulation& simulation_;
    std::array<TSoundSlot, kSoundSlots> slots_;
    // The forced-braking tone alternates with its partner: whether the partner played in the last frame.
    bool partnerSpielte_ = false;
    // The files that cannot be played the user has been told of, with the locomotive files naming them.
    GemeldeteDateien unspielbarGemeldet_;
};

} // namespace tavo
