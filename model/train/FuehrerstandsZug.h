#pragma once

#include "model/train/Zug.h"

#include <cstdint>

// What the cab panel reads of the driven train: its locomotive, its protection and vigilance, its
// brakes, motion, look-ahead, doors and route. Read only: the panel shows the train and never changes
// it.
namespace tavo {

class TFuehrerstandsZug {
public:
    virtual ~TFuehrerstandsZug() = default;

    virtual const TLok& Lok() const = 0;
    virtual const TZugSicherung& Sicherung() const = 0;
    virtual const TZugBremsen& Bremsen() const = 0;
    // The multi-release group, whose brake position is the train's, and the locomotive's own group.
    virtual const TFahrzeugBremse& Bremse1() const = 0;
    virtual const TFahrzeugBremse& Lokbremsgruppe() const = 0;
    virtual const TZugBewegung& Bewegung() const = 0;
    virtual const TZugVorschau& Vorschau() const = 0;
    virtual const TZugHalt& Halt() const = 0;
    virtual const TZugFahrweg& Fahrweg() const = 0;
    virtual const TZugBetriebsende& Betriebsende() const = 0;
    virtual float Zugkraft() const = 0; // N
    // The locomotive's shares of the train's traction and dynamic-brake force.
    virtual float LeistungsanteilLok() const = 0;
    virtual float ElBremsanteilLok() const = 0;
    virtual std::int32_t LZBVorschau() const = 0; // m
    virtual TTuerSystem TuerSystem() const = 0;
};

class TZugAlsFuehrerstandsZug final : public TFuehrerstandsZug {
public:
    explicit TZugAlsFuehrerstandsZug(const TZug& zug) : zug_(zug) {}

    const TLok& Lok() const override { return *zug_.Lok; }
    const TZugSicherung& Sicherung() const override { return zug_.Sicherung; }
    const TZugBremsen& Bremsen() const override { return zug_.Bremsen; }
    const TFahrzeugBremse& Bremse1() const override { return zug_.Bremse1; }
    const TFahrzeugBremse& Lokbremsgruppe() const override;
    const TZugBewegung& Bewegung() const override { return zug_.Bewegung; }
    const TZugVorschau& Vorschau() const override { return zug_.Vorschau; }
    const TZugHalt& Halt() const override { return zug_.Halt; }
    const TZugFahrweg& Fahrweg() const override { return zug_.Fahrweg; }
    const TZugBetriebsende& Betriebsende() const override { return zug_.Betriebsende; }
    float Zugkraft() const override { return zug_.Antrieb.Zugkraft; }
    float LeistungsanteilLok() const override { return zug_.LeistungsanteilLok; }
    float ElBremsanteilLok() const override { return zug_.ElBremsanteilLok; }
    std::int32_t LZBVorschau() const override { return zug_.LZBVorschau; }
    TTuerSystem TuerSystem() const override { return zug_.TuerSystem; }

private:
    const TZug& zug_;
};

} // namespace tavo
