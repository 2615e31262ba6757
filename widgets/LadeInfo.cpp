#include "widgets/LadeInfo.h"

#include "platform/PathResolver.h"
#include "widgets/FileLbl.h"
#include "widgets/HtmlView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>
#include <system_error>

namespace tavo {
namespace {

namespace fs = std::filesystem;

constexpr int kBreite = 403;
constexpr int kHoehe = 94;
constexpr int kHoeheMitReadme = 382;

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
    setFixedSize(kBreite, kHoehe);

    Label1 = new QLabel(QStringLiteral("Landschaft wird geladen, bitte warten!"), this);
    QFont gross(QStringLiteral("Arial"));
    gross.setStyleHint(QFont::SansSerif);
    gross.setPixelSize(18);
    Label1->setFont(gross);
    Label1->setGeometry(8, 8, kBreite - 16, 24);

    dfsExtProgressBar = new QProgressBar(this);
    dfsExtProgressBar->setRange(0, 0);
    dfsExtProgressBar->setTextVisible(false);
    dfsExtProgressBar->setGeometry(8, 36, kBreite - 16, 16);

    LabelDatei = new TFileLabel(this);
    LabelDatei->setDirection(TDirection::drFromLeft);
    LabelDatei->setGeometry(1, 56, 401, 16);

    LabelAutor = new QLabel(this);
    LabelAutor->setGeometry(8, 74, kBreite - 16, 16);

    htmlLiteReadme = new HtmlView(this);
    QFont serif(QStringLiteral("Times New Roman"), 10);
    serif.setStyleHint(QFont::Serif);
    htmlLiteReadme->document()->setDefaultFont(serif);
    htmlLiteReadme->setGeometry(1, 108, kBreite - 2, 0);
    htmlLiteReadme->hide();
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
    setMinimumSize(kBreite, kHoehe);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width(), kHoeheMitReadme);
    htmlLiteReadme->show();
    return true;
}

void TFormLadeInfo::KleinSchliessen() {
    close();
    htmlLiteReadme->hide();
    htmlLiteReadme->clear();
    fensterArt(kKlein);
    setFixedSize(kBreite, kHoehe);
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
    htmlLiteReadme->setGeometry(1, 108, width() - 2, std::max(0, height() - 110));
}

} // namespace tavo
