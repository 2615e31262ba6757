#pragma once

#include <QDialog>

#include <string>

class QLabel;

namespace tavo {

class TLabelQVLink;

// The about box "Info": the program's picture and version and, behind "System", what the computer runs,
// the 3D view's OpenGL driver among it (Grafikangabe; empty when it cannot be told).
class TFormInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfo(const std::string& Grafikangabe, QWidget* parent = nullptr);

    // Hidden until the main window shows it.
    QLabel* ImageTavo;
    QLabel* LabelVersion;
    QLabel* LabelVersionGenau;
    QLabel* LabelWinVersion;
    QLabel* LabelDirectXVersion;
    QLabel* LabelCPUTakt;
    TLabelQVLink* LabelQVLink1; // "Beenden"
    TLabelQVLink* LabelQVLink4; // "System"
};

} // namespace tavo
