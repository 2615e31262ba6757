/*
 * Tests the train choice window against a small hand-built list of three trains: an RE with two
 * timetable rows, an RB with three and an Lz with none. The fixture's constructor fills the grid
 * with ZuglisteFuellen. The tests check each row's text, that filling again replaces the rows, and
 * which button or double-click ends the window with which result. Clicks land on the grid's
 * viewport at a row's centre, so selection goes through the grid's own mouse handling.
 * RecordingDialogs records each confirmation question and gives the answer the test set
 * beforehand.
 */
#include "driving/ride/AuswahlMeinZug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"
#include "support/RecordingDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace tavo {
namespace {

// A negative hour leaves the time at 0, as for the first row's arrival and the last row's
// departure here, e.g. ("Cronsdorf", -1, 0, 8, 5) only departs at 8.05.
TFahrplanEintrag zeile(const std::string& bahnhof, int ankunftH, int ankunftM, int abfahrtH, int abfahrtM) {
    TFahrplanEintrag e;
    e.Bahnhof = bahnhof;
    e.Ankunft = ankunftH < 0 ? 0 : EncodeTime(ankunftH, ankunftM, 0);
    e.Abfahrt = abfahrtH < 0 ? 0 : EncodeTime(abfahrtH, abfahrtM, 0);
    return e;
}

// The row shows the train's mass less the loco's 80000, in tons rounded to tens with halves to
// even: 255000 gives 175 t and shows 180 t, 145000 gives 65 t and shows 60 t, 80000 shows 0 t.
std::unique_ptr<TZug> zug(const std::string& gattung, const std::string& nummer, std::int32_t masse) {
    auto z = std::make_unique<TZug>();
    z->Gattung = gattung;
    z->Zugnummer = nummer;
    z->Baureihen = "143";
    z->Lok->Masse = 80000;
    z->Masse = masse;
    return z;
}

class AuswahlMeinZugTest : public ::testing::Test {
protected:
    AuswahlMeinZugTest() {
        zuege.Anfangszeit = EncodeTime(8, 0, 0);
        auto re = zug("RE", "4711", 80000 + 175000);
        re->Zuglauf = "Cronsdorf - Altenau";
        re->Fahrplan = {zeile("Cronsdorf", -1, 0, 8, 5), zeile("Altenau", 9, 30, -1, 0)};
        zuege.Liste.push_back(std::move(re));
        auto rb = zug("RB", "31", 80000 + 65000);
        rb->Fahrplan = {zeile("Altstadt", -1, 0, 8, 12), zeile("Mitte", 8, 20, 8, 21),
                        zeile("Neudorf", 8, 40, -1, 0)};
        zuege.Liste.push_back(std::move(rb));
        zuege.Liste.push_back(zug("Lz", "9", 80000));

        // Set before filling, because filling appends the start time to this text, giving "...
        // aus: (Anfangszeit 8.00):".
        form.Label1->setText(QStringLiteral("Wählen Sie Ihren Zug aus:"));
        form.ZuglisteFuellen(zuege);
    }

    std::string zeilenText(int zeile) const { return form.StringGrid1->item(zeile, 0)->text().toStdString(); }

    void klick(int zeile) {
        const QRect ort = form.StringGrid1->visualItemRect(form.StringGrid1->item(zeile, 0));
        QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, ort.center());
    }

    // Declared before the form, so it is built before the form and outlives it.
    testing::RecordingDialogs dialoge;
    TZuege zuege;
    TFormAuswahlMeinZug form;
};

TEST_F(AuswahlMeinZugTest, EineZeileJeZugInDerReihenfolgeDerListe) {
    ASSERT_EQ(form.StringGrid1->rowCount(), 3);
    EXPECT_EQ(zeilenText(0), "RE 4711 Cronsdorf - Altenau (8.05-9.30) , BR 143, 180 t");
    // 65 t rounds to the even 60 t.
    EXPECT_EQ(zeilenText(1), "RB 31 Altstadt (8.12) - Neudorf (8.40), BR 143, 60 t");
    EXPECT_EQ(zeilenText(2), "Lz 9, BR 143, 0 t");
    EXPECT_EQ(form.Label1->text().toStdString(), "Wählen Sie Ihren Zug aus: (Anfangszeit 8.00):");
    EXPECT_EQ(form.windowTitle().toStdString(), "Auswahl");
}

TEST_F(AuswahlMeinZugTest, EinZugOhneFahrplanzeilenWirdNurBenannt) {
    // With both timetables emptied, the rows keep only class, number and line, without times.
    zuege.Liste[0]->Fahrplan.clear();
    zuege.Liste[1]->Fahrplan.clear();
    form.ZuglisteFuellen(zuege);
    EXPECT_EQ(zeilenText(0), "RE 4711 Cronsdorf - Altenau , BR 143, 180 t");
    EXPECT_EQ(zeilenText(1), "RB 31, BR 143, 60 t");
}

// The constructor filled once already; a second fill must still leave three rows, not six.
TEST_F(AuswahlMeinZugTest, ZweimalGefuelltGleicheZeilen) {
    form.ZuglisteFuellen(zuege);
    ASSERT_EQ(form.StringGrid1->rowCount(), 3);
    EXPECT_EQ(zeilenText(2), "Lz 9, BR 143, 0 t");
}

TEST_F(AuswahlMeinZugTest, UebernehmenMitDerGewaehltenZeile) {
    form.open();
    klick(1);
    EXPECT_EQ(form.GewaehlteZeile, 1);
    form.BitBtnOK->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), TFormAuswahlMeinZug::Uebernehmen);
}

TEST_F(AuswahlMeinZugTest, DoppelklickUebernimmt) {
    form.open();
    const QRect ort = form.StringGrid1->visualItemRect(form.StringGrid1->item(2, 0));
    QTest::mouseClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, ort.center());
    // The single click selects row 2; the double-click on the same spot then accepts it.
    QTest::mouseDClick(form.StringGrid1->viewport(), Qt::LeftButton, {}, ort.center());
    EXPECT_EQ(form.result(), TFormAuswahlMeinZug::Uebernehmen);
    EXPECT_EQ(form.GewaehlteZeile, 2);
}

TEST_F(AuswahlMeinZugTest, NurAnsichtUndAbbrechen) {
    form.open();
    klick(0);
    form.BitBtnAnsicht->click();
    EXPECT_EQ(form.result(), TFormAuswahlMeinZug::NurAnsicht);
    form.open();
    form.BitBtnAbbrechen->click();
    EXPECT_EQ(form.result(), TFormAuswahlMeinZug::Abbrechen);
}

TEST_F(AuswahlMeinZugTest, OhneGewaehlteZeileBleibtDasFensterOffen) {
    // An empty grid leaves no row to choose, so GewaehlteZeile stays -1 and none of the three
    // buttons closes the window or asks a question.
    form.ZeilenSetzen({});
    form.open();
    EXPECT_EQ(form.GewaehlteZeile, -1);
    for (QPushButton* knopf : {form.BitBtnOK, form.BitBtnAnsicht, form.BitBtnLoeschen})
        knopf->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dialoge.questions().empty());
    // The window is still open here and is closed by hand.
    form.reject();
}

TEST_F(AuswahlMeinZugTest, LoeschenNachRueckfrage) {
    form.open();
    klick(1);
    // The first answer is no, so the window stays; the second is yes, so it closes with Loeschen.
    dialoge.answerNextQuestion(false);
    form.BitBtnLoeschen->click();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(dialoge.questions().size(), 1u);
    EXPECT_EQ(dialoge.questions()[0], "Diesen Zug aus der Simulation entfernen?");
    dialoge.answerNextQuestion(true);
    form.BitBtnLoeschen->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), TFormAuswahlMeinZug::Loeschen);
}

TEST_F(AuswahlMeinZugTest, StandorteOhneNamenBekommenKeineZeile) {
    // The middle location has no name and gets no row, so "Stellwerk" moves up to row 1.
    std::vector<TStandort> standorte(3);
    standorte[0].Name = "Brücke";
    standorte[2].Name = "Stellwerk";
    form.StandortlisteFuellen(standorte);
    ASSERT_EQ(form.StringGrid1->rowCount(), 2);
    EXPECT_EQ(zeilenText(1), "Stellwerk");
}

} // namespace
} // namespace tavo
