/*
 * Builds the geometry of the time-distance diagram, which the window only paints. BifDateienSuchen
 * and BifDateiLesen supply the station list. BereichErmitteln derives default ranges from the
 * stations and all trains' timetables, and those ranges fill a TBildfahrplanAchsen. The axes map
 * times and kilometres to pixels for ZuglinienBerechnen, which places each train's line and name,
 * and for ZeitrasterBerechnen, which places the grid lines. Every pixel goes through one clamp, so
 * extreme or empty ranges cannot produce huge coordinates.
 */
#include "Bildfahrplan.h"

#include "model/train/Zug.h"
#include "platform/Conversions.h"
#include "platform/PathResolver.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tavo {

namespace fs = std::filesystem;

namespace {

constexpr double kMinutenProTag = 24 * 60;
// Pixels beyond the plot that a point may lie: far enough that a line leaving the plot keeps its slope,
// near enough that no painter coordinate can overflow.
constexpr double kPixelgrenze = 100000;
// A whole minute is found from a time a little below it: times are stored to the millisecond.
constexpr double kMinutentoleranz = 1e-6;

// NaN falls to the lower bound, so that no comparison below sees it.
int pixel(double wert) {
    // Written as a negated comparison so that NaN, which fails every comparison, also takes the
    // lower bound.
    if (!(wert > -kPixelgrenze))
        wert = -kPixelgrenze;
    return static_cast<int>(Round(std::min(wert, kPixelgrenze)));
}

// Returns the fallback `leer` for an empty, reversed, infinite or NaN range, so a division by the
// span never divides by 0.
double spanne(double von, double bis, double leer) {
    const double s = bis - von;
    return s > 0 && std::isfinite(s) ? s : leer;
}

std::string zweistellig(std::int64_t n) {
    // Pads single digits only, for example 5 → "05" and 12 → "12".
    return (n < 10 ? "0" : "") + IntToStr(n);
}

} // namespace

std::vector<std::string> BifDateienSuchen(const fs::path& Streckenverzeichnis) {
    std::vector<std::string> namen;
    std::error_code fehler;
    // The error_code overloads make an unreadable folder end the listing instead of throwing;
    // entries found before the error are kept.
    for (fs::directory_iterator it(Streckenverzeichnis, fehler), ende; !fehler && it != ende;
         it.increment(fehler)) {
        // An entry whose type cannot be read counts as not a regular file and is skipped.
        if (!it->is_regular_file(fehler))
            continue;
        const fs::path& pfad = it->path();
        if (PathResolver::foldCase(pfad.extension().string()) == ".bif")
            namen.push_back(pfad.filename().string());
    }
    std::sort(namen.begin(), namen.end(), PathResolver::lessFolded);
    return namen;
}

void BifDateiLesen(const fs::path& Datei, std::vector<TGitterKO>& Stationen) {
    Stationen.clear();
    TextFileReader datei(Datei);
    if (datei.atEnd())
        return;
    // Discards the header line.
    datei.readLine();
    // A blank line left at the end would otherwise start a station with no kilometre.
    while (!datei.onlyBlankLinesLeft()) {
        TGitterKO station;
        station.Km = static_cast<float>(datei.readFloat());
        station.Schraffiert = datei.readLine() == "1";
        station.Nummer = static_cast<float>(datei.readFloat());
        station.Gepunktet = datei.readLine() == "1";
        station.Name = datei.readLine();
        Stationen.push_back(std::move(station));
    }
}

TBildfahrplanBereich BereichErmitteln(const std::vector<TGitterKO>& Stationen, const TZuege& Zuege) {
    TBildfahrplanBereich b;
    if (!Stationen.empty()) {
        const auto [kleinste, groesste] =
            std::minmax_element(Stationen.begin(), Stationen.end(),
                                [](const TGitterKO& a, const TGitterKO& c) { return a.Km < c.Km; });
        // The kilometre range always includes 0. For example, stations from 5 to 30 km give 0–30,
        // and stations from -2 to 30 give -2–30.
        b.kmmin = std::min(0.0, static_cast<double>(kleinste->Km));
        b.kmmax = groesste->Km;
    }
    // Reached with no stations or with all of them at km 0, which would otherwise leave a
    // zero-height axis.
    if (!(b.kmmax > b.kmmin))
        b.kmmax = b.kmmin + 1;

    constexpr double keine = std::numeric_limits<double>::infinity();
    double ankunft = keine;
    double abfahrtMin = keine;
    double abfahrtMax = -keine;
    for (const auto& zug : Zuege.Liste)
        for (const TFahrplanEintrag& zeile : zug->Fahrplan) {
            if (zeile.Ankunft != 0)
                ankunft = std::min(ankunft, zeile.Ankunft);
            if (zeile.Abfahrt != 0) {
                abfahrtMin = std::min(abfahrtMin, zeile.Abfahrt);
                abfahrtMax = std::max(abfahrtMax, zeile.Abfahrt);
            }
        }
    // Infinity marks "not seen", since a time of 0 in a row means no time.
    b.tmin = ankunft != keine ? ankunft : abfahrtMin != keine ? abfahrtMin : Zuege.Anfangszeit;
    // If no departure lies after tmin, the range becomes one day from tmin.
    b.tmax = abfahrtMax > b.tmin ? abfahrtMax : b.tmin + 1;
    return b;
}

int TBildfahrplanAchsen::X(TDateTime t) const {
    // For example, tmin 0.25, tmax 0.75, x0 0 and x1 1000 put t = 0.5 at pixel 500.
    return pixel((t - tmin) / spanne(tmin, tmax, 0.5) * (x1 - x0) + x0);
}

int TBildfahrplanAchsen::Y(double km) const {
    // Kilometres grow upwards: kmmin lands on y1 (the bottom) and kmmax on y0.
    return pixel(y1 - (km - kmmin) / spanne(kmmin, kmmax, 1) * (y1 - y0));
}

std::optional<TBildpunkt> PunktBerechnen(const std::vector<TGitterKO>& Stationen,
                                         const TBildfahrplanAchsen& A, const std::string& Bahnhof,
                                         TDateTime Zeit) {
    // Rejects 0 (no time), negative times and NaN.
    if (!(Zeit > 0))
        return std::nullopt;
    const auto station = std::find_if(Stationen.begin(), Stationen.end(), [&](const TGitterKO& s) {
        // A station without a name would otherwise claim every row that no other station takes.
        return !s.Name.empty() && Bahnhof.compare(0, s.Name.size(), s.Name) == 0;
    });
    if (station == Stationen.end())
        return std::nullopt;
    return TBildpunkt{A.X(Zeit), A.Y(station->Km)};
}

std::vector<TZuglinie> ZuglinienBerechnen(const std::vector<TGitterKO>& Stationen, const TZuege& Zuege,
                                          const TBildfahrplanAchsen& A) {
    std::vector<TZuglinie> linien;
    for (const auto& zug : Zuege.Liste) {
        // Trains without rows get no line; a train whose rows match no station still gets a line
        // with no points.
        if (zug->Fahrplan.empty())
            continue;
        TZuglinie linie;
        linie.Reisezug = zug->Reisezug;
        linie.Name = zug->Gattung + " " + zug->Zugnummer;
        int ankuenfte = 0;
        for (const TFahrplanEintrag& zeile : zug->Fahrplan) {
            if (const auto p = PunktBerechnen(Stationen, A, zeile.Bahnhof, zeile.Ankunft)) {
                // The name is placed once, at the second matched arrival, along the segment from
                // the point just before it.
                if (++ankuenfte == 2 && !linie.Punkte.empty()) {
                    const TBildpunkt vorher = linie.Punkte.back();
                    const double grad =
                        std::atan2(std::abs(p->x - vorher.x), p->y - vorher.y) * 180 / std::numbers::pi;
                    linie.NamensWinkel = static_cast<int>(Round(grad * 10)) - 900;
                    const int richtung = (linie.NamensWinkel > 0) - (linie.NamensWinkel < 0);
                    // The name starts 2 px right of the earlier point for a rising line, 2 px left
                    // for a falling one, and exactly on it for a level one.
                    linie.NamensOrt = TBildpunkt{vorher.x + 2 * richtung, vorher.y};
                }
                linie.Punkte.push_back(*p);
            }
            if (const auto p = PunktBerechnen(Stationen, A, zeile.Bahnhof, zeile.Abfahrt))
                linie.Punkte.push_back(*p);
        }
        linien.push_back(std::move(linie));
    }
    return linien;
}

bool RasterZeichnen(const TBildfahrplanAchsen& A) {
    // Times beyond any calendar would overflow the minute count.
    constexpr double kGrenzeTage = 1e7;
    // The bound also keeps the minute counts in ZeitrasterBerechnen well within int64.
    return A.tmax - A.tmin < 30 && std::abs(A.tmin) < kGrenzeTage && std::abs(A.tmax) < kGrenzeTage;
}

std::vector<TRasterlinie> ZeitrasterBerechnen(const TBildfahrplanAchsen& A) {
    std::vector<TRasterlinie> raster;
    if (!RasterZeichnen(A))
        return raster;
    const double tage = spanne(A.tmin, A.tmax, 0.5);
    // For example, a 30-minute range ticks every minute, a 4-hour range every 10 minutes, and a
    // 2-day range every hour.
    const int schritt = tage * kMinutenProTag < 48 ? 1 : tage * 24 < 6 ? 10 : 60;
    const double ende = (A.tmin + tage) * kMinutenProTag - kMinutentoleranz;
    // Starts at the first whole minute at or after tmin; the tolerance lets a time stored a
    // millisecond short of a minute still round up to it.
    for (auto m = static_cast<std::int64_t>(std::ceil(A.tmin * kMinutenProTag - kMinutentoleranz));
         static_cast<double>(m) < ende; ++m) {
        // Adding 1440 keeps the minute of day non-negative for times before day 0. For example, m
        // = -30 gives 1410, which is 23:30.
        const std::int64_t imTag = ((m % 1440) + 1440) % 1440;
        const std::int64_t nn = imTag % 60;
        const bool stunde = nn == 0;
        const bool zehn = nn % 10 == 0;
        if (!(schritt == 1 || (schritt == 10 && zehn) || stunde))
            continue;
        // A line falling on both an hour and a ten-minute mark is classed as Stunde.
        raster.push_back({A.X(m / kMinutenProTag),
                          stunde ? TRasterArt::Stunde
                          : zehn ? TRasterArt::Zehnminuten
                                 : TRasterArt::Minute,
                          zehn ? zweistellig(imTag / 60) + ":" + zweistellig(nn) : zweistellig(nn)});
    }
    return raster;
}

} // namespace tavo
