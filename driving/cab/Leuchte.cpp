/*
 * Reads, writes and draws a cab lamp. Laden parses its cab-file record, taking the highest state
 * from the last two characters of the bitmap stem, and Speichern writes the same layout back.
 * BitmapsPruefen then decides the mode: bitmap mode only when every state file from 00 to
 * FMaxIndex is present, else text mode. SchaltstellungSetzen, Paint and UeberdecktNeuzeichnen all
 * draw through BitmapZeichnen, which falls back to the text-mode drawing in Zeichnen whenever
 * bitmap mode is off.
 */
#include "driving/cab/Leuchte.h"

#include "model/common/Programmordner.h"
#include "platform/Conversions.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>

namespace tavo {

namespace {

// A negative font height gives the character height in pixels; this is the size text is measured
// at before it is scaled to fit.
constexpr int kSchrifthoehe = -20;

// Pads to two digits, e.g. 3 becomes "03"; numbers of two or more characters, including -1, stay
// as they are.
std::string zweistellig(int zahl) {
    std::string s = IntToStr(zahl);
    return s.size() < 2 ? "0" + s : s;
}

// Names read up to the line "#".
void namenLesen(TextFileReader& datei, std::vector<std::string>& namen) {
    // Stops only at a line that is exactly "#".
    for (std::string zeile = datei.readLine(); zeile != "#"; zeile = datei.readLine())
        namen.push_back(zeile);
}

} // namespace

void TLeuchte::Laden(TextFileReader& datei, bool Erweitert) {
    // Keeps the lamp from drawing while its fields are half loaded.
    FZeichnenGesperrt = true;
    FUeberdeckendeElemente.clear();
    text_ = datei.readLine();
    FarbeRahmen = datei.readInt();
    FarbeAus = datei.readInt();
    FarbeAusSchrift = datei.readInt();
    FarbeAn = datei.readInt();
    FarbeAnSchrift = datei.readInt();
    VerhTop = datei.readSingle();
    VerhLeft = datei.readSingle();
    VerhHeight = datei.readSingle();
    VerhWidth = datei.readSingle();
    // Any line other than exactly "1" means rectangular.
    Rund = datei.readLine() == "1";
    const std::string stamm = datei.readLine();
    if (stamm.empty()) {
        FDateiStamm.clear();
        FMaxIndex = -1;
    } else {
        // The last two characters are the highest state.
        const std::size_t teilung = stamm.size() >= 2 ? stamm.size() - 2 : 0;
        // E.g. "lampe03" gives FMaxIndex 3 and stem "lampe"; a one-character line is read whole as
        // the number and leaves the stem empty.
        FMaxIndex = datei.toInt(stamm.substr(teilung), 0, 99);
        FDateiStamm = stamm.substr(0, teilung);
    }
    FSchriftName = datei.readLine();
    if (Erweitert) {
        namenLesen(datei, FUeberdeckendeElemente);
        const std::string funktion = datei.readLine();
        // A "#" right after the names means no function line, so only the reserved section's "#"
        // is left to skip.
        if (funktion == "#") {
            FFunktion = 0;
        } else {
            FFunktion = datei.toInt(funktion, 0, 255);
            // Skips past the function section's closing "#"; the skip below then passes the
            // reserved section.
            datei.skipTo("#");
        }
        datei.skipTo("#");
    }
    FZeichnenGesperrt = false;
}

void TLeuchte::Speichern(TextFileWriter& datei, bool Erweitert) const {
    datei.writeLine(text_);
    for (const TFarbe farbe : {FarbeRahmen, FarbeAus, FarbeAusSchrift, FarbeAn, FarbeAnSchrift})
        datei.writeInt(farbe);
    for (const float verh : {VerhTop, VerhLeft, VerhHeight, VerhWidth})
        datei.writeFloat(verh);
    datei.writeLine(Rund ? "1" : "0");
    // The stem and FMaxIndex are joined again, so "lampe" with 3 is written as "lampe03", the form
    // Laden splits.
    datei.writeLine(FDateiStamm.empty() ? std::string() : FDateiStamm + zweistellig(FMaxIndex));
    datei.writeLine(FSchriftName);
    if (Erweitert) {
        for (const std::string& name : FUeberdeckendeElemente)
            datei.writeLine(name);
        datei.writeLine("#");
        datei.writeInt(FFunktion);
        datei.writeLine("#");
        datei.writeLine("#");
    }
}

std::string TLeuchte::BitmapName(int index) const {
    return FDateiStamm + zweistellig(index) + ".bmp";
}

void TLeuchte::BitmapsPruefen(const Programmordner& programm) {
    bitmapDateien_.clear();
    FBitmapModus = false;
    // A lamp without a stem is a text lamp; it never looks for bitmaps named by digits alone.
    if (FDateiStamm.empty())
        return;
    // At least state 00 is checked even while FMaxIndex is still -1; e.g. FMaxIndex 2 needs
    // lampe00.bmp, lampe01.bmp and lampe02.bmp.
    for (int i = 0; i <= std::max(0, FMaxIndex); ++i) {
        const auto datei = programm.datei(BitmapName(i));
        if (!datei || !std::filesystem::is_regular_file(*datei)) {
            // One missing state file drops every file found so far, so bitmap mode is all or
            // nothing.
            bitmapDateien_.clear();
            return;
        }
        bitmapDateien_.push_back(datei->string());
    }
    FBitmapModus = true;
}

bool TLeuchte::SchaltstellungSetzen(int index, bool zeichnen) {
    // The full number is checked: a state far out of range never wraps into one that exists.
    if (index == FSchaltstellung || index < 0 || index > FMaxIndex)
        return false;
    FSchaltstellung = index;
    if (zeichnenBeginnen())
        HintergrundKopieren();
    if (zeichnen)
        BitmapZeichnen(false);
    return true;
}

// In text mode everything goes to Zeichnen, which draws over the whole area itself.
void TLeuchte::BitmapZeichnen(bool mitHintergrund) {
    if (!FBitmapModus) {
        Zeichnen();
        return;
    }
    if (FZeichnenGesperrt || !zeichnenBeginnen())
        return;
    if (mitHintergrund)
        HintergrundKopieren();
    const std::size_t stellung = std::size_t(FSchaltstellung);
    // A state with no file in the list also ends bitmap mode rather than drawing a wrong picture.
    if (stellung >= bitmapDateien_.size() ||
        !canvas_->bitmapZeichnen(bitmapDateien_[stellung], {0, 0, Width, Height}))
        FBitmapModus = false; // a bitmap gone since the check: text mode from the next drawing on
}

void TLeuchte::Zeichnen() {
    if (FZeichnenGesperrt || !zeichnenBeginnen())
        return;
    Canvas& c = *canvas_;
    // Falls back to Arial when no font is named or the named one is not installed.
    const std::string schrift =
        !FSchriftName.empty() && c.schriftVorhanden(FSchriftName) ? FSchriftName : "Arial";
    // Every state other than 0 is drawn with the on colours.
    const bool an = FSchaltstellung != 0;
    c.setPen(FarbeRahmen, 1);
    c.setBrush(an ? FarbeAn : FarbeAus);
    const TFarbe schriftfarbe = an ? FarbeAnSchrift : FarbeAusSchrift;
    c.setFont(schrift, kSchrifthoehe, schriftfarbe);
    // A computed height of 0 would mean the default size, far too large for a small lamp.
    const auto hoehe = [](std::int64_t h) { return h == 0 ? -1 : int(h); };
    if (Rund) {
        const int d = std::min(Width, Height);
        c.ellipse({0, 0, d, d});
        if (text_.empty())
            return;
        TextExtent e = c.textExtent(text_);
        // The caption must fit inside the circle, so its diagonal is scaled to 95% of the
        // diameter.
        const double diag = std::sqrt(double(e.cx) * e.cx + double(e.cy) * e.cy);
        if (diag > 0)
            c.setFont(schrift, hoehe(Round((kSchrifthoehe + 1) * (0.95 * d / diag) + 0.5)), schriftfarbe);
        e = c.textExtent(text_);
        c.textOut(int(Round((d - e.cx) / 2.0)), int(Round((d - e.cy) / 2.0)), text_);
    } else {
        c.rectangle({0, 0, Width, Height});
        if (text_.empty())
            return;
        TextExtent e = c.textExtent(text_);
        // The factor by which the caption at the base size overflows the box in its tighter
        // direction.
        const double f = std::max(double(e.cx) / Width, double(e.cy) / Height);
        if (f > 0)
            c.setFont(schrift, hoehe(Round(kSchrifthoehe * (1 / f) + 2)), schriftfarbe);
        e = c.textExtent(text_);
        c.textOut(int(Round((Width - e.cx) / 2.0)), int(Round((Height - e.cy) / 2.0)), text_);
        // The frame is drawn last, over the caption's edge.
        c.setBrush(FarbeRahmen);
        c.frameRect({0, 0, Width, Height});
    }
}

void TLeuchte::Paint() {
    // Restores the background first, since a repaint may find stale pixels under the lamp.
    if (!FZeichnenGesperrt && Sichtbar())
        BitmapZeichnen(true);
}

void TLeuchte::setText(const std::string& text) {
    // Redraws at once in text mode.
    text_ = text;
    Zeichnen();
}

} // namespace tavo
