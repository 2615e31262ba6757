#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"
#include "driving/common/Fahrt.h"
#include "driving/mainwindow/Ansichtsmenue.h"
#include "driving/mainwindow/Hauptmenue.h"
#include "driving/mainwindow/Streckenbefehle.h"
#include "driving/ride/Fahrschulstart.h"

#include <QMainWindow>
#include <QRect>
#include <QRectF>

#include <array>
#include <memory>
#include <string>

class QLabel;

namespace tavo {

class Ansicht3D;
class FuehrerstandAnzeige;
class Programmordner;
class ScreenSaver;
class TFormEinstellungen;
class TZug;
struct Einstellungswerte;

// The main window: the program's first window, whose closing ends the program. It holds the menu with
// every command, enabled and checked as the ride's state says, the 3D view with the driven train's cab
// over it, full screen and back, and the recent routes. The commands are carried out by the parts of the
// program that the program's owner connects to the menu's items; those that need the window see only
// what they ask of it.
class THauptform : public QMainWindow,
                   public Fahrtbeobachter,
                   public FahrbetriebBeobachter,
                   public TAnsichtsmenue::Fenster,
                   public TStreckenbefehle::Fenster,
                   public TFahrschulstart::Fenster {
    Q_OBJECT

public:
    // The cabs lie in `programmverzeichnis`. `einstellungsfenster` becomes this window's dialog and gets
    // the defaults at its first showing; none where a test looks at the window alone.
    // The window shows `fahrt`, and changes it where the window itself is the command: hiding its menu
    // and taking the pure route view back when the cab is shown again.
    THauptform(const Programmordner& programmverzeichnis, Einstellungswerte& einstellungen, Fahrt& fahrt,
               ScreenSaver& bildschirmschoner, TFormEinstellungen* einstellungsfenster,
               QWidget* parent = nullptr);
    ~THauptform() override;

    Hauptmenue& menue() { return *menue_; }
    // The 3D view, over the cab picture.
    Ansicht3D& ansicht() { return *DXDraw; }
    // The driven train's cab over the 3D view, which shows through its windscreen.
    FuehrerstandAnzeige& fuehrerstand() { return *Fuehrerstand; }
    // The cab picture, the window's face before a ride.
    QLabel& fuehrerstandsbild() { return *Image1; }

    // The tutorial start, taken away by a full-screen opening and by a ride start.
    void TutorialstartErlauben(bool erlaubt);
    // The assistant window's item, given by the tutorial start.
    void AssistentenfensterErlauben(bool erlaubt) override;
    // An item's own permission, within its menu's.
    void PunktFreigeben(QAction* aktion, bool frei) override;

    // Full screen is a window over the whole screen; a chosen display mode only sets the size the view
    // draws at. Full screen takes the tutorial start away: the assistant needs room beside the window.
    void VollbildEinrichten() override;
    // Opening in a window after full screen gives the view its own size; the window manager gives the
    // window the bounds it had before full screen, frame and all.
    void FensterEinrichten() override;

    // A route that was opened goes to the front of the recent routes.
    void LetzteStreckeMerken(const std::string& dateiname) override;
    const std::array<std::string, 4>& LetzteStrecken() const { return letzteStrecken_; }
    // The recent route behind item `nummer` (0..3); empty when the item opens the route dialog.
    const std::string& LetzteStrecke(int nummer) const override {
        return letzteStrecken_[std::size_t(nummer)];
    }

    // The pure route view fills the client area with the 3D view; the cab gives it its windscreen.
    bool StreckenblickAktiv() const { return streckenblickAktiv_; }
    // The 3D view's rectangle in the cab, as fractions of the client width; empty: the cab leaves it no
    // room.
    QRectF Fenster3DVerh() const { return fenster3DVerh_; }

    // The ride's phase sets the menu and shows the 3D view; the rest of its state sets the checks and
    // whether the menu is shown.
    void fahrtGeaendert(Fahrtphase vorher) override;
    // The train's cab is bound and, when the train is on the track, shown; the route view and the
    // autopilot are the driver's choice again, and the booklet and the overlay can be opened for it.
    void zugUebernommen(TZug& zug) override;
    // Without a driven train the booklet, its printout and the overlay have no train to show.
    void meinZugAbgegeben() override;

    // News of the running simulation for the view and the cab over it.
    void streckeWirdGelesen(bool mitReadme) override;
    void zuegeGeleert() override;
    void meinZugAufgegleist() override;
    void fuehrerstandNachfuehren(const TZug* meinZug, const Fuehrerstandstakt& takt) override;

signals:
    // The user confirmed the end: what still sounds must stop before the window goes.
    void wirdGeschlossen();
    // The settings window was closed; what it changed is in force.
    void einstellungenGeschlossen();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void menueVerbinden();
    // The menu of the ride's phase; `vorher` is the phase it follows.
    void phaseZeigen(Fahrtphase vorher);
    // A hidden menu bar takes its items' shortcuts with it.
    void menueleisteZeigen();
    void Menuausblenden1Click();
    void FormShow();
    void FormClose();

    void ansichtAnlegen(const Programmordner& programmverzeichnis);
    void fuehrerstandAnlegen(const Programmordner& programmverzeichnis);
    void fuehrerstandFreigeben();
    // The items of the windows that show the driven train alone.
    void zugfensterFreigeben(bool frei);
    // Places the 3D view: the whole client area in the pure route view, else the cab's rectangle for it.
    void Fenster3DAnordnen();
    void Einstellungen1Click();
    void Info1Click();

    Einstellungswerte& einstellungen_;
    Fahrt& fahrt_;
    ScreenSaver& bildschirmschoner_;
    TFormEinstellungen* einstellungsfenster_;
    std::unique_ptr<Hauptmenue> menue_;

    QLabel* Image1;
    Ansicht3D* DXDraw;
    FuehrerstandAnzeige* Fuehrerstand;
    QRectF fenster3DVerh_;
    bool streckenblickAktiv_ = true;
    bool layoutGesperrt_ = false;
    // The train whose cab the panel shows; none while no train is driven.
    const TZug* fuehrerstandZug_ = nullptr;
    std::array<std::string, 4> letzteStrecken_;
    bool gezeigt_ = false;
    bool hoeheWirdAngepasst_ = false;
    // The cab's picture over the 3D view; last, so that it ends before the rest of the window goes.
    Anmeldung ueberlagerung_;
};

} // namespace tavo
