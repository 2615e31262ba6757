#include "driving/ride/Fahrtablauf.h"

#include "driving/common/Einstellungswerte.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/keys/Tastenbefehle.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/FormDiagramm.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "platform/Desktop.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace tavo {
namespace {

// Frames that take the trains out of a timetable that is given up: every marked train leaves in the
// next pass, so a few frames do it; a frame that keeps failing must not hold the program for ever.
constexpr int kAbraeumBilder = 10;

// The choice shows all four buttons again however a start ends.
class NurUebernehmenUndAbbrechen {
public:
    explicit NurUebernehmenUndAbbrechen(TFormAuswahlMeinZug& auswahl) : auswahl_(auswahl) {
        auswahl_.BitBtnAnsicht->hide();
        auswahl_.BitBtnLoeschen->hide();
    }
    ~NurUebernehmenUndAbbrechen() {
        auswahl_.BitBtnAnsicht->show();
        auswahl_.BitBtnLoeschen->show();
    }
    NurUebernehmenUndAbbrechen(const NurUebernehmenUndAbbrechen&) = delete;
    NurUebernehmenUndAbbrechen& operator=(const NurUebernehmenUndAbbrechen&) = delete;

private:
    TFormAuswahlMeinZug& auswahl_;
};

} // namespace

TFahrtablauf::TFahrtablauf(Anschluesse anschluesse) : an_(anschluesse) {
    const Aktionen& a = an_.aktionen;
    connect(&a.StartFenster1, &QAction::triggered, this, [this] { FahrtStarten(true); });
    connect(&a.Pause1, &QAction::triggered, this, &TFahrtablauf::Pause1Click);
    connect(&a.Stop1, &QAction::triggered, this, &TFahrtablauf::Stop1Click);
    connect(&a.NeuenFahrplanStarten, &QAction::triggered, this, &TFahrtablauf::NeuenFahrplanStartenClick);
    connect(&a.Autopilot1, &QAction::triggered, this, &TFahrtablauf::Autopilot1Click);
    connect(&a.Zeitraffer10x1, &QAction::triggered, this, &TFahrtablauf::Zeitraffer10x1Click);
    connect(&a.ZeitsprungbisAbfahrt1, &QAction::triggered, this, &TFahrtablauf::ZeitsprungbisAbfahrt1Click);
    connect(&a.ProfiModus1, &QAction::triggered, this, [this] { an_.fahrt.setStufe(Fahrtstufe::Profi); });
    connect(&a.FortgeschrittenenModus1, &QAction::triggered, this,
            [this] { an_.fahrt.setStufe(Fahrtstufe::Fortgeschritten); });
    connect(&a.AnfaengerModus1, &QAction::triggered, this,
            [this] { an_.fahrt.setStufe(Fahrtstufe::Anfaenger); });
    for (QMenu* menu : a.menues) {
        connect(menu, &QMenu::aboutToShow, this, &TFahrtablauf::menuGeoeffnet);
        connect(menu, &QMenu::aboutToHide, this, &TFahrtablauf::menuGeschlossen);
    }
}

void TFahrtablauf::menuGeoeffnet() {
    if (offeneMenues_++ == 0 && an_.fahrt.laeuft() && !an_.fahrt.pausiert()) {
        menuPause_ = true;
        an_.betrieb.PauseBeginnen();
    }
}

// The command chosen runs after its menu has closed: a ride it ends or pauses is not started again.
void TFahrtablauf::menuGeschlossen() {
    if (offeneMenues_ == 0 || --offeneMenues_ > 0 || !menuPause_)
        return;
    menuPause_ = false;
    if (an_.fahrt.laeuft() && !an_.fahrt.pausiert())
        an_.betrieb.PauseBeenden();
}

void TFahrtablauf::Pause1Click() {
    an_.betrieb.setPausiert(!an_.fahrt.pausiert());
}

// Time-lapse suspends the vigilance device, and switching it either way starts the device's cycle anew, as
// switching the autopilot does. A touch of the pedal would not do on leaving it: a Sifa86 at speed keeps
// its first deadline unless its lamp is lit, and after a long time-lapse every stage would be due at once.
void TFahrtablauf::Zeitraffer10x1Click() {
    an_.fahrt.setZeitraffer(!an_.fahrt.zeitraffer());
    if (TZug* zug = an_.betrieb.MeinZug())
        zug->SifaStarten();
}

// Ending the jump always works; starting it only with a driven train at a standstill.
void TFahrtablauf::ZeitsprungbisAbfahrt1Click() {
    if (an_.fahrt.zeitsprung()) {
        an_.fahrt.setZeitsprung(false);
        return;
    }
    const TZug* zug = an_.betrieb.MeinZug();
    if (!zug)
        QApplication::beep();
    else if (zug->Bewegung.Geschwindigkeit != 0)
        meldung("Funktion nur bei Stillstand des Zuges möglich", MessageIcon::Warning);
    else
        an_.fahrt.setZeitsprung(true);
}

void TFahrtablauf::FahrtStarten(bool MitAuswahl) {
    TZuege* zuege = an_.betrieb.Zuege();
    if (!zuege)
        return;
    NurUebernehmenUndAbbrechen knoepfe(an_.auswahl);
    an_.auswahl.Label1->setText(QStringLiteral("Wählen Sie Ihren Zug aus:"));
    an_.auswahl.ZuglisteFuellen(*zuege);
    int zeile = 0;
    if (MitAuswahl) {
        if (an_.auswahl.exec() != TFormAuswahlMeinZug::Uebernehmen)
            return;
        zeile = an_.auswahl.GewaehlteZeile;
    }
    // Every train file of the timetable may have failed to read.
    if (zeile < 0 || std::size_t(zeile) >= zuege->Liste.size()) {
        meldung("Der Fahrplan enthält keinen Zug.", MessageIcon::Warning);
        return;
    }

    TSimulation& simulation = an_.simulation;
    simulation.Anfaenger = an_.fahrt.stufe() == Fahrtstufe::Anfaenger;
    simulation.Fortgeschritten = simulation.Anfaenger || an_.fahrt.stufe() == Fahrtstufe::Fortgeschritten;
    if (simulation.Anfaenger) {
        for (const auto& zug : zuege->Liste)
            zug->TuerSystem = TTuerSystem::Ohne;
    }
    // The settings the train's controls read while they are worked.
    simulation.Tastaturauslegung = std::uint8_t(an_.einstellungen.Tastaturauslegung);

    an_.fahrt.setPhase(Fahrtphase::Faehrt);
    an_.bewertung.Geschlossen = false;

    an_.betrieb.Kamera().fahrtBeginnt();
    // Every ride of the exercise train is explained from its start, also after a ride broken off on a
    // route opened again.
    an_.betrieb.AssistentZuruecksetzen();
    zufallMitUhrzeitStarten();
    simulation.Sichtweite = 0;
    // The driven train is a cell of the list, so it stays the same train through the sort.
    TZug& meinZug = *zuege->Liste[std::size_t(zeile)];
    ZugUebernehmen(meinZug);
    meinZug.Aufzeichnen = true;
    zuege->NachPrioritaetSortieren();

    an_.betrieb.UhrAufFahrplanbeginn();
    if (an_.einstellungen.CheckBoxSchoner)
        an_.bildschirmschoner.setSuppressed(true);
    meinZug.SifaStarten();
    an_.tasten.BremsventilZuruecksetzen();

    // Nothing else depends on the energy file; the driving record is what the evaluation reads.
    EnergiedateiAnlegen();
    try {
        simulation.Fahrtenschreiber.Starten(simulation.Programmverzeichnis, meinZug);
    } catch (const DataError& fehler) {
        // A fault the ride does not expect, told as the program tells such faults; the ride has begun.
        anwendungsmeldung(fehler.what(), MessageIcon::Error);
    }
}

void TFahrtablauf::FahrtenschreiberAbschliessen() {
    if (TZuege* zuege = an_.betrieb.Zuege())
        for (const auto& zug : zuege->Liste)
            if (zug->Aufzeichnen)
                an_.simulation.Fahrtenschreiber.Abschliessen(*zug);
}

// Also while the ride's menu is disabled, as when a timetable is given up.
void TFahrtablauf::pausieren() {
    an_.betrieb.setPausiert(true);
}

// The driven train may be gone already (only watching, or deleted): the record is closed all the same and
// its evaluation shown.
void TFahrtablauf::FahrtAuswerten() {
    pausieren();
    if (TZuege* zuege = an_.betrieb.Zuege())
        for (const auto& zug : zuege->Liste)
            zug->Aufzeichnen = false;
    an_.betrieb.setMeinZug(nullptr);
    bewertungZeigen();
}

void TFahrtablauf::bewertungZeigen() {
    an_.bewertung.BewertungBerechnen();
    an_.bewertung.exec();
}

bool TFahrtablauf::bewertungOffen() const {
    return an_.bewertung.Geschlossen || an_.bewertung.isVisible();
}

// Only the driver watching the train from one of its own views has the ride evaluated now; from anywhere
// else the train leaves quietly, its record closed as it goes, and the evaluation waits for the ride's end.
void TFahrtablauf::meinZugAusgeschieden(TZug& zug) {
    if (!an_.fahrt.eigenerZugImBlick() || bewertungOffen() || !an_.fahrt.laeuft() || !zug.Aufzeichnen)
        return;
    an_.fahrt.setZeitsprung(false);
    const bool warPausiert = an_.fahrt.pausiert();
    pausieren();
    an_.simulation.Fahrtenschreiber.Abschliessen(zug);
    zug.Aufzeichnen = false;
    bewertungZeigen();
    if (!warPausiert)
        an_.betrieb.setPausiert(false);
}

void TFahrtablauf::Stop1Click() {
    if (!frage("Diese Fahrt endgültig abbrechen?"))
        return;
    an_.betrieb.PauseBeginnen();
    if (!bewertungOffen() && an_.fahrt.laeuft()) {
        FahrtenschreiberAbschliessen();
        FahrtAuswerten();
    }
    an_.betrieb.ZuegeLeeren();
    an_.fahrt.setPhase(Fahrtphase::KeineStrecke);
}

void TFahrtablauf::NeuenFahrplanStartenClick() {
    if (!frage("Dieses Fahrplanszenario abbrechen?"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    an_.fahrt.setPhase(Fahrtphase::Endet);
    an_.fahrt.setZeitraffer(false);
    an_.betrieb.Bild();
    an_.betrieb.PauseBeginnen();
    if (!bewertungOffen()) {
        FahrtenschreiberAbschliessen();
        FahrtAuswerten();
    }

    if (TZuege* zuege = an_.betrieb.Zuege()) {
        for (const auto& zug : zuege->Liste)
            zug->Betriebsende.EntfernenMarkiert = true;
        // The list writes each train's energy line as it takes the train out.
        for (int bild = 0; bild < kAbraeumBilder && !zuege->Liste.empty(); ++bild)
            an_.betrieb.Bild();
    }
    an_.betrieb.ZuegeLeeren();
    streckeZuruecksetzen();
    an_.betrieb.AssistentZuruecksetzen();

    an_.fahrt.setPhase(Fahrtphase::StreckeGeladen);
    QApplication::restoreOverrideCursor();
    an_.betrieb.FahrplanOeffnen();
}

// Every register free and every signal at its starting aspect, as after the route was read.
void TFahrtablauf::streckeZuruecksetzen() {
    an_.simulation.StreckenNetzListe.FuerAlleElemente([](TStrElement& element) {
        if (element.Register)
            *element.Register = 0;
        if (element.Signal)
            element.Signal->Stellen(1);
        if (element.KombiSignal) {
            element.KombiSignal->VorsignalStellen(0, 0);
            element.KombiSignal->Stellen(-1);
        }
        if (element.HatHauptsignal())
            element.KombiSignal->Stellen(-1);
        if (element.HatVorsignal())
            element.KombiSignal->VorsignalStellen(0, 0);
    });
}

void TFahrtablauf::Autopilot1Click() {
    TZug* zug = an_.betrieb.MeinZug();
    if (!zug)
        return;
    an_.fahrt.setAutopilot(!an_.fahrt.autopilot());
    zug->Lok->Bedienung.Autopilot = an_.fahrt.autopilot();
    zug->SifaStarten();
}

void TFahrtablauf::ZugUebernehmen(TZug& zug) {
    if (TZug* bisher = an_.betrieb.MeinZug())
        bisher->Lok->Bedienung.Autopilot = true;
    an_.betrieb.setMeinZug(&zug);
    zug.Lok->Bedienung.Autopilot = false;
    an_.fahrt.setAutopilot(false);
    // The new driver starts with fresh vigilance deadlines.
    zug.SifaBedienen(false);
    an_.fahrt.setReinerStreckenblick(false);
    an_.fahrt.setBetrachterstandort(Betrachterstandort::MeinFuehrerstand);
    an_.fahrt.zugUebernommen(zug);
}

// Binding takes the train off the autopilot; a new composition keeps the driver's choice.
void TFahrtablauf::meinZugUmgebildet(TZug& zug) {
    const bool autopilot = zug.Lok->Bedienung.Autopilot;
    ZugUebernehmen(zug);
    if (!autopilot)
        return;
    zug.Lok->Bedienung.Autopilot = true;
    an_.fahrt.setAutopilot(true);
}

void TFahrtablauf::EinstellungenUebernehmen() {
    if (an_.fahrt.laeuft())
        an_.simulation.Tastaturauslegung = std::uint8_t(an_.einstellungen.Tastaturauslegung);
}

// An opening that begins drops the trains: nothing is left to start a ride with.
void TFahrtablauf::zuegeGeleert() {
    if (an_.fahrt.phase() == Fahrtphase::FahrplanGeladen)
        an_.fahrt.setPhase(Fahrtphase::StreckeGeladen);
}

// The news comes after the timetable chosen inside the opening, whose phase it must keep.
void TFahrtablauf::streckeGeladen() {
    if (an_.fahrt.phase() != Fahrtphase::FahrplanGeladen)
        an_.fahrt.setPhase(Fahrtphase::StreckeGeladen);
}

void TFahrtablauf::fahrplanGeladen() {
    an_.fahrt.setPausiert(false);
    an_.fahrt.setPhase(Fahrtphase::FahrplanGeladen);
}

void TFahrtablauf::fahrtGeaendert(Fahrtphase vorher) {
    const bool imGange = an_.fahrt.imGange();
    if (imGange && !FahrtImGange(vorher))
        settingsStore().holdWrites();
    else if (!imGange && FahrtImGange(vorher))
        settingsStore().writeHeldValues();
}

} // namespace tavo
