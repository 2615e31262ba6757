#pragma once

// The main window of the program on a copy of the demo installation, shown under the X server, with its
// frames run by the test: the bed of the tests of its 3D view, in a window and in full screen.

#include "app/Programm.h"
#include "driving/cab/FuehrerstandAnzeige.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/BuchfahrplanPruefung.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/ride/Fahrtfenster.h"
#include "driving/settings/Einstellungen.h"
#include "driving/view/Ansicht3D.h"
#include "driving/view/Kamera.h"
#include "editors/FahrplanEditor.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"
#include "support/FesterZufall.h"
#include "support/QtWarten.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tavo {

inline void artefaktSichern(const QImage& bild, const std::string& name) {
    QDir().mkpath(QStringLiteral("render_artefacts"));
    bild.save(QString::fromStdString("render_artefacts/hauptfenster_" + name + ".png"));
}

inline int helligkeit(QColor c) {
    return (c.red() + c.green() + c.blue()) / 3;
}

// The mean brightness of the lower half, where the ground is.
inline double bodenhelligkeit(const QImage& bild) {
    double summe = 0;
    long anzahl = 0;
    for (int y = bild.height() / 2; y < bild.height(); y += 2)
        for (int x = 0; x < bild.width(); x += 2, ++anzahl)
            summe += helligkeit(bild.pixelColor(x, y));
    return summe / double(anzahl);
}

inline bool nahe(QColor a, QColor b, int toleranz = 3) {
    return std::abs(a.red() - b.red()) <= toleranz && std::abs(a.green() - b.green()) <= toleranz &&
           std::abs(a.blue() - b.blue()) <= toleranz;
}

// The share of pixels in which two pictures of one size differ noticeably.
inline double unterschied(const QImage& a, const QImage& b) {
    long anders = 0, anzahl = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2, ++anzahl)
            anders += !nahe(a.pixelColor(x, y), b.pixelColor(x, y), 8);
    return double(anders) / double(anzahl);
}

class HauptfensterAnsichtTest : public ::testing::Test {
protected:
    HauptfensterAnsichtTest() {
        QApplication::setQuitOnLastWindowClosed(false);
        testing::DemoDatenKopieren(ordner.path());
    }
    ~HauptfensterAnsichtTest() override { programm.reset(); }

    void starten() {
        programm = std::make_unique<Programm>(ordner.path(), dokumente, schoner, &auswahl, nullptr, nullptr,
                                              FahrplanEditorAnlegen);
        fenster().resize(800, 600 + fenster().menuBar()->sizeHint().height());
        fenster().show();
        ASSERT_TRUE(testing::warteBisSichtbar(fenster()));
        // Clear air, so that the pictures repeat: the fog far off and fixed.
        werte().CheckBoxNebelAutomatisch = false;
        werte().TrackBarNebel = 12000;
    }
    THauptform& fenster() { return programm->Hauptform(); }
    Einstellungswerte& werte() { return programm->einstellungen(); }
    Fahrbetrieb& betrieb() { return programm->fahrbetrieb(); }
    Ansicht3D& ansicht() { return fenster().ansicht(); }

    void oeffnen(QAction* punkt) {
        auswahl.antworten = {ordner.path() / "Strecken" / "Demo" / "Demo.str",
                             ordner.path() / "Strecken" / "Demo" / "Demo.fpl"};
        punkt->trigger();
        ASSERT_TRUE(auswahl.antworten.empty());
        ASSERT_EQ(programm->fahrt().phase(), Fahrtphase::FahrplanGeladen);
    }

    // What a ride's start does for the view: the menu of a ride, the 3D view shown, the clock at the
    // timetable's start. The frames are run by the test, not by the timer.
    void fahrtBeginnen() {
        programm->fahrt().setPhase(Fahrtphase::Faehrt);
        betrieb().UhrAufFahrplanbeginn();
        programm->taktgeber().setAktiv(false);
        ASSERT_TRUE(testing::warteMitEreignissen([&] { return ansicht().zeichenbereit(); },
                                                 "the view on the screen"));
    }

    void uhrStellen(int stunde, int minute = 0) {
        Simulation().Zeitversatz = Now() - (EncodeDate(2024, 6, 3) + EncodeTime(stunde, minute, 0));
    }

    // One frame, and the picture it drew.
    QImage bild(const std::string& artefakt) {
        betrieb().Bild();
        const QImage gezeichnet = ansicht().bildAufnehmen().convertToFormat(QImage::Format_RGB32);
        artefaktSichern(gezeichnet, artefakt);
        return gezeichnet;
    }

    // The cab's picture at a point of the view, which it lies over.
    QRgb fuehrerstandsbild(QPoint inDerAnsicht) {
        return fenster().fuehrerstand().panel().bild().pixel(ansicht().geometry().topLeft() + inDerAnsicht);
    }

    // The point of the view nearest to `punkt`, on its row or the rows below, where the cab leaves the
    // windscreen clear.
    QPoint durchDieScheibe(QPoint punkt) {
        for (int y = punkt.y(); y < ansicht().height(); ++y)
            for (int d = 0; d < ansicht().width(); ++d)
                for (const int x : {punkt.x() - d, punkt.x() + d})
                    if (x >= 0 && x < ansicht().width() && qAlpha(fuehrerstandsbild({x, y})) == 0)
                        return {x, y};
        ADD_FAILURE() << "the cab covers the whole view";
        return punkt;
    }

    QColor hintergrund() {
        const scene::Colour c = betrieb().Szene().background;
        return QColor::fromRgbF(c.red, c.green, c.blue);
    }

    // Chooses `punkt` in the menu and answers its choice window with row `zeile` and `knopf`.
    void waehlen(QAction* punkt, int zeile, QPushButton* TFormAuswahlMeinZug::*knopf) {
        bool beantwortet = false;
        QTimer::singleShot(0, [&] {
            auto* fenster = qobject_cast<TFormAuswahlMeinZug*>(QApplication::activeModalWidget());
            if (!fenster)
                return;
            fenster->StringGrid1->setCurrentCell(zeile, 0);
            (fenster->*knopf)->click();
            beantwortet = true;
        });
        punkt->trigger();
        EXPECT_TRUE(beantwortet);
    }

    // Frames at noon until the timetable's first trains are on the track.
    std::vector<TZug*> aufgegleisteZuege() {
        uhrStellen(12);
        std::vector<TZug*> zuege;
        for (int i = 0; i < 20 && zuege.size() < 2; ++i) {
            betrieb().Bild();
            zuege.clear();
            for (const auto& zug : betrieb().Zuege()->Liste)
                if (zug->ElementVorn)
                    zuege.push_back(zug.get());
        }
        return zuege;
    }

    testing::FesterZufall zufall;
    testing::TemporaryFolder ordner;
    testing::RecordingDialogs dialoge;
    testing::RecordingDocumentOpener dokumente;
    testing::RecordingScreenSaver schoner;
    testing::SkriptDateiAuswahl auswahl;
    std::unique_ptr<Programm> programm;
};

} // namespace tavo
