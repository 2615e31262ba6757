#pragma once

#include "DemoStrecke.h"

#include <filesystem>

// The landscape of the demo route: the ground with its embankments and cuttings, the track beds and rails,
// platforms, the tunnel with its portals, the level crossing, the overhead line, and the trees, houses and
// station furniture placed as included object files. Written as the route's landscape file and the files
// it includes.
namespace tavo::demo {

void SzenerieSchreiben(const DemoStrecke& strecke, const std::filesystem::path& programm);

} // namespace tavo::demo
