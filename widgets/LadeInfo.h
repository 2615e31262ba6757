#pragma once

#include "platform/LoadingProgress.h"

#include <QDialog>

#include <filesystem>

class QLabel;
class QProgressBar;

namespace tavo {

class HtmlView;
class TFileLabel;

// The small window that stays on top while a route is read and its scenery built: what is being loaded,
// how far it got, the route's author and its readme. The readers drive it through LoadingProgress; the
// route opener shows it, shows the readme and puts it back to its small size when done.
class TFormLadeInfo : public QDialog, public LoadingProgress {
    Q_OBJECT
public:
    explicit TFormLadeInfo(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* dfsExtProgressBar;
    TFileLabel* LabelDatei;
    QLabel* LabelAutor;
    HtmlView* htmlLiteReadme;

    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    void step() override;
    void setFileLabel(const std::string& name) override;

    // Shows the route folder's "readme.htm", or else its "readme.txt", and makes the window large enough
    // to read it, sizeable, with a maximise button. False, and the window unchanged, when there is none.
    bool ReadmeZeigen(const std::filesystem::path& streckenverzeichnis);
    // After loading: closed, and back to the small fixed size without buttons for the next time.
    void KleinSchliessen();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fensterArt(Qt::WindowFlags flags);
    // The small window's size: the design's, or what its texts need in a larger font.
    QSize klein() const;
    void balkenZeigen();

    QWidget* kopf_;
    int maximum_ = 0;
    int position_ = 0;
    bool balkenAusstehend_ = false;
};

} // namespace tavo
