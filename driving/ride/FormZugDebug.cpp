/*
 * Builds a plain-text list of reasons a train may not be moving, and a small dialog to show such
 * text. ZugInfoZeilen reads the train's loco, brakes, motion, stop and route state once and
 * returns one string per line. TFormZugFaehrtNicht stacks a read-only text box between two labels
 * above a close button, and nothing in the dialog refreshes that text box.
 */
#include "driving/ride/FormZugDebug.h"

#include "model/route/StreckenNetz.h"
#include "model/train/Zug.h"
#include "model/vehicles/ZugAusruestung.h"
#include "platform/Conversions.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace tavo {
namespace {

// True only for the two electric drive kinds, so no other drive can raise the catenary reason.
bool elektrischeLok(TAntriebsart art) {
    return art == TAntriebsart::ElektrischReihenschluss || art == TAntriebsart::ElektrischDrehstrom;
}

} // namespace

// Needs a non-null zug.Lok, which is dereferenced at once. The header comes first, then each
// reason that holds, in a fixed order and possibly several at once, then the vMax line, two blank
// lines and the loco and timetable section.
std::vector<std::string> ZugInfoZeilen(const TZug& zug) {
    const TLok& L = *zug.Lok;
    const TZugBremsen& b = zug.Bremsen;
    const TZugBewegung& bew = zug.Bewegung;
    std::vector<std::string> z;
    z.push_back("Zug-Nr.: " + zug.Gattung + " " + zug.Zugnummer + " (" +
                (zug.Reisezug ? "Reisezug" : "Güterzug") + "):");
    z.emplace_back();
    // Adds the line only when its condition holds.
    const auto grund = [&z](bool gilt, const std::string& zeile) {
        if (gilt)
            z.push_back(zeile);
    };
    grund(zug.Betriebsende.ZwangsbremsungAktiv,
          "- Zug hat einen Zwangshalt. (Grund: " + zug.Betriebsende.ZwangsbremsungText + ")");
    grund(L.Bedienung.Traktionssperre, "- Lok hat Nullstellungszwang (Fahrschalter auf Null setzen).");
    grund(L.Bedienung.AFBNullstellungszwang,
          "- Lok hat AFB-Nullstellungszwang (Geschwindigkeitssteller auf Null setzen).");
    grund(!L.Bedienung.Hauptschalter, "- Bei der Lok ist der Hauptschalter nicht eingeschaltet.");
    grund(!L.Antrieb.DieselmotorAn, "- Dieselmotor ist aus.");
    // Checked only when the train has a front element; without one this reason never appears.
    grund(elektrischeLok(L.Antriebsart) && zug.ElementVorn && !zug.ElementVorn->Oberleitung,
          "- Zug hat E-Lok aber Strecke nicht elektrifiziert.");
    // For example, a tractive force of 50 against resistances of 20, 10 and 25 gives -5, so the
    // line is added.
    grund(zug.Antrieb.Zugkraft - bew.Steigungswiderstand - bew.Rollwiderstand - bew.Luftwiderstand < 0,
          "- Aktuelle Fahrwiderstände sind größer als die aktuelle Zugkraft.");
    grund(b.ElektrischeBremskraft > 0, "- Dynamische Bremse aktiviert");
    // Either condition is enough: brake pipe pressure at or below 4.9, or combined brake force of
    // at least a thirtieth of the mass (20 for a mass of 600).
    grund(b.HLLDruck <= 4.9f || b.Bremskraft + b.Zusatzbremskraft >= zug.Masse / 30.0,
          "- Luftdruckbremse nicht ausreichend gelöst.");
    grund(b.MgBremseAn, "- Magnetschienenbremse aktiviert.");
    grund(zug.Halt.PlanhaltAktiv, "- Planmäßiger Reisehalt.");
    // When the doors are not open, this line appears as well as the plain stop line above it.
    grund(zug.Halt.PlanhaltAktiv && zug.Halt.Tuerzustand != TTuerzustand::Offen,
          "- Planmäßiger Reisehalt - Türen nicht freigegeben.");
    // A supply of zero or less never reports exhaustion.
    grund(zug.Vorrat > 0 && L.Antrieb.Energieverbrauch > zug.Vorrat, "- Treibstoffvorrat erschöpft.");
    grund(L.Antrieb.ZugkraftUnterbrochen, "- Trennschütz gefallen");
    // Any value other than 0 counts as not forward.
    grund(L.Bedienung.Fahrtrichtung != 0, "- Fahrtrichtungsschalter nicht auf VOR");

    std::string vmax = "- Info zu vMax: ";
    // A negative target speed means no limit. The distance is added only when positive, rounded to
    // the nearest metre (123.6 becomes 124).
    if (zug.Vorschau.Zielgeschwindigkeit < 0) {
        vmax += "Keine Beschränkung";
    } else {
        vmax += IntToStr(zug.Vorschau.Zielgeschwindigkeit) + " km/h";
        if (zug.Vorschau.Zielabstand > 0)
            vmax += " nach " + IntToStr(static_cast<std::int64_t>(std::nearbyint(zug.Vorschau.Zielabstand))) +
                    " m";
    }
    z.push_back(vmax);
    z.emplace_back();
    z.emplace_back();
    z.push_back("---- Info zu Lok und Fahrplan: -----");
    // Row -1 means the train has not yet reached its first station.
    z.push_back("Fahrplan-Info: " + (zug.Halt.AktFahrplanZeile == -1
                                         ? std::string("noch vor erstem Bf")
                                         : "Fahrweg gestellt bis: " + zug.Fahrweg.ZielBlockname +
                                               ", Gleis: " + zug.Fahrweg.ZielGleis));
    z.push_back("- PZB-System: " + PZBName(L.PZBTyp));
    z.push_back("- Sifa-System: " + SifaName(L.SifaTyp));
    // The two blanks and the word order are the line as drivers know it.
    z.push_back(std::string("- AFB: ") +
                (L.AFBStufen <= 0    ? "nicht"
                 : L.Bedienung.AFBAn ? " und eingeschaltet"
                                     : "") +
                " vorhanden");
    z.push_back("- Führerbremsventil: " + BremsventilName(L.Fuehrerbremsventil.Ventilbauart));
    return z;
}

TFormZugFaehrtNicht::TFormZugFaehrtNicht(QWidget* eltern)
    : QDialog(eltern, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    // Closing deletes the dialog, so any pointer to it is stale once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zug-Infos"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(
        QStringLiteral("Folgende Gründe könnten dafür verantwortlich sein, daß ein Zug nicht fährt:"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Label2 = new QLabel(QStringLiteral("(Fenster wird nicht automatisch aktualisiert)"), this);
    BitBtn1 = new QPushButton(QStringLiteral("&Schließen"), this);
    // With delete-on-close set, this click also destroys the dialog.
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(Label1);
    layout->addWidget(Memo1);
    layout->addWidget(Label2);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    resize(480, 420);
}

} // namespace tavo
