#include "widgets/Dateidialog.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace tavo {
namespace {

// The file model writes its dates in the desktop's language; the program's are German.
class DeutschesDatum : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (const auto* dateien = qobject_cast<const QFileSystemModel*>(index.model()))
            option->text = QLocale(QLocale::German, QLocale::Germany)
                               .toString(dateien->lastModified(index), QLocale::ShortFormat);
    }
};

// The columns of Qt's file model.
constexpr int kName = 0;
constexpr int kDatum = 3;

// The dialog makes its list when it first needs it: the list is set up when the dialog is shown.
class Liste : public QObject {
public:
    explicit Liste(QFileDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() == QEvent::Show)
            einrichten(*static_cast<QFileDialog*>(objekt));
        return false;
    }

private:
    static void einrichten(QFileDialog& dialog) {
        auto* liste = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!liste || dynamic_cast<DeutschesDatum*>(liste->itemDelegateForColumn(kDatum)))
            return;
        liste->setItemDelegateForColumn(kDatum, new DeutschesDatum(liste));
        QHeaderView& kopf = *liste->header();
        kopf.setStretchLastSection(false);
        for (int spalte = kName + 1; spalte <= kDatum; ++spalte)
            kopf.setSectionResizeMode(spalte, QHeaderView::ResizeToContents);
        kopf.setSectionResizeMode(kName, QHeaderView::Stretch);
        // The places beside the list: "Computer" and the home folder named whole.
        if (auto* orte = dialog.findChild<QListView*>(QStringLiteral("sidebar")))
            orte->setMinimumWidth(orte->sizeHintForColumn(0) + 2 * orte->frameWidth() + 4);
    }
};

} // namespace

void DateidialogEinrichten(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    new Liste(dialog);
}

} // namespace tavo
