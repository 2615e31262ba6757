/*
 * Puts the driving frame's connections onto Qt widgets. The file dialog returns the chosen path,
 * or nothing on cancel, and remembers the route check box across openings in checkboxJN_. The
 * loading display turns the hourglass into an override cursor and registers the loading window as
 * the readers' progress while it is shown. The frame timer counts its firings to measure the frame
 * rate before it runs the frame in its slot. The booklet drawer draws, reduces to one bit and
 * saves.
 */
#include "driving/frame/QtFahrbetriebAnschluesse.h"

#include "platform/LoadingProgress.h"
#include "widgets/BuchfahrplanBild.h"
#include "widgets/Dateidialog.h"
#include "widgets/LadeInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace tavo {

std::optional<std::filesystem::path> QtDateiAuswahl::oeffnen(Art art, const std::filesystem::path& ordner) {
    const bool strecke = art == Art::Strecke;
    QFileDialog dialog(
        eltern_, strecke ? QStringLiteral("Strecke öffnen") : QStringLiteral("Fahrplan öffnen"),
        QString::fromStdString(ordner.string()),
        strecke ? QStringLiteral("Strecken (*.str *.STR)") : QStringLiteral("Fahrpläne (*.fpl *.FPL)"));
    DateidialogEinrichten(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QCheckBox* weichenSound = nullptr;
    // Qt's own dialog lays its controls out in a grid; the check box goes in a row of its own below them.
    if (auto* raster = qobject_cast<QGridLayout*>(dialog.layout()); strecke && raster) {
        // Created without a parent: the layout hands it to the dialog, so it is freed with the
        // dialog and can still be read after exec.
        weichenSound =
            new QCheckBox(QStringLiteral("Weichen-Sound bei Tavo 1.1-Strecken (längere Ladezeit)"));
        weichenSound->setChecked(checkboxJN_);
        raster->addWidget(weichenSound, raster->rowCount(), 0, 1, raster->columnCount());
    }
    // An accepted dialog with no selected file counts as a cancel.
    const bool gewaehlt = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Kept however the dialog closes, for the next opening and for routes opened from the recent list.
    if (weichenSound)
        checkboxJN_ = weichenSound->isChecked();
    if (!gewaehlt)
        return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

void QtLadeanzeige::sanduhrAn() {
    // Qt stacks override cursors, so each call needs exactly one restore. A timetable loaded
    // inside a route load holds two hourglasses, and both are taken back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtLadeanzeige::sanduhrAus() {
    QApplication::restoreOverrideCursor();
}

void QtLadeanzeige::ladefensterZeigen() {
    fenster_.LabelAutor->clear();
    fenster_.show();
    // Paints at once, because the load that follows keeps the event loop from painting the window.
    fenster_.repaint();
    installLoadingProgress(&fenster_);
}

bool QtLadeanzeige::readmeZeigen(const std::filesystem::path& streckenverzeichnis) {
    return fenster_.ReadmeZeigen(streckenverzeichnis);
}

void QtLadeanzeige::ladefensterSchliessen() {
    // Progress reporting stops before the window closes, so no reader reports into a closed
    // window.
    installLoadingProgress(nullptr);
    fenster_.KleinSchliessen();
}

QtBildtaktgeber::QtBildtaktgeber(QObject* eltern) : QObject(eltern) {
    // Created off with 1000 ms, as the frame timer always started.
    timer_.setInterval(1000);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &QtBildtaktgeber::ausloesen);
}

void QtBildtaktgeber::setAktiv(bool aktiv) {
    // Repeated calls with the same state leave the running timer and its measurement alone.
    if (aktiv == timer_.isActive())
        return;
    if (aktiv) {
        // Measuring starts afresh at each start, so a paused stretch does not lower the first
        // rate.
        ausloesungen_ = 0;
        messbeginn_ = std::chrono::steady_clock::now();
        timer_.start();
    } else {
        timer_.stop();
    }
}

void QtBildtaktgeber::setIntervall(int millisekunden) {
    if (timer_.interval() != millisekunden)
        timer_.setInterval(std::max(0, millisekunden));
}

void QtBildtaktgeber::ausloesen() {
    ++ausloesungen_;
    const auto jetzt = std::chrono::steady_clock::now();
    const auto vergangen = std::chrono::duration_cast<std::chrono::milliseconds>(jetzt - messbeginn_).count();
    // The rate changes only once a second has passed. Until then the last value stays, which is 0
    // before the first full second. For example, 57 firings in 1020 ms give lround(55.88) = 56.
    if (vergangen >= 1000) {
        bildrate_ = static_cast<int>(std::lround(ausloesungen_ * 1000.0 / static_cast<double>(vergangen)));
        ausloesungen_ = 0;
        messbeginn_ = jetzt;
    }
    // The frame runs only while a function is set in the slot.
    if (const std::function<void()>& einBild = bild.get())
        einBild();
}

void QtBuchfahrplanzeichner::zeichnen(const TBuchfahrplan& buchfahrplan, const std::string& schrift,
                                      const std::filesystem::path& datei) {
    BuchfahrplanBildSpeichern(EinBitBild(BuchfahrplanZeichnen(buchfahrplan, QString::fromStdString(schrift))),
                              datei);
}

QImage EinBitBild(const QImage& bild) {
    // Converted to RGB32 so that each pixel can be read as one QRgb, whatever format it came in.
    const QImage quelle = bild.convertToFormat(QImage::Format_RGB32);
    QImage ergebnis(quelle.size(), QImage::Format_Mono);
    ergebnis.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Index 0 is black, so the picture starts all black and only pure white pixels are set.
    ergebnis.fill(0);
    for (int y = 0; y < quelle.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(quelle.constScanLine(y));
        uchar* ziel = ergebnis.scanLine(y);
        for (int x = 0; x < quelle.width(); ++x)
            if ((zeile[x] & 0xFFFFFF) == 0xFFFFFF)
                ziel[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
    }
    return ergebnis;
}

} // namespace tavo
