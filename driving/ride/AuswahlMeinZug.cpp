/*
 * Builds the one-column choice window for a train or a viewing point, and writes the line that
 * names a train. ZuglisteFuellen and StandortlisteFuellen both end in ZeilenSetzen. That call,
 * every change of the current cell and every showing pass through ZeileWaehlen, which keeps
 * GewaehlteZeile at the current row or at -1. Übernehmen, nur Ansicht, a double click and Löschen
 * close the window only while GewaehlteZeile is not -1, and beep otherwise. Löschen asks first;
 * Abbrechen always closes.
 */
#include "driving/ride/AuswahlMeinZug.h"

#include "model/common/StrdOperationen.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "platform/Conversions.h"
#include "platform/DateTime.h"
#include "platform/UserDialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavo {
namespace {

std::string uhrzeit(TDateTime zeit) {
    return FormatDateTime("h.nn", zeit);
}

} // namespace

std::string ZugZeile(const TZug& zug) {
    std::string zeile = zug.Gattung + " " + zug.Zugnummer;
    // A timetable without rows can come from the train editor; the line then names the train alone.
    if (!zug.Fahrplan.empty()) {
        const TFahrplanEintrag& erste = zug.Fahrplan.front();
        const TFahrplanEintrag& letzte = zug.Fahrplan.back();
        // Without a run name, the line names the first and last stations with their departure and
        // arrival. With a run name, the name is followed by both times joined by a dash.
        if (zug.Zuglauf.empty())
            zeile += " " + AnzeigeText(erste.Bahnhof) + " (" + uhrzeit(erste.Abfahrt) + ") - " +
                     AnzeigeText(letzte.Bahnhof) + " (" + uhrzeit(letzte.Ankunft) + ")";
        else
            zeile += " " + zug.Zuglauf + " (" + uhrzeit(erste.Abfahrt) + "-" + uhrzeit(letzte.Ankunft) + ") ";
    } else if (!zug.Zuglauf.empty()) {
        zeile += " " + zug.Zuglauf + " ";
    }
    // The mass hauled is the train's mass less the locomotive's, or the whole mass when there is
    // no locomotive. It is divided by 10000, rounded and multiplied by ten to give tonnes to the
    // nearest ten: 347000 becomes 34.7, then 35, then "350 t".
    const std::int32_t wagen = zug.Masse - (zug.Lok ? zug.Lok->Masse : 0);
    return zeile + ", BR " + zug.Baureihen + ", " + IntToStr(Round(wagen / 10000.0) * 10) + " t";
}

TFormAuswahlMeinZug::TFormAuswahlMeinZug(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Auswahl"));
    Label1 = new QLabel(this);
    StringGrid1 = new QTableWidget(0, 1, this);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setShowGrid(true);
    // The one column spans the grid, whatever its width.
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The lambda takes only the new current row, so GewaehlteZeile follows every move of the
    // selection by key or mouse.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int zeile) { ZeileWaehlen(zeile); });
    // A double click counts as Übernehmen and is checked the same way.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            [this] { MitAuswahlSchliessen(Uebernehmen); });

    BitBtnAnsicht = new QPushButton(QStringLiteral("nur Ansicht"), this);
    BitBtnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    BitBtnLoeschen = new QPushButton(QStringLiteral("Löschen"), this);
    BitBtnOK = new QPushButton(QStringLiteral("Übernehmen"), this);
    BitBtnOK->setDefault(true);
    connect(BitBtnAnsicht, &QPushButton::clicked, this, [this] { MitAuswahlSchliessen(NurAnsicht); });
    connect(BitBtnAbbrechen, &QPushButton::clicked, this, [this] { done(Abbrechen); });
    connect(BitBtnLoeschen, &QPushButton::clicked, this, &TFormAuswahlMeinZug::LoeschenFragen);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { MitAuswahlSchliessen(Uebernehmen); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BitBtnAnsicht);
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtnLoeschen);
    knoepfe->addWidget(BitBtnAbbrechen);
    knoepfe->addWidget(BitBtnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(knoepfe);
    resize(640, 400);
}

void TFormAuswahlMeinZug::ZeilenSetzen(const std::vector<std::string>& zeilen) {
    // The old items go before the row count changes. The refresh at the end is needed because the
    // current row may now point past the list or at another line.
    StringGrid1->clearContents();
    StringGrid1->setRowCount(static_cast<int>(zeilen.size()));
    for (int i = 0; i < static_cast<int>(zeilen.size()); ++i)
        StringGrid1->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(zeilen[i])));
    ZeileWaehlen(StringGrid1->currentRow());
}

void TFormAuswahlMeinZug::ZuglisteFuellen(const TZuege& zuege) {
    std::vector<std::string> zeilen;
    for (const auto& zug : zuege.Liste)
        zeilen.push_back(ZugZeile(*zug));
    ZeilenSetzen(zeilen);
    // The text is appended to whatever the label already holds, so the prompt must be set anew
    // before each fill or the start time repeats.
    Label1->setText(Label1->text() +
                    QString::fromStdString(" (Anfangszeit " + uhrzeit(zuege.Anfangszeit) + "):"));
}

void TFormAuswahlMeinZug::StandortlisteFuellen(const std::vector<TStandort>& standorte) {
    std::vector<std::string> zeilen;
    // Rows count only the named points, so row i is the i-th named viewing point, not
    // standorte[i].
    for (const TStandort& standort : standorte)
        if (!standort.Name.empty())
            zeilen.push_back(standort.Name);
    ZeilenSetzen(zeilen);
}

void TFormAuswahlMeinZug::ZeileWaehlen(int zeile) {
    const QTableWidgetItem* zelle = zeile >= 0 ? StringGrid1->item(zeile, 0) : nullptr;
    // A missing cell, or one with empty text, counts as no choice.
    GewaehlteZeile = zelle != nullptr && !zelle->text().isEmpty() ? zeile : -1;
}

void TFormAuswahlMeinZug::MitAuswahlSchliessen(Ergebnis ergebnis) {
    if (GewaehlteZeile == -1) {
        QApplication::beep();
        return;
    }
    done(ergebnis);
}

void TFormAuswahlMeinZug::LoeschenFragen() {
    if (GewaehlteZeile == -1) {
        QApplication::beep();
        return;
    }
    if (userDialogs().askYesNo("Tavo", "Diesen Zug aus der Simulation entfernen?"))
        done(Loeschen);
}

void TFormAuswahlMeinZug::showEvent(QShowEvent* event) {
    // Refreshed on every showing, since the rows may have changed while the window was hidden.
    ZeileWaehlen(StringGrid1->currentRow());
    QDialog::showEvent(event);
}

} // namespace tavo
