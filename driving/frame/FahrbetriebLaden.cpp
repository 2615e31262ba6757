// Opening a route with its scenery and signals, and a timetable with its trains and booklets.

#include "driving/common/Einstellungswerte.h"
#include "driving/frame/Buchfahrplaene.h"
#include "driving/frame/Fahrbetrieb.h"
#include "driving/view/Tageslicht.h"
#include "model/scenery/Tavo3DXOperationen.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/DataError.h"
#include "platform/TextFile.h"
#include "platform/UserDialogs.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tavo {
namespace {

// The route's latitude goes into a slider that cannot hold more than its range.
constexpr std::int32_t kKleinsterBreitengrad = 24;
constexpr std::int32_t kGroessterBreitengrad = 66;

// The local time of the program's start, carried on by a monotonic clock: the simulated clock and every
// deadline of the model follow it, so a daylight-saving change or a clock correction never moves them.
std::function<TDateTime()> monotoneLokalzeit() {
    const TDateTime anker = Now();
    const auto start = std::chrono::steady_clock::now();
    return [anker, start] {
        const std::chrono::duration<double, std::milli> vergangen = std::chrono::steady_clock::now() - start;
        return anker + vergangen.count() / kMillisecondsPerDay;
    };
}

// The hourglass as long as the object lives, whichever way a load ends.
class Sanduhr {
public:
    explicit Sanduhr(Ladeanzeige& anzeige) : anzeige_(anzeige) { anzeige_.sanduhrAn(); }
    ~Sanduhr() { anzeige_.sanduhrAus(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;

private:
    Ladeanzeige& anzeige_;
};

class Ladefenster {
public:
    explicit Ladefenster(Ladeanzeige& anzeige) : anzeige_(anzeige) { anzeige_.ladefensterZeigen(); }
    ~Ladefenster() { anzeige_.ladefensterSchliessen(); }
    Ladefenster(const Ladefenster&) = delete;
    Ladefenster& operator=(const Ladefenster&) = delete;

private:
    Ladeanzeige& anzeige_;
};

} // namespace

Fahrbetrieb::Fahrbetrieb(TSimulation& simulation, Anschluesse anschluesse)
    : sim_(simulation), an_(std::move(anschluesse)), kamera_(an_.fahrt) {
    vorherigeUhr_ = installClock(an_.uhr ? an_.uhr : monotoneLokalzeit());
    szeneFrame_ = szene_.root().createChild();
    szeneEinrichten();
}

// The lights and the camera as every route opening finds them: a sun of 0.3 and ambient light of 0.7
// white, linear fog, the camera 15 m back looking along the z axis until a viewpoint places it. The new
// daylight starts from a dark previous frame, so the new landscape's lamps, which come lit, go off at the
// first frame by day.
void Fahrbetrieb::szeneEinrichten() {
    tageslicht_.reset();
    tageslicht_ = std::make_unique<Tageslicht>(szene_);
    KameraGrundstellung(szene_);
}

Fahrbetrieb::~Fahrbetrieb() {
    StreckeSchliessen();
    installClock(std::move(vorherigeUhr_));
}

void Fahrbetrieb::ZuegeLeeren() {
    an_.sounds.SoundsStoppen();
    meinZugAbgeben();
    // A jump in progress ends with its trains: it must not go on into the next ride.
    an_.fahrt.setZeitsprung(false);
    if (sim_.Zuege) {
        sim_.Zuege->Leeren();
        sim_.Zuege.reset();
    }
    an_.beobachter.zuegeGeleert();
}

void Fahrbetrieb::StreckeSchliessen() {
    // Trains first: they stand on the route's elements and hold their route's register bytes.
    ZuegeLeeren();
    sim_.StreckenNetzListe.Leeren();
    // The block names are those of the loaded route, not of every route opened since the start.
    sim_.Blocknamen.clear();
    sim_.Signalliste.clear();
    sim_.Registerliste.clear();
    sim_.BlinkListe.clear();
    sim_.LichtListe.clear();
    szene_.root().deleteChild(*szeneFrame_);
    szeneFrame_ = szene_.root().createChild();
    readmeVorhanden_ = false;
}

bool Fahrbetrieb::StreckeLaden(const std::string& Dateiname) {
    std::filesystem::path datei = Dateiname;
    if (datei.empty()) {
        const auto gewaehlt =
            an_.dateiAuswahl.oeffnen(DateiAuswahl::Art::Strecke, sim_.Programmverzeichnis / "Strecken");
        if (!gewaehlt)
            return false;
        datei = *gewaehlt;
    } else if (datei.is_relative()) {
        datei = sim_.Programmverzeichnis / datei;
    }

    // The old trains go before the route they run on: a cancelled timetable choice below must not leave
    // trains of another route behind.
    StreckeSchliessen();
    szeneEinrichten();
    sim_.Streckendatei = datei;
    sim_.Streckenverzeichnis = datei.parent_path();

    Sanduhr sanduhr(an_.ladeanzeige);
    {
        Ladefenster ladefenster(an_.ladeanzeige);
        readmeVorhanden_ = an_.ladeanzeige.readmeZeigen(sim_.Streckenverzeichnis);
        an_.beobachter.streckeWirdGelesen(readmeVorhanden_);
        if (!streckeLesen(datei))
            return false;
        FahrplanOeffnen();
    }
    an_.beobachter.streckeGeladen();
    return true;
}

bool Fahrbetrieb::streckeLesen(const std::filesystem::path& datei) {
    try {
        {
            TextFileReader leser(datei);
            Leseart art;
            art.Szene = szeneFrame_.get();
            art.Dreidimensional = true;
            art.Landschaft = &sim_;
            art.Blocknamen = &sim_.Blocknamen;
            art.Programmverzeichnis = sim_.Programmverzeichnis;
            art.Weichenerkennung = an_.dateiAuswahl.CheckboxJN();
            sim_.StreckenNetzListe.Laden(leser, art);
        }
        sim_.Streckenversion = sim_.StreckenNetzListe.Version;
        if (!sim_.StreckenNetzListe.Landschaftsdatei.empty())
            LSDateiAufbauen(sim_.Programmverzeichnis, sim_.StreckenNetzListe.Landschaftsdatei, *szeneFrame_,
                            sim_, {}, {});
        an_.einstellungen.TrackBarBreitengrad =
            std::clamp(sim_.StreckenNetzListe.Breitengrad, kKleinsterBreitengrad, kGroessterBreitengrad);

        sim_.StreckenNetzListe.SignaleSammeln(sim_.Signalliste);
        sim_.StreckenNetzListe.RegisterAnlegen(sim_.Registerliste);
        sim_.StreckenNetzListe.Verknuepfen(sim_.Registerliste);
        AnfangsstellungSetzen(sim_.Signalliste);
        return true;
    } catch (const std::exception& fehler) {
        ladefehlerMelden(fehler);
        return false;
    }
}

bool Fahrbetrieb::FahrplanOeffnen() {
    const auto gewaehlt = an_.dateiAuswahl.oeffnen(DateiAuswahl::Art::Fahrplan, sim_.Streckenverzeichnis);
    if (!gewaehlt)
        return false;
    sim_.Fahrplandatei = *gewaehlt;
    return FahrplanLaden();
}

bool Fahrbetrieb::FahrplanLaden() {
    {
        Sanduhr sanduhr(an_.ladeanzeige);
        // The old list goes first, so that its trains and their models are freed, not left behind.
        ZuegeLeeren();
        sim_.Zuege = std::make_unique<TZuege>();
        try {
            sim_.Zuege->FahrplanDateiLesen(sim_.Fahrplandatei, szeneFrame_.get());
        } catch (const std::exception& fehler) {
            ladefehlerMelden(fehler);
            return false;
        }
        // The trains' lamps come lit as well: by day the next frame puts them out like the landscape's.
        tageslicht_->lichterNeu();
        an_.beobachter.fahrplanGeladen();
    }
    BuchfahrplaeneErzeugen();
    return true;
}

void Fahrbetrieb::BuchfahrplaeneErzeugen() {
    if (!sim_.Zuege)
        return;
    BuchfahrplaeneSchreiben(*sim_.Zuege, sim_.StreckenNetzListe,
                            {sim_.Programmverzeichnis, sim_.Streckenverzeichnis, sim_.Fahrplandatei,
                             an_.einstellungen.BuchfahrplanSchrift},
                            an_.buchfahrplaene);
}

void Fahrbetrieb::ladefehlerMelden(const std::exception& fehler) const {
    std::string text = fehler.what();
    if (const auto* datenfehler = dynamic_cast<const DataError*>(&fehler);
        datenfehler && !datenfehler->fileName().empty()) {
        text += "\n\nDatei: " + datenfehler->fileName();
        if (datenfehler->lineNumber() > 0)
            text += "\nZeile: " + std::to_string(datenfehler->lineNumber());
    }
    anwendungsmeldung(text, MessageIcon::Error);
}

} // namespace tavo
