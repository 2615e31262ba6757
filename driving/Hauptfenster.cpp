#include "Hauptfenster.h"

#include "Ansicht3D.h"
#include "Einstellungen.h"
#include "EinstellungenSpeicher.h"
#include "Fahrbetrieb.h"
#include "Fahrtablauf.h"
#include "Fahrtfenster.h"
#include "Info.h"

#include "model/common/TavoKonstanten.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/Desktop.h"
#include "platform/PathResolver.h"
#include "platform/SettingsStore.h"
#include "platform/UserDialogs.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace tavo {
namespace {

struct Menufreigabe {
    bool strecke;
    bool fahrplan;
    bool simulation;
    bool extras;
    bool fahrtStarten; // "&Start..." and the levels
    bool fahrtBefehle; // the commands of a running ride
};

Menufreigabe freigabeIm(Programmzustand zustand) {
    switch (zustand) {
    case Programmzustand::KeineStrecke:
        return {true, false, false, false, false, false};
    case Programmzustand::StreckeGeladen:
        return {true, true, false, false, false, false};
    case Programmzustand::FahrplanGeladen:
        return {true, true, true, false, true, false};
    case Programmzustand::FahrtLaeuft:
        return {false, false, true, true, false, true};
    }
    return {};
}

QAction* punkt(QMenu* menu, const QString& text, const QKeySequence& kurzwahl = {}) {
    QAction* aktion = menu->addAction(text);
    aktion->setShortcut(kurzwahl);
    return aktion;
}

QAction* schalter(QMenu* menu, const QString& text, const QKeySequence& kurzwahl = {}) {
    QAction* aktion = punkt(menu, text, kurzwahl);
    aktion->setCheckable(true);
    // A key held a little long repeats: its item must switch once, not flip with every repeat.
    aktion->setAutoRepeat(false);
    return aktion;
}

} // namespace

THauptform::THauptform(Einstellungswerte& einstellungen, DocumentOpener& dokumente,
                       ScreenSaver& bildschirmschoner, QWidget* parent)
    : QMainWindow(parent), einstellungen_(einstellungen), dokumente_(dokumente),
      bildschirmschoner_(bildschirmschoner) {
    setWindowTitle(QStringLiteral("Tavo"));
    setFont(QFont(QStringLiteral("Arial")));
    setContextMenuPolicy(Qt::PreventContextMenu);
    const QString trenner = QLocale().decimalPoint();
    if (trenner.size() == 1 && trenner[0].unicode() < 0x80)
        Simulation().Dezimaltrenner = trenner[0].toLatin1();

    auto* flaeche = new QWidget(this);
    auto* layout = new QVBoxLayout(flaeche);
    layout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(flaeche);
    Image1->setScaledContents(true);
    layout->addWidget(Image1);
    setCentralWidget(flaeche);
    ansichtAnlegen();

    menueAnlegen();
    menueVerbinden();
    TutorialstartErlauben(true);
    AssistentenfensterErlauben(false);
    freigeben(Readmenocheinmaleinblenden1, false);
    freigeben(Readmenocheinmaleinblenden2, false);
    ZustandSetzen(Programmzustand::KeineStrecke);

    resize(651, 483 + menuBar()->sizeHint().height());
    if (const QScreen* schirm = QGuiApplication::primaryScreen())
        move(schirm->availableGeometry().center() - rect().center());
}

void THauptform::menueAnlegen() {
    // The menu belongs to the window, also where the desktop offers a menu bar of its own: hiding it must
    // take its shortcuts away, which a desktop's menu bar would keep.
    menuBar()->setNativeMenuBar(false);
    Strecke1 = menuBar()->addMenu(QStringLiteral("&Strecke"));
    ffnenimVollbildmodus1 = punkt(Strecke1, QStringLiteral("Öffnen im &Vollbildmodus..."));
    ffnen2 = punkt(Strecke1, QStringLiteral("Öffnen im &Fenstermodus..."));
    Strecke1->addSeparator();
    Beenden2 = punkt(Strecke1, QStringLiteral("&Beenden"));
    Strecke1->addSeparator();
    LetzteDateienVollbild = Strecke1->addMenu(QStringLiteral("Letzte Dateien im Vollbildmodus"));
    LetzteDateienFenster = Strecke1->addMenu(QStringLiteral("Letzte Dateien im Fensterbildmodus"));
    for (std::size_t i = 0; i < 4; ++i) {
        V[i] = LetzteDateienVollbild->addAction(QString());
        F[i] = LetzteDateienFenster->addAction(QString());
    }
    letzteStreckenBeschriften();

    Fahrplan1 = menuBar()->addMenu(QStringLiteral("&Fahrplan"));
    FahrplanOeffnen = punkt(Fahrplan1, QStringLiteral("Ö&ffnen..."));
    Fahrplan1->addSeparator();
    Bearbeiten1 = punkt(Fahrplan1, QStringLiteral("&Fahrplaneditor..."));
    Fahrplan1->addSeparator();
    Readmenocheinmaleinblenden1 = punkt(Fahrplan1, QStringLiteral("Readme noch einmal einblenden"));

    Simulation1 = menuBar()->addMenu(QStringLiteral("S&imulation"));
    StartmitFahrschulAssistent1 =
        punkt(Simulation1, QStringLiteral("Start mit \"Fahrsch&ul-Assistent\" (nur Fenstermodus)"));
    Simulation1->addSeparator();
    StartFenster1 = punkt(Simulation1, QStringLiteral("&Start mit Zugauswahl..."));
    Pause1 = schalter(Simulation1, QStringLiteral("&Pause"), Qt::Key_F2);
    Stop1 = punkt(Simulation1, QStringLiteral("&Abbruch..."));
    NeuenFahrplanStarten =
        punkt(Simulation1, QStringLiteral("&Neuen Fahrplan auf dieser Strecke starten..."));
    Simulation1->addSeparator();
    Stufen = new QActionGroup(this);
    ProfiModus1 = schalter(Simulation1, QStringLiteral("Profi-Modus"));
    FortgeschrittenenModus1 = schalter(Simulation1, QStringLiteral("Fortgeschrittenen-Modus"));
    AnfaengerModus1 = schalter(Simulation1, QStringLiteral("Anfänger-Modus"));
    for (QAction* stufe : {ProfiModus1, FortgeschrittenenModus1, AnfaengerModus1})
        Stufen->addAction(stufe);
    AnfaengerModus1->setChecked(true);
    Simulation1->addSeparator();
    Bremsekomplettentlften1 = punkt(Simulation1, QStringLiteral("&Bremse komplett entlüften (mein Zug)"));
    Zeitraffer10x1 = schalter(Simulation1, QStringLiteral("&Zeitraffer"), Qt::Key_F9);
    ZeitsprungbisAbfahrt1 = schalter(Simulation1, QStringLiteral("Zeitsprung bis Abfahrt"), Qt::Key_F11);
    Simulation1->addSeparator();
    Einstellungen1 =
        punkt(Simulation1, QStringLiteral("&Einstellungen..."), QKeySequence(Qt::CTRL | Qt::Key_E));

    Extras1 = menuBar()->addMenu(QStringLiteral("&Extras"));
    Autopilot1 = schalter(Extras1, QStringLiteral("Auto&pilot"), Qt::Key_F3);
    ReinerStreckenblick1 = schalter(Extras1, QStringLiteral("&Reiner Streckenblick"), Qt::Key_F4);
    Menuausblenden1 = schalter(Extras1, QStringLiteral("M&enü ausblenden"), Qt::Key_F6);
    Extras1->addSeparator();
    Betrachterstandorte = new QActionGroup(this);
    BetrachterstandortFuehrerstand1 = schalter(
        Extras1, QStringLiteral("Betrachterstandort &mein Führerstand"), QKeySequence(Qt::CTRL | Qt::Key_M));
    BetrachterstandortAussenansicht1 =
        schalter(Extras1, QStringLiteral("Betrachterstandort mein Zug A&ußenansicht"),
                 QKeySequence(Qt::CTRL | Qt::Key_F));
    BetrachterstandortZugende1 = schalter(Extras1, QStringLiteral("Betrachterstandort A&ußenansicht Zugende"),
                                          QKeySequence(Qt::CTRL | Qt::Key_D));
    BetrachterstandortStreckenpunkt1 = schalter(
        Extras1, QStringLiteral("Betrachterstandort &Streckenpunkt..."), QKeySequence(Qt::CTRL | Qt::Key_S));
    AndererZug1 = schalter(Extras1, QStringLiteral("&Anderer Zug..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    for (QAction* standort : {BetrachterstandortFuehrerstand1, BetrachterstandortAussenansicht1,
                              BetrachterstandortZugende1, BetrachterstandortStreckenpunkt1, AndererZug1})
        Betrachterstandorte->addAction(standort);
    BetrachterstandortFuehrerstand1->setChecked(true);
    Extras1->addSeparator();
    HilfefensterBuchfahrplan1 = punkt(Extras1, QStringLiteral("Hilfefenster Buchfahrplan"), Qt::Key_F7);
    Schummelfenster1 = punkt(Extras1, QStringLiteral("Schummelfenster"), QKeySequence(Qt::CTRL | Qt::Key_F8));
    HilfefensterFahrtinfos1 = punkt(Extras1, QStringLiteral("Hilfefenster Fahrtinfos"), Qt::Key_F10);
    Bildfahrplan1 = punkt(Extras1, QStringLiteral("Bildfahrplan"));
    Extras1->addSeparator();
    Readmenocheinmaleinblenden2 = punkt(Extras1, QStringLiteral("Readme noch einmal einblenden"));
    BuchfahrplanDrucken1 = punkt(Extras1, QStringLiteral("Buchfahrplan &drucken..."));

    Hilfe1 = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    SchnellEinstieg1 = punkt(Hilfe1, QStringLiteral("&Hilfefenster \"Fahrschul-Assistent\""));
    Hilfe1->addSeparator();
    Dokumentation1 = punkt(Hilfe1, QStringLiteral("&Dokumentation..."));
    Tastaturbelegung1 = punkt(Hilfe1, QStringLiteral("&Tastaturbelegung"));
    WarumFaehrtDerZugNicht1 =
        punkt(Hilfe1, QStringLiteral("Warum fährt der Zug nicht?"), QKeySequence(Qt::CTRL | Qt::Key_W));
    Hilfe1->addSeparator();
    Info1 = punkt(Hilfe1, QStringLiteral("&Info..."));
}

// The commands of this window. Those of the route, the timetable, the ride, the viewpoints and the windows
// of a ride are connected by the parts of the program that carry them out.
void THauptform::menueVerbinden() {
    connect(ffnenimVollbildmodus1, &QAction::triggered, this, [this] { OeffnenVollbild({}); });
    connect(ffnen2, &QAction::triggered, this, [this] { OeffnenFenster({}); });
    for (std::size_t i = 0; i < letzteStrecken_.size(); ++i) {
        // A copy of the name: opening the route reorders the recent names.
        connect(V[i], &QAction::triggered, this,
                [this, i] { OeffnenVollbild(std::string(letzteStrecken_[i])); });
        connect(F[i], &QAction::triggered, this,
                [this, i] { OeffnenFenster(std::string(letzteStrecken_[i])); });
    }
    connect(FahrplanOeffnen, &QAction::triggered, this, [this] {
        if (betrieb_)
            betrieb_->FahrplanOeffnen();
    });
    connect(Bearbeiten1, &QAction::triggered, this, &THauptform::Bearbeiten1Click);
    connect(Pause1, &QAction::triggered, this, &THauptform::Pause1Click);
    connect(Beenden2, &QAction::triggered, this, &QWidget::close);
    connect(Readmenocheinmaleinblenden1, &QAction::triggered, this,
            &THauptform::Readmenocheinmaleinblenden1Click);
    connect(Readmenocheinmaleinblenden2, &QAction::triggered, this,
            &THauptform::Readmenocheinmaleinblenden1Click);
    connect(Einstellungen1, &QAction::triggered, this, &THauptform::Einstellungen1Click);
    // Toggled rather than triggered: a double click on the window flips the check from code.
    connect(Menuausblenden1, &QAction::toggled, this, [this](bool ausgeblendet) {
        // A hidden menu bar takes its items' shortcuts with it.
        menuBar()->setVisible(!ausgeblendet);
    });
    connect(Zeitraffer10x1, &QAction::triggered, this, &THauptform::Zeitraffer10x1Click);
    connect(ZeitsprungbisAbfahrt1, &QAction::triggered, this, &THauptform::ZeitsprungbisAbfahrt1Click);
    // The frame runs the jump while the item is checked, whoever checks or unchecks it.
    connect(ZeitsprungbisAbfahrt1, &QAction::toggled, this, [this](bool an) {
        if (betrieb_)
            betrieb_->setZeitsprung(an);
    });
    connect(Dokumentation1, &QAction::triggered, this, &THauptform::Dokumentation1Click);
    connect(StartmitFahrschulAssistent1, &QAction::triggered, this,
            &THauptform::StartmitFahrschulAssistent1Click);
    connect(SchnellEinstieg1, &QAction::triggered, this, &THauptform::SchnellEinstieg1Click);
    connect(Info1, &QAction::triggered, this, &THauptform::Info1Click);
    ansichtsmenueVerbinden();
}

void THauptform::EinstellungenFensterSetzen(TFormEinstellungen* fenster) {
    einstellungsfenster_ = fenster;
}

void THauptform::FahrbetriebSetzen(Fahrbetrieb* betrieb) {
    betrieb_ = betrieb;
}

TZug* THauptform::MeinZug() const {
    return betrieb_ ? betrieb_->MeinZug() : nullptr;
}

// An opening that begins drops the trains: nothing is left to start a ride with.
void THauptform::zuegeGeleert() {
    fuehrerstandFreigeben();
    if (zustand_ == Programmzustand::FahrplanGeladen)
        ZustandSetzen(Programmzustand::StreckeGeladen);
}

void THauptform::streckeGeladen(bool mitReadme) {
    freigeben(Readmenocheinmaleinblenden1, mitReadme);
    freigeben(Readmenocheinmaleinblenden2, mitReadme);
    // The news comes after the timetable chosen inside the opening, whose state it must keep.
    ZustandSetzen(zustand_ == Programmzustand::FahrplanGeladen ? zustand_ : Programmzustand::StreckeGeladen);
    if (betrieb_)
        LetzteStreckeMerken(betrieb_->Streckendatei().string());
}

void THauptform::fahrplanGeladen() {
    Pause1->setChecked(false);
    ZustandSetzen(Programmzustand::FahrplanGeladen);
}

void THauptform::zeitsprungBeendet() {
    ZeitsprungbisAbfahrt1->setChecked(false);
}

void THauptform::meinZugAusgeschieden(TZug& zug) {
    if (fahrt_)
        fahrt_->MeinZugAusgeschieden(zug);
}

// The settings window stays open while frames run, and shows the values the frame writes back.
void THauptform::bildAngezeigt(const Bildanzeigen& anzeigen) {
    if (fahrtfenster_)
        fahrtfenster_->Bild(anzeigen);
    if (einstellungsfenster_ && einstellungsfenster_->isVisible())
        einstellungsfenster_->WerteZeigen();
}

// Full screen takes the tutorial start away: the assistant needs room beside the window.
void THauptform::OeffnenVollbild(const std::string& dateiname) {
    VollbildEinrichten();
    streckeOeffnen(dateiname);
}

void THauptform::OeffnenFenster(const std::string& dateiname) {
    FensterEinrichten();
    streckeOeffnen(dateiname);
}

void THauptform::streckeOeffnen(const std::string& dateiname) {
    if (betrieb_)
        betrieb_->StreckeLaden(dateiname);
}

// A pause holds the simulated clock; the time it lasted is taken out of it afterwards.
void THauptform::Pause1Click(bool angehakt) {
    if (!betrieb_)
        return;
    if (angehakt)
        betrieb_->PauseBeginnen();
    else
        betrieb_->PauseBeenden();
}

void THauptform::ZustandSetzen(Programmzustand zustand) {
    // The driven train writes its distance at every element end; during a ride that stays in memory,
    // and the file gets it when the ride ends.
    if (zustand == Programmzustand::FahrtLaeuft && zustand_ != Programmzustand::FahrtLaeuft)
        settingsStore().holdWrites();
    else if (zustand != Programmzustand::FahrtLaeuft && zustand_ == Programmzustand::FahrtLaeuft)
        settingsStore().writeHeldValues();
    zustand_ = zustand;
    // The 3D view shows the ride; before it the cab picture is the window's face.
    DXDraw->setVisible(zustand == Programmzustand::FahrtLaeuft);
    const Menufreigabe freigabe = freigabeIm(zustand);
    freigeben(Strecke1->menuAction(), freigabe.strecke);
    freigeben(Fahrplan1->menuAction(), freigabe.fahrplan);
    freigeben(Simulation1->menuAction(), freigabe.simulation);
    freigeben(Extras1->menuAction(), freigabe.extras);
    for (QAction* aktion : {StartFenster1, ProfiModus1, FortgeschrittenenModus1, AnfaengerModus1})
        freigeben(aktion, freigabe.fahrtStarten);
    for (QAction* aktion : {Pause1, Stop1, NeuenFahrplanStarten, Bremsekomplettentlften1})
        freigeben(aktion, freigabe.fahrtBefehle);
    // A ride takes the tutorial start away until a new timetable gives it back.
    if (zustand == Programmzustand::FahrtLaeuft)
        freigeben(StartmitFahrschulAssistent1, false);
    freigabenAnwenden();
}

void THauptform::TutorialstartErlauben(bool erlaubt) {
    freigeben(StartmitFahrschulAssistent1, erlaubt);
    freigabenAnwenden();
}

void THauptform::AssistentenfensterErlauben(bool erlaubt) {
    freigeben(SchnellEinstieg1, erlaubt);
    freigabenAnwenden();
}

void THauptform::freigabenAnwenden() {
    const auto frei = [this](QAction* aktion) {
        const auto eintrag = freigaben_.find(aktion);
        return eintrag == freigaben_.end() || eintrag->second;
    };
    // Items of a disabled menu are disabled themselves, so that their shortcuts do nothing either.
    const std::function<void(QMenu*, bool)> anwenden = [&](QMenu* menu, bool menuFrei) {
        for (QAction* aktion : menu->actions()) {
            const bool aktionFrei = menuFrei && frei(aktion);
            aktion->setEnabled(aktionFrei);
            if (QMenu* untermenu = aktion->menu())
                anwenden(untermenu, aktionFrei);
        }
    };
    for (QMenu* menu : {Strecke1, Fahrplan1, Simulation1, Extras1, Hilfe1}) {
        const bool menuFrei = frei(menu->menuAction());
        menu->menuAction()->setEnabled(menuFrei);
        anwenden(menu, menuFrei);
    }
}

void THauptform::LetzteStreckeMerken(const std::string& dateiname) {
    auto vorhanden = std::find(letzteStrecken_.begin(), letzteStrecken_.end(), dateiname);
    if (vorhanden == letzteStrecken_.end())
        vorhanden = letzteStrecken_.end() - 1;
    std::rotate(letzteStrecken_.begin(), vorhanden, vorhanden + 1);
    letzteStrecken_.front() = dateiname;
    letzteStreckenBeschriften();
}

// An empty item opens the route dialog like the plain open commands, hence the dots.
void THauptform::letzteStreckenBeschriften() {
    for (std::size_t i = 0; i < letzteStrecken_.size(); ++i) {
        const QString name =
            letzteStrecken_[i].empty()
                ? QStringLiteral("...")
                : QString::fromStdString(letzteStrecken_[i]).replace('&', QStringLiteral("&&"));
        const QString text = QStringLiteral("&") + QString::number(i + 1) + QLatin1Char(' ') + name;
        V[i]->setText(text);
        F[i]->setText(text);
    }
}

std::optional<std::filesystem::path> THauptform::ReadmeDatei() const {
    if (Simulation().Streckenverzeichnis.empty())
        return {};
    for (const char* name : {"readme.htm", "readme.txt"}) {
        if (auto datei = pathResolver().resolve(Programmverzeichnis, Simulation().Streckenverzeichnis, name))
            return datei;
    }
    return {};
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
    std::error_code ignoriert;
    std::filesystem::create_directory(Programmverzeichnis / "Temp", ignoriert);
    if (einstellungsfenster_)
        einstellungsfenster_->ButtonStandardClick();
    letzteStrecken_ = {};
    letzteStreckenBeschriften();
}

// The client area keeps the cab picture's 4:3; setting the height resizes the window again, which must
// not set it once more. Full screen has the screen's shape: a window manager takes a resize of a full-screen
// window as leaving full screen.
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
    // A ride may still run behind the question; its sounds must not outlast the window.
    if (betrieb_)
        betrieb_->SoundsStoppen();
    bildschirmschoner_.setSuppressed(false);
    EinstellungenSpeichern(einstellungen_, settingsStore());
    settingsStore().writeHeldValues();
}

void THauptform::mouseDoubleClickEvent(QMouseEvent*) {
    Menuausblenden1->toggle();
}

void THauptform::Einstellungen1Click() {
    if (!einstellungsfenster_)
        return;
    einstellungsfenster_->WerteZeigen();
    einstellungsfenster_->NebelSteuerelementeAnpassen();
    einstellungsfenster_->exec();
    bildschirmschoner_.setSuppressed(einstellungen_.CheckBoxSchoner);
    EinstellungenSpeichern(einstellungen_, settingsStore());
    // The brake valve works by the layout the keys now follow.
    if (FahrtLaeuft)
        Simulation().Tastaturauslegung = std::uint8_t(einstellungen_.Tastaturauslegung);
}

// Time-lapse suspends the vigilance device, and switching it either way starts the device's cycle anew, as
// switching the autopilot does. A touch of the pedal would not do on leaving it: a Sifa86 at speed keeps
// its first deadline unless its lamp is lit, and after a long time-lapse every stage would be due at once.
void THauptform::Zeitraffer10x1Click() {
    if (betrieb_)
        betrieb_->setZeitraffer(Zeitraffer10x1->isChecked());
    if (TZug* zug = MeinZug())
        zug->SifaStarten();
}

// Unchecking always works; checking only with a driven train at a standstill.
void THauptform::ZeitsprungbisAbfahrt1Click(bool angehakt) {
    if (angehakt) {
        const TZug* zug = MeinZug();
        if (!zug) {
            ZeitsprungbisAbfahrt1->setChecked(false);
            QApplication::beep();
        } else if (zug->Bewegung.Geschwindigkeit != 0) {
            ZeitsprungbisAbfahrt1->setChecked(false);
            meldung("Funktion nur bei Stillstand des Zuges möglich", MessageIcon::Warning);
        }
    }
}

void THauptform::Dokumentation1Click() {
    // Resolved against the program folder, as the current folder may be a route's; a missing index is
    // handed over all the same, so that the desktop reports it.
    const auto index = pathResolver().resolve(Programmverzeichnis, "dokumentation\\Index.htm");
    dokumente_.open(index.value_or(Programmverzeichnis / "dokumentation" / "Index.htm"));
}

void THauptform::Readmenocheinmaleinblenden1Click() {
    if (const auto readme = ReadmeDatei())
        dokumente_.open(*readme);
}

void THauptform::Info1Click() {
    TFormInfo info(DXDraw->Grafikangabe(), this);
    info.ImageTavo->show();
    info.exec();
}

} // namespace tavo
