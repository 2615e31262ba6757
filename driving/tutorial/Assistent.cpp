#include "driving/tutorial/Assistent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace tavo {
namespace {

constexpr int kViewerOben = 51;
constexpr int kViewerRandUnten = 57;

// The glyphs of the two page buttons: the flags of the pages' languages.
QIcon flagge(bool deutsch) {
    QPixmap bild(24, 16);
    QPainter maler(&bild);
    if (deutsch) {
        const QColor streifen[] = {Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)};
        for (int i = 0; i < 3; ++i)
            maler.fillRect(0, i * 16 / 3, 24, 16 / 3 + 1, streifen[i]);
    } else {
        maler.fillRect(bild.rect(), QColor(1, 33, 105));
        maler.setPen(QPen(Qt::white, 4));
        maler.drawLine(0, 0, 24, 16);
        maler.drawLine(0, 16, 24, 0);
        maler.fillRect(9, 0, 6, 16, Qt::white);
        maler.fillRect(0, 5, 24, 6, Qt::white);
        maler.fillRect(10, 0, 4, 16, QColor(200, 16, 46));
        maler.fillRect(0, 6, 24, 4, QColor(200, 16, 46));
    }
    maler.end();
    return QIcon(bild);
}

} // namespace

TFormAssistent::TFormAssistent(Programmordner programmverzeichnis, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), programm_(std::move(programmverzeichnis)) {
    setWindowTitle(QStringLiteral("Assistent"));
    resize(305, 600);

    Label1 = new QLabel(QStringLiteral("F2: Pause ein/aus"), this);
    QFont fett = Label1->font();
    fett.setBold(true);
    Label1->setFont(fett);
    Label1->setGeometry(8, 4, 200, 18);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setIcon(flagge(true));
    SpeedButton1->setToolTip(QStringLiteral("Deutsch"));
    SpeedButton1->setGeometry(8, 24, 32, 24);
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setIcon(flagge(false));
    SpeedButton2->setToolTip(QStringLiteral("English"));
    SpeedButton2->setGeometry(42, 24, 32, 24);
    BitBtnZurueck = new QPushButton(QStringLiteral("Zurück"), this);
    BitBtnZurueck->setGeometry(100, 24, 80, 24);
    BitBtnVor = new QPushButton(QStringLiteral("Vor"), this);
    BitBtnVor->setGeometry(184, 24, 80, 24);

    htmlLite1 = new QTextBrowser(this);
    htmlLite1->document()->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 9));
    // Links are followed here, inside the program's pages; a page never opens anything outside.
    htmlLite1->setOpenLinks(false);

    connect(SpeedButton1, &QToolButton::clicked, this, &TFormAssistent::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormAssistent::SpeedButton2Click);
    connect(BitBtnZurueck, &QPushButton::clicked, this, &TFormAssistent::BitBtnZurueckClick);
    connect(BitBtnVor, &QPushButton::clicked, this, &TFormAssistent::BitBtnVorClick);
    connect(htmlLite1, &QTextBrowser::anchorClicked, this, &TFormAssistent::htmlLite1HotSpotClick);
    connect(htmlLite1, &QTextBrowser::historyChanged, this, &TFormAssistent::PositionMerken);

    // Every key typed here is meant for the driving: it brings the main window forward.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);

    KnoepfeAktualisieren();
}

void TFormAssistent::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    SpeedButton1Click();
    resizeEvent(nullptr);
}

void TFormAssistent::resizeEvent(QResizeEvent* event) {
    if (event)
        QWidget::resizeEvent(event);
    htmlLite1->setGeometry(0, kViewerOben, width(), std::max(0, height() - kViewerRandUnten));
}

bool TFormAssistent::eventFilter(QObject* objekt, QEvent* event) {
    if (event->type() == QEvent::KeyPress && Hauptfensterhandle) {
        Hauptfensterhandle->raise();
        Hauptfensterhandle->activateWindow();
        return true;
    }
    return QWidget::eventFilter(objekt, event);
}

void TFormAssistent::KnoepfeAktualisieren() {
    BitBtnZurueck->setEnabled(VerlaufIndex > 0);
    BitBtnVor->setEnabled(VerlaufIndex < static_cast<int>(Verlauf.size()) - 1);
}

void TFormAssistent::PositionMerken() {
    const int position = htmlLite1->verticalScrollBar()->value();
    if (!Verlauf.empty() && Verlauf.back() == position)
        return;
    Verlauf.push_back(position);
    ++VerlaufIndex;
}

void TFormAssistent::AnkerAnspringen(const std::string& Anker) {
    PositionMerken();
    htmlLite1->scrollToAnchor(QString::fromStdString(Anker));
    PositionMerken();
    VerlaufIndex = static_cast<int>(Verlauf.size()) - 1;
    KnoepfeAktualisieren();
    if (isVisible())
        QApplication::beep();
}

void TFormAssistent::schrittImVerlauf(int richtung) {
    VerlaufIndex += richtung;
    if (VerlaufIndex >= 0 && VerlaufIndex < static_cast<int>(Verlauf.size())) {
        htmlLite1->verticalScrollBar()->setValue(Verlauf[static_cast<std::size_t>(VerlaufIndex)]);
        KnoepfeAktualisieren();
    }
    htmlLite1->setFocus();
}

void TFormAssistent::BitBtnZurueckClick() {
    schrittImVerlauf(-1);
}

void TFormAssistent::BitBtnVorClick() {
    schrittImVerlauf(+1);
}

void TFormAssistent::htmlLite1HotSpotClick(const QUrl& ziel) {
    PositionMerken();
    VerlaufIndex = static_cast<int>(Verlauf.size()) - 1;
    KnoepfeAktualisieren();
    // Only the pages' own anchors and files; a link to the outside stays where it is.
    if (!ziel.isRelative() && !ziel.isLocalFile())
        return;
    // After the click has been handled: the viewer puts its cursor on the link as the click ends, which
    // would scroll a jump made now back to the link.
    QTimer::singleShot(0, this, [this, ziel] {
        const QUrl seite = htmlLite1->source().resolved(ziel);
        if (seite.adjusted(QUrl::RemoveFragment) == htmlLite1->source().adjusted(QUrl::RemoveFragment)) {
            // A passage of the page shown: remembered as the viewer's history would remember it.
            htmlLite1->scrollToAnchor(seite.fragment());
            PositionMerken();
        } else {
            htmlLite1->setSource(seite);
        }
        // The position the link led to is an entry to go back from.
        KnoepfeAktualisieren();
    });
}

void TFormAssistent::SpeedButton1Click() {
    seiteLaden(kAssistentSeiteDeutsch);
}

void TFormAssistent::SpeedButton2Click() {
    seiteLaden(kAssistentSeiteEnglisch);
}

// The page's pictures load relative to the page itself, whatever folder is current.
void TFormAssistent::seiteLaden(const char* datei) {
    const auto pfad = programm_.datei(datei);
    if (!pfad) {
        htmlLite1->setHtml(QStringLiteral("<p>Die Seite %1 fehlt.</p>").arg(QString::fromUtf8(datei)));
        return;
    }
    htmlLite1->setSource(QUrl::fromLocalFile(QString::fromStdString(pfad->string())));
}

} // namespace tavo
