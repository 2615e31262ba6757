#pragma once

class QFileDialog;

namespace tavo {

// The program's file dialogs are Qt's own on every desktop, their sizes and dates German whatever the
// desktop's language, and their columns as wide as the names, sizes, kinds and dates they list.
void DateidialogEinrichten(QFileDialog& dialog);

} // namespace tavo
