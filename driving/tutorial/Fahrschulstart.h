#pragma once

#include <QObject>

class QAction;

namespace tavo {

class TFahrtablauf;
class TFormAssistent;
class THauptform;

// The tutorial's commands: the ride with the assistant beside the main window, and the assistant window
// on its own.
class TFahrschulstart : public QObject {
    Q_OBJECT
public:
    struct Aktionen {
        QAction* StartmitFahrschulAssistent1;
        QAction* SchnellEinstieg1;
        // The tutorial drives at beginner level.
        QAction* AnfaengerModus1;
    };
    struct Anschluesse {
        Aktionen aktionen;
        THauptform& hauptform;
        TFormAssistent& assistent;
        TFahrtablauf& fahrtablauf;
    };

    explicit TFahrschulstart(Anschluesse anschluesse);

    // The main window to the left, the assistant beside it on the right, the first train of the timetable
    // driven at beginner level.
    void StartmitFahrschulAssistent1Click();
    // The assistant window beside the main window, a quarter of the screen wide.
    void SchnellEinstieg1Click();

private:
    Anschluesse an_;
};

} // namespace tavo
