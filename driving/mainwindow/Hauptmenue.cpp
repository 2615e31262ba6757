/*
 * Builds the main window's five menus into the given menu bar, keeps a pointer to every item, and
 * decides which items are enabled and which are checked. Checks always come from the ride:
 * fahrtZeigen copies the ride's flags, level and viewpoint onto the check items, and every
 * checkable item is wired to call it when clicked, so Qt's own tick is overwritten by what the
 * ride says. Permissions live in freigaben_: phaseFreigeben writes the entries for a phase,
 * freigeben writes a single one, and both end in freigabenAnwenden. That method walks the menus
 * and enables an item only when both its menu and its own entry allow it.
 */
#include "driving/mainwindow/Hauptmenue.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace tavo {
namespace {

// One flag per menu title (the Hilfe menu has none, so phaseFreigeben never disables it), plus two
// groups of Simulation items.
struct Menufreigabe {
    bool strecke;
    bool fahrplan;
    bool simulation;
    bool extras;
    bool fahrtStarten; // "&Start..." and the levels
    bool fahrtBefehle; // the commands of a running ride
};

// Example: FahrplanGeladen opens Strecke, Fahrplan, Simulation and the start items but not the
// commands of a running ride; Faehrt locks Strecke and Fahrplan and opens Extras and the ride
// commands; Endet disables all four menus.
Menufreigabe freigabeIn(Fahrtphase phase) {
    switch (phase) {
    case Fahrtphase::KeineStrecke:
        return {true, false, false, false, false, false};
    case Fahrtphase::StreckeGeladen:
        return {true, true, false, false, false, false};
    case Fahrtphase::FahrplanGeladen:
        return {true, true, true, false, true, false};
    case Fahrtphase::Faehrt:
        return {false, false, true, true, false, true};
    case Fahrtphase::Endet:
        return {false, false, false, false, false, false};
    }
    // Reached only for a value outside the enum: every flag false, so all four menus are disabled.
    return {};
}

// The empty default key sequence leaves the item without a shortcut.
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

// Only a reference to the ride is kept, so the Fahrt must outlive the menu.
Hauptmenue::Hauptmenue(QMenuBar& leiste, QObject& eigentuemer, const Fahrt& fahrt) : fahrt_(fahrt) {
    // The menu belongs to the window, also where the desktop offers a menu bar of its own: hiding it must
    // take its shortcuts away, which a desktop's menu bar would keep.
    leiste.setNativeMenuBar(false);
    Strecke1 = leiste.addMenu(QStringLiteral("&Strecke"));
    ffnenimVollbildmodus1 = punkt(Strecke1, QStringLiteral("Öffnen im &Vollbildmodus..."));
    ffnen2 = punkt(Strecke1, QStringLiteral("Öffnen im &Fenstermodus..."));
    Strecke1->addSeparator();
    Beenden2 = punkt(Strecke1, QStringLiteral("&Beenden"));
    Strecke1->addSeparator();
    LetzteDateienVollbild = Strecke1->addMenu(QStringLiteral("Letzte Dateien im Vollbildmodus"));
    LetzteDateienFenster = Strecke1->addMenu(QStringLiteral("Letzte Dateien im Fensterbildmodus"));
    // Four slots in each submenu, filled in step: index i in V and index i in F stand for the same
    // recent route.
    for (std::size_t i = 0; i < 4; ++i) {
        V[i] = LetzteDateienVollbild->addAction(QString());
        F[i] = LetzteDateienFenster->addAction(QString());
    }
    // Labels all eight slots as "&1 ..." to "&4 ..." before any recent route is known.
    letzteStreckenBeschriften({});

    Fahrplan1 = leiste.addMenu(QStringLiteral("&Fahrplan"));
    FahrplanOeffnen = punkt(Fahrplan1, QStringLiteral("Ö&ffnen..."));
    Fahrplan1->addSeparator();
    Bearbeiten1 = punkt(Fahrplan1, QStringLiteral("&Fahrplaneditor..."));
    Fahrplan1->addSeparator();
    Readmenocheinmaleinblenden1 = punkt(Fahrplan1, QStringLiteral("Readme noch einmal einblenden"));

    Simulation1 = leiste.addMenu(QStringLiteral("S&imulation"));
    StartmitFahrschulAssistent1 =
        punkt(Simulation1, QStringLiteral("Start mit \"Fahrsch&ul-Assistent\" (nur Fenstermodus)"));
    Simulation1->addSeparator();
    StartFenster1 = punkt(Simulation1, QStringLiteral("&Start mit Zugauswahl..."));
    Pause1 = schalter(Simulation1, QStringLiteral("&Pause"), Qt::Key_F2);
    Stop1 = punkt(Simulation1, QStringLiteral("&Abbruch..."));
    NeuenFahrplanStarten =
        punkt(Simulation1, QStringLiteral("&Neuen Fahrplan auf dieser Strecke starten..."));
    Simulation1->addSeparator();
    // A QActionGroup is exclusive by default, so checking one level unchecks the other two; the
    // group belongs to eigentuemer, while the items stay in the Simulation menu.
    Stufen = new QActionGroup(&eigentuemer);
    ProfiModus1 = schalter(Simulation1, QStringLiteral("Profi-Modus"));
    FortgeschrittenenModus1 = schalter(Simulation1, QStringLiteral("Fortgeschrittenen-Modus"));
    AnfaengerModus1 = schalter(Simulation1, QStringLiteral("Anfänger-Modus"));
    for (QAction* stufe : {ProfiModus1, FortgeschrittenenModus1, AnfaengerModus1})
        Stufen->addAction(stufe);
    Simulation1->addSeparator();
    Bremsekomplettentlften1 = punkt(Simulation1, QStringLiteral("&Bremse komplett entlüften (mein Zug)"));
    Zeitraffer10x1 = schalter(Simulation1, QStringLiteral("&Zeitraffer"), Qt::Key_F9);
    ZeitsprungbisAbfahrt1 = schalter(Simulation1, QStringLiteral("Zeitsprung bis Abfahrt"), Qt::Key_F11);
    Simulation1->addSeparator();
    Einstellungen1 =
        punkt(Simulation1, QStringLiteral("&Einstellungen..."), QKeySequence(Qt::CTRL | Qt::Key_E));

    Extras1 = leiste.addMenu(QStringLiteral("&Extras"));
    Autopilot1 = schalter(Extras1, QStringLiteral("Auto&pilot"), Qt::Key_F3);
    ReinerStreckenblick1 = schalter(Extras1, QStringLiteral("&Reiner Streckenblick"), Qt::Key_F4);
    Menuausblenden1 = schalter(Extras1, QStringLiteral("M&enü ausblenden"), Qt::Key_F6);
    Extras1->addSeparator();
    // The same exclusive grouping for the five viewpoints, so exactly one of them can carry the
    // check.
    Betrachterstandorte = new QActionGroup(&eigentuemer);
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
    Extras1->addSeparator();
    HilfefensterBuchfahrplan1 = punkt(Extras1, QStringLiteral("Hilfefenster Buchfahrplan"), Qt::Key_F7);
    Schummelfenster1 = punkt(Extras1, QStringLiteral("Schummelfenster"), QKeySequence(Qt::CTRL | Qt::Key_F8));
    HilfefensterFahrtinfos1 = punkt(Extras1, QStringLiteral("Hilfefenster Fahrtinfos"), Qt::Key_F10);
    Bildfahrplan1 = punkt(Extras1, QStringLiteral("Bildfahrplan"));
    Extras1->addSeparator();
    Readmenocheinmaleinblenden2 = punkt(Extras1, QStringLiteral("Readme noch einmal einblenden"));
    BuchfahrplanDrucken1 = punkt(Extras1, QStringLiteral("Buchfahrplan &drucken..."));

    Hilfe1 = leiste.addMenu(QStringLiteral("&Hilfe"));
    SchnellEinstieg1 = punkt(Hilfe1, QStringLiteral("&Hilfefenster \"Fahrschul-Assistent\""));
    Hilfe1->addSeparator();
    Dokumentation1 = punkt(Hilfe1, QStringLiteral("&Dokumentation..."));
    Tastaturbelegung1 = punkt(Hilfe1, QStringLiteral("&Tastaturbelegung"));
    WarumFaehrtDerZugNicht1 =
        punkt(Hilfe1, QStringLiteral("Warum fährt der Zug nicht?"), QKeySequence(Qt::CTRL | Qt::Key_W));
    Hilfe1->addSeparator();
    Info1 = punkt(Hilfe1, QStringLiteral("&Info..."));

    // This order is the order in which freigabenAnwenden walks the menus and the order that
    // menues() hands out.
    menues_ = {Strecke1, Fahrplan1, Simulation1, Extras1, Hilfe1};
    // Connected before any command, so that the command finds the checks as the ride has them and its
    // change of the ride is what the menu shows at the end.
    for (QMenu* menu : menues_)
        for (QAction* aktion : menu->actions())
            if (aktion->isCheckable())
                QObject::connect(aktion, &QAction::triggered, &eigentuemer, [this] { fahrtZeigen(); });
    // The first checks come from the ride, so the menu starts out showing its real state rather
    // than Qt's unchecked defaults.
    fahrtZeigen();
}

// setChecked does not emit triggered, so this never runs itself again through the connections made
// in the constructor.
void Hauptmenue::fahrtZeigen() {
    Pause1->setChecked(fahrt_.pausiert());
    // Only the ride's level is checked; the exclusive group clears the other two. Viewpoints below
    // work the same way.
    stufenPunkt(fahrt_.stufe())->setChecked(true);
    Zeitraffer10x1->setChecked(fahrt_.zeitraffer());
    ZeitsprungbisAbfahrt1->setChecked(fahrt_.zeitsprung());
    Autopilot1->setChecked(fahrt_.autopilot());
    ReinerStreckenblick1->setChecked(fahrt_.reinerStreckenblick());
    Menuausblenden1->setChecked(fahrt_.menueAusgeblendet());
    standortPunkt(fahrt_.betrachterstandort())->setChecked(true);
}

// Each call overwrites the entries for the four menu titles and the eight listed items; entries
// that freigeben set for other items are left as they are.
void Hauptmenue::phaseFreigeben(Fahrtphase phase) {
    const Menufreigabe freigabe = freigabeIn(phase);
    freigaben_[Strecke1->menuAction()] = freigabe.strecke;
    freigaben_[Fahrplan1->menuAction()] = freigabe.fahrplan;
    freigaben_[Simulation1->menuAction()] = freigabe.simulation;
    freigaben_[Extras1->menuAction()] = freigabe.extras;
    for (QAction* aktion : {StartFenster1, ProfiModus1, FortgeschrittenenModus1, AnfaengerModus1})
        freigaben_[aktion] = freigabe.fahrtStarten;
    for (QAction* aktion : {Pause1, Stop1, NeuenFahrplanStarten, Bremsekomplettentlften1})
        freigaben_[aktion] = freigabe.fahrtBefehle;
    // A ride takes the tutorial start away until a new timetable gives it back.
    if (phase == Fahrtphase::Faehrt)
        freigaben_[StartmitFahrschulAssistent1] = false;
    freigabenAnwenden();
}

void Hauptmenue::freigeben(QAction* aktion, bool frei) {
    freigaben_[aktion] = frei;
    freigabenAnwenden();
}

// Needs nothing but freigaben_, so it can run at any time and always rebuilds every enabled state
// from scratch.
void Hauptmenue::freigabenAnwenden() {
    const auto frei = [this](QAction* aktion) {
        const auto eintrag = freigaben_.find(aktion);
        // An item with no entry counts as allowed, so items that no one restricts stay enabled.
        return eintrag == freigaben_.end() || eintrag->second;
    };
    // A std::function, because a lambda cannot call itself otherwise and submenus need the
    // recursion.
    const std::function<void(QMenu*, bool)> anwenden = [&](QMenu* menu, bool menuFrei) {
        for (QAction* aktion : menu->actions()) {
            const bool aktionFrei = menuFrei && frei(aktion);
            aktion->setEnabled(aktionFrei);
            // A submenu's items inherit its result: when Strecke is disabled, both recent-file
            // submenus and all eight V and F items are disabled too, whatever their own entries
            // say.
            if (QMenu* untermenu = aktion->menu())
                anwenden(untermenu, aktionFrei);
        }
    };
    for (QMenu* menu : menues()) {
        const bool menuFrei = frei(menu->menuAction());
        // The title's action is switched as well, so a disabled menu cannot be opened.
        menu->menuAction()->setEnabled(menuFrei);
        anwenden(menu, menuFrei);
    }
}

QAction* Hauptmenue::stufenPunkt(Fahrtstufe stufe) const {
    switch (stufe) {
    case Fahrtstufe::Profi:
        return ProfiModus1;
    case Fahrtstufe::Fortgeschritten:
        return FortgeschrittenenModus1;
    case Fahrtstufe::Anfaenger:
        return AnfaengerModus1;
    }
    // Reached only for a value outside the enum; the beginner level is checked then.
    return AnfaengerModus1;
}

QAction* Hauptmenue::standortPunkt(Betrachterstandort standort) const {
    switch (standort) {
    case Betrachterstandort::MeinFuehrerstand:
        return BetrachterstandortFuehrerstand1;
    case Betrachterstandort::Aussenansicht:
        return BetrachterstandortAussenansicht1;
    case Betrachterstandort::AussenansichtZugende:
        return BetrachterstandortZugende1;
    case Betrachterstandort::Streckenpunkt:
        return BetrachterstandortStreckenpunkt1;
    case Betrachterstandort::AndererZug:
        return AndererZug1;
    }
    // Reached only for a value outside the enum; the driver's cab is checked then.
    return BetrachterstandortFuehrerstand1;
}

// An empty item opens the route dialog like the plain open commands, hence the dots.
void Hauptmenue::letzteStreckenBeschriften(const std::array<std::string, 4>& strecken) {
    // Both submenus get the same text. Example: "A&B.str" in slot 0 becomes "&1 A&&B.str", which
    // shows as "1 A&B.str" with 1 as its mnemonic; an empty slot 1 becomes "&2 ...".
    for (std::size_t i = 0; i < strecken.size(); ++i) {
        const QString name = strecken[i].empty()
                                 ? QStringLiteral("...")
                                 : QString::fromStdString(strecken[i]).replace('&', QStringLiteral("&&"));
        const QString text = QStringLiteral("&") + QString::number(i + 1) + QLatin1Char(' ') + name;
        V[i]->setText(text);
        F[i]->setText(text);
    }
}

} // namespace tavo
