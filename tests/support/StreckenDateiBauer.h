#pragma once

#include "platform/Codepage1252.h"
#include "platform/Conversions.h"

#include <array>
#include <string>
#include <vector>

// Route files for the tests, written as the format wants them: one value a line, CR LF, decimal commas,
// Windows-1252. Every field is a text, so that a test can put a malformed value anywhere.
namespace tavo::testing {

// One track element as its lines.
struct ElementZeilen {
    std::string nummer = "1";
    std::string km = "0";
    std::string richtung = "+";
    std::string text;
    std::string ereignis = "0";
    std::array<std::string, 3> anfang{"0", "0", "0"};
    std::array<std::string, 3> ende{"50", "0", "0"};
    std::string ueberhoehung = "0";
    std::array<std::string, 3> nachfolger{"0", "0", "0"};
    std::string vmax = "80";
    std::string betriebsstelle;
    std::string buchstaben;
    std::string oberleitung = "15";
    // "#", or the lines of the signal's record (whose first line is the element's signal line).
    std::vector<std::string> signal{"#"};
    std::vector<std::string> kombisignal{"#"};
    // The old distant-signal record; only routes 2.1 and older have the line.
    std::vector<std::string> vorsignalAlt{"#"};
    std::string registerNr = "0";
};

class StreckenDateiBauer {
public:
    explicit StreckenDateiBauer(std::string version = "2.3") : version_(std::move(version)) {}

    StreckenDateiBauer& autor(std::string text) {
        autor_ = std::move(text);
        return *this;
    }
    StreckenDateiBauer& zusatzzeilen(std::vector<std::string> block1, std::vector<std::string> block2 = {}) {
        zusatzzeilen1_ = std::move(block1);
        zusatzzeilen2_ = std::move(block2);
        return *this;
    }
    StreckenDateiBauer& landschaft(std::string name) {
        landschaft_ = std::move(name);
        return *this;
    }
    // Routes 2.1 and older keep only the id, which is also the element number.
    StreckenDateiBauer& startpunkt(int id, int elementNr, std::string name) {
        if (neuesLayout())
            startpunkte_.insert(startpunkte_.end(), {std::to_string(id), std::to_string(elementNr), name});
        else
            startpunkte_.push_back(std::to_string(id));
        return *this;
    }
    StreckenDateiBauer& standort(std::array<double, 6> werte, std::string name) {
        for (double wert : werte)
            standorte_.push_back(FloatToStr(wert));
        standorte_.push_back(std::move(name));
        return *this;
    }
    StreckenDateiBauer& element(const ElementZeilen& e) {
        auto& z = elemente_;
        z.insert(z.end(), {e.nummer, e.km, e.richtung, e.text, e.ereignis});
        z.insert(z.end(), e.anfang.begin(), e.anfang.end());
        z.insert(z.end(), e.ende.begin(), e.ende.end());
        z.push_back(e.ueberhoehung);
        z.insert(z.end(), e.nachfolger.begin(), e.nachfolger.end());
        z.push_back(e.vmax);
        if (neuesLayout())
            z.push_back(e.vmax);
        z.insert(z.end(), {e.betriebsstelle, e.buchstaben, e.oberleitung});
        z.insert(z.end(), e.signal.begin(), e.signal.end());
        z.insert(z.end(), e.kombisignal.begin(), e.kombisignal.end());
        if (version_ <= "2.1")
            z.insert(z.end(), e.vorsignalAlt.begin(), e.vorsignalAlt.end());
        z.push_back(e.registerNr);
        return *this;
    }
    // Element n from (x, 0, 0) to (x + laenge, 0, 0) with first successor `nachfolger`.
    StreckenDateiBauer& gerade(int nummer, double x, double laenge, int nachfolger) {
        ElementZeilen e;
        e.nummer = std::to_string(nummer);
        e.anfang = {FloatToStr(x), "0", "0"};
        e.ende = {FloatToStr(x + laenge), "0", "0"};
        e.nachfolger = {std::to_string(nachfolger), "0", "0"};
        return element(e);
    }
    // Lines after the elements as they stand, for files the format does not allow.
    StreckenDateiBauer& anhaengen(const std::vector<std::string>& zeilen) {
        elemente_.insert(elemente_.end(), zeilen.begin(), zeilen.end());
        return *this;
    }

    std::vector<std::string> zeilen() const {
        std::vector<std::string> z{version_, autor_, "50", "5", "0"};
        z.insert(z.end(), zusatzzeilen1_.begin(), zusatzzeilen1_.end());
        z.push_back("#");
        if (neuesLayout()) {
            z.insert(z.end(), zusatzzeilen2_.begin(), zusatzzeilen2_.end());
            z.push_back("#");
        }
        z.insert(z.end(), {"0", landschaft_});
        z.insert(z.end(), startpunkte_.begin(), startpunkte_.end());
        z.push_back("#");
        z.insert(z.end(), standorte_.begin(), standorte_.end());
        z.push_back("#");
        z.insert(z.end(), elemente_.begin(), elemente_.end());
        return z;
    }
    // The file's bytes: Windows-1252, every line ended by CR LF.
    std::string bytes() const {
        std::string text;
        for (const std::string& zeile : zeilen())
            text += encodeCp1252(zeile) + "\r\n";
        return text;
    }

private:
    // Version 2.2 brought the second header block, named start points and a second speed per element.
    bool neuesLayout() const { return version_ >= "2.2"; }

    std::string version_;
    std::string autor_ = "Testautor";
    std::vector<std::string> zusatzzeilen1_, zusatzzeilen2_;
    std::string landschaft_ = "Strecken\\Test\\Test.ls";
    std::vector<std::string> startpunkte_;
    std::vector<std::string> standorte_;
    std::vector<std::string> elemente_;
};

} // namespace tavo::testing
