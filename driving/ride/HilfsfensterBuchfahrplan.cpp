/*
 * Shows the driven train's timetable booklet, an image file that BuchfahrplanDatei names, in a
 * scroll area beneath a line of length and brake figures. ZugZeigen and ZugLeeren set what
 * ImageBuchfahrplan holds. The copy, save and print paths all read the picture back from that
 * label's pixmap, so each acts on what was shown last. Saving asks the replaceable
 * speicherortWaehlen for a path, by default Qt's save dialog. A filter on the viewport takes over
 * the mouse wheel.
 */
#include "driving/ride/HilfsfensterBuchfahrplan.h"

#include "driving/ride/FahrtinfoFenster.h"
#include "model/train/Zug.h"
#include "platform/UserDialogs.h"
#include "widgets/BuchfahrplanBild.h"
#include "widgets/Dateidialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace tavo {
namespace {

// The booklet is printed at 38 picture pixels per centimetre.
constexpr double kPixelJeZentimeter = 38;

const char* bremsstellungsName(std::uint8_t stellung) {
    static const char* const namen[] = {"G", "P", "R", "R+Mg", "P+Mg"};
    // Positions 0 to 4 pick a name; any larger value gives an empty string, so the label shows
    // empty parentheses.
    return stellung < 5 ? namen[stellung] : "";
}

int gerundet(double x) {
    // std::nearbyint rounds in the current rounding mode, by default to nearest with halves to
    // even: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(x));
}

} // namespace

QRect Druckrechteck(QSize bild, int dpiX, int dpiY) {
    // dpi / 2.54 is dots per centimetre, and dividing by 38 gives dots per picture pixel. A 380 x
    // 760 picture at 600 dpi gives about 6.216, so the corners fall at (236, 472) and (2126,
    // 4252). QRect's two-point form includes its bottom right point, hence the minus one.
    const double fx = dpiX / 2.54 / kPixelJeZentimeter;
    const double fy = dpiY / 2.54 / kPixelJeZentimeter;
    const int links = gerundet(0.1 * bild.width() * fx);
    const int oben = gerundet(0.1 * bild.height() * fy);
    const int rechts = gerundet(0.9 * bild.width() * fx);
    const int unten = gerundet(0.9 * bild.height() * fy);
    return QRect(QPoint(links, oben), QPoint(rechts - 1, unten - 1));
}

TFormBuchfahrplan::TFormBuchfahrplan(Programmordner programmverzeichnis, QWidget* eltern)
    : QWidget(eltern, Qt::Tool | Qt::WindowStaysOnTopHint), programm_(std::move(programmverzeichnis)) {
    setWindowTitle(QStringLiteral("Buchfahrplan"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    LabelBrHLaenge = new QLabel(this);
    layout->addWidget(LabelBrHLaenge);
    ScrollBoxFahrplan = new QScrollArea(this);
    ScrollBoxFahrplan->setFrameShape(QFrame::NoFrame);
    ScrollBoxFahrplan->setBackgroundRole(QPalette::Base);
    QPalette weiss = ScrollBoxFahrplan->palette();
    weiss.setColor(QPalette::Base, Qt::white);
    ScrollBoxFahrplan->setPalette(weiss);
    // Created without a parent; setWidget hands it to the scroll area.
    ImageBuchfahrplan = new QLabel;
    ImageBuchfahrplan->setToolTip(QStringLiteral("Rechte Maus: Bild speichern"));
    ImageBuchfahrplan->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBoxFahrplan->setWidget(ImageBuchfahrplan);
    layout->addWidget(ScrollBoxFahrplan);
    // The filter goes on the viewport because the viewport is the widget that the wheel events
    // reach.
    ScrollBoxFahrplan->viewport()->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("In Zwischenablage kopieren")), &QAction::triggered, this,
            [this] { InZwischenablagekopieren1Click(); });
    connect(PopupMenu1->addAction(QStringLiteral("In Datei speichern")), &QAction::triggered, this,
            [this] { InDateispeichern1Click(); });
    ScrollBoxFahrplan->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBoxFahrplan, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& ort) { PopupMenu1->popup(ScrollBoxFahrplan->mapToGlobal(ort)); });
    speicherortWaehlen = [this] { return speichernDialog(); };
    resize(420, 560);
}

bool TFormBuchfahrplan::ZugZeigen(const TZug& zug) {
    LabelBrHLaenge->setText(QString::fromStdString("Länge " + std::to_string(gerundet(zug.Laenge)) +
                                                   " m   BrH " + std::to_string(zug.Bremshundertstel) + " (" +
                                                   bremsstellungsName(zug.Bremse1.Bremsstellung) + ")"));
    const std::filesystem::path datei = BuchfahrplanDatei(programm_, zug);
    QImage bild;
    // The || skips load when the file is absent, so only an existing file that cannot be read
    // gives false. Either way bild is then null, and resizing the label to its 0 x 0 size leaves
    // the scroll area nothing to scroll.
    const bool gelesen = !std::filesystem::exists(datei) || bild.load(QString::fromStdString(datei.string()));
    ImageBuchfahrplan->setPixmap(QPixmap::fromImage(bild));
    ImageBuchfahrplan->resize(bild.size());
    if (!gelesen)
        meldung("Buchfahrplan konnte nicht geladen werden", MessageIcon::Error);
    return gelesen;
}

void TFormBuchfahrplan::ZugLeeren() {
    LabelBrHLaenge->clear();
    ImageBuchfahrplan->clear();
    // clear alone would keep the label's old size, and the scroll bars with it.
    ImageBuchfahrplan->resize(0, 0);
}

void TFormBuchfahrplan::Drucken(QPrinter& drucker) const {
    const QPixmap bild = ImageBuchfahrplan->pixmap();
    drucker.setDocName(QStringLiteral("Tavo - Buchfahrplan"));
    // The painter starts the print job here and ends it when it is destroyed on return.
    QPainter maler(&drucker);
    maler.drawPixmap(Druckrechteck(bild.size(), drucker.logicalDpiX(), drucker.logicalDpiY()), bild);
}

void TFormBuchfahrplan::InZwischenablagekopieren1Click() const {
    QApplication::clipboard()->setImage(ImageBuchfahrplan->pixmap().toImage());
}

// A failed save is told, as every other save tells it; an existing file is replaced only by a whole one.
void TFormBuchfahrplan::InDateispeichern1Click() const {
    const QImage bild = ImageBuchfahrplan->pixmap().toImage();
    if (bild.isNull()) {
        meldung("Es ist kein Buchfahrplan geladen, der gespeichert werden könnte.", MessageIcon::Information);
        return;
    }
    const auto ziel = speicherortWaehlen();
    if (!ziel)
        return;
    QSaveFile datei(QString::fromStdString(ziel->string()));
    // The chain stops at the first failure. A QSaveFile destroyed without commit leaves the target
    // as it was. All three failures give the same message with the chosen path.
    if (!datei.open(QIODevice::WriteOnly) || !bild.save(&datei, "BMP") || !datei.commit())
        meldung("Der Buchfahrplan konnte nicht gespeichert werden: " + ziel->string(), MessageIcon::Error);
}

std::optional<std::filesystem::path> TFormBuchfahrplan::speichernDialog() const {
    // QFileDialog wants a non-const parent; the cast only lets this const method place the dialog
    // over the window.
    QFileDialog dialog(const_cast<TFormBuchfahrplan*>(this),
                       QStringLiteral("Buchfahrplan als Bitmap speichern"));
    DateidialogEinrichten(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Bitmaps (*.bmp)"));
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.selectFile(QStringLiteral("Buchfahrplan.bmp"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

void TFormBuchfahrplan::keyPressEvent(QKeyEvent* ereignis) {
    if (ereignis->key() == Qt::Key_F6)
        close();
    else
        HauptfensterNachVorn(hauptfenster_);
    ereignis->accept();
}

// The wheel scrolls by its own measure, not the scroll box's: one step of 120 away from the user scrolls
// 24 pixels up.
bool TFormBuchfahrplan::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != ScrollBoxFahrplan->viewport() || ereignis->type() != QEvent::Wheel)
        return QWidget::eventFilter(objekt, ereignis);
    const auto* rad = static_cast<QWheelEvent*>(ereignis);
    QScrollBar* senkrecht = ScrollBoxFahrplan->verticalScrollBar();
    // Returning true keeps the scroll area from also scrolling by its own step. A fine wheel's 60
    // scrolls 12 pixels up, and a step toward the user, -120, scrolls 24 down. QScrollBar clamps
    // the new value to its range.
    senkrecht->setValue(senkrecht->value() - gerundet(rad->angleDelta().y() / 5.0));
    return true;
}

} // namespace tavo
