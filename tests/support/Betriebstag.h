#pragma once

#include "model/route/StreckenNetz.h"
#include "model/scenery/Dateisuche.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DateTime.h"
#include "support/Fahrversuch.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaererProgrammordner.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A timetable run through the model as the frame loop runs a ride: the route and the timetable opened
// from a program folder, the generator seeded, the level set, every train on the autopilot; each frame
// steps every train and then places the trains whose time has come, and the simulated clock moves on by
// the step. Nothing is drawn and no train is driven. What became of each train is kept in its balance.
namespace tavo::testing {

enum class Stufe { Profi, Fortgeschritten, Anfaenger };

const char* stufenname(Stufe stufe);

// What became of one train of the timetable.
struct Zugbilanz {
    std::string name; // class and number
    bool aufgegleist = false;
    // The train has been taken out of the simulation, and whether it had reached its destination then.
    bool beendet = false;
    bool zielErreicht = false;
    // One line per forced braking or crash: its message, the element and the speed.
    std::vector<std::string> zwangsbremsungen;
    bool unfall = false;
    long haltUeberfahren = 0; // steps in which the speed 0 of a main signal passed at stop applied
    long ungueltig = 0;       // steps with a value that is not finite
    // The longest stand after the planned departure from the row the train stands at or runs to, s.
    double laengsterUeberstand = 0;
    // Per timetable row: arrival (at a stop or the destination) or passing (a row without arrival)
    // against the timetable, min, positive late; none for the first row and for rows not reached.
    std::vector<std::optional<double>> abweichungen;
    // Simulated seconds from the timetable's start to the placing and to each row reached.
    double aufgleiszeit = 0;
    std::vector<std::optional<double>> ankunftszeiten;
    // Simulated seconds from the timetable's start to the departure from each row: the first frame in
    // which the train moves after it was placed or stopped there; for a row passed, the passing.
    std::vector<std::optional<double>> abfahrtszeiten;
};

class Betriebstag {
public:
    struct Vorgabe {
        std::filesystem::path programm; // the installed program folder
        std::string strecke;            // route file, relative to the program folder
        std::string fahrplan;           // timetable file in the route's folder
        // When set, only the train of this class and number runs: its running times on a free line.
        std::string nurZug;
        std::uint32_t seed = 1;
        Stufe stufe = Stufe::Profi;
        float schrittweite = 50; // ms
        // The settings window's defaults, which the frame copies into the model.
        float schienenreibwert = 0.88f;
        std::int32_t zufallsFahrwegProzent = 30;
    };

    explicit Betriebstag(const Vorgabe& vorgabe);
    ~Betriebstag();
    Betriebstag(const Betriebstag&) = delete;
    Betriebstag& operator=(const Betriebstag&) = delete;

    // Reads the timetable once more and adds its trains with every time moved on by `versatz` days, as
    // the same day's service an hour later; they join the balance.
    void fahrplanHinzufuegen(TDateTime versatz);

    // One frame.
    void bild();
    // Frames until every train has been taken out or the simulated time from the timetable's start
    // reaches `bisSekunde`; true when every train was taken out.
    bool laufenBisAlleBeendet(double bisSekunde);
    void laufenBis(double bisSekunde);

    double sekunde() const; // simulated seconds since the timetable's start
    TDateTime jetzt() const { return uhr_->jetzt(); }
    TZuege& zuege() { return zuege_; }
    const std::vector<Zugbilanz>& bilanz() const { return bilanz_; }
    // Hands over the balances of the trains taken out so far and forgets them, so that a long run holds
    // only what its running trains need.
    std::vector<Zugbilanz> beendeteAbgeben();
    // The timetable of the train of balance `i` as read (moved by the hours it was added with).
    const std::vector<TFahrplanEintrag>& plan(std::size_t i) const;
    // The messages shown while the route and timetable were read and the trains ran, and the files that
    // were missing (each skipped).
    const std::vector<RecordingDialogs::Message>& meldungen() const { return dialoge_.messages(); }
    const std::vector<std::string>& fehlendeDateien() const { return fehlend_.namen; }

private:
    struct Beobachtung; // what the balance remembers of a train from its last frame

    class FehlendeDateien : public MissingFilePolicy {
    public:
        FehlendeDateien() { installMissingFilePolicy(this); }
        ~FehlendeDateien() override { installMissingFilePolicy(nullptr); }
        FehlendeDateien(const FehlendeDateien&) = delete;
        FehlendeDateien& operator=(const FehlendeDateien&) = delete;
        int DateiSuchenDialog(std::string& Dateiname) override {
            namen.push_back(Dateiname);
            return 0;
        }
        std::vector<std::string> namen;
    };

    void fahrplanLesen(TDateTime versatz);
    Beobachtung& beobachtung(const TZug& zug);
    void beobachten();
    void beobachten(TZug& zug, Beobachtung& b);
    void aufgleisen();

    // The program folder seen through links, with a Temp folder of its own for the ride's files.
    TemporaererProgrammordner ordner_;
    // The run's own simulation, which outlives everything below that refers to its route.
    TSimulation simulation_;
    Vorgabe vorgabe_;
    RecordingDialogs dialoge_;
    FehlendeDateien fehlend_;
    std::unique_ptr<Testuhr> uhr_;
    TRegisterliste register_;
    TSignale signale_;
    TZuege zuege_;
    TDateTime anfang_ = 0;
    std::vector<Zugbilanz> bilanz_;
    std::vector<std::unique_ptr<Beobachtung>> beobachtungen_;
};

} // namespace tavo::testing
