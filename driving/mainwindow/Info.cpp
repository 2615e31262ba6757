/*
 * Builds the about dialog: a picture painted in code, the title, the program's version and build,
 * and three system lines that start hidden. The "System" link shows and hides those three lines
 * together, and the "Beenden" link accepts the dialog. Because the layout's size is fixed to its
 * contents, the dialog grows and shrinks as the system lines appear and disappear.
 */
#include "driving/mainwindow/Info.h"

#include "model/common/WinFunctions.h"
#include "widgets/LabelQVLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace tavo {

namespace {

// The program's picture: a line running into the distance under an open sky, its signal showing clear.
QPixmap produktbild() {
    // The picture is 240 by 120 pixels, with the horizon exactly halfway down.
    constexpr int breite = 240;
    constexpr int hoehe = 120;
    constexpr double horizont = 60;
    QPixmap bild(breite, hoehe);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient that runs only from the top edge down to the horizon.
    QLinearGradient himmel(0, 0, 0, horizont);
    himmel.setColorAt(0, QColor(90, 150, 220));
    himmel.setColorAt(1, QColor(205, 230, 250));
    maler.fillRect(QRectF(0, 0, breite, horizont), himmel);
    maler.fillRect(QRectF(0, horizont, breite, hoehe - horizont), QColor(110, 150, 80));
    // Everything on the line shrinks towards the vanishing point in the middle of the horizon: at the
    // fraction t of the way down, half the width of the track is spur * t.
    const double mitte = breite / 2.0;
    // Maps t from 0 to 1 onto the height from the horizon to the bottom edge; t = 0.5 gives y =
    // 90.
    const auto unten = [&](double t) { return horizont + t * (hoehe - horizont); };
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(150, 140, 130));
    // The track bed: 4 pixels wide at the horizon, widening to 170 at the bottom edge.
    maler.drawPolygon(
        QPolygonF{{mitte - 2, horizont}, {mitte + 2, horizont}, {mitte + 85, hoehe}, {mitte - 85, hoehe}});
    constexpr double spur = 50;
    maler.setPen(QPen(QColor(95, 70, 45), 2));
    // Multiplying t by 1.3 crowds the sleepers towards the horizon: 13 of them, from t = 0.04 up
    // to about 0.93 (y of about 116). At 1.3 times spur they reach 30% beyond the rails on each
    // side.
    for (double t = 0.04; t < 1; t *= 1.3)
        maler.drawLine(QPointF(mitte - 1.3 * spur * t, unten(t)), QPointF(mitte + 1.3 * spur * t, unten(t)));
    maler.setPen(QPen(QColor(70, 70, 75), 2));
    // The two rails run from the vanishing point to 50 pixels either side of the middle at the
    // bottom edge.
    for (const double seite : {-1.0, 1.0})
        maler.drawLine(QPointF(mitte, horizont), QPointF(mitte + seite * spur, hoehe));
    maler.setPen(QPen(Qt::darkGray, 3));
    // The mast stands at x = 200, to the right of the track; the signal head and lamp below sit on
    // it.
    maler.drawLine(QPointF(200, 112), QPointF(200, 45));
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(30, 30, 30));
    maler.drawRoundedRect(QRectF(193, 26, 14, 26), 3, 3);
    maler.setBrush(QColor(40, 220, 90));
    maler.drawEllipse(QPointF(200, 33), 4, 4);
    return bild;
}

} // namespace

// The dialog is the parent of every label and link, so Qt deletes them along with it.
TFormInfo::TFormInfo(const std::string& Grafikangabe, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Info"));
    ImageTavo = new QLabel(this);
    ImageTavo->setPixmap(produktbild());
    ImageTavo->hide();
    auto* titel = new QLabel(QStringLiteral("Tavo Fahrsimulator"), this);
    QFont gross = titel->font();
    // Doubles whatever point size the label's font already has.
    gross.setPointSize(gross.pointSize() * 2);
    gross.setBold(true);
    titel->setFont(gross);

    LabelVersion = new QLabel(QStringLiteral("Version 2.3"), this);
    LabelVersionGenau = new QLabel(
        QStringLiteral("(Ausgabe: ") + QString::fromStdString(ProgrammVersion()) + QStringLiteral(")"), this);
    LabelWinVersion = new QLabel(QString::fromStdString(WindowsVersion()), this);
    // The 3D view draws through OpenGL here: its driver's version and renderer stand in this line.
    LabelDirectXVersion = new QLabel(QStringLiteral("OpenGL-Version: ") +
                                         (Grafikangabe.empty() ? QStringLiteral("- Nicht ermittelbar -")
                                                               : QString::fromStdString(Grafikangabe)),
                                     this);
    LabelCPUTakt = new QLabel(QStringLiteral("CPU-Takt: s. Fahrzeug-Editor"), this);
    // These are the three lines the "System" link toggles; they start hidden.
    for (QLabel* label : {LabelWinVersion, LabelDirectXVersion, LabelCPUTakt}) {
        label->setAlignment(Qt::AlignRight);
        label->hide();
    }

    LabelQVLink1 = new TLabelQVLink(QStringLiteral("Beenden"), this);
    LabelQVLink4 = new TLabelQVLink(QStringLiteral("System"), this);
    connect(LabelQVLink1, &TLabelQVLink::geklickt, this, &QDialog::accept);
    // Each line is flipped on its own, but all three start hidden and always flip together, so
    // they stay in step.
    connect(LabelQVLink4, &TLabelQVLink::geklickt, this, [this] {
        for (QLabel* label : {LabelWinVersion, LabelDirectXVersion, LabelCPUTakt})
            label->setHidden(!label->isHidden());
    });

    auto* links = new QHBoxLayout;
    links->addWidget(LabelQVLink4);
    links->addStretch(1);
    links->addWidget(LabelQVLink1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ImageTavo, 0, Qt::AlignHCenter);
    for (QWidget* w : std::initializer_list<QWidget*>{titel, LabelVersion, LabelVersionGenau, LabelWinVersion,
                                                      LabelDirectXVersion, LabelCPUTakt})
        layout->addWidget(w);
    layout->addLayout(links);
    // Keeps the dialog at its layout's size hint, so showing or hiding the system lines resizes
    // the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace tavo
