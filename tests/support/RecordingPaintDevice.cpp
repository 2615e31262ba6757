/*
 * Gives QPainter a device whose engine keeps only text: each drawTextItem becomes a Text whose
 * line box is mapped through the transform last reported by updateState, while pixmaps, polygons
 * and paths are dropped. The metrics come from the given size and dpi, which is what the painter's
 * fonts are laid out against.
 */
#include "support/RecordingPaintDevice.h"

#include <QPaintEngine>
#include <QTextItem>
#include <QTransform>

#include <limits>

namespace tavo::testing {

// All features, so that the painter hands over text and transformations as they are instead of turning
// them into paths first.
class RecordingPaintDevice::Engine final : public QPaintEngine {
public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<Text> texte;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& zustand) override {
        if (zustand.state() & QPaintEngine::DirtyTransform)
            transform_ = zustand.transform();
    }
    void drawTextItem(const QPointF& ort, const QTextItem& text) override {
        // The line box starts at the baseline point: baseline (10,50) with ascent 8, descent 2 and
        // width 40 gives top-left (10,42) and size 40 by 10.
        const QRectF zeile(ort.x(), ort.y() - text.ascent(), text.width(), text.ascent() + text.descent());
        // mapRect keeps the bounding box of the turned rectangle; isRotating is true for rotation
        // or shear.
        texte.push_back({text.text(), transform_.mapRect(zeile), transform_.isRotating()});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}

private:
    QTransform transform_;
};

RecordingPaintDevice::RecordingPaintDevice(QSize groesse, int dpi)
    : groesse_(groesse), dpi_(dpi), engine_(std::make_unique<Engine>()) {
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const {
    return engine_.get();
}

const std::vector<RecordingPaintDevice::Text>& RecordingPaintDevice::texte() const {
    return engine_->texte;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metrik) const {
    switch (metrik) {
    case PdmWidth:
        return groesse_.width();
    case PdmHeight:
        return groesse_.height();
    case PdmWidthMM:
        // Pixels to millimetres via 25.4 per inch in integers: 960 pixels at 96 dpi give
        // 960*254/960 = 254.
        return groesse_.width() * 254 / (10 * dpi_);
    case PdmHeightMM:
        return groesse_.height() * 254 / (10 * dpi_);
    case PdmNumColors:
        return std::numeric_limits<int>::max();
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metrik);
    }
}

} // namespace tavo::testing
