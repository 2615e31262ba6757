/*
 * Writes the tutorial assistant's material for the exercise train RB 5912: a German HTML page, an
 * English page and a PNG strip of the run that the German introduction shows. The German passage
 * list is the one source. FahrschulAnker lists its anchors, and the English page is built by
 * looking each of them up in a shorter table, with a stub that points to the German page when a
 * text is missing. Every title and text is turned into ASCII with numeric entities before it is
 * written. The strip uses BeschriftungenAnordnen for each set of labels, so that the labels sit in
 * rows and none covers another.
 */
#include "Fahrschulseiten.h"

#include "Fahrplan.h"
#include "Modelle.h"

#include "platform/DataError.h"
#include "platform/DateTime.h"
#include "platform/TextFile.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace tavo::demo {

namespace {

// A passage of a page: the anchor the assistant jumps to, its heading and its text (HTML).
struct Abschnitt {
    // Read as *anker, so it must not be null; an empty string writes no anchor target and keeps
    // the passage out of FahrschulAnker.
    const char* anker; // empty: a passage the driver reads on to, without a jump of its own
    const char* titel;
    std::string text;
};

// The exercise train's stop at Bergheim as its timetable gives it.
const Fahrplanhalt& haltInBergheim() {
    // Searched once on the first call and then kept. The Bergheim passage of the German page reads
    // it while its own static list is being built. If the timetable no longer stops RB 5912 at
    // Bergheim, this throws logic_error instead of letting the page print wrong times.
    static const Fahrplanhalt halt = [] {
        for (const Zugfahrt& f : Morgenfahrplan())
            if (f.nummer == "5912")
                for (const Fahrplanhalt& h : f.halte)
                    if (h.bahnhof == "Bergheim")
                        return h;
        throw std::logic_error("Die RB 5912 hält nicht in Bergheim");
    }();
    return halt;
}

// A time of day as the program shows it.
std::string uhrzeit(TDateTime t) {
    // A dot between hours and minutes, unlike the colon the readme uses.
    return FormatDateTime("h.nn", t);
}

// Every character outside ASCII as an entity, so that the page reads the same whatever encoding the
// viewer assumes.
std::string alsEntitaeten(const std::string& utf8) {
    std::string aus;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // ASCII bytes, including < and >, pass through unchanged, so the HTML markup in the texts
        // survives.
        if (b < 0x80) {
            aus += utf8[i++];
            continue;
        }
        // The lead byte gives the length: 0xF0 and above four bytes, 0xE0 and above three, any
        // other non-ASCII byte two. The lead byte keeps 5, 4 or 3 payload bits, and each following
        // byte adds 6. Example: ü is C3 BC; C3 & 1F = 3, and (3 << 6) | (BC & 3F) = 192 + 60 =
        // 252, written as &#252;.
        const int laenge = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        std::uint32_t zeichen = b & (laenge == 2 ? 0x1F : laenge == 3 ? 0x0F : 0x07);
        // Stops at the end of the string, so a sequence cut short there never reads past it.
        for (int k = 1; k < laenge && i + std::size_t(k) < utf8.size(); ++k)
            zeichen = zeichen << 6 | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        aus += "&#" + std::to_string(zeichen) + ";";
        i += std::size_t(laenge);
    }
    return aus;
}

// The German page. The distances are those the train has run since it was placed at Altenau's platform;
// the line's chainage is about 290 m more.
const std::vector<Abschnitt>& deutsch() {
    // Built once on the first call; the Bergheim times are put into the text at that moment
    // through uhrzeit. The order of the list is the page order, and each non-empty anchor is a
    // jump target of the assistant.
    static const std::vector<Abschnitt> seite = {
        {"Einleitung", "Willkommen zur Fahrschule",
         "<p>Sie fahren die <b>RB 5912</b> von Altenau über Bergheim nach Cronsdorf: eine E 99 mit zwei "
         "Wagen, 15 km zweigleisige Hauptbahn mit Blocksignalen, einem Tunnel und zwei Halten. Dieses "
         "Fenster springt während der Fahrt zu der Stelle, die zu dem passt, was vor Ihnen liegt. Mit "
         "<b>Zurück</b> und <b>Vor</b> blättern Sie zwischen den Stellen, die Sie schon gesehen haben; "
         "<b>F2</b> hält die Simulation an, solange Sie lesen.</p>"
         "<p><img src=\"Streckenband.png\" alt=\"Der Weg der RB 5912\"></p>"
         "<p>Sie stehen in Altenau an Gleis 1. Die Türen schließen von selbst (Anfänger-Modus); sobald die "
         "Abfahrtszeit da ist und das Ausfahrsignal Fahrt zeigt, leuchtet der Abfahrmelder. Dann: "
         "Führerbremsventil in Fahrtstellung (Ziffernblock <b>-</b>), die Bremse lösen lassen und "
         "Fahrschalter auf (Ziffernblock <b>8</b>). Durch den Bahnhof gilt 60 km/h, danach 140 km/h.</p>"
         "<p>Halten Sie die <b>Sifa</b> im Blick: leuchtet ihr Melder, drücken Sie kurz die Leertaste.</p>"},
        {"VorsignalBahnhof1", "Vorsignal des Blocksignals Sbk 12",
         "<p>Vor rund 400 m haben Sie das <b>Vorsignal</b> des Blocksignals <b>Sbk 12</b> passiert, das "
         "gut 600 m vor Ihnen am Beginn des Tunnelhangs steht. Zeigte es <i>Halt erwarten</i> (zwei gelbe "
         "Lichter), hat der 1000-Hz-Magnet am Vorsignal Sie beeinflusst: innerhalb von 4 Sekunden "
         "<b>Wachsam</b> drücken (Eingabetaste), dann bremsen. Der 1000-Hz-Melder bleibt an, und nach "
         "23 Sekunden dürfen Sie nicht schneller als 85 km/h sein.</p>"
         "<p>Gleichzeitig beginnt hier eine Langsamfahrstelle von <b>110 km/h</b> durch den Bogen vor dem "
         "Tunnel; das Ende zeigt die Tafel vor dem Blocksignal.</p>"},
        {"HaltBahnhof1", "Am Blocksignal Sbk 12 mit 1000-Hz-Überwachung",
         "<p>Der 1000-Hz-Melder leuchtet noch: Sie sind am Blocksignal Sbk 12 unter Überwachung vorbei. "
         "Stand es auf Halt, mussten Sie davor anhalten, bis es Fahrt zeigte. Solange der Melder leuchtet, "
         "gilt die Bremskurve; erst wenn er erlischt, dürfen Sie wieder beschleunigen. Mit <b>Frei</b> "
         "(Taste „PZB Frei“, siehe Hilfe, Tastaturbelegung) können Sie die Überwachung nach dem Signal "
         "beenden, wenn Sie langsam genug sind.</p>"
         "<p>Vor Ihnen: die Pfeiftafel und der 450 m lange Tunnel, danach geht es mit 8 Promille "
         "bergab nach Bergheim.</p>"},
        {"VorsignalBahnhof2", "Einfahrt Bergheim",
         "<p>Sie sind am <b>Einfahrsignal Bergheim A</b> vorbei (km 7,0). Es trägt das Vorsignal des "
         "Ausfahrsignals Bergheim 1. Die RB hält in Bergheim bis " +
             uhrzeit(haltInBergheim().abfahrt) +
             " Uhr, und ihren Fahrweg nach Cronsdorf bekommt sie erst eine Minute vor der Abfahrt: bis "
             "dahin zeigt das Ausfahrsignal Halt und sein Vorsignal <i>Halt erwarten</i>. Der "
             "1000-Hz-Melder leuchtet, Wachsam war zu drücken. Sind Sie später als " +
             uhrzeit(haltInBergheim().abfahrt - 1.0 / 1440) +
             " Uhr hier, kann das Ausfahrsignal schon Fahrt zeigen; halten Sie trotzdem am "
             "Bahnsteig.</p>"
             "<p>Gleich beginnt der Bahnsteig. Bremsen Sie so, dass Sie vor dem Bahnsteigende stehen; 250 m "
             "vor dem Ausfahrsignal liegt ein 500-Hz-Magnet, der Sie auf 65 km/h (später 45 km/h) "
             "überwacht.</p>"},
        {"VSigWiederholerBahnhof2", "Geschwindigkeitsankündigung nach Bergheim",
         "<p>Nach der Ausfahrt aus Bergheim haben Sie eine <b>Geschwindigkeitsankündigung</b> (Lf 6, "
         "Kennziffer 10) passiert: in 1000 m gilt <b>100 km/h</b> für den Bogen mit 600 m Halbmesser. "
         "Nehmen Sie rechtzeitig Zugkraft weg.</p>"},
        {"ESigBahnhof2", "Geschwindigkeitsprüfung voraus",
         "<p>Am Anfang des 100-km/h-Abschnitts liegt ein <b>2000-Hz-Magnet</b> als "
         "Geschwindigkeitsprüfeinrichtung: er wirkt nur, wenn Sie schneller als 105 km/h sind, und dann "
         "sofort mit einer Zwangsbremsung. Jetzt bremsen, wenn der Tacho mehr als 100 zeigt.</p>"},
        {"PlanhaltBahnhof2", "Im Bogen mit 100 km/h",
         "<p>Hier beginnt der 100-km/h-Abschnitt (Lf 7). Nach dem Bogen gilt wieder 140 km/h; über den "
         "hohen Damm im Tal klingt das Gleis hohl.</p>"},
        {"", "Weiter nach Cronsdorf",
         "<p>Es folgen die Blocksignale <b>Sbk 13</b> (km 10,9) und <b>Sbk 14</b> (km 13,1) mit ihren "
         "Vorsignalen 1000 m davor, dazwischen eine Langsamfahrstelle mit 120 km/h. Bei km 14,0 endet die "
         "Linienzugbeeinflussung.</p>"
         "<p>Das Vorsignal von <b>Cronsdorf A</b> steht bei km 13,5. Die Einfahrt nach Gleis 1 ist mit "
         "40 km/h signalisiert; bei km 14,4 beginnen die 60 km/h des Bahnhofs, dort prüft ein "
         "1000-Hz-Magnet 65 km/h. Halten Sie am Bahnsteig (ab km 14,95); das ist das Ende der Fahrt, "
         "danach zeigt Tavo die Auswertung.</p>"},
        {"VorsignalBahnhof3", "Zum Weiterlesen: Vorsignal in Warnstellung",
         "<p>Die Übungsfahrt endet auf der Demostrecke schon nach knapp 15 km in Cronsdorf; die folgenden "
         "Abschnitte erreicht die RB 5912 nicht. Sie fassen zusammen, was auf längeren Strecken "
         "kommt.</p>"
         "<p>Zeigt ein Vorsignal <i>Halt erwarten</i>, drücken Sie innerhalb von 4 Sekunden Wachsam und "
         "bremsen so, dass Sie vor dem Hauptsignal zum Stehen kommen.</p>"},
        {"ESigBahnhof3", "Einfahrsignal",
         "<p>Ein Einfahrsignal deckt die Weichen des Bahnhofs. Zeigt es Langsamfahrt (Hp 2), gilt "
         "40 km/h bis hinter die letzte Weiche.</p>"},
        {"PlanhaltBahnhof3", "Planhalt",
         "<p>Ein Halt nach Fahrplan: am Bahnsteig anhalten, die Türen öffnen und schließen lassen, auf "
         "die Abfahrtszeit und den Abfahrauftrag warten.</p>"},
        {"Lf6_90", "Geschwindigkeitsankündigung",
         "<p>Die Tafel Lf 6 kündigt eine niedrigere Geschwindigkeit an; die Kennziffer mal 10 ergibt "
         "km/h. Die Tafel Lf 7 steht dort, wo sie beginnt.</p>"},
        {"VorsignalBahnhof4", "Vorsignal",
         "<p>Vorsignale stehen im Bremsweg vor dem Hauptsignal, auf Hauptbahnen rund 1000 m.</p>"},
        {"ESigBahnhof4", "Einfahrt",
         "<p>Nach dem Einfahrsignal achten Sie auf die Weichengeschwindigkeit und das Ausfahrsignal.</p>"},
        {"VSigWiederholerBahnhof4", "Vorsignalwiederholer",
         "<p>Steht das Vorsignal zu nah am Hauptsignal oder ist es schlecht zu sehen, wiederholt ein "
         "Vorsignalwiederholer seinen Begriff.</p>"},
        {"ASigBahnhof4", "Ausfahrsignal",
         "<p>Das Ausfahrsignal gibt die Fahrt auf die freie Strecke frei.</p>"},
        {"VorsignalBahnhof5", "Vorsignal vor dem Zielbahnhof",
         "<p>Rechtzeitig Zugkraft weg: der Zielbahnhof kommt.</p>"},
        {"VSigWiederholerBahnhof5", "Vorsignalwiederholer",
         "<p>Er zeigt noch einmal, was das Hauptsignal erwarten lässt.</p>"},
        {"ESigBahnhof5", "Einfahrsignal des Zielbahnhofs",
         "<p>Einfahrt meist mit Langsamfahrt in ein Stumpfgleis: auf Sicht fahren.</p>"},
        {"AVSigBahnhof5", "Ausfahrsignal mit Vorsignal",
         "<p>Ein Ausfahrsignal, das zugleich das Vorsignal des nächsten Hauptsignals trägt.</p>"},
        {"PlanhaltBahnhof5", "Am Ziel",
         "<p>Anhalten, Fahrschalter auf 0, Bremse anlegen: die Fahrt ist zu Ende.</p>"},
        {"PZB500HzLeuchte", "Der 500-Hz-Melder",
         "<p>Sie haben einen <b>500-Hz-Magneten</b> 250 m vor einem Halt zeigenden Hauptsignal "
         "überfahren. Auf der Demostrecke liegt er vor jedem Ausfahrsignal, in Bergheim also kurz vor dem "
         "Bahnsteigende. Auf den nächsten 250 m werden 65 km/h, dann 45 km/h überwacht (restriktiv "
         "weniger); schneller gibt es eine Zwangsbremsung.</p>"},
        {"Sifa-Lampe", "Die Sifa meldet sich",
         "<p>Der Sifa-Melder leuchtet: die <b>Sicherheitsfahrschaltung</b> will wissen, ob Sie noch "
         "wach sind. Drücken Sie kurz die <b>Leertaste</b>. Danach geht es hier weiter, wo Sie waren.</p>"},
        {"Sifa-Hupe", "Die Sifa hupt",
         "<p>Sie haben den Melder übersehen: jetzt hupt es. Sofort die <b>Leertaste</b>, sonst folgt in "
         "2,5 Sekunden eine Zwangsbremsung.</p>"},
        {"Schleudern", "Die Räder schleudern",
         "<p>Zu viel Zugkraft für die Reibung zwischen Rad und Schiene: die Räder drehen durch. Nehmen "
         "Sie Fahrstufen zurück (Taste „Fahrstufe runterschalten“), bis der Schleudermelder erlischt; bei "
         "Nässe und "
         "Laub helfen Sand und Geduld.</p>"},
        {"Abfahrtauftrag", "Abfahren",
         "<p>Abfahren dürfen Sie, wenn die Abfahrtszeit erreicht ist, das Signal Fahrt zeigt und die "
         "Türen geschlossen sind.</p>"},
        {"KeinAbfahrauftrag", "Notbremsung: ohne Abfahrauftrag losgefahren",
         "<p>Sie sind losgefahren, bevor die Türen zu waren und der Abfahrauftrag erteilt war. Warten Sie "
         "am Bahnsteig auf den Abfahrmelder.</p>"},
        {"NotbremsePlanhaltimBahnhof2", "Notbremsung: Halt in Bergheim",
         "<p>Die RB 5912 hält in Bergheim. Sie waren zu schnell, um am Bahnsteig zu halten; ein Reisender "
         "hat die Notbremse gezogen. Bremsen Sie vor dem Einfahrsignal auf 60 km/h herunter.</p>"},
        {"NotbremsePlanhaltimBahnhof3", "Notbremsung: Halt verfehlt",
         "<p>Ein Planhalt wurde überfahren. Bremsen Sie früher und stärker: bei 100 km/h braucht der Zug "
         "rund 600 m.</p>"},
        {"Sifa-Zwangsbremsung", "Zwangsbremsung durch die Sifa",
         "<p>Die Sifa hat gebremst, weil Sie Melder und Hupe nicht bestätigt haben. Nach dem Stillstand "
         "geht es weiter: Bremse lösen, Leertaste, wieder aufschalten.</p>"},
        {"PZB-Zwangsbremsung2000Hz", "Zwangsbremsung am 2000-Hz-Magneten",
         "<p>Sie waren an der Geschwindigkeitsprüfung zu schnell oder an einem Halt zeigenden Signal "
         "vorbei. Nach dem Stillstand: <b>Frei</b> drücken und vorsichtig weiter.</p>"},
        {"PZB-Zwangsbremsung500Hz", "Zwangsbremsung der 500-Hz-Überwachung",
         "<p>Nach dem 500-Hz-Magneten waren Sie schneller als erlaubt. Bremsen Sie vor Hauptsignalen, die "
         "Halt erwarten lassen, früher.</p>"},
        {"PZB-Zwangsbremsung1000Hz", "Zwangsbremsung der 1000-Hz-Überwachung",
         "<p>Die Bremskurve nach dem Vorsignal wurde überschritten: nach 23 Sekunden höchstens 85 km/h "
         "(Zugart O).</p>"},
        {"PZB-Wachsam", "Zwangsbremsung: Wachsam vergessen",
         "<p>Nach einem Vorsignal in Warnstellung ist innerhalb von 4 Sekunden <b>Wachsam</b> "
         "(Eingabetaste) zu drücken.</p>"},
    };
    return seite;
}

// The English page: shorter; the passages past the first part of the run point to the German page.
Abschnitt englisch(const char* anker) {
    // Only the early passages and a few indicator passages have English text; the lookup below
    // covers every other anchor.
    static const std::vector<Abschnitt> texte = {
        {"Einleitung", "Welcome",
         "You drive RB 5912 from Altenau via Bergheim to Cronsdorf (15 km). The page follows your run; "
         "F2 pauses, Back and Forward browse the passages already shown."},
        {"VorsignalBahnhof1", "Distant signal of block signal Sbk 12",
         "A 110 km/h restriction begins. Caution aspect: acknowledge (Enter) within 4 seconds, then brake."},
        {"HaltBahnhof1", "Past Sbk 12 under 1000 Hz supervision", "Keep below the braking curve."},
        {"VorsignalBahnhof2", "Entering Bergheim",
         "The entry signal carries the distant signal of the exit signal: stop at the platform."},
        {"VSigWiederholerBahnhof2", "Speed announcement", "100 km/h in 1000 m."},
        {"ESigBahnhof2", "Speed check ahead", "A 2000 Hz magnet brakes the train above 105 km/h."},
        {"PlanhaltBahnhof2", "The 100 km/h curve", "Then on to Cronsdorf, where the run ends."},
        {"PZB500HzLeuchte", "The 500 Hz indicator", "65 km/h, then 45 km/h are supervised."},
        {"Sifa-Lampe", "Vigilance lamp", "Press the space bar."},
        {"Sifa-Hupe", "Vigilance horn", "Press the space bar at once."},
        {"Schleudern", "Wheel slip", "Reduce the power notch."},
    };
    // A linear search by anchor name.
    for (const Abschnitt& a : texte)
        if (std::string(a.anker) == anker)
            return a;
    // An anchor without English text gets a stub with the same anchor, so every German anchor
    // exists on the English page and a jump to it lands somewhere.
    return {anker, "More on the German page", "This passage is explained on the German page."};
}

// Each pair holds a passage and the text to write for it. The German texts already carry their
// markup, while the English ones are wrapped in <p> by the caller. Titles and texts both pass
// through alsEntitaeten.
void seiteSchreiben(const std::filesystem::path& pfad, const std::string& titel,
                    const std::vector<std::pair<Abschnitt, std::string>>& abschnitte) {
    TextFileWriter f(pfad);
    f.writeLine("<html>");
    f.writeLine("<head><title>" + alsEntitaeten(titel) + "</title></head>");
    f.writeLine("<body>");
    for (const auto& [abschnitt, text] : abschnitte) {
        // Only non-empty anchors get a named target; an empty one just continues the page.
        if (*abschnitt.anker)
            f.writeLine(std::string("<a name=\"") + abschnitt.anker + "\"></a>");
        // The title under the first anchor: the page opens where its introduction is jumped to.
        if (&abschnitt == &abschnitte.front().first)
            f.writeLine("<h2>" + alsEntitaeten(titel) + "</h2>");
        f.writeLine("<h3>" + alsEntitaeten(abschnitt.titel) + "</h3>");
        f.writeLine(alsEntitaeten(text));
    }
    // Room after the last passage, so that a jump to it brings it to the top of a viewer as high as the
    // screen.
    for (int zeile = 0; zeile < 120; ++zeile)
        f.writeLine("<br>");
    f.writeLine("</body>");
    f.writeLine("</html>");
    f.commit();
}

// The exercise run as a strip: stations, signals and the restrictions at their chainage, as the German
// page's introduction shows it. The strip fits the assistant window's width; its labels are laid out with
// the metrics of the font they are drawn in, so that none covers another or runs off the picture.
void streckenbandZeichnen(const std::filesystem::path& pfad) {
    // 280 px fits the assistant window. The 15600 m of the run map onto the 256 px between the
    // margins, about 61 m per pixel.
    constexpr int breite = 280, hoehe = 150, rand = 12;
    constexpr double laenge = 15600;
    constexpr int zeilenhoehe = 13;
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    // Chainage to pixel. Example: Bergheim at 7860 m gives 12 + 7860 / 15600 × 256 = 12 + 129.0 =
    // 141.0.
    const auto x = [&](double s) { return rand + s / laenge * (breite - 2 * rand); };
    QFont schrift = maler.font();
    schrift.setPixelSize(10);
    maler.setFont(schrift);
    // Measured with the same 10 px font that drawText uses, so the label widths match what is
    // drawn.
    const QFontMetricsF metrik(schrift);

    struct Marke {
        double s;
        QString text;
    };
    // Labels in rows moving away from the line: upward (-1) above it, downward (+1) below it; returns
    // each label's box.
    const auto beschriften = [&](const std::vector<Marke>& marken, double ersteZeile, int richtung) {
        std::vector<Streckenbeschriftung> b;
        for (const Marke& m : marken)
            b.push_back({x(m.s), metrik.horizontalAdvance(m.text) + 2});
        // Labels are kept between x 1 and 279 and at least 4 px apart within a row; a label that
        // would come closer goes one row further out.
        const std::vector<Beschriftungslage> lagen = BeschriftungenAnordnen(b, 1, breite - 1, 4);
        std::vector<QRectF> kaesten;
        for (std::size_t i = 0; i < marken.size(); ++i) {
            // Row 0 sits at ersteZeile, and each further row moves 13 px in the given direction.
            // Example: the signal labels start at 66 - 22 - 13 = 31, so their row 1 is at 18.
            const double oben = ersteZeile + richtung * lagen[i].zeile * zeilenhoehe;
            // A box height of 12 px leaves one pixel between rows.
            kaesten.emplace_back(lagen[i].links, oben, b[i].breite, zeilenhoehe - 1);
            maler.drawText(kaesten.back(), Qt::AlignCenter, marken[i].text);
        }
        // The boxes come back in the order of marken, so the caller can join each label to its
        // point.
        return kaesten;
    };

    const int gleis = 66;
    maler.setPen(QPen(Qt::black, 3));
    maler.drawLine(QPointF(x(0), gleis), QPointF(x(laenge), gleis));
    // The tunnel from 5300 to 5750 m, 450 m long, as a brown band 12 px high across the line.
    maler.fillRect(QRectF(x(5300), gleis - 6, x(5750) - x(5300), 12), QColor(90, 70, 50));

    const std::vector<Marke> signale = {{3000, "Sbk 11"},  {5100, "Sbk 12"},  {7000, "A"},
                                        {10900, "Sbk 13"}, {13100, "Sbk 14"}, {14500, "A"}};
    maler.setPen(QPen(QColor(0, 90, 0), 1));
    // Signal labels go upward. The green ticks then run from just above the track to each label's
    // bottom edge, whatever row that label landed in.
    const std::vector<QRectF> signalKaesten = beschriften(signale, gleis - 22 - zeilenhoehe, -1);
    for (std::size_t i = 0; i < signale.size(); ++i)
        maler.drawLine(QPointF(x(signale[i].s), gleis - 4),
                       QPointF(x(signale[i].s), signalKaesten[i].bottom()));

    // Stations are red dots on the track; the pen is cleared so the dots have no outline.
    const std::vector<Marke> bahnhoefe = {{410, "Altenau"}, {7860, "Bergheim"}, {15060, "Cronsdorf"}};
    for (const Marke& b : bahnhoefe) {
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(200, 30, 30));
        maler.drawEllipse(QPointF(x(b.s), gleis), 6, 6);
    }
    // Station labels are black, in rows below the track.
    maler.setPen(Qt::black);
    beschriften(bahnhoefe, gleis + 9, 1);

    struct Lf {
        double von, bis;
        const char* kmh;
    };
    const std::vector<Lf> langsam = {{4200, 4950, "110"}, {9300, 10000, "100"}, {11300, 12000, "120"}};
    const int lfLinie = gleis + 38;
    maler.setPen(QPen(QColor(200, 120, 0), 1));
    std::vector<Marke> lfMarken;
    for (const Lf& l : langsam) {
        maler.drawLine(QPointF(x(l.von), lfLinie), QPointF(x(l.bis), lfLinie));
        lfMarken.push_back({(l.von + l.bis) / 2, l.kmh});
    }
    beschriften(lfMarken, lfLinie + 2, 1);

    maler.setPen(Qt::black);
    std::vector<Marke> kilometer;
    // Kilometre marks at 0, 5, 10 and 15 km along the bottom edge of the picture.
    for (int km = 0; km <= 15; km += 5)
        kilometer.push_back({km * 1000.0, QStringLiteral("km %1").arg(km)});
    beschriften(kilometer, hoehe - zeilenhoehe - 4, 1);
    maler.end();
    // save reports failure by returning false, which becomes a DataError naming the file.
    if (!bild.save(QString::fromStdString(pfad.string()), "PNG"))
        throw DataError("Das Bild " + pfad.string() + " ließ sich nicht schreiben", pfad.string());
}

} // namespace

// Greedy first fit. In the order given, each label is clamped into [von, bis] and put into the
// lowest row where it keeps abstand from every span already there; if no row has room, a new row
// is opened. The result has one position per label, in input order.
std::vector<Beschriftungslage> BeschriftungenAnordnen(const std::vector<Streckenbeschriftung>& beschriftungen,
                                                      double von, double bis, double abstand) {
    std::vector<Beschriftungslage> lagen;
    // The spans taken in each row so far.
    std::vector<std::vector<std::pair<double, double>>> zeilen;
    for (const Streckenbeschriftung& b : beschriftungen) {
        // The label is centred on mitte and then shifted inside the range. std::max keeps the
        // bounds ordered when a label is wider than the range, and such a label starts at von.
        // Example: mitte 270, breite 30, von 1, bis 279 gives 255, clamped to 249, so the label
        // spans 249 to 279.
        const double links = std::clamp(b.mitte - b.breite / 2, von, std::max(von, bis - b.breite));
        const double rechts = links + b.breite;
        std::size_t zeile = 0;
        const auto frei = [&](const std::vector<std::pair<double, double>>& belegt) {
            return std::none_of(belegt.begin(), belegt.end(), [&](const auto& spanne) {
                // Spans collide when they overlap or come closer than abstand. Example: with
                // abstand 4, the span 43 to 60 collides with 10 to 40 (43 < 44), while 45 to 60
                // fits.
                return links < spanne.second + abstand && spanne.first < rechts + abstand;
            });
        };
        while (zeile < zeilen.size() && !frei(zeilen[zeile]))
            ++zeile;
        // No existing row has room, so the label opens a new row further out.
        if (zeile == zeilen.size())
            zeilen.emplace_back();
        zeilen[zeile].emplace_back(links, rechts);
        lagen.push_back({links, static_cast<int>(zeile)});
    }
    return lagen;
}

// The German anchors in page order, without the empty ones; the English page is built from the
// same list, so each of these anchors exists on both pages.
std::vector<std::string> FahrschulAnker() {
    std::vector<std::string> anker;
    for (const Abschnitt& a : deutsch())
        if (*a.anker)
            anker.emplace_back(a.anker);
    return anker;
}

// The folder is created first because the picture and both pages go into it. The picture is named
// Streckenband.png because the introduction's img tag refers to that name.
void FahrschulseitenSchreiben(const std::filesystem::path& programm) {
    const std::filesystem::path ordner = Pfad(programm, Dateien::FahrschulOrdner);
    std::filesystem::create_directories(ordner);
    streckenbandZeichnen(ordner / "Streckenband.png");
    std::vector<std::pair<Abschnitt, std::string>> de, en;
    for (const Abschnitt& a : deutsch()) {
        de.emplace_back(a, a.text);
        // Only anchored German passages get an English counterpart; a passage without an anchor
        // appears on the German page only.
        if (*a.anker) {
            const Abschnitt e = englisch(a.anker);
            en.emplace_back(e, "<p>" + e.text + "</p>");
        }
    }
    seiteSchreiben(ordner / "Assistent.htm", "Fahrschul-Assistent: RB 5912 Altenau - Cronsdorf", de);
    seiteSchreiben(ordner / "Assistant.htm", "Tutorial: RB 5912 Altenau - Cronsdorf", en);
}

} // namespace tavo::demo
