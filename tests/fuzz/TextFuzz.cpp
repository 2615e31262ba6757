// The text runtime every reader stands on: the line reader and writer, the number conversions and the
// date-times. Each line of the input is tried as every kind of value; what converts must convert back.

#include "Fuzzumgebung.h"

#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/DateTime.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace tavo;

namespace {

// The C library's strtod, in the C locale of the fuzz targets, knows the value a decimal text denotes at
// any length of mantissa and exponent: what the reader reads must be that value, a value too small for a
// double reads as zero, and one too large is refused.
void gleitkommaWieDieCBibliothek(std::string zeile, bool gelesen, double wert) {
    if (zeile.find_first_of(".xXnNiIpP") != std::string::npos)
        return;
    std::replace(zeile.begin(), zeile.end(), ',', '.');
    errno = 0;
    char* ende = nullptr;
    const double erwartet = std::strtod(zeile.c_str(), &ende);
    const bool bereich = errno == ERANGE;
    const bool ueberlauf = bereich && std::isinf(erwartet);
    if (gelesen) {
        fuzz::pruefen(!ueberlauf, "eine Zahl über dem Bereich eines Double wird gelesen");
        fuzz::pruefen(wert == erwartet || (bereich && wert == 0),
                      "eine Zahl liest sich als ein anderer Wert");
        fuzz::pruefen(std::signbit(wert) == std::signbit(erwartet), "eine Zahl verliert ihr Vorzeichen");
    } else if (!zeile.empty() && ende == zeile.c_str() + zeile.size() && !ueberlauf) {
        // strtod skips every kind of blank before the number, the reader only spaces.
        const std::size_t zeichen = zeile.find_first_not_of(' ');
        fuzz::pruefen(zeichen != std::string::npos &&
                          std::isspace(static_cast<unsigned char>(zeile[zeichen])),
                      "eine Zahl im Bereich eines Double wird abgelehnt");
    }
}

void zahlen(const std::string& zeile) {
    std::int32_t ganz = 0;
    if (TryStrToInt(zeile, ganz))
        fuzz::pruefen(StrToInt(IntToStr(ganz)) == ganz, "eine ganze Zahl liest sich anders zurück");
    try {
        static_cast<void>(StrToInt64(zeile));
    } catch (const DataError&) {
    }

    double wert = 0;
    const bool gelesen = TryStrToFloat(zeile, wert);
    gleitkommaWieDieCBibliothek(zeile, gelesen, wert);
    if (!gelesen)
        return;
    static_cast<void>(Round(wert));
    static_cast<void>(Trunc(wert));
    static_cast<void>(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", wert));
    for (const FloatFormat format : {FloatFormat::General, FloatFormat::Fixed, FloatFormat::Number})
        static_cast<void>(FloatToStrF(wert, format, static_cast<int>(zeile.size() % 20), 4));
    // Fifteen significant digits read back within the rounding of the fifteenth; not so at the ends of the
    // range, where the rounded text lies beyond the largest double or below the normal ones.
    if (wert != 0 && !(std::fabs(wert) > 1e-300 && std::fabs(wert) < 1e300))
        return;
    double zurueck = 0;
    fuzz::pruefen(TryStrToFloat(FloatToStr(wert), zurueck), "eine Gleitkommazahl liest sich nicht zurück");
    fuzz::pruefen(std::fabs(zurueck - wert) <= std::fabs(wert) * 1e-14, "eine Gleitkommazahl ändert sich");
}

void datumZeit(const std::string& zeile) {
    try {
        const TDateTime wert = DatumZeitAusText(zeile);
        // The file form holds whole seconds: written and read again, the value is the same.
        fuzz::pruefen(FitsDatumZeitText(wert), "ein gelesenes Datum passt nicht in die Dateiform");
        fuzz::pruefen(DatumZeitAusText(DatumZeitText(wert)) == wert, "ein Datum ändert sich beim Speichern");
    } catch (const DataError&) {
    }
    for (auto* lesen : {&StrToDate, &StrToTime}) {
        try {
            static_cast<void>(lesen(zeile, formatSettings()));
        } catch (const DataError&) {
        }
    }
    static_cast<void>(FormatDateTime(zeile, 45306.75));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view bytes = fuzz::text(daten, groesse);
    TextFileReader datei = TextFileReader::fromBytes(std::string(bytes), "fuzz.txt");
    std::vector<std::string> zeilen;
    while (!datei.atEnd())
        zeilen.push_back(datei.readLine());

    TextFileWriter schreiber("unbenutzt.txt");
    for (const std::string& zeile : zeilen) {
        schreiber.writeLine(zeile);
        zahlen(zeile);
        datumZeit(zeile);
    }
    // Lines ending CR LF, without a Ctrl-Z, are written back byte for byte.
    TextFileReader wieder = TextFileReader::fromBytes(schreiber.bytes(), "wieder.txt");
    for (const std::string& zeile : zeilen)
        fuzz::pruefen(!wieder.atEnd() && wieder.readLine() == zeile, "eine Zeile liest sich anders zurück");
    fuzz::pruefen(wieder.onlyBlankLinesLeft(), "der Schreiber fügt Zeilen an");
    const bool crlfDatei =
        bytes.find('\x1A') == std::string_view::npos && (bytes.empty() || bytes.ends_with("\r\n")) && [&] {
            for (std::size_t i = 0; i < bytes.size(); ++i)
                if ((bytes[i] == '\r') != (i + 1 < bytes.size() && bytes[i + 1] == '\n') ||
                    (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')))
                    return false;
            return true;
        }();
    if (crlfDatei)
        fuzz::pruefen(schreiber.bytes() == bytes, "eine Datei ändert sich beim Zurückschreiben");
    return 0;
}
