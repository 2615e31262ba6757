/*
 * Draws the timetable booklet as a black-on-white picture and saves it as a one-bit BMP.
 * BuchfahrplanZeichnen measures every column edge with the font's metrics, writes three heading
 * lines and the column heads, then one row for each entry. Zeichner wraps the painter together
 * with the metrics it draws with, and places text by the top of its cell. nameZeichnen turns the
 * markers in a station name into boxes, right-aligned tails and reversal lines.
 */
#include "widgets/BuchfahrplanBild.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <string_view>

namespace tavo {

namespace {

// The title, vehicle, speed and head lines fill the first four rows, so entry i starts at (i + 4)
// * 16.
constexpr int kZeilenhoehe = 16;
// This marker is removed from a name and draws a line under its row, but only when it does not
// stand at the very start.
constexpr std::string_view kDrehung = "##DREHUNG##";

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QFont buchfahrplanFont(const QString& schrift) {
    QFont font;
    font.setFamilies({schrift, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A character height of 11 pixels without the internal leading.
    font.setPixelSize(11);
    // Without antialiasing every pixel is pure black or white, so the threshold conversion to one
    // bit loses nothing.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

class Zeichner {
public:
    // The painter stays active on the image for the Zeichner's whole life, so the image must
    // outlive it.
    Zeichner(QImage& bild, const QFont& font) : p_(&bild), fm_(font) {
        p_.setFont(font);
        p_.setPen(Qt::black);
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setRenderHint(QPainter::TextAntialiasing, false);
    }

    int breite(const QString& text) const { return fm_.horizontalAdvance(text); }
    int hoehe() const { return fm_.height(); }

    // Text with its cell's top left corner at (x, y).
    void text(int x, int y, const QString& t) { p_.drawText(x, y + fm_.ascent(), t); }
    void rechts(int rand, int y, const QString& t) { text(rand - breite(t), y, t); }
    void linie(int x1, int y1, int x2, int y2) { p_.drawLine(x1, y1, x2, y2); }

    // The metrics are replaced as well, so rechts and kastenText measure the italic text while
    // italic is on.
    void kursiv(bool an) {
        QFont f = p_.font();
        f.setItalic(an);
        p_.setFont(f);
        fm_ = QFontMetrics(f);
    }

    // Draws the text one pixel in from a frame two pixels wider than it. It returns the width
    // taken, so that following text can start after the box.
    int kastenText(int x, int y, const QString& t) {
        const int w = breite(t);
        text(x + 1, y, t);
        p_.drawRect(x, y, w + 2, hoehe() + 1);
        return w + 2;
    }

    // Draws up to two zigzags, each 16 pixels high, going up from y. The second zigzag lies 3
    // pixels left of the first, and any stufe above 2 still draws two.
    void neigung(int stufe, int x, int y) {
        for (int i = 0; i < stufe && i < 2; ++i) {
            const int x0 = x - 3 * i;
            const QPoint zacken[] = {{x0, y}, {x0 - 4, y - 4}, {x0, y - 8}, {x0 - 4, y - 12}, {x0, y - 16}};
            p_.drawPolyline(zacken, 5);
        }
    }

private:
    QPainter p_;
    QFontMetrics fm_;
};

// The right edges of the columns in pixels, each built on the one before. Without second columns,
// c1b and c2b equal c2.
struct Spalten {
    int c1, c2, c1b, c2b, c3a, c3b, c4, c5;
};

// The name is taken by value because its markers are cut out of it.
void nameZeichnen(Zeichner& z, const Spalten& s, int bildbreite, int x, int y, std::string name) {
    if (const std::size_t d = name.find(kDrehung); d != std::string::npos && d > 0) {
        name.erase(d, kDrehung.size());
        z.linie(0, y + z.hoehe() + 1, bildbreite, y + z.hoehe() + 1);
    }
    std::replace(name.begin(), name.end(), '|', ' ');
    // The text after "..." is right-aligned 11 pixels short of column 3a, clear of the gradient
    // zigzags drawn up to 9 pixels left of that edge. The text before it is drawn at x.
    if (const std::size_t punkte = name.find("..."); punkte != std::string::npos) {
        z.rechts(s.c3a - 11, y, q(name.substr(punkte + 3)));
        name.resize(punkte);
    }
    // Any name starting with @@LZB draws a boxed "LZB", followed by "-Ende" or "-Anfang" only for
    // those exact names. A @@GNT name draws one box, reading "GNT-Ende" only for exactly
    // @@GNT-Ende.
    if (name.starts_with("@@LZB")) {
        const int w = z.kastenText(x, y, QStringLiteral("LZB"));
        if (name == "@@LZB-Ende")
            z.text(x + w + 1, y, QStringLiteral("-Ende"));
        else if (name == "@@LZB-Anfang")
            z.text(x + w + 1, y, QStringLiteral("-Anfang"));
    } else if (name.starts_with("@@GNT")) {
        z.kastenText(x, y, name == "@@GNT-Ende" ? QStringLiteral("GNT-Ende") : QStringLiteral("GNT-Anfang"));
    } else {
        z.text(x, y, q(name));
    }
}

} // namespace

QImage BuchfahrplanZeichnen(const TBuchfahrplan& bfp, const QString& schrift) {
    const QFont font = buchfahrplanFont(schrift);
    const QFontMetrics fm(font);
    const auto tw = [&fm](const QString& t) { return fm.horizontalAdvance(t); };

    // The station column is as wide as the widest of its head text, the first row's name and every
    // station name, plus 9 pixels.
    int stationsbreite = tw(QStringLiteral("Betr.St.")) + 9;
    if (!bfp.Zeilen.empty())
        stationsbreite = std::max(stationsbreite, tw(q(bfp.Zeilen.front().Name)) + 9);
    for (const std::string& name : bfp.Stationsnamen)
        stationsbreite = std::max(stationsbreite, tw(q(name)) + 9);

    const bool zs = bfp.ZweiteSpalten;
    const int geschwBreite = std::max(tw(QStringLiteral("000 ")), tw(QStringLiteral("v")));
    Spalten s{};
    s.c1 = tw(QStringLiteral("222,2"));
    s.c2 = geschwBreite + s.c1 + 2;
    // Without second columns, c1b and c2b collapse onto c2, and column 3a follows column 2
    // directly.
    s.c1b = zs ? tw(QStringLiteral("222,2")) + s.c2 + 4 : s.c2;
    s.c2b = zs ? geschwBreite + s.c1b + 4 : s.c2;
    s.c3a = stationsbreite + s.c2b + 4;
    s.c3b = tw(QStringLiteral("222,2")) + s.c3a + 4;
    s.c4 = tw(QStringLiteral("22.22")) + s.c3b + 4;
    s.c5 = tw(QStringLiteral("22.22")) + s.c4 + 2;

    const QString titel = q(bfp.Titel);
    const int breite = std::max(s.c5, tw(titel) + 1);
    const int zeilen = static_cast<int>(bfp.Zeilen.size());
    // The four heading rows plus one row for each entry; an empty booklet is still 64 pixels high.
    const int hoehe = (zeilen + 4) * kZeilenhoehe;
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    Zeichner z(bild, font);

    z.text(0, 0, titel);
    z.text(0, 16, q(bfp.Triebfahrzeug));
    z.text(0, 32, q(bfp.Hoechstgeschwindigkeit));
    z.linie(0, 48, breite, 48);
    z.linie(0, 64, breite, 64);

    // Centres a head between two edges on the row starting at y 49, just under the line at 48.
    const auto kopf = [&z](int links, int rechts, const QString& t) {
        z.text(links + (rechts - links - z.breite(t)) / 2, 49, t);
    };
    kopf(0, s.c1, zs ? QStringLiteral("1a") : QStringLiteral("1"));
    kopf(s.c1, s.c2, zs ? QStringLiteral("2a") : QStringLiteral("2"));
    if (zs) {
        kopf(s.c2, s.c1b, QStringLiteral("1b"));
        kopf(s.c1b, s.c2b, QStringLiteral("2b"));
    }
    kopf(s.c2b, s.c3a, QStringLiteral("3a"));
    kopf(s.c3a, s.c3b, QStringLiteral("3b"));
    kopf(s.c3b, s.c4, QStringLiteral("4"));
    kopf(s.c4, s.c5, QStringLiteral("5"));
    std::vector<int> senkrechte = {s.c1, s.c2};
    if (zs) {
        senkrechte.push_back(s.c1b);
        senkrechte.push_back(s.c2b);
    }
    // The lines at c2b + 1 and c3b + 1 stand beside those at c2b and c3b, giving double lines
    // there.
    for (const int x : {s.c2b + 1, s.c3a, s.c3b, s.c3b + 1, s.c4})
        senkrechte.push_back(x);
    for (const int x : senkrechte)
        z.linie(x, 48, x, hoehe);

    for (int i = 0; i < zeilen; ++i) {
        const TBuchFplEintrag& r = bfp.Zeilen[static_cast<std::size_t>(i)];
        // The +1 keeps the text below the row's top line, drawn at (i + 4) * 16.
        const int y = (i + 4) * kZeilenhoehe + 1;
        z.rechts(s.c1 - 1, y, q(r.Lage));
        z.rechts(s.c2 - 1, y, q(r.Geschw));
        if (zs) {
            z.rechts(s.c1b - 1, y, q(r.LageLZB));
            z.kursiv(true);
            z.rechts(s.c2b - 2, y, q(r.GeschwLZB));
            z.kursiv(false);
        }
        nameZeichnen(z, s, breite, s.c2b + 3, y, r.Name);
        // The zigzag's base lies on the row's last pixel, (i + 5) * 16 - 1.
        z.neigung(r.NeigungsStufe, s.c3a - 2, (i + 5) * kZeilenhoehe - 1);
        z.rechts(s.c3b - 1, y, q(r.LageBst));
        // There is no arrival in the first row and no departure in the last. A departure of "@@"
        // instead draws a line over columns 3a to 3b.
        if (i > 0)
            z.rechts(s.c4 - 1, y, q(r.AnkunftText));
        if (i < zeilen - 1 && r.AbfahrtText != "@@")
            z.rechts(s.c5 - 1, y, q(r.AbfahrtText));
        const int oben = (i + 4) * kZeilenhoehe;
        // A line over the speed cell marks each row that sets a speed.
        if (!r.Geschw.empty())
            z.linie(s.c1 + 2, oben, s.c2, oben);
        if (zs && !r.GeschwLZB.empty())
            z.linie(s.c1b + 2, oben, s.c2b, oben);
        if (r.AbfahrtText == "@@")
            z.linie(s.c3a, oben, s.c3b, oben);
    }
    return bild;
}

bool BuchfahrplanBildSpeichern(const QImage& bild, const std::filesystem::path& datei) {
    std::error_code fehler;
    std::filesystem::create_directories(datei.parent_path(), fehler);
    // A failure to make the folder is not checked here; the save's own result is returned.
    return bild.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
        .save(QString::fromStdString(datei.string()), "BMP");
}

} // namespace tavo
