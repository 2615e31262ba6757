#include "widgets/LadeInfo.h"

#include "platform/PathResolver.h"
#include "widgets/FileLbl.h"
#include "widgets/HtmlView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <system_error>

namespace tavo {
namespace {

namespace fs = std::filesystem;

// The design's sizes; a larger font makes the window as large as its texts need.
constexpr int kBreite = 403;
constexpr int kHoehe = 94;
constexpr int kHoeheMitReadme = 382;
// The readme lies below the small window's area, one pixel in from the sides.
constexpr int kReadmeAbstand = 14;

const Qt::WindowFlags kKlein =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;
const Qt::WindowFlags kMitReadme = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                   Qt::WindowStaysOnTopHint;

// The entry of `folder` called `name` in any case, as Windows would have found it.
std::optional<fs::path> eintrag(const fs::path& folder, const std::string& name) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (PathResolver::foldCase(entry.path().filename().string()) == name && entry.is_regular_file(error))
            return entry.path();
    return std::nullopt;
}

} // namespace

TFormLadeInfo::TFormLadeInfo(QWidget* parent) : QDialog(parent, kKlein) {
    setWindowTitle(QStringLiteral("Bitte warten."));

    // What the small window shows, one below the other; the readme goes below it when there is one.
    kopf_ = new QWidget(this);
    auto* spalte = new QVBoxLayout(kopf_);
    spalte->setContentsMargins(8, 8, 8, 4);
    spalte->setSpacing(4);
    Label1 = new QLabel(QStringLiteral("Landschaft wird geladen, bitte warten!"), kopf_);
    QFont gross(QStringLiteral("Arial"));
    gross.setStyleHint(QFont::SansSerif);
    gross.setPixelSize(18);
    Label1->setFont(gross);
    spalte->addWidget(Label1);

    dfsExtProgressBar = new QProgressBar(kopf_);
    dfsExtProgressBar->setRange(0, 0);
    dfsExtProgressBar->setTextVisible(false);
    dfsExtProgressBar->setFixedHeight(16);
    spalte->addWidget(dfsExtProgressBar);

    LabelDatei = new TFileLabel(kopf_);
    LabelDatei->setDirection(TDirection::drFromLeft);
    spalte->addWidget(LabelDatei);

    LabelAutor = new QLabel(kopf_);
    spalte->addWidget(LabelAutor);
    spalte->addStretch(1);

    htmlLiteReadme = new HtmlView(this);
    QFont serif(QStringLiteral("Times New Roman"), 10);
    serif.setStyleHint(QFont::Serif);
    htmlLiteReadme->document()->setDefaultFont(serif);
    htmlLiteReadme->hide();
    setFixedSize(klein());
}

QSize TFormLadeInfo::klein() const {
    return kopf_->minimumSizeHint().expandedTo(QSize(kBreite, kHoehe));
}

void TFormLadeInfo::setMaximum(int maximum) {
    maximum_ = std::max(0, maximum);
    position_ = std::min(position_, maximum_);
    balkenZeigen();
}

void TFormLadeInfo::setPosition(int position) {
    position_ = std::clamp(position, 0, maximum_);
    balkenZeigen();
}

void TFormLadeInfo::step() {
    if (position_ >= maximum_)
        return;
    ++position_;
    balkenZeigen();
}

// A landscape places thousands of small files, each with its own bar from 0 to its end, and a progress bar
// paints itself at once on most changes: the changes wait for the next pass of the event loop, which the
// load grants a few times a second, and only the latest is painted.
void TFormLadeInfo::balkenZeigen() {
    if (balkenAusstehend_)
        return;
    balkenAusstehend_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            balkenAusstehend_ = false;
            dfsExtProgressBar->setRange(0, std::max(1, maximum_));
            dfsExtProgressBar->setValue(position_);
        },
        Qt::QueuedConnection);
}

// The label is painted with the bar, in the event loop's next pass.
void TFormLadeInfo::setFileLabel(const std::string& name) {
    LabelDatei->setFileName(name);
}

bool TFormLadeInfo::ReadmeZeigen(const fs::path& streckenverzeichnis) {
    bool geladen = false;
    if (const auto htm = eintrag(streckenverzeichnis, "readme.htm"))
        geladen = htmlLiteReadme->loadHtmlFile(*htm);
    else if (const auto txt = eintrag(streckenverzeichnis, "readme.txt"))
        geladen = htmlLiteReadme->loadTextFile(*txt);
    if (!geladen)
        return false;
    fensterArt(kMitReadme);
    setMinimumSize(klein());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width(), klein().height() - kHoehe + kHoeheMitReadme);
    htmlLiteReadme->show();
    return true;
}

void TFormLadeInfo::KleinSchliessen() {
    close();
    htmlLiteReadme->hide();
    htmlLiteReadme->clear();
    fensterArt(kKlein);
    setFixedSize(klein());
}

void TFormLadeInfo::fensterArt(Qt::WindowFlags flags) {
    // A window shown again after its flags change, as the window system only reads them on showing.
    const bool sichtbar = isVisible();
    setWindowFlags(flags);
    if (sichtbar)
        show();
}

void TFormLadeInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setPosition(0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormLadeInfo::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int kopfhoehe = klein().height();
    kopf_->setGeometry(0, 0, width(), kopfhoehe);
    htmlLiteReadme->setGeometry(1, kopfhoehe + kReadmeAbstand, width() - 2,
                                std::max(0, height() - kopfhoehe - kReadmeAbstand - 2));
}

} // namespace tavo
