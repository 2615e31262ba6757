/*
 * Tests RtfAlsHtml by loading its HTML into a QTextDocument and reading back plain text, character
 * formats and block formats. The cases show that tables, stylesheets and info groups are left out,
 * and that escapes become characters. Character and paragraph formatting reach the document. Of
 * fields, objects and pictures only a field's result text is shown. Malformed input still yields
 * the readable text before the fault.
 */
#include "widgets/RtfLeser.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <string>

namespace tavo {
namespace {

QString angezeigt(std::string_view rtf) {
    QTextDocument dokument;
    dokument.setHtml(RtfAlsHtml(rtf));
    return dokument.toPlainText();
}

// The character format of the first occurrence of `text` in the document.
QTextCharFormat formatVon(const QTextDocument& dokument, const QString& text) {
    QTextCursor cursor = dokument.find(text);
    // Reported with the text sought, since a null cursor would otherwise give a default format
    // silently.
    EXPECT_FALSE(cursor.isNull()) << text.toStdString();
    return cursor.charFormat();
}

TEST(RtfLeser, ShowsTheTextOfAFormWithoutItsTables) {
    const char* rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
                      "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Writer;}"
                      "{\\stylesheet{\\s0 Normal;}}{\\info{\\author Jemand}}"
                      "\\pard\\qc\\f0\\fs28 Befehl A\\par\n"
                      "\\pard Zug\\tab 4711\\line Gleis 2\\par\n"
                      "F\\'fcr Z\\u252?ge\\~\\endash\\'80 \\{x\\}\\\\\\par}";
    EXPECT_EQ(angezeigt(rtf).toStdString(), "Befehl A\nZug\t4711\nGleis 2\nFür Züge \u2013€ {x}\\");
}

TEST(RtfLeser, CharacterFormatsAndAlignmentReachTheDocument) {
    QTextDocument dokument;
    dokument.setHtml(
        RtfAlsHtml("{\\rtf1\\pard\\qr{\\b fett}\\i kursiv\\i0\\ul unten\\ulnone\\fs40 gross\\par}"));
    EXPECT_EQ(formatVon(dokument, "fett").fontWeight(), QFont::Bold);
    // Closing the group ends the bold, so kursiv is not bold.
    EXPECT_NE(formatVon(dokument, "kursiv").fontWeight(), QFont::Bold) << "the group ended the bold";
    EXPECT_TRUE(formatVon(dokument, "kursiv").fontItalic());
    EXPECT_TRUE(formatVon(dokument, "unten").fontUnderline());
    EXPECT_FALSE(formatVon(dokument, "gross").fontUnderline());
    // \fs counts half points: 40 gives 20 points.
    EXPECT_DOUBLE_EQ(formatVon(dokument, "gross").fontPointSize(), 20);
    EXPECT_TRUE(dokument.begin().blockFormat().alignment().testFlag(Qt::AlignRight));
}

TEST(RtfLeser, ParagraphIndentsAreKeptUntilThePardResetsThem) {
    QTextDocument dokument;
    dokument.setHtml(RtfAlsHtml("{\\rtf1\\pard\\li720\\fi-360\\sb240 eins\\par zwei\\par\\pard drei\\par}"));
    const QTextBlock eins = dokument.begin();
    // Twips become pixels at 15 to one: 720 gives 48, -360 gives -24, 240 gives 16.
    EXPECT_DOUBLE_EQ(eins.blockFormat().leftMargin(), 48);
    EXPECT_DOUBLE_EQ(eins.blockFormat().textIndent(), -24);
    EXPECT_DOUBLE_EQ(eins.blockFormat().topMargin(), 16);
    EXPECT_DOUBLE_EQ(eins.next().blockFormat().leftMargin(), 48);
    // The second paragraph keeps the indent; only \pard before drei resets it to 0.
    EXPECT_DOUBLE_EQ(eins.next().next().blockFormat().leftMargin(), 0);
}

TEST(RtfLeser, NothingOfFieldInstructionsObjectsOrPicturesIsShown) {
    const char* rtf = "{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt Verweis}}"
                      "{\\field{\\fldinst INCLUDEPICTURE \"x.png\"}{\\fldrslt}}"
                      "{\\object\\objemb{\\*\\objclass Paket}{\\objdata 0102}}{\\pict\\pngblip 89504e47}"
                      "{\\header Kopf}\\unbekannt42  b\\par}";
    EXPECT_EQ(angezeigt(rtf).toStdString(), "aVerweis b");
}

TEST(RtfLeser, MalformedTemplatesEndWithoutHarm) {
    // 100000 opened groups lie beyond the depth bound, so their text is left out.
    std::string tief(100000, '{');
    tief += "tief";
    EXPECT_EQ(angezeigt(tief).toStdString(), "") << "groups beyond the bound are left out";
    EXPECT_EQ(angezeigt("{\\rtf1 offen").toStdString(), "offen");
    EXPECT_EQ(angezeigt("}}}{\\rtf1 x}}").toStdString(), "x");
    EXPECT_EQ(angezeigt("{\\rtf1 a\\'").toStdString(), "a");
    EXPECT_EQ(angezeigt("{\\rtf1 a\\u99999999999999999 b}").toStdString().substr(0, 1), "a");
}

} // namespace
} // namespace tavo
