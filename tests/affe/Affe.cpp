/*
 * Drives a random test of the program's user interface. On each naechsterZug, Affe takes the
 * windows of a Lage, picks the one that can take input and returns keystrokes, typed text, mouse
 * actions or a close request for it. Every choice goes through weighted tables fed by a seeded
 * generator, so frequent actions such as clicks and driving keys outweigh rare ones such as
 * closing. File dialogs get fitting demo files, the broken files listed by kaputteDateien or stray
 * paths, and the program's questions are answered mostly No.
 */
#include "affe/Affe.h"

#include "driving/keys/Tastaturbelegung.h"

#include <algorithm>
#include <initializer_list>
#include <set>

namespace tavo::affe {
namespace {

using testing::Fensterangaben;

// xdotool's name of the key that sends a virtual-key code, the way the program reads its keys (the number
// pad's keys with the keypad flag, the German keyboard's punctuation by the character on the key).
std::string tastenname(std::uint8_t code) {
    // Letters become lowercase names and digits stay themselves. 96 to 105 become KP_0 to KP_9,
    // and 112 to 123 become F1 to F12. An empty name marks a code with no mapping, which
    // Fahrtasten leaves out.
    if (code >= 'A' && code <= 'Z')
        return std::string(1, char(code - 'A' + 'a'));
    if (code >= '0' && code <= '9')
        return std::string(1, char(code));
    if (code >= 96 && code <= 105)
        return "KP_" + std::to_string(code - 96);
    if (code >= 112 && code <= 123)
        return "F" + std::to_string(code - 111);
    switch (code) {
    case 8:
        return "BackSpace";
    case 13:
        return "Return";
    case 32:
        return "space";
    case 106:
        return "KP_Multiply";
    case 107:
        return "KP_Add";
    case 109:
        return "KP_Subtract";
    case 110:
        return "KP_Decimal";
    case 111:
        return "KP_Divide";
    case 186:
        return "udiaeresis";
    case 187:
        return "plus";
    case 188:
        return "comma";
    case 189:
        return "minus";
    case 190:
        return "period";
    case 191:
        return "numbersign";
    case 192:
        return "odiaeresis";
    case 219:
        return "ssharp";
    case 220:
        return "asciicircum";
    case 222:
        return "adiaeresis";
    case 226:
        return "less";
    default:
        return {};
    }
}

// The main window's menus with their items' mnemonics.
struct Menue {
    std::string oeffnen;
    std::string punkte;
};
// Each entry pairs the Alt key that opens one menu with the letters that choose its items.
// imHauptfenster sends the opener and, mostly, one of these letters after it.
const std::vector<Menue> menues{
    {"alt+s", "vfb"}, {"alt+f", "ff"}, {"alt+i", "uspanbze"}, {"alt+e", "premuusad"}, {"alt+h", "hdti"},
};

const std::vector<std::string> funktionstasten{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                               "F7", "F8", "F9", "F10", "F11", "F12"};
const std::vector<std::string> kurzwahlen{"ctrl+e", "ctrl+m", "ctrl+f",  "ctrl+d",   "ctrl+s",
                                          "ctrl+a", "ctrl+w", "ctrl+F8", "shift+F2", "alt+F4"};
const std::vector<std::string> bewegungstasten{"Tab",  "shift+Tab", "Return", "Escape",   "space",  "Up",
                                               "Down", "Left",      "Right",  "Home",     "End",    "Prior",
                                               "Next", "BackSpace", "Delete", "ctrl+Tab", "ctrl+a", "F4"};
const std::vector<std::string> menuetasten{"Up", "Down", "Left", "Right", "Return", "Escape", "Home", "End"};
// Texts for input fields: train names, a time, edge and malformed numbers, umlauts, blanks, format
// specifiers and a path leading upwards.
const std::vector<std::string> woerter{"RB 5912", "RE 4711", "Dg 60001", "5:50",    "0",  "-1",   "99999999",
                                       "1e400",   "0,5",     "Altenau",  "ÄÖÜäöüß", "  ", "%s%n", "..\\..\\"};
// The first 26 characters are the letters, which mnemonics draw through zahl(26); the digits,
// space and punctuation reach only random text.
const std::string buchstaben = "abcdefghijklmnopqrstuvwxyz0123456789 ,.-";

// The picked index of a table of weights.
std::size_t gewichtet(std::mt19937_64& zufall, std::initializer_list<int> gewichte) {
    // Draws a number below the sum of the weights and subtracts each weight in turn. With weights
    // {22, 10, 8} and a draw of 35, the walk passes 22 and 10 and returns 2. A weight of 0 is
    // never picked, and the sum must be positive for the modulo.
    int summe = 0;
    for (const int g : gewichte)
        summe += g;
    int wurf = int(zufall() % std::uint64_t(summe));
    std::size_t index = 0;
    for (const int g : gewichte) {
        if (wurf < g)
            return index;
        wurf -= g;
        ++index;
    }
    return 0;
}

const Dateidialog* dateidialog(const std::string& titel) {
    for (const Dateidialog& dialog : Dateidialoge())
        if (dialog.titel == titel)
            return &dialog;
    return nullptr;
}

} // namespace

const std::vector<Dateidialog>& Dateidialoge() {
    static const std::vector<Dateidialog> dialoge{
        {"Strecke öffnen", ".str", {"Strecken/Demo/Demo.str"}, false},
        {"Fahrplan öffnen", ".fpl", {"Strecken/Demo/Demo.fpl"}, false},
        {"Züge laden",
         ".zug",
         {"Strecken/Demo/Demo_RB5912.zug", "Strecken/Demo/Demo_RE4711.zug", "Strecken/Demo/Demo_Dg60001.zug"},
         false},
        {"Zugreihung laden", ".rhg", {}, false},
        {"Zugreihung speichern", ".rhg", {}, true},
        {"Fahrplanliste speichern", ".fpl", {}, true},
        {"Buchfahrplan als Bitmap speichern", ".bmp", {}, true},
    };
    return dialoge;
}

// One set of files per distinct ending: empty, noise, a folder of that name and, where a demo file
// fits, a HalbeDemo one based on the first of them. Endings that two dialogs share, .rhg and .fpl,
// get their files once, for example Affe/leer.fpl.
std::vector<KaputteDatei> kaputteDateien() {
    std::vector<KaputteDatei> dateien;
    std::set<std::string> endungen;
    for (const Dateidialog& dialog : Dateidialoge()) {
        if (!endungen.insert(dialog.endung).second)
            continue;
        const std::string stamm = "Affe/";
        dateien.push_back({stamm + "leer" + dialog.endung, KaputteDatei::Inhalt::Leer, {}});
        dateien.push_back({stamm + "rauschen" + dialog.endung, KaputteDatei::Inhalt::Rauschen, {}});
        dateien.push_back({stamm + "ordner" + dialog.endung, KaputteDatei::Inhalt::Ordner, {}});
        if (!dialog.passend.empty())
            dateien.push_back(
                {stamm + "halb" + dialog.endung, KaputteDatei::Inhalt::HalbeDemo, dialog.passend.front()});
    }
    return dateien;
}

std::vector<std::string> Fahrtasten() {
    std::vector<std::string> namen;
    // Codes without a name and names already taken are dropped, and the layout's order is kept.
    for (const std::uint8_t code : Auslegungen[0]) {
        std::string name = tastenname(code);
        if (!name.empty() && std::find(namen.begin(), namen.end(), name) == namen.end())
            namen.push_back(std::move(name));
    }
    return namen;
}

Affe::Affe(std::uint64_t saat, std::vector<std::string> zuege, bool nurNein)
    : zufall_(saat), zuege_(std::move(zuege)), nurNein_(nurNein) {
}

// A bound of 0 gives 0 instead of dividing by zero; any other bound gives a value below it.
std::uint64_t Affe::zahl(std::uint64_t grenze) {
    return grenze == 0 ? 0 : zufall_() % grenze;
}

// chance(70) holds for draws 0 to 69, that is 70 of 100.
bool Affe::chance(int prozent) {
    return int(zahl(100)) < prozent;
}

// With no trains given, the text is empty, so zugGeben sends only Return.
const std::string& Affe::zugWaehlen() {
    static const std::string keiner;
    return zuege_.empty() ? keiner : eines(zuege_);
}

std::vector<Eingabe> Affe::naechsterZug(const Lage& lage) {
    // oben ends as the last usable window in lage.fenster. Tooltips and windows under 4 pixels in
    // either side are skipped. Menus are never candidates, because they get input only when they
    // are oben.
    std::vector<const Fensterangaben*> kandidaten;
    const Fensterangaben* oben = nullptr;
    const Fensterangaben* modal = nullptr;
    const Fensterangaben* haupt = nullptr;
    for (const Fensterangaben& fenster : lage.fenster) {
        if (fenster.art == Fensterart::Tooltip || fenster.breite < 4 || fenster.hoehe < 4)
            continue;
        oben = &fenster;
        if (fenster.modal)
            modal = &fenster;
        if (fenster.id == lage.hauptfenster)
            haupt = &fenster;
        if (fenster.art != Fensterart::Menue)
            kandidaten.push_back(&fenster);
    }
    if (!oben)
        return {};
    // An open menu holds the keyboard and the mouse; a modal dialog refuses the other windows' input.
    const Fensterangaben* ziel = oben;
    // A menu as oben takes the input. Otherwise a modal dialog wins, then the main window when it
    // is the only candidate or in 70 of 100 cases, and else any candidate.
    if (oben->art != Fensterart::Menue) {
        if (modal)
            ziel = modal;
        else if (haupt && (kandidaten.size() == 1 || chance(70)))
            ziel = haupt;
        else
            ziel = eines(kandidaten);
    }
    const Ziel z{ziel->art, ziel->titel};
    if (ziel->art == Fensterart::Menue)
        return imMenue(z, *ziel);
    if (ziel == haupt)
        return imHauptfenster(z, *ziel);
    // The program's questions and messages carry its name as their title.
    if (ziel->art == Fensterart::Dialog && ziel->titel == "Tavo")
        return frageBeantworten(z, *ziel);
    if (const Dateidialog* dialog = dateidialog(ziel->titel); dialog && chance(60))
        return dateiGeben(z, *dialog);
    if (ziel->titel == "Auswahl" && chance(25))
        return zugGeben(z);
    return imDialog(z, *ziel);
}

std::vector<Eingabe> Affe::imHauptfenster(const Ziel& ziel, const Fensterangaben& fenster) {
    // Weights in case order: driving key 22, held driving key 10, function key 8, shortcut 4, menu
    // 10, movement key 4, text 3, mouse 30, close 1, alt+i s 2 and the last menu call 1, out of
    // 95.
    switch (gewichtet(zufall_, {22, 10, 8, 4, 10, 4, 3, 30, 1, 2, 1})) {
    case 0:
        return {fahrtaste(ziel)};
    case 1: {
        Eingabe halten = fahrtaste(ziel);
        halten.art = Eingabeart::Halten;
        halten.millisekunden = 100 + int(zahl(1900));
        return {halten};
    }
    case 2:
        return {tasten(ziel, {eines(funktionstasten)})};
    case 3:
        return {tasten(ziel, {eines(kurzwahlen)})};
    case 4: {
        const Menue& menue = eines(menues);
        if (chance(70))
            return {tasten(ziel, {menue.oeffnen, std::string(1, menue.punkte[zahl(menue.punkte.size())])})};
        return {tasten(ziel, {menue.oeffnen})};
    }
    case 5:
        return {tasten(ziel, {eines(bewegungstasten)})};
    case 6:
        return {tippen(ziel, kurzerText())};
    case 7:
        return {maus(ziel, fenster)};
    case 8: {
        Eingabe schliessen;
        schliessen.art = Eingabeart::Schliessen;
        schliessen.ziel = ziel;
        return {schliessen};
    }
    case 9:
        // A ride again: the choice of a train.
        return {tasten(ziel, {"alt+i", "s"})};
    default:
        return {tasten(ziel, {"alt+s", chance(50) ? "f" : "v"})};
    }
}

std::vector<Eingabe> Affe::imDialog(const Ziel& ziel, const Fensterangaben& fenster) {
    // Movement key 25, text 12, mouse 45, driving key 4, function key 3, Alt mnemonic 6 and close
    // 4, out of 99.
    switch (gewichtet(zufall_, {25, 12, 45, 4, 3, 6, 4})) {
    case 0:
        return {tasten(ziel, {eines(bewegungstasten)})};
    case 1:
        return {tippen(ziel, kurzerText())};
    case 2:
        return {maus(ziel, fenster)};
    case 3:
        return {fahrtaste(ziel)};
    case 4:
        return {tasten(ziel, {eines(funktionstasten)})};
    case 5:
        return {tasten(ziel, {"alt+" + std::string(1, buchstaben[zahl(26)])})};
    default: {
        Eingabe schliessen;
        schliessen.art = Eingabeart::Schliessen;
        schliessen.ziel = ziel;
        return {schliessen};
    }
    }
}

std::vector<Eingabe> Affe::imMenue(const Ziel& ziel, const Fensterangaben& fenster) {
    switch (gewichtet(zufall_, {50, 20, 30})) {
    case 0:
        return {tasten(ziel, {eines(menuetasten)})};
    case 1:
        return {tasten(ziel, {std::string(1, buchstaben[zahl(26)])})};
    default:
        return {maus(ziel, fenster)};
    }
}

// Mostly no: a yes may end the program ("Tavo beenden?"), which the runner then starts again. Keys that
// may say yes, and the mouse that may hit the yes button, are left out when only no is wanted.
std::vector<Eingabe> Affe::frageBeantworten(const Ziel& ziel, const Fensterangaben& fenster) {
    // With nurNein, the weights of j, Return and the mouse become 0, so they are never drawn and
    // the sum drops from 100 to 88.
    const int ja = nurNein_ ? 0 : 1;
    switch (gewichtet(zufall_, {45, 20, 8, ja, ja, 15, 10 * ja})) {
    case 0:
        return {tasten(ziel, {"n"})};
    case 1:
        return {tasten(ziel, {"Escape"})};
    case 2:
        return {tasten(ziel, {"alt+n"})};
    case 3:
        return {tasten(ziel, {"j"})};
    case 4:
        return {tasten(ziel, {"Return"})};
    case 5:
        return {tasten(ziel, {"Tab"})};
    default:
        return {maus(ziel, fenster)};
    }
}

std::vector<Eingabe> Affe::dateiGeben(const Ziel& ziel, const Dateidialog& dialog) {
    std::string pfad;
    // Weights: a fitting demo file 35 when there is one, the save target 25 only in saving
    // dialogs, a broken path 30, a case-changed demo path 5, random text 5 and Escape 20. For
    // Zugreihung laden only the last four remain.
    switch (gewichtet(zufall_, {dialog.passend.empty() ? 0 : 35, dialog.speichern ? 25 : 0, 30, 5, 5, 20})) {
    case 0:
        pfad = "$TAVO/" + eines(dialog.passend);
        break;
    case 1:
        pfad = "$TAVO/Affe/gespeichert" + dialog.endung;
        break;
    case 2: {
        std::vector<std::string> kaputt;
        // Only broken files with the dialog's ending qualify, such as Affe/leer.fpl in a .fpl
        // dialog.
        for (const KaputteDatei& datei : kaputteDateien())
            if (datei.name.ends_with(dialog.endung))
                kaputt.push_back("$TAVO/" + datei.name);
        kaputt.push_back("$TAVO/Fehlt/nichts" + dialog.endung);
        // Outside the program's folder, and a demo file of another kind.
        kaputt.push_back("$TAVO/../ausserhalb" + dialog.endung);
        kaputt.push_back("$TAVO/Strecken/Demo/Demo.fpl");
        kaputt.push_back("$TAVO/Strecken/Demo/Demo.str");
        pfad = eines(kaputt);
        break;
    }
    case 3:
        // The names are matched without regard to case.
        pfad = "$TAVO/strecken/demo/DEMO" + dialog.endung;
        break;
    case 4:
        pfad = kurzerText();
        break;
    default:
        return {tasten(ziel, {"Escape"})};
    }
    // A typed path is always confirmed with Return; the Escape case has already returned.
    return {tippen(ziel, pfad), tasten(ziel, {"Return"})};
}

std::vector<Eingabe> Affe::zugGeben(const Ziel& ziel) {
    return {tippen(ziel, zugWaehlen()), tasten(ziel, {"Return"})};
}

Eingabe Affe::tasten(const Ziel& ziel, std::vector<std::string> tasten) {
    Eingabe e;
    e.art = Eingabeart::Tasten;
    e.ziel = ziel;
    e.tasten = std::move(tasten);
    return e;
}

Eingabe Affe::tippen(const Ziel& ziel, std::string text) {
    Eingabe e;
    e.art = Eingabeart::Tippen;
    e.ziel = ziel;
    e.text = std::move(text);
    return e;
}

Eingabe Affe::fahrtaste(const Ziel& ziel) {
    // Built once on the first call and shared by every Affe.
    static const std::vector<std::string> namen = Fahrtasten();
    return tasten(ziel, {eines(namen)});
}

// Every mouse action starts at a random point inside the window; a side of 0 counts as 1 so that
// zahl gets a positive bound. Weights: move 15, click 45, double click 10, drag 15 and wheel 15.
Eingabe Affe::maus(const Ziel& ziel, const Fensterangaben& fenster) {
    Eingabe e;
    e.ziel = ziel;
    const auto irgendwo = [&](int& x, int& y) {
        x = int(zahl(std::uint64_t(std::max(1, fenster.breite))));
        y = int(zahl(std::uint64_t(std::max(1, fenster.hoehe))));
    };
    irgendwo(e.x, e.y);
    switch (gewichtet(zufall_, {15, 45, 10, 15, 15})) {
    case 0:
        e.art = Eingabeart::Bewegen;
        break;
    case 1:
        e.art = Eingabeart::Klick;
        // Button 1 in 80, button 2 in 5 and button 3 in 15 of 100 clicks.
        e.knopf = int(gewichtet(zufall_, {80, 5, 15})) + 1;
        break;
    case 2:
        e.art = Eingabeart::Klick;
        e.anzahl = 2;
        break;
    case 3:
        e.art = Eingabeart::Ziehen;
        e.knopf = chance(85) ? 1 : 3;
        irgendwo(e.x2, e.y2);
        break;
    default:
        e.art = Eingabeart::Rad;
        // In X, buttons 4 and 5 are the wheel's two directions; the wheel is turned 1 to 5 steps.
        e.knopf = chance(50) ? 4 : 5;
        e.anzahl = 1 + int(zahl(5));
        break;
    }
    return e;
}

// Half the time a word from woerter; otherwise 1 to 8 characters drawn from all of buchstaben.
std::string Affe::kurzerText() {
    if (chance(50))
        return eines(woerter);
    std::string text;
    for (std::uint64_t i = 0, laenge = 1 + zahl(8); i < laenge; ++i)
        text += buchstaben[zahl(buchstaben.size())];
    return text;
}

} // namespace tavo::affe
