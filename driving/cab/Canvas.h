#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the cab's light-weight elements draw with: a pen, a brush and a font on a surface that the
// panel owns, in the element's own pixels. Colours are the cab file's: $00BBGGRR, or a system colour
// with $80 in the top byte. The panel draws on a picture; tests record the calls.
namespace tavo {

using TFarbe = std::int32_t;

// The face colour of buttons.
inline constexpr TFarbe kFarbeButtonFace = std::int32_t(0x8000000F);

struct CanvasPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

struct CanvasRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const CanvasRect&) const = default;
};

struct TextExtent {
    int cx = 0;
    int cy = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    // The element whose pixels the following calls address: drawing is clipped to it and (0, 0) is
    // its top-left corner. Every element drawn counts once.
    virtual void beginElement(const CanvasRect& bounds) = 0;

    virtual void setPen(TFarbe farbe, int breite) = 0;
    // A clear brush leaves the inside of shapes untouched.
    virtual void setBrush(TFarbe farbe, bool klar = false) = 0;
    // A negative height is the character height in pixels, a positive one the cell height.
    virtual void setFont(const std::string& name, int hoehe, TFarbe farbe) = 0;

    // Shapes take their box from (x1, y1) to (x2, y2), the right and bottom edge excluded.
    virtual void ellipse(const CanvasRect& box) = 0;
    virtual void rectangle(const CanvasRect& box) = 0;
    // A one-pixel frame in the brush colour.
    virtual void frameRect(const CanvasRect& box) = 0;
    // The arc of the ellipse in `box` counter-clockwise from the ray through `start` to the ray through
    // `ende`.
    virtual void arc(const CanvasRect& box, CanvasPoint start, CanvasPoint ende) = 0;
    virtual void line(CanvasPoint von, CanvasPoint bis) = 0;
    // Filled with the brush and outlined with the pen.
    virtual void polygon(const std::vector<CanvasPoint>& punkte) = 0;
    virtual TextExtent textExtent(const std::string& text) = 0;
    // (x, y) is the top-left corner of the text's cell.
    virtual void textOut(int x, int y, const std::string& text) = 0;

    // The bare cab picture: its size in pixels, the size it is shown at on the panel, and the piece
    // `quelle` (picture pixels) of it stretched onto `ziel`.
    virtual bool hatHintergrund() const = 0;
    virtual int hintergrundBreite() const = 0;
    virtual int hintergrundHoehe() const = 0;
    virtual int anzeigeBreite() const = 0;
    virtual int anzeigeHoehe() const = 0;
    virtual void hintergrundKopieren(const CanvasRect& quelle, const CanvasRect& ziel) = 0;
    // The bitmap file stretched onto `ziel`, its lower-left pixel's colour transparent; false when the
    // file cannot be read.
    virtual bool bitmapZeichnen(const std::string& datei, const CanvasRect& ziel) = 0;
    // Whether the font list holds the font.
    virtual bool schriftVorhanden(const std::string& name) const = 0;
};

} // namespace tavo
