/*
 * Converts RTF to HTML in one forward pass: braces push and pop a stack of character formats, a
 * backslash starts a control word or symbol, and other bytes are text. Text gathers in a run while
 * its format stays equal; a format change closes the run as a styled span, and a paragraph end
 * wraps the spans gathered so far in a p element with the current alignment, indents and spacing.
 * A group marked skipped keeps all its text and markup out until it closes.
 */
#include "widgets/RtfLeser.h"

#include "platform/Codepage1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace tavo {

namespace {

// Templates are a few kilobytes; anything far beyond is no form.
constexpr std::size_t kHoechsteGroesse = 4 * 1024 * 1024;
// Deeper groups are still pushed and popped, but everything inside them is marked skipped.
constexpr std::size_t kHoechsteTiefe = 64;

// One group's character format; a new group copies it, and equal formats let consecutive text
// share one span.
struct Zeichenformat {
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    // Font size in half points as \fs gives it; the default 24 is 12 pt.
    int halbpunkte = 24;
    int hoehe = 0;         // >0 raised, <0 lowered
    int ersatzzeichen = 1; // \ucN: characters after \uN that readers without Unicode show
    bool ausgelassen = false;

    bool operator==(const Zeichenformat&) const = default;
};

class Leser {
public:
    // Input past kHoechsteGroesse is cut off; rtf_ is only a view, so the caller's bytes must
    // outlive the reader.
    explicit Leser(std::string_view rtf) : rtf_(rtf.substr(0, kHoechsteGroesse)) {}

    QString lesen() {
        // The base format; gruppeSchliessen never removes it, so format() has an entry even with
        // unbalanced closing braces.
        stapel_.push_back({});
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                gruppeOeffnen();
            } else if (c == '}') {
                ++pos_;
                gruppeSchliessen();
            } else if (c == '\\') {
                ++pos_;
                steuerung();
            } else if (c == '\r' || c == '\n') {
                ++pos_;
            } else {
                ++pos_;
                text(QString(QChar::fromLatin1(c)));
            }
        }
        // A last paragraph without \par after it is closed here; if nothing is pending no empty
        // paragraph is added.
        if (!absatz_.isEmpty() || !lauf_.isEmpty())
            absatzEnde();
        return html_;
    }

private:
    Zeichenformat& format() { return stapel_.back(); }

    void gruppeOeffnen() {
        // The new group starts as a copy of the enclosing format, so whatever it changes is undone
        // when it closes.
        stapel_.push_back(stapel_.back());
        if (stapel_.size() > kHoechsteTiefe)
            format().ausgelassen = true;
    }

    void gruppeSchliessen() {
        if (stapel_.size() > 1)
            stapel_.pop_back();
    }

    void steuerung() {
        if (pos_ >= rtf_.size())
            return;
        const char c = rtf_[pos_];
        // A non-letter after the backslash is a control symbol of exactly one character.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            sonderzeichen(c);
            return;
        }
        const std::size_t anfang = pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_])))
            ++pos_;
        const std::string_view wort = rtf_.substr(anfang, pos_ - anfang);
        bool hatZahl = false;
        long zahl = 0;
        const std::size_t zahlAnfang = pos_;
        // An optional number follows the letters: a sign or digit, then digits, at most 11
        // characters in all; for example \fs24 gives word fs and number 24.
        if (pos_ < rtf_.size() &&
            (rtf_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(rtf_[pos_])))) {
            ++pos_;
            while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_])) &&
                   pos_ - zahlAnfang < 11)
                ++pos_;
            zahl = std::strtol(std::string(rtf_.substr(zahlAnfang, pos_ - zahlAnfang)).c_str(), nullptr, 10);
            hatZahl = true;
        }
        // One space after a control word is its delimiter, not text.
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ')
            ++pos_;
        // Without a number n arrives as -1; steuerwort checks hatZahl before using n.
        steuerwort(wort, hatZahl ? zahl : -1, hatZahl);
    }

    void sonderzeichen(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            text(QString(QChar::fromLatin1(c)));
            break;
        case '~':
            text(QString(QChar(0x00A0)));
            break;
        case '_':
            text(QStringLiteral("-"));
            break;
        case '*':
            // \* marks the current group as an optional destination, so everything in it is
            // dropped until its closing brace.
            format().ausgelassen = true;
            break;
        case '\'':
            // \'hh names a Windows-1252 byte in two hex digits; when fewer than two characters
            // remain, or they do not parse as hex, nothing is shown.
            if (pos_ + 2 <= rtf_.size()) {
                const std::string hex(rtf_.substr(pos_, 2));
                pos_ += 2;
                char* ende = nullptr;
                const long wert = std::strtol(hex.c_str(), &ende, 16);
                if (ende == hex.c_str() + 2) {
                    if (ersatzUebrig_ > 0) {
                        --ersatzUebrig_;
                        break;
                    }
                    const char byte = static_cast<char>(wert);
                    text(QString::fromStdString(decodeCp1252(std::string_view(&byte, 1))));
                }
            }
            break;
        case '\r':
        // A backslash before a line break is an RTF paragraph mark.
        case '\n':
            absatzEnde();
            break;
        default: // \- optional hyphen, \: index entries and the rest show nothing
            break;
        }
    }

    void steuerwort(std::string_view w, long n, bool hatZahl) {
        // Destinations that hold no body text; meeting one marks its group skipped and returns
        // before any other handling.
        static constexpr std::array<std::string_view, 16> auszulassen = {
            "fonttbl", "colortbl", "stylesheet", "info",    "pict",    "object",  "objdata",   "fldinst",
            "header",  "footer",   "headerl",    "headerr", "footerl", "footerr", "listtable", "themedata",
        };
        for (const std::string_view ziel : auszulassen) {
            if (w == ziel) {
                format().ausgelassen = true;
                return;
            }
        }
        Zeichenformat& f = format();
        // A toggle without a number or with a non-zero one switches on: \b and \b1 set bold, \b0
        // clears it.
        const bool an = !hatZahl || n != 0;
        if (w == "par" || w == "row") {
            absatzEnde();
        } else if (w == "pard") {
            // Alignment and indents otherwise carry over from paragraph to paragraph, since
            // absatzEnde leaves them as they are.
            ausrichtung_ = "left";
            einzug_ = {};
        } else if (hatZahl && (w == "li" || w == "ri" || w == "fi" || w == "sb" || w == "sa")) {
            // An inch is 1440 twips and 96 pixels, so 15 twips a pixel: \li720 gives 48 px; the
            // clamp holds any value within 6666 px either way.
            const int px = static_cast<int>(std::clamp(n, -100000L, 100000L) / 15); // twips at 96 dpi
            int* ziel = w == "li"   ? &einzug_.links
                        : w == "ri" ? &einzug_.rechts
                        : w == "fi" ? &einzug_.ersteZeile
                        : w == "sb" ? &einzug_.davor
                                    : &einzug_.danach;
            *ziel = px;
        } else if (w == "ql") {
            ausrichtung_ = "left";
        } else if (w == "qc") {
            ausrichtung_ = "center";
        } else if (w == "qr") {
            ausrichtung_ = "right";
        } else if (w == "qj") {
            ausrichtung_ = "justify";
        } else if (w == "line") {
            // Written as markup rather than text, so it is not escaped; roh closes the open run
            // first to keep the break after it.
            roh(QStringLiteral("<br/>"));
        } else if (w == "tab" || w == "cell") {
            text(QStringLiteral("\t"));
        } else if (w == "plain") {
            const bool ausgelassen = f.ausgelassen;
            const int ersatz = f.ersatzzeichen;
            f = {};
            f.ausgelassen = ausgelassen;
            f.ersatzzeichen = ersatz;
        } else if (w == "b") {
            f.fett = an;
        } else if (w == "i") {
            f.kursiv = an;
        } else if (w == "ul") {
            f.unterstrichen = an;
        } else if (w == "ulnone") {
            f.unterstrichen = false;
        } else if (w == "strike") {
            f.durchgestrichen = an;
        } else if (w == "fs" && hatZahl && n > 0 && n < 2000) {
            f.halbpunkte = static_cast<int>(n);
        } else if (w == "super" || w == "up") {
            f.hoehe = 1;
        } else if (w == "sub" || w == "dn") {
            f.hoehe = -1;
        } else if (w == "nosupersub") {
            f.hoehe = 0;
        } else if (w == "uc" && hatZahl && n >= 0 && n < 10) {
            f.ersatzzeichen = static_cast<int>(n);
        } else if (w == "u" && hatZahl) {
            const auto code = static_cast<char16_t>(n < 0 ? n + 65536 : n);
            ersatzUebrig_ = 0;
            text(QString(QChar(code)));
            ersatzUebrig_ = f.ersatzzeichen;
            return;
        } else if (w == "bullet") {
            text(QString(QChar(0x2022)));
        } else if (w == "endash") {
            text(QString(QChar(0x2013)));
        } else if (w == "emdash") {
            text(QString(QChar(0x2014)));
        } else if (w == "lquote") {
            text(QString(QChar(0x2018)));
        } else if (w == "rquote") {
            text(QString(QChar(0x2019)));
        } else if (w == "ldblquote") {
            text(QString(QChar(0x201C)));
        } else if (w == "rdblquote") {
            text(QString(QChar(0x201D)));
        }
        // Any control word that reaches this point ends a pending fallback skip.
        ersatzUebrig_ = 0;
    }

    void text(const QString& t) {
        // Checked before the fallback count, so text dropped in a skipped group leaves that count
        // untouched.
        if (format().ausgelassen)
            return;
        if (ersatzUebrig_ > 0) {
            --ersatzUebrig_;
            return;
        }
        // A format change closes the run so far as its own span; the new text starts a run in the
        // current format.
        if (!lauf_.isEmpty() && !(laufformat_ == format()))
            laufSchliessen();
        laufformat_ = format();
        lauf_ += t;
    }

    void roh(const QString& html) {
        if (format().ausgelassen)
            return;
        laufSchliessen();
        absatz_ += html;
    }

    // A run becomes one span; for example \fs24 with \b gives font-size:12pt;font-weight:bold;.
    void laufSchliessen() {
        if (lauf_.isEmpty())
            return;
        const Zeichenformat& f = laufformat_;
        QString stil = QStringLiteral("font-size:%1pt;").arg(f.halbpunkte / 2.0);
        if (f.fett)
            stil += QStringLiteral("font-weight:bold;");
        if (f.kursiv)
            stil += QStringLiteral("font-style:italic;");
        // Both decorations share one property: underline with strike-through gives
        // text-decoration:underline line-through.
        if (f.unterstrichen || f.durchgestrichen)
            stil += QStringLiteral("text-decoration:%1%2;")
                        .arg(f.unterstrichen ? QStringLiteral("underline ") : QString(),
                             f.durchgestrichen ? QStringLiteral("line-through") : QString());
        if (f.hoehe != 0)
            stil +=
                f.hoehe > 0 ? QStringLiteral("vertical-align:super;") : QStringLiteral("vertical-align:sub;");
        // The run's text is HTML-escaped, so characters such as < and & appear as characters, not
        // markup.
        absatz_ += QStringLiteral("<span style=\"%1\">%2</span>").arg(stil, lauf_.toHtmlEscaped());
        lauf_.clear();
    }

    void absatzEnde() {
        laufSchliessen();
        // CSS margin order is top, right, bottom, left: space before, right indent, space after,
        // left indent; pre-wrap keeps tabs from \tab and \cell and runs of spaces visible.
        html_ += QStringLiteral("<p align=\"%1\" style=\"margin:%2px %3px %4px %5px; text-indent:%6px; "
                                "white-space:pre-wrap;\">%7</p>")
                     .arg(QString::fromLatin1(ausrichtung_))
                     .arg(einzug_.davor)
                     .arg(einzug_.rechts)
                     .arg(einzug_.danach)
                     .arg(einzug_.links)
                     .arg(einzug_.ersteZeile)
                     .arg(absatz_);
        absatz_.clear();
    }

    std::string_view rtf_;
    std::size_t pos_ = 0;
    std::vector<Zeichenformat> stapel_;
    int ersatzUebrig_ = 0;
    // The align value for the next paragraph, always one of four string literals.
    const char* ausrichtung_ = "left";
    // Paragraph indents and spacing in pixels.
    struct {
        int links = 0, rechts = 0, ersteZeile = 0, davor = 0, danach = 0;
    } einzug_;
    QString html_;
    QString absatz_;
    QString lauf_;
    Zeichenformat laufformat_;
};

} // namespace

// The reader lives only for this call and keeps nothing of rtf after it.
QString RtfAlsHtml(std::string_view rtf) {
    return Leser(rtf).lesen();
}

} // namespace tavo
