/*
 * Writes the documents that go with the demo route into its route folder: a JPEG map drawn with Qt
 * from sampled points of both centre lines, an HTML readme whose timetable table is built from
 * Morgenfahrplan, and an RTF template of written order A. DokumenteSchreiben is the entry point.
 * It resolves the route folder under the program folder, creates it, and then calls the three
 * writers in turn, each of which produces one file. The map turns a failed save into a DataError
 * that names the file.
 */
#include "Dokumente.h"

#include "Fahrplan.h"
#include "Modelle.h"

#include "platform/DataError.h"
#include "platform/DateTime.h"
#include "platform/TextFile.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <fstream>

namespace tavo::demo {

namespace {

// A map of the line: the main line and the branch over meadows, the tunnel dark, stations as red dots.
void karteZeichnen(const DemoStrecke& d, const std::filesystem::path& pfad) {
    // Picture size in pixels and the margin kept free on every side; the readme shows the picture
    // at half this size, 480 by 270.
    constexpr int breite = 960, hoehe = 540, rand = 50;
    // Bounding box of both lines, grown from sampled points; the start values lie beyond any real
    // coordinate, so the first point replaces them.
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    // Samples main line and branch every 50 m of chainage.
    for (const Trasse* t : {&d.haupt, &d.neben})
        for (double s = 0; s <= t->laenge(); s += 50) {
            const Vec3 p = t->punkt(s);
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
    // One scale for both axes keeps the map undistorted; the smaller ratio decides. Example: a box
    // 15000 m wide and 3000 m high gives min(860/15000, 440/3000) = min(0.0573, 0.1467) = 0.0573
    // px per metre.
    const double massstab = std::min((breite - 2 * rand) / (xmax - xmin), (hoehe - 2 * rand) / (ymax - ymin));
    // Offsets that centre the scaled box. With the numbers above the width fills 860 px, so x0 =
    // 50, and the height of 172 px gets y0 = (540 - 172) / 2 = 184.
    const double x0 = (breite - massstab * (xmax - xmin)) / 2, y0 = (hoehe - massstab * (ymax - ymin)) / 2;
    // North is up: the picture's y runs downwards.
    const auto bild = [&](Vec3 p) {
        // Subtracting from hoehe flips y, so a larger northing lies higher in the picture.
        return QPointF(x0 + (p.x - xmin) * massstab, hoehe - (y0 + (p.y - ymin) * massstab));
    };

    QImage karte(breite, hoehe, QImage::Format_RGB32);
    karte.fill(QColor(196, 222, 164));
    QPainter maler(&karte);
    maler.setRenderHint(QPainter::Antialiasing);
    // Strokes the stretch of a centre line between two chainages as a polyline through points
    // every 20 m, always ending exactly at bis.
    const auto linie = [&](const Trasse& t, double von, double bis, const QPen& stift) {
        QPainterPath weg(bild(t.punkt(von)));
        for (double s = von + 20; s < bis; s += 20)
            weg.lineTo(bild(t.punkt(s)));
        weg.lineTo(bild(t.punkt(bis)));
        maler.strokePath(weg, stift);
    };
    // Order matters: the wide dark band, then a thin dashed white line on top of it for the double
    // track, then the narrower branch, then the tunnel band, which covers the main line where it
    // lies.
    linie(d.haupt, 0, d.haupt.laenge(), QPen(QColor(60, 60, 60), 7, Qt::SolidLine, Qt::RoundCap));
    linie(d.haupt, 0, d.haupt.laenge(), QPen(QColor(235, 235, 235), 2, Qt::DashLine));
    linie(d.neben, 0, d.neben.laenge(), QPen(QColor(60, 60, 60), 4, Qt::SolidLine, Qt::RoundCap));
    linie(d.haupt, d.tunnelAnfang, d.tunnelEnde, QPen(QColor(90, 70, 50), 12, Qt::SolidLine, Qt::FlatCap));
    maler.setPen(QPen(QColor(30, 30, 30), 2));
    maler.setBrush(QColor(250, 210, 40));
    // The level crossing is a small yellow dot; the station dots come last, so they lie over every
    // line.
    maler.drawEllipse(bild(d.haupt.punkt(d.bahnuebergang)), 5, 5);
    maler.setPen(QPen(Qt::white, 3));
    maler.setBrush(QColor(200, 30, 30));
    for (const Bahnhof& b : d.bahnhoefe)
        maler.drawEllipse(bild(b.trasse->punkt(b.s)), 11, 11);
    // The painter must be ended before the image is saved.
    maler.end();
    std::filesystem::create_directories(pfad.parent_path());
    // Quality 90 of 100; save reports failure by returning false, which is turned into a DataError
    // naming the file.
    if (!karte.save(QString::fromStdString(pfad.string()), "JPG", 90))
        throw DataError("Das Bild " + pfad.string() + " ließ sich nicht schreiben", pfad.string());
}

// One line of the readme's timetable: the train, its run and its times at each station.
std::string fahrplanzeile(const Zugfahrt& fahrt) {
    // Hours without a leading zero and two-digit minutes, e.g. 6:05.
    const auto uhr = [](TDateTime t) { return FormatDateTime("h:nn", t); };
    std::string zeile =
        "<tr><td>" + fahrt.gattung + " " + fahrt.nummer + "</td><td>" + fahrt.zuglauf + "</td><td>";
    // The first stop shows only its departure and the last only its arrival. A middle stop with
    // arrival 0 is a pass and shows its time with "durch"; every other stop shows both times.
    // Example: "Altenau ab 6:05 – Bergheim an 6:11 ab 6:12 – Cronsdorf an 6:18".
    for (std::size_t i = 0; i < fahrt.halte.size(); ++i) {
        const Fahrplanhalt& h = fahrt.halte[i];
        if (i > 0)
            zeile += " &ndash; ";
        zeile += h.bahnhof + " ";
        if (i == 0)
            zeile += "ab " + uhr(h.abfahrt);
        else if (i + 1 == fahrt.halte.size())
            zeile += "an " + uhr(h.ankunft);
        else if (h.ankunft == 0)
            zeile += "durch " + uhr(h.abfahrt);
        else
            zeile += "an " + uhr(h.ankunft) + " ab " + uhr(h.abfahrt);
    }
    return zeile + "</td></tr>";
}

// The page has a fixed head and route description, then a sentence with the start time and train
// count, then one table row per train in timetable order.
void readme(const std::filesystem::path& pfad) {
    TextFileWriter f(pfad);
    // Computed once and used for both the count and the table, so the two agree.
    const std::vector<Zugfahrt> fahrten = Morgenfahrplan();
    for (const char* zeile : {
             "<html>",
             "<head>",
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
             "<title>Demostrecke Altenau - Cronsdorf</title>",
             "</head>",
             "<body>",
             "<h2>Demostrecke Altenau &ndash; Bergheim &ndash; Cronsdorf</h2>",
             "<p><img src=\"Karte.jpg\" width=\"480\" height=\"270\" alt=\"Streckenkarte\"></p>",
             "<p>Eine zweigleisige, elektrifizierte Hauptbahn von 15,6 km Länge vom Kopfbahnhof Altenau über "
             "den Trennungsbahnhof Bergheim zum Kopfbahnhof Cronsdorf, mit einer eingleisigen Nebenbahn von "
             "2,9 km von Bergheim nach Dornbach. Die Strecke ist frei erfunden.</p>",
             "<ul>",
             "<li>Höchstgeschwindigkeit 140 km/h, in den Bögen 100 bis 140 km/h, in den Kopfbahnhöfen 60 "
             "km/h, "
             "auf der Nebenbahn 80 km/h</li>",
             "<li>Steigungen bis 8 &permil;, auf der Nebenbahn 12 &permil;; Tunnel von 450 m Länge bei km "
             "5,3; "
             "Bahnübergang bei km 3,5 mit Pfeiftafeln</li>",
             "<li>Signale: Haupt-, Vor- und Mehrabschnittssignale mit Fahrstraßen; PZB-Magnete 500, 1000 und "
             "2000 Hz, geschwindigkeitsabhängige Prüfmagnete; LZB und ZUB zwischen Altenau und "
             "Cronsdorf</li>",
             "<li>Die Einfahrt in Cronsdorf Gleis 2 erfolgt auf Ersatzsignal mit schriftlichem Befehl A</li>",
             "</ul>",
         })
        f.writeLine(zeile);
    // Fahrplanbeginn derives the start from Morgenfahrplan too, so the stated start matches the
    // table's earliest placing.
    f.writeLine("<p>Der Fahrplan <i>Demo.fpl</i> beginnt um " + FormatDateTime("h:nn", Fahrplanbeginn()) +
                " Uhr mit " + std::to_string(fahrten.size()) +
                " Zügen des Personen- und Güterverkehrs in beiden Richtungen. Die Fahrzeiten enthalten "
                "einen Zuschlag von wenigen Prozent; wer gut fährt, ist pünktlich.</p>");
    f.writeLine("<table border=\"1\" cellpadding=\"3\">");
    f.writeLine("<tr><th>Zug</th><th>Zuglauf</th><th>Fahrplan</th></tr>");
    for (const Zugfahrt& fahrt : fahrten)
        f.writeLine(fahrplanzeile(fahrt));
    f.writeLine("</table>");
    f.writeLine("</body>");
    f.writeLine("</html>");
    f.commit();
}

// The written order A for the entry into Cronsdorf track 2, as rich text with the placeholders the
// simulator fills in.
void befehlsvorlage(const std::filesystem::path& pfad) {
    // The Formulare subfolder lies below the route folder that DokumenteSchreiben creates, so it
    // needs its own create_directories.
    std::filesystem::create_directories(pfad.parent_path());
    TextFileWriter f(pfad);
    // RTF in code page 1252: non-ASCII letters are written as hex escapes, and the ###NAME tokens
    // are left for the simulator to fill in.
    for (const char* zeile : {
             R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}})",
             R"(\f0\fs28\b Befehl A\b0\par)",
             R"(\fs22\par)",
             R"(Zug ###ZUGNUMMER\par)",
             R"(Bahnhof ###BLOCKNAME, Signal Gleis ###GLEIS\par)",
             R"(\par)",
             R"(Sie d\'fcrfen das Halt zeigende Signal auf Ersatzsignal vorbeifahren\par)",
             R"(und nach ###BLOCKNAMEZIEL Gleis ###GLEISZIEL einfahren.\par)",
             R"(Fahren Sie auf Sicht, h\'f6chstens ###VMAX km/h.\par)",
             R"(\par)",
             R"(Datum ###DATUM, Uhrzeit ###ZEIT\par)",
             R"(Fahrdienstleiter ###NUTZER\par)",
             R"(})",
         })
        f.writeLine(zeile);
    f.commit();
}

} // namespace

// The map must be named Karte.jpg, because the readme's img tag refers to that name relative to
// the page.
void DokumenteSchreiben(const DemoStrecke& strecke, const std::filesystem::path& programm) {
    const std::filesystem::path ordner = Pfad(programm, Dateien::Streckenordner);
    std::filesystem::create_directories(ordner);
    karteZeichnen(strecke, ordner / "Karte.jpg");
    readme(ordner / "readme.htm");
    befehlsvorlage(ordner / "Formulare" / "BefehlA_Cronsdorf.rtf");
}

} // namespace tavo::demo
