#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QToolButton;

namespace tavo {

// A diagram's drawing surface on which a band dragged across with the left button asks for a narrower
// range: the surface draws the band while it is dragged and reports it when the button is let go.
class TZoomflaeche : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    // The band from one x pixel to another was dragged; the window turns it into a range.
    void bandGezogen(int von, int bis);

protected:
    // The band being dragged, dotted, from the top down to `unten`; nothing while none is.
    void BandZeichnen(QPainter& p, int unten) const;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<int> bandAnfang_;
    int bandEnde_ = 0;
};

// The button under a diagram that moves its range along the time or distance axis by most of its width:
// `pfeil` shows the direction, `verschieben` is what a click does.
QToolButton* Verschiebeknopf(QWidget* eltern, const char* pfeil, std::function<void()> verschieben);

} // namespace tavo
