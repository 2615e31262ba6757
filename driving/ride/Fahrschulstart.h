#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace tavo {

class Fahrt;
class TFahrtablauf;
class TFormAssistent;

// The tutorial's commands: the ride with the assistant beside the main window, and the assistant window
// on its own.
class TFahrschulstart : public QObject {
    Q_OBJECT
public:
    // What the tutorial's commands need of the main window besides its place on the screen.
    class Fenster {
    public:
        virtual ~Fenster() = default;
        // The assistant window's item, given by the tutorial start.
        virtual void AssistentenfensterErlauben(bool erlaubt) = 0;
    };
    struct Aktionen {
        QAction& StartmitFahrschulAssistent1;
        QAction& SchnellEinstieg1;
    };
    struct Anschluesse {
        Aktionen aktionen;
        // Placed beside the assistant.
        QWidget& hauptfenster;
        Fenster& fenster;
        TFormAssistent& assistent;
        // The tutorial drives at beginner level.
        Fahrt& fahrt;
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
