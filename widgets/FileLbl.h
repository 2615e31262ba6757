#pragma once

#include <QLabel>

#include <functional>
#include <string>
#include <vector>

namespace tavo {

enum class TDirection {
    drFromLeft,  // the folders next to the file name survive: 'C:\...\Neu\datei.ls'
    drFromRight, // the leading folders survive: 'C:\Programme\...\datei.ls'
};

// A path cut at every separator; a trailing separator gives a last, empty part.
std::vector<std::string> SplitFileName(const std::string& fileName, const std::string& separator);

// The path shortened with "..." so that it fits `width`, as measured by `textWidth`. The file name itself
// always stays; a drive ("C:") stays when there is room for it.
std::string FitCaption(const std::string& fileName, const std::string& separator, TDirection direction,
                       int width, const std::function<int(const std::string&)>& textWidth);

// A label that shows a path shortened to its width, and fits it again whenever its width changes.
class TFileLabel : public QLabel {
    Q_OBJECT
public:
    explicit TFileLabel(QWidget* parent = nullptr);

    const std::string& FileName() const { return fileName_; }
    void setFileName(const std::string& fileName);
    const std::string& Separator() const { return separator_; }
    void setSeparator(const std::string& separator);
    TDirection Direction() const { return direction_; }
    void setDirection(TDirection direction);

    // Measures text in the label's font unless told otherwise.
    void setTextWidth(std::function<int(const std::string&)> textWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitCaption();

    std::string fileName_;
    // Linux paths are cut at '/'; the data files' own names would be cut at '\'.
    std::string separator_ = "/";
    TDirection direction_ = TDirection::drFromLeft;
    std::function<int(const std::string&)> textWidth_;
};

} // namespace tavo
