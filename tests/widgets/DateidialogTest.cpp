// The program's file dialog lists sizes and dates in German whatever the desktop's language: Qt's file
// model writes them in the desktop's, which a test run takes from the machine.

#include "widgets/Dateidialog.h"

#include "support/QtWarten.h"
#include "support/TemporaryFolder.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <gtest/gtest.h>

#include <fstream>

namespace tavo {
namespace {

// What the list shows in a cell: the text its delegate puts into the cell's style option, which the
// delegate hands out only to its view and to the classes derived from it.
class Zellentext : public QStyledItemDelegate {
public:
    static QString von(const QTreeView& liste, const QModelIndex& zelle) {
        auto* delegat = qobject_cast<QStyledItemDelegate*>(liste.itemDelegateForIndex(zelle));
        if (!delegat)
            return QStringLiteral("(kein Delegat)");
        QStyleOptionViewItem option;
        (delegat->*&Zellentext::initStyleOption)(&option, zelle);
        return option.text;
    }
};

TEST(Dateidialog, GroessenUndDatenSindDeutschWelcheSpracheDerDesktopAuchSpricht) {
    testing::TemporaryFolder ordner;
    std::ofstream(ordner.path() / "Strecke.str", std::ios::binary) << std::string(1536, 'x');
    std::filesystem::create_directory(ordner.path() / "Landschaft");
    QFileDialog dialog(nullptr, QString(), QString::fromStdString(ordner.path().string()));
    DateidialogEinrichten(dialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    ASSERT_TRUE(testing::warteBisSichtbar(dialog));
    auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(liste, nullptr);
    const auto zeile = [liste](const char* name) {
        const QAbstractItemModel& dateien = *liste->model();
        for (int i = 0; i < dateien.rowCount(liste->rootIndex()); ++i)
            if (const QModelIndex zelle = dateien.index(i, 0, liste->rootIndex());
                zelle.data().toString() == QLatin1String(name))
                return zelle;
        return QModelIndex();
    };
    ASSERT_TRUE(testing::warteMitEreignissen(
        [&] { return zeile("Strecke.str").isValid() && zeile("Landschaft").isValid(); },
        "die Liste des Ordners"));

    const QModelIndex datei = zeile("Strecke.str");
    EXPECT_EQ(Zellentext::von(*liste, datei.siblingAtColumn(1)).toStdString(), "1,50 KiB");
    EXPECT_EQ(Zellentext::von(*liste, zeile("Landschaft").siblingAtColumn(1)).toStdString(), "");
    const QString datum = Zellentext::von(*liste, datei.siblingAtColumn(3));
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(R"(\d\d\.\d\d\.\d\d \d\d:\d\d)"))
                    .match(datum)
                    .hasMatch())
        << datum.toStdString();
}

} // namespace
} // namespace tavo
