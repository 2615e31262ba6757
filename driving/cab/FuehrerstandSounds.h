#pragma once

#include "driving/frame/FahrbetriebAnschluesse.h"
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
    // be played leaves its slot empty too, and one message names every such file.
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

    TSoundSlot& slot(TSound nummer) { return slots_[std::size_t(nummer) - 1]; }

    // The engine's start or stop sound, played once while `aktiv`, which it clears when it has ended.
    void motorgeraeusch(TSound nummer, bool& aktiv);
    // One click a frame while `zaehler` counts changes not yet clicked.
    void klicks(TSound nummer, std::int32_t& zaehler);
    // The forced-braking tone, alone or alternating with the warning tone of what braked.
    void warnwechsel(const TZug& zug, const TLok& lok);

    SoundOutput& ausgabe_;
    TSimulation& simulation_;
    std::array<TSoundSlot, kSoundSlots> slots_;
    // The forced-braking tone alternates with its partner: whether the partner played in the last frame.
    bool partnerSpielte_ = false;
};

} // namespace tavo
