#pragma once

#include "driving/tutorial/AssistentAusloeser.h"
#include "model/common/Programmordner.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace tavo {

// The tutorial's pages, in the program's documentation tree.
inline constexpr const char* kAssistentSeiteDeutsch = "dokumentation\\Fahrschule\\Assistent.htm";
inline constexpr const char* kAssistentSeiteEnglisch = "dokumentation\\Fahrschule\\Assistant.htm";

// "Assistent": beside the main window, a page of explanations that jumps to the passage for what the
// exercise train meets. Its own history of scroll positions lets the driver go back to a passage and
// forward again; the frame steps back through it when an event it explained is over.
class TFormAssistent : public QWidget, public Fahrschulassistent {
    Q_OBJECT
public:
    // The pages lie in `programmverzeichnis`.
    explicit TFormAssistent(Programmordner programmverzeichnis, QWidget* parent = nullptr);

    // The window keys bring forward; given by whoever shows this one.
    void setHauptfenster(QWidget* hauptfenster) { Hauptfensterhandle = hauptfenster; }

    void KnoepfeAktualisieren();
    void PositionMerken();
    void AnkerAnspringen(const std::string& Anker) override;
    void BitBtnZurueckClick() override;
    void BitBtnVorClick();
    void SpeedButton1Click();
    void SpeedButton2Click();

    QLabel* Label1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QPushButton* BitBtnZurueck;
    QPushButton* BitBtnVor;
    QTextBrowser* htmlLite1;

    QWidget* Hauptfensterhandle = nullptr;
    // Vertical scroll positions of the viewer; VerlaufIndex may stand outside the list after steps back.
    std::vector<int> Verlauf;
    int VerlaufIndex = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    void seiteLaden(const char* datei);
    void htmlLite1HotSpotClick(const QUrl& ziel);
    void schrittImVerlauf(int richtung);

    const Programmordner programm_;
};

} // namespace tavo
