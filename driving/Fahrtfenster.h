#pragma once

#include <memory>

namespace tavo {

class Fahrbetrieb;
class TFormFahrtInfo;
class TFormSchummelfenster;
class THauptform;
struct Bildanzeigen;
struct Einstellungswerte;

// The small windows beside a ride that live as long as the program: the journey information and the
// information overlay. Their menu items open and close them; every frame writes the driven train's
// values into them.
class TFahrtfenster {
public:
    TFahrtfenster(THauptform& hauptform, Fahrbetrieb& betrieb, const Einstellungswerte& einstellungen);
    ~TFahrtfenster();
    TFahrtfenster(const TFahrtfenster&) = delete;
    TFahrtfenster& operator=(const TFahrtfenster&) = delete;

    // The texts of the frame just run.
    void Bild(const Bildanzeigen& anzeigen);

    void HilfefensterFahrtinfos1Click();
    void Schummelfenster1Click();

    TFormFahrtInfo& FormFahrtInfo() { return *formFahrtInfo_; }
    TFormSchummelfenster& FormSchummelfenster() { return *formSchummelfenster_; }

private:
    THauptform& hauptform_;
    Fahrbetrieb& betrieb_;
    const Einstellungswerte& einstellungen_;
    std::unique_ptr<TFormFahrtInfo> formFahrtInfo_;
    std::unique_ptr<TFormSchummelfenster> formSchummelfenster_;
};

} // namespace tavo
