#pragma once

#include <QMainWindow>

namespace tavo {

// The main window: the program's first window, whose closing ends the program.
class THauptform : public QMainWindow {
    Q_OBJECT

public:
    explicit THauptform(QWidget* parent = nullptr);
};

} // namespace tavo
