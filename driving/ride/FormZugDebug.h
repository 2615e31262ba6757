#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tavo {

class TZug;

// The lines of the diagnosis "Warum fährt der Zug nicht?": the train, every reason that may keep it from
// moving, its speed limit ahead, its route and its equipment. The train has a locomotive.
std::vector<std::string> ZugInfoZeilen(const TZug& zug);

// "Zug-Infos": the diagnosis of one moment, not refreshed afterwards; it frees itself when closed. A
// dialog, so that it opens centred over the main window, but not a modal one: the ride goes on beside it.
class TFormZugFaehrtNicht : public QDialog {
    Q_OBJECT
public:
    explicit TFormZugFaehrtNicht(QWidget* eltern = nullptr);

    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QLabel* Label2;
    QPushButton* BitBtn1;
};

} // namespace tavo
