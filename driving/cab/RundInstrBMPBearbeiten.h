#pragma once

#include "driving/cab/LeuchteBMPBearbeiten.h"
#include "driving/cab/QtCanvas.h"
#include "driving/cab/Rundinstrument.h"
#include "model/train/Fuehrerstandsfunktionen.h"

#include <QDialog>
#include <QImage>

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

// A gauge of its own drawn in the dialog, from the values as they stand in it.
class InstrumentVorschau : public QWidget {
public:
    explicit InstrumentVorschau(QWidget* eltern);
    TRundinstrument& instrument() { return instrument_; }
    const QImage& bild() const { return bild_; }
    void neuZeichnen();

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    QImage bild_;
    QtCanvas canvas_{&bild_};
    TRundinstrument instrument_;
};

class TFormRundInstrBMPBearbeiten : public QDialog {
    Q_OBJECT
public:
    // The gauge's own bitmap is named relative to `programm`.
    explicit TFormRundInstrBMPBearbeiten(Programmordner programm, QWidget* eltern = nullptr);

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
    // `melden`: a malformed field is shown to the user; without, it is only left out.
    std::optional<Zahlen> ZahlenLesen(bool melden = true) const;
    // The preview gauge drawn from the fields ("Aktualisieren"), its needles a little apart on the
    // second scale row's value; false, with the message shown, when a field is malformed.
    bool Aktualisieren();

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
    QLabel* LabelTeilung;
    QLabel* LabelTeilungSchrift;
    QLabel* LabelNachkomma;
    QLabel* LabelStrichlaenge;
    InstrumentVorschau* Rundinstrument1;

signals:
    // A value was edited: the gauge on the panel can show it at once.
    void geaendert();

protected:
    void accept() override;

private:
    void bitmapWaehlen();
    void bitmapEntfernen();
    void zeileAnfuegen();
    void zeileLoeschen();
    void zeileVerschieben(int richtung);

    const Programmordner programm_;
};

} // namespace tavo
