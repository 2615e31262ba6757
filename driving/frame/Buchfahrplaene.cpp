#include "driving/frame/Buchfahrplaene.h"

#include "model/common/StrdOperationen.h"
#include "model/common/TavoKonstanten.h"
#include "model/documents/Buchfahrplan.h"
#include "model/route/StreckenNetz.h"
#include "model/train/Simulation.h"
#include "model/train/Zug.h"
#include "platform/UserDialogs.h"
#include "widgets/BuchfahrplanBild.h"

#include <system_error>

namespace tavo {
namespace {

// The prepared booklet of `zug` in the route folder, found in any case; class and number come from the
// train file, so they are cleaned to a plain name that cannot reach outside the route folder.
std::optional<std::filesystem::path> vorbereitetesBild(const TZug& zug,
                                                       const std::filesystem::path& fahrplandatei) {
    std::string name = zug.Gattung + zug.Zugnummer;
    std::erase_if(name, [](char c) { return c == '\\' || c == '/' || c == ':'; });
    const std::string stamm = OhneEndung(fahrplandatei.filename().string());
    return Streckendatei(Simulation().Streckenverzeichnis, DateinameBereinigen(stamm + "_" + name + ".bmp"));
}

void kopieren(const std::filesystem::path& von, const std::filesystem::path& nach) {
    std::error_code fehler;
    std::filesystem::create_directories(nach.parent_path(), fehler);
    std::filesystem::copy_file(von, nach, std::filesystem::copy_options::overwrite_existing, fehler);
}

} // namespace

QImage EinBitBild(const QImage& bild) {
    const QImage quelle = bild.convertToFormat(QImage::Format_RGB32);
    QImage ergebnis(quelle.size(), QImage::Format_Mono);
    ergebnis.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    ergebnis.fill(0);
    for (int y = 0; y < quelle.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(quelle.constScanLine(y));
        uchar* ziel = ergebnis.scanLine(y);
        for (int x = 0; x < quelle.width(); ++x)
            if ((zeile[x] & 0xFFFFFF) == 0xFFFFFF)
                ziel[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
    }
    return ergebnis;
}

void BuchfahrplaeneSchreiben(TZuege& zuege, const TStrListe& strecke,
                             const std::filesystem::path& fahrplandatei, const QString& schrift) {
    for (const auto& zug : zuege.Liste) {
        const std::filesystem::path ziel = BuchfahrplanDatei(*zug);
        if (const auto vorbereitet = vorbereitetesBild(*zug, fahrplandatei)) {
            kopieren(*vorbereitet, ziel);
            continue;
        }
        std::string name;
        TStrElement* start = strecke.AufgleispunktSuchen(zug->Einsatz, name);
        if (!start) {
            meldung("Aufgleiselement für " + zug->Gattung + " " + zug->Zugnummer + " mit Referenz-Nr. " +
                        std::to_string(zug->Einsatz) + " fehlgeschlagen. Zug wird entfernt",
                    MessageIcon::Error);
            zug->Entfernen();
        }
        const TBuchfahrplan buchfahrplan =
            start ? BuchfahrplanErstellen(*zug, *start, strecke) : TBuchfahrplan{};
        BuchfahrplanBildSpeichern(EinBitBild(BuchfahrplanZeichnen(buchfahrplan, schrift)), ziel);
    }
    strecke.FuerAlleElemente([](TStrElement& e) { e.AktNachfolger = e.Nachfolger1; });
}

} // namespace tavo
