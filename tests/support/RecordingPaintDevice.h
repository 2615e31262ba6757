#pragma once

#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

// A surface a QPainter draws on that keeps the texts and nothing else: each with the rectangle its line
// takes on the surface (as wide as its advance, ascent plus descent high, turned as the painter was
// turned), measured in the font it was drawn with. A test sees from it which texts overlap, whatever
// fonts the machine has.
namespace tavo::testing {

class RecordingPaintDevice final : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF rahmen;
        bool gedreht = false;
    };

    explicit RecordingPaintDevice(QSize groesse, int dpi = 96);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    QSize size() const { return groesse_; }
    const std::vector<Text>& texte() const;

protected:
    int metric(PaintDeviceMetric metrik) const override;

private:
    class Engine;
    QSize groesse_;
    int dpi_;
    std::unique_ptr<Engine> engine_;
};

} // namespace tavo::testing
