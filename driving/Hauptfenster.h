#pragma once

#include "Einstellungswerte.h"
#include "FahrbetriebAnschluesse.h"

#include <QMainWindow>
#include <QRect>
#include <QRectF>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

class QActionGroup;
class QLabel;

namespace tavo {

class Ansicht3D;
class DocumentOpener;
class FuehrerstandAnzeige;
class Fahrbetrieb;
class TFahrtablauf;
class TFahrtfenster;
class ScreenSaver;
class TFormAssistent;
class TFormAuswahlMeinZug;
class TFormEinstellungen;
class TSimulation;
class TZug;
struct Standortwechsel;
namespace scene {
class Frame;
}

// The timetable editor as the menu opens it: modal over `eltern`, on the timetable of `simulation`, its
// trains' models hung in `Szene`.
using Fahrplaneditor = std::function<void(QWidget* eltern, TSimulation& simulation, scene::Frame* Szene)>;

// What the main window's menu allows, from start-up to a running ride.
enum class Programmzustand {
    KeineStrecke,    // at start and after a ride was broken off: only "&Strecke" and "&Hilfe"
    StreckeGeladen,  // a route without a timetable: "&Fahrplan" too
    FahrplanGeladen, // "S&imulation" with the ride start and the levels
    FahrtLaeuft,     // "S&imulation" with the commands of a ride, and "&Extras"
};

// The main window: the program's first window, whose closing ends the program. It holds the menu with
// every command and the state the menu shows; opening a route, the frames and the ride work through it,
// and their news set the menu.
class THauptform : public QMainWindow, public FahrbetriebBeobachter {
    Q_OBJECT

public:
    THauptform(Einstellungswerte& einstellungen, DocumentOpener& dokumente, ScreenSaver& bildschirmschoner,
               QWidget* parent = nullptr);

    // The settings window is created after this one; until then a resize only lays the cab out.
    void EinstellungenFensterSetzen(TFormEinstellungen* fenster);
    // The running simulation the menu commands go to; created after this window, which it reports to.
    void FahrbetriebSetzen(Fahrbetrieb* betrieb);
    // The ride's start and end, which evaluates the driven train when it leaves.
    void FahrtablaufSetzen(TFahrtablauf* fahrt) { fahrt_ = fahrt; }
    // The windows beside a ride, which every frame writes into.
    void FahrtfensterSetzen(TFahrtfenster* fenster) { fahrtfenster_ = fenster; }
    // The editors build on this library: the program's owner hands the timetable editor in.
    void FahrplaneditorSetzen(Fahrplaneditor editor) { fahrplaneditor_ = std::move(editor); }

    // The menu as the program's state allows it, in one place for every state.
    void ZustandSetzen(Programmzustand zustand);
    Programmzustand zustand() const { return zustand_; }
    // The tutorial start, taken away by a full-screen opening and by a ride start.
    void TutorialstartErlauben(bool erlaubt);
    // The assistant window's item, given by the tutorial start.
    void AssistentenfensterErlauben(bool erlaubt);

    // --- The tutorial (HauptfensterAssistent.cpp) ---

    // The assistant window, created after this one.
    void AssistentSetzen(TFormAssistent* fenster) { assistent_ = fenster; }
    // The tutorial start: the main window to the left, the assistant beside it on the right, the first
    // train of the timetable driven at beginner level.
    void StartmitFahrschulAssistent1Click();
    // The assistant window beside the main window, a quarter of the screen wide.
    void SchnellEinstieg1Click();
    // A route that was opened goes to the front of the recent routes.
    void LetzteStreckeMerken(const std::string& dateiname);
    const std::array<std::string, 4>& LetzteStrecken() const { return letzteStrecken_; }
    // The recent route behind item `nummer` (0..3); empty when the item opens the route dialog.
    const std::string& LetzteStrecke(int nummer) const { return letzteStrecken_[std::size_t(nummer)]; }

    // The route folder's "readme.htm", else its "readme.txt"; nothing when it has neither.
    std::optional<std::filesystem::path> ReadmeDatei() const;

    Einstellungswerte& einstellungen() { return einstellungen_; }

    // The driven train, or none.
    TZug* MeinZug() const;

    // News of the running simulation.
    void zuegeGeleert() override;
    void streckeGeladen(bool mitReadme) override;
    void fahrplanGeladen() override;
    void zeitsprungBeendet() override;
    void meinZugAusgeschieden(TZug& zug) override;
    void meinZugUmgebildet(TZug& zug) override;
    void bildAngezeigt(const Bildanzeigen& anzeigen) override;
    void standortZurueckZumFuehrerstand() override;
    void meinZugAufgegleist() override;
    void fuehrerstandNachfuehren(const TZug* meinZug) override;

    // --- The cab (HauptfensterFuehrerstand.cpp) ---

    // The train becomes the driven one, driven by the user from its cab: at a ride's start, when the user
    // takes over another train and after a timetable action changed the driven train's composition. Its
    // cab is bound and, when the train is on the track, shown; its sounds are loaded; the view goes to
    // the cab; the windows of the ride take its booklet and equipment; the train driven so far runs on
    // under the autopilot.
    void ZugUebernehmen(TZug& zug);

    // --- The 3D view (HauptfensterAnsicht.cpp) ---

    // The window that chooses another train or a viewing point to look from.
    void AuswahlFensterSetzen(TFormAuswahlMeinZug* fenster);
    // Places the 3D view: the whole client area in the pure route view, else the cab's rectangle for it.
    void Fenster3DAnordnen();
    // The 3D view's rectangle in the cab, as fractions of the client width; empty: the cab leaves it no
    // room.
    QRectF Fenster3DVerh;

    // The running state the window keeps for the ride and the frame.
    bool FahrtLaeuft = false;
    bool StreckenblickAktiv = true;
    bool LayoutGesperrt = false;

    // The cab picture, under the 3D view.
    QLabel* Image1;
    // The 3D view, over the cab picture.
    Ansicht3D* DXDraw;
    // The driven train's cab over the 3D view, which shows through its windscreen.
    FuehrerstandAnzeige* Fuehrerstand;

    QMenu* Strecke1;
    QAction* ffnenimVollbildmodus1;
    QAction* ffnen2;
    QAction* Beenden2;
    QMenu* LetzteDateienVollbild;
    std::array<QAction*, 4> V;
    QMenu* LetzteDateienFenster;
    std::array<QAction*, 4> F;

    QMenu* Fahrplan1;
    QAction* FahrplanOeffnen;
    QAction* Bearbeiten1;
    QAction* Readmenocheinmaleinblenden1;

    QMenu* Simulation1;
    QAction* StartmitFahrschulAssistent1;
    QAction* StartFenster1;
    QAction* Pause1;
    QAction* Stop1;
    QAction* NeuenFahrplanStarten;
    QActionGroup* Stufen;
    QAction* ProfiModus1;
    QAction* FortgeschrittenenModus1;
    QAction* AnfaengerModus1;
    QAction* Bremsekomplettentlften1;
    QAction* Zeitraffer10x1;
    QAction* ZeitsprungbisAbfahrt1;
    QAction* Einstellungen1;

    QMenu* Extras1;
    QAction* Autopilot1;
    QAction* ReinerStreckenblick1;
    QAction* Menuausblenden1;
    QActionGroup* Betrachterstandorte;
    QAction* BetrachterstandortFuehrerstand1;
    QAction* BetrachterstandortAussenansicht1;
    QAction* BetrachterstandortZugende1;
    QAction* BetrachterstandortStreckenpunkt1;
    QAction* AndererZug1;
    QAction* HilfefensterBuchfahrplan1;
    QAction* Schummelfenster1;
    QAction* HilfefensterFahrtinfos1;
    QAction* Bildfahrplan1;
    QAction* Readmenocheinmaleinblenden2;
    QAction* BuchfahrplanDrucken1;

    QMenu* Hilfe1;
    QAction* SchnellEinstieg1;
    QAction* Dokumentation1;
    QAction* Tastaturbelegung1;
    QAction* WarumFaehrtDerZugNicht1;
    QAction* Info1;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void menueAnlegen();
    void menueVerbinden();
    void freigabenAnwenden();
    void freigeben(QAction* aktion, bool frei) { freigaben_[aktion] = frei; }
    void letzteStreckenBeschriften();

    void FormShow();
    void FormClose();
    void OeffnenVollbild(const std::string& dateiname);
    void OeffnenFenster(const std::string& dateiname);

    void ansichtAnlegen();
    void fuehrerstandAnlegen();
    void fuehrerstandFreigeben();
    void ansichtsmenueVerbinden();
    void VollbildEinrichten();
    void FensterEinrichten();
    void ReinerStreckenblick1Click();
    void BetrachterstandortmeinZugClick();
    void BetrachterstandortmeinZugAussenansichtClick(bool zugende);
    void BetrachterstandortStreckenpunktClick();
    void BetrachterstandortAndererZugClick();
    void standortwechselAnwenden(const Standortwechsel& wechsel, QAction* punkt);
    void streckeOeffnen(const std::string& dateiname);
    void Pause1Click(bool angehakt);
    void Einstellungen1Click();
    void Zeitraffer10x1Click();
    void ZeitsprungbisAbfahrt1Click(bool angehakt);
    void Dokumentation1Click();
    void Readmenocheinmaleinblenden1Click();
    void Info1Click();
    // "&Fahrplaneditor...": the loaded timetable, or a new one, in the timetable editor.
    void Bearbeiten1Click();

    Einstellungswerte& einstellungen_;
    DocumentOpener& dokumente_;
    ScreenSaver& bildschirmschoner_;
    TFormEinstellungen* einstellungsfenster_ = nullptr;
    TFormAuswahlMeinZug* auswahlfenster_ = nullptr;
    // The viewpoint item checked last: a command that cannot be carried out leaves it checked.
    QAction* standortPunkt_ = nullptr;
    Fahrbetrieb* betrieb_ = nullptr;
    TFahrtablauf* fahrt_ = nullptr;
    TFahrtfenster* fahrtfenster_ = nullptr;
    Fahrplaneditor fahrplaneditor_;
    TFormAssistent* assistent_ = nullptr;
    // The train whose cab the panel shows; none while no train is driven.
    const TZug* fuehrerstandZug_ = nullptr;

    Programmzustand zustand_ = Programmzustand::KeineStrecke;
    // Each menu's and item's own permission; an item works only while its menu works too.
    std::unordered_map<QAction*, bool> freigaben_;
    std::array<std::string, 4> letzteStrecken_;
    bool gezeigt_ = false;
    bool hoeheWirdAngepasst_ = false;
};

} // namespace tavo
