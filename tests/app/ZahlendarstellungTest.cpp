// The numbers of the program's windows under a German desktop and under one that writes a decimal point:
// the journey information and the overlay of a ride, and the kilometre field of the timetable editor's
// graphic timetable, each showing the decimal comma either way, and the field reading what a user types.
// The desktop's language reaches the program as Qt's default locale, which the test sets for each case.

#include "app/Programm.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/frame/FahrbetriebTestbett.h"
#include "driving/frame/QtFahrbetriebAnschluesse.h"
#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/AuswahlMeinZug.h"
#include "driving/ride/FahrtinfoFenster.h"
#include "driving/ride/Schummelfenster.h"
#include "editors/FahrplanEditor.h"
#include "model/train/Zug.h"
#include "support/FesterZufall.h"
#include "support/QtWarten.h"
#include "support/RecordingDesktop.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryFolder.h"
#include "widgets/FormBildfahrplan.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tavo {
namespace {

struct Desktop {
    const char* name;
    QLocale::Language sprache;
};
void PrintTo(const Desktop& desktop, std::ostream* aus) {
    *aus << desktop.name;
}

const Desktop kDesktops[] = {{"Deutsch", QLocale::German}, {"C", QLocale::C}};

// Runs `schritte` on the modal window of its kind once its own event loop runs; another window is closed,
// so that the test goes on.
template <typename Fenster> void imModalenFenster(std::function<void(Fenster&)> schritte) {
    QTimer::singleShot(0, [schritte] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* fenster = qobject_cast<Fenster*>(modal);
        if (!fenster) {
            ADD_FAILURE() << "kein modales Fenster der erwarteten Art";
            if (modal)
                modal->close();
            return;
        }
        schritte(*fenster);
    });
}

// `text` is exactly the form `muster` describes.
::testing::AssertionResult hatDieForm(const QString& text, const QString& muster) {
    if (QRegularExpression(QRegularExpression::anchoredPattern(muster)).match(text.trimmed()).hasMatch())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" statt " << muster.toStdString();
}

class Zahlendarstellung : public ::testing::TestWithParam<Desktop> {
protected:
    Zahlendarstellung() : vorherigeSprache_(QLocale()) {
        QLocale::setDefault(QLocale(GetParam().sprache));
        QApplication::setQuitOnLastWindowClosed(false);
        testing::DemoDatenKopieren(ordner.path());
        programm = std::make_unique<Programm>(
            ordner.path(), dokumente, schoner, &auswahl, [this] { return uhrzeit; }, nullptr,
            FahrplanEditorAnlegen);
        hauptfenster().show();
        EXPECT_TRUE(testing::warteBisSichtbar(hauptfenster()));
        auswahl.antworten = {ordner.path() / "Strecken" / "Demo" / "Demo.str",
                             ordner.path() / "Strecken" / "Demo" / "Demo.fpl"};
        hauptfenster().menue().ffnen2->trigger();
    }
    ~Zahlendarstellung() override {
        programm.reset();
        QLocale::setDefault(vorherigeSprache_);
    }

    THauptform& hauptfenster() { return programm->Hauptform(); }
    TZug* zug() { return programm->fahrbetrieb().MeinZug(); }

    // One frame on the test's clock.
    void bild() {
        programm->taktgeber().setAktiv(false);
        uhrzeit += 500.0 / kMillisecondsPerDay;
        programm->fahrbetrieb().Bild();
    }

    template <typename Fenster> Fenster* offenesFenster() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Fenster*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    testing::FesterZufall zufall;
    testing::TemporaryFolder ordner;
    testing::RecordingDialogs dialoge;
    testing::RecordingDocumentOpener dokumente;
    testing::RecordingScreenSaver schoner;
    testing::SkriptDateiAuswahl auswahl;
    // The timetable's day, a little before its start.
    TDateTime uhrzeit = 45446.0 + 5.75 / 24.0;
    std::unique_ptr<Programm> programm;

private:
    QLocale vorherigeSprache_;
};

TEST_P(Zahlendarstellung, DieFensterDerFahrtZeigenDasKomma) {
    ASSERT_NE(programm->fahrbetrieb().Zuege(), nullptr);
    imModalenFenster<TFormAuswahlMeinZug>([](TFormAuswahlMeinZug& wahl) {
        wahl.StringGrid1->setCurrentCell(0, 0);
        wahl.BitBtnOK->click();
    });
    hauptfenster().menue().StartFenster1->trigger();
    for (int i = 0; i < 2000 && !(zug() && zug()->ElementVorn); ++i)
        bild();
    ASSERT_TRUE(zug() && zug()->ElementVorn) << "der Zug wurde nicht aufgegleist";
    const Hauptmenue& m = hauptfenster().menue();
    if (!offenesFenster<TFormFahrtInfo>())
        m.HilfefensterFahrtinfos1->trigger();
    m.Schummelfenster1->trigger();
    bild();
    TFormFahrtInfo* info = offenesFenster<TFormFahrtInfo>();
    TFormSchummelfenster* schummel = offenesFenster<TFormSchummelfenster>();
    ASSERT_NE(info, nullptr);
    ASSERT_NE(schummel, nullptr);

    const struct {
        QLabel* feld;
        const char* muster;
    } felder[] = {
        {info->Labelkm, R"(km \d+,\d)"},
        {info->LabelDruckHll, R"(Hll-Druck: \d+,\d bar)"},
        {info->LabelFramerate, R"(\d+,\d Bilder/sec)"},
        {schummel->LabelBschl, R"(-?\d+,\d{3} m/s²)"},
    };
    for (const auto& f : felder)
        EXPECT_TRUE(hatDieForm(f.feld->text(), QString::fromUtf8(f.muster)))
            << f.feld->objectName().toStdString();
}

TEST_P(Zahlendarstellung, DerKilometerImBildfahrplanDesFahrplaneditorsIstEinKomma) {
    ASSERT_NE(programm->fahrbetrieb().Zuege(), nullptr);
    bool gezeigt = false;
    imModalenFenster<TFormFahrplanEditor>([&](TFormFahrplanEditor& editor) {
        imModalenFenster<TFormBildfahrplan>([&](TFormBildfahrplan& bildfahrplan) {
            gezeigt = true;
            QLineEdit& feld = *bildfahrplan.Editymax;
            // The range the timetable spans, shown as the window opens.
            EXPECT_TRUE(hatDieForm(feld.text(), QStringLiteral(R"(\d+,\d+)")));
            // Typed with the comma, and with a point in its place.
            for (const auto& [getippt, km] : {std::pair{"12,5", 12.5}, std::pair{"7.25", 7.25}}) {
                feld.setFocus();
                feld.selectAll();
                QTest::keyClicks(&feld, QString::fromLatin1(getippt));
                QTest::keyClick(&feld, Qt::Key_Return);
                EXPECT_EQ(bildfahrplan.Diagramm->Achsen().kmmax, km) << getippt;
            }
            bildfahrplan.reject();
        });
        editor.BitBtnBildfahrplan->click();
        editor.reject();
    });
    hauptfenster().menue().Bearbeiten1->trigger();
    EXPECT_TRUE(gezeigt);
}

INSTANTIATE_TEST_SUITE_P(Desktops, Zahlendarstellung, ::testing::ValuesIn(kDesktops),
                         [](const auto& fall) { return std::string(fall.param.name); });

} // namespace
} // namespace tavo
