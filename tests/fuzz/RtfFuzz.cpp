// The reader of the written-order templates.

#include "Fuzzumgebung.h"

#include "widgets/RtfLeser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static_cast<void>(tavo::RtfAlsHtml(tavo::fuzz::text(daten, groesse)));
    return 0;
}
