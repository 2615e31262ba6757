#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Locomotive and waggon files for the tests, line by line as the files hold them (Windows-1252, every line
// ending CR LF). The defaults are a complete version "2.3" file; a test changes the lines it is about.
namespace tavo::testing {

using Zeilen = std::vector<std::string>;

inline std::string crlf(const Zeilen& zeilen) {
    std::string text;
    for (const std::string& zeile : zeilen)
        text += zeile + "\r\n";
    return text;
}

inline Zeilen mal(int anzahl, const std::string& zeile) {
    return Zeilen(anzahl, zeile);
}

inline Zeilen operator+(Zeilen a, const Zeilen& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A waggon file: head, brakes up to "#", then the vehicle lines.
struct WaggonText {
    Zeilen kopf{"2.3", "Demo", "#", "Reisezugwagen", "2,5"};
    std::string loesebauart = "Mehrloesig HBL-Anschluss";
    Zeilen bremsgewichte{"42000", "30000", "60000", "0", "#"};
    Zeilen daten{"42000",
                 "160",
                 "100",
                 "1",
                 "26,4",
                 "45306",
                 "45306,5",
                 "0",
                 "Demo-Wagen 2. Klasse",
                 "Waggons\\Demo\\wagen.ls",
                 "TB0",
                 "#"};

    std::string text() const { return crlf(kopf + Zeilen{loesebauart} + bremsgewichte + daten); }
};

// A locomotive file: four head sections, the traction part, the ten common sections. The default is an
// electric three-phase locomotive (type 6).
struct LokText {
    Zeilen bremsen{"2.3",
                   "Demo",
                   "Freie Zeile",
                   "#",
                   "Lok",
                   "10",
                   "KnorrEinheitsbremsventil",
                   "Mehrloesig HBL-Anschluss",
                   "65000",
                   "1200",
                   "900",
                   "45000",
                   "85000",
                   "20000",
                   "Zusatzbremse",
                   "4,5",
                   "#",
                   "#IF"};
    Zeilen fahrzeug{"84000", "19,5", "140", "Loks\\Demo\\pfiff.wav",
                    "110",   "1",    "2,5", "0,6",
                    "0,1",   "0,2",  "0,3", "1",
                    "11",    "12",   "13",  "14",
                    "15",    "",     "TB0", "#IF"};
    Zeilen sounds = soundZeilen(30) + Zeilen{"#IF"};
    Zeilen kennung{"45306",    "45306,25",
                   "E 99",     "4",
                   "E 99 001", "Fuehrerstaende\\Demo\\e99.fst",
                   "-",        "PZB90 (Version 1.6)",
                   "-",        "Loks\\Sounds_allgemein\\pzb90.wav",
                   "-",        "ZUB122",
                   "3",        "#IF"};
    Zeilen antrieb = elektrischDrehstrom();
    Zeilen gemeinsam{"84000",
                     "0,35",
                     "Elektronisch",
                     "8",
                     "1,5",
                     "-0,8",
                     "3,2",
                     "Zeit-Weg-Sifa",
                     "Loks\\Sounds_allgemein\\sifa.wav",
                     "-",
                     "-",
                     "#IF",
                     "Loks\\Demo\\horn.wav",
                     "-",
                     "-",
                     "#IF",
                     "Loks\\Demo\\e99.ls"};

    std::string text() const {
        return crlf(bremsen + fahrzeug + sounds + kennung + antrieb + gemeinsam + mal(8, "#IF"));
    }

    // Sound lines for slots 1..n, each naming its slot ("s1.wav"); the 17th is the dropped one.
    static Zeilen soundZeilen(int n) {
        Zeilen z;
        for (int slot = 1; slot <= n; ++slot)
            z.push_back(slot == 17 ? "-" : "s" + std::to_string(slot) + ".wav");
        return z;
    }

    // T1 and T2 of a traction part.
    static Zeilen kopf(const std::string& name, const std::string& afbStufen = "0") {
        return {"-", "-", name, "4200000", "300000", "Standard", "40", "-", afbStufen, "#IF", "8", "#IF"};
    }
    static Zeilen elektrischDrehstrom() {
        return kopf("ElektrischDrehstrom") + Zeilen{"#IF", "3,5", "4,5", "#IF"} + mal(4, "#IF") +
               Zeilen{"0,85", "15000", "150000", "10", "0,8", "500", "#IF"} + mal(2, "#IF");
    }
};

} // namespace tavo::testing
