/*
 * Writes the program's HTML handbook. HandbuchSchreiben makes the documentation folder and writes
 * a fixed German page about starting a ride and the function keys. It then adds one key table per
 * preset layout, which tastentabelle builds from the shared command names and key assignments.
 * html escapes markup characters in every name that goes into the page. The writer is committed
 * once, after the closing tags.
 */
#include "Handbuch.h"

#include "driving/keys/Tastaturbelegung.h"
#include "platform/TextFile.h"

#include <string>
#include <string_view>

namespace tavo::demo {
namespace {

// Replaces &, < and > with entities so that command and key names show as text. Quotes pass
// unchanged; the results only ever go into element content (h3, td), never into attributes.
std::string html(std::string_view text) {
    std::string ergebnis;
    for (const char c : text) {
        switch (c) {
        case '&':
            ergebnis += "&amp;";
            break;
        case '<':
            ergebnis += "&lt;";
            break;
        case '>':
            ergebnis += "&gt;";
            break;
        default:
            ergebnis += c;
        }
    }
    return ergebnis;
}

// The commands with their keys as the settings window lists them: name, then key.
void tastentabelle(TextFileWriter& f, int auslegung) {
    // The heading is the layout's name from AuslegungsNamen. auslegung must lie in
    // 0..AuslegungAnzahl-1, which the caller's loop ensures.
    f.writeLine("<h3>" + html(AuslegungsNamen[std::size_t(auslegung)]) + "</h3>");
    f.writeLine("<table border=\"1\" cellpadding=\"3\">");
    f.writeLine("<tr><th>Befehl</th><th>Taste</th></tr>");
    for (int befehl = 0; befehl < BefehlAnzahl; ++befehl) {
        // A command with no name in this layout is left out of its table, so the tables of
        // different layouts may have different row counts.
        if (BefehlsName(befehl, auslegung).empty())
            continue;
        // The key comes from this layout's row of Auslegungen, indexed by command, and Tastenzeile
        // turns it into the same text line the settings window shows.
        const std::string zeile =
            Tastenzeile(befehl, Auslegungen[std::size_t(auslegung)][std::size_t(befehl)], auslegung);
        // The line is split at its first colon followed by three spaces. substr(1, trenner - 1)
        // drops the first character and stops before the colon; substr(trenner + 4) is the key.
        // For example, " Bremse:   B" gives the cells "Bremse" and "B".
        const std::size_t trenner = zeile.find(":   ");
        f.writeLine("<tr><td>" + html(zeile.substr(1, trenner - 1)) + "</td><td>" +
                    html(zeile.substr(trenner + 4)) + "</td></tr>");
    }
    f.writeLine("</table>");
}

} // namespace

// Both writing and opening the handbook use this path, built as dokumentation/Index.htm under the
// program folder.
std::filesystem::path HandbuchDatei(const std::filesystem::path& programm) {
    return programm / "dokumentation" / "Index.htm";
}

void HandbuchSchreiben(const std::filesystem::path& programm) {
    // The dokumentation folder has to exist before the writer opens the file inside it.
    std::filesystem::create_directories(HandbuchDatei(programm).parent_path());
    TextFileWriter f(HandbuchDatei(programm));
    // The fixed part of the page is written one literal per line. Its meta tag declares
    // windows-1252 as the character set.
    for (
        const char* zeile : {
            "<html>",
            "<head>",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
            "<title>Tavo - Dokumentation</title>",
            "</head>",
            "<body>",
            "<h2>Tavo &ndash; Dokumentation</h2>",
            "<h3>Eine Fahrt beginnen</h3>",
            "<ol>",
            "<li><i>Strecke &ndash; Öffnen im Fenstermodus...</i> (oder im Vollbildmodus) wählt die Strecke, "
            "danach den Fahrplan. Die mitgelieferte Demostrecke liegt in <i>Strecken/Demo</i>.</li>",
            "<li>Unter <i>Simulation</i> die Stufe wählen: Profi-, Fortgeschrittenen- oder "
            "Anfänger-Modus.</li>",
            "<li><i>Simulation &ndash; Start mit Zugauswahl...</i> zeigt die Züge des Fahrplans; der "
            "gewählte "
            "Zug ist Ihr Zug, alle anderen fährt das Programm.</li>",
            "<li>Am Ende der Fahrt, oder nach <i>Simulation &ndash; Abbruch...</i>, zeigt die Bewertung, wie "
            "pünktlich und regelgerecht Sie gefahren sind.</li>",
            "</ol>",
            "<h3>Funktionstasten und Fenster der Fahrt</h3>",
            "<table border=\"1\" cellpadding=\"3\">",
            "<tr><th>Taste</th><th>Wirkung</th></tr>",
            "<tr><td>F2</td><td>Pause ein/aus</td></tr>",
            "<tr><td>F3</td><td>Autopilot: das Programm fährt Ihren Zug</td></tr>",
            "<tr><td>F4</td><td>Reiner Streckenblick ohne Führerstand</td></tr>",
            "<tr><td>F6</td><td>Menü ausblenden; in den Hilfefenstern: Fenster schließen</td></tr>",
            "<tr><td>F7</td><td>Hilfefenster Buchfahrplan: der Buchfahrplan Ihres Zuges, mit der rechten "
            "Maustaste zu kopieren oder als Bitmap zu speichern</td></tr>",
            "<tr><td>F9</td><td>Zeitraffer</td></tr>",
            "<tr><td>F10</td><td>Hilfefenster Fahrtinfos: Uhr, Kilometer, Fahrstufe, Geschwindigkeit, "
            "Bremse, Türen, Abfahrleuchte und Treibstoffvorrat</td></tr>",
            "<tr><td>F11</td><td>Zeitsprung bis zur Abfahrt</td></tr>",
            "<tr><td>Strg+F8</td><td>Schummelfenster: erlaubte und angekündigte Geschwindigkeit, nächster "
            "Halt und Zugfolgestelle (zählt in der Bewertung als Hilfe)</td></tr>",
            "<tr><td>Strg+W</td><td>Warum fährt der Zug nicht? Die Gründe, die Ihren Zug am Fahren hindern "
            "können (zählt als Hilfe)</td></tr>",
            "<tr><td>Strg+M, Strg+S, Strg+A</td><td>Betrachterstandort: Ihr Führerstand, ein "
            "Streckenpunkt, ein anderer Zug</td></tr>",
            "<tr><td>Strg+E</td><td>Einstellungen, auch die Tastaturbelegung</td></tr>",
            "</table>",
            "<p><i>Extras &ndash; Buchfahrplan drucken...</i> druckt den Buchfahrplan; <i>Simulation &ndash; "
            "Bremse komplett entlüften (mein Zug)</i> leert bei stehendem Zug das ganze Bremssystem, wenn "
            "die Bremse überladen ist.</p>",
            "<h3>Tastaturbelegung</h3>",
            "<p>Die Einstellungen bieten vier Auslegungen der Fahrpulttasten, einzelne Tasten lassen sich "
            "umlegen. <i>Hilfe &ndash; Tastaturbelegung</i> zeigt die gültige Belegung. Zum Ausdrucken: "
            "<a href=\"tastaturbelegung.pdf\">tastaturbelegung.pdf</a>.</p>",
        })
        f.writeLine(zeile);
    // One table per preset layout, in layout order, placed after the fixed text and before the
    // closing body and html tags.
    for (int auslegung = 0; auslegung < AuslegungAnzahl; ++auslegung)
        tastentabelle(f, auslegung);
    f.writeLine("</body>");
    f.writeLine("</html>");
    // commit is the last call, made only after every line, including the closing tags, has been
    // written.
    f.commit();
}

} // namespace tavo::demo
