#pragma once

#include "driving/Tastaturbelegung.h"

#include <QDialog>
#include <QImage>

class QLabel;

namespace tavo {

class TLabelQVLink;

// The keyboard chart: every driving command with the key it is on, as the settings assign them.
QImage TastaturbildZeichnen(const Tastenbelegung& belegung, int auslegung);

// "Tastaturbelegung": the chart filling the window and the link to its printable copy; freed when closed.
class TFormTastatur : public QDialog {
    Q_OBJECT
public:
    TFormTastatur(const Tastenbelegung& belegung, int auslegung, QWidget* eltern = nullptr);

    QLabel* Bild;
    TLabelQVLink* LabelQVLink1;
};

} // namespace tavo
