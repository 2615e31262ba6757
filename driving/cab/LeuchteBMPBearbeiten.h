#pragma once

#include "driving/cab/Canvas.h"
#include "model/common/Programmordner.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// The properties of a cab lamp: its place, its function, the state bitmaps it is drawn with, and its
// text-mode look. The edit mode fills it from the lamp and copies it back on OK.
namespace tavo {

// A button showing a colour of the cab file, which a colour dialog changes.
class FarbFeld : public QWidget {
    Q_OBJECT
public:
    FarbFeld(const QString& beschriftung, const QString& name, QWidget* eltern);
    TFarbe farbe() const { return farbe_; }
    void setFarbe(TFarbe farbe);
    // What the colour is for can change with the element's kind.
    void setBeschriftung(const QString& beschriftung);

signals:
    void farbeGeaendert();

private:
    QPushButton* knopf_;
    QLabel* feld_;
    TFarbe farbe_ = 0;
};

// The head both element dialogs share: the element's place and size in pixels, in a grid the dialog may add
// rows to, already in `spalten`.
struct ElementDialogLage {
    QSpinBox* left;
    QSpinBox* top;
    QSpinBox* width;
    QSpinBox* height;
    // Two pairs of label and field a row; a further row may follow across the whole width.
    QGridLayout* raster;
};
ElementDialogLage elementDialogLage(QDialog& dialog, QVBoxLayout& spalten);
// The foot both element dialogs share: the list of the elements lying in front, then OK, "Abbrechen" and the
// button that takes the element's own bitmaps away, which is returned.
struct ElementDialogFuss {
    QListWidget* ueberdeckende;
    QPushButton* entfernen;
};
ElementDialogFuss elementDialogFuss(QDialog& dialog, QVBoxLayout& spalten, const QString& entfernenText);
// `melden` runs whenever the user changes a value of one of the dialog's fields.
void aenderungenMelden(QDialog& dialog, const std::function<void()>& melden);
// A list of the cab functions, as wide as a short name: the list it drops down shows the long ones whole.
void FunktionslisteFuellen(QComboBox& liste);
// A picture file the user chooses in the program folder, named as the cab file names it: relative to the
// program folder. Nothing when the choice is cancelled, or after `ausserhalb` is reported for a file
// outside the program folder, which no cab file can name.
std::optional<std::string> ProgrammbildWaehlen(QDialog& dialog, const Programmordner& programm,
                                               const QString& filter, const std::string& ausserhalb);

class TFormLeuchteBMPBearbeiten : public QDialog {
    Q_OBJECT
public:
    // The lamp's bitmaps are named relative to `programm`.
    explicit TFormLeuchteBMPBearbeiten(Programmordner programm, QWidget* eltern = nullptr);

    // The stem of a state bitmap: the file name without its extension and its two state digits.
    static std::string StammErmitteln(const std::string& datei);
    // The state 00 bitmap of the stem shown, when it exists.
    void BitmapAnzeigen();
    // The stem taken from a bitmap file of the program folder: the state files are counted and the
    // highest state offered.
    void BitmapWaehlen(const std::string& dateiImProgramm);
    // The highest state allowed by the chosen function.
    void PhysGroesseGeaendert();
    void setSchriftname(const std::string& name);
    const std::string& Schriftname() const { return schriftname_; }

    QSpinBox* EditLeft;
    QSpinBox* EditTop;
    QSpinBox* EditWidth;
    QSpinBox* EditHeight;
    QComboBox* ComboBoxPhysGroesse;
    QListWidget* CheckListBox;
    QLabel* Image1;
    QLineEdit* FileLabelDateiStamm;
    QLabel* LabelDateiImage;
    QSpinBox* SpinEditMaxIndex;
    QLineEdit* EditText;
    QCheckBox* CheckBoxRund;
    FarbFeld* PanelFaAus;
    FarbFeld* PanelFaSchriftaus;
    FarbFeld* PanelFaAn;
    FarbFeld* PanelFaSchriftAn;
    FarbFeld* PanelFaRahmen;
    QLabel* LabelSchrift;

signals:
    // A value was edited: the lamp on the panel can show it at once.
    void geaendert();

private:
    void oeffnen();
    void bitmapsEntfernen();
    void schriftWaehlen();

    const Programmordner programm_;
    std::string schriftname_;
};

} // namespace tavo
