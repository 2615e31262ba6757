#pragma once

#include <filesystem>
#include <string>

// The 3D models of the demo installation as .ls files: signals and boards, the objects the scenery
// includes (trees, houses, station furniture, buffer stops, level-crossing posts) and the vehicle bodies.
// Simple shapes at real proportions, each built at its own origin: signals and boards facing trains that
// come along +x, vehicles from their front end at x = 0 back to x = -length, wheels on the rails at z = 0.
namespace tavo::demo {

namespace Objekte {
inline const std::string Laubbaum = "Landschaft\\Demo\\Laubbaum.ls";
inline const std::string Eiche = "Landschaft\\Demo\\Eiche.ls";
inline const std::string Birke = "Landschaft\\Demo\\Birke.ls";
inline const std::string Pappel = "Landschaft\\Demo\\Pappel.ls";
inline const std::string Nadelbaum = "Landschaft\\Demo\\Nadelbaum.ls";
inline const std::string Busch = "Landschaft\\Demo\\Busch.ls";
inline const std::string Haus = "Landschaft\\Demo\\Haus.ls";
inline const std::string Scheune = "Landschaft\\Demo\\Scheune.ls";
inline const std::string Bahnhofsgebaeude = "Landschaft\\Demo\\Bahnhofsgebaeude.ls";
inline const std::string Bahnsteigdach = "Landschaft\\Demo\\Bahnsteigdach.ls";
inline const std::string Bahnsteiglampe = "Landschaft\\Demo\\Bahnsteiglampe.ls";
inline const std::string Prellbock = "Landschaft\\Demo\\Prellbock.ls";
inline const std::string Bahnuebergang = "Landschaft\\Demo\\Bahnuebergang.ls";
inline const std::string Strassenleuchte = "Landschaft\\Demo\\Strassenleuchte.ls";
} // namespace Objekte

namespace Fahrzeugmodelle {
inline const std::string E99 = "Loks\\Demo\\E99.ls";
inline const std::string V90 = "Loks\\Demo\\V90.ls";
inline const std::string ET25 = "Loks\\Demo\\ET25.ls";
inline const std::string ES25 = "Loks\\Demo\\ES25.ls";
inline const std::string EB25 = "Waggons\\Demo\\EB25.ls";
inline const std::string ABm = "Waggons\\Demo\\ABm.ls";
inline const std::string Bm = "Waggons\\Demo\\Bm.ls";
inline const std::string Eaos = "Waggons\\Demo\\Eaos.ls";
inline const std::string Zacns = "Waggons\\Demo\\Zacns.ls";
} // namespace Fahrzeugmodelle

// A file name inside the installation as a path below the program folder.
std::filesystem::path Pfad(const std::filesystem::path& programm, const std::string& name);

void SignalmodelleSchreiben(const std::filesystem::path& programm);
void ObjekteSchreiben(const std::filesystem::path& programm);
void FahrzeugmodelleSchreiben(const std::filesystem::path& programm);

} // namespace tavo::demo
