#pragma once

#include <array>
#include <filesystem>
#include <string>

// The cab sounds of the demo locomotives, synthesised: engines from harmonics and firing pulses, air and
// rumble from filtered noise, clicks from short bursts, horns, whistles, bells and warning tones from
// tones with their envelopes. A diesel set and an electric set between them fill every sound slot, and
// each uses a loop pair where the other does not, so that both ways of playing horn and compressor can
// be heard.
namespace tavo::demo {

inline constexpr int kKlangSlots = 30;

struct Klangsatz {
    // The file of each slot, relative to the program folder; empty where the locomotive has none.
    std::array<std::string, kKlangSlots> dateien;
    // The loop pairs of horn, compressor and engine, in bytes of wave data; 0 0 none.
    std::array<int, 6> schleifen{};
};

Klangsatz DieselKlaenge();
Klangsatz ElektroKlaenge();

// Every file of both sets, and the shared door and train-protection sounds that older locomotive files
// fall back on.
void KlaengeSchreiben(const std::filesystem::path& programm);

namespace Klangdateien {
inline const std::string TB0 = "Loks\\Sounds_allgemein\\TB0.wav";
inline const std::string PZB = "Loks\\Sounds_allgemein\\pzb.wav";
} // namespace Klangdateien

} // namespace tavo::demo
