#pragma once

#include "driving/LeuchteBMPBearbeiten.h"
#include "model/train/Fuehrerstandsfunktionen.h"

#include <QDialog>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// The properties of a cab gauge: its place, its own dial bitmap, its type, needles and scale rows, and
// the texts of its dial. The edit mode fills it from the gauge and copies it back on OK.
namespace tavo {

class TFormRundInstrBMPBearbeiten : public QDialog {
public:
    explicit TFormRundInstrBMPBearbeiten(QWidget* eltern = nullptr);

    // The scale rows into the grid, one row per point and an empty one below.
    void GitterFuellen(const TSkalaArray& skala);
    // The points of the grid's complete rows; an incomplete row before the last complete one stands as
    // (0, 0, 0). None when a cell is not a number.
    std::optional<TSkalaArray> GitterLesen() const;
    // The needle groups and the text mode follow the needle count and the own bitmap.
    void BitmapAnzeigen();
    // The labels and the enabled controls follow the type.
    void TypGeaendert();

    // Every number field read, or the first that is not a number named.
    struct Zahlen {
        std::array<float, 3> Breite{};
        std::array<float, 3> Laenge{};
        float Teilung = 0;
        float TeilungSchrift = 0;
        float Strichlaenge = 0;
        std::int32_t Nachkomma = 0;
        TSkalaArray Skala;
    };
    std::optional<Zahlen> ZahlenLesen() const;

    QSpinBox* EditLeft;
    QSpinBox* EditTop;
    QSpinBox* EditWidth;
    QSpinBox* EditHeight;
    QListWidget* CheckListBox;
    QLabel* Image1;
    QLineEdit* FileLabelDateiHG;
    QComboBox* ComboBoxTyp;
    QLabel* LabelAnzahlZeiger;
    QSpinBox* SpinEditAnzahlZeiger;
    QTableWidget* StringGridZeiger;
    QCheckBox* CheckBoxSkalierungFest;
    QLabel* Label14;
    std::array<QGroupBox*, 3> GroupBoxZeiger{};
    std::array<QComboBox*, 3> ComboBoxZeiger{};
    std::array<QLineEdit*, 3> EditZeigBreite{};
    std::array<QLineEdit*, 3> EditZeigLaenge{};
    std::array<FarbFeld*, 3> PanelFaZeig{};
    QLineEdit* EditEinheit;
    QLineEdit* EditTeilung;
    QLineEdit* EditteilungSchrift;
    QLineEdit* EditNachkomma;
    QLineEdit* EditStrichlaenge;
    std::array<QLineEdit*, 3> EditBeschriftung{};
    FarbFeld* PanelFaSchrift;
    FarbFeld* PanelFaHG;
    QGroupBox* RadioGroupTextmodus;
    QRadioButton* KomplettesInstrument;
    QRadioButton* NurZeiger;

protected:
    void accept() override;

private:
    void bitmapWaehlen();
    void bitmapEntfernen();
    void zeileAnfuegen();
    void zeileLoeschen();
    void zeileVerschieben(int richtung);

    QLabel* labelTeilung_;
    QLabel* labelTeilungSchrift_;
    QLabel* labelNachkomma_;
    QLabel* labelStrichlaenge_;
};

} // namespace tavo
