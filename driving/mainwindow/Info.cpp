#include "driving/mainwindow/Info.h"

#include "model/common/WinFunctions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavo {

TFormInfo::TFormInfo(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Info"));
    auto* titel = new QLabel(QStringLiteral("Tavo Fahrsimulator"), this);
    QFont gross = titel->font();
    gross.setPointSize(gross.pointSize() * 2);
    gross.setBold(true);
    titel->setFont(gross);

    LabelVersion = new QLabel(QStringLiteral("Version 2.3"), this);
    LabelVersionGenau = new QLabel(
        QStringLiteral("(Ausgabe: ") + QString::fromStdString(ProgrammVersion()) + QStringLiteral(")"), this);
    LabelWinVersion = new QLabel(QString::fromStdString(WindowsVersion()), this);
    // No registry tells the 3D runtime's version here.
    LabelDirectXVersion = new QLabel(QStringLiteral("DirectX-Version: - Nicht ermittelbar -"), this);
    LabelCPUTakt = new QLabel(QStringLiteral("CPU-Takt: s. Fahrzeug-Editor"), this);
    for (QLabel* label : {LabelWinVersion, LabelDirectXVersion, LabelCPUTakt}) {
        label->setAlignment(Qt::AlignRight);
        label->hide();
    }

    LabelQVLink1 = new QPushButton(QStringLiteral("Beenden"), this);
    LabelQVLink4 = new QPushButton(QStringLiteral("System"), this);
    for (QPushButton* link : {LabelQVLink1, LabelQVLink4})
        link->setFlat(true);
    connect(LabelQVLink1, &QPushButton::clicked, this, &QDialog::accept);
    connect(LabelQVLink4, &QPushButton::clicked, this, [this] {
        for (QLabel* label : {LabelWinVersion, LabelDirectXVersion, LabelCPUTakt})
            label->setHidden(!label->isHidden());
    });

    auto* links = new QHBoxLayout;
    links->addWidget(LabelQVLink4);
    links->addStretch(1);
    links->addWidget(LabelQVLink1);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{titel, LabelVersion, LabelVersionGenau, LabelWinVersion,
                                                      LabelDirectXVersion, LabelCPUTakt})
        layout->addWidget(w);
    layout->addLayout(links);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace tavo
