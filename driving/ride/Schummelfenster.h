#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;

namespace tavo {

struct SchummelTexte;

// The information overlay: a borderless strip at the screen's top left corner with the speed limits, the
// next stop and the route status. It is dragged with the left mouse button and never leaves the screen;
// the little button at its top right closes it.
class TFormSchummelfenster : public QWidget {
    Q_OBJECT
public:
    explicit TFormSchummelfenster(QWidget* eltern = nullptr);

    void HauptfensterSetzen(QWidget* hauptfenster) { hauptfenster_ = hauptfenster; }
    void TexteZeigen(const SchummelTexte& texte);
    // No train is driven: every field of the train empty; the frame rate is the frame's.
    void ZugLeeren();

    QLabel* Labelvmax;
    QLabel* LabelvMAxAnk;
    QLabel* LabelBschl;
    QLabel* LabelFahrwegBis;
    QLabel* LabelNaechsterReisehalt;
    QLabel* LabelZugfolgestelle;
    QLabel* LabelZwangshalt;
    QLabel* LabelLast;
    QLabel* LabelAutopilot;
    // The close button: the normal look lying over the pressed one.
    QLabel* Image1;
    QLabel* Image2;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* hauptfenster_ = nullptr;
    QPoint druckpunkt_;
};

} // namespace tavo
