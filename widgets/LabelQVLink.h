#pragma once

#include <QLabel>

// A label that works as a link: bold, grey, red while the mouse is over it, with the hand cursor; a click
// with the left button emits `geklickt`.
namespace tavo {

class TLabelQVLink : public QLabel {
    Q_OBJECT
public:
    explicit TLabelQVLink(const QString& text, QWidget* eltern = nullptr);

signals:
    void geklickt();

protected:
    void enterEvent(QEnterEvent* ereignis) override;
    void leaveEvent(QEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    void schriftfarbe(const QColor& farbe);
};

} // namespace tavo
