#pragma once

#include "model/documents/Bildfahrplan.h"
#include "widgets/Zoomflaeche.h"

#include <QDialog>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace tavo {

// The time-distance diagram: the stations across, the time grid, and a line for each train of the
// timetable, asked for at every paint (a ride may load another). It paints over the ranges it is given; a
// band dragged across it asks the window for a new time range.
class TBildfahrplanDiagramm : public TZoomflaeche {
    Q_OBJECT
public:
    explicit TBildfahrplanDiagramm(QWidget* parent = nullptr);

    void setStationen(const std::vector<TGitterKO>* stationen) { stationen_ = stationen; }
    void setZuege(std::function<const TZuege*()> zuege) { zuege_ = std::move(zuege); }
    void setBereich(const TBildfahrplanBereich& bereich) { bereich_ = bereich; }
    void setZugnummern(bool zeigen) { zugnummern_ = zeigen; }

    // The plot area of the current size with the ranges shown.
    TBildfahrplanAchsen Achsen() const;
    void paint(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AchsenZeichnen(QPainter& p, const TBildfahrplanAchsen& a) const;
    void ZuglinienZeichnen(QPainter& p, const TBildfahrplanAchsen& a) const;

    const std::vector<TGitterKO>* stationen_ = nullptr;
    std::function<const TZuege*()> zuege_;
    TBildfahrplanBereich bereich_;
    bool zugnummern_ = false;
};

// What the graphic timetable draws from, asked whenever it reads or draws: the trains (none for no
// timetable), the route folder with its station lists, and the program's decimal separator.
struct Bildfahrplanquelle {
    const TZuege* Zuege = nullptr;
    std::filesystem::path Streckenverzeichnis;
    char Dezimaltrenner = ',';
};

// "Bildfahrplan": the trains of the loaded timetable over one of the route's station lists. Showing it
// lists the route folder's station lists and reads the first; a double click reads another.
class TFormBildfahrplan : public QDialog {
    Q_OBJECT
public:
    explicit TFormBildfahrplan(std::function<Bildfahrplanquelle()> quelle, QWidget* parent = nullptr);

    // The route folder's station lists into the list, the first one read; a message when there is none.
    void BifListeFuellen();
    // Reads the station list of that name in the route folder and draws it with automatic times. A file
    // that cannot be read is reported; the stations before the fault stay.
    void BifDateiLesen(const std::string& name);
    // Takes the ranges from the timetable or from the fields, as the "Auto" boxes say, and draws again.
    void Zeichnen();
    // Another timetable was loaded, or the trains are gone: an open window draws again over the time the
    // trains now span.
    void FahrplanGewechselt();

    const std::vector<TGitterKO>& Stationen() const { return stationen_; }

    TBildfahrplanDiagramm* Diagramm;
    QListWidget* ListBoxBifs;
    QDateTimeEdit* DateTimePickerZeitMin;
    QDateTimeEdit* DateTimePickerZeitMax;
    QCheckBox* CheckBoxAutox;
    QLineEdit* Editymin;
    QLineEdit* Editymax;
    QCheckBox* CheckBoxAutoy;
    QCheckBox* CheckBoxZugNr;
    QCheckBox* CheckBoxZeiten;
    QToolButton* SpeedButton1; // earlier
    QToolButton* SpeedButton2; // later

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void Zoomen(int von, int bis);
    void Verschieben(double richtung);
    void ZeitenSetzen(TDateTime tmin, TDateTime tmax);
    void AutoxAus();

    std::function<Bildfahrplanquelle()> quelle_;
    std::vector<TGitterKO> stationen_;
    // The last ranges the fields held; text that is no number leaves them in force.
    TBildfahrplanBereich bereich_;
};

} // namespace tavo
