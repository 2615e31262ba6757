// The numbers of the program's windows under a German desktop and under one that writes a decimal point:
// the journey information and the overlay of a ride, and the kilometre field of the timetable editor's
// graphic timetable, each showing the decimal comma either way, and the field reading what a user types.
// The desktop's language reaches the program as Qt's default locale, which the test sets for each case.

#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/FahrtinfoFenster.h"
#include "driving/ride/Schummelfenster.h"
#include "editors/FahrplanEditor.h"
#include "support/ProgrammAufDerDemo.h"
#include "widgets/FormBildfahrplan.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::imModalenFenster;

struct Desktop {
    const char* name;
    QLocale::Language sprache;
};
void PrintTo(const Desktop& desktop, std::ostream* aus) {
    *aus << desktop.name;
}

const Desktop kDesktops[] = {{"Deutsch", QLocale::German}, {"C", QLocale::C}};

// `text` is exactly the form `muster` describes.
::testing::AssertionResult hatDieForm(const QString& text, const QString& muster) {
    if (QRegularExpression(QRegularExpression::anchoredPattern(muster)).match(text.trimmed()).hasMatch())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" statt " << muster.toStdString();
}

class Zahlendarstellung : public ::testing::TestWithParam<Desktop>, protected testing::ProgrammAufDerDemo {
protected:
    Zahlendarstellung() : vorherigeSprache_(QLocale()) { QLocale::setDefault(QLocale(GetParam().sprache)); }
    ~Zahlendarstellung() override {
        programm.reset();
        QLocale::setDefault(vorherigeSprache_);
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(starten());
        ASSERT_NO_FATAL_FAILURE(demoOeffnen());
    }

private:
    QLocale vorherigeSprache_;
};

TEST_P(Zahlendarstellung, DieFensterDerFahrtZeigenDasKomma) {
    ASSERT_NO_FATAL_FAILURE(fahrtStarten());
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
