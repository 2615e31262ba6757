#pragma once

#include "driving/cab/Canvas.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The cab elements' canvas on a picture: a QPainter on the panel's image, the bare cab picture for the
// background pieces, and the state bitmaps with their lower-left colour keyed out, each read once.
namespace tavo {

QColor FarbeAlsQColor(TFarbe farbe);

class QtCanvas final : public Canvas {
public:
    // Draws on `ziel`, which must outlive the canvas's drawing until fertig().
    explicit QtCanvas(QImage* ziel) : ziel_(ziel) {}
    ~QtCanvas() override;

    // The cab picture and the size it is shown at on the panel.
    void setHintergrund(QImage bild, int anzeigeBreite, int anzeigeHoehe);
    // Ends the drawing of a frame, so that the image can be read.
    void fertig();
    // Where elements were drawn since the last call.
    QRegion gemaltAbholen() { return std::exchange(gemalt_, QRegion()); }

    void beginElement(const CanvasRect& bounds) override;
    void setPen(TFarbe farbe, int breite) override;
    void setBrush(TFarbe farbe, bool klar) override;
    void setFont(const std::string& name, int hoehe, TFarbe farbe) override;
    void ellipse(const CanvasRect& box) override;
    void rectangle(const CanvasRect& box) override;
    void frameRect(const CanvasRect& box) override;
    void arc(const CanvasRect& box, CanvasPoint start, CanvasPoint ende) override;
    void line(CanvasPoint von, CanvasPoint bis) override;
    void polygon(const std::vector<CanvasPoint>& punkte) override;
    TextExtent textExtent(const std::string& text) override;
    void textOut(int x, int y, const std::string& text) override;
    bool hatHintergrund() const override { return !hintergrund_.isNull(); }
    int hintergrundBreite() const override { return hintergrund_.width(); }
    int hintergrundHoehe() const override { return hintergrund_.height(); }
    int anzeigeBreite() const override { return anzeigeBreite_; }
    int anzeigeHoehe() const override { return anzeigeHoehe_; }
    void hintergrundKopieren(const CanvasRect& quelle, const CanvasRect& ziel) override;
    bool bitmapZeichnen(const std::string& datei, const CanvasRect& ziel) override;
    bool schriftVorhanden(const std::string& name) const override;

private:
    QPainter& maler();

    QImage* ziel_;
    std::optional<QPainter> maler_;
    QRegion gemalt_;
    QImage hintergrund_;
    int anzeigeBreite_ = 0;
    int anzeigeHoehe_ = 0;
    QColor schriftfarbe_;
    std::map<std::string, QImage> bitmaps_;
    mutable std::map<std::string, bool> schriften_;
    std::map<std::pair<std::string, int>, QFont> fonts_;
};

} // namespace tavo
