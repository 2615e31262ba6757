#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavo {

class TZug;
class TZuege;
struct TStandort;

// The line that names a train in the choice: its run with the first and last times, its series and the
// mass it hauls, in tonnes rounded to tens.
std::string ZugZeile(const TZug& zug);

// The choice of a train to drive, watch, take over or delete, or of a viewing point to look from. The
// caller fills the lines, sets the prompt, hides the buttons that do not apply and runs the window; it
// answers with one of the results and the chosen row.
class TFormAuswahlMeinZug : public QDialog {
    Q_OBJECT
public:
    enum Ergebnis { NurAnsicht = 1, Abbrechen = 2, Loeschen = 3, Uebernehmen = 4 };

    explicit TFormAuswahlMeinZug(QWidget* parent = nullptr);

    // One line per train, row i for train i of the list as it is now; the prompt gets the timetable's
    // start time.
    void ZuglisteFuellen(const TZuege& zuege);
    // The named viewing points in their order; unnamed ones get no row.
    void StandortlisteFuellen(const std::vector<TStandort>& standorte);
    void ZeilenSetzen(const std::vector<std::string>& zeilen);

    // The row of the chosen line; -1 when the chosen row is empty or none is chosen.
    int GewaehlteZeile = -1;

    QLabel* Label1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* BitBtnAnsicht = nullptr;
    QPushButton* BitBtnAbbrechen = nullptr;
    QPushButton* BitBtnLoeschen = nullptr;
    QPushButton* BitBtnOK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ZeileWaehlen(int zeile);
    // Closes with the result when a line is chosen; only beeps when none is.
    void MitAuswahlSchliessen(Ergebnis ergebnis);
    void LoeschenFragen();
};

} // namespace tavo
