#pragma once

#include "model/common/Programmordner.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What every fuzz target shares: the demo installation as its program folder, messages that go nowhere,
// and the fuzzer's bytes written as a data file. Each target defines the one entry function that both
// libFuzzer and the replay of the kept reproducers call:
//     extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);
// A DataError is a reader refusing a bad file, which is what it should do; anything else that escapes,
// and every sanitizer report, is a finding.
namespace tavo::fuzz {

// A copy of the demo installation, made at the first call, removed at exit: the targets write their
// inputs into it and the readers resolve file names against it. Silent dialogs and missing-file handling
// are installed with it.
const Programmordner& programmordner();

// Writes `inhalt` to `relativerName` in the program folder. Each write gets a modification time of its
// own, so that a reader keeping parsed files by name, size and time parses every input afresh.
std::filesystem::path schreiben(const std::string& relativerName, std::string_view inhalt);

inline std::string_view text(const std::uint8_t* daten, std::size_t groesse) {
    return {reinterpret_cast<const char*>(daten), groesse};
}

// Stops the run with a message when a property that must hold does not: a finding the sanitizers cannot
// see.
void pruefen(bool bedingung, const char* was);

} // namespace tavo::fuzz
