#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The cab functions: the number that binds a lamp or a gauge needle to a value of the driven train, the
// highest state a lamp of each function can show, and the range of its values. The numbers are those of
// the cab files; a new function gets its number here, a row in MaxSchaltstellung and, when it has a
// value, a range in FunktionWertebereich.
namespace tavo {

class TLok;

// Named in a namespace of their own: several are also names of train fields.
namespace FstFunktion {
enum Nummer : std::int32_t {
    KeineFunktion = 0,
    Geschwindigkeit = 1,
    DruckHauptluftleitung = 2,
    DruckBremszylinder = 3,
    DruckHauptluftbehaelter = 4,
    ZugkraftGesamt = 5,
    ZugkraftProAchse = 6,
    Strom = 7,
    Spannung = 8,
    Motordrehzahl = 9,
    UhrzeitStunde = 10,
    UhrzeitMinute = 11,
    UhrzeitSekunde = 12,
    LZBZielgeschwindigkeit = 13,
    LZBAFBSollgeschwindigkeit = 14,
    LZBZielweg = 15,
    Fahrstufe = 16,
    Fenster3D = 17,
    AFBSollgeschwindigkeit = 18,
    DruckHilfsluftbehaelter = 19,
    LMPZB1000Hz = 20,
    LMPZB500Hz = 21,
    LMPZBBefehl = 22,
    LMPZBZugartU = 23,
    LMPZBZugartM = 24,
    LMPZBZugartO = 25,
    LMLZBH = 26,
    LMLZBG = 27,
    LMLZBE40 = 28,
    LMLZBEL = 29,
    LMLZBEnde = 30,
    LMLZBV40 = 31,
    LMLZBB = 32,
    LMLZBS = 33,
    LMLZBUe = 34,
    LMLZBPruefen = 35,
    LMSifa = 36,
    LMHauptschalter = 37,
    LMGetriebe = 38,
    LMSchleudern = 39,
    LMGleiten = 40,
    LMMgBremse = 41,
    LMHBremse = 42,
    LMRBremse = 43,
    LMHochabbremsung = 44,
    LMSchnellbremsung = 45,
    LMNotbremsung = 46,
    LMTueren = 47,
    LMTfzNummer = 48,
    LMTfzVmax = 49,
    LMUhrzeitDigital = 50,
    SchalterFahrstufen = 51,
    SchalterFuehrerbremsventil = 52,
    SchalterDynBremse = 53,
    SchalterZusatzbremse = 54,
    SchalterAFBGeschwindigkeit = 55,
    SchalterAFBEinAus = 56,
    SchalterMgBremse = 57,
    SchalterPZBWachsam = 58,
    SchalterPZBFrei = 59,
    SchalterPZBBefehl = 60,
    SchalterSifa = 61,
    SchalterHauptschalter = 62,
    SchalterMotorEinAus = 63,
    SchalterFahrtrichtung = 64,
    SchalterPfeife = 65,
    SchalterSanden = 66,
    SchalterTueren = 67,
    SchalterGlocke = 68,
    SchalterLokbremseEntlueften = 69,
    SchalterSchleuderschutzbremse = 70,
    LMDrehzahlverstellung = 71,
    LMFahrtrichtungVor = 72,
    LMFahrtrichtungZurueck = 73,
    SchalterSignum = 74,
    LMLZBZielwegAb0 = 75,
    LZBSollgeschwindigkeit = 76,
    FreierBlock = 77,
    SchalterLuefter = 78,
    LMGNTG = 79,
    LMGNTUe = 80,
    LMGNTB = 81,
    LMGNTS = 82,
};
} // namespace FstFunktion

inline constexpr std::int32_t kHoechsteFunktion = FstFunktion::LMGNTS;

// The highest state a lamp of each function shows; one row more than there are functions.
extern const std::array<std::int32_t, kHoechsteFunktion + 2> MaxSchaltstellung;
// 0 for a number outside the table.
std::int32_t MaxSchaltstellungVon(std::int32_t Funktion);

struct TWertebereich {
    float Min = 0;
    float Max = 0;
};

// The values a function takes with this locomotive, or without a driven train (lok none). Functions
// without values have the range 0 to 0.
TWertebereich FunktionWertebereich(std::int32_t Funktion, const TLok* lok);

// One row of a gauge's scale: the angle (or position) at which the value Wert is shown.
struct TSkalenPunkt {
    float Winkel = 0;
    float Laenge = 0;
    float Wert = 0;
    bool operator==(const TSkalenPunkt&) const = default;
};
using TSkalaArray = std::vector<TSkalenPunkt>;

// Cuts the scale to its first two rows and gives them the range of the function: what a gauge shows
// when its cab file does not fix its values.
void StandardSkala(TSkalaArray& Skala, std::int32_t Funktion, const TLok* lok);

} // namespace tavo
