#pragma once

#include <QRegularExpression>
#include <QString>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavo::testing {

// The pages of a PDF file, counted by its page objects; 0 for a file that is missing or no PDF.
inline int PdfSeiten(const std::filesystem::path& pdf) {
    std::ifstream datei(pdf, std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
    if (!inhalt.starts_with("%PDF-"))
        return 0;
    return int(QString::fromLatin1(inhalt.data(), qsizetype(inhalt.size()))
                   .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace tavo::testing
