#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <gtest/gtest.h>

namespace tavo::testing {

// Puts `namen` into the file-name field of Qt's own file dialog, as a user types it: a name relative to the
// dialog's folder, a full path, or several names in quotes. QFileDialog::selectFile leaves that field alone
// once it has the keyboard focus, which the window system gives the dialog at a moment of its own, so a
// choice made through it was lost now and then on a busy machine.
inline void dateinamenEintragen(QFileDialog& dialog, const QString& namen) {
    auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(feld, nullptr) << "the file dialog has no file-name field";
    feld->setText(namen);
}

} // namespace tavo::testing
