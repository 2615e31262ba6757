/*
 * Fills and shows written orders for signals whose current aspect demands one. TZug::BefehlZeigen
 * finds the main signal ahead on the set route and decides from the aspect's two event codes
 * whether form A, form B or both are due. For each form due, it picks the most specific template
 * file, reads it raw, and replaces each placeholder with RTF-escaped train and signal data. It
 * hands the result to the installed Befehlsanzeige. The installed window is a single file-wide
 * pointer that this file never owns or deletes.
 */
#include "model/documents/Befehlsformular.h"

#include "model/common/Programmordner.h"
#include "model/common/Schleifenwaechter.h"
#include "model/common/StrdOperationen.h"
#include "model/common/WinFunctions.h"
#include "model/route/Ereigniscodes.h"
#include "model/route/Signal.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/Codepage1252.h"
#include "platform/Conversions.h"
#include "platform/UserDialogs.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace tavo {

namespace {

// Set by installBefehlsanzeige and read by BefehlZeigen; null means orders are filled but not
// shown.
Befehlsanzeige* installierteAnzeige = nullptr;

// Standing orders apply only this close before the signal; at a scheduled stop from farther away.
constexpr float kStandWeg = 150;     // m
constexpr float kPlanhaltWeg = 1000; // m

// A free-text name as one part of a file name: separators and drive colons would make it a path.
std::string ohneTrenner(std::string_view teil) {
    // Only backslash, slash and colon are dropped; every other character, including spaces and
    // dots, stays as it is.
    std::string ergebnis;
    for (const char c : teil)
        if (c != '\\' && c != '/' && c != ':')
            ergebnis += c;
    return ergebnis;
}

std::optional<std::string> dateiLesen(const std::filesystem::path& datei) {
    // Binary mode keeps the template's bytes unchanged, so the RTF source is searched exactly as
    // stored.
    std::ifstream ein(datei, std::ios::binary);
    // An unopenable file yields nullopt rather than an empty string, so the caller can tell a
    // missing template from an empty one.
    if (!ein)
        return std::nullopt;
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return std::move(inhalt).str();
}

// The main signal the order is for, and the distance to it: the sum of the elements left behind on the
// way from the head's element along the set route.
struct Befehlssignal {
    const TKombiSignal* signal = nullptr;
    float abstand = 0;
};

// With `gesucht` null, the first element carrying a main signal wins; otherwise only that exact
// element counts, and only if it has a combined signal. The walk follows AktNachfolger and stops
// at the route's end or at an element met twice, returning an empty result.
Befehlssignal befehlssignalSuchen(TStrElement* start, const TStrElement* gesucht) {
    Schleifenwaechter<TStrElement> waechter;
    float d = 0;
    for (TStrElement* e = start; e && !waechter.schonBesucht(e); e = e->AktNachfolger) {
        if (gesucht ? e == gesucht && e->KombiSignal : e->HatHauptsignal())
            return {e->KombiSignal.get(), d};
        // The signal's own element is not added, so the distance ends at the start of the signal's
        // element.
        d += e->Laenge;
    }
    return {};
}

// Both event slots of the aspect are checked. The standing code counts only when the train waits
// before the signal; the other code counts while the train is moving too.
bool verlangt(const TSignalBild& bild, std::int32_t immer, std::int32_t imStand, bool stehtDavor) {
    for (const std::int32_t code : {bild.Ereignis1, bild.Ereignis2})
        if (code == immer || (code == imStand && stehtDavor))
            return true;
    return false;
}

} // namespace

Befehlsanzeige* befehlsanzeige() {
    return installierteAnzeige;
}
void installBefehlsanzeige(Befehlsanzeige* anzeige) {
    installierteAnzeige = anzeige;
}

BefehlWerte BefehlWerteBilden(const TZug& zug, const TKombiSignal& signal, TDateTime zeit) {
    // The order of the values must match kBefehlPlatzhalter, because BefehlAusfuellen pairs them
    // by index.
    return {
        AnzeigeText(zug.Fahrweg.ZielBlockname),
        AnzeigeText(zug.Fahrweg.ZielGleis),
        signal.AktGeschw == -1 ? std::string(" unbegrenzt  ") : IntToStr(signal.AktGeschw),
        zug.Zugnummer,
        AnzeigeText(signal.Blockname),
        AnzeigeText(signal.Gleis),
        FormatDateTime(formatSettings().shortDateFormat, zeit),
        FormatDateTime("hh:nn", zeit),
        RegistrierterBesitzer(),
    };
}

std::filesystem::path BefehlsformularDatei(char Formular, const TKombiSignal& signal, const TZug& zug) {
    const std::string anfang = std::string("Befehl") + Formular;
    const std::string B = ohneTrenner(signal.Blockname);
    const std::string G = ohneTrenner(signal.Gleis);
    const std::string ZB = ohneTrenner(zug.Fahrweg.ZielBlockname);
    const std::string ZG = ohneTrenner(zug.Fahrweg.ZielGleis);
    // Tried from most to least specific, for example Befehl A_ + block, track and destination
    // block and track, down to plain BefehlA.rtf. The third name keeps a trailing underscore after
    // the destination block.
    const std::string kandidaten[] = {
        anfang + "_" + B + "_" + G + "_" + ZB + "_" + ZG + ".rtf",
        anfang + "_" + B + "_" + G + "_" + ZB + ".rtf",
        anfang + "_" + B + "_" + G + "_" + ZB + "_" + ".rtf",
        anfang + "_" + B + "_" + G + ".rtf",
        anfang + "_" + B + ".rtf",
        anfang + ".rtf",
    };
    const TSimulation& simulation = Simulation();
    const Programmordner& programm = simulation.Programmverzeichnis;
    for (const std::string& name : kandidaten)
        if (auto datei = programm.streckendatei(simulation.Streckenverzeichnis,
                                                "Formulare\\" + DateinameBereinigen(name)))
            return *datei;
    // With no route form found, the program's own general form is used.
    const std::string allgemein = "Formulare\\" + anfang + ".rtf";
    if (auto datei = programm.datei(allgemein))
        return *datei;
    // This path is returned even if the file is missing; BefehlZeigen reports the read failure.
    return programm / "Formulare" / (anfang + ".rtf");
}

void PlatzhalterErsetzen(std::string& text, std::string_view platzhalter, std::string_view wert) {
    // An empty placeholder would match at every position without advancing, so it is ignored.
    if (platzhalter.empty())
        return;
    for (std::size_t p = text.find(platzhalter); p != std::string::npos;
         p = text.find(platzhalter, p + wert.size()))
        text.replace(p, platzhalter.size(), wert);
}

std::string RtfText(std::string_view utf8) {
    std::string rtf;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c == '\\' || c == '{' || c == '}')
                rtf += '\\';
            rtf += static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length. A stray continuation byte (0x80–0xBF) counts as
        // length 1, and the length is cut off at the end of the input.
        std::size_t laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        laenge = std::min(laenge, utf8.size() - i);
        const std::string_view zeichen = utf8.substr(i, laenge);
        const std::string kodiert = encodeCp1252(zeichen);
        // A single-byte result other than '?' is a code page 1252 character. For example, UTF-8 C3
        // A9 becomes byte E9 and is written \'e9.
        if (kodiert.size() == 1 && kodiert != "?") {
            static constexpr char hex[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(kodiert[0]);
            rtf += "\\'";
            rtf += hex[b >> 4];
            rtf += hex[b & 0x0F];
        } else {
            // \u takes a signed 16-bit number; characters beyond the basic plane show as the fallback.
            char32_t code = 0;
            if (laenge == 2)
                code = ((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
            else if (laenge == 3)
                code = ((c & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
            if (code != 0 && code <= 0xFFFF)
                rtf += "\\u" + std::to_string(static_cast<std::int16_t>(code)) + "?";
            else
                rtf += '?';
        }
        i += laenge;
    }
    return rtf;
}

std::string BefehlAusfuellen(std::string vorlage, const BefehlWerte& werte) {
    for (std::size_t i = 0; i < kBefehlPlatzhalter.size(); ++i)
        PlatzhalterErsetzen(vorlage, kBefehlPlatzhalter[i], RtfText(werte[i]));
    return vorlage;
}

void TZug::BefehlZeigen(const TStrElement* Signalelement) {
    // Orders are shown only for a train with a locomotive that is not under autopilot.
    if (!Lok || Lok->Bedienung.Autopilot)
        return;
    const Befehlssignal gefunden = befehlssignalSuchen(ElementVorn, Signalelement);
    if (!gefunden.signal)
        return;
    const TKombiSignal& signal = *gefunden.signal;
    const bool steht = Bewegung.Geschwindigkeit == 0;
    // The standing variants apply only when the speed is exactly 0. For example, a stop 400 m
    // before the signal qualifies only while a scheduled stop is active; 100 m qualifies either
    // way.
    const bool stehtDavor =
        steht && (gefunden.abstand < kStandWeg || (Halt.PlanhaltAktiv && gefunden.abstand < kPlanhaltWeg));
    const TSignalBild& bild = signal.Matrix[signal.AktZeile][signal.AktSpalte];
    const std::pair<char, bool> formulare[] = {
        {'A', verlangt(bild, ereignis::BefehlA, ereignis::BefehlAImStand, stehtDavor)},
        {'B', verlangt(bild, ereignis::BefehlB, ereignis::BefehlBImStand, stehtDavor)},
    };
    // When both forms are due, A is shown first and then B; each display replaces the previous
    // one, so B is what remains.
    for (const auto& [formular, gezeigt] : formulare) {
        if (!gezeigt)
            continue;
        const std::filesystem::path vorlage = BefehlsformularDatei(formular, signal, *this);
        std::string befehl;
        if (std::optional<std::string> quelle = dateiLesen(vorlage))
            befehl = BefehlAusfuellen(std::move(*quelle), BefehlWerteBilden(*this, signal, SimulierteZeit()));
        else
            meldung("Befehlsvorlage: " + vorlage.string() + " nicht gefunden", MessageIcon::Error);
        // If the template was missing, `befehl` is still empty, and showing it clears the window.
        if (installierteAnzeige)
            installierteAnzeige->BefehlAnzeigen(befehl);
    }
}

} // namespace tavo
