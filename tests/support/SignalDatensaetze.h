#pragma once

#include <string>
#include <vector>

// Signal records of the route file in the current format, line by line, as the tests read and write them.
namespace tavo::testing {

// The combined-signal record of a main signal "Bf A" track 1 with three models (mast, red, green), a stop
// row and a route to "Bf B" track 1 at 60 km/h, repeated by the distant signals of `vorsignale`.
inline std::vector<std::string> hauptsignalBfA(std::vector<std::string> vorsignale = {}) {
    std::vector<std::string> z{"250,000",
                               "-3,000",
                               "0,000",
                               "0,00000",
                               "0,00000",
                               "0,00000",
                               "0,000",
                               "0,000",
                               "0,000",
                               "0,00000",
                               "0,00000",
                               "0,00000",
                               "Signale\\HS\\Mast.ls",
                               "1",
                               "Signale\\HS\\Rot.ls",
                               "1",
                               "Signale\\HS\\Gruen.ls",
                               "1",
                               "#",
                               "Bf A",
                               "1",
                               "1",
                               "0",
                               "",
                               "",
                               "0",
                               "#",
                               "#",
                               "Bf B",
                               "1",
                               "60",
                               "#",
                               "#",
                               "-1",
                               "False",
                               "3",
                               "0",
                               "0",
                               "0",
                               "0",
                               "#",
                               "5",
                               "60",
                               "0",
                               "0",
                               "0",
                               "#",
                               "3",
                               "0",
                               "0",
                               "0",
                               "0",
                               "#",
                               "0"};
    z.insert(z.end(), vorsignale.begin(), vorsignale.end());
    z.insert(z.end(), {"#", "#"});
    return z;
}

// A simple signal record: a board, and a lamp at the second placement.
inline std::vector<std::string> einfachesSignal() {
    return {"12,500",
            "4,000",
            "0,000",
            "0,00000",
            "0,00000",
            "0,00000",
            "0,000",
            "0,000",
            "0,000",
            "0,00000",
            "0,00000",
            "0,00000",
            "Signale\\Ra\\Tafel.ls",
            "1",
            "Signale\\Ra\\Licht.ls",
            "2",
            "#",
            "3020",
            "40",
            "0"};
}

} // namespace tavo::testing
