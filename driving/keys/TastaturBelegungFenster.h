#pragma once

#include "driving/keys/Tastaturtafel.h"

#include <QDialog>

class QLabel;

namespace tavo {

class TLabelQVLink;

// "Tastaturbelegung": the chart filling the window and the link to its printable copy; freed when closed.
class TFormTastatur : public QDialog {
    Q_OBJECT
public:
    TFormTastatur(const Tastenbelegung& belegung, int auslegung, QWidget* eltern = nullptr);

    QLabel* Bild;
    TLabelQVLink* LabelQVLink1;
};

} // namespace tavo
