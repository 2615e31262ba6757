/*
 * Places the main window and the assistant window on the main window's screen for the two tutorial
 * commands. The tutorial start then sets beginner level, starts the ride on the first train
 * without the choice and allows the assistant's menu item. The quick entry only shows the
 * assistant.
 */
#include "driving/ride/Fahrschulstart.h"

#include "driving/common/Fahrt.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/tutorial/Assistent.h"

#include <QAction>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace tavo {
namespace {

// The assistant's width at the tutorial start, and how much of it the main window leaves free.
constexpr int kAssistentBreite = 305;
constexpr int kAssistentFrei = 290;

} // namespace

TFahrschulstart::TFahrschulstart(Anschluesse anschluesse) : an_(anschluesse) {
    connect(&an_.aktionen.StartmitFahrschulAssistent1, &QAction::triggered, this,
            &TFahrschulstart::StartmitFahrschulAssistent1Click);
    connect(&an_.aktionen.SchnellEinstieg1, &QAction::triggered, this,
            &TFahrschulstart::SchnellEinstieg1Click);
}

void TFahrschulstart::StartmitFahrschulAssistent1Click() {
    QWidget& h = an_.hauptfenster;
    const QRect schirm = h.screen()->geometry();
    h.move(schirm.topLeft());
    // On a screen 1920 wide, the main window is made 1630 wide. The assistant is placed at 1615
    // and is 305 wide, reaching the screen's right edge.
    h.resize(schirm.width() - kAssistentFrei, h.height());
    an_.assistent.setGeometry(schirm.left() + schirm.width() - kAssistentBreite, schirm.top(),
                              kAssistentBreite, schirm.height());
    an_.assistent.setHauptfenster(&h);
    an_.assistent.show();
    an_.fahrt.setStufe(Fahrtstufe::Anfaenger);
    an_.fahrtablauf.FahrtStarten(false);
    an_.fenster.AssistentenfensterErlauben(true);
}

void TFahrschulstart::SchnellEinstieg1Click() {
    QWidget& h = an_.hauptfenster;
    const QRect schirm = h.screen()->geometry();
    h.move(schirm.topLeft());
    // The main window keeps its size. On 1920 pixels the assistant starts at 1440 and is 478 wide.
    an_.assistent.setGeometry(schirm.left() + static_cast<int>(std::lround(schirm.width() * 3 / 4.0)),
                              schirm.top(), static_cast<int>(std::lround(schirm.width() / 4.0 - 2)),
                              schirm.height());
    an_.assistent.setHauptfenster(&h);
    an_.assistent.show();
}

} // namespace tavo
