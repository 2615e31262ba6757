#pragma once

// The hand and the eye of the editors' tests: clicks, keys and the answers to the windows they open, as a
// user gives them to the real widgets, and what the timetable grid shows.

#include "editors/AnalysiereStrecke.h"
#include "editors/CBTreeView.h"
#include "editors/OeffneDialogDX.h"
#include "support/Warten.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tavo::testing {

// Runs f on the modal dialog of type D (and of this title, when given) as soon as it is up; the test
// fails when none comes in time.
template <typename D>
void imDialog(std::function<void(D&)> f, QString titel = {}, std::shared_ptr<Frist> frist = nullptr) {
    if (!frist)
        frist = std::make_shared<Frist>(kWartezeit);
    QTimer::singleShot(10, [f, titel, frist] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog && (titel.isEmpty() || dialog->windowTitle() == titel)) {
            f(*dialog);
            // A test that failed halfway leaves no dialog waiting.
            if (dialog->isVisible())
                dialog->reject();
        } else if (!frist->abgelaufen())
            imDialog<D>(f, titel, frist);
        else
            ADD_FAILURE() << "no dialog came up";
    });
}

// On its middle; a check box on its box, as its text may end short of the middle of a wide box.
inline void klick(QAbstractButton* knopf) {
    QPoint ort = knopf->rect().center();
    if (auto* kasten = qobject_cast<QCheckBox*>(knopf)) {
        QStyleOptionButton option;
        option.initFrom(kasten);
        ort = kasten->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, kasten).center();
    }
    QTest::mouseClick(knopf, Qt::LeftButton, {}, ort);
}

inline void tippen(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClicks(feld, text);
}

inline void zeileWaehlen(QTableWidget* gitter, int zeile, Qt::MouseButton knopf = Qt::LeftButton) {
    QTest::mouseClick(gitter->viewport(), knopf, {}, gitter->visualItemRect(gitter->item(zeile, 1)).center());
}

// A right click on the row, as the window system delivers it: the press, then the request for the menu.
inline void kontextmenue(QTableWidget* gitter, int zeile) {
    const QPoint ort = gitter->visualItemRect(gitter->item(zeile, 1)).center();
    QTest::mouseClick(gitter->viewport(), Qt::RightButton, {}, ort);
    QContextMenuEvent anfrage(QContextMenuEvent::Mouse, ort, gitter->viewport()->mapToGlobal(ort));
    QApplication::sendEvent(gitter->viewport(), &anfrage);
}

// Clicks the item of the popup menu that comes up next.
inline void imMenue(QString punkt, std::shared_ptr<Frist> frist = nullptr) {
    if (!frist)
        frist = std::make_shared<Frist>(kWartezeit);
    QTimer::singleShot(10, [punkt, frist] {
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue) {
            if (!frist->abgelaufen())
                imMenue(punkt, frist);
            else
                ADD_FAILURE() << "no menu came up";
            return;
        }
        for (QAction* aktion : menue->actions())
            if (aktion->text() == punkt) {
                QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(aktion).center());
                return;
            }
        ADD_FAILURE() << "no menu item " << punkt.toStdString();
        menue->close();
    });
}

// Chooses `datei` in `ordner` of the vehicle dialog that the click on `knopf` opens.
inline void fahrzeugWaehlen(QAbstractButton* knopf, const std::filesystem::path& ordner,
                            const QString& datei) {
    imDialog<TFormOpenDX>([ordner, datei](TFormOpenDX& dialog) {
        dialog.setFilter("Alle Dateien (*.*)|*.*");
        dialog.setOrdner(ordner);
        EXPECT_TRUE(dialog.DateiWaehlen(datei)) << datei.toStdString();
        klick(dialog.BitBtn1);
    });
    klick(knopf);
}

// A click on the tab of the page.
inline void seiteZeigen(QWidget* seite) {
    for (QWidget* w = seite->parentWidget(); w; w = w->parentWidget())
        if (auto* seiten = qobject_cast<QTabWidget*>(w)) {
            QTabBar* leiste = seiten->tabBar();
            QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(seiten->indexOf(seite)).center());
            return;
        }
    ADD_FAILURE() << "no page of a tab widget";
}

inline QTreeWidgetItem* knoten(TCBTreeView* baum, const QString& text) {
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

// Ticks the node of this text with a click on its box; false when the tree has no such node.
inline bool ankreuzen(TCBTreeView* baum, const QString& text) {
    QTreeWidgetItem* k = knoten(baum, text);
    if (!k)
        return false;
    baum->scrollToItem(k);
    QStyleOptionViewItem option;
    option.initFrom(baum);
    option.rect = baum->visualItemRect(k);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect kasten = baum->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, baum);
    QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, kasten.center());
    return baum->IsNodeChecked(k) == TKnotenPruefung::Markiert;
}

// The user stops the next route search as soon as its wait window takes input.
inline void naechsteSucheAbbrechen(TFormAnalysiereStrecke& warten) {
    QTimer::singleShot(0, &warten, [&warten] {
        if (warten.Laeuft())
            QTest::mouseClick(warten.ButtonAbbrechen, Qt::LeftButton);
        else
            ADD_FAILURE() << "no search ran";
    });
}

// Station and tracks of every row of a timetable grid.
inline std::vector<std::string> plan(const QTableWidget* gitter) {
    std::vector<std::string> zeilen;
    for (int z = 0; z < gitter->rowCount(); ++z)
        zeilen.push_back(gitter->item(z, 0)->text().toStdString() + "|" +
                         gitter->item(z, 3)->text().toStdString());
    return zeilen;
}

inline std::string lesen(const std::filesystem::path& datei) {
    std::ifstream quelle(datei, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << quelle.rdbuf();
    return inhalt.str();
}

} // namespace tavo::testing
