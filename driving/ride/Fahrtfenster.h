#pragma once

#include "driving/common/FahrbetriebAnschluesse.h"
#include "driving/common/Fahrt.h"

#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QWidget;

namespace tavo {

class DocumentOpener;
class Fahrbetrieb;
class TFormBuchfahrplan;
class TFormFahrtInfo;
class TFormSchummelfenster;
class TZug;
struct Einstellungswerte;

// The small windows beside a ride that live as long as the program: the booklet, the journey information
// and the information overlay. Their menu items open and close them; every frame writes the driven
// train's values into them. With them go the commands of a ride that show or change the driven train:
// the booklet's printout, the diagnosis of a train that does not move and the venting of its brakes; and
// the keyboard chart.
class TFahrtfenster : public FahrbetriebBeobachter, public Fahrtbeobachter {
public:
    struct Aktionen {
        QAction& HilfefensterBuchfahrplan1;
        QAction& BuchfahrplanDrucken1;
        QAction& WarumFaehrtDerZugNicht1;
        QAction& Bremsekomplettentlften1;
        QAction& Tastaturbelegung1;
        QAction& HilfefensterFahrtinfos1;
        QAction& Schummelfenster1;
        // The printout pauses the ride, and holds the pause's item meanwhile.
        QAction& Pause1;
    };
    struct Anschluesse {
        Aktionen aktionen;
        // The windows stay above it and give it the keys back.
        QWidget& hauptfenster;
        // The overlay shows the driver's choice of the autopilot.
        const Fahrt& fahrt;
        // The printout pauses the ride as "&Pause" does.
        Fahrbetrieb& betrieb;
        const Einstellungswerte& einstellungen;
        DocumentOpener& dokumente;
    };

    explicit TFahrtfenster(Anschluesse anschluesse);
    ~TFahrtfenster() override;
    TFahrtfenster(const TFahrtfenster&) = delete;
    TFahrtfenster& operator=(const TFahrtfenster&) = delete;

    // A ride's start shows the booklet at the screen's bottom left corner and the journey information at
    // its left edge; a pause says so where the frame rate stands; the ride's end takes its windows away.
    void fahrtGeaendert(Fahrtphase vorher) override;
    // The train that has just become the driven one, or was bound again after its composition changed:
    // its booklet, and the journey information's gauge and departure lamp for its supply and doors.
    void zugUebernommen(TZug& zug) override;
    // The texts of the frame just run.
    void bildAngezeigt(const Bildanzeigen& anzeigen) override;
    // The driven train has left the ride, from whatever viewpoint it was watched: its windows go with it.
    void meinZugAusgeschieden(TZug& zug) override;
    // No train is driven: the booklet and the overlay, which are all the train's, close; the three windows
    // lose the last train's values, so that none is seen again when they are opened; the journey
    // information keeps the clock and the frame rate, which go on without a train.
    void meinZugAbgegeben() override;

    void HilfefensterBuchfahrplan1Click();
    void HilfefensterFahrtinfos1Click();
    void Schummelfenster1Click();
    void Buchfahrplandrucken1Click();
    void WarumfhrtderZugnicht1Click();
    void Bremsekomplettentlften1Click();
    void Tastaturbelegung1Click();

    // Sets the printer up for the booklet; false when the user cancels. Qt's print dialog unless
    // replaced.
    std::function<bool(QPrinter&)> druckerWaehlen;

    TFormBuchfahrplan& FormBuchfahrplan() { return *formBuchfahrplan_; }
    TFormFahrtInfo& FormFahrtInfo() { return *formFahrtInfo_; }
    TFormSchummelfenster& FormSchummelfenster() { return *formSchummelfenster_; }

private:
    void fensterZurFahrtZeigen();
    void fensterDerFahrtSchliessen();
    // The train the diagnosis looks at: the one watched from "&Anderer Zug...", else the driven one.
    TZug* zugInSicht() const;

    Anschluesse an_;
    std::unique_ptr<TFormBuchfahrplan> formBuchfahrplan_;
    std::unique_ptr<TFormFahrtInfo> formFahrtInfo_;
    std::unique_ptr<TFormSchummelfenster> formSchummelfenster_;
};

} // namespace tavo
