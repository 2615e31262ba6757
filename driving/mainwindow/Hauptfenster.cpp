#include "driving/mainwindow/Hauptfenster.h"

#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/mainwindow/Info.h"
#include "driving/settings/Einstellungen.h"
#include "driving/settings/EinstellungenSpeicher.h"
#include "driving/view/Ansicht3D.h"
#include "platform/Desktop.h"
#include "platform/SettingsStore.h"
#include "platform/UserDialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tavo {

THauptform::THauptform(const Programmordner& programmverzeichnis, Einstellungswerte& einstellungen,
                       Fahrt& fahrt, ScreenSaver& bildschirmschoner, TFormEinstellungen* einstellungsfenster,
                       QWidget* parent)
    : QMainWindow(parent), einstellungen_(einstellungen), fahrt_(fahrt),
      bildschirmschoner_(bildschirmschoner), einstellungsfenster_(einstellungsfenster) {
    setWindowTitle(QStringLiteral("Tavo"));
    setFont(QFont(QStringLiteral("Arial")));
    setContextMenuPolicy(Qt::PreventContextMenu);
    if (einstellungsfenster_)
        einstellungsfenster_->setParent(this, einstellungsfenster_->windowFlags());

    auto* flaeche = new QWidget(this);
    auto* layout = new QVBoxLayout(flaeche);
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(flaeche);
    Image1->setScaledContents(true);
    layout->addWidget(Image1);
    setCentralWidget(flaeche);
    ansichtAnlegen(programmverzeichnis);

    menue_ = std::make_unique<Hauptmenue>(*menuBar(), *this, fahrt_);
    menueVerbinden();
    TutorialstartErlauben(true);
    AssistentenfensterErlauben(false);
    PunktFreigeben(menue_->Readmenocheinmaleinblenden1, false);
    PunktFreigeben(menue_->Readmenocheinmaleinblenden2, false);
    menueleisteZeigen();
    phaseZeigen(fahrt_.phase());

    resize(651, 483 + menuBar()->sizeHint().height());
    if (const QScreen* schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
}

THauptform::~THauptform() = default;

// The commands of this window. The others are connected by the parts of the program that carry them out.
void THauptform::menueVerbinden() {
    Hauptmenue& m = *menue_;
    connect(m.Beenden2, &QAction::triggered, this, &QWidget::close);
    connect(m.Einstellungen1, &QAction::triggered, this, &THauptform::Einstellungen1Click);
    connect(m.Menuausblenden1, &QAction::triggered, this, &THauptform::Menuausblenden1Click);
    connect(m.Info1, &QAction::triggered, this, &THauptform::Info1Click);
}

void THauptform::fahrtGeaendert(Fahrtphase vorher) {
    menue_->fahrtZeigen();
    menueleisteZeigen();
    if (fahrt_.phase() != vorher)
        phaseZeigen(vorher);
}

void THauptform::menueleisteZeigen() {
    const bool sichtbar = !fahrt_.menueAusgeblendet();
    // Before the window is first shown its menu bar is not visible, though it will be.
    if (menuBar()->isVisibleTo(this) != sichtbar)
        menuBar()->setVisible(sichtbar);
}

void THauptform::Menuausblenden1Click() {
    fahrt_.setMenueAusgeblendet(!fahrt_.menueAusgeblendet());
}

void THauptform::phaseZeigen(Fahrtphase vorher) {
    const Fahrtphase phase = fahrt_.phase();
    // The view shows a ride from its start and keeps its last picture when the ride is broken off. A route
    // or a timetable opened shows nothing of its scene until a ride places the camera: the area is as
    // before the first ride, where a still picture would look like a hang.
    if (fahrt_.imGange())
        DXDraw->show();
    else if (phase != Fahrtphase::KeineStrecke)
        DXDraw->hide();
    menue_->phaseFreigeben(phase);
    // A new timetable after a given-up one gives the tutorial start back, in a window.
    if (vorher == Fahrtphase::Endet && phase == Fahrtphase::StreckeGeladen)
        TutorialstartErlauben(!isFullScreen());
    update();
}

// The opening has emptied the last ride's scene and builds the new route into it while the loading window
// paints: none of that is shown, until a ride places the camera.
void THauptform::streckeWirdGelesen(bool) {
    DXDraw->hide();
}

void THauptform::TutorialstartErlauben(bool erlaubt) {
    menue_->freigeben(menue_->StartmitFahrschulAssistent1, erlaubt);
}

void THauptform::AssistentenfensterErlauben(bool erlaubt) {
    menue_->freigeben(menue_->SchnellEinstieg1, erlaubt);
}

void THauptform::PunktFreigeben(QAction* aktion, bool frei) {
    menue_->freigeben(aktion, frei);
}

void THauptform::LetzteStreckeMerken(const std::string& dateiname) {
    auto vorhanden = std::find(letzteStrecken_.begin(), letzteStrecken_.end(), dateiname);
    if (vorhanden == letzteStrecken_.end())
        vorhanden = letzteStrecken_.end() - 1;
    std::rotate(letzteStrecken_.begin(), vorhanden, vorhanden + 1);
    letzteStrecken_.front() = dateiname;
    menue_->letzteStreckenBeschriften(letzteStrecken_);
}

// Only the first showing is the program's start: Qt shows the window again when it is restored from the
// task bar, and the defaults must not come back in the middle of a ride.
void THauptform::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || gezeigt_)
        return;
    gezeigt_ = true;
    FormShow();
}

void THauptform::FormShow() {
    if (einstellungsfenster_)
        einstellungsfenster_->ButtonStandardClick();
    letzteStrecken_ = {};
    menue_->letzteStreckenBeschriften(letzteStrecken_);
}

// The client area keeps the cab picture's 4:3; setting the height resizes the window again, which must
// not set it once more. Until the settings window is there, a resize only lays the window out. Full screen
// has the screen's shape: a window manager takes a resize of a full-screen window as leaving full screen.
void THauptform::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (hoeheWirdAngepasst_ || isFullScreen() || !einstellungsfenster_ ||
        !einstellungen_.CheckBoxHhenanpassung1)
        return;
    // Before the window is first shown the menu bar has no height of its own yet.
    const int menuHoehe = !menuBar()->isVisibleTo(this) ? 0
                          : menuBar()->isVisible()      ? menuBar()->height()
                                                        : menuBar()->sizeHint().height();
    const int hoehe = int(std::nearbyint(width() * 0.75)) + menuHoehe;
    if (hoehe == height())
        return;
    hoeheWirdAngepasst_ = true;
    resize(width(), hoehe);
    hoeheWirdAngepasst_ = false;
}

void THauptform::closeEvent(QCloseEvent* event) {
    if (!frage("Tavo beenden?")) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void THauptform::FormClose() {
    // A ride may still run behind the question.
    emit wirdGeschlossen();
    bildschirmschoner_.setSuppressed(false);
    EinstellungenSpeichern(einstellungen_, settingsStore());
    settingsStore().writeHeldValues();
}

// Also where the item itself cannot be chosen, before any route is open.
void THauptform::mouseDoubleClickEvent(QMouseEvent*) {
    Menuausblenden1Click();
}

void THauptform::Einstellungen1Click() {
    if (!einstellungsfenster_)
        return;
    einstellungsfenster_->WerteZeigen();
    einstellungsfenster_->NebelSteuerelementeAnpassen();
    einstellungsfenster_->exec();
    bildschirmschoner_.setSuppressed(einstellungen_.CheckBoxSchoner);
    EinstellungenSpeichern(einstellungen_, settingsStore());
    emit einstellungenGeschlossen();
}

void THauptform::Info1Click() {
    TFormInfo info(DXDraw->Grafikangabe(), this);
    info.ImageTavo->show();
    info.exec();
}

} // namespace tavo
