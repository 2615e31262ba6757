#pragma once

#include "model/route/Streckensuche.h"

#include <QElapsedTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tavo {

// The window shown while the editors search the route graph: what the search looks at, a running
// animation, and a button that stops it. While it is up every other window is closed to input, so that no
// click can start a second search over the marks and the tree the running one works on.
class TFormAnalysiereStrecke : public QWidget, public TSuchanzeige {
    Q_OBJECT
public:
    explicit TFormAnalysiereStrecke(QWidget* parent = nullptr);

    // Runs the search with this window shown. False, without running it, while another search runs; false
    // too when the user stopped it.
    bool Ausfuehren(const std::function<void()>& suche);
    bool Laeuft() const { return laeuft_; }
    // Shows the place in the second line now and then and lets the window repaint and hear its button.
    bool Fortsetzen(std::string_view Ort) override;

    QLabel* Label1;
    QLabel* LabelBfAkt;
    QProgressBar* Animate1;
    QPushButton* ButtonAbbrechen;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool laeuft_ = false;
    bool abgebrochen_ = false;
    QElapsedTimer seitAnzeige_;
};

} // namespace tavo
