/*
 * Missing landscape files are handled here. A fallback policy skips each one, a search walks a
 * folder tree for a file of the same name, and a dialog loop turns the user's answers into the
 * result codes 0 to 3. DateiSuche remembers "skip all" and the automatic mode across calls, so
 * each later missing file reuses the choice. The tree walk keeps its own stack of open folder
 * listings instead of recursing.
 */
#include "model/scenery/Dateisuche.h"

#include "platform/PathResolver.h"
#include "platform/UserDialogs.h"

#include <iostream>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

namespace tavo {
namespace {

namespace fs = std::filesystem;

// Writes the missing name to stderr and returns 0, so nothing is loaded and the reference keeps
// its name.
class SkipEveryMissingFile : public MissingFilePolicy {
public:
    int DateiSuchenDialog(std::string& Dateiname) override {
        std::cerr << "Datei nicht gefunden, übersprungen: " << Dateiname << '\n';
        return 0;
    }
};

SkipEveryMissingFile skipEveryMissingFile;
// This is never null, because installMissingFilePolicy puts the skipping policy back when given
// null, so missingFilePolicy can dereference it.
MissingFilePolicy* installed = &skipEveryMissingFile;

// A folder is known by its device and inode, so that a folder mounted a second time inside its own tree
// is not walked again.
using FolderId = std::pair<dev_t, ino_t>;

// False when stat fails, so a folder that cannot be examined is not entered; true only the first
// time its device and inode pair is inserted.
bool firstVisit(const fs::path& folder, std::set<FolderId>& visited) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return false;
    return visited.insert({info.st_dev, info.st_ino}).second;
}

} // namespace

MissingFilePolicy& missingFilePolicy() {
    return *installed;
}

void installMissingFilePolicy(MissingFilePolicy* policy) {
    installed = policy ? policy : &skipEveryMissingFile;
}

// Both separators count: "a\\b/c.bmp" gives "c.bmp", and a name with neither is returned whole.
std::string OhneOrdner(std::string_view dateiname) {
    const std::size_t trenner = dateiname.find_last_of("\\/");
    return std::string(trenner == std::string_view::npos ? dateiname : dateiname.substr(trenner + 1));
}

SuchErgebnis DateiSuchen(const fs::path& start, std::string_view ziel, SuchBeobachter* beobachter) {
    const std::string gesucht = PathResolver::foldCase(ziel);
    constexpr auto options = fs::directory_options::skip_permission_denied;
    std::set<FolderId> visited;
    // A stack of open listings whose back is the folder being walked; popping it resumes the
    // parent where it left off.
    std::vector<fs::directory_iterator> offen;
    std::error_code error;

    const auto betreten = [&](const fs::path& folder) {
        if (!firstVisit(folder, visited))
            return;
        // A folder whose listing cannot be opened leaves the error set and is passed over without
        // stopping the walk.
        fs::directory_iterator listing(folder, options, error);
        if (!error)
            offen.push_back(std::move(listing));
    };

    betreten(start);
    while (!offen.empty()) {
        // This reference is not used after betreten, since the push_back there may reallocate the
        // stack; the next turn fetches back() again.
        fs::directory_iterator& listing = offen.back();
        if (listing == fs::directory_iterator()) {
            offen.pop_back();
            continue;
        }
        // The entry is copied because incrementing the iterator replaces the entry it holds.
        const fs::directory_entry eintrag = *listing;
        listing.increment(error);
        if (error) {
            // The listing broke off (the folder vanished, a read failed): go on with the rest of the tree.
            listing = fs::directory_iterator();
            error.clear();
        }
        if (beobachter && !beobachter->eintragGeprueft(eintrag.path()))
            return {SuchErgebnis::Art::Abgebrochen, {}};

        // A link whose name matches still counts when it leads to a regular file, but a linked
        // folder is never entered.
        const bool istLink = eintrag.is_symlink(error);
        if (PathResolver::foldCase(eintrag.path().filename().string()) == gesucht &&
            eintrag.is_regular_file(error))
            return {SuchErgebnis::Art::Gefunden, eintrag.path()};
        // Depth first: the folder is walked before its next sibling is looked at.
        if (!istLink && eintrag.is_directory(error))
            betreten(eintrag.path());
    }
    return {SuchErgebnis::Art::NichtGefunden, {}};
}

SuchErgebnis DateiSucheStarten(const fs::path& start, std::string_view ziel, SuchBeobachter* beobachter,
                               bool automatisch) {
    SuchErgebnis ergebnis = DateiSuchen(start, ziel, beobachter);
    if (ergebnis.art == SuchErgebnis::Art::NichtGefunden) {
        meldung(
            "Die Datei wurde in dem angegebenen Verzeichnis und allen Unterverzeichnissen nicht gefunden.",
            MessageIcon::Error);
    } else if (ergebnis.art == SuchErgebnis::Art::Gefunden && !automatisch) {
        meldung("Es wurde eine gleichnamige Datei gefunden. Diese können Sie statt der ursprünglich "
                "vorgesehenen verwenden.",
                MessageIcon::Information);
    }
    return ergebnis;
}

DateiSuche::DateiSuche(DateiSuchenFenster& fenster) : fenster_(fenster) {
}

int DateiSuche::DateiSuchenDialog(std::string& Dateiname) {
    using Art = DateiSuchenFenster::Antwort::Art;
    if (alleUeberspringen_)
        return 0;

    const std::string ziel = OhneOrdner(Dateiname);
    DateiSuchenFenster::Antwort antwort;
    if (!automatisch_)
        antwort = fenster_.zeigen(Dateiname);

    // An automatic search that finds nothing ends the automatic mode and asks again, until the user
    // gives an answer other than another automatic search.
    while (automatisch_ || antwort.art == Art::AlleSuchen) {
        // Only a fresh AlleSuchen answer sets the start folder; an automatic mode carried over
        // from an earlier call reuses the old one.
        if (antwort.art == Art::AlleSuchen)
            startverzeichnis_ = antwort.startverzeichnis;
        automatisch_ = true;
        const SuchErgebnis ergebnis =
            DateiSucheStarten(startverzeichnis_, ziel, fenster_.automatischeSuche(), true);
        if (ergebnis.art == SuchErgebnis::Art::Gefunden) {
            Dateiname = ergebnis.datei.string();
            return 3;
        }
        // Nothing was found or the walk was cancelled, so the automatic mode ends and the dialog
        // is shown again.
        automatisch_ = false;
        antwort = fenster_.zeigen(Dateiname);
    }

    switch (antwort.art) {
    case Art::AlleUeberspringen:
        alleUeberspringen_ = true;
        return 0;
    case Art::Entfernen:
        return 1;
    case Art::LadenOhneAendern:
        Dateiname = antwort.datei.string();
        return 2;
    case Art::LadenUndUebernehmen:
        Dateiname = antwort.datei.string();
        return 3;
    // AlleSuchen cannot reach this point, because the loop above runs while it is the answer; it
    // is listed only to complete the switch.
    case Art::Ueberspringen:
    case Art::AlleSuchen:
        break;
    }
    return 0;
}

} // namespace tavo
