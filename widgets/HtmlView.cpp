/*
 * Read-only browser for the data's HTML and text files: each load reads the whole file, decodes it
 * as Windows-1252 and remembers its folder, and loadResource then serves only images and style
 * sheets found in that folder. Links are not followed.
 */
#include "widgets/HtmlView.h"

#include "platform/Codepage1252.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QImage>
#include <QTextDocument>

#include <fstream>
#include <iterator>
#include <system_error>

namespace tavo {
namespace {

namespace fs = std::filesystem;

bool isInside(const fs::path& file, const fs::path& folder) {
    const fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

} // namespace

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
    // Clicks on links neither navigate nor open a browser.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setUndoRedoEnabled(false);
}

bool HtmlView::readFile(const fs::path& file, QString& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // A failed read empties the view and leaves text and folder_ as they were.
        clear();
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The files carry no declaration of their code page; they were written on Windows.
    text = QString::fromStdString(decodeCp1252(bytes));
    std::error_code error;
    // folder_ is set before the caller calls setHtml, because loadResource resolves every image
    // and style sheet against it; a folder that cannot be made canonical is used lexically
    // normalised.
    folder_ = fs::weakly_canonical(file.parent_path(), error);
    if (error)
        folder_ = file.parent_path().lexically_normal();
    return true;
}

bool HtmlView::loadHtmlFile(const fs::path& file) {
    QString text;
    if (!readFile(file, text))
        return false;
    setHtml(text);
    return true;
}

bool HtmlView::loadTextFile(const fs::path& file) {
    QString text;
    if (!readFile(file, text))
        return false;
    setPlainText(text);
    return true;
}

QVariant HtmlView::loadResource(int type, const QUrl& name) {
    // Only images and style sheets lying beside the document, named as Windows named them (any case,
    // backslashes); a page of the data has no business anywhere else.
    if (folder_.empty() ||
        (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource))
        return {};
    std::string relative;
    // A relative URL without a host is taken as written; a file URL only when it lies in folder_,
    // and then as its path below it; anything else gives an empty result.
    if (name.isRelative() && name.host().isEmpty()) {
        relative = name.path().toStdString();
    } else if (name.isLocalFile()) {
        const fs::path file = fs::path(name.toLocalFile().toStdString()).lexically_normal();
        if (!isInside(file, folder_))
            return {};
        relative = file.lexically_relative(folder_).string();
    } else {
        return {};
    }
    const std::optional<fs::path> file = pathResolver().resolve(folder_, relative);
    std::error_code error;
    if (!file || !fs::is_regular_file(*file, error))
        return {};
    if (type == QTextDocument::ImageResource) {
        QImage image(QString::fromStdString(file->string()));
        return image.isNull() ? QVariant() : QVariant(image);
    }
    QFile sheet(QString::fromStdString(file->string()));
    if (!sheet.open(QIODevice::ReadOnly))
        return {};
    return QString::fromStdString(decodeCp1252(sheet.readAll().toStdString()));
}

} // namespace tavo
