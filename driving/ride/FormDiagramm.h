#pragma once

#include "model/documents/FahrtBewertung.h"
#include "widgets/Zoomflaeche.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace tavo {

class TSimulation;

enum class DiagrammTyp { GeschwindigkeitUeberWeg = 0, GeschwindigkeitUeberZeit = 1, WegUeberZeit = 2 };

// The six curves the list offers, in its order.
inline constexpr int kKurvenAnzahl = 6;

struct TDiagrammBereich {
    double xmin = 0;
    double xmax = 100;
    double ymin = 0;
    double ymax = 100;
};

// The drawing surface of the run's diagrams. It draws the entries it is given over the range it is given;
// a band dragged across it asks the window for a new x range.
class TFahrtDiagramm : public TZoomflaeche {
    Q_OBJECT
public:
    explicit TFahrtDiagramm(QWidget* parent = nullptr);

    void setKurve(const std::vector<TKurvenElement>* kurve) { kurve_ = kurve; }
    void setTyp(DiagrammTyp typ) { typ_ = typ; }
    void setKurvenSichtbar(const std::array<bool, kKurvenAnzahl>& sichtbar) { sichtbar_ = sichtbar; }
    void setFehlerSichtbar(bool sicherheitsgefaehrdend, bool sonstige) {
        fehlerSicher_ = sicherheitsgefaehrdend;
        fehlerSonstige_ = sonstige;
    }
    void setBereich(const TDiagrammBereich& bereich) { bereich_ = bereich; }
    const TDiagrammBereich& bereich() const { return bereich_; }
    // The program's decimal separator, for the axes' numbers.
    void setDezimaltrenner(char trenner) { dezimaltrenner_ = trenner; }

    // The range of the ticked curves over the entries; nothing without a point to draw.
    std::optional<TDiagrammBereich> BereichErmitteln() const;
    void paint(QPainter& painter, QSize groesse) const;
    // The plot area within a surface of `groesse`: the margins the design gives it, wider where the
    // labels of the axes need more in the surface's font.
    QRect Zeichenflaeche(QSize groesse) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AchsenZeichnen(QPainter& p, QSize groesse) const;
    void KurveZeichnen(QPainter& p, QSize groesse, int kurve) const;
    void FehlerZeichnen(QPainter& p, QSize groesse) const;
    QPointF punkt(double x, double y, QSize groesse) const;
    // The step of the speed diagrams' grid lines and the decimals of their labels.
    struct Gitter {
        double schritt;
        int nachkomma;
    };
    Gitter gitter() const;
    double xWert(const TKurvenElement& e) const;

    const std::vector<TKurvenElement>* kurve_ = nullptr;
    DiagrammTyp typ_ = DiagrammTyp::GeschwindigkeitUeberWeg;
    std::array<bool, kKurvenAnzahl> sichtbar_{true, true, true, true, true, true};
    bool fehlerSicher_ = true;
    bool fehlerSonstige_ = true;
    TDiagrammBereich bereich_;
    char dezimaltrenner_ = ',';
};

// The evaluation of a run: the score and its deductions on one page, the diagrams of the run on the other.
class TFormDiagramm : public QDialog {
    Q_OBJECT
public:
    // The ride's simulation gives the program's decimal separator.
    explicit TFormDiagramm(const TSimulation& simulation, QWidget* parent = nullptr);

    // Reads the closed driving record of the ride and fills both pages, the diagrams scaled to the ride.
    // A record that cannot be read is reported; what was read before stays shown. False then.
    bool BewertungBerechnen();
    // The window has been closed in this ride; the ride's start clears it.
    bool Geschlossen = false;

    // For the tests: what the pages show.
    QTabWidget* Seiten() const { return seiten_; }
    TFahrtDiagramm* LabelGrafik = nullptr;
    QComboBox* ComboBoxTyp = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QLineEdit* Editxmin = nullptr;
    QLineEdit* Editxmax = nullptr;
    QLineEdit* Editymin = nullptr;
    QLineEdit* Editymax = nullptr;
    QCheckBox* CheckBoxAutox = nullptr;
    QCheckBox* CheckBoxAutoy = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QCheckBox* CheckBoxFehler1 = nullptr;
    QCheckBox* CheckBoxFehler2 = nullptr;
    QTableWidget* StringGridErgebnis = nullptr;
    QLabel* LabelErgebnis = nullptr;
    QLabel* LabelGeschwUeberschr = nullptr;
    QLabel* LabelEnergie = nullptr;
    QLabel* LabelkWh = nullptr;
    QLabel* LabelDiesel = nullptr;
    QLabel* LabelKohle = nullptr;
    QLabel* LabelSollEnergie = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LabelEnergieverbrauch = nullptr;
    QLabel* LabelVerspaetungD = nullptr;
    QLabel* LabelVerspaetungS = nullptr;
    QLabel* LabelAutopilot = nullptr;
    QLabel* LabelSchummel = nullptr;
    QLabel* LabelNichtZuEnde = nullptr;
    QLabel* LabelAnfaenger = nullptr;

    // Draws again, after the ranges have been taken from the curves or the edit boxes.
    void Zeichnen();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int ergebnis) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    QWidget* grafikSeite();
    QWidget* bewertungSeite();
    void BewertungZeigen();
    void Verschieben(double richtung);
    void Zoomen(int von, int bis);
    void BereichSchreiben(const TDiagrammBereich& bereich, bool x, bool y);

    QTabWidget* seiten_ = nullptr;
    TFahrtBewertung bewertung_;
    // The last range the edit boxes held as numbers; text that is not one leaves it in force.
    TDiagrammBereich bereich_;
    const TSimulation& simulation_;
};

} // namespace tavo
