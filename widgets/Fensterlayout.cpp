/*
 * Sizes table columns and windows to their contents. SpaltenAnpassen widens each column to the
 * largest of its design width, its header's hint and every cell's delegate hint, then gives the
 * grid a minimum width for all visible columns. Mindestgroesse is a child of its window, so it
 * lives as long as the window. It filters the window's LayoutRequest events and sets the larger of
 * the layout's minimum and the design size again, as a minimum or as a fixed size.
 */
#include "widgets/Fensterlayout.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace tavo {
namespace {

// The width a cell takes as its delegate draws it: text, icon and margins.
int zellenbreite(const QTableWidget& gitter, int zeile, int spalte) {
    const QModelIndex index = gitter.model()->index(zeile, spalte);
    // A cell with no display data adds no width.
    if (!index.data(Qt::DisplayRole).isValid())
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(&gitter);
    option.font = gitter.font();
    option.fontMetrics = gitter.fontMetrics();
    option.features = QStyleOptionViewItem::HasDisplay;
    // The grid line is drawn inside the column.
    return gitter.itemDelegateForIndex(index)->sizeHint(option, index).width() + (gitter.showGrid() ? 1 : 0);
}

// Sets the window's minimum whenever its layout has worked out what it needs.
class Mindestgroesse : public QObject {
public:
    Mindestgroesse(QWidget& fenster, QSize entwurf, bool fest)
        : QObject(&fenster), fenster_(fenster), entwurf_(entwurf), fest_(fest) {
        fenster.installEventFilter(this);
        // Applied at once, so the size holds even before the first layout request.
        anwenden();
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt == &fenster_ && ereignis->type() == QEvent::LayoutRequest)
            anwenden();
        return false;
    }

private:
    void anwenden() {
        const QLayout* layout = fenster_.layout();
        // Without a layout, the empty size expands to the design size alone.
        const QSize braucht = layout ? layout->totalMinimumSize() : QSize();
        if (fest_)
            fenster_.setFixedSize(braucht.expandedTo(entwurf_));
        else
            fenster_.setMinimumSize(braucht.expandedTo(entwurf_));
    }

    QWidget& fenster_;
    QSize entwurf_;
    bool fest_;
};

} // namespace

void SpaltenAnpassen(QTableWidget& gitter, std::initializer_list<int> entwurf) {
    QHeaderView& kopf = *gitter.horizontalHeader();
    // Design widths are used up in column order; columns past the end of the list start from 0.
    const int* design = entwurf.begin();
    int summe = 0;
    for (int spalte = 0; spalte < gitter.columnCount(); ++spalte) {
        int breite = design != entwurf.end() ? *design++ : 0;
        if (!kopf.isHidden())
            breite = std::max(breite, kopf.sectionSizeHint(spalte));
        for (int zeile = 0; zeile < gitter.rowCount(); ++zeile)
            breite = std::max(breite, zellenbreite(gitter, zeile, spalte));
        gitter.setColumnWidth(spalte, breite);
        // Hidden columns are still sized but add nothing to the minimum width.
        if (!gitter.isColumnHidden(spalte))
            summe += breite;
    }
    // Frame, row header and the scroll bar that a long list brings.
    const QHeaderView& links = *gitter.verticalHeader();
    // The scroll bar's width is always added, so a list that later grows a scroll bar does not
    // squeeze its columns.
    gitter.setMinimumWidth(summe + 2 * gitter.frameWidth() +
                           (links.isHidden() ? 0 : links.sizeHint().width()) +
                           gitter.verticalScrollBar()->sizeHint().width());
}

void MindestgroesseHalten(QWidget& fenster, QSize entwurf) {
    new Mindestgroesse(fenster, entwurf, false);
}

void FesteGroesseHalten(QWidget& fenster, QSize entwurf) {
    new Mindestgroesse(fenster, entwurf, true);
}

} // namespace tavo
