#pragma once

#include "platform/SoundOutput.h"

#include <memory>
#include <string>

// Sound output through OpenAL: each stream one source playing the whole wave from one buffer, so that a
// frame that comes late never starves a stream. Nothing is placed in space: every source sits at the
// listener, unattenuated by distance.
namespace tavo {

// The OpenAL device `deviceName` (empty: the default one); nothing when it cannot be opened.
std::unique_ptr<SoundOutput> openOpenAlOutput(const std::string& deviceName = {});

// The default OpenAL device; the silent output when the machine has none, so that the program runs the
// same without sound.
std::unique_ptr<SoundOutput> openSoundOutput();

} // namespace tavo
