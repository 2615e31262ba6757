/*
 * Window for the written order. BefehlAnzeigen keeps the RTF, shows it converted to HTML, and
 * hands the focus straight back to the main window. Key presses on the window, the browser or its
 * viewport go back to the main window. A right click on the viewport saves the kept RTF to the
 * file that dateiWaehlen returns.
 */
#include "widgets/FormBefehlsformular.h"

#include "widgets/Dateidialog.h"
#include "widgets/RtfLeser.h"

#include "platform/UserDialogs.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <fstream>

namespace tavo {

namespace {

QString speicherdateiErfragen(QWidget* fenster) {
    QFileDialog dialog(fenster);
    DateidialogEinrichten(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("rtf"));
    dialog.selectFile(QStringLiteral("Signallogik.rtf"));
    dialog.setNameFilters({QStringLiteral("rtf-Datei (*.rtf)"), QStringLiteral("Alle Dateien (*)")});
    // Cancelling, or accepting with no file, returns an empty string, which BefehlSpeichern takes
    // as "do not save".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

TFormBefehlsformular::TFormBefehlsformular(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Befehl"));
    // Set once: changing window flags later hides the window.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Showing does not activate the window, so the main window keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    RichEditBefehl = new QTextBrowser(this);
    RichEditBefehl->setReadOnly(true);
    RichEditBefehl->setOpenLinks(false);
    RichEditBefehl->setOpenExternalLinks(false);
    RichEditBefehl->setContextMenuPolicy(Qt::NoContextMenu);
    RichEditBefehl->installEventFilter(this);
    // Both are filtered: key events reach the browser, mouse presses reach its viewport.
    RichEditBefehl->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(RichEditBefehl);
    resize(520, 420);
    // The default chooser; tests replace it.
    dateiWaehlen = [this] { return speicherdateiErfragen(this); };
}

void TFormBefehlsformular::BefehlAnzeigen(const std::string& rtf) {
    rtf_ = rtf;
    RichEditBefehl->setHtml(RtfAlsHtml(rtf));
    show();
    raise();
    hauptfensterAktivieren();
}

void TFormBefehlsformular::BefehlSpeichern() {
    const QString datei = dateiWaehlen ? dateiWaehlen() : QString();
    if (datei.isEmpty())
        return;
    // The RTF is written byte for byte, not the HTML shown; binary mode keeps its line ends as
    // they are.
    std::ofstream aus(datei.toStdString(), std::ios::binary | std::ios::trunc);
    aus.write(rtf_.data(), static_cast<std::streamsize>(rtf_.size()));
    aus.close();
    // The stream is checked after close, so a failed open, write or flush each show the message.
    if (!aus)
        meldung("Der Befehl konnte nicht gespeichert werden: " + datei.toStdString(), MessageIcon::Error);
}

void TFormBefehlsformular::keyPressEvent(QKeyEvent* event) {
    event->accept();
    hauptfensterAktivieren();
}

bool TFormBefehlsformular::eventFilter(QObject* objekt, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        hauptfensterAktivieren();
        // The key is consumed, so the browser never receives it.
        return true;
    }
    if (objekt == RichEditBefehl->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        BefehlSpeichern();
        return true;
    }
    return QWidget::eventFilter(objekt, event);
}

void TFormBefehlsformular::hauptfensterAktivieren() {
    // The QPointer is null when no window was set or when the main window is gone.
    if (HauptfensterHandle) {
        HauptfensterHandle->raise();
        HauptfensterHandle->activateWindow();
    }
}

} // namespace tavo
