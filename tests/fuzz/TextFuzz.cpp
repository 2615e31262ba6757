// The text runtime every reader stands on: the line reader and writer, the number conversions and the
// date-times. Each line of the input is tried as every kind of value; what converts must convert back.

#include "Fuzzumgebung.h"

#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/DateTime.h"
#include "platform/TextFile.h"

#include <cmath>
#include <vector>

using namespace tavo;

namespace {

void zahlen(const std::string& zeile) {
    std::int32_t ganz = 0;
    if (TryStrToInt(zeile, ganz))
        fuzz::pruefen(StrToInt(IntToStr(ganz)) == ganz, "eine ganze Zahl liest sich anders zurück");
    try {
        static_cast<void>(StrToInt64(zeile));
    } catch (const DataError&) {
    }

    double wert = 0;
    if (!TryStrToFloat(zeile, wert))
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
