/*
 * Passes a file to the desktop opener and, only when the opener returns false, shows a warning
 * naming the file's path.
 */
#include "Desktop.h"

#include "UserDialogs.h"

namespace tavo {

void openDocument(DocumentOpener& opener, const std::filesystem::path& file) {
    if (opener.open(file))
        return;
    meldung("Auf diesem Rechner ist kein Programm eingerichtet, das diese Datei öffnet:\n\n" + file.string() +
                "\n\nSie können die Datei von Hand öffnen.",
            MessageIcon::Warning);
}

} // namespace tavo
