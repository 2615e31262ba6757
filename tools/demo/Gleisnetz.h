#pragma once

#include "Geometrie.h"

#include "model/route/Signal.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The track graph of the demo route as the generator builds it. The designer lays physical track pieces
// (Straenge) along the centre lines, runs directed sections (Abschnitte) over them, joins the sections,
// and hangs events, signals and station names at chainages. `erzeugen` then cuts every piece into
// straight track elements, numbers them and links them, and `schreiben` writes the route file.
namespace tavo::demo {

// One straight track element, as the route file holds it.
struct Gleiselement {
    int nummer = 0;
    double km = 0;
    bool kmSteigend = true;
    int ereignis = 0;
    Vec3 anfang, ende;
    double ueberhoehung = 0;
    int nachfolger[3] = {0, 0, 0};
    int vmax = 0;
    std::string betriebsstelle;
    std::string buchstaben;
    bool oberleitung = true;
    std::unique_ptr<TSignal> signal;
    std::unique_ptr<TKombiSignal> kombiSignal;
    int registerNr = 0;
    // Where it lies, for the scenery: its piece and chainages (von in the direction of travel).
    int strang = 0;
    double von = 0, bis = 0;
};

// A physical piece of track: a stretch of a centre line at a lateral offset that may change along it in a
// smooth S (a crossover or the leg of a switch).
struct Strang {
    const Trasse* trasse = nullptr;
    double s0 = 0, s1 = 0;
    double seite0 = 0, seite1 = 0;
    bool oberleitung = true;
    int vmax = 0;
    // Element boundaries, ascending, from s0 to s1; filled by erzeugen.
    std::vector<double> grenzen;

    double seite(double s) const;
    Vec3 punkt(double s) const { return trasse->punkt(s, seite(s)); }
    bool verschwenkt() const { return seite0 != seite1; }
};

class Gleisnetz {
public:
    int strang(const Trasse& trasse, double s0, double s1, double seite0, double seite1, int vmax,
               bool oberleitung = true);
    // A directed section over a piece, from chainage `von` to `bis` (falling chainage when bis < von).
    int abschnitt(int strang, double von, double bis);
    // The last element of `von` leads on to the first of `nach`; slot 1 is the way trains take by default.
    void verbinden(int von, int nach, int slot = 1);
    // Elements in different places that are one piece of track (a switch, a crossing, the two directions
    // of a single line) share one occupancy register: the element of section a around chainage sa and
    // that of section b around sb.
    void registerTeilen(int abschnittA, double sa, int abschnittB, double sb);
    // The elements of a section between two chainages are part of a switch (letter W).
    void weiche(int abschnitt, double von, double bis);
    void tunnel(double von, double bis, const Trasse& trasse);
    // The elements of the track whose middle lies between two chainages carry `buchstabe` (B, S): the
    // cab plays that stretch's own running sound. Their ends stay where they are.
    void kennung(double von, double bis, const Trasse& trasse, char buchstabe);

    // Hangs something at the element of the section that ends at chainage s.
    void ereignis(int abschnitt, double s, int code);
    void signal(int abschnitt, double s, std::unique_ptr<TSignal> signal, double seitenabstand = 3.2);
    void kombiSignal(int abschnitt, double s, std::unique_ptr<TKombiSignal> signal, Vec3 versatz2 = {},
                     double seitenabstand = 3.2);
    void betriebsstelle(int abschnitt, double von, double bis, const std::string& name);
    void hoechstgeschwindigkeit(int abschnitt, double von, double bis, int vmax);
    // A start point at the element of the section that begins at chainage s.
    void startpunkt(int id, int abschnitt, double s, const std::string& name);
    void standort(Vec3 ort, Vec3 drehung, const std::string& name);

    void erzeugen();
    // The element number of the element of a section that ends at chainage s.
    int elementBei(int abschnitt, double s) const;

    struct Kopf {
        std::string autor;
        int breitengrad = 50;
        int fahrwegsuchtiefe = 5;
        std::string landschaftsdatei;
    };
    void schreiben(const std::filesystem::path& pfad, const Kopf& kopf) const;

    const std::vector<Strang>& straenge() const { return straenge_; }
    const std::vector<std::unique_ptr<Gleiselement>>& elemente() const { return elemente_; }

private:
    struct Tunnel {
        const Trasse* trasse;
        double von, bis;
    };
    struct Kennung {
        const Trasse* trasse;
        double von, bis;
        char buchstabe;
    };

    struct Abschnitt {
        int strang;
        double von, bis;
        std::vector<int> elemente; // indices into elemente_, in the direction of travel
        int richtung() const { return bis > von ? 1 : -1; }
    };
    struct Verbindung {
        int von, nach, slot;
    };
    struct Merkmal {
        Merkmal(int a, double stelle) : abschnitt(a), s(stelle) {}
        int abschnitt;
        double s;
        int ereignis = 0;
        std::unique_ptr<TSignal> signal;
        std::unique_ptr<TKombiSignal> kombi;
    };
    struct Bereich {
        int abschnitt;
        double von, bis;
        std::string name;
        int vmax = 0;
        bool weiche = false;
    };
    struct Startpunkt {
        int id, abschnitt;
        double s;
        std::string name;
    };
    struct Standort {
        Vec3 ort, drehung;
        std::string name;
    };
    struct RegisterPaar {
        int a;
        double sa;
        int b;
        double sb;
    };

    // Where a signal at chainage s of a section stands: beside the track on the right, turned to face
    // the trains that come along the section.
    Vec3 signalOrt(int abschnitt, double s, double seitenabstand) const;
    double fahrtrichtung(int abschnitt, double s) const;
    // The element index of a section whose chainage range holds s (the one ending at s when s is a
    // boundary and `endetBei` is set, else the one beginning at s).
    int elementIndex(int abschnitt, double s, bool endetBei) const;
    void grenzenBerechnen();
    int vmaxAus(const Strang& strang, double mitte) const;

    std::vector<Strang> straenge_;
    std::vector<Abschnitt> abschnitte_;
    std::vector<Verbindung> verbindungen_;
    std::vector<Merkmal> merkmale_;
    std::vector<Bereich> bereiche_;
    std::vector<Startpunkt> startpunkte_;
    std::vector<Standort> standorte_;
    std::vector<RegisterPaar> registerPaare_;
    std::vector<Tunnel> tunnel_;
    std::vector<Kennung> kennungen_;
    std::vector<std::unique_ptr<Gleiselement>> elemente_;
    std::vector<std::pair<int, int>> startElemente_; // id, element number
};

} // namespace tavo::demo
