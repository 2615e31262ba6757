#include "driving/ride/Fahrtablauf.h"

#include "driving/frame/Fahrbetrieb.h"
#include "driving/keys/Tastenbefehle.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/FormDiagramm.h"
#include "driving/settings/Einstellungswerte.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "platform/Desktop.h"
#include "platform/Random.h"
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
    THauptform& h = an_.hauptform;
    connect(h.StartFenster1, &QAction::triggered, this, [this] { FahrtStarten(true); });
    connect(h.Stop1, &QAction::triggered, this, &TFahrtablauf::Stop1Click);
    connect(h.NeuenFahrplanStarten, &QAction::triggered, this, &TFahrtablauf::NeuenFahrplanStartenClick);
    connect(h.Autopilot1, &QAction::triggered, this, &TFahrtablauf::Autopilot1Click);
    for (QMenu* menu : {h.Strecke1, h.Fahrplan1, h.Simulation1, h.Extras1, h.Hilfe1}) {
        connect(menu, &QMenu::aboutToShow, this, &TFahrtablauf::menuGeoeffnet);
        connect(menu, &QMenu::aboutToHide, this, &TFahrtablauf::menuGeschlossen);
    }
}

void TFahrtablauf::menuGeoeffnet() {
    const THauptform& h = an_.hauptform;
    if (offeneMenues_++ == 0 && h.FahrtLaeuft && !h.Pause1->isChecked()) {
        menuPause_ = true;
        an_.betrieb.PauseBeginnen();
    }
}

// The command chosen runs after its menu has closed: a ride it ends or pauses is not started again.
void TFahrtablauf::menuGeschlossen() {
    if (offeneMenues_ == 0 || --offeneMenues_ > 0 || !menuPause_)
        return;
    menuPause_ = false;
    const THauptform& h = an_.hauptform;
    if (h.FahrtLaeuft && !h.Pause1->isChecked())
        an_.betrieb.PauseBeenden();
}

void TFahrtablauf::FahrtStarten(bool MitAuswahl) {
    THauptform& h = an_.hauptform;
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

    TSimulation& simulation = Simulation();
    simulation.Fortgeschritten = h.FortgeschrittenenModus1->isChecked();
    simulation.Anfaenger = h.AnfaengerModus1->isChecked();
    if (simulation.Anfaenger) {
        simulation.Fortgeschritten = true;
        for (const auto& zug : zuege->Liste)
            zug->TuerSystem = TTuerSystem::Ohne;
    }
    // The settings the train's controls read while they are worked.
    simulation.Tastaturauslegung = std::uint8_t(an_.einstellungen.Tastaturauslegung);

    h.ZustandSetzen(Programmzustand::FahrtLaeuft);
    an_.bewertung.Geschlossen = false;

    an_.betrieb.Kamera().fahrtBeginnt();
    zufallMitUhrzeitStarten();
    simulation.Sichtweite = 0;
    // The driven train is a cell of the list, so it stays the same train through the sort.
    TZug& meinZug = *zuege->Liste[std::size_t(zeile)];
    h.ZugUebernehmen(meinZug);
    meinZug.Aufzeichnen = true;
    zuege->NachPrioritaetSortieren();

    an_.betrieb.UhrAufFahrplanbeginn();
    if (an_.einstellungen.CheckBoxSchoner)
        an_.bildschirmschoner.setSuppressed(true);
    meinZug.SifaStarten();
    h.FahrtLaeuft = true;
    an_.tasten.BremsventilZuruecksetzen();

    // Nothing else depends on the energy file; the driving record is what the evaluation reads.
    EnergiedateiAnlegen();
    try {
        simulation.Fahrtenschreiber.Starten(meinZug);
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
    }
}

void TFahrtablauf::FahrtenschreiberAbschliessen() {
    if (TZuege* zuege = an_.betrieb.Zuege())
        for (const auto& zug : zuege->Liste)
            if (zug->Aufzeichnen)
                Simulation().Fahrtenschreiber.Abschliessen(*zug);
}

void TFahrtablauf::pausieren() {
    THauptform& h = an_.hauptform;
    if (h.Pause1->isChecked())
        return;
    // Also while the ride's menu is disabled, as when a timetable is given up.
    h.Pause1->setChecked(true);
    an_.betrieb.PauseBeginnen();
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

void TFahrtablauf::MeinZugAusgeschieden(TZug& zug) {
    THauptform& h = an_.hauptform;
    if (bewertungOffen() || !h.FahrtLaeuft || !zug.Aufzeichnen)
        return;
    h.ZeitsprungbisAbfahrt1->setChecked(false);
    const bool warPausiert = h.Pause1->isChecked();
    pausieren();
    Simulation().Fahrtenschreiber.Abschliessen(zug);
    zug.Aufzeichnen = false;
    bewertungZeigen();
    if (!warPausiert) {
        h.Pause1->setChecked(false);
        an_.betrieb.PauseBeenden();
    }
}

void TFahrtablauf::Stop1Click() {
    THauptform& h = an_.hauptform;
    if (!frage("Diese Fahrt endgültig abbrechen?"))
        return;
    an_.betrieb.PauseBeginnen();
    if (!bewertungOffen() && h.FahrtLaeuft) {
        FahrtenschreiberAbschliessen();
        FahrtAuswerten();
    }
    h.FahrtLaeuft = false;
    an_.betrieb.ZuegeLeeren();
    h.ZustandSetzen(Programmzustand::KeineStrecke);
    h.update();
}

void TFahrtablauf::NeuenFahrplanStartenClick() {
    THauptform& h = an_.hauptform;
    if (!frage("Dieses Fahrplanszenario abbrechen?"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    h.FahrtLaeuft = false;
    h.Extras1->menuAction()->setEnabled(false);
    h.Simulation1->menuAction()->setEnabled(false);
    h.Zeitraffer10x1->setChecked(false);
    an_.betrieb.setZeitraffer(false);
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

    h.ZustandSetzen(Programmzustand::StreckeGeladen);
    h.TutorialstartErlauben(!h.isFullScreen());
    QApplication::restoreOverrideCursor();
    an_.betrieb.FahrplanOeffnen();
}

// Every register free and every signal at its starting aspect, as after the route was read.
void TFahrtablauf::streckeZuruecksetzen() {
    Simulation().StreckenNetzListe.FuerAlleElemente([](TStrElement& element) {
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
    THauptform& h = an_.hauptform;
    TZug* zug = an_.betrieb.MeinZug();
    if (!zug) {
        // The item checks itself when triggered; without a driven train nothing is switched.
        h.Autopilot1->setChecked(false);
        return;
    }
    zug->Lok->Bedienung.Autopilot = h.Autopilot1->isChecked();
    zug->SifaStarten();
}

} // namespace tavo
