#include "driving/cab/FuehrerstandSounds.h"

#include "model/common/Programmordner.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "platform/PathResolver.h"
#include "platform/UserDialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tavo {
namespace {

// Takes slot 30 where the train locks its doors centrally but the locomotive would dispatch itself.
constexpr const char* kTB0Tuersound = "Loks\\Sounds_allgemein\\TB0.wav";
// The idle fades in over the last bytes of the engine's start sound.
constexpr std::int64_t kLeerlaufVorlauf = 5000;
// Electric brake forces up to this are the rounding of a brake that is off, N.
constexpr double kEBremskraftAn = 10;

// Volumes and frequencies are rounded as the system rounds, halves to the even neighbour, onto what
// the output can do. A value that is not a number comes from a divisor the data left at 0 (no braked
// weight, no top motor speed, no power): such a sound is silent, never at full volume.
std::int32_t dezibel(double hundertstel) {
    if (std::isnan(hundertstel) || hundertstel <= SoundStream::kSilent)
        return SoundStream::kSilent;
    if (hundertstel >= SoundStream::kFull)
        return SoundStream::kFull;
    return static_cast<std::int32_t>(std::nearbyint(hundertstel));
}

std::int32_t hertz(double frequenz) {
    if (!(frequenz > SoundStream::kMinFrequency))
        return SoundStream::kMinFrequency;
    if (frequenz >= SoundStream::kMaxFrequency)
        return SoundStream::kMaxFrequency;
    return static_cast<std::int32_t>(std::nearbyint(frequenz));
}

// a / b; not a number when b is not above 0.
double anteil(double a, double b) {
    return b > 0 ? a / b : std::numeric_limits<double>::quiet_NaN();
}

void starten(SoundStream& s) {
    s.setPosition(0);
    s.play();
}

void gestartetSchleife(SoundStream& s) {
    s.setLooped(true);
    if (!s.playing())
        starten(s);
}

// Not looped, from the start; a click that comes while the last one plays starts it again.
void einmal(SoundStream& s) {
    s.setLooped(false);
    starten(s);
}

// One click a frame while `zaehler` counts changes not yet clicked.
void klick(SoundStream& s, std::int32_t& zaehler) {
    if (zaehler <= 0)
        return;
    einmal(s);
    --zaehler;
}

// A playing stream ends at its end.
void auslaufen(SoundStream& s) {
    s.setLooped(false);
}

bool dieselantrieb(TAntriebsart art) {
    switch (art) {
    case TAntriebsart::Dieselhydraulisch:
    case TAntriebsart::Dieselmechanisch:
    case TAntriebsart::DieselelektrischKonventionell:
    case TAntriebsart::DieselelektrischDrehstrom:
        return true;
    case TAntriebsart::Unbekannt:
    case TAntriebsart::ElektrischReihenschluss:
    case TAntriebsart::ElektrischDrehstrom:
    case TAntriebsart::Akkumulator:
    case TAntriebsart::ElektrischGleichstrom:
        return false;
    }
    return false;
}

bool elektrischerAntrieb(TAntriebsart art) {
    return art != TAntriebsart::Unbekannt && !dieselantrieb(art);
}

// A loop pair counts only when both its ends are given.
struct Schleife {
    std::int32_t anfang = 0;
    std::int32_t ende = 0;
    bool vorhanden() const { return anfang != 0 && ende != 0; }
};

Schleife schleifenpaar(const TLok& lok, int paar) {
    return {lok.SoundSchleife[std::size_t(2 * paar)], lok.SoundSchleife[std::size_t(2 * paar + 1)]};
}

// A sound with a loop pair: its attack plays once from the start, then the stretch between the pair's
// ends repeats while it is on, and the tail plays out when it goes off. `fenster` bytes past the loop's
// end it no longer jumps back (the tail has begun). True while it is on and playing.
bool schleifenklang(SoundStream& s, bool an, const Schleife& schleife, double fenster) {
    if (an && !s.playing()) {
        einmal(s);
        return false;
    }
    if (!an) {
        if (s.playing())
            auslaufen(s);
        return false;
    }
    if (s.position() < schleife.ende + fenster) {
        s.setLooped(true);
        if (s.position() > schleife.ende)
            s.setPosition(schleife.anfang);
    }
    return true;
}

double laenge(const SoundStream* s) {
    if (!s)
        return 0;
    const WaveFormat& f = s->format();
    return double(s->size()) / f.sampleRate / f.channels / f.bitsPerSample * 8;
}

} // namespace

TFuehrerstandSounds::TFuehrerstandSounds(SoundOutput& ausgabe, TSimulation& simulation)
    : ausgabe_(ausgabe), simulation_(simulation) {
}

TFuehrerstandSounds::~TFuehrerstandSounds() = default;

void TFuehrerstandSounds::SoundsFreigeben() {
    for (TSoundSlot& s : slots_)
        s = TSoundSlot{};
    partnerSpielte_ = false;
}

void TFuehrerstandSounds::SoundsLaden(TZug& meinZug) {
    SoundsFreigeben();
    if (!meinZug.Lok)
        return;
    TLok& lok = *meinZug.Lok;
    if ((meinZug.TuerSystem == TTuerSystem::TB0 || meinZug.TuerSystem == TTuerSystem::ICE) &&
        lok.TuerSystem == TTuerSystem::Selbstabfertigung)
        lok.Sounds[std::size_t(TSound::Tueren) - 1] = kTB0Tuersound;

    std::vector<std::string> unspielbar;
    const auto melden = [&](const std::string& name, const std::string& grund) {
        if (unspielbarGemeldet_.erstmals(lok.Dateiname, name))
            unspielbar.push_back(name + ": " + grund);
    };
    for (int nummer = 1; nummer <= kSoundSlots; ++nummer) {
        const std::string& name = lok.Sounds[std::size_t(nummer - 1)];
        if (name.empty())
            continue;
        const auto datei = simulation_.Programmverzeichnis.datei(name);
        if (!datei) {
            // A missing sound is left silent; one refused although it may exist is worth a word.
            if (leavesFolder(name))
                melden(name, "liegt außerhalb des Programmverzeichnisses");
            continue;
        }
        try {
            const WaveSound wave = readWaveFile(*datei);
            TSoundSlot& s = slots_[std::size_t(nummer - 1)];
            s.stream = ausgabe_.createStream(wave);
            s.basis = wave.format.sampleRate;
        } catch (const DataError& fehler) {
            melden(name, fehler.what());
        }
    }

    simulation_.PfiffDauer = static_cast<float>(laenge(Slot(TSound::Abfahrpfiff)));
    simulation_.TuerSchliesszeit = static_cast<float>(laenge(Slot(TSound::Tueren)));
    // The motor's speed at the locomotive's top speed, through the gear ratio.
    if (elektrischerAntrieb(lok.Antriebsart) && !lok.Stufenliste.empty()) {
        const double drehzahl = lok.Vmax / 3.6 * lok.Stufenliste.front() / kUmdrehung;
        if (std::isfinite(drehzahl) && std::abs(drehzahl) < std::numeric_limits<std::int32_t>::max())
            lok.DrehzahlMax = static_cast<std::int32_t>(std::nearbyint(drehzahl));
    }

    if (!unspielbar.empty()) {
        std::string text = "Diese Sounddateien der Lok können nicht abgespielt werden:";
        for (const std::string& zeile : unspielbar)
            text += "\n" + zeile;
        meldung(text, MessageIcon::Warning);
    }
}

void TFuehrerstandSounds::SoundsStoppen() {
    for (TSoundSlot& s : slots_) {
        if (!s.stream)
            continue;
        s.stream->stop();
        s.angehalten = s.gestartet;
    }
    partnerSpielte_ = false;
}

void TFuehrerstandSounds::motorgeraeusch(TSound nummer, bool& aktiv) {
    TSoundSlot& s = slot(nummer);
    if (!aktiv) {
        s.gestartet = false;
        s.angehalten = false;
        return;
    }
    if (!s.stream) {
        aktiv = false;
        return;
    }
    if (!s.gestartet) {
        einmal(*s.stream);
        s.gestartet = true;
    } else if (s.angehalten) {
        s.stream->play();
        s.angehalten = false;
    } else if (!s.stream->playing()) {
        s.stream->stop();
        s.gestartet = false;
        aktiv = false;
    }
}

void TFuehrerstandSounds::warnwechsel(SoundStream& ton, const TZug& zug, const TLok& lok) {
    const TZugBetriebsende& ende = zug.Betriebsende;
    // The vigilance device's own forced-braking tone takes its place.
    if (ende.ZwangsbremsungArt == TZwangsbremsungArt::Sifa && Slot(TSound::SifaZwangsbremsung))
        return;
    if (!ende.ZwangsbremsungAktiv || !lok.Sound22Belegt) {
        auslaufen(ton);
        partnerSpielte_ = false;
        return;
    }
    TSound partnerSlot = TSound::PZBWarnung;
    switch (ende.ZwangsbremsungArt) {
    case TZwangsbremsungArt::Zugbeeinflussung:
        partnerSlot = TSound::PZBWarnung;
        break;
    case TZwangsbremsungArt::Sifa:
        partnerSlot = TSound::SifaWarnung;
        break;
    case TZwangsbremsungArt::Keine:
    case TZwangsbremsungArt::Sonstige:
        ton.stop();
        partnerSpielte_ = false;
        return;
    }
    if (SoundStream* partner = Slot(partnerSlot)) {
        // The two alternate, each played once: the tone when the partner has just ended, the partner when
        // neither plays.
        partner->setLooped(false);
        ton.setLooped(false);
        const bool spielt = partner->playing();
        if (partnerSpielte_ && !spielt)
            starten(ton);
        else if (!spielt && !ton.playing())
            starten(*partner);
        partnerSpielte_ = partner->playing();
    } else {
        gestartetSchleife(ton);
    }
    const TSound andererWarnton = ende.ZwangsbremsungArt == TZwangsbremsungArt::Zugbeeinflussung
                                      ? TSound::SifaWarnung
                                      : TSound::PZBWarnung;
    if (SoundStream* anderer = Slot(andererWarnton))
        anderer->setLooped(false);
}

// What the rules of one frame read: the driven train, its locomotive, and the figures several rules share.
struct TFuehrerstandSounds::Klanglage {
    TZug& zug;
    TLok& lok;
    bool blinktakt;
    double v;   // m/s
    double rel; // the speed as a fraction of the locomotive's top speed
    double n;   // the motor's speed
    double drehzahlAnteil;
    bool pzbZwangsbremsung;
    bool sifaZwangsbremsung;
    // The train protection's hooter: a restriction counting down, an acknowledgement due, or its forced
    // braking.
    bool warnton;
};

// Every slot's rule, in the order they run each frame: a rule reads what the ones before it left, as the
// idle does the engine's start. A rule runs only while its slot has a sound, unless it must also act
// without one.
struct TFuehrerstandSounds::Klangregel {
    TSound slot;
    void (TFuehrerstandSounds::*regel)(SoundStream* s, const Klanglage& l);
    bool auchOhneKlang = false;
};

const TFuehrerstandSounds::Klangregel TFuehrerstandSounds::kRegeln[] = {
    {TSound::Stand, &TFuehrerstandSounds::stand},
    {TSound::Fahrt, &TFuehrerstandSounds::fahrt},
    {TSound::MotorStart, &TFuehrerstandSounds::motorStart, true},
    {TSound::Leerlauf, &TFuehrerstandSounds::leerlauf},
    {TSound::Motor, &TFuehrerstandSounds::motor},
    {TSound::Motor2, &TFuehrerstandSounds::motor2},
    {TSound::Bremsluft, &TFuehrerstandSounds::bremsluft},
    {TSound::Bremsquietschen, &TFuehrerstandSounds::bremsquietschen},
    {TSound::Schaltwerk, &TFuehrerstandSounds::schaltwerk},
    {TSound::Fahrschalter, &TFuehrerstandSounds::fahrschalter},
    {TSound::Bremsventil, &TFuehrerstandSounds::bremsventil},
    {TSound::Weiche, &TFuehrerstandSounds::weiche},
    {TSound::Kurve, &TFuehrerstandSounds::kurve},
    {TSound::Kompressor, &TFuehrerstandSounds::kompressor},
    {TSound::Pfeife, &TFuehrerstandSounds::pfeife, true},
    {TSound::SifaWarnung, &TFuehrerstandSounds::sifaWarnung},
    {TSound::PZBWarnung, &TFuehrerstandSounds::pzbWarnung},
    {TSound::Abfahrpfiff, &TFuehrerstandSounds::abfahrpfiff},
    {TSound::Tunnel, &TFuehrerstandSounds::tunnel},
    {TSound::KennungB, &TFuehrerstandSounds::kennungB},
    {TSound::KennungS, &TFuehrerstandSounds::kennungS},
    {TSound::AFB, &TFuehrerstandSounds::afb},
    {TSound::Zwangsbremsung, &TFuehrerstandSounds::zwangsbremsung},
    {TSound::MotorStopp, &TFuehrerstandSounds::motorStopp, true},
    {TSound::Hauptschalter, &TFuehrerstandSounds::hauptschalter},
    {TSound::LZBWarnung, &TFuehrerstandSounds::lzbWarnung},
    {TSound::Glocke, &TFuehrerstandSounds::glocke},
    {TSound::Schleudern, &TFuehrerstandSounds::schleudern},
    {TSound::SifaZwangsbremsung, &TFuehrerstandSounds::sifaZwangsbremsung},
    {TSound::Tueren, &TFuehrerstandSounds::tueren},
};

void TFuehrerstandSounds::SoundsNachfuehren(TZug* meinZug, bool eigenerZugImBlick, bool blinktakt) {
    if (!meinZug || !meinZug->Lok || !meinZug->ElementVorn) {
        SoundsStoppen();
        return;
    }
    if (!eigenerZugImBlick)
        return;

    TZug& zug = *meinZug;
    TLok& lok = *zug.Lok;
    const TZugSicherung& sicherung = zug.Sicherung;
    const TZugBetriebsende& ende = zug.Betriebsende;
    const double v = zug.Bewegung.Geschwindigkeit;
    const double n = lok.Antrieb.Motordrehzahl;
    const bool pzbZwangsbremsung =
        ende.ZwangsbremsungAktiv && ende.ZwangsbremsungArt == TZwangsbremsungArt::Zugbeeinflussung;
    const Klanglage lage{
        zug,
        lok,
        blinktakt,
        v,
        lok.Vmax > 0 ? v / (lok.Vmax / 3.6) : 0,
        n,
        anteil(n, lok.DrehzahlMax),
        pzbZwangsbremsung,
        ende.ZwangsbremsungAktiv && ende.ZwangsbremsungArt == TZwangsbremsungArt::Sifa,
        sicherung.PZBHupeBis != 0 || sicherung.PZBHupeWachsam || sicherung.PZBHupeFrei ||
            sicherung.PZBHupeBefehl || pzbZwangsbremsung,
    };
    for (const Klangregel& regel : kRegeln) {
        SoundStream* s = Slot(regel.slot);
        if (s || regel.auchOhneKlang)
            (this->*regel.regel)(s, lage);
    }
}

double TFuehrerstandSounds::basis(TSound nummer) const {
    return double(slots_[std::size_t(nummer) - 1].basis);
}

bool TFuehrerstandSounds::motorLaeuft(const TLok& lok) const {
    return lok.Antrieb.DieselmotorAn && !simulation_.MotorStartet && !simulation_.MotorStoppt;
}

void TFuehrerstandSounds::stand(SoundStream* s, const Klanglage&) {
    s->play();
}

void TFuehrerstandSounds::fahrt(SoundStream* s, const Klanglage& l) {
    s->setVolume(SoundStream::kFull);
    s->setFrequency(hertz(l.rel * basis(TSound::Fahrt)));
    s->play();
}

void TFuehrerstandSounds::motorStart(SoundStream*, const Klanglage&) {
    motorgeraeusch(TSound::MotorStart, simulation_.MotorStartet);
}

void TFuehrerstandSounds::leerlauf(SoundStream* s, const Klanglage& l) {
    const TSimulation& sim = simulation_;
    const TLok& lok = l.lok;
    const SoundStream* start = Slot(TSound::MotorStart);
    const bool startEndet = start && start->size() - start->position() < kLeerlaufVorlauf;
    if (!lok.Antrieb.DieselmotorAn || sim.MotorStoppt || (sim.MotorStartet && !startEndet)) {
        s->stop();
        return;
    }
    if (lok.DrehzahlLeerlauf > 0) {
        const double leerlaufAnteil = l.n / lok.DrehzahlLeerlauf;
        s->setFrequency(hertz(leerlaufAnteil * basis(TSound::Leerlauf)));
        s->setVolume(dezibel((1 - leerlaufAnteil) * 2000));
    } else {
        s->setFrequency(hertz(l.drehzahlAnteil * basis(TSound::Leerlauf)));
        s->setVolume(dezibel(l.drehzahlAnteil * -2000));
    }
    s->play();
}

void TFuehrerstandSounds::motor(SoundStream* s, const Klanglage& l) {
    const TLok& lok = l.lok;
    if (dieselantrieb(lok.Antriebsart)) {
        if (!motorLaeuft(lok)) {
            s->stop();
            return;
        }
        s->setFrequency(hertz(l.drehzahlAnteil * basis(TSound::Motor)));
        s->setVolume(std::isnan(l.drehzahlAnteil)
                         ? SoundStream::kSilent
                         : dezibel((1 - s->frequency() / basis(TSound::Motor)) * -4000));
        s->play();
        return;
    }
    // Electric traction: the fans and the traction motors.
    const bool an = (lok.Bedienung.Luefter || lok.Antrieb.FahrstufeWirksam >= 1 ||
                     l.zug.Bremsen.ElektrischeBremskraft > kEBremskraftAn) &&
                    lok.Bedienung.Hauptschalter;
    const Schleife schleife = schleifenpaar(lok, 2);
    if (schleife.vorhanden())
        schleifenklang(*s, an, schleife, 0.3 * basis(TSound::Motor));
    else if (lok.Antrieb.FahrstufeWirksam >= 1)
        gestartetSchleife(*s);
    else
        s->stop();
}

void TFuehrerstandSounds::motor2(SoundStream* s, const Klanglage& l) {
    const TLok& lok = l.lok;
    if (!motorLaeuft(lok)) {
        s->stop();
        return;
    }
    const double b = basis(TSound::Motor2);
    if (lok.Antriebsart == TAntriebsart::ElektrischDrehstrom) {
        const double stufe = anteil(lok.Antrieb.FahrstufeWirksamGanz, lok.Fahrstufen);
        s->setFrequency(hertz(stufe * b));
        s->setVolume(std::isnan(stufe) ? SoundStream::kSilent : dezibel(s->frequency() * -2000.0 / b));
    } else {
        s->setFrequency(hertz(l.drehzahlAnteil * b));
        if (lok.Antriebsart == TAntriebsart::ElektrischReihenschluss ||
            lok.Antriebsart == TAntriebsart::Akkumulator) {
            s->setVolume(dezibel((1 - anteil(lok.Antrieb.FahrstufeWirksam, lok.Fahrstufen)) * -2000));
        } else {
            // The load: the engine's torque over its torque at full power and top speed.
            const double vollmoment = anteil(l.zug.Leistung, lok.DrehzahlMax / 60.0 * 2 * 3.14);
            const double last = anteil(lok.Antrieb.Motormoment, vollmoment);
            s->setVolume(dezibel((1 - last) * -2000));
            if (!std::isnan(last))
                s->setVolume(dezibel(s->volume() - (1 - s->frequency() / b) * 10));
        }
    }
    s->play();
}

void TFuehrerstandSounds::bremsluft(SoundStream* s, const Klanglage& l) {
    s->setVolume(dezibel(std::pow(std::max(1 - l.zug.Bremsen.Druckaenderung / 2.0, 0.0), 4) * -3333.33));
    s->play();
}

// Loudest at middle speeds under a strong brake; silent standing and at top speed.
void TFuehrerstandSounds::bremsquietschen(SoundStream* s, const Klanglage& l) {
    const TZug& zug = l.zug;
    const double g = std::min(1 - 3.6 * l.v / l.lok.Vmax, 2 * l.v);
    const double gewichtskraft = (zug.Bremse1.Bremsgewicht + zug.Bremse2.Bremsgewicht) * 9.81 / 15;
    const double r = std::abs(anteil(zug.Bremsen.Bremskraft + zug.Bremsen.Zusatzbremskraft, gewichtskraft));
    const double vol = std::nearbyint(std::pow(std::max(1 - g * r, 0.0), 2) * -3333.33);
    if (!(vol > -3332.33)) {
        s->stop();
        return;
    }
    s->setVolume(dezibel(vol));
    s->play();
}

void TFuehrerstandSounds::schaltwerk(SoundStream* s, const Klanglage& l) {
    klick(*s, l.lok.Antrieb.SchaltstufenWechsel);
}

void TFuehrerstandSounds::fahrschalter(SoundStream* s, const Klanglage& l) {
    klick(*s, l.lok.Bedienung.FahrstufenWechsel);
}

void TFuehrerstandSounds::bremsventil(SoundStream* s, const Klanglage&) {
    klick(*s, simulation_.BremsventilZaehler);
}

void TFuehrerstandSounds::weiche(SoundStream* s, const Klanglage& l) {
    std::int32_t& ueberfahrten = l.zug.Bewegung.Weichenueberfahrten;
    if (ueberfahrten <= 0)
        return;
    s->setLooped(false);
    s->setVolume(SoundStream::kFull);
    s->setFrequency(hertz(l.rel * basis(TSound::Weiche)));
    starten(*s);
    --ueberfahrten;
}

// Full from 250 m radius down, silent from 750 m up; fading in from a stand and out above 15 m/s.
void TFuehrerstandSounds::kurve(SoundStream* s, const Klanglage& l) {
    const double radius = 1 / (std::abs(l.lok.Bogenkruemmung) + 0.0001);
    double vol = std::nearbyint(std::max((radius - 250) / 1000, 0.0) * -10000);
    if (l.v < 1)
        vol = std::min(vol, std::nearbyint((1 - l.v) * -5000));
    if (l.v > 15)
        vol = std::min(vol, std::nearbyint((l.v - 15) * -333.33));
    if (!(vol > -5000)) {
        s->stop();
        return;
    }
    s->setVolume(dezibel(vol));
    s->play();
}

void TFuehrerstandSounds::kompressor(SoundStream* s, const Klanglage& l) {
    const bool an = l.lok.Bremsen.KompressorLaeuft;
    const Schleife schleife = schleifenpaar(l.lok, 1);
    if (schleife.vorhanden())
        schleifenklang(*s, an, schleife, std::numeric_limits<double>::infinity());
    else if (an)
        gestartetSchleife(*s);
    else
        s->stop();
}

// The whistle boards ask whether the horn sounded, not whether it could be heard: a locomotive without a
// horn sound must not be blamed for every board.
void TFuehrerstandSounds::pfeife(SoundStream* s, const Klanglage& l) {
    const bool pfeife = l.lok.Bedienung.Pfeife;
    float& wegSeitPfiff = l.zug.Bewegung.WegSeitPfiff;
    const Schleife schleife = schleifenpaar(l.lok, 0);
    if (!s) {
        if (pfeife)
            wegSeitPfiff = 0;
    } else if (schleife.vorhanden()) {
        if (schleifenklang(*s, pfeife, schleife, std::numeric_limits<double>::infinity()))
            wegSeitPfiff = 0;
    } else if (pfeife) {
        wegSeitPfiff = 0;
        gestartetSchleife(*s);
    } else {
        s->stop();
    }
}

void TFuehrerstandSounds::sifaWarnung(SoundStream* s, const Klanglage& l) {
    const bool hupe = l.zug.Sicherung.SifaHupe;
    if (Slot(TSound::SifaZwangsbremsung)) {
        if (hupe && !l.sifaZwangsbremsung && !s->playing())
            gestartetSchleife(*s);
        else if (s->playing() && (!hupe || l.sifaZwangsbremsung))
            auslaufen(*s);
    } else if (!l.lok.Sound22Belegt) {
        if (hupe && !s->playing())
            gestartetSchleife(*s);
        else if (s->playing() && !hupe)
            s->stop();
    } else if (!l.sifaZwangsbremsung) {
        if (hupe && !s->playing())
            gestartetSchleife(*s);
        else if (s->playing() && !hupe)
            auslaufen(*s);
    }
}

void TFuehrerstandSounds::pzbWarnung(SoundStream* s, const Klanglage& l) {
    if (l.pzbZwangsbremsung && l.lok.Sound22Belegt)
        return;
    // Under the autopilot, and where the forced-braking tone alternates with it, the tone plays once.
    const bool einmalig = l.lok.Bedienung.Autopilot || l.lok.Sound22Belegt;
    if (l.warnton && !s->playing()) {
        s->setLooped(!einmalig);
        starten(*s);
    } else if (!l.warnton && s->playing()) {
        if (einmalig)
            auslaufen(*s);
        else
            s->stop();
    }
}

void TFuehrerstandSounds::abfahrpfiff(SoundStream* s, const Klanglage& l) {
    if (l.zug.Halt.Tuerzustand == TTuerzustand::SchliessenAngekuendigt && !s->playing())
        einmal(*s);
}

void TFuehrerstandSounds::tunnel(SoundStream* s, const Klanglage& l) {
    streckenklang(*s, TSound::Tunnel, l.zug.ElementVorn->Tunnel, l);
}

void TFuehrerstandSounds::kennungB(SoundStream* s, const Klanglage& l) {
    streckenklang(*s, TSound::KennungB, l.zug.ElementVorn->KennungB, l);
}

void TFuehrerstandSounds::kennungS(SoundStream* s, const Klanglage& l) {
    streckenklang(*s, TSound::KennungS, l.zug.ElementVorn->KennungS, l);
}

// The head element's own running noise, pitched by speed.
void TFuehrerstandSounds::streckenklang(SoundStream& s, TSound nummer, bool an, const Klanglage& l) {
    if (!an) {
        s.stop();
        return;
    }
    if (!s.playing()) {
        s.setVolume(SoundStream::kFull);
        s.play();
    }
    s.setFrequency(hertz(l.rel * basis(nummer)));
}

void TFuehrerstandSounds::afb(SoundStream* s, const Klanglage& l) {
    klick(*s, l.lok.Bedienung.AFBWechsel);
}

void TFuehrerstandSounds::zwangsbremsung(SoundStream* s, const Klanglage& l) {
    warnwechsel(*s, l.zug, l.lok);
}

void TFuehrerstandSounds::motorStopp(SoundStream*, const Klanglage&) {
    motorgeraeusch(TSound::MotorStopp, simulation_.MotorStoppt);
}

void TFuehrerstandSounds::hauptschalter(SoundStream* s, const Klanglage& l) {
    klick(*s, l.lok.Bedienung.HauptschalterWechsel);
}

// Paused and resumed with the blink phase, so the overspeed tone pulses once a second.
void TFuehrerstandSounds::lzbWarnung(SoundStream* s, const Klanglage& l) {
    if ((l.zug.Sicherung.Ueberwachungswarnung && l.blinktakt) || l.zug.Vorschau.LZBWarnFrist > 0) {
        s->setLooped(true);
        s->play();
    } else {
        s->stop();
    }
}

void TFuehrerstandSounds::glocke(SoundStream* s, const Klanglage& l) {
    if (!l.lok.Bedienung.Glocke)
        s->stop();
    else if (!s->playing())
        gestartetSchleife(*s);
}

void TFuehrerstandSounds::schleudern(SoundStream* s, const Klanglage& l) {
    if (l.lok.Antrieb.Schleudern) {
        s->setLooped(true);
        s->play();
    } else {
        s->stop();
        s->setPosition(0);
    }
}

void TFuehrerstandSounds::sifaZwangsbremsung(SoundStream* s, const Klanglage& l) {
    if (l.zug.Betriebsende.ZwangsbremsungArt != TZwangsbremsungArt::Sifa)
        auslaufen(*s);
    else if (!s->playing())
        gestartetSchleife(*s);
}

void TFuehrerstandSounds::tueren(SoundStream* s, const Klanglage& l) {
    const bool tuersystem = l.zug.TuerSystem != TTuerSystem::Ohne;
    switch (l.zug.Halt.Tuerzustand) {
    case TTuerzustand::Schliessend:
        if (tuersystem && !s->playing())
            gestartetSchleife(*s);
        break;
    case TTuerzustand::Geschlossen:
    case TTuerzustand::Abfahrbereit:
        s->stop();
        break;
    case TTuerzustand::TB0Unterschritten:
        if (tuersystem)
            einmal(*s);
        break;
    case TTuerzustand::Freigegeben:
    case TTuerzustand::Offen:
    case TTuerzustand::SchliessenAngekuendigt:
    case TTuerzustand::SchliessenAngefordert:
    case TTuerzustand::Verriegelt:
        break;
    }
}

} // namespace tavo
