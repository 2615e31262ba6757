// The route list, its elements and the reader of the route file.

#include "model/route/StreckenNetz.h"

#include "model/route/StreckenDateiLesen.h"
#include "platform/LoadingProgress.h"
#include "platform/PathResolver.h"
#include "platform/TextFile.h"
#include "platform/UserDialogs.h"

namespace tavo {

// Compares the names case-folded, so the set keeps only the first of two names that differ only in
// case.
bool BlocknamenOrdnung::operator()(const std::string& a, const std::string& b) const {
    return PathResolver::lessFolded(a, b);
}

namespace {

// Keeps each line up to the closing "#" as read, after emptying the list.
void FreienBlockLesen(TextFileReader& Datei, std::vector<std::string>& zeilen) {
    zeilen.clear();
    for (std::string zeile = Datei.readLine(); zeile != "#"; zeile = Datei.readLine())
        zeilen.push_back(std::move(zeile));
}

void Spiegeln(TVektor& punkt) {
    punkt.y = -punkt.y;
}

// The version is compared as a string, as the files were always told apart: "2.10" sorts before "2.2".
bool AbVersion(const std::string& Version, const char* grenze) {
    return Version >= grenze;
}

} // namespace

// Reads one element record. The result is true when nothing but blank lines follows it, which
// tells Laden that this was the last element.
bool TStrElement::Lesen(TextFileReader& Datei, const Leseart& art, const std::string& Version) {
    // The number must lie between 0 and HoechsteElementNummer, since it indexes the element slots.
    Nummer = IndexLesen(Datei, HoechsteElementNummer, "keine gültige Elementnummer");
    Km = SingleLesen(Datei);
    KmSteigend = Datei.readLine() == "+";
    Text = Datei.readLine();
    Ereignis = static_cast<std::int16_t>(Datei.readInt());
    Anfang = VektorLesen(Datei);
    Ende = VektorLesen(Datei);
    Ueberhoehung = SingleLesen(Datei);
    NachfolgerNr1 = Datei.readInt();
    NachfolgerNr2 = Datei.readInt();
    NachfolgerNr3 = Datei.readInt();
    Vmax = Datei.readInt();
    if (AbVersion(Version, "2.2"))
        Datei.readLine(); // a second speed, not used
    Betriebsstelle = Datei.readLine();
    // Each flag is set when its letter appears anywhere in the line, so "WT" and "TW" both mark a
    // switch in a tunnel.
    const std::string buchstaben = Datei.readLine();
    const auto hat = [&](char c) { return buchstaben.find(c) != std::string::npos; };
    Tunnel = hat('T');
    Weiche = hat('W');
    KennungS = hat('S');
    KennungB = hat('B');
    KennungK = hat('K');
    // Any line other than "0", an empty one included, counts as an overhead line.
    Oberleitung = Datei.readLine() != "0";
    if (art.Dreidimensional) {
        Spiegeln(Anfang);
        Spiegeln(Ende);
        Ueberhoehung = -Ueberhoehung;
    }

    // Each signal line is "#" for none, or the first number of the signal's record.
    if (Version > "2.1") {
        if (const std::string zeile = Datei.readLine(); zeile != "#") {
            Signal = std::make_unique<TSignal>();
            Signal->Lesen(Datei, Datei.toFloat(zeile), art);
        }
        if (const std::string zeile = Datei.readLine(); zeile != "#") {
            KombiSignal = std::make_unique<TKombiSignal>();
            KombiSignal->Lesen(Datei, Datei.toFloat(zeile), art);
        }
    } else {
        if (const std::string zeile = Datei.readLine(); zeile != "#") {
            Signal = std::make_unique<TSignal>();
            Signal->LesenAlt(Datei, Datei.toFloat(zeile), art);
        }
        if (const std::string zeile = Datei.readLine(); zeile != "#") {
            KombiSignal = std::make_unique<TKombiSignal>();
            KombiSignal->LesenAlt(Datei, Datei.toFloat(zeile), art);
        }
        // The old distant signal joins the main signal read just before into one combined signal,
        // its states becoming rows of the same matrix, so it must be read after LesenAlt.
        if (const std::string zeile = Datei.readLine(); zeile != "#") {
            if (!KombiSignal)
                KombiSignal = std::make_unique<TKombiSignal>();
            KombiSignal->VorsignalLesenAlt(Datei, Datei.toFloat(zeile), art);
        }
    }

    RegisterNr = IndexLesen(Datei, HoechsteElementNummer, "keine gültige Registernummer");
    // The 3D mirroring negates the y of both ends, which leaves their distance unchanged.
    Laenge = Abstand(Anfang, Ende);
    // Blank lines after the last element are no element: generators and editors leave them.
    return Datei.onlyBlankLinesLeft();
}

// Puts the element into the slot of its number, growing the list when needed: number 5 in a list
// of three slots makes six slots, with slots 3 and 4 empty. Returns what the slot held before
// (null when it was empty), so the caller can see duplicates.
std::unique_ptr<TStrElement> TStrListe::ElementSetzen(std::unique_ptr<TStrElement> element) {
    const std::int32_t nummer = element->Nummer;
    if (nummer >= Anzahl())
        slots_.resize(static_cast<std::size_t>(nummer) + 1);
    std::swap(slots_[nummer], element);
    return element;
}

void TStrListe::Laden(TextFileReader& Datei, const Leseart& art) {
    Leeren();

    // Header: version, author, latitude, search depth, one ignored line, the free blocks, another
    // ignored line, then the scenery file.
    Version = Datei.readLine();
    Autor = Datei.readLine();
    Breitengrad = Datei.readInt();
    Fahrwegsuchtiefe = Datei.readInt();
    Datei.readLine();
    FreienBlockLesen(Datei, Zusatzzeilen1);
    if (AbVersion(Version, "2.2"))
        FreienBlockLesen(Datei, Zusatzzeilen2);
    Datei.readLine();
    Landschaftsdatei = Datei.readLine();

    for (std::string zeile = Datei.readLine(); zeile != "#"; zeile = Datei.readLine()) {
        TAnfangsPkt punkt;
        punkt.Id = Datei.toInt(zeile);
        if (AbVersion(Version, "2.2")) {
            punkt.ElementNr = Datei.readInt();
            punkt.Name = Datei.readLine();
        } else {
            // Before version "2.2" a start point names no element of its own, and its id serves as
            // the element number.
            punkt.ElementNr = punkt.Id;
        }
        Aufgleispunkte.push_back(std::move(punkt));
    }

    for (std::string zeile = Datei.readLine(); zeile != "#"; zeile = Datei.readLine()) {
        TStandort standort;
        standort.X = AlsSingle(Datei.toFloat(zeile));
        standort.Y = SingleLesen(Datei);
        standort.Z = SingleLesen(Datei);
        standort.DrehungX = SingleLesen(Datei);
        standort.DrehungY = SingleLesen(Datei);
        standort.DrehungZ = SingleLesen(Datei);
        standort.Name = Datei.readLine();
        // Mirrored like the signal placements.
        if (art.Dreidimensional) {
            standort.Y = -standort.Y;
            standort.DrehungX = -standort.DrehungX;
            standort.DrehungZ = -standort.DrehungZ;
        }
        Standorte.push_back(std::move(standort));
    }

    // A number read twice replaces the element read before; that element and its models are dropped.
    std::int32_t ersteDoppelte = -1;
    int doppelte = 0;
    // Checking for blank lines before the first read lets a file with no elements load as an empty
    // list.
    for (bool ende = Datei.onlyBlankLinesLeft(); !ende;) {
        // Every member has its initializer: the element needs no zeroing before it is constructed.
        auto element = std::make_unique_for_overwrite<TStrElement>();
        ende = element->Lesen(Datei, art, Version);
        // Block names are collected before duplicates are resolved, so the name of an element that
        // is later replaced stays in the set.
        if (art.Blocknamen && element->HatHauptsignal())
            art.Blocknamen->insert(element->KombiSignal->Blockname);
        const std::int32_t nummer = element->Nummer;
        // Any element handed back is the one replaced, and it is freed at once.
        if (ElementSetzen(std::move(element))) {
            if (doppelte++ == 0)
                ersteDoppelte = nummer;
        }
    }
    if (doppelte > 0)
        meldung("In der Streckendatei kommen Elementnummern mehrfach vor (zuerst Nummer " +
                    IntToStr(ersteDoppelte) + ", insgesamt " + IntToStr(doppelte) +
                    " Elemente ersetzt). Es gilt jeweils das zuletzt gelesene Element.",
                MessageIcon::Warning);

    if (art.Weichenerkennung && !AbVersion(Version, "2")) {
        LoadingProgress& fortschritt = loadingProgress();
        fortschritt.setFileLabel("Weichenerkennung");
        // The progress runs over all element slots, the empty ones included.
        fortschritt.setMaximum(Anzahl());
        fortschritt.setPosition(0);
        WeichenErkennen();
    }
    if (!art.ModelleWeglassen && !AbVersion(Version, "2.2"))
        VorsignaleErgaenzen();
}

// Only the lists are emptied: Version, Autor and the other header fields stay until Laden reads
// them anew.
void TStrListe::Leeren() {
    Zusatzzeilen1.clear();
    Zusatzzeilen2.clear();
    Aufgleispunkte.clear();
    Standorte.clear();
    // From the last slot back: each signal takes its frames out of the scene, and frames taken from the
    // end of the scene's list leave the others where they are.
    while (!slots_.empty())
        slots_.pop_back();
}

} // namespace tavo
