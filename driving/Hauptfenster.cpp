#include "Hauptfenster.h"

namespace tavo {

THauptform::THauptform(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Tavo Fahrsimulator"));
    resize(1024, 768);
}

} // namespace tavo
