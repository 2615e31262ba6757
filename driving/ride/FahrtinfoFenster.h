#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

class QLabel;

namespace tavo {

class TGradProgress;
class TZug;
struct FahrtinfoTexte;

// The journey-information window "Info": clock, kilometre, controller, speed, brake and door texts, the
// departure lamp and the fuel gauge, written every frame. A tool window over the main window; F6 closes
// it, any other key hands the focus back to the main window.
class TFormFahrtInfo : public QWidget {
    Q_OBJECT
public:
    explicit TFormFahrtInfo(QWidget* eltern = nullptr);

    // The window keys go back to; none before a ride starts.
    void HauptfensterSetzen(QWidget* hauptfenster) { hauptfenster_ = hauptfenster; }

    // The driven train's supply and door system, when it becomes the driven one.
    void ZugZeigen(const TZug& zug);
    // No train is driven: the train's labels as before any ride, the departure lamp unlit, no fuel gauge.
    // The clock and the frame rate are the frame's, not the train's.
    void ZugLeeren();
    // The texts of the driven train's frame.
    void TexteZeigen(const FahrtinfoTexte& texte);
    // The departure lamp's frame, $BBGGRR.
    void AbfahrtRahmenSetzen(std::uint32_t farbe);

    QLabel* LabelUhr;
    QLabel* Labelkm;
    QLabel* LabelLandschaft;
    QLabel* LabelFahrstufe;
    QLabel* Labelgeschw;
    QLabel* LabelDruckHll;
    QLabel* LabelFbV;
    QLabel* LabelAutopilot;
    QLabel* LabelFramerate;
    QLabel* LabelTueren;
    QLabel* LeuchteBMPAbfahrt;
    TGradProgress* GradProgressSprit;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    void landschaftHinterlegen(bool bremseAnlegen);
    void abfahrtSchalten(bool an);
    void abfahrtZeichnen();

    QWidget* hauptfenster_ = nullptr;
    std::uint32_t abfahrtRahmen_ = 0xFFFFFFFF;
    QColor abfahrtAus_;
    bool abfahrtAn_ = false;
};

// Brings the main window back to the front and gives it the keyboard.
void HauptfensterNachVorn(QWidget* hauptfenster);

} // namespace tavo
