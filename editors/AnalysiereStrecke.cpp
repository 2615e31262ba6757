/*
 * Runs a long search synchronously inside Ausfuehren while this frameless, application-modal
 * window shows a busy bar. The search calls Fortsetzen as it goes, which pumps the event loop at
 * most every 30 ms. That lets the window repaint and lets the cancel button or Escape set the flag
 * that both methods return.
 */
#include "AnalysiereStrecke.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tavo {

namespace {

// Often enough for the window to follow the search, rarely enough not to slow it down.
constexpr qint64 kAnzeigeabstandMs = 30;

} // namespace

TFormAnalysiereStrecke::TFormAnalysiereStrecke(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowModality(Qt::ApplicationModal);
    auto* rahmen = new QFrame(this);
    rahmen->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rahmen->setLineWidth(3);
    Label1 = new QLabel(QStringLiteral("Strecke wird analysiert - bitte warten"), rahmen);
    LabelBfAkt = new QLabel(QStringLiteral("-"), rahmen);
    Animate1 = new QProgressBar(rahmen);
    Animate1->setTextVisible(false);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), rahmen);
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { abgebrochen_ = true; });

    auto* innen = new QVBoxLayout(rahmen);
    innen->addWidget(Label1);
    innen->addWidget(LabelBfAkt);
    innen->addWidget(Animate1);
    innen->addWidget(ButtonAbbrechen, 0, Qt::AlignRight);
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->addWidget(rahmen);
    setMinimumWidth(401);
}

bool TFormAnalysiereStrecke::Ausfuehren(const std::function<void()>& suche) {
    // processEvents inside Fortsetzen can deliver a click that calls Ausfuehren again; this guard
    // refuses it instead of nesting a second search.
    if (laeuft_)
        return false;
    laeuft_ = true;
    // A cancel left over from the last run would otherwise stop this one at its first Fortsetzen.
    abgebrochen_ = false;
    LabelBfAkt->setText(QStringLiteral("-"));
    // A range of nothing makes the bar run on its own: the animation starts with the window.
    Animate1->setRange(0, 0);
    // The size must be final before centring, because the move puts the window's centre on the
    // centre of the screen's free area.
    adjustSize();
    if (const QScreen* schirm = screen())
        move(schirm->availableGeometry().center() - rect().center());
    show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An invalid timer makes the next Fortsetzen pump events at once, so the window is painted
    // before the search starts.
    seitAnzeige_.invalidate();
    Fortsetzen({});
    suche();
    QApplication::restoreOverrideCursor();
    // A real range stops the running animation for the next show.
    Animate1->setRange(0, 1);
    hide();
    laeuft_ = false;
    return !abgebrochen_;
}

bool TFormAnalysiereStrecke::Fortsetzen(std::string_view Ort) {
    if (!Ort.empty())
        LabelBfAkt->setText(QString::fromUtf8(Ort.data(), static_cast<qsizetype>(Ort.size())));
    if (!seitAnzeige_.isValid() || seitAnzeige_.elapsed() >= kAnzeigeabstandMs) {
        QCoreApplication::processEvents();
        seitAnzeige_.start();
    }
    return !abgebrochen_;
}

void TFormAnalysiereStrecke::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        abgebrochen_ = true;
    else
        QWidget::keyPressEvent(event);
}

} // namespace tavo
