#pragma once

#include "driving/common/Einstellungswerte.h"
#include "driving/common/FahrbetriebAnschluesse.h"

#include <QColor>
#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace tavo {

class TSimulation;

// A display mode the full-screen view can use, with the number the platform knows it by.
struct Bildschirmmodus {
    int nummer = 0;
    int breite = 0;
    int hoehe = 0;
    int bits = 0;
    int frequenz = 0;
};

// "1024x768, 16 Bit, 60 Hz"
std::string BildschirmmodusText(const Bildschirmmodus& modus);
// The modes the full-screen view offers, numbered as it applies them: the primary screen's own size and the
// smaller ones the view can draw at and scale to the screen. The desktop's display mode is never changed.
std::vector<Bildschirmmodus> BildschirmModiDerSchirme();

// "Standardwerte": every setting the defaults reset; the others keep their values.
void StandardwerteSetzen(Einstellungswerte& werte);

// The settings window "Einstellungen": the settings as controls on three pages. Every change goes into the
// settings at once, where the frame reads them; what the frame writes back is shown by WerteZeigen, after
// every frame while the window is open.
class TFormEinstellungen : public QDialog, public FahrbetriebBeobachter {
    Q_OBJECT
public:
    // The simulation gives the program's decimal separator.
    TFormEinstellungen(Einstellungswerte& werte, const TSimulation& simulation,
                       const std::vector<Bildschirmmodus>& modi, QWidget* parent = nullptr);

    // "Standardwerte", shown at once.
    void ButtonStandardClick();
    // The fog controls' enabling after either fog box changed.
    void NebelSteuerelementeAnpassen();
    void AuslegungSetzen(int auslegung);
    void TastenlisteFuellen();
    // Brings every control in line with the settings, for the values the frame and a route wrote.
    void WerteZeigen();
    // The window stays open while frames run.
    void bildAngezeigt(const Bildanzeigen& anzeigen) override;

    // The colour and font choices; tests answer them themselves. Nothing for a cancelled choice.
    std::function<std::optional<QColor>(const QColor&)> farbeWaehlen;
    std::function<std::optional<QFont>(const QFont&)> schriftWaehlen;

    QTabWidget* PageControl1;

    // "Graphik"
    QLabel* Label14;
    QSlider* TrackBarAusblenden;
    QCheckBox* CheckBoxNebel;
    QCheckBox* CheckBoxNebelAutomatisch;
    QSlider* TrackBarNebel;
    QFrame* PanelNebelTag;
    QPushButton* ButtonNebelTag;
    QFrame* PanelHimmelTag;
    QPushButton* ButtonHimmelTag;
    QFrame* PanelHimmelNacht;
    QPushButton* ButtonHimmelNacht;
    QCheckBox* CheckBoxHelligkeit;
    QSlider* TrackBarHelligkeit;
    QSlider* TrackBarBreitengrad;
    QSlider* TrackBarStandardZoom;
    QCheckBox* CheckBoxKurvenRunden;
    QCheckBox* CheckBoxTraegeZeiger;
    QSpinBox* SpinEditNachkomma;
    QPushButton* BitBtnFont;
    QLabel* StaticTextFont;
    QCheckBox* CheckBoxDisplay;
    QComboBox* ComboBoxDisplay;

    // "Simulationsparameter"
    QLabel* LabelMue;
    QSlider* TrackBarMue;
    QLabel* LabelZufall;
    QSlider* TrackBarZufallFahrweg;
    QRadioButton* RadioButtonHoechsteBildrate;
    QRadioButton* RadioButtonBildrateVorgeben;
    QSlider* TrackBarBildrate;
    QLabel* LabelZeitraffer;
    QSlider* TrackBarZeitraffer;
    QLabel* LabelZoom;
    QSlider* TrackBarZoom;
    QCheckBox* CheckBoxHhenanpassung1;
    QCheckBox* CheckBoxSchoner;
    QCheckBox* CheckBoxApruptStopJN;
    QCheckBox* CheckBoxPZBBefehlRastet;
    QCheckBox* CheckBoxGlockeRastet;

    // "Tastaturbelegung"
    QComboBox* ComboBoxLayout;
    QListWidget* ListBox1;

    QPushButton* ButtonOK;
    QPushButton* ButtonStandard;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    QWidget* seiteGraphik();
    QWidget* seiteSimulation();
    QWidget* seiteTastatur();
    void verbinden();
    void BildschirmModiFuellen(const std::vector<Bildschirmmodus>& modi);

    void RadioButtonHoechsteBildrateClick();
    void RadioButtonBildrateVorgebenClick();
    void farbeWaehlenFuer(QFrame* panel, Einstellungswerte::Farbe& farbe);
    void BitBtnFontClick();
    void TastenzeileSchreiben(int zeile);
    bool TasteZuweisen(const QKeyEvent& event);

    void beschriftungenSchreiben();

    const TSimulation& simulation_;
    Einstellungswerte& werte_;
};

} // namespace tavo
