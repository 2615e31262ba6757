/*
 * Stands in for the cab canvas by turning each drawing call into one line of text in aufrufe,
 * while setPen and setBrush only store their state for later shape lines to quote. setFont both
 * records a line and keeps the height that textExtent measures with. Sizes of background and
 * display are constants, and a test reads back with enthaelt for an exact line or mit for a
 * prefix.
 */
#pragma once

#include "driving/cab/Canvas.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tavo::testing {

// Records what the cab elements draw, one line per call with the pen, brush or font in force, so that a
// test can look for the geometry the formulas give. Text extents are made up but fixed: a character is
// half as wide as the font is high.
class RecordingCanvas final : public Canvas {
public:
    void beginElement(const CanvasRect& b) override { aufrufe.push_back("element " + rect(b)); }
    void setPen(TFarbe farbe, int breite) override {
        pen_ = std::to_string(farbe) + "/" + std::to_string(breite);
    }
    // A clear brush is kept as the word klar instead of a colour, so later lines read "brush
    // klar".
    void setBrush(TFarbe farbe, bool klar) override { brush_ = klar ? "klar" : std::to_string(farbe); }
    void setFont(const std::string& name, int hoehe, TFarbe farbe) override {
        hoehe_ = hoehe;
        aufrufe.push_back("font " + name + " " + std::to_string(hoehe) + " " + std::to_string(farbe));
    }
    void ellipse(const CanvasRect& b) override { aufrufe.push_back("ellipse " + rect(b) + fuellung()); }
    void rectangle(const CanvasRect& b) override { aufrufe.push_back("rectangle " + rect(b) + fuellung()); }
    void frameRect(const CanvasRect& b) override {
        aufrufe.push_back("frame " + rect(b) + " brush " + brush_);
    }
    void arc(const CanvasRect& b, CanvasPoint s, CanvasPoint e) override {
        aufrufe.push_back("arc " + rect(b) + " " + punkt(s) + " " + punkt(e) + " pen " + pen_);
    }
    void line(CanvasPoint a, CanvasPoint b) override {
        aufrufe.push_back("line " + punkt(a) + "-" + punkt(b) + " pen " + pen_);
    }
    void polygon(const std::vector<CanvasPoint>& p) override {
        std::string s = "polygon";
        for (const CanvasPoint& q : p)
            s += " " + punkt(q);
        aufrufe.push_back(s + fuellung());
    }
    TextExtent textExtent(const std::string& text) override {
        // Uses the magnitude since a font height may be negative: height -12 and text "abc" give
        // 3*12/2 = 18 wide and 12 high; integer division makes one character at height 9 just 4
        // wide.
        const int h = hoehe_ < 0 ? -hoehe_ : hoehe_;
        return {int(text.size()) * h / 2, h};
    }
    void textOut(int x, int y, const std::string& text) override {
        aufrufe.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
    }
    bool hatHintergrund() const override { return hintergrund; }
    int hintergrundBreite() const override { return 1024; }
    int hintergrundHoehe() const override { return 768; }
    int anzeigeBreite() const override { return 800; }
    int anzeigeHoehe() const override { return 600; }
    void hintergrundKopieren(const CanvasRect& q, const CanvasRect& z) override {
        aufrufe.push_back("hintergrund " + rect(q) + " -> " + rect(z));
    }
    bool bitmapZeichnen(const std::string& datei, const CanvasRect& z) override {
        // Only the file name goes into the line, so it reads the same wherever the test's files
        // lie; the result still tells whether the full path exists.
        aufrufe.push_back("bitmap " + std::filesystem::path(datei).filename().string() + " " + rect(z));
        return std::filesystem::exists(datei);
    }
    // Only these two names count as installed, so any other name reads as missing.
    bool schriftVorhanden(const std::string& name) const override { return name == "Arial" || name == "Cab"; }

    bool enthaelt(const std::string& aufruf) const {
        return std::find(aufrufe.begin(), aufrufe.end(), aufruf) != aufrufe.end();
    }
    // The calls that begin with `anfang`.
    std::vector<std::string> mit(const std::string& anfang) const {
        std::vector<std::string> gefunden;
        for (const std::string& a : aufrufe)
            if (a.rfind(anfang, 0) == 0)
                gefunden.push_back(a);
        return gefunden;
    }

    std::vector<std::string> aufrufe;
    bool hintergrund = true;

private:
    static std::string punkt(CanvasPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    static std::string rect(const CanvasRect& b) {
        // A rectangle reads as (left,top,right,bottom), e.g. "(10,20,30,40)".
        return "(" + std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.right) +
               "," + std::to_string(b.bottom) + ")";
    }
    std::string fuellung() const { return " pen " + pen_ + " brush " + brush_; }

    std::string pen_;
    std::string brush_;
    int hoehe_ = 0;
};

} // namespace tavo::testing
