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

// The columns of Qt's file model.
constexpr int kName = 0;
constexpr int kGroesse = 1;
constexpr int kDatum = 3;

// The file model writes its sizes and dates in the desktop's language; the program's are German.
class DeutscheAngaben : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* dateien = qobject_cast<const QFileSystemModel*>(index.model());
        if (!dateien)
            return;
        // A folder's size stays empty, as the model leaves it.
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        if (index.column() == kDatum)
            option->text = deutsch.toString(dateien->lastModified(index), QLocale::ShortFormat);
        else if (index.column() == kGroesse && !dateien->isDir(index))
            option->text = deutsch.formattedDataSize(dateien->size(index));
    }
};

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
        if (!liste || dynamic_cast<DeutscheAngaben*>(liste->itemDelegateForColumn(kDatum)))
            return;
        auto* deutsch = new DeutscheAngaben(liste);
        liste->setItemDelegateForColumn(kGroesse, deutsch);
        liste->setItemDelegateForColumn(kDatum, deutsch);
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
