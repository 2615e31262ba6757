/*
 * Edits a gauge element of the cab: its place and size, an optional background bitmap, a scale
 * table of angle, length and value rows, up to three needles or bars with their function, width,
 * tip length and colour, and the texts and colours of the text mode. TypGeaendert() relabels,
 * enables and disables the controls from kTypen whenever the type changes, and BitmapAnzeigen()
 * keeps the display mode and the visible needle groups in step with the bitmap and the needle
 * count. ZahlenLesen() parses every numeric field and the table; accept() closes only when it
 * succeeds, and Aktualisieren() copies its result into the preview's TRundinstrument and redraws
 * it.
 */
#include "driving/cab/RundInstrBMPBearbeiten.h"

#include "model/common/Programmordner.h"
#include "model/common/StrdOperationen.h"
#include "platform/Conversions.h"
#include "platform/UserDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavo {

namespace {

// Each table row holds three numbers; GitterLesen() and zeileVerschieben() walk exactly these
// columns.
constexpr int kSpalten = 3;

QLineEdit* textFeld(const QString& name, QWidget* eltern) {
    auto* feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    return feld;
}

// A cell never typed into has no item, and then reads as empty, which GitterLesen() counts as an
// incomplete row.
QString zelle(const QTableWidget& gitter, int zeile, int spalte) {
    const QTableWidgetItem* eintrag = gitter.item(zeile, spalte);
    return eintrag ? eintrag->text() : QString();
}

// The labels of the controls whose meaning changes with the type.
struct Typbeschriftung {
    // A null anzahl or teilungSchrift leaves that label's previous text in place, and a null
    // anzahl also disables the count field; the Aktiv flags enable or disable the matching fields.
    const char* anzahl;
    int anzahlMax;
    std::array<const char*, 3> spalten;
    const char* nachkomma;
    bool nachkommaAktiv;
    const char* teilung;
    const char* teilungSchrift;
    bool teilungSchriftAktiv;
    const char* strichlaenge;
    const char* farbeSchrift;
    bool zeigerAktiv;
    bool hinweisZweiZeilen;
};

// In the order of the type list: Rundinstrument, Balken, Strich, Strich nichtlinear. Only the
// first enables the needle fields and allows 3 needles; the two bar types show the hint about the
// first two rows.
constexpr std::array<Typbeschriftung, 4> kTypen = {{
    {"Anzahl Zeiger",
     3,
     {"Winkel", "Länge", "Wert"},
     "Nachkommastellen",
     true,
     "Skalenteilung",
     "Teilung Beschriftung",
     true,
     "Strichlänge",
     "Farbe Schrift",
     true,
     false},
    {"Anzahl Balken",
     40,
     {"Versatz", "Breite", "Wert"},
     "Anzahl Segmente",
     true,
     "Höhe Segmente",
     "Rand quer",
     true,
     "Rand hoch",
     "Farbe Balken",
     false,
     true},
    {"Anzahl Balken",
     40,
     {"Versatz", "Breite", "Wert"},
     "Anzahl Segmente",
     false,
     "Zeigerstärke",
     "Rand quer",
     true,
     "Rand hoch",
     "Farbe Balken",
     false,
     true},
    {nullptr,
     40,
     {"x", "y", "Wert"},
     "Winkel Zeiger",
     true,
     "Zeigerstärke",
     nullptr,
     false,
     "Zeigerlänge",
     "Farbe Zeiger",
     false,
     false},
}};

} // namespace

// The header rows, the three tabs and the shared foot are built first; the signals are connected
// only after every control exists, since the handlers reach across all tabs.
TFormRundInstrBMPBearbeiten::TFormRundInstrBMPBearbeiten(Programmordner programm, QWidget* eltern)
    : QDialog(eltern), programm_(std::move(programm)) {
    auto* spalten = new QVBoxLayout(this);
    const ElementDialogLage lage = elementDialogLage(*this, *spalten);
    EditLeft = lage.left;
    EditTop = lage.top;
    EditWidth = lage.width;
    EditHeight = lage.height;

    auto* seiten = new QTabWidget(this);
    // The tab pages start without a parent; addTab() gives them the tab widget as one.
    auto* hintergrund = new QWidget;
    auto* hintergrundForm = new QFormLayout(hintergrund);
    Image1 = new QLabel(hintergrund);
    Image1->setMinimumSize(64, 64);
    FileLabelDateiHG = textFeld("FileLabelDateiHG", hintergrund);
    FileLabelDateiHG->setReadOnly(true);
    auto* waehlen = new QPushButton(QStringLiteral("..."), hintergrund);
    waehlen->setObjectName("SpeedButton1");
    auto* dateiZeile = new QHBoxLayout;
    dateiZeile->addWidget(FileLabelDateiHG);
    dateiZeile->addWidget(waehlen);
    hintergrundForm->addRow(Image1);
    hintergrundForm->addRow(QStringLiteral("Bitmap-Datei:"), dateiZeile);
    seiten->addTab(hintergrund, QStringLiteral("Hintergrund-Bitmap (optional)"));

    auto* zeiger = new QWidget;
    auto* zeigerSpalte = new QVBoxLayout(zeiger);
    auto* zeigerForm = new QFormLayout;
    ComboBoxTyp = new QComboBox(zeiger);
    ComboBoxTyp->setObjectName("ComboBoxTyp");
    ComboBoxTyp->addItems({QStringLiteral("Rundinstrument"), QStringLiteral("Balken"),
                           QStringLiteral("Strich"), QStringLiteral("Strich nichtlinear")});
    SpinEditAnzahlZeiger = new QSpinBox(zeiger);
    SpinEditAnzahlZeiger->setObjectName("SpinEditAnzahlZeiger");
    // This maximum holds only until TypGeaendert() sets the type's own, 3 or 40.
    SpinEditAnzahlZeiger->setRange(1, 3);
    LabelAnzahlZeiger = new QLabel(QStringLiteral("Anzahl Zeiger"), zeiger);
    zeigerForm->addRow(QStringLiteral("Typ"), ComboBoxTyp);
    zeigerForm->addRow(LabelAnzahlZeiger, SpinEditAnzahlZeiger);
    zeigerSpalte->addLayout(zeigerForm);
    // The table starts with three empty rows, enough for the two points a scale needs plus one.
    StringGridZeiger = new QTableWidget(3, kSpalten, zeiger);
    StringGridZeiger->setObjectName("StringGridZeiger");
    zeigerSpalte->addWidget(StringGridZeiger);
    auto* zeilenKnoepfe = new QHBoxLayout;
    // Each row button gets its tooltip and joins the button row in the order of the calls.
    const auto knopf = [&](const char* name, const char* text, const char* hinweis) {
        auto* k = new QPushButton(QString::fromUtf8(text), zeiger);
        k->setObjectName(name);
        k->setToolTip(QString::fromUtf8(hinweis));
        zeilenKnoepfe->addWidget(k);
        return k;
    };
    auto* neu = knopf("SpeedButton2", "+", "Neue Zeile anfügen");
    auto* hoch = knopf("SpeedButton4", "↑", "Aktuelle Zeile verschieben");
    auto* runter = knopf("SpeedButton3", "↓", "Aktuelle Zeile verschieben");
    auto* loeschen = knopf("SpeedButton5", "−", "Aktuelle Zeile löschen");
    zeilenKnoepfe->addStretch(1);
    CheckBoxSkalierungFest = new QCheckBox(QStringLiteral("Werte erzwingen"), zeiger);
    CheckBoxSkalierungFest->setObjectName("CheckBoxSkalierungFest");
    CheckBoxSkalierungFest->setToolTip(QStringLiteral(
        "Deaktiviert: Im Fahrsimulator werden die Werte ja nach Lokeigenschaften eingestellt"));
    zeilenKnoepfe->addWidget(CheckBoxSkalierungFest);
    zeigerSpalte->addLayout(zeilenKnoepfe);
    Label14 = new QLabel(
        QStringLiteral("Es werden nur die Werte der ersten beiden Tabellenzeilen betrachtet"), zeiger);
    zeigerSpalte->addWidget(Label14);
    auto* gruppen = new QHBoxLayout;
    // The arrays are indexed 0 to 2 while names and titles count 1 to 3.
    for (std::size_t k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        GroupBoxZeiger[k] = new QGroupBox(QStringLiteral("Zeiger ") + n, zeiger);
        auto* form = new QFormLayout(GroupBoxZeiger[k]);
        ComboBoxZeiger[k] = new QComboBox(GroupBoxZeiger[k]);
        ComboBoxZeiger[k]->setObjectName("ComboBoxZeiger" + n);
        FunktionslisteFuellen(*ComboBoxZeiger[k]);
        EditZeigBreite[k] = textFeld("EditZeigBreite" + n, GroupBoxZeiger[k]);
        EditZeigLaenge[k] = textFeld("EditZeigLaenge" + n, GroupBoxZeiger[k]);
        PanelFaZeig[k] = new FarbFeld(QStringLiteral("Farbe"), "PanelFaZeig" + n, GroupBoxZeiger[k]);
        form->addRow(QStringLiteral("Zeiger/Balken"), ComboBoxZeiger[k]);
        form->addRow(QStringLiteral("Breite"), EditZeigBreite[k]);
        form->addRow(QStringLiteral("Länge Zeigerspitze"), EditZeigLaenge[k]);
        form->addRow(PanelFaZeig[k]);
        gruppen->addWidget(GroupBoxZeiger[k]);
    }
    zeigerSpalte->addLayout(gruppen);
    seiten->addTab(zeiger, QStringLiteral("Zeiger"));

    // The dial's texts on the left; its colours, its look and the preview on the right.
    auto* text = new QWidget;
    auto* textSpalten = new QHBoxLayout(text);
    auto* textForm = new QFormLayout;
    auto* textRechts = new QVBoxLayout;
    textSpalten->addLayout(textForm, 1);
    textSpalten->addLayout(textRechts);
    EditEinheit = textFeld("EditEinheit", text);
    EditTeilung = textFeld("EditTeilung", text);
    EditteilungSchrift = textFeld("EditteilungSchrift", text);
    EditNachkomma = textFeld("EditNachkomma", text);
    EditStrichlaenge = textFeld("EditStrichlaenge", text);
    LabelTeilung = new QLabel(text);
    LabelTeilungSchrift = new QLabel(text);
    LabelNachkomma = new QLabel(text);
    LabelStrichlaenge = new QLabel(text);
    textForm->addRow(QStringLiteral("Einheit"), EditEinheit);
    textForm->addRow(LabelTeilung, EditTeilung);
    textForm->addRow(LabelTeilungSchrift, EditteilungSchrift);
    textForm->addRow(LabelNachkomma, EditNachkomma);
    textForm->addRow(LabelStrichlaenge, EditStrichlaenge);
    for (std::size_t k = 0; k < 3; ++k) {
        const QString n = QString::number(k + 1);
        EditBeschriftung[k] = textFeld("EditBeschriftung" + n, text);
        textForm->addRow(QStringLiteral("Beschriftung Zeiger ") + n, EditBeschriftung[k]);
    }
    PanelFaSchrift = new FarbFeld(QStringLiteral("Farbe Schrift"), "PanelFaSchrift", text);
    PanelFaHG = new FarbFeld(QStringLiteral("Farbe Hintergrund"), "PanelFaHG", text);
    textRechts->addWidget(PanelFaSchrift);
    textRechts->addWidget(PanelFaHG);
    RadioGroupTextmodus = new QGroupBox(QStringLiteral("Darstellung"), text);
    RadioGroupTextmodus->setObjectName("RadioGroupTextmodus");
    auto* modi = new QVBoxLayout(RadioGroupTextmodus);
    KomplettesInstrument = new QRadioButton(QStringLiteral("Komplettes Instrument"), RadioGroupTextmodus);
    NurZeiger = new QRadioButton(QStringLiteral("Nur Zeiger zeichnen"), RadioGroupTextmodus);
    KomplettesInstrument->setChecked(true);
    modi->addWidget(KomplettesInstrument);
    modi->addWidget(NurZeiger);
    textRechts->addWidget(RadioGroupTextmodus);
    // A small live drawing of the instrument, refreshed only by the Aktualisieren button.
    Rundinstrument1 = new InstrumentVorschau(text);
    Rundinstrument1->setObjectName("Rundinstrument1");
    auto* aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), text);
    aktualisieren->setObjectName("BitBtn4");
    aktualisieren->setToolTip(QStringLiteral("Vorschau Rundinstrument aktualisieren"));
    auto* vorschau = new QHBoxLayout;
    vorschau->addWidget(Rundinstrument1);
    vorschau->addWidget(aktualisieren, 0, Qt::AlignBottom);
    textRechts->addLayout(vorschau);
    textRechts->addStretch(1);
    seiten->addTab(text, QStringLiteral("Text-Modus"));
    spalten->addWidget(seiten);

    // The foot's own button takes away the background bitmap.
    const ElementDialogFuss fuss = elementDialogFuss(*this, *spalten, QStringLiteral("Bitmap entfernen"));
    CheckListBox = fuss.ueberdeckende;
    connect(fuss.entfernen, &QPushButton::clicked, this, [this] { bitmapEntfernen(); });
    connect(waehlen, &QPushButton::clicked, this, [this] { bitmapWaehlen(); });
    connect(neu, &QPushButton::clicked, this, [this] { zeileAnfuegen(); });
    connect(loeschen, &QPushButton::clicked, this, [this] { zeileLoeschen(); });
    connect(hoch, &QPushButton::clicked, this, [this] { zeileVerschieben(-1); });
    connect(runter, &QPushButton::clicked, this, [this] { zeileVerschieben(1); });
    connect(ComboBoxTyp, &QComboBox::currentIndexChanged, this, [this] { TypGeaendert(); });
    // A new needle count re-runs BitmapAnzeigen(), which shows or hides the second and third
    // needle groups.
    connect(SpinEditAnzahlZeiger, &QSpinBox::valueChanged, this, [this] { BitmapAnzeigen(); });
    connect(aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
    // Run once so that the labels match the first type before the user chooses one.
    TypGeaendert();
    // Connected after all the setup above, so the values set while building do not count as user
    // edits.
    aenderungenMelden(*this, [this] { emit geaendert(); });
}

// A fixed 150 by 150 image; the instrument is given the canvas and sized to the image, and drawing
// is unlocked so that the first neuZeichnen() shows it.
InstrumentVorschau::InstrumentVorschau(QWidget* eltern)
    : QWidget(eltern), bild_(150, 150, QImage::Format_ARGB32_Premultiplied) {
    setFixedSize(bild_.size());
    instrument_.Einrichten(&canvas_);
    instrument_.FZeichnenGesperrt = false;
    instrument_.Width = bild_.width();
    instrument_.Height = bild_.height();
    neuZeichnen();
}

void InstrumentVorschau::neuZeichnen() {
    // Any painter still open is ended before the image is filled; the second fertig() ends the one
    // Paint() opened, so that paintEvent() reads a finished image.
    canvas_.fertig();
    bild_.fill(palette().color(QPalette::Window));
    instrument_.Paint();
    canvas_.fertig();
    update();
}

void InstrumentVorschau::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.drawImage(0, 0, bild_);
}

// Returns false without redrawing while any field is malformed. Drawing stays locked while the
// many fields are set and is released before the single redraw; FNurZeiger is cleared, so the
// preview always shows the whole instrument.
bool TFormRundInstrBMPBearbeiten::Aktualisieren() {
    const auto zahlen = ZahlenLesen();
    if (!zahlen)
        return false;
    TRundinstrument& r = Rundinstrument1->instrument();
    r.FZeichnenGesperrt = true;
    r.FSkala = zahlen->Skala;
    r.Typ = ComboBoxTyp->currentIndex();
    r.FNurZeiger = false;
    r.AnzahlZeiger = SpinEditAnzahlZeiger->value();
    r.LaengeZeigerSpitze1 = zahlen->Laenge[0];
    r.ZeigerBreiteVerh1 = zahlen->Breite[0];
    r.FarbeZeiger1 = PanelFaZeig[0]->farbe();
    r.LaengeZeigerSpitze2 = zahlen->Laenge[1];
    r.ZeigerBreiteVerh2 = zahlen->Breite[1];
    r.FarbeZeiger2 = PanelFaZeig[1]->farbe();
    r.LaengeZeigerSpitze3 = zahlen->Laenge[2];
    r.ZeigerBreiteVerh3 = zahlen->Breite[2];
    r.FarbeZeiger3 = PanelFaZeig[2]->farbe();
    r.FarbeSchrift = PanelFaSchrift->farbe();
    r.FarbeHG = PanelFaHG->farbe();
    r.Einheit = EditEinheit->text().toStdString();
    r.Nachkomma = zahlen->Nachkomma;
    r.Teilung = zahlen->Teilung;
    r.TeilungSchrift = zahlen->TeilungSchrift;
    r.Strichlaenge = zahlen->Strichlaenge;
    r.Beschriftung1 = EditBeschriftung[0]->text().toStdString();
    r.Beschriftung2 = EditBeschriftung[1]->text().toStdString();
    r.Beschriftung3 = EditBeschriftung[2]->text().toStdString();
    // The needles stand at fixed fractions of the second scale point's value: with a value of 100,
    // at 100, 27 and 57. ZahlenLesen() has made sure that point exists.
    const float wert = r.FSkala[1].Wert;
    r.SetPosition1(wert);
    r.SetPosition2(0.27f * wert);
    r.SetPosition3(0.57f * wert);
    r.FZeichnenGesperrt = false;
    Rundinstrument1->neuZeichnen();
    return true;
}

void TFormRundInstrBMPBearbeiten::GitterFuellen(const TSkalaArray& skala) {
    StringGridZeiger->clearContents();
    // One empty row follows the scale points, ready for a new entry.
    StringGridZeiger->setRowCount(int(skala.size()) + 1);
    for (std::size_t i = 0; i < skala.size(); ++i) {
        const int z = int(i);
        StringGridZeiger->setItem(z, 0,
                                  new QTableWidgetItem(QString::fromStdString(
                                      FloatToStrF(skala[i].Winkel, FloatFormat::Fixed, 7, 4))));
        StringGridZeiger->setItem(z, 1,
                                  new QTableWidgetItem(QString::fromStdString(
                                      FloatToStrF(skala[i].Laenge, FloatFormat::Fixed, 7, 7))));
        StringGridZeiger->setItem(z, 2,
                                  new QTableWidgetItem(QString::fromStdString(
                                      FloatToStrF(skala[i].Wert, FloatFormat::Fixed, 7, 4))));
    }
}

// A row with any empty cell is skipped, but a cell that is not a number fails the whole read.
// Entries keep their row index: rows 0 and 2 complete and row 1 empty give three entries, the
// middle one as resize() makes it.
std::optional<TSkalaArray> TFormRundInstrBMPBearbeiten::GitterLesen() const {
    TSkalaArray skala;
    for (int z = 0; z < StringGridZeiger->rowCount(); ++z) {
        std::array<double, kSpalten> werte{};
        bool vollstaendig = true;
        for (int s = 0; s < kSpalten; ++s) {
            const QString text = zelle(*StringGridZeiger, z, s).trimmed();
            if (text.isEmpty()) {
                vollstaendig = false;
                // Cells after an empty one are not parsed, so a bad number there goes unnoticed.
                break;
            }
            if (!TryStrToFloat(text.toStdString(), werte[std::size_t(s)]))
                return std::nullopt;
        }
        if (!vollstaendig)
            continue;
        skala.resize(std::size_t(z) + 1);
        skala[std::size_t(z)] = {float(werte[0]), float(werte[1]), float(werte[2])};
    }
    return skala;
}

std::optional<TFormRundInstrBMPBearbeiten::Zahlen>
TFormRundInstrBMPBearbeiten::ZahlenLesen(bool melden) const {
    Zahlen z;
    const auto fehler = [melden](const std::string& text) {
        if (melden)
            meldung(text, MessageIcon::Error);
    };
    const auto zahl = [&](const QLineEdit* feld, float& wert) {
        double d = 0;
        // The text is trimmed for parsing, but the message quotes it as typed.
        if (!TryStrToFloat(feld->text().trimmed().toStdString(), d)) {
            fehler("'" + feld->text().toStdString() + "' ist kein gültiger Gleitkommawert");
            return false;
        }
        wert = float(d);
        return true;
    };
    for (std::size_t k = 0; k < 3; ++k)
        if (!zahl(EditZeigBreite[k], z.Breite[k]) || !zahl(EditZeigLaenge[k], z.Laenge[k]))
            return std::nullopt;
    if (!zahl(EditTeilung, z.Teilung) || !zahl(EditteilungSchrift, z.TeilungSchrift) ||
        !zahl(EditStrichlaenge, z.Strichlaenge))
        return std::nullopt;
    // The decimal places must be a whole number, unlike the other fields.
    if (!TryStrToInt(EditNachkomma->text().trimmed().toStdString(), z.Nachkomma)) {
        fehler("'" + EditNachkomma->text().toStdString() + "' ist kein gültiger Integerwert");
        return std::nullopt;
    }
    auto skala = GitterLesen();
    // Fewer than two points leave the scale without a range to map a value onto.
    if (!skala || skala->size() < 2) {
        fehler("Die Skala braucht mindestens zwei vollständige Zeilen aus Zahlen.");
        return std::nullopt;
    }
    z.Skala = std::move(*skala);
    return z;
}

void TFormRundInstrBMPBearbeiten::accept() {
    // Nothing is taken while a field is malformed: the dialog stays open for the correction.
    if (ZahlenLesen())
        QDialog::accept();
}

// The bitmap is named relative to the program folder. When it exists, only the needles are drawn
// over it, so that mode is forced and its choice locked; otherwise the choice is unlocked but left
// as it was, and the shown picture is not cleared here.
void TFormRundInstrBMPBearbeiten::BitmapAnzeigen() {
    const std::string datei = FileLabelDateiHG->text().toStdString();
    const auto pfad = programm_.datei(datei);
    if (!datei.empty() && pfad && std::filesystem::is_regular_file(*pfad)) {
        Image1->setPixmap(QPixmap(QString::fromStdString(pfad->string())));
        NurZeiger->setChecked(true);
        RadioGroupTextmodus->setEnabled(false);
    } else {
        // This can undo the disabling TypGeaendert() did for types without needles.
        RadioGroupTextmodus->setEnabled(true);
    }
    GroupBoxZeiger[1]->setVisible(SpinEditAnzahlZeiger->value() > 1);
    GroupBoxZeiger[2]->setVisible(SpinEditAnzahlZeiger->value() > 2);
}

void TFormRundInstrBMPBearbeiten::TypGeaendert() {
    // The clamp turns the -1 of an empty selection into the first type.
    const Typbeschriftung& t = kTypen[std::size_t(std::clamp(ComboBoxTyp->currentIndex(), 0, 3))];
    if (t.anzahl)
        LabelAnzahlZeiger->setText(QString::fromUtf8(t.anzahl));
    SpinEditAnzahlZeiger->setEnabled(t.anzahl != nullptr);
    SpinEditAnzahlZeiger->setMaximum(t.anzahlMax);
    StringGridZeiger->setHorizontalHeaderLabels(
        {QString::fromUtf8(t.spalten[0]), QString::fromUtf8(t.spalten[1]), QString::fromUtf8(t.spalten[2])});
    LabelNachkomma->setText(QString::fromUtf8(t.nachkomma));
    EditNachkomma->setEnabled(t.nachkommaAktiv);
    LabelTeilung->setText(QString::fromUtf8(t.teilung));
    if (t.teilungSchrift)
        LabelTeilungSchrift->setText(QString::fromUtf8(t.teilungSchrift));
    EditteilungSchrift->setEnabled(t.teilungSchriftAktiv);
    LabelStrichlaenge->setText(QString::fromUtf8(t.strichlaenge));
    PanelFaSchrift->setBeschriftung(QString::fromUtf8(t.farbeSchrift));
    EditZeigBreite[0]->setEnabled(t.zeigerAktiv);
    EditZeigLaenge[0]->setEnabled(t.zeigerAktiv);
    PanelFaZeig[0]->setEnabled(t.zeigerAktiv);
    for (std::size_t k = 1; k < 3; ++k)
        GroupBoxZeiger[k]->setEnabled(t.zeigerAktiv);
    for (QLineEdit* feld : EditBeschriftung)
        feld->setEnabled(t.zeigerAktiv);
    EditEinheit->setEnabled(t.zeigerAktiv);
    PanelFaHG->setEnabled(t.zeigerAktiv);
    RadioGroupTextmodus->setEnabled(t.zeigerAktiv);
    Label14->setVisible(t.hinweisZweiZeilen);
}

// Nothing changes when the choice is cancelled or the file lies outside the program folder.
void TFormRundInstrBMPBearbeiten::bitmapWaehlen() {
    const auto name = ProgrammbildWaehlen(
        *this, programm_,
        QStringLiteral("Alle Dateien (*.dib *.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;Device Independent Bitmap "
                       "(*.dib);;JPEG Bilddatei (*.jpg);;JPEG Bilddatei (*.jpeg);;Bitmaps (*.bmp);;Symbole "
                       "(*.ico);;Erweiterte Metadateien (*.emf);;Metadateien (*.wmf)"),
        "Die Bitmap muss im Programmverzeichnis liegen.");
    if (!name)
        return;
    FileLabelDateiHG->setText(QString::fromStdString(*name));
    BitmapAnzeigen();
    // The filter offers the metafile kinds, which cab files may name, but no picture reader here takes
    // them: the gauge then draws its needles over the cab alone.
    if (Image1->pixmap().isNull())
        meldung("Das Bildformat der Datei " + *name +
                    " kann hier nicht angezeigt werden - es werden nur die Zeiger gezeichnet.",
                MessageIcon::Warning);
}

// The user may refuse, and then the bitmap stays. The picture is cleared here because
// BitmapAnzeigen() never clears it.
void TFormRundInstrBMPBearbeiten::bitmapEntfernen() {
    if (!frage("Die Verknüpfung mit dem Hintergrund Bitmap wird entfernt, es wird der Fürerstand als "
               "Hintergrund genommen. Weiter?"))
        return;
    Image1->clear();
    FileLabelDateiHG->clear();
    BitmapAnzeigen();
}

void TFormRundInstrBMPBearbeiten::zeileAnfuegen() {
    StringGridZeiger->setRowCount(StringGridZeiger->rowCount() + 1);
    // The information only appears when the box was off; either way it ends up on.
    if (!CheckBoxSkalierungFest->isChecked())
        meldung("\"Werte erzwingen\" wurde aktiviert, da bei mehr als zwei Stützstellen sonst keine richtige "
                "Darstellung des Instruments erfolgt",
                MessageIcon::Information);
    CheckBoxSkalierungFest->setChecked(true);
}

void TFormRundInstrBMPBearbeiten::zeileLoeschen() {
    const int aktuell = StringGridZeiger->currentRow();
    // -1 means no row is selected, and then nothing is removed.
    if (aktuell >= 0)
        StringGridZeiger->removeRow(aktuell);
}

void TFormRundInstrBMPBearbeiten::zeileVerschieben(int richtung) {
    const int aktuell = StringGridZeiger->currentRow();
    const int ziel = aktuell + richtung;
    if (aktuell < 0 || ziel < 0 || ziel >= StringGridZeiger->rowCount())
        return;
    // Both items are taken out before either is set back, so that setItem() does not delete an
    // item it would replace.
    for (int s = 0; s < kSpalten; ++s) {
        QTableWidgetItem* a = StringGridZeiger->takeItem(aktuell, s);
        QTableWidgetItem* b = StringGridZeiger->takeItem(ziel, s);
        StringGridZeiger->setItem(aktuell, s, b);
        StringGridZeiger->setItem(ziel, s, a);
    }
    // The selection follows the moved row, so repeated clicks keep moving it.
    StringGridZeiger->setCurrentCell(ziel, StringGridZeiger->currentColumn());
}

} // namespace tavo
