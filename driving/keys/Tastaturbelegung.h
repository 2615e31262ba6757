#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The 33 driving commands and the key each one carries: a virtual-key code as the keyboard sends it on
// the system's home platform. Four preset layouts fill the table; the settings window reassigns single
// commands.
namespace tavo {

// The command numbers of the key table, in the order of its rows.
namespace Tastenbefehl {
enum Nummer : int {
    FahrstufeHoch = 0,
    FahrstufeRunter = 1,
    FahrstufeNull = 2,
    Hauptschalter = 3,
    PZBWachsam = 4,
    PZBFrei = 5,
    PZBBefehl = 6,
    Sifa = 7,
    Sand = 8,
    Pfeifen = 9,
    DynBremseHoch = 10,
    DynBremseRunter = 11,
    DynBremseNull = 12,
    BremsventilLoesen = 13,
    BremsventilAnziehen = 14,
    BremsventilAbschluss = 15,
    BremsventilBremsstellung = 16,
    SignalZoom = 17,
    AFBHoch = 18,
    AFBRunter = 19,
    AFBNull = 20,
    AFBEinAus = 21,
    ZusatzbremseHoch = 22,
    ZusatzbremseRunter = 23,
    MgBremse = 24,
    Dieselmotor = 25,
    Schnellbremsung = 26,
    Glocke = 27,
    Tueren = 28,
    Schleuderschutzbremse = 29,
    FahrtrichtungVor = 30,
    FahrtrichtungZurueck = 31,
    Luefter = 32,
};
} // namespace Tastenbefehl

constexpr int BefehlAnzahl = Tastenbefehl::Luefter + 1;
constexpr int AuslegungAnzahl = 4;

// Command number -> virtual-key code (1..255).
using Tastenbelegung = std::array<std::uint8_t, BefehlAnzahl>;

// clang-format off
constexpr std::array<Tastenbelegung, AuslegungAnzahl> Auslegungen{{
    {104, 98, 101, 72, 13, 110, 96, 32, 83, 80, 99, 105, 102, 109, 107, 102, 106,
     90, 103, 97, 100, 65, 187, 191, 77, 68, 111, 71, 84, 85, 86, 82, 75},
    {104, 98, 101, 72, 13, 49, 219, 32, 109, 107, 97, 103, 100, 106, 105, 102, 99,
     90, 87, 88, 83, 65, 187, 191, 77, 68, 110, 71, 84, 85, 86, 82, 75},
    {104, 98, 101, 72, 13, 49, 219, 32, 109, 107, 97, 103, 100, 106, 105, 102, 99,
     8, 87, 88, 83, 65, 187, 191, 77, 68, 110, 71, 84, 85, 86, 82, 75},
    {104, 98, 101, 72, 189, 190, 188, 32, 83, 80, 73, 77, 75, 187, 191, 102, 106,
     90, 109, 107, 111, 65, 187, 191, 77, 68, 110, 71, 84, 85, 86, 82, 75},
}};
// clang-format on

constexpr std::array<std::string_view, AuslegungAnzahl> AuslegungsNamen{
    "Tavo-Auslegung", "Pultwerk-Auslegung", "Fahrpult Eigenbau", "Laptop-Auslegung (gemäß Tavo-Logik)"};

// The command's name; the brake-valve commands are named after what they do in the layout.
std::string BefehlsName(int befehl, int auslegung);
// The settings list's line for a command: ">" name ":   " key name.
std::string Tastenzeile(int befehl, std::uint8_t tastencode, int auslegung);

} // namespace tavo
