/*
 * Reads a landscape file into a TLSListe. `laden` resolves the name through
 * `LandschaftsDateiFinden` and enters the file in the `IncludeGuard`. It then reads the version
 * line, the element count and the include lines up to "#", which it either records or recurses
 * into through `einfuegen`, and finally reads the elements unless only the header is wanted. One
 * guard spans a whole top-level load, so its cycle check and its bounds cover every nested file;
 * each `enter` that succeeds is paired with a `leave` when that file is done.
 */
#include "model/scenery/Landschaft.h"

#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "model/scenery/Dateisuche.h"
#include "model/scenery/LandschaftsZustand.h"
#include "platform/DataError.h"
#include "platform/LoadingProgress.h"
#include "platform/TextFile.h"

#include <cmath>
#include <limits>
#include <system_error>

namespace tavo {

namespace {

namespace fs = std::filesystem;

TVektor vektorLesen(TextFileReader& Datei) {
    TVektor v;
    v.x = static_cast<float>(Datei.readFloat());
    v.y = static_cast<float>(Datei.readFloat());
    v.z = static_cast<float>(Datei.readFloat());
    return v;
}

void einfuegen(const Programmordner& programm, TLSListe& liste, const TVerknuepfteLS& verknuepfung,
               IncludeGuard& guard, TLandschaftsZustand* landschaft);

// A file that is skipped or closes a cycle is not read, but its name is still returned.
std::string laden(const Programmordner& programm, TLSListe& liste, const std::string& Dateiname,
                  bool Einfuegen, bool NurKopf, IncludeGuard& guard, TLandschaftsZustand* landschaft) {
    const LandschaftsDatei datei = LandschaftsDateiFinden(programm, Dateiname);
    if (!datei.Pfad || !guard.enter(*datei.Pfad))
        return datei.BenutzterName;
    // Pops the guard entry on every way out, including a throwing read, so the open chain always
    // matches the recursion.
    struct Leave {
        IncludeGuard& guard;
        ~Leave() { guard.leave(); }
    } leave{guard};

    TextFileReader file(*datei.Pfad);
    liste.Version = file.readLine();
    // The count only sizes the progress bar; the loop below reads until the end of the file, not
    // this many elements.
    const std::int32_t anzahl = file.readInt();
    for (std::string name = file.readLine(); name != "#"; name = file.readLine()) {
        TVerknuepfteLS verknuepfung;
        verknuepfung.Datei = name;
        verknuepfung.Position = vektorLesen(file);
        verknuepfung.Drehung = vektorLesen(file);
        // Include lines count toward the element bound too, so a file made only of includes is
        // bounded as well.
        guard.countElement(file);
        // Included elements land before this file's own, which are read afterwards; with
        // `Einfuegen` nothing goes into `Verknuepfungen`.
        if (Einfuegen)
            einfuegen(programm, liste, verknuepfung, guard, landschaft);
        else
            liste.Verknuepfungen.push_back(std::move(verknuepfung));
    }

    LoadingProgress& progress = loadingProgress();
    // Set after the includes return, so the label shows this file while its own elements are read.
    progress.setMaximum(anzahl);
    progress.setFileLabel(datei.Pfad->string());
    if (!NurKopf) {
        while (!file.atEnd()) {
            guard.countElement(file);
            TLSElement element;
            element.Lesen(file);
            liste.Elemente.push_back(std::move(element));
            progress.step();
        }
    }
    // Runs at the end of every file, nested ones included.
    if (landschaft) {
        landschaft->Sichtweite = 0;
        landschaft->Lichtstaerke = 0.5f;
    }
    return datei.BenutzterName;
}

// The included file's points are turned and moved into this file's coordinates; its lights keep their
// own rotation on top of the include's.
void einfuegen(const Programmordner& programm, TLSListe& liste, const TVerknuepfteLS& verknuepfung,
               IncludeGuard& guard, TLandschaftsZustand* landschaft) {
    TLSListe teil;
    // Nested includes are flattened into `teil`; its version, include list and returned name are
    // dropped.
    laden(programm, teil, verknuepfung.Datei, true, false, guard, landschaft);
    const TVektor& P = verknuepfung.Position;
    const TVektor& D = verknuepfung.Drehung;
    for (TLSElement& element : teil.Elemente) {
        // Placeholders, with one point and no light, are passed on unchanged.
        if (element.Punktzahl >= 2) {
            for (TVektor& punkt : element.Punkte)
                punkt = PunktDrehen(punkt, P, D.x, D.y, D.z);
            // The turned points span a turned plane, so the normal is worked out again.
            element.NormaleBerechnen();
        } else if (element.Licht) {
            element.Licht->Position = PunktDrehen(element.Licht->Position, P, D.x, D.y, D.z);
            element.Licht->Drehung = VektorSumme(element.Licht->Drehung, D);
        }
        liste.Elemente.push_back(std::move(element));
    }
}

} // namespace

void TLSElement::Lesen(TextFileReader& Datei) {
    DatenLesen(Datei);
    if (Punktzahl >= 2)
        NormaleBerechnen();
}

void TLSElement::DatenLesen(TextFileReader& Datei) {
    const std::int32_t anzahl = Datei.readInt();
    // The count is kept in 16 bits; a count outside them would wrap and read the rest of the file
    // out of step.
    if (anzahl < 0 || anzahl > std::numeric_limits<std::uint16_t>::max())
        Datei.fail("'" + std::to_string(anzahl) + "' ist keine gültige Punktzahl");
    Punktzahl = static_cast<std::uint16_t>(anzahl);
    // Every field is reset because `Aufbau` reuses one element: a light must not keep a polygon's
    // points, nor a polygon a light.
    Typ = 0;
    Licht.reset();
    Farbe = 0;
    Farbe2 = 0;
    Blinkperiode = 0;
    Normale = {};
    Punkte.clear();

    if (Punktzahl >= 2) {
        // Lines up to a "#" are passed over before the vertices; after the type, two more markers
        // close the polygon's block.
        Datei.skipTo("#");
        Punkte.resize(Punktzahl);
        for (TVektor& punkt : Punkte)
            punkt = vektorLesen(Datei);
        Farbe = Datei.readInt();
        Farbe2 = Datei.readInt();
        Blinkperiode = static_cast<float>(Datei.readFloat());
        Datei.readLine();
        Typ = static_cast<std::uint8_t>(Datei.readInt());
        Datei.skipTo("#");
        Datei.skipTo("#");
    } else if (Punktzahl == 1) {
        Datei.skipTo("#");
    } else {
        Farbe = Datei.readInt();
        TLicht& licht = Licht.emplace();
        licht.Reichweite = static_cast<float>(Datei.readFloat());
        licht.Position = vektorLesen(Datei);
        licht.Drehung = vektorLesen(Datei);
        licht.Punktlicht = Datei.readInt();
        licht.Kernschatten = static_cast<float>(Datei.readFloat());
        licht.Halbschatten = static_cast<float>(Datei.readFloat());
    }
}

void TLSElement::NormaleBerechnen() {
    // Fewer than three points span no plane.
    if (Punkte.size() < 3) {
        Normale = {};
        return;
    }
    const TVektor& P0 = Punkte[0];
    const TVektor N = Normieren(Kreuzprodukt(VektorDifferenz(Punkte[1], P0), VektorDifferenz(Punkte[2], P0)));
    // The first corner may be a reflex one: the signed angles of the fan around P0 add up to a full turn
    // with the sign of the side the polygon really runs counter-clockwise around.
    double winkelsumme = 0;
    // Example: the square (0,0,0),(1,0,0),(1,1,0),(0,1,0) gives N=(0,0,1) and two fan steps of
    // +π/4 each; the sum of π/2 is positive, so N is kept.
    for (std::size_t k = 1; k + 1 < Punkte.size(); ++k) {
        const TVektor q = Normieren(VektorDifferenz(Punkte[k], P0));
        const TVektor r = Normieren(Kreuzprodukt(N, q));
        const TVektor w = VektorDifferenz(Punkte[k + 1], P0);
        winkelsumme += std::atan2(double(Skalarprodukt(w, r)), double(Skalarprodukt(w, q)));
    }
    // A negative sum means N came from a reflex first corner and points to the back side, so it is
    // flipped.
    Normale = winkelsumme < 0 ? VektorMalZahl(N, -1) : N;
}

void TLSElement::PunkteFreigeben() {
    Punkte.clear();
    // `clear` alone keeps the capacity; this returns the memory.
    Punkte.shrink_to_fit();
}

std::string TLSListe::Laden(const Programmordner& Programm, const std::string& Dateiname, bool Einfuegen,
                            bool NurKopf, TLandschaftsZustand* Landschaft) {
    // A fresh guard for each top-level load, so its bounds apply to this load alone.
    IncludeGuard guard;
    return laden(Programm, *this, Dateiname, Einfuegen, NurKopf, guard, Landschaft);
}

// `Version` is left as it was.
void TLSListe::Leeren() {
    Verknuepfungen.clear();
    Elemente.clear();
}

bool IncludeGuard::enter(const fs::path& file) {
    std::error_code error;
    // Different spellings of one file compare equal after this; if it fails, the raw path is
    // compared instead.
    fs::path canonical = fs::weakly_canonical(file, error);
    if (error)
        canonical = file;
    // Only the files still open are checked: a file included twice side by side is read twice, and
    // both reads count toward `kMaxFiles`.
    for (const fs::path& offen : open_)
        if (offen == canonical)
            return false;
    if (open_.size() >= kMaxDepth)
        throw DataError("Landschaftsdateien zu tief verschachtelt: " + file.string(), file.string());
    // `files_` is never lowered, so it counts every file entered during the load.
    if (++files_ > kMaxFiles)
        throw DataError("Zu viele eingebundene Landschaftsdateien: " + file.string(), file.string());
    open_.push_back(std::move(canonical));
    return true;
}

void IncludeGuard::leave() {
    // Pairs with the last `enter` that returned true.
    open_.pop_back();
}

void IncludeGuard::countElement(const TextFileReader& Datei) {
    // Counts include lines and elements of all files in the load together.
    if (++elements_ > kMaxElements)
        Datei.fail("Zu viele Landschaftselemente (mehr als " + std::to_string(kMaxElements) + ")");
}

LandschaftsDatei LandschaftsDateiFinden(const Programmordner& Programm, const std::string& Dateiname) {
    std::error_code error;
    if (const auto pfad = Programm.datei(Dateiname); pfad && fs::is_regular_file(*pfad, error))
        return {pfad, Dateiname};

    std::string gewaehlt = Dateiname;
    // The dialog may replace `gewaehlt`; a result of 1 drops the reference, which is why the name
    // comes back empty.
    const int ergebnis = missingFilePolicy().DateiSuchenDialog(gewaehlt);
    if (ergebnis == 1)
        return {std::nullopt, {}};
    // A file to load must exist: a choice that names none is a skip, not a failed load of the route.
    const fs::path pfad(gewaehlt);
    // Any other answer, a relative path or something that is not a regular file leads to a skip
    // that keeps the old name.
    if ((ergebnis != 2 && ergebnis != 3) || !pfad.is_absolute() || !fs::is_regular_file(pfad, error))
        return {std::nullopt, Dateiname};
    // Adopted as data files name their files, so that it reads back; a file outside the program folder has
    // no such name and is loaded under the old one.
    if (ergebnis == 3)
        if (auto name = Programm.relativerName(pfad))
            return {pfad, *name};
    return {pfad, Dateiname};
}

} // namespace tavo
