// The faults that fuzzing found sat in boundary values on whole lines: a braked weight of 2^31 - 1, an
// acceleration of 1E39, a station named "#IF", an exponent of twenty digits. A byte-level mutator rarely
// writes such a line, so one mutation in three puts one of them in place of a whole line of the input, or
// hangs an extreme exponent on the number the line holds; the rest are libFuzzer's own.

#include <algorithm>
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
    "3,4028235E38",
    "3,4028236E38",
    "1,1754944E-38",
    "1E-45",
    "1E308",
    "1,7976931348623157E308",
    "1,7976931348623159E308",
    "-1,7976931348623157e308",
    "2,2250738585072014E-308",
    "4,9406564584124654E-324",
    "2,4703282292062328E-324",
    "1e400",
    "-1E+400",
    "1E-400",
    "-1e-400",
    "1E99999999999999999999",
    "1e-99999999999999999999",
    "-1e99999999999999999999",
    "0,001e-9223372036854775808",
    "1E9223372036854775807",
    "1e+00000000000000000000000000308",
    "0,000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
    "100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
    "NaN",
    "INF",
    "-INF",
    "0,5",
    "-0",
    "-0,0",
    ",5",
    "5,",
    "+1",
    " 1 ",
    "1.5",
    "1,5,0",
    "$7FFFFFFF",
    "$80000000",
    "$FFFFFFFFFFFFFFFF",
    "0x7fffffff",
    "-$8000000000000000",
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

// Put after the digits of a line, so that the number the file holds there meets its range's ends.
constexpr std::string_view kExponenten[] = {
    "E38",
    "E39",
    "e308",
    "E309",
    "e-45",
    "E-46",
    "e-324",
    "E400",
    "E-400",
    "e99999999999999999999",
    "E-99999999999999999999",
    "e9223372036854775807",
    "E-9223372036854775808",
    "E+0000000000000000000001",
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

    // A line of digits, with at most a sign and a decimal comma, keeps its number and gets an exponent.
    const bool zahl = ende > anfang && std::all_of(daten + anfang, daten + ende, [](std::uint8_t c) {
                          return (c >= '0' && c <= '9') || c == ',' || c == '-';
                      });
    const bool anhaengen = zahl && zufall() % 2 == 0;
    const std::string_view wert = anhaengen ? kExponenten[zufall() % std::size(kExponenten)]
                                            : kGrenzwerte[zufall() % std::size(kGrenzwerte)];
    const std::size_t ab = anhaengen ? ende : anfang;
    const std::size_t neueGroesse = groesse - (ende - ab) + wert.size();
    if (neueGroesse > maxGroesse)
        return LLVMFuzzerMutate(daten, groesse, maxGroesse);
    std::memmove(daten + ab + wert.size(), daten + ende, groesse - ende);
    std::memcpy(daten + ab, wert.data(), wert.size());
    return neueGroesse;
}
