#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavo {

// The about box "Info": the program's version and, behind "System", what the computer runs.
class TFormInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfo(QWidget* parent = nullptr);

    QLabel* LabelVersion;
    QLabel* LabelVersionGenau;
    QLabel* LabelWinVersion;
    QLabel* LabelDirectXVersion;
    QLabel* LabelCPUTakt;
    QPushButton* LabelQVLink1;
    QPushButton* LabelQVLink4;
};

} // namespace tavo
