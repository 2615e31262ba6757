#pragma once

#include <QString>

#include <string_view>

namespace tavo {

// RTF as HTML for a read-only rich-text view. It covers what order forms use: paragraphs with their
// alignment, indents and spacing, line breaks and tabs, bold, italic, underline, strike-through, font sizes,
// raised and lowered text, Windows-1252 and Unicode characters, the typographic specials, field results, and
// table cells (shown as tab-separated text, a row a paragraph). Font, colour and style tables, pictures,
// embedded objects, field instructions and every "\*" destination are skipped, so a template can neither
// run nor load anything. Unknown control words are ignored. Groups nested deeper than a fixed bound are
// left out, and text beyond a fixed size is not read.
QString RtfAlsHtml(std::string_view rtf);

} // namespace tavo
