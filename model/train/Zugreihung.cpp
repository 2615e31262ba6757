#include "Zugreihung.h"

#include "model/train/Zug.h"
#include "platform/TextFile.h"

#include <cctype>

namespace tavo {

namespace {

constexpr std::string_view kVersion = "2.3";

bool ziffern(std::string_view text) {
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

// A version line is digits, a dot and digits, with one digit before the dot. The older form begins with
// a file name instead, and a name such as "A.lok" at the top of the program folder must not pass for a
// version: its entries would be paired with the wrong flags.
bool istVersion(std::string_view zeile) {
    return zeile.size() > 2 && zeile[1] == '.' && ziffern(zeile.substr(0, 1)) && ziffern(zeile.substr(2));
}

} // namespace

TZugreihung ZugreihungVonZug(const TZug& Zug) {
    TZugreihung reihung{{Zug.Lok->Dateiname, Zug.Lok->Gedreht}};
    for (const auto& waggon : Zug.Waggons)
        reihung.push_back({waggon->Dateiname, waggon->Gedreht});
    return reihung;
}

TZugreihung ZugreihungLesen(TextFileReader& Datei) {
    TZugreihung reihung;
    if (Datei.onlyBlankLinesLeft())
        return reihung;
    std::string zeile = Datei.readLine();
    // A version below the current one is read in the older form, its line taken as a file name.
    const bool mitFlags = istVersion(zeile) && zeile >= kVersion;
    if (mitFlags) {
        if (Datei.onlyBlankLinesLeft())
            return reihung;
        zeile = Datei.readLine();
    }
    // Blank lines at the end are what an editor leaves behind, not vehicles. A flag line missing at the end
    // reads as any flag other than "1": not turned.
    for (;;) {
        TZugreihungEintrag eintrag{zeile};
        if (mitFlags && !Datei.atEnd())
            eintrag.Gedreht = Datei.readLine() == "1";
        reihung.push_back(std::move(eintrag));
        if (Datei.onlyBlankLinesLeft())
            return reihung;
        zeile = Datei.readLine();
    }
}

void ZugreihungSchreiben(TextFileWriter& Datei, const TZugreihung& Reihung) {
    Datei.writeLine(kVersion);
    for (const TZugreihungEintrag& eintrag : Reihung) {
        Datei.writeLine(eintrag.Datei);
        Datei.writeLine(eintrag.Gedreht ? "1" : "0");
    }
}

} // namespace tavo
