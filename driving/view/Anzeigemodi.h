#pragma once

#include <QSize>

#include <cstdint>
#include <optional>
#include <vector>

class QScreen;

// Display modes for the full-screen view. The user's display is never switched: a chosen mode is applied
// by drawing the 3D view at the mode's size and scaling it to the full-screen window, which gives the
// speed of a smaller picture without touching the desktop of the user or of other programs.
namespace tavo {

struct Anzeigemodus {
    int Breite = 0;
    int Hoehe = 0;
    int Bits = 32;
    int Frequenz = 60; // Hz
    bool operator==(const Anzeigemodus&) const = default;
};

// The modes a screen of this size, depth and refresh rate offers: its own size first, then the usual
// smaller sizes that fit on it, largest first.
std::vector<Anzeigemodus> AnzeigemodiFuer(QSize bildschirm, int bits, int frequenz);
// The same for the primary screen as Qt reports it; empty without a screen.
std::vector<Anzeigemodus> AnzeigemodiAuflisten();

// The outcomes of testing a mode, with the system's words for the failures.
enum class ModusPruefung {
    Erfolg,
    NeustartNoetig,
    FalscheFlags,
    RegistryNichtAktualisiert,
    NichtUnterstuetzt,
    Fehlgeschlagen,
    Sonstiges,
};

// Where modes are tested and applied: the full-screen 3D view, or a test's fake.
class Anzeigeumschaltung {
public:
    virtual ~Anzeigeumschaltung() = default;
    virtual std::vector<Anzeigemodus> modi() const = 0;
    virtual ModusPruefung pruefen(const Anzeigemodus& modus) const = 0;
    virtual void setzen(const Anzeigemodus& modus) = 0;
};

// Tests the mode numbered `modus` and, when it passes, applies it; a failed test is reported in a message
// box. True when the mode was applied.
bool BildschirmModusSetzen(std::int32_t modus, Anzeigeumschaltung& anzeige);

} // namespace tavo
