#pragma once

#include <cstdint>

// The event codes that track elements and signal aspects carry. The route file stores them as plain
// numbers, and any number may come; a code that no rule names does nothing. Single codes mark a place or a
// rule of the line; ranges carry a value in the code itself (a speed, an allowance). What a train does when
// its head or rear passes a code is the table in the train's event handling; the route scans of route
// setting, stops and look-ahead test the codes named here directly.
namespace tavo::ereignis {

// A range of codes, or a single code.
struct Bereich {
    constexpr Bereich(std::int32_t code) : von(code), bis(code) {}
    constexpr Bereich(std::int32_t erster, std::int32_t letzter) : von(erster), bis(letzter) {}
    constexpr bool enthaelt(std::int32_t code) const { return von <= code && code <= bis; }

    std::int32_t von;
    std::int32_t bis;
};

// The derailment speed of the element, km/h.
inline constexpr Bereich Entgleisung{1, 499};

// Train-protection magnets.
inline constexpr std::int32_t Magnet500Hz = 500;
inline constexpr std::int32_t Magnet1000Hz = 1000;
inline constexpr std::int32_t Magnet2000Hz = 2000;
// Speed-dependent magnets: a 1000 Hz or 2000 Hz magnet for trains above the speed the code carries.
inline constexpr Bereich Geschwindigkeitsmagnet1000Hz{1001, 1500};
inline constexpr Bereich Geschwindigkeitsmagnet2000Hz{2001, 2500};
// The speed (km/h) above which a speed-dependent magnet acts.
constexpr std::int32_t magnetgrenze(std::int32_t code) {
    return Geschwindigkeitsmagnet2000Hz.enthaelt(code) ? code - Magnet2000Hz : code - Magnet1000Hz;
}

// Route setting and release.
inline constexpr std::int32_t FahrstrasseAnfordern = 3001;
inline constexpr std::int32_t FahrstrasseAufloesen = 3002;
// The end of the train's run.
inline constexpr std::int32_t ZielErreicht = 3003;
inline constexpr std::int32_t Zwangshalt = 3004;
// The element's speed limit applies again, when the rear (3005) or the head (3035) passes.
inline constexpr std::int32_t StreckengeschwindigkeitHinten = 3005;
inline constexpr std::int32_t StreckengeschwindigkeitVorn = 3035;
// A position line of the driving record at the head; at the rear, the timetable row may move on.
inline constexpr std::int32_t Ortsangabe = 3006;
inline constexpr std::int32_t HaltepunktSuchen = 3007;
// Stations: their start and end.
inline constexpr std::int32_t BahnhofAnfang = 3008;
inline constexpr std::int32_t BahnhofEnde = 3009;
// The speed of the element's simple signal applies.
inline constexpr std::int32_t Signalgeschwindigkeit = 3010;
inline constexpr std::int32_t Pfeiftafel = 3011;
// Cab signalling begins; its end lies on the route.
inline constexpr std::int32_t LZBAnfang = 3012;
inline constexpr std::int32_t LZBEnde = 3013;
// Ends every forward scan of the route.
inline constexpr std::int32_t ScanEnde = 3021;
// A simple signal that route setting leaves alone; the departure clears it.
inline constexpr std::int32_t AnrueckSignal = 3022;
inline constexpr std::int32_t HaltVorWeiterfahrt = 3023;
inline constexpr std::int32_t SignumWarnung = 3024;
inline constexpr std::int32_t SignumHalt = 3025;
// Route setting reaches no further than 1000, 2000 or 3000 m ahead of the train past these.
inline constexpr std::int32_t Fahrwegreichweite1000 = 3026;
inline constexpr std::int32_t Fahrwegreichweite2000 = 3027;
inline constexpr std::int32_t Fahrwegreichweite3000 = 3028;
// Aspects that ask for a written order: form A or B always, or only when standing before the signal.
inline constexpr std::int32_t BefehlA = 3031;
inline constexpr std::int32_t BefehlAImStand = 3032;
inline constexpr std::int32_t BefehlB = 3033;
inline constexpr std::int32_t BefehlBImStand = 3034;
inline constexpr Bereich Befehle{BefehlA, BefehlBImStand};
// Reversal points; at the second the train changes its block name and needs its own timetable row.
inline constexpr std::int32_t Wendepunkt = 3036;
inline constexpr std::int32_t WendepunktAndererBlock = 3037;

// ZUB122.
inline constexpr std::int32_t ZUBZuschlagAufheben = 4000;
inline constexpr std::int32_t ZUBAnfang = 4001;
inline constexpr std::int32_t ZUBEnde = 4002;
inline constexpr std::int32_t ZUBSperre = 4003;
// The speed allowance (km/h) the code carries above 4000.
inline constexpr Bereich ZUBZuschlag{4004, 4500};
constexpr std::int32_t zubZuschlag(std::int32_t code) {
    return code - ZUBZuschlagAufheben;
}
constexpr std::int32_t zubZuschlagCode(std::int32_t kmh) {
    return ZUBZuschlagAufheben + kmh;
}

} // namespace tavo::ereignis
