#pragma once

#include "model/common/Programmordner.h"

#include <QRect>
#include <QSize>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPrinter;
class QScrollArea;

namespace tavo {

class TZug;

// The booklet window: the driven train's timetable booklet as the model drew it into Temp, under a line
// with the train's length and brake figures. A tool window over the main window; F6 closes it, any other
// key hands the focus back to the main window; the right mouse button copies or saves the picture.
class TFormBuchfahrplan : public QWidget {
    Q_OBJECT
public:
    // The booklets lie in the Temp folder of `programmverzeichnis`.
    explicit TFormBuchfahrplan(Programmordner programmverzeichnis, QWidget* eltern = nullptr);

    void HauptfensterSetzen(QWidget* hauptfenster) { hauptfenster_ = hauptfenster; }

    // The train's length and brake line, and its booklet from Temp. A train without a booklet file shows
    // none rather than the booklet of the train before. False, after the message, when the file is there
    // but cannot be read.
    bool ZugZeigen(const TZug& zug);
    // No train is driven: no line and no booklet, as before any ride.
    void ZugLeeren();

    // The picture drawn stretched on the printer's first page, at 38 picture pixels per centimetre between
    // 10 % and 90 % of its printed size.
    void Drucken(QPrinter& drucker) const;

    // The name the picture is saved under; none when the user cancels. Qt's save dialog unless replaced.
    std::function<std::optional<std::filesystem::path>()> speicherortWaehlen;

    void InZwischenablagekopieren1Click() const;
    void InDateispeichern1Click() const;

    QLabel* LabelBrHLaenge;
    QScrollArea* ScrollBoxFahrplan;
    QLabel* ImageBuchfahrplan;
    QMenu* PopupMenu1;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    std::optional<std::filesystem::path> speichernDialog() const;

    const Programmordner programm_;
    QWidget* hauptfenster_ = nullptr;
};

// The printed rectangle of a picture of `bild` pixels on a printer of `dpiX` x `dpiY` dots per inch.
QRect Druckrechteck(QSize bild, int dpiX, int dpiY);

} // namespace tavo
