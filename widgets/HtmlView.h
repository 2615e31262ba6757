#pragma once

#include <QTextBrowser>

#include <filesystem>

namespace tavo {

// Shows an HTML or text file that came with the data, such as a route's readme: as Windows-1252 text,
// with the images beside it, and nothing else. It fetches nothing from the network, reads no file outside
// the document's folder, and follows no link.
class HtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit HtmlView(QWidget* parent = nullptr);

    // False when the file cannot be read; the view is then empty.
    bool loadHtmlFile(const std::filesystem::path& file);
    bool loadTextFile(const std::filesystem::path& file);

    QVariant loadResource(int type, const QUrl& name) override;

private:
    bool readFile(const std::filesystem::path& file, QString& text);

    std::filesystem::path folder_;
};

} // namespace tavo
