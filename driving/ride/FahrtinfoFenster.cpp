/*
 * Shows the driven train's values in the journey-information tool window and keeps its departure
 * lamp and fuel gauge coloured to match. The constructor builds one column of labels and a fuel
 * gauge beside them that spans every row. ZugZeigen is called when a train becomes the driven one,
 * TexteZeigen every frame with texts worked out elsewhere, and ZugLeeren when no train is driven.
 * The lamp's look depends on three fields: its frame colour, its unlit colour and whether it is
 * lit. Every change to one of them goes through abfahrtZeichnen, which rebuilds the lamp's
 * stylesheet from all three.
 */
#include "driving/ride/FahrtinfoFenster.h"

#include "driving/ride/FahrtinfoTexte.h"
#include "model/train/Zug.h"
#include "model/vehicles/ZugAusruestung.h"
#include "widgets/GradProgress.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace tavo {
namespace {

// Splits a $BBGGRR value: the lowest byte is red, the next green and the third blue; any higher
// byte is ignored.
QColor farbe(std::uint32_t bbggrr) {
    return QColor(int(bbggrr & 0xFF), int(bbggrr >> 8 & 0xFF), int(bbggrr >> 16 & 0xFF));
}

// The lit departure lamp: a lamp's own colours when on, its caption grey on white.
const QColor kAbfahrtAn(0xFF, 0xFF, 0xFF);
const QColor kAbfahrtAnSchrift(0x80, 0x80, 0x80);
// The unlit lamp of a train that waits for its departure order, and of no train.
const QColor kAbfahrtAusGrau(0x80, 0x80, 0x80);
// The departure lamp's frame where no train stands at a stop, $BBGGRR.
constexpr std::uint32_t kRahmenOhneHalt = 0xFFFFFF;
// The kilometre label without a train.
constexpr const char* kKeinKm = "-km-";

} // namespace

void HauptfensterNachVorn(QWidget* hauptfenster) {
    // Before a ride starts no main window is set, so keys then do nothing beyond being accepted.
    if (!hauptfenster)
        return;
    hauptfenster->raise();
    hauptfenster->activateWindow();
}

// A tool window that stays on top, so it floats above the main window without a taskbar entry of
// its own.
TFormFahrtInfo::TFormFahrtInfo(QWidget* eltern) : QWidget(eltern, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Info"));
    auto* raster = new QGridLayout(this);
    const auto label = [this](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        return l;
    };
    LabelUhr = label("Uhr");
    Labelkm = label(kKeinKm);
    // Without autofill the label paints no background, and the white Window colour set next would
    // never show.
    Labelkm->setAutoFillBackground(true);
    QPalette weiss = Labelkm->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    Labelkm->setPalette(weiss);
    QFont gross = Labelkm->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.5);
    Labelkm->setFont(gross);
    LabelLandschaft = label("");
    // Needed so that landschaftHinterlegen's yellow warning background is painted at all.
    LabelLandschaft->setAutoFillBackground(true);
    LabelFahrstufe = label("");
    Labelgeschw = label("");
    LabelDruckHll = label("");
    LabelFbV = label("");
    LabelAutopilot = label("");
    LabelFramerate = label("");
    LabelTueren = label("");
    LeuchteBMPAbfahrt = label("Abfahrt");
    LeuchteBMPAbfahrt->setAlignment(Qt::AlignCenter);
    abfahrtAus_ = kAbfahrtAusGrau;
    // abfahrtRahmen_ starts at a value other than kRahmenOhneHalt, so this call is not skipped and
    // the lamp gets its first stylesheet here.
    AbfahrtRahmenSetzen(kRahmenOhneHalt);
    GradProgressSprit = new TGradProgress(this);
    GradProgressSprit->setStyle(TGradProgress::TStyle::gsVertical);
    // The gauge runs from 0 to 100 and starts full until the first frame's texts move it.
    GradProgressSprit->setMaxValue(100);
    GradProgressSprit->setPosition(100);
    GradProgressSprit->setToolTip(QStringLiteral("Treibstoffvorrat"));
    GradProgressSprit->setMinimumWidth(16);

    int zeile = 0;
    raster->addWidget(LabelUhr, zeile++, 0);
    raster->addWidget(Labelkm, zeile++, 0);
    // The rows run top to bottom in this order; the fuel gauge in column 1 spans all of them.
    for (QLabel* l : {LabelLandschaft, LabelFahrstufe, Labelgeschw, LabelDruckHll, LabelFbV, LabelAutopilot,
                      LabelTueren, LabelFramerate})
        raster->addWidget(l, zeile++, 0);
    raster->addWidget(LeuchteBMPAbfahrt, zeile++, 0);
    raster->addWidget(GradProgressSprit, 0, 1, zeile, 1);
}

void TFormFahrtInfo::TexteZeigen(const FahrtinfoTexte& t) {
    LabelFahrstufe->setText(QString::fromStdString(t.Fahrstufe));
    Labelkm->setText(QString::fromStdString(t.km));
    Labelgeschw->setText(QString::fromStdString(t.geschw));
    LabelDruckHll->setText(QString::fromStdString(t.DruckHll));
    LabelFbV->setText(QString::fromStdString(t.FbV));
    LabelAutopilot->setText(QString::fromStdString(t.Autopilot));
    // Without a supply the texts carry no position, and the gauge stays where it was.
    if (t.Sprit)
        GradProgressSprit->setPosition(*t.Sprit);
    // The colour follows the gauge's position as it now stands, so a frame without a position
    // keeps the matching colour, e.g. 100 gives full blue.
    const QColor sprit = farbe(SpritFarbe(GradProgressSprit->Position()));
    GradProgressSprit->setStartColor(sprit);
    GradProgressSprit->setEndColor(sprit);
    // In a passing door state the texts carry nothing, so the previous door text stays.
    if (t.Tueren)
        LabelTueren->setText(QString::fromStdString(*t.Tueren));
    LabelLandschaft->setText(QString::fromStdString(t.Landschaft));
    landschaftHinterlegen(t.BremseAnlegen);
    abfahrtSchalten(t.Abfahrt);
}

// Yellow while the train should brake for what lies ahead.
void TFormFahrtInfo::landschaftHinterlegen(bool bremseAnlegen) {
    QPalette palette = LabelLandschaft->palette();
    // When no braking is called for, the label takes the window's Button colour, which is the
    // window's own background.
    palette.setColor(QPalette::Window,
                     bremseAnlegen ? QColor(Qt::yellow) : this->palette().color(QPalette::Button));
    LabelLandschaft->setPalette(palette);
}

// A supply that cannot run out needs no gauge. The unlit departure lamp takes the window's own colour for
// a train that dispatches itself and grey for one that waits for its departure order; its caption is in
// the same colour, so only its frame speaks.
void TFormFahrtInfo::ZugZeigen(const TZug& zug) {
    // Hidden when the train has no supply, since it could never move; it also stays hidden unless
    // the train's TreibstoffLeer flag is set.
    GradProgressSprit->setVisible(zug.Vorrat != 0 && zug.TreibstoffLeer);
    GradProgressSprit->update();
    abfahrtAus_ = zug.TuerSystem == TTuerSystem::Selbstabfertigung ? palette().color(QPalette::Button)
                                                                   : kAbfahrtAusGrau;
    // The lamp is set back to unlit and redrawn even if it was already unlit, because the unlit
    // colour may have just changed.
    abfahrtAn_ = false;
    abfahrtZeichnen();
    const QString hinweis = QString::fromStdString("Türschließsystem: " + TuerSystemName(zug.TuerSystem));
    LeuchteBMPAbfahrt->setToolTip(hinweis);
    LabelTueren->setToolTip(hinweis);
}

void TFormFahrtInfo::ZugLeeren() {
    // LabelUhr and LabelFramerate are left untouched: they belong to the frame, not to the train.
    Labelkm->setText(QString::fromUtf8(kKeinKm));
    for (QLabel* l :
         {LabelLandschaft, LabelFahrstufe, Labelgeschw, LabelDruckHll, LabelFbV, LabelAutopilot, LabelTueren})
        l->clear();
    landschaftHinterlegen(false);
    GradProgressSprit->hide();
    abfahrtAus_ = kAbfahrtAusGrau;
    abfahrtAn_ = false;
    // Set directly rather than through AbfahrtRahmenSetzen so that the lamp is drawn only once,
    // with all three fields reset together.
    abfahrtRahmen_ = kRahmenOhneHalt;
    abfahrtZeichnen();
    LeuchteBMPAbfahrt->setToolTip({});
    LabelTueren->setToolTip({});
}

void TFormFahrtInfo::AbfahrtRahmenSetzen(std::uint32_t rahmen) {
    // An unchanged frame costs no new stylesheet; the per-frame callers rely on this.
    if (rahmen == abfahrtRahmen_)
        return;
    abfahrtRahmen_ = rahmen;
    abfahrtZeichnen();
}

// Called every frame from TexteZeigen; only a change of state redraws.
void TFormFahrtInfo::abfahrtSchalten(bool an) {
    if (an == abfahrtAn_)
        return;
    abfahrtAn_ = an;
    abfahrtZeichnen();
}

void TFormFahrtInfo::abfahrtZeichnen() {
    const QColor grund = abfahrtAn_ ? kAbfahrtAn : abfahrtAus_;
    // Lit, the lamp is white with a grey caption. Unlit, the caption has the background's colour,
    // so it cannot be seen.
    const QColor schrift = abfahrtAn_ ? kAbfahrtAnSchrift : abfahrtAus_;
    LeuchteBMPAbfahrt->setStyleSheet(QStringLiteral("border: 2px solid %1; background-color: %2; color: %3;")
                                         .arg(farbe(abfahrtRahmen_).name(), grund.name(), schrift.name()));
}

void TFormFahrtInfo::keyPressEvent(QKeyEvent* ereignis) {
    // F6 closes the window. Every other key brings the main window forward, and the event is
    // accepted either way so it does not reach the parent.
    if (ereignis->key() == Qt::Key_F6)
        close();
    else
        HauptfensterNachVorn(hauptfenster_);
    ereignis->accept();
}

} // namespace tavo
