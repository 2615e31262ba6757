// The faults that fuzzing found sat in boundary values on whole lines: a braked weight of 2^31 - 1, an
// acceleration of 1E39, a station named "#IF". A byte-level mutator rarely writes such a line, so one
// mutation in three puts one of them in place of a whole line of the input; the rest are libFuzzer's own.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* daten, std::size_t groesse, std::size_t maxGroesse);

namespace {

constexpr std::string_view kGrenzwerte[] = {
    "0",
    "-1",
    "1",
    "2147483647",
    "-2147483648",
    "2147483648",
    "4294967296",
    "9223372036854775807",
    "-9223372036854775808",
    "1073741824",
    "16777217",
    "10000000",
    "10000001",
    "1E39",
    "-1E39",
    "3,4E38",
    "1E308",
    "1E-45",
    "NaN",
    "INF",
    "0,5",
    "-0",
    "",
    " ",
    "#",
    "#IF",
    "45306230",
    "-693595",
    "1899-12-29  06:00:00",
    "0001-01-01  00:00:00",
    "9999-12-31  23:59:59",
    "10000-01-01  00:00:00",
    "9999999",
    "..\\..\\..\\etc\\passwd",
    "/etc/passwd",
};

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* daten, std::size_t groesse,
                                               std::size_t maxGroesse, unsigned int saat) {
    std::minstd_rand zufall(saat);
    if (groesse == 0 || zufall() % 3 != 0)
        return LLVMFuzzerMutate(daten, groesse, maxGroesse);

    // The lines' starts; a line ends at CR or LF, as the readers split them.
    std::vector<std::size_t> anfaenge{0};
    for (std::size_t i = 0; i < groesse; ++i)
        if (daten[i] == '\n')
            anfaenge.push_back(i + 1);
    const std::size_t anfang = anfaenge[zufall() % anfaenge.size()];
    std::size_t ende = anfang;
    while (ende < groesse && daten[ende] != '\r' && daten[ende] != '\n')
        ++ende;

    const std::string_view wert = kGrenzwerte[zufall() % std::size(kGrenzwerte)];
    const std::size_t neueGroesse = groesse - (ende - anfang) + wert.size();
    if (neueGroesse > maxGroesse)
        return LLVMFuzzerMutate(daten, groesse, maxGroesse);
    std::memmove(daten + anfang + wert.size(), daten + ende, groesse - ende);
    std::memcpy(daten + anfang, wert.data(), wert.size());
    return neueGroesse;
}
