#pragma once

#include "model/documents/Befehlsformular.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

class QTextBrowser;

namespace tavo {

// The written-order window "Befehl": the filled order, read-only, in a window that stays on top of the
// main window without taking the focus from it. A key press gives the focus back to the main window; a
// right mouse click saves the order as RTF.
class TFormBefehlsformular : public QWidget, public Befehlsanzeige {
    Q_OBJECT
public:
    explicit TFormBefehlsformular(QWidget* parent = nullptr);

    void BefehlAnzeigen(const std::string& rtf) override;
    // Asks for the file and saves the order shown into it, as the RTF it was filled as.
    void BefehlSpeichern();

    const std::string& befehl() const { return rtf_; }

    QTextBrowser* RichEditBefehl;
    // The main window that gets the focus back; set when a ride starts.
    QPointer<QWidget> HauptfensterHandle;
    // Asks for the file to save to; empty when the user cancels. Tests answer it themselves.
    std::function<QString()> dateiWaehlen;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void hauptfensterAktivieren();

    std::string rtf_;
};

} // namespace tavo
