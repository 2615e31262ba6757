/*
 * Loads and saves train consists as .rhg text files for the train being edited. Loading reads the
 * whole file first, then inserts the consist at the selected row and refreshes the vehicle grid,
 * selection, mass, brake and preview displays; saving writes the train's consist and commits the
 * file. The file is picked through zugreihungsdatei, which opens in the program's Zugreihungen
 * folder when it exists and returns an empty path on cancel.
 */
#include "ZugEditor.h"

#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/train/Zug.h"
#include "model/train/Zugreihung.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"
#include "platform/UserDialogs.h"
#include "widgets/Dateidialog.h"

#include <QFileDialog>
#include <QLineEdit>

namespace tavo {

namespace fs = std::filesystem;

bool TFormZugEditor::ZugreihungLaden(const fs::path& Datei) {
    TZugreihung reihung;
    // The train is not touched before the file has been fully read, so a read error leaves it as
    // it was.
    try {
        TextFileReader datei(Datei);
        reihung = ZugreihungLesen(datei);
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
        return false;
    }
    const std::string lokVorher = BearbeiteterZug->Lok->Dateiname;
    // A negative zeile() is clamped to insert at row 0.
    std::size_t letzter = static_cast<std::size_t>(std::max(0, zeile()));
    bool gelesen = true;
    // An insertion error is reported, yet the displays are still refreshed, and the selection
    // falls back to the start row because letzter keeps its value.
    try {
        letzter = ZugreihungEinfuegen(programm_, *BearbeiteterZug, letzter, reihung);
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
        gelesen = false;
    }
    // The category chosen stays unless the locomotive, whose categories these are, came with the file.
    if (BearbeiteterZug->Lok->Dateiname != lokVorher) {
        EditIndusibauart->setText(QString::fromStdString(PZBName(BearbeiteterZug->Lok->PZBTyp)));
        PZBGeschwindigkeitenFuellen();
    }
    FahrzeugGitterFuellen();
    zeileWaehlen(static_cast<int>(letzter));
    MasseLaengeAnzeigen();
    BremshundertstelAnzeigen();
    vorschauErneuern();
    return gelesen;
}

bool TFormZugEditor::ZugreihungSpeichern(const fs::path& Datei) {
    try {
        TextFileWriter datei(Datei);
        ZugreihungSchreiben(datei, ZugreihungVonZug(*BearbeiteterZug));
        // commit is reached only after the whole consist was written; any DataError before it goes
        // to the catch.
        datei.commit();
        return true;
    } catch (const DataError& fehler) {
        meldung(fehler.what(), MessageIcon::Error);
        return false;
    }
}

fs::path TFormZugEditor::zugreihungsdatei(bool speichern) {
    QFileDialog dialog(this, speichern ? QStringLiteral("Zugreihung speichern")
                                       : QStringLiteral("Zugreihung laden"));
    DateidialogEinrichten(dialog);
    dialog.setNameFilter(QStringLiteral("Zug-Reihung (*.rhg)"));
    dialog.setDefaultSuffix(QStringLiteral("rhg"));
    // The error_code overload keeps a missing or unreadable folder from throwing; the dialog then
    // opens at its default place.
    std::error_code fehler;
    if (const fs::path ordner = programm_ / "Zugreihungen"; fs::is_directory(ordner, fehler))
        dialog.setDirectory(QString::fromStdString(ordner.string()));
    if (speichern) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Preselects the name last saved, which BitBtn9Click keeps in Zugreihungsname.
        if (!Zugreihungsname.empty())
            dialog.selectFile(QString::fromStdString(Zugreihungsname.string()));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling or choosing no file gives an empty path, which both callers treat as nothing to
    // do.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return fs::path(dialog.selectedFiles().front().toStdString());
}

void TFormZugEditor::BitBtnrhgLadenClick() {
    if (const fs::path datei = zugreihungsdatei(false); !datei.empty())
        ZugreihungLaden(datei);
}

void TFormZugEditor::BitBtn9Click() {
    const fs::path gewaehlt = zugreihungsdatei(true);
    if (gewaehlt.empty())
        return;
    // Only the name is cleaned: the folder is the host's, chosen in the dialog.
    Zugreihungsname = gewaehlt.parent_path() / DateinameBereinigen(gewaehlt.filename().string());
    // The cleaned path is also kept for the next save dialog.
    ZugreihungSpeichern(Zugreihungsname);
}

} // namespace tavo
