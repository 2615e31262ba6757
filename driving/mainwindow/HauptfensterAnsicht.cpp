// The main window's 3D view: where it lies in the client area, and full screen and back to a window.

#include "driving/mainwindow/Hauptfenster.h"

#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/common/Einstellungswerte.h"
#include "driving/view/Ansicht3D.h"
#include "driving/view/Anzeigemodi.h"

#include <QEvent>

#include <cmath>
#include <functional>

namespace tavo {
namespace {

// Runs `bei` after every size change of the widget it watches.
class Groessenbeobachter : public QObject {
public:
    Groessenbeobachter(QObject* eltern, std::function<void()> bei) : QObject(eltern), bei_(std::move(bei)) {}

protected:
    bool eventFilter(QObject*, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Resize)
            bei_();
        return false;
    }

private:
    std::function<void()> bei_;
};

} // namespace

void THauptform::ansichtAnlegen(const Programmordner& programmverzeichnis) {
    DXDraw = new Ansicht3D(centralWidget());
    // Hidden until the first ride: the cab picture is the window's face before it.
    DXDraw->hide();
    DXDraw->raise();
    fuehrerstandAnlegen(programmverzeichnis);
    centralWidget()->installEventFilter(new Groessenbeobachter(this, [this] {
        Fuehrerstand->setGeometry(centralWidget()->rect());
        Fenster3DAnordnen();
    }));
    Fenster3DAnordnen();
}

void THauptform::Fenster3DAnordnen() {
    if (layoutGesperrt_)
        return;
    const QRect flaeche = centralWidget()->rect();
    if (streckenblickAktiv_) {
        DXDraw->setGeometry(flaeche);
        return;
    }
    const double W = flaeche.width();
    const auto gerundet = [W](double anteil) { return int(std::nearbyint(W * anteil)); };
    DXDraw->setGeometry(gerundet(fenster3DVerh_.left()), gerundet(fenster3DVerh_.top()),
                        gerundet(fenster3DVerh_.width()), gerundet(fenster3DVerh_.height()));
}

// A chosen display mode only sets the size the view draws at, scaled to the screen, so the user's display
// stays as it is.
void THauptform::VollbildEinrichten() {
    if (einstellungen_.CheckBoxDisplay)
        BildschirmModusSetzen(einstellungen_.ComboBoxDisplay, *DXDraw);
    layoutGesperrt_ = true;
    TutorialstartErlauben(false);
    if (!isFullScreen())
        showFullScreen();
    layoutGesperrt_ = false;
    Fenster3DAnordnen();
}

void THauptform::FensterEinrichten() {
    if (isFullScreen())
        showNormal();
    DXDraw->setBildgroesse(std::nullopt);
    Fenster3DAnordnen();
}

} // namespace tavo
