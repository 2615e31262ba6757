#pragma once

// The real program on a copy of the demo installation, on the test's clock and with recorded dialogs: what
// the tests of the program's windows start from.

#include "app/Programm.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "editors/FahrplanEditor.h"
#include "model/train/Zug.h"
#include "support/FesterZufall.h"
#include "support/QtWarten.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavo::testing {

// Runs `schritte` on the next modal window of its kind other than `ausser` once it is open, from inside its
// own event loop.
template <typename Fenster = QWidget>
void imModalenFenster(std::function<void(Fenster&)> schritte, const QWidget* ausser = nullptr) {
    auto* warten = new QTimer;
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, [warten, schritte, ausser] {
        auto* modal = qobject_cast<Fenster*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible() || modal == ausser)
            return;
        warten->stop();
        warten->deleteLater();
        schritte(*modal);
    });
    warten->start();
}

class ProgrammAufDerDemo {
protected:
    ProgrammAufDerDemo() {
        QApplication::setQuitOnLastWindowClosed(false);
        DemoDatenKopieren(ordner.path());
    }

    // The program with its timetable editor, its main window on the screen.
    void starten() {
        programm = std::make_unique<Programm>(
            ordner.path(), dokumente, schoner, &auswahl, [this] { return uhrzeit; }, nullptr,
            FahrplanEditorAnlegen);
        hauptfenster().show();
        ASSERT_TRUE(warteBisSichtbar(hauptfenster()));
    }
    void demoOeffnen() {
        auswahl.antworten = {ordner.path() / "Strecken" / "Demo" / "Demo.str",
                             ordner.path() / "Strecken" / "Demo" / "Demo.fpl"};
        hauptfenster().menue().ffnen2->trigger();
        ASSERT_NE(programm->fahrbetrieb().Zuege(), nullptr);
    }
    // RB 5912 chosen in the train choice, which `inDerAuswahl` may look at first; the frames then run on
    // the test's clock until the train stands at Altenau.
    void fahrtStarten(std::function<void(TFormAuswahlMeinZug&)> inDerAuswahl = {}) {
        imModalenFenster<TFormAuswahlMeinZug>([inDerAuswahl](TFormAuswahlMeinZug& auswahlFenster) {
            if (inDerAuswahl)
                inDerAuswahl(auswahlFenster);
            auswahlFenster.StringGrid1->setCurrentCell(0, 0);
            auswahlFenster.BitBtnOK->click();
        });
        hauptfenster().menue().StartFenster1->trigger();
        for (int i = 0; i < 2000 && !(zug() && zug()->ElementVorn); ++i)
            bild();
        ASSERT_TRUE(zug() && zug()->ElementVorn) << "RB 5912 was not placed";
        bild();
    }
    // One frame on the test's clock, the timer off.
    void bild() {
        programm->taktgeber().setAktiv(false);
        uhrzeit += 500.0 / kMillisecondsPerDay;
        programm->fahrbetrieb().Bild();
    }
    TZug* zug() { return programm->fahrbetrieb().MeinZug(); }
    THauptform& hauptfenster() { return programm->Hauptform(); }
    template <typename Fenster> Fenster* offenesFenster() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Fenster*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    FesterZufall zufall;
    TemporaryFolder ordner;
    RecordingDialogs dialoge;
    RecordingDocumentOpener dokumente;
    RecordingScreenSaver schoner;
    SkriptDateiAuswahl auswahl;
    // The timetable's day, a little before its start.
    TDateTime uhrzeit = 45446.0 + 5.75 / 24.0;
    std::unique_ptr<Programm> programm;
};

} // namespace tavo::testing
