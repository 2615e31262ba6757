/*
 * Builds the demo cab files and every bitmap they refer to. For each cab, a `Pult` writes the
 * cab's text file record by record through a `TextFileWriter` while it paints the desk picture
 * with one `QPainter`. Each element is written in two steps. `element` writes the record's marker
 * line and remembers the function, text and place, then one record writer writes the rest from
 * those stored values, so the two must always be called as a pair. The free drawing helpers paint
 * control states on a transparent ground, and `speichern` keys that ground before saving it as
 * BMP. `fertig` must come last: it ends painting, saves the desk and only then commits the cab
 * file.
 */
#include "Fuehrerstaende.h"

#include "Fahrzeuge.h"
#include "Modelle.h"

#include "model/train/Fuehrerstandsfunktionen.h"
#include "model/vehicles/Bremsen.h"
#include "platform/Conversions.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace tavo::demo {

using namespace FstFunktion;

namespace {

// The desk is designed on a picture 1024 pixels wide; the cab file gives every place as a fraction of
// that width.
constexpr int kBreite = 1024;
// 768 rows with the 1024 columns give the 4:3 picture that the desk is painted on.
constexpr int kHoehe = 768;
// Only the upper 16:9 of the picture shows in a wide window.
constexpr int kSichtbar = 576;
// The row where the windscreen ends and the desk begins; the window element covers rows 0 to 329.
constexpr int kFensterUnten = 330;
// The key colour that `freistellen` writes wherever a drawn picture is less than half covered.
const QColor kSchluessel(255, 0, 255);
// Prefix written into the cab file in front of every bitmap name; the files themselves are saved
// through `std::filesystem` paths built from `programm`.
const char* const kOrdner = "Fuehrerstaende\\Demo\\";

// A place on the 1024 by 768 picture in whole pixels; `lage()` turns it into fractions for the
// file.
struct Px {
    int x, y, w, h;
    QRect rect() const { return QRect(x, y, w, h); }
};

// Packs red into the low byte, then green, then blue: farbe(255, 0, 0) is 255 and farbe(0, 0, 255)
// is 16711680.
std::int32_t farbe(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

// Every coordinate, heights and rows included, is divided by the width: row 512 becomes 0.5, and a
// height of 768 becomes 0.75, not 1.
std::string verh(int px) {
    return FloatToStr(double(px) / kBreite);
}

// The colour of a lamp's glass.
enum class Glas { Gelb, Rot, Blau, Weiss, Gruen, Orange };

// Gives the lit colour of each glass; an unlit glass is the same colour darkened by a factor of
// 4.2.
QColor glasfarbe(Glas g, bool an) {
    QColor c;
    switch (g) {
    case Glas::Gelb:
        c = QColor(255, 214, 40);
        break;
    case Glas::Rot:
        c = QColor(240, 50, 40);
        break;
    case Glas::Blau:
        c = QColor(60, 140, 255);
        break;
    case Glas::Weiss:
        c = QColor(245, 245, 235);
        break;
    case Glas::Gruen:
        c = QColor(60, 220, 90);
        break;
    case Glas::Orange:
        c = QColor(255, 140, 30);
        break;
    }
    // Unknown enum values leave `c` default-constructed, which is an invalid colour in Qt.
    return an ? c : c.darker(420);
}

// Sizes are in pixels, so text keeps its size relative to the bitmap it is drawn on; bold unless
// asked otherwise.
QFont schrift(int pixel, bool fett = true) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// Declared ahead so that `speichern` can key pictures before `freistellen` is defined.
QImage freistellen(const QImage& glatt);

// Pictures drawn on a transparent ground are keyed on the way out.
void speichern(const QImage& bild, const std::filesystem::path& pfad) {
    // Creates the target folder first, so saving into a new cab folder works on the first run.
    std::filesystem::create_directories(pfad.parent_path());
    // Only pictures with an alpha channel are keyed; the desk picture is RGB32 and is saved as
    // painted.
    const QImage fertig = bild.hasAlphaChannel() ? freistellen(bild) : bild;
    // Always stored as 24-bit BMP; a failed write throws `DataError` with the path instead of
    // leaving a gap silently.
    if (!fertig.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(pfad.string()), "BMP"))
        throw DataError("Bild kann nicht geschrieben werden", pfad.string());
}

// A picture drawn smoothly on a transparent ground, keyed for the cab: a pixel mostly covered takes its
// colour over the desk's, the rest the key colour, so that no edge blends into the key.
QImage freistellen(const QImage& glatt) {
    // The result carries no alpha: every pixel is either the key or an opaque colour.
    QImage bild(glatt.size(), QImage::Format_RGB32);
    const QColor pult(26, 28, 34);
    for (int y = 0; y < glatt.height(); ++y)
        for (int x = 0; x < glatt.width(); ++x) {
            const QRgb p = glatt.pixel(x, y);
            const int a = qAlpha(p);
            // Half coverage is the threshold: alpha 127 becomes the key, alpha 128 is kept and
            // mixed.
            if (a < 128) {
                bild.setPixel(x, y, kSchluessel.rgb());
                continue;
            }
            // Mixes over the desk panel colour, not over the key. For a=128, c=255 and ground 26:
            // (32640 + 3302) / 255 = 140.
            const auto mischen = [a](int c, int grund) { return (c * a + grund * (255 - a)) / 255; };
            bild.setPixel(x, y,
                          qRgb(mischen(qRed(p), pult.red()), mischen(qGreen(p), pult.green()),
                               mischen(qBlue(p), pult.blue())));
        }
    return bild;
}

// A fully transparent ARGB32 canvas; whatever is not painted on it ends up as key colour in
// `freistellen`.
QImage leer(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    return bild;
}

// An indicator tile: a labelled glass, dark when off, lit when on; the corners outside it are the key.
QImage leuchtmelderBild(Glas glas, const QString& text, bool an) {
    // An 88 by 52 tile: a grey rim drawn with a 4-pixel pen, a dark body, then the glass inset by
    // 7 pixels.
    QImage bild = leer(88, 52);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 112, 118), 4));
    p.setBrush(QColor(28, 28, 30));
    p.drawRoundedRect(QRectF(2, 2, 84, 48), 8, 8);
    QRadialGradient licht(44, 26, 48);
    // When lit, the centre of the glass is 25 % brighter than its edge; when unlit, the gradient
    // is flat.
    licht.setColorAt(0, glasfarbe(glas, an).lighter(an ? 125 : 100));
    licht.setColorAt(1, glasfarbe(glas, an));
    p.setPen(Qt::NoPen);
    p.setBrush(licht);
    p.drawRoundedRect(QRectF(7, 7, 74, 38), 5, 5);
    // Texts longer than four characters get the smaller font: "1000 Hz" is drawn at 15 px, "Sifa"
    // at 20 px.
    p.setFont(schrift(text.size() > 4 ? 15 : 20));
    // Dark writing on a lit glass; on an unlit glass the writing takes the lit glass colour
    // darkened, so it stays readable.
    p.setPen(an ? QColor(20, 20, 20) : glasfarbe(glas, true).darker(180));
    p.drawText(QRect(7, 7, 74, 38), Qt::AlignCenter, text);
    return bild;
}

// A round push button, lit from inside while pressed or switched on.
QImage tasterBild(const QColor& kappe, const QString& text, bool an) {
    // A 64 by 64 button: a metal ring graded from light at the top to dark at the bottom, with the
    // cap inside it.
    QImage bild = leer(64, 64);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ring(0, 0, 0, 64);
    ring.setColorAt(0, QColor(200, 202, 208));
    ring.setColorAt(1, QColor(80, 82, 88));
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(QRectF(2, 2, 60, 60));
    // Pressed, the cap's highlight moves towards the centre and the cap shrinks from 48 to 44
    // pixels, so it looks pushed in.
    QRadialGradient kuppe(an ? 32 : 26, an ? 34 : 24, 30);
    kuppe.setColorAt(0, an ? kappe.lighter(160) : kappe);
    kuppe.setColorAt(1, an ? kappe : kappe.darker(200));
    p.setBrush(kuppe);
    p.drawEllipse(QRectF(an ? 10 : 8, an ? 10 : 8, an ? 44 : 48, an ? 44 : 48));
    p.setFont(schrift(text.size() > 4 ? 11 : 14));
    p.setPen(an ? QColor(10, 10, 10) : QColor(235, 235, 235));
    p.drawText(QRect(6, 6, 52, 52), Qt::AlignCenter, text);
    return bild;
}

// The Signum switch's states: 1 and 3 to 5 with the button pressed, 2 and 3 the warning lamp lit, 4 and 5
// the stop lamp.
QImage signumSchalter(int zustand) {
    // Going by the tests below: state 0 shows nothing; 1, 3 and 5 press the button; 2 and 3 light
    // the warning lamp; 4 and 5 light the stop lamp.
    const bool gedrueckt = zustand == 1 || zustand == 3 || zustand == 5;
    const bool warnung = zustand == 2 || zustand == 3;
    const bool halt = zustand == 4 || zustand == 5;
    QImage bild = leer(112, 64);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 112, 118), 3));
    p.setBrush(QColor(30, 30, 34));
    p.drawRoundedRect(QRectF(2, 2, 108, 60), 8, 8);
    // The 64-pixel button picture is scaled into a 52-pixel square on the left of the switch.
    p.drawImage(QRect(4, 6, 52, 52), tasterBild(QColor(240, 200, 30), "W", gedrueckt));
    p.setPen(Qt::NoPen);
    p.setBrush(glasfarbe(Glas::Gelb, warnung));
    p.drawEllipse(QRectF(64, 8, 20, 20));
    p.setBrush(glasfarbe(Glas::Rot, halt));
    p.drawEllipse(QRectF(64, 36, 20, 20));
    p.setFont(schrift(11));
    p.setPen(QColor(220, 220, 220));
    p.drawText(QRect(86, 8, 24, 20), Qt::AlignCenter, "W");
    p.drawText(QRect(86, 36, 24, 20), Qt::AlignCenter, "H");
    return bild;
}

// A clock face with its twelve numerals; the corners are the key.
QImage uhrblatt() {
    // A 240-pixel face centred at (120, 120); numerals sit on radius 88 and tick marks run out to
    // radius 112.
    QImage bild = leer(240, 240);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 6));
    p.setBrush(QColor(248, 248, 242));
    p.drawEllipse(QRectF(4, 4, 232, 232));
    p.setFont(schrift(26));
    for (int stunde = 1; stunde <= 12; ++stunde) {
        // 30 degrees per hour, measured clockwise from the top with sine for x and minus cosine
        // for y: hour 3 lands at (208, 120).
        const double w = stunde * 30 * 3.14159265358979 / 180;
        const QPointF mitte(120 + 88 * std::sin(w), 120 - 88 * std::cos(w));
        p.drawText(QRectF(mitte.x() - 20, mitte.y() - 16, 40, 32), Qt::AlignCenter, QString::number(stunde));
    }
    for (int m = 0; m < 60; ++m) {
        const double w = m * 6 * 3.14159265358979 / 180;
        // Every fifth minute gets a longer tick starting at radius 100 and a 4-pixel pen; the
        // others start at 106 with a 2-pixel pen.
        const double innen = m % 5 == 0 ? 100 : 106;
        p.setPen(QPen(QColor(40, 40, 40), m % 5 == 0 ? 4 : 2));
        p.drawLine(QPointF(120 + innen * std::sin(w), 120 - innen * std::cos(w)),
                   QPointF(120 + 112 * std::sin(w), 120 - 112 * std::cos(w)));
    }
    return bild;
}

// The names of a valve's handle positions, in the order the cab counts them.
std::vector<QString> stellungsnamen(TVentilbauart art, THebelstellung von, THebelstellung bis) {
    // Asks a scratch `TBremsventil` for the name of each position from `von` to `bis`, both
    // included; the vector index is the position's offset from `von`.
    std::vector<QString> namen;
    TBremsventil ventil;
    ventil.Ventilbauart = art;
    for (THebelstellung h = von; h <= bis; ++h) {
        ventil.Hebelstellung = h;
        namen.push_back(QString::fromStdString(ventil.StellungsName()));
    }
    return namen;
}

// The angle, in degrees counter-clockwise from the right, of slot i of n spread over an arc from `links`
// down to `rechts`.
double platzwinkel(int i, int n, double links, double rechts) {
    // Spreads the slots evenly, with slot 0 at `links` and slot n-1 at `rechts`. With n = 3, 135
    // and 45 this gives 135, 90 and 45; a single slot sits midway.
    return n < 2 ? (links + rechts) / 2 : links - i * (links - rechts) / (n - 1);
}

// Angles run counter-clockwise from the right. y is subtracted because image rows grow downward,
// so 90 degrees points straight up.
QPointF aufBogen(QPointF mitte, double radius, double winkelGrad) {
    const double w = winkelGrad * 3.14159265358979 / 180;
    return {mitte.x() + radius * std::cos(w), mitte.y() - radius * std::sin(w)};
}

// A handle seen from above, pivoting at the bottom middle of its picture over a dark segment that carries
// the marks of its positions; a name or number labels every `beschriftetJede`-th slot; the handle points
// at slot `platz` and that slot's label is lit.
QImage hebelBild(int breite, int hoehe, const std::vector<QString>& beschriftungen, int beschriftetJede,
                 int platz, double links, double rechts, const QColor& knauf, int schriftgroesse) {
    QImage bild = leer(breite, hoehe);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The pivot sits 16 pixels above the bottom centre, which leaves room for the 15-pixel hub.
    const QPointF drehpunkt(breite / 2.0, hoehe - 16.0);
    const int n = static_cast<int>(beschriftungen.size());
    // The mark radius is bounded by the width and the height. For 280 by 160 it is min(118, 104) =
    // 104, and labels then sit on radius 120.
    const double marke = std::min(breite / 2.0 - 22, hoehe - 56.0);
    const double beschriftung = marke + 16;
    // The segment the handle sweeps.
    QPainterPath segment;
    segment.moveTo(drehpunkt);
    // The segment reaches 8 pixels beyond the marks and 8 degrees beyond the first and last slot.
    // Qt's `arcTo` counts degrees counter-clockwise like `aufBogen`.
    segment.arcTo(
        QRectF(drehpunkt.x() - marke - 8, drehpunkt.y() - marke - 8, 2 * (marke + 8), 2 * (marke + 8)),
        rechts - 8, links - rechts + 16);
    segment.closeSubpath();
    QLinearGradient metall(0, drehpunkt.y() - marke, 0, drehpunkt.y());
    metall.setColorAt(0, QColor(66, 70, 80));
    metall.setColorAt(1, QColor(38, 41, 48));
    p.setPen(QPen(QColor(120, 124, 134), 2));
    p.setBrush(metall);
    p.drawPath(segment);
    p.setFont(schrift(schriftgroesse, false));
    const QFontMetricsF metrik(p.font());
    for (int i = 0; i < n; ++i) {
        const double w = platzwinkel(i, n, links, rechts);
        // Labels go on every `beschriftetJede`-th slot and always on the last one: with a step of
        // 5 and slots 0 to 16, the labelled slots are 0, 5, 10, 15 and 16.
        const bool beschriftet = i % beschriftetJede == 0 || i == n - 1;
        p.setPen(QPen(QColor(200, 204, 212), beschriftet ? 2 : 1));
        // Labelled slots get a longer tick, 9 pixels instead of 5, with a thicker pen.
        p.drawLine(aufBogen(drehpunkt, marke - (beschriftet ? 9 : 5), w), aufBogen(drehpunkt, marke, w));
        if (!beschriftet)
            continue;
        const QString& text = beschriftungen[static_cast<std::size_t>(i)];
        const QPointF ort = aufBogen(drehpunkt, beschriftung, w);
        const double b = metrik.horizontalAdvance(text) + 4, h = metrik.height();
        QRectF kasten(ort.x() - b / 2, ort.y() - h / 2, b, h);
        // Labels near the ends of the arc are pushed back inside the picture horizontally, and
        // never above its top row.
        kasten.moveLeft(std::clamp(kasten.left(), 1.0, breite - 1.0 - b));
        kasten.moveTop(std::max(kasten.top(), 1.0));
        // The label of the slot the handle points at is drawn dark on a bright plate.
        if (i == platz) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 250, 240));
            p.drawRoundedRect(kasten, 3, 3);
            p.setPen(QColor(15, 15, 15));
        } else {
            p.setPen(QColor(170, 174, 184));
        }
        p.drawText(kasten, Qt::AlignCenter, text);
    }
    // The handle with its knob, and the hub it turns on.
    const QPointF spitze = aufBogen(drehpunkt, marke - 14, platzwinkel(platz, n, links, rechts));
    // A wide dark stroke under a narrower lighter one gives the shaft a dark outline.
    p.setPen(QPen(QColor(20, 20, 22), 11, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(drehpunkt, spitze);
    p.setPen(QPen(QColor(96, 100, 110), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(drehpunkt, spitze);
    QRadialGradient kugel(spitze.x() - 4, spitze.y() - 4, 16);
    kugel.setColorAt(0, knauf.lighter(170));
    kugel.setColorAt(1, knauf);
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(kugel);
    p.drawEllipse(spitze, 12, 12);
    p.setBrush(QColor(90, 94, 104));
    p.drawEllipse(drehpunkt, 15, 15);
    return bild;
}

// The direction switch: a knob turned to "V" (forward), "0" or "R" (reverse).
QImage richtungsschalterBild(int stellung) {
    // The knob plate is centred at (60, 92), which leaves room above it for the three letters on
    // radius 60.
    constexpr int breite = 120, hoehe = 150;
    QImage bild = leer(breite, hoehe);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF mitte(breite / 2.0, 92);
    QRadialGradient platte(mitte, 46);
    platte.setColorAt(0, QColor(70, 74, 84));
    platte.setColorAt(1, QColor(36, 39, 46));
    p.setPen(QPen(QColor(120, 124, 134), 2));
    p.setBrush(platte);
    p.drawEllipse(mitte, 44, 44);
    const QString namen[] = {"V", "0", "R"};
    p.setFont(schrift(16));
    for (int i = 0; i < 3; ++i) {
        // Position 0 ("V") sits at 135 degrees (upper left), "0" at the top and "R" at 45 degrees
        // (upper right).
        const QPointF ort = aufBogen(mitte, 60, platzwinkel(i, 3, 135, 45));
        p.setPen(i == stellung ? QColor(250, 250, 240) : QColor(150, 154, 164));
        p.drawText(QRectF(ort.x() - 14, ort.y() - 12, 28, 24), Qt::AlignCenter, namen[i]);
    }
    const double w = platzwinkel(stellung, 3, 135, 45);
    p.setPen(QPen(QColor(15, 15, 17), 18, Qt::SolidLine, Qt::RoundCap));
    // The bar runs right through the centre, from the opposite side to the chosen angle; the white
    // line marks only the pointing half.
    p.drawLine(aufBogen(mitte, 30, w + 180), aufBogen(mitte, 30, w));
    p.setPen(QPen(QColor(235, 235, 225), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(mitte, aufBogen(mitte, 28, w));
    return bild;
}

// One cab: its file and its desk, element by element.
class Pult {
public:
    // `datei_` is built from `name_` rather than from the moved-from parameter. This works because
    // members are set in declaration order, and `name_` comes first, while `bild_` precedes
    // `maler_`, which paints on it.
    Pult(std::string name, const std::filesystem::path& programm)
        : name_(std::move(name)), programm_(programm),
          datei_(programm / "Fuehrerstaende" / "Demo" / (name_ + ".fst")),
          bild_(kBreite, kHoehe, QImage::Format_RGB32), maler_(&bild_) {
        maler_.setRenderHint(QPainter::Antialiasing);
        // The file header: the first line, the desk's background colour, then the folder path of
        // the desk bitmap that `fertig` saves.
        datei_.writeLine("2.3");
        datei_.writeInt(farbe(40, 44, 52));
        datei_.writeLine(std::string(kOrdner) + name_ + "_Pult.bmp");
    }

    // The windscreen: the 3D view shows through the key colour, framed by pillars and a visor.
    void fenster(bool mittelsaeule) {
        // The window element is written as a text-lamp record with the default colours and no
        // text.
        element("M", Fenster3D, "Fenster", {0, 0, kBreite, kFensterUnten});
        textmelderSatz(false, "", "", {});
        // The desk below the window is graded from light to dark, and the window area itself is
        // filled black.
        QLinearGradient pult(0, kFensterUnten, 0, kHoehe);
        pult.setColorAt(0, QColor(78, 84, 96));
        pult.setColorAt(0.3, QColor(56, 61, 72));
        pult.setColorAt(1, QColor(34, 37, 44));
        maler_.fillRect(QRect(0, kFensterUnten, kBreite, kHoehe - kFensterUnten), pult);
        maler_.fillRect(QRect(0, 0, kBreite, kFensterUnten), Qt::black);
        const QColor rahmen(62, 64, 70);
        maler_.setPen(Qt::NoPen);
        maler_.setBrush(rahmen);
        // Frame: a 22-pixel visor and 26-pixel side pillars, plus an 18-pixel centre pillar when
        // asked for.
        maler_.drawRect(0, 0, kBreite, 22);
        maler_.drawRect(0, 0, 26, kFensterUnten);
        maler_.drawRect(kBreite - 26, 0, 26, kFensterUnten);
        if (mittelsaeule)
            maler_.drawRect(kBreite / 2 - 9, 0, 18, kFensterUnten);
        // A sill strip from 14 pixels above to 6 pixels below the window line hides the seam
        // between window and desk.
        QLinearGradient kante(0, kFensterUnten - 14, 0, kFensterUnten + 6);
        kante.setColorAt(0, QColor(96, 102, 114));
        kante.setColorAt(1, QColor(50, 54, 62));
        maler_.fillRect(QRect(0, kFensterUnten - 14, kBreite, 20), kante);
    }

    // A darker panel behind a group, with its name.
    void feld(const QRect& r, const QString& name) {
        // Paints on the desk only and writes nothing to the cab file.
        maler_.setPen(QPen(QColor(90, 96, 108), 2));
        maler_.setBrush(QColor(26, 28, 34));
        maler_.drawRoundedRect(r, 8, 8);
        if (!name.isEmpty()) {
            maler_.setFont(schrift(11));
            maler_.setPen(QColor(200, 204, 214));
            maler_.drawText(QRect(r.x() + 6, r.y() + 1, r.width() - 12, 14), Qt::AlignLeft | Qt::AlignVCenter,
                            name);
        }
    }

    void rundinstrument(const std::vector<std::int32_t>& funktionen, Px p, const std::string& einheit,
                        double teilung, double teilungSchrift, const std::string& beschriftung2 = "",
                        const std::string& eigenesBild = "", const std::vector<float>& skala = {}) {
        // The bezel of the dial, drawn on the desk around it.
        QRadialGradient ring(p.x + p.w / 2.0, p.y + p.h / 2.0, p.w / 2.0 + 8);
        ring.setColorAt(0.85, QColor(210, 212, 218));
        ring.setColorAt(1, QColor(70, 72, 78));
        maler_.setPen(Qt::NoPen);
        maler_.setBrush(ring);
        maler_.drawEllipse(QRectF(p.x - 6, p.y - 6, p.w + 12, p.h + 12));
        // The dial's own record starts here. With no forced scale, the needles run from 30 to 330
        // degrees, and the zero values leave the range to the program.
        element("R", 0, "", p);
        // Up to three functions reach the record; `anzahl` tells how many of them are used.
        const std::int32_t anzahl = std::int32_t(funktionen.size());
        // Any scale given must have four entries, because `instrumentSatz` reads all four.
        const bool erzwungen = !skala.empty();
        // Passing a picture of its own also sets the pointers-only flag and makes the hands dark.
        instrumentSatz(eigenesBild, erzwungen ? skala : std::vector<float>{30, 330, 0, 0}, farbe(12, 12, 14),
                       farbe(250, 250, 250), farbe(255, 60, 40), funktionen, anzahl, teilung, teilungSchrift,
                       einheit, beschriftung2, 0, 0.72, 0.035, 0, !eigenesBild.empty());
    }

    // A bar of the LZB target distance: it rises from the bottom.
    void balken(std::int32_t funktion, Px p) {
        // A 2-pixel frame around the bar, then a record with the scale 0 to 1, one decimal, full
        // length and type 1.
        maler_.setPen(QPen(QColor(90, 96, 108), 1));
        maler_.setBrush(QColor(14, 14, 16));
        maler_.drawRect(p.rect().adjusted(-2, -2, 2, 2));
        element("R", 0, "", p);
        instrumentSatz("", {0, 1, 0, 0}, 0, farbe(255, 70, 30), 0, {funktion}, 1, 0, 0.1, "", "", 1, 1, 0.02,
                       1, false);
    }

    void leuchtmelder(std::int32_t funktion, Glas glas, const QString& text, Px p) {
        // The stem carries the function number, so every lamp gets its own pair of bitmaps. Cab
        // "E99" and function 12 give E99_LM_12_00.bmp (off) and E99_LM_12_01.bmp (on).
        const std::string stamm = std::string("LM_") + std::to_string(funktion) + "_";
        bitmaps(stamm, 1, [&](int i) { return leuchtmelderBild(glas, text, i == 1); });
        element("M", funktion, "", p);
        bitmapmelderSatz(stamm, 1);
    }

    void tasterMelder(std::int32_t funktion, const QColor& kappe, const QString& text, Px p) {
        // Same scheme as the lamps with the stem "TA_": state 0 shows the button up, state 1 shows
        // it pressed.
        const std::string stamm = std::string("TA_") + std::to_string(funktion) + "_";
        bitmaps(stamm, 1, [&](int i) { return tasterBild(kappe, text, i == 1); });
        element("M", funktion, "", p);
        bitmapmelderSatz(stamm, 1);
    }

    // An element whose state bitmaps show a control in each of its positions.
    void stellungen(std::int32_t funktion, const std::string& stamm, int hoechste,
                    const std::function<QImage(int)>& zeichnen, Px p) {
        // State i's bitmap is whatever `zeichnen(i)` draws for i from 0 to `hoechste`, so the
        // drawing function must accept every value in that range.
        bitmaps(stamm, hoechste, zeichnen);
        element("M", funktion, "", p);
        bitmapmelderSatz(stamm, hoechste);
    }

    void signum(Px p) {
        // Six bitmaps, for states 0 to 5, drawn by `signumSchalter`.
        bitmaps("SIGNUM_", 5, [](int i) { return signumSchalter(i); });
        element("M", SchalterSignum, "", p);
        bitmapmelderSatz("SIGNUM_", 5);
    }

    // A display field: dark glass with bright digits.
    void anzeige(std::int32_t funktion, const std::string& text, Px p, const QString& name = {}) {
        // The optional caption sits 13 pixels above the field and may run 40 pixels wider than it.
        if (!name.isEmpty()) {
            maler_.setFont(schrift(10, false));
            maler_.setPen(QColor(190, 194, 204));
            maler_.drawText(QRect(p.x, p.y - 13, p.w + 40, 12), Qt::AlignLeft | Qt::AlignVCenter, name);
        }
        element("M", funktion, text, p);
        // Five colours, written in the order the record takes them: light digits in green on dark
        // glass, in a monospaced font.
        textmelderSatz(false, "DejaVu Sans Mono", "",
                       {farbe(70, 74, 82), farbe(12, 16, 12), farbe(120, 255, 120), farbe(12, 16, 12),
                        farbe(120, 255, 120)});
    }

    // A round text lamp whose caption the train gives (the categories of the train protection).
    void rundmelder(std::int32_t funktion, const std::string& text, Px p) {
        element("M", funktion, text, p);
        // `rund` is set, so the lamp is drawn round; the train fills in its caption.
        textmelderSatz(true, "DejaVu Sans", "",
                       {farbe(120, 124, 132), farbe(20, 34, 66), farbe(110, 130, 170), farbe(70, 150, 255),
                        farbe(255, 255, 255)});
    }

    // Right-aligned so that the caption ends just before the field it introduces.
    void vorbeschriftung(const QRect& r, const QString& text) {
        maler_.setFont(schrift(10, false));
        maler_.setPen(QColor(190, 194, 204));
        maler_.drawText(r, Qt::AlignRight | Qt::AlignVCenter, text);
    }

    void beschriftung(const QRect& r, const QString& text) {
        maler_.setFont(schrift(11));
        maler_.setPen(QColor(220, 224, 232));
        maler_.drawText(r, Qt::AlignCenter, text);
    }

    void fertig() {
        // Painting must end before `bild_` is saved; nothing may be drawn or written after this
        // call.
        maler_.end();
        speichern(bild_, programm_ / "Fuehrerstaende" / "Demo" / (name_ + "_Pult.bmp"));
        // Committed only after the desk bitmap is saved, so a failed save throws before the cab
        // file is committed.
        datei_.commit();
    }

private:
    void bitmaps(const std::string& stamm, int hoechster, const std::function<QImage(int)>& zeichnen) {
        // Writes states 0 to `hoechster`, both included, with two-digit numbers: 7 becomes "07"
        // and 12 stays "12".
        for (int i = 0; i <= hoechster; ++i) {
            const std::string datei = name_ + "_" + stamm + (i < 10 ? "0" : "") + std::to_string(i) + ".bmp";
            speichern(zeichnen(i), programm_ / "Fuehrerstaende" / "Demo" / datei);
        }
    }

    void element(const char* marke, std::int32_t funktion, const std::string& text, Px p) {
        // Only the marker line is written here; the stored values are used by the record writer
        // called next, so every `element` must be followed by exactly one record writer.
        datei_.writeLine(marke);
        funktion_ = funktion;
        text_ = text;
        lage_ = p;
    }

    void lage() {
        // The file's order is row, column, height, width, each a fraction of the width.
        datei_.writeLine(verh(lage_.y));
        datei_.writeLine(verh(lage_.x));
        datei_.writeLine(verh(lage_.h));
        datei_.writeLine(verh(lage_.w));
    }

    void erweiterung() {
        // The extension block is the function number between marker lines; every record writer
        // ends with it.
        datei_.writeLine("#");
        datei_.writeInt(funktion_);
        datei_.writeLine("#");
        datei_.writeLine("#");
    }

    void textmelderSatz(bool rund, const std::string& schriftname, const std::string& stamm,
                        std::vector<std::int32_t> farben) {
        // An empty colour list takes the default set; the window record is the only caller here
        // that passes none.
        if (farben.empty())
            farben = {farbe(255, 0, 0), farbe(255, 0, 0), farbe(255, 255, 255), farbe(255, 0, 0), 0};
        datei_.writeLine(text_);
        for (const std::int32_t f : farben)
            datei_.writeInt(f);
        lage();
        datei_.writeLine(rund ? "1" : "0");
        datei_.writeLine(stamm);
        datei_.writeLine(schriftname);
        erweiterung();
    }

    void bitmapmelderSatz(const std::string& stamm, int hoechster) {
        // Bitmap lamps have no text and five zero colours. Their picture line names the highest
        // state's file without ".bmp": stem "FS_" with highest state 8 gives ...E99_FS_08.
        datei_.writeLine("");
        for (int i = 0; i < 5; ++i)
            datei_.writeInt(0);
        lage();
        datei_.writeLine("0");
        datei_.writeLine(std::string(kOrdner) + name_ + "_" + stamm + (hoechster < 10 ? "0" : "") +
                         std::to_string(hoechster));
        datei_.writeLine("");
        erweiterung();
    }

    // The record of a gauge; `skala` holds angle 0, angle 1, value 0, value 1.
    void instrumentSatz(const std::string& eigenesBild, const std::vector<float>& skala, std::int32_t hg,
                        std::int32_t schrift, std::int32_t zeiger2,
                        const std::vector<std::int32_t>& funktionen, std::int32_t anzahl, double teilung,
                        double teilungSchrift, const std::string& einheit, const std::string& beschriftung2,
                        int nachkomma, double laenge, double strichlaenge, int typ, bool nurZeiger) {
        // Always three function slots; missing ones are written as 0.
        const auto f = [&](std::size_t i) { return i < funktionen.size() ? funktionen[i] : 0; };
        // The record's fields follow one fixed order that the reading program depends on, so lines
        // must not be reordered or dropped.
        datei_.writeLine(eigenesBild.empty() ? "" : std::string(kOrdner) + eigenesBild);
        datei_.writeLine("");
        datei_.writeFloat(skala[0]);
        datei_.writeFloat(skala[1]);
        datei_.writeInt(hg);
        datei_.writeFloat(skala[2]);
        // Dark hands on a clock face of its own, white needles on the dark dials.
        datei_.writeInt(eigenesBild.empty() ? farbe(255, 255, 255) : farbe(20, 20, 24));
        datei_.writeFloat(skala[3]);
        datei_.writeInt(zeiger2);
        datei_.writeLine("");
        datei_.writeInt(farbe(255, 200, 40));
        datei_.writeLine("");
        datei_.writeInt(schrift);
        datei_.writeLine("");
        datei_.writeLine(beschriftung2);
        datei_.writeLine("");
        datei_.writeLine(einheit);
        // The program keeps these as single precision: written as it would write them back.
        const auto einfach = [&](double w) { datei_.writeFloat(float(w)); };
        einfach(teilung);
        einfach(laenge);
        datei_.writeInt(nachkomma);
        einfach(strichlaenge);
        for (std::size_t i = 0; i < 3; ++i)
            datei_.writeInt(f(i));
        // Six fixed sizes are followed by the label step, which comes last.
        for (const double w : {0.035, 0.025, 0.02, 0.25, 0.3, 0.35, teilungSchrift})
            einfach(w);
        lage();
        datei_.writeInt(typ);
        datei_.writeLine(nurZeiger ? "1" : "0");
        datei_.writeInt(anzahl);
        datei_.writeLine("#");
        // The two scale rows again, in the layout of the extension section.
        const bool erzwungen = skala[2] != 0 || skala[3] != 0;
        for (std::size_t i = 0; i < 2; ++i) {
            datei_.writeLine(FloatToStrF(skala[i], FloatFormat::Fixed, 7, 2));
            datei_.writeLine(FloatToStrF(float(laenge), FloatFormat::Fixed, 10, 6));
            datei_.writeLine(erzwungen ? FloatToStrF(skala[2 + i], FloatFormat::Fixed, 9, 4) : "0");
        }
        datei_.writeLine("#");
        datei_.writeLine("#");
    }

    std::string name_;
    std::filesystem::path programm_;
    TextFileWriter datei_;
    QImage bild_;
    QPainter maler_;
    // These hold the last element's data between `element` and its record; each new `element`
    // overwrites them.
    std::int32_t funktion_ = 0;
    std::string text_;
    Px lage_{};
};

// The lamps of train protection and vigilance, left of the dials.
void zugsicherung(Pult& p, bool lzb) {
    // The field is 470 pixels wide with LZB, to make room for the LZB and GNT lamps, and 300
    // without.
    p.feld(QRect(20, 500, lzb ? 470 : 300, 70), lzb ? "PZB / LZB" : "PZB");
    // The three train-category lamps are round text lamps whose captions "85", "70" and "55" are
    // given as their text.
    p.rundmelder(LMPZBZugartO, "85", {30, 516, 30, 30});
    p.rundmelder(LMPZBZugartM, "70", {64, 516, 30, 30});
    p.rundmelder(LMPZBZugartU, "55", {98, 516, 30, 30});
    p.leuchtmelder(LMPZB1000Hz, Glas::Gelb, "1000 Hz", {134, 516, 48, 28});
    p.leuchtmelder(LMPZB500Hz, Glas::Rot, "500 Hz", {186, 516, 48, 28});
    p.leuchtmelder(LMPZBBefehl, Glas::Weiss, "Befehl", {238, 516, 48, 28});
    if (lzb) {
        // LZB lamps fill the upper row from x 300; "Ende" and the GNT lamps fill the lower row.
        p.leuchtmelder(LMLZBH, Glas::Gelb, "H", {300, 516, 30, 28});
        p.leuchtmelder(LMLZBG, Glas::Gelb, "G", {334, 516, 30, 28});
        p.leuchtmelder(LMLZBB, Glas::Blau, "B", {368, 516, 30, 28});
        p.leuchtmelder(LMLZBUe, Glas::Blau, "Ü", {402, 516, 30, 28});
        p.leuchtmelder(LMLZBS, Glas::Rot, "S", {436, 516, 30, 28});
        p.leuchtmelder(LMLZBEnde, Glas::Gelb, "Ende", {300, 548, 48, 20});
        p.leuchtmelder(LMGNTG, Glas::Gelb, "G", {352, 548, 26, 20});
        p.leuchtmelder(LMGNTUe, Glas::Blau, "Ü", {380, 548, 26, 20});
        p.leuchtmelder(LMGNTB, Glas::Blau, "B", {408, 548, 26, 20});
        p.leuchtmelder(LMGNTS, Glas::Rot, "S", {436, 548, 26, 20});
    }
    p.leuchtmelder(LMSifa, Glas::Weiss, "Sifa", {134, 548, 48, 20});
    p.leuchtmelder(LMSchleudern, Glas::Orange, "Schl.", {186, 548, 48, 20});
    p.leuchtmelder(LMGleiten, Glas::Orange, "Gleit.", {238, 548, 48, 20});
}

// The display fields below the windscreen.
void anzeigen(Pult& p, bool afb, bool dynBremse, bool lzb) {
    // One strip of fields at row 344; optional fields push everything after them to the right.
    p.feld(QRect(20, 338, 984, 34), "");
    p.anzeige(LMTfzNummer, "", {30, 344, 118, 22});
    p.anzeige(LMTfzVmax, "", {152, 344, 72, 22});
    p.anzeige(LMUhrzeitDigital, "", {228, 344, 64, 22});
    p.anzeige(SchalterFahrstufen, "", {296, 344, 56, 22});
    p.anzeige(Fahrstufe, "", {356, 344, 32, 22});
    p.anzeige(SchalterFuehrerbremsventil, "", {392, 344, 76, 22});
    p.anzeige(SchalterZusatzbremse, "", {472, 344, 64, 22});
    p.anzeige(SchalterFahrtrichtung, "", {540, 344, 60, 22});
    // With all three options (E99), x runs 604, 636, 680 and 778, so the route field starts at 848
    // and is 994 - 848 = 146 pixels wide. With none (V90), it starts at 674 and is 250 wide.
    int x = 604;
    if (dynBremse) {
        p.anzeige(SchalterDynBremse, "", {x, 344, 28, 22});
        x += 32;
    }
    if (afb) {
        p.anzeige(SchalterAFBGeschwindigkeit, "", {x, 344, 40, 22});
        x += 44;
    }
    if (lzb) {
        p.anzeige(LZBZielgeschwindigkeit, "", {x, 344, 40, 22});
        p.anzeige(LMLZBZielwegAb0, "", {x + 44, 344, 50, 22});
        x += 98;
    }
    // The block the route is set to, with its track; empty before the train's first route.
    p.vorbeschriftung(QRect(x, 344, 66, 22), "Fahrweg bis");
    p.anzeige(FreierBlock, "", {x + 70, 344, 994 - x - 70, 22});
}

// Below the strip a wide window shows, for a window of 4:3: the driver's brake valve, the additional
// brake, the power controller and the direction switch, each drawn in every position it can take.
void hebel(Pult& p, int fahrstufen) {
    // Row 582 lies just below the 576 rows that a wide window shows.
    constexpr int oben = kSichtbar + 6;
    // The driver's valve counts its states from "Füllen" to "Schnell"; its highest state is the
    // number of names minus one.
    const std::vector<QString> fbv = stellungsnamen(TVentilbauart::Knorr, kKnorrFuellen, kKnorrSchnell);
    p.feld(QRect(20, oben, 300, 180), "Führerbremsventil");
    p.stellungen(SchalterFuehrerbremsventil, "FBV_", static_cast<int>(fbv.size()) - 1,
                 [&](int i) { return hebelBild(280, 160, fbv, 1, i, 160, 20, QColor(30, 30, 32), 11); },
                 {30, oben + 16, 280, 160});
    // Counted from "Bremsen"; drawn with release on the left as on the driver's valve.
    std::vector<QString> zbv =
        stellungsnamen(TVentilbauart::Zusatzbremse, kZusatzbremseBremsen, kZusatzbremseLoesen);
    // After reversing, slot 0, on the left, is release. State i points at slot hoechsteZbv - i, so
    // state 0 ("Bremsen") points at the rightmost slot.
    std::reverse(zbv.begin(), zbv.end());
    const int hoechsteZbv = static_cast<int>(zbv.size()) - 1;
    p.feld(QRect(328, oben, 220, 180), "Zusatzbremse");
    p.stellungen(
        SchalterZusatzbremse, "ZBV_", hoechsteZbv,
        [&](int i) { return hebelBild(200, 160, zbv, 1, hoechsteZbv - i, 150, 30, QColor(150, 30, 30), 11); },
        {338, oben + 16, 200, 160});
    // Notch labels 0 to `fahrstufen`; up to 12 notches every slot is labelled, beyond that every
    // fifth plus the last.
    std::vector<QString> stufen;
    for (int i = 0; i <= fahrstufen; ++i)
        stufen.push_back(QString::number(i));
    const int jede = fahrstufen <= 12 ? 1 : 5;
    p.feld(QRect(556, oben, 300, 180), "Fahrschalter");
    p.stellungen(
        SchalterFahrstufen, "FS_", fahrstufen,
        [&](int i) { return hebelBild(280, 160, stufen, jede, i, 165, 15, QColor(200, 200, 204), 11); },
        {566, oben + 16, 280, 160});
    p.feld(QRect(864, oben, 140, 180), "Richtung");
    // Three states, 0 to 2, shown as "V", "0" and "R".
    p.stellungen(SchalterFahrtrichtung, "FR_", 2, richtungsschalterBild, {874, oben + 22, 120, 150});
}

void schalter(Pult& p, bool afb, bool diesel, bool tueren, bool signum) {
    // Buttons come in two rows of 26-pixel squares, 28 pixels apart; the optional buttons in the
    // second row move along as each one is added.
    p.feld(QRect(800, 500, 204, 70), "Bedienung");
    const QColor gelb(230, 190, 30);
    const QColor blau(40, 90, 200);
    const QColor grau(120, 124, 132);
    p.tasterMelder(SchalterPZBWachsam, gelb, "W", {806, 514, 26, 26});
    p.tasterMelder(SchalterPZBFrei, blau, "Frei", {834, 514, 26, 26});
    p.tasterMelder(SchalterPZBBefehl, grau, "40", {862, 514, 26, 26});
    p.tasterMelder(SchalterSifa, QColor(40, 160, 60), "Sifa", {890, 514, 26, 26});
    // A diesel gets a motor button in the same red and place as the main switch of an electric.
    p.tasterMelder(diesel ? SchalterMotorEinAus : SchalterHauptschalter, QColor(180, 40, 40),
                   diesel ? "Mot" : "HS", {918, 514, 26, 26});
    p.tasterMelder(SchalterPfeife, grau, "Pfiff", {946, 514, 26, 26});
    p.tasterMelder(SchalterSanden, QColor(190, 150, 90), "Sand", {974, 514, 26, 26});
    p.tasterMelder(SchalterLuefter, grau, "Lüft", {806, 542, 26, 26});
    // The Signum switch, if any, takes the next free place after the optional buttons.
    int x = 834;
    if (afb) {
        p.tasterMelder(SchalterAFBEinAus, blau, "AFB", {x, 542, 26, 26});
        x += 28;
    }
    if (tueren) {
        p.tasterMelder(SchalterTueren, QColor(40, 160, 60), "Tür", {x, 542, 26, 26});
        x += 28;
    }
    if (signum)
        p.signum({x, 542, 48, 28});
}

void betrieb(Pult& p, bool diesel, bool dynBremse, bool tueren) {
    p.feld(QRect(500, 500, 290, 70), "Betrieb");
    // The first lamp is the gearbox on a diesel and the main switch otherwise. The second place
    // shows engine speed on a diesel, the electric brake when there is one, and stays empty
    // otherwise.
    p.leuchtmelder(diesel ? LMGetriebe : LMHauptschalter, Glas::Gelb, diesel ? "Getr." : "HS",
                   {510, 516, 40, 24});
    if (diesel)
        p.leuchtmelder(LMDrehzahlverstellung, Glas::Orange, "n", {554, 516, 40, 24});
    else if (dynBremse)
        p.leuchtmelder(LMHBremse, Glas::Gelb, "E-Br", {554, 516, 40, 24});
    p.leuchtmelder(LMRBremse, Glas::Weiss, "R", {598, 516, 40, 24});
    p.leuchtmelder(LMMgBremse, Glas::Weiss, "Mg", {642, 516, 40, 24});
    p.leuchtmelder(LMFahrtrichtungVor, Glas::Gruen, "vor", {686, 516, 44, 24});
    p.leuchtmelder(LMFahrtrichtungZurueck, Glas::Gruen, "zur.", {734, 516, 48, 24});
    // The door lamp opens a second row below the others.
    if (tueren)
        p.leuchtmelder(LMTueren, Glas::Gelb, "Türen", {510, 544, 60, 24});
}

// The notches of the controller of the locomotives that a cab serves; they must agree.
int fahrstufen(const std::string& fuehrerstand) {
    // -1 means no locomotive with this cab has been seen yet.
    int stufen = -1;
    for (const Lokdaten& lok : DemoLoks())
        if (lok.fuehrerstand == fuehrerstand) {
            // Throws `logic_error` if two locomotives with this cab have different notch counts,
            // and also if none has this cab.
            if (stufen >= 0 && stufen != lok.fahrstufen)
                throw std::logic_error("Loks mit " + fuehrerstand + " haben verschieden viele Fahrstufen");
            stufen = lok.fahrstufen;
        }
    if (stufen < 0)
        throw std::logic_error("Keine Lok hat den Führerstand " + fuehrerstand);
    return stufen;
}

} // namespace

std::vector<std::string> DemoFuehrerstaende() {
    // The three demo cabs written by `FuehrerstaendeSchreiben`, named by their cab file constants.
    return {Fuehrerstandsdateien::E99, Fuehrerstandsdateien::V90, Fuehrerstandsdateien::ET25};
}

void FuehrerstaendeSchreiben(const std::filesystem::path& programm) {
    // The clock face is saved once, and the clock of every cab uses it.
    speichern(uhrblatt(), programm / "Fuehrerstaende" / "Demo" / "Uhr.bmp");
    // The clock hands run over twelve divisions from the top.
    const std::vector<float> uhr = {180, 540, 0, 12};
    // Hour, minute and second fill the three function slots of the clock.
    const std::vector<std::int32_t> zeiger = {UhrzeitStunde, UhrzeitMinute, UhrzeitSekunde};
    {
        // Each cab has a block of its own; `fertig` is its last call there.
        Pult p("E99", programm);
        p.fenster(true);
        anzeigen(p, true, true, true);
        p.feld(QRect(20, 378, 984, 118), "");
        // The clock uses the picture of its own, so the record marks it pointers-only with dark
        // hands.
        p.rundinstrument(zeiger, {36, 386, 100, 100}, "", 1, 100, "", "Uhr.bmp", uhr);
        // Main brake pipe and brake cylinder on one dial in bar, with "C" as its second label.
        p.rundinstrument({DruckHauptluftleitung, DruckBremszylinder}, {156, 386, 100, 100}, "bar", 0.5, 2,
                         "C");
        // The second needle shows the LZB set speed; the bar beside it shows the target distance.
        p.rundinstrument({Geschwindigkeit, LZBSollgeschwindigkeit}, {290, 380, 112, 112}, "km/h", 10, 20,
                         "LZB");
        p.balken(LZBZielweg, {410, 382, 12, 108});
        p.rundinstrument({DruckHauptluftbehaelter}, {440, 386, 100, 100}, "bar", 1, 2);
        p.rundinstrument({ZugkraftGesamt}, {560, 386, 100, 100}, "kN", 25, 50);
        p.rundinstrument({Strom}, {680, 386, 100, 100}, "A", 50, 200);
        p.rundinstrument({Spannung}, {800, 386, 100, 100}, "kV", 1, 5);
        p.beschriftung(QRect(910, 400, 84, 80), "E 99");
        zugsicherung(p, true);
        betrieb(p, false, true, true);
        schalter(p, true, false, false, false);
        // If the locomotives with this cab disagree on notches, this throws before `fertig`, and
        // the cab file is never committed.
        hebel(p, fahrstufen(Fuehrerstandsdateien::E99));
        p.fertig();
    }
    {
        Pult p("V90", programm);
        p.fenster(false);
        anzeigen(p, false, false, false);
        p.feld(QRect(20, 378, 984, 118), "");
        p.rundinstrument(zeiger, {36, 386, 100, 100}, "", 1, 100, "", "Uhr.bmp", uhr);
        p.rundinstrument({DruckHauptluftleitung, DruckBremszylinder}, {170, 386, 100, 100}, "bar", 0.5, 2,
                         "C");
        // The diesel's speedometer has a tick every 5 km/h and no second needle.
        p.rundinstrument({Geschwindigkeit}, {310, 380, 112, 112}, "km/h", 5, 20);
        p.rundinstrument({DruckHauptluftbehaelter}, {460, 386, 100, 100}, "bar", 1, 2);
        p.rundinstrument({Motordrehzahl}, {600, 386, 100, 100}, "1/min", 100, 500);
        p.rundinstrument({ZugkraftGesamt}, {740, 386, 100, 100}, "kN", 25, 50);
        p.beschriftung(QRect(870, 400, 120, 80), "V 90");
        zugsicherung(p, false);
        betrieb(p, true, false, false);
        schalter(p, false, true, false, false);
        hebel(p, fahrstufen(Fuehrerstandsdateien::V90));
        p.fertig();
    }
    {
        Pult p("ET25", programm);
        p.fenster(true);
        anzeigen(p, true, true, false);
        p.feld(QRect(20, 378, 984, 118), "");
        p.rundinstrument(zeiger, {36, 386, 100, 100}, "", 1, 100, "", "Uhr.bmp", uhr);
        p.rundinstrument({DruckHauptluftleitung, DruckBremszylinder}, {170, 386, 100, 100}, "bar", 0.5, 2,
                         "C");
        // Here the second needle shows the AFB set speed instead of the LZB one.
        p.rundinstrument({Geschwindigkeit, AFBSollgeschwindigkeit}, {310, 380, 112, 112}, "km/h", 10, 20,
                         "AFB");
        p.rundinstrument({DruckHauptluftbehaelter}, {460, 386, 100, 100}, "bar", 1, 2);
        p.rundinstrument({ZugkraftGesamt}, {600, 386, 100, 100}, "kN", 25, 50);
        p.rundinstrument({Strom}, {740, 386, 100, 100}, "A", 10, 50);
        p.beschriftung(QRect(870, 400, 120, 80), "ET 25");
        zugsicherung(p, false);
        betrieb(p, false, true, true);
        // The only cab with both door and Signum controls.
        schalter(p, true, false, true, true);
        hebel(p, fahrstufen(Fuehrerstandsdateien::ET25));
        p.fertig();
    }
}

} // namespace tavo::demo
