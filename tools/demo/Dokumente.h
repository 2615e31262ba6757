#pragma once

#include "DemoStrecke.h"

#include <filesystem>

// What the route brings besides its data: the readme the loading window shows, with a map of the line as
// a JPEG picture, and the template of the written order that one route of Cronsdorf hands out.
namespace tavo::demo {

void DokumenteSchreiben(const DemoStrecke& strecke, const std::filesystem::path& programm);

} // namespace tavo::demo
