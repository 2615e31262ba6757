#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"

#include <QImage>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

class QWidget;

// The Qt side of FahrbetriebAnschluesse: the open dialogs, the loading window with the hourglass, the
// frame timer and the booklet pictures.
namespace tavo {

class TFormLadeInfo;

// Qt's own dialog rather than the desktop's, so that the route dialog can carry its check box and tests
// can drive it.
class QtDateiAuswahl : public DateiAuswahl {
public:
    explicit QtDateiAuswahl(QWidget* eltern) : eltern_(eltern) {}
    std::optional<std::filesystem::path> oeffnen(Art art, const std::filesystem::path& ordner) override;
    bool CheckboxJN() const override { return checkboxJN_; }

private:
    QWidget* eltern_;
    bool checkboxJN_ = false;
};

// The loading window, installed as the readers' progress while it is shown.
class QtLadeanzeige : public Ladeanzeige {
public:
    explicit QtLadeanzeige(TFormLadeInfo& fenster) : fenster_(fenster) {}
    void sanduhrAn() override;
    void sanduhrAus() override;
    void ladefensterZeigen() override;
    bool readmeZeigen(const std::filesystem::path& streckenverzeichnis) override;
    void ladefensterSchliessen() override;

private:
    TFormLadeInfo& fenster_;
};

// The frame timer on a QTimer: interval 0 fires whenever the event loop is idle. Modal windows run their
// own event loop, which fires it too.
class QtBildtaktgeber : public QObject, public Bildtaktgeber {
    Q_OBJECT
public:
    explicit QtBildtaktgeber(QObject* eltern = nullptr);

    // Runs one frame, while it is set: the timer may outlive the simulation it ran.
    Steckplatz<std::function<void()>> bild;

    bool aktiv() const override { return timer_.isActive(); }
    void setAktiv(bool aktiv) override;
    void setIntervall(int millisekunden) override;
    int gemesseneBildrate() const override { return bildrate_; }

private:
    void ausloesen();

    QTimer timer_;
    int bildrate_ = 0;
    int ausloesungen_ = 0;
    std::chrono::steady_clock::time_point messbeginn_;
};

// The booklet drawn by the booklet picture and saved with one bit per pixel.
class QtBuchfahrplanzeichner : public Buchfahrplanzeichner {
public:
    void zeichnen(const TBuchfahrplan& buchfahrplan, const std::string& schrift,
                  const std::filesystem::path& datei) override;
};

// The picture with one bit per pixel: exactly white stays white, every other colour becomes black, so
// that grey lines and coloured marks of a drawn booklet stay visible instead of falling under a threshold.
QImage EinBitBild(const QImage& bild);

} // namespace tavo
