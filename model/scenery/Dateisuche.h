#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// What happens when a landscape file to be loaded does not exist: shared data trees are often incomplete
// or rearranged, so the user may skip the file, remove the reference to it, choose a file by hand, or
// search a folder tree for a file of the same name, once or for every further missing file.
namespace tavo {

// The readers' side of the choice.
class MissingFilePolicy {
public:
    virtual ~MissingFilePolicy() = default;

    // `Dateiname` is the missing name as the data file gives it. The result:
    //   0  nothing is loaded, the reference keeps its name;
    //   1  nothing is loaded, the reference is removed;
    //   2  the file `Dateiname` then names (a full path) is loaded, the reference keeps its old name;
    //   3  that file is loaded and the reference adopts its name.
    virtual int DateiSuchenDialog(std::string& Dateiname) = 0;
};

// The installed policy; until one is installed every missing file is skipped.
MissingFilePolicy& missingFilePolicy();
void installMissingFilePolicy(MissingFilePolicy* policy);

// Watches a search walk; the dialog shows each entry and lets the window system breathe.
class SuchBeobachter {
public:
    virtual ~SuchBeobachter() = default;
    // Called for every entry looked at; false cancels the walk.
    virtual bool eintragGeprueft(const std::filesystem::path& eintrag) = 0;
};

struct SuchErgebnis {
    enum class Art { Gefunden, NichtGefunden, Abgebrochen };
    Art art = Art::NichtGefunden;
    std::filesystem::path datei; // the file found
};

// Walks the tree under `start` depth first, in the order the file system lists each folder, for a file
// whose name equals `ziel` without regard to case (umlauts included). Symbolic links and folders already
// walked (bind mounts) are not entered, and folders that cannot be read are passed over, so the walk
// always ends.
SuchErgebnis DateiSuchen(const std::filesystem::path& start, std::string_view ziel,
                         SuchBeobachter* beobachter);

// The search as the dialog runs it, with its messages: one when nothing was found, and one when a file
// was found outside the automatic mode (which takes it without a word). A cancelled walk says nothing.
SuchErgebnis DateiSucheStarten(const std::filesystem::path& start, std::string_view ziel,
                               SuchBeobachter* beobachter, bool automatisch);

// The name without its folder, as the search looks for it.
std::string OhneOrdner(std::string_view dateiname);

// The dialog as the flow of the search sees it: shown modally, it answers with the user's last choice.
class DateiSuchenFenster {
public:
    struct Antwort {
        enum class Art {
            Ueberspringen,       // skip, keep the reference
            Entfernen,           // skip, remove the reference
            LadenOhneAendern,    // load `datei`, keep the reference
            LadenUndUebernehmen, // load `datei` and adopt its name
            AlleSuchen,          // search every further missing file under `startverzeichnis`
            AlleUeberspringen,   // skip every further missing file
        };
        Art art = Art::Ueberspringen;
        std::filesystem::path datei;
        std::filesystem::path startverzeichnis;
    };

    virtual ~DateiSuchenFenster() = default;
    virtual Antwort zeigen(const std::string& fehlenderName) = 0;
    // Watches the searches of the automatic mode, which run without the dialog.
    virtual SuchBeobachter* automatischeSuche() = 0;
};

// The missing-file choice of the running program: asks through the dialog, remembers "skip all" and the
// automatic search for the rest of the run, and runs the automatic searches.
class DateiSuche : public MissingFilePolicy {
public:
    explicit DateiSuche(DateiSuchenFenster& fenster);

    int DateiSuchenDialog(std::string& Dateiname) override;

    bool automatisch() const { return automatisch_; }
    bool alleUeberspringen() const { return alleUeberspringen_; }

private:
    DateiSuchenFenster& fenster_;
    bool automatisch_ = false;
    bool alleUeberspringen_ = false;
    std::filesystem::path startverzeichnis_; // of the automatic search
};

} // namespace tavo
