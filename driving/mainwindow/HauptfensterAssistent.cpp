// The main window's tutorial commands: the ride with the assistant and the assistant window on its own.

#include "driving/mainwindow/Hauptfenster.h"
#include "driving/ride/Fahrtablauf.h"
#include "driving/tutorial/Assistent.h"

#include <QScreen>

#include <cmath>

namespace tavo {
namespace {

// The assistant's width at the tutorial start, and how much of it the main window leaves free.
constexpr int kAssistentBreite = 305;
constexpr int kAssistentFrei = 290;

} // namespace

void THauptform::StartmitFahrschulAssistent1Click() {
    const QRect schirm = screen()->geometry();
    move(schirm.topLeft());
    resize(schirm.width() - kAssistentFrei, height());
    if (assistent_) {
        assistent_->setGeometry(schirm.left() + schirm.width() - kAssistentBreite, schirm.top(),
                                kAssistentBreite, schirm.height());
        assistent_->setHauptfenster(this);
        assistent_->show();
    }
    AnfaengerModus1->setChecked(true);
    if (fahrt_)
        fahrt_->FahrtStarten(false);
    AssistentenfensterErlauben(true);
}

void THauptform::SchnellEinstieg1Click() {
    const QRect schirm = screen()->geometry();
    move(schirm.topLeft());
    if (!assistent_)
        return;
    assistent_->setGeometry(schirm.left() + static_cast<int>(std::lround(schirm.width() * 3 / 4.0)),
                            schirm.top(), static_cast<int>(std::lround(schirm.width() / 4.0 - 2)),
                            schirm.height());
    assistent_->setHauptfenster(this);
    assistent_->show();
}

} // namespace tavo
