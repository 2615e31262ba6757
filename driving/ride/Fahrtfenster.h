#pragma once

#include <functional>
#include <memory>

class QPrinter;

namespace tavo {

class DocumentOpener;
class Fahrbetrieb;
class TFormBuchfahrplan;
class TFormFahrtInfo;
class TFormSchummelfenster;
class THauptform;
class TZug;
struct Bildanzeigen;
struct Einstellungswerte;

// The small windows beside a ride that live as long as the program: the booklet, the journey information
// and the information overlay. Their menu items open and close them; every frame writes the driven
// train's values into them. With them go the commands of a ride that show or change the driven train:
// the booklet's printout, the diagnosis of a train that does not move and the venting of its brakes; and
// the keyboard chart.
class TFahrtfenster {
public:
    TFahrtfenster(THauptform& hauptform, Fahrbetrieb& betrieb, const Einstellungswerte& einstellungen,
                  DocumentOpener& dokumente);
    ~TFahrtfenster();
    TFahrtfenster(const TFahrtfenster&) = delete;
    TFahrtfenster& operator=(const TFahrtfenster&) = delete;

    // The train that has just become the driven one, or was bound again after its composition changed:
    // its booklet, and the journey information's gauge and departure lamp for its supply and doors.
    void ZugUebernehmen(const TZug& zug);
    // The texts of the frame just run.
    void Bild(const Bildanzeigen& anzeigen);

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
    // The train the diagnosis looks at: the one watched from "&Anderer Zug...", else the driven one.
    TZug* zugInSicht() const;

    THauptform& hauptform_;
    Fahrbetrieb& betrieb_;
    const Einstellungswerte& einstellungen_;
    DocumentOpener& dokumente_;
    std::unique_ptr<TFormBuchfahrplan> formBuchfahrplan_;
    std::unique_ptr<TFormFahrtInfo> formFahrtInfo_;
    std::unique_ptr<TFormSchummelfenster> formSchummelfenster_;
};

} // namespace tavo
