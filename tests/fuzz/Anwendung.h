#pragma once

#include <QApplication>

namespace tavo::fuzz {

// The application object that windows and painted text need, made at the first call, on Qt's offscreen
// platform, which tools/fuzz.sh and the test run choose. It is never destroyed: at exit Qt's own globals
// may be gone before a static one's destructor runs.
inline void anwendung() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static const QApplication* const app = new QApplication(argc, argv);
    static_cast<void>(app);
}

} // namespace tavo::fuzz
