/*
 * Shows the ride's texts in a frameless, always-on-top strip of two rows of fields. The user can
 * drag it within the screen and close it with a drawn button. TexteZeigen and ZugLeeren write the
 * fields; mousePressEvent records the grabbed point, and mouseMoveEvent moves the window to keep
 * that point under the cursor. The close button is two stacked labels whose mouse events
 * eventFilter takes over, hiding the upper one while it is pressed. Showing the strip or typing in
 * it calls HauptfensterNachVorn with the window given to HauptfensterSetzen.
 */
#include "driving/ride/Schummelfenster.h"

#include "driving/ride/FahrtinfoFenster.h"
#include "driving/ride/FahrtinfoTexte.h"

#include "widgets/Fensterlayout.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace tavo {
namespace {

// The design's size; a text longer than its field widens the strip.
constexpr int kBreite = 766;
constexpr int kHoehe = 49;

// A field of the strip: as wide as its design gave it, or as its text needs.
class Feld : public QLabel {
public:
    Feld(int entwurf, const char* hinweis, QWidget* eltern) : QLabel(eltern), entwurf_(entwurf) {
        setToolTip(QString::fromUtf8(hinweis));
    }
    // The width is at least the design's and the height is the text's. A field designed 90 wide
    // whose text needs 130 pixels asks for 130 and widens the strip. The same size serves as the
    // minimum, so the layout cannot squeeze a field below it.
    QSize sizeHint() const override { return QLabel::sizeHint().expandedTo(QSize(entwurf_, 0)); }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int entwurf_;
};

// The close button's two looks, 16 x 14: a cross raised, and the same sunken.
QPixmap schliessknopf(bool gedrueckt) {
    // Light top and left edges over dark bottom and right ones look raised. The pressed look swaps
    // them and moves the cross one pixel down and right.
    QPixmap bild(16, 14);
    bild.fill(QColor(192, 192, 192));
    QPainter p(&bild);
    p.setPen(gedrueckt ? Qt::darkGray : Qt::white);
    p.drawLine(0, 0, 15, 0);
    p.drawLine(0, 0, 0, 13);
    p.setPen(gedrueckt ? Qt::white : Qt::darkGray);
    p.drawLine(15, 0, 15, 13);
    p.drawLine(0, 13, 15, 13);
    const int v = gedrueckt ? 1 : 0;
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(4 + v, 3 + v, 11 + v, 10 + v);
    p.drawLine(11 + v, 3 + v, 4 + v, 10 + v);
    return bild;
}

} // namespace

TFormSchummelfenster::TFormSchummelfenster(QWidget* eltern)
    : QWidget(eltern, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Schummelfenster"));
    setAutoFillBackground(true);
    QPalette silber = palette();
    silber.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silber);
    move(0, 0);

    // Two rows of fields, as wide as designed: speeds, acceleration and the next stop above, the signal,
    // a forced stop, the frame rate and the protection below.
    Labelvmax = new Feld(90, "Aktuelle Höchstgeschwindigkeit", this);
    LabelvMAxAnk = new Feld(180, "Angekündigte Höchstgeschwindigkeit", this);
    LabelBschl = new Feld(100, "Beschleunigung", this);
    LabelNaechsterReisehalt = new Feld(300, "Nächster Planhalt", this);
    LabelFahrwegBis = new Feld(300, "Plan-Fahrweg frei bis:", this);
    // While hidden it stays in the top row but takes no room there.
    LabelFahrwegBis->hide();
    LabelZugfolgestelle = new Feld(180, "Aktuelle Zugfolgestelle", this);
    LabelZwangshalt = new Feld(320, "", this);
    QPalette rot = LabelZwangshalt->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    LabelZwangshalt->setPalette(rot);
    QFont gross = LabelZwangshalt->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.3);
    LabelZwangshalt->setFont(gross);
    LabelLast = new Feld(110, "", this);
    LabelAutopilot = new Feld(134, "", this);

    auto* knopf = new QWidget(this);
    knopf->setFixedSize(16, 14);
    Image2 = new QLabel(knopf);
    Image2->setPixmap(schliessknopf(true));
    Image2->setGeometry(0, 0, 16, 14);
    // Made after Image2, so as the later sibling it is drawn above it.
    Image1 = new QLabel(knopf);
    Image1->setPixmap(schliessknopf(false));
    Image1->setGeometry(0, 0, 16, 14);

    auto* oben = new QHBoxLayout;
    for (QWidget* feld : std::initializer_list<QWidget*>{Labelvmax, LabelvMAxAnk, LabelBschl,
                                                         LabelNaechsterReisehalt, LabelFahrwegBis})
        oben->addWidget(feld);
    // The stretch keeps the button at the row's right end.
    oben->addStretch(1);
    oben->addWidget(knopf, 0, Qt::AlignTop);
    auto* unten = new QHBoxLayout;
    for (QWidget* feld :
         std::initializer_list<QWidget*>{LabelZugfolgestelle, LabelZwangshalt, LabelLast, LabelAutopilot})
        unten->addWidget(feld);
    unten->addStretch(1);
    for (QHBoxLayout* zeile : {oben, unten})
        zeile->setSpacing(4);
    auto* zeilen = new QVBoxLayout(this);
    zeilen->setContentsMargins(6, 3, 3, 3);
    zeilen->setSpacing(2);
    zeilen->addLayout(oben);
    zeilen->addLayout(unten);
    MindestgroesseHalten(*this, {kBreite, kHoehe});
    Image1->installEventFilter(this);
    // The pressed look is all the button there is while the normal look is hidden.
    Image2->installEventFilter(this);
}

void TFormSchummelfenster::TexteZeigen(const SchummelTexte& t) {
    Labelvmax->setText(QString::fromStdString(t.vmax));
    LabelvMAxAnk->setText(QString::fromStdString(t.vmaxAnk));
    LabelNaechsterReisehalt->setText(QString::fromStdString(t.NaechsterReisehalt));
    LabelFahrwegBis->setText(QString::fromStdString(t.FahrwegBis));
    LabelBschl->setText(QString::fromStdString(t.Bschl));
    LabelAutopilot->setText(QString::fromStdString(t.Autopilot));
}

void TFormSchummelfenster::ZugLeeren() {
    // The six fields TexteZeigen writes are filled from a default SchummelTexte, and the signal
    // and forced-stop fields are cleared here. LabelLast is left as it is.
    TexteZeigen({});
    LabelZugfolgestelle->clear();
    LabelZwangshalt->clear();
}

void TFormSchummelfenster::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    HauptfensterNachVorn(hauptfenster_);
}

void TFormSchummelfenster::keyPressEvent(QKeyEvent* ereignis) {
    HauptfensterNachVorn(hauptfenster_);
    ereignis->accept();
}

void TFormSchummelfenster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    // A one-pixel outline of rect() itself would fall one pixel past the right and bottom edges.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TFormSchummelfenster::mousePressEvent(QMouseEvent* ereignis) {
    if (ereignis->button() == Qt::LeftButton)
        druckpunkt_ = ereignis->position().toPoint();
}

void TFormSchummelfenster::mouseMoveEvent(QMouseEvent* ereignis) {
    if (!(ereignis->buttons() & Qt::LeftButton))
        return;
    const QPoint punkt = ereignis->position().toPoint();
    const QScreen* schirm = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect flaeche = schirm ? schirm->geometry() : QRect(0, 0, kBreite, kHoehe);
    // The window position plus the cursor's offset from the grabbed point keeps that point under
    // the cursor, and the bounds keep the whole strip on the screen. On a 1920 x 1080 screen at
    // the origin, a strip 766 wide stops at x 1154, as 1919 + 1 - 766 = 1154.
    const int links =
        std::clamp(x() + punkt.x() - druckpunkt_.x(), flaeche.left(), flaeche.right() + 1 - width());
    const int oben =
        std::clamp(y() + punkt.y() - druckpunkt_.y(), flaeche.top(), flaeche.bottom() + 1 - height());
    move(links, oben);
}

bool TFormSchummelfenster::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != Image1 && objekt != Image2)
        return QWidget::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton)
            Image1->hide();
        return true;
    case QEvent::MouseButtonRelease: {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (maus->button() != Qt::LeftButton)
            return true;
        Image1->show();
        // A click is a release over the button that was pressed.
        if (Image2->rect().contains(Image2->mapFromGlobal(maus->globalPosition().toPoint())))
            close();
        return true;
    }
    default:
        // Other events of the two labels go on to them unchanged.
        return false;
    }
}

} // namespace tavo
