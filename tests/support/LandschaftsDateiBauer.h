#pragma once

#include "model/common/VektorRechnung.h"
#include "model/scenery/Dateisuche.h"
#include "platform/Conversions.h"
#include "platform/LoadingProgress.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Landscape files for the tests, and stand-ins for what a landscape reader talks to: the missing-file
// choice and the loading window.
namespace tavo::testing {

// A landscape file written as the format wants it: one value a line, CR LF, decimal commas.

class LandschaftsDateiBauer {
public:
    // The element count of line 2; by default the real number of elements.
    LandschaftsDateiBauer& anzahl(int n) {
        anzahl_ = n;
        return *this;
    }
    LandschaftsDateiBauer& einbinden(const std::string& name, TVektor position = {}, TVektor drehung = {}) {
        includes_ += name + "\r\n" + vektor(position) + vektor(drehung);
        return *this;
    }
    LandschaftsDateiBauer& polygon(const std::vector<TVektor>& punkte, int farbe = 16777215, int farbe2 = 0,
                                   double blinkperiode = 0, int typ = 0) {
        elemente_ += std::to_string(punkte.size()) + "\r\n#\r\n";
        for (const TVektor& punkt : punkte)
            elemente_ += vektor(punkt);
        elemente_ += std::to_string(farbe) + "\r\n" + std::to_string(farbe2) + "\r\n" + zahl(blinkperiode) +
                     "\r\n0\r\n" + std::to_string(typ) + "\r\n#\r\n#\r\n";
        ++elementzahl_;
        return *this;
    }
    // A unit square in the ground plane at (x, y), listed counter-clockwise seen from above.
    LandschaftsDateiBauer& quadrat(float x = 0, float y = 0, int farbe = 16777215) {
        return polygon({{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}}, farbe);
    }
    LandschaftsDateiBauer& licht(int farbe, double reichweite, TVektor position, TVektor drehung,
                                 bool punktlicht, double kernschatten = 0, double halbschatten = 0) {
        elemente_ += "0\r\n" + std::to_string(farbe) + "\r\n" + zahl(reichweite) + "\r\n" + vektor(position) +
                     vektor(drehung) + (punktlicht ? "1" : "0") + "\r\n" + zahl(kernschatten) + "\r\n" +
                     zahl(halbschatten) + "\r\n";
        ++elementzahl_;
        return *this;
    }
    LandschaftsDateiBauer& platzhalter() {
        elemente_ += "1\r\n#\r\n";
        ++elementzahl_;
        return *this;
    }
    // Lines as they stand, for files the format does not allow.
    LandschaftsDateiBauer& zeilen(const std::string& text) {
        elemente_ += text;
        return *this;
    }

    std::string text() const {
        return "2.3\r\n" + std::to_string(anzahl_.value_or(elementzahl_)) + "\r\n" + includes_ + "#\r\n" +
               elemente_;
    }

    static std::string zahl(double wert) { return FloatToStr(wert); }

private:
    static std::string vektor(const TVektor& v) {
        return zahl(v.x) + "\r\n" + zahl(v.y) + "\r\n" + zahl(v.z) + "\r\n";
    }

    std::optional<int> anzahl_;
    int elementzahl_ = 0;
    std::string includes_;
    std::string elemente_;
};

// Answers the readers' missing-file questions from a script and records them. Installed for its lifetime.
class ScriptedMissingFilePolicy : public MissingFilePolicy {
public:
    ScriptedMissingFilePolicy() { installMissingFilePolicy(this); }
    ~ScriptedMissingFilePolicy() override { installMissingFilePolicy(nullptr); }
    ScriptedMissingFilePolicy(const ScriptedMissingFilePolicy&) = delete;
    ScriptedMissingFilePolicy& operator=(const ScriptedMissingFilePolicy&) = delete;

    // The next answer: the result and, for 2 and 3, the file to load.
    void antworten(int ergebnis, std::string datei = {}) {
        antworten_.emplace_back(ergebnis, std::move(datei));
    }
    const std::vector<std::string>& gefragt() const { return gefragt_; }

    int DateiSuchenDialog(std::string& Dateiname) override {
        gefragt_.push_back(Dateiname);
        if (antworten_.empty())
            return 0;
        auto [ergebnis, datei] = antworten_.front();
        antworten_.pop_front();
        if (!datei.empty())
            Dateiname = datei;
        return ergebnis;
    }

private:
    std::deque<std::pair<int, std::string>> antworten_;
    std::vector<std::string> gefragt_;
};

// Records what a reader tells the loading window. Installed for its lifetime.
class RecordingProgress : public LoadingProgress {
public:
    RecordingProgress() { installLoadingProgress(this); }
    ~RecordingProgress() override { installLoadingProgress(nullptr); }
    RecordingProgress(const RecordingProgress&) = delete;
    RecordingProgress& operator=(const RecordingProgress&) = delete;

    void setMaximum(int maximum) override { maxima.push_back(maximum); }
    void setPosition(int position) override { positionen.push_back(position); }
    void step() override { ++schritte; }
    void setFileLabel(const std::string& name) override { labels.push_back(name); }

    std::vector<int> maxima;
    std::vector<int> positionen;
    int schritte = 0;
    std::vector<std::string> labels;
};

} // namespace tavo::testing
