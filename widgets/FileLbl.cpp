/*
 * Shortens a path with "..." to fit a pixel width and shows it in a label. SplitFileName cuts the
 * path at the separator. FitCaption always keeps the last part, then a drive if it fits, then adds
 * folders from one end until the next would overflow. TFileLabel holds the name, separator,
 * direction and an optional measure, and fits the text again after each changed setter and each
 * change of width.
 */
#include "widgets/FileLbl.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace tavo {

std::vector<std::string> SplitFileName(const std::string& fileName, const std::string& separator) {
    std::vector<std::string> parts;
    // An empty separator would find a match at every position, so the whole name becomes the one
    // part.
    if (separator.empty())
        return {fileName};
    std::size_t start = 0;
    for (std::size_t found; (found = fileName.find(separator, start)) != std::string::npos;
         start = found + separator.size())
        parts.push_back(fileName.substr(start, found - start));
    parts.push_back(fileName.substr(start));
    return parts;
}

std::string FitCaption(const std::string& fileName, const std::string& separator, TDirection direction,
                       int width, const std::function<int(const std::string&)>& textWidth) {
    if (fileName.empty() || textWidth(fileName) <= width)
        return fileName;
    const std::vector<std::string> parts = SplitFileName(fileName, separator);
    // A drive is a first part longer than one character that ends in ':', such as "C:"; it is kept
    // only when other parts follow.
    const bool drive = parts.front().size() > 1 && parts.front().back() == ':';
    const std::string ellipsis = "..." + separator;
    const std::string& last = parts.back();
    const std::string driveText = drive && parts.size() > 1 ? parts.front() + separator : std::string();

    const int needed = textWidth(last) + textWidth(ellipsis);
    // When even ".../" and the file name don't fit, only the file name is shown, even if it
    // overflows.
    if (needed >= width)
        return last;
    if (needed + textWidth(driveText) >= width)
        return ellipsis + last;

    const int fixed = needed + textWidth(driveText);
    const std::size_t firstFolder = driveText.empty() ? 0 : 1;
    std::string folders;
    if (direction == TDirection::drFromLeft) {
        // Walks back from the folder just before the file, putting each one in front while it
        // fits. With parts C:, A, B, f and room for B only, the result is "C:/.../B/f".
        for (std::size_t i = parts.size() - 1; i-- > firstFolder;) {
            std::string candidate = parts[i] + separator + folders;
            if (fixed + textWidth(candidate) > width)
                break;
            folders = std::move(candidate);
        }
        return driveText + ellipsis + folders + last;
    }
    // Walks forward from the first folder, adding each one behind while it fits; the same parts
    // give "C:/A/.../f" when only A fits.
    for (std::size_t i = firstFolder; i + 1 < parts.size(); ++i) {
        std::string candidate = folders + parts[i] + separator;
        if (fixed + textWidth(candidate) > width)
            break;
        folders = std::move(candidate);
    }
    return driveText + folders + ellipsis + last;
}

TFileLabel::TFileLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The label takes the width it is given and fits the path to it, never the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void TFileLabel::setFileName(const std::string& fileName) {
    // An unchanged value does not fit the text again.
    if (fileName == fileName_)
        return;
    fileName_ = fileName;
    FitCaption();
}

void TFileLabel::setSeparator(const std::string& separator) {
    if (separator == separator_)
        return;
    separator_ = separator;
    FitCaption();
}

void TFileLabel::setDirection(TDirection direction) {
    if (direction == direction_)
        return;
    direction_ = direction;
    FitCaption();
}

void TFileLabel::setTextWidth(std::function<int(const std::string&)> textWidth) {
    textWidth_ = std::move(textWidth);
    FitCaption();
}

void TFileLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // Only the width matters to the fit, so height-only resizes are skipped.
    if (event->size().width() != event->oldSize().width())
        FitCaption();
}

void TFileLabel::FitCaption() {
    const QFontMetrics metrics(font());
    const auto measure = [&](const std::string& text) {
        // Without a measure of its own, the label's font metrics measure the text.
        return textWidth_ ? textWidth_(text) : metrics.horizontalAdvance(QString::fromStdString(text));
    };
    // contentsRect leaves out the frame and margins, so the fitted text matches the room the text
    // really has.
    setText(QString::fromStdString(
        tavo::FitCaption(fileName_, separator_, direction_, contentsRect().width(), measure)));
}

} // namespace tavo
