/*
 * Keeps a tristate check tree by hand: a node's box lives in its check-state role, and a node
 * without a box has an empty value there. Hiding boxes moves the states to a spare role, and
 * showing them moves them back. CheckNode ticks the subtree, then recomputes each ancestor from
 * the leaves below it. Presses on a box call CheckNode directly, because the user-checkable flag
 * is cleared on the nodes.
 */
#include "CBTreeView.h"

#include <QMouseEvent>
#include <QStyleOptionViewItem>

namespace tavo {

namespace {

// Where a node keeps its state while the tree shows no boxes.
constexpr int kVerborgenerZustand = Qt::UserRole + 100;

// The whole subtree loses its boxes; a node that had none stores an empty value and gets none
// back.
void kastenVerbergen(QTreeWidgetItem* knoten) {
    knoten->setData(0, kVerborgenerZustand, knoten->data(0, Qt::CheckStateRole));
    knoten->setData(0, Qt::CheckStateRole, QVariant());
    for (int i = 0; i < knoten->childCount(); ++i)
        kastenVerbergen(knoten->child(i));
}

void kastenZeigen(QTreeWidgetItem* knoten) {
    // Cleared here as in zustandSetzen, so that restored boxes are toggled only by this tree.
    knoten->setFlags(knoten->flags() & ~Qt::ItemIsUserCheckable);
    knoten->setData(0, Qt::CheckStateRole, knoten->data(0, kVerborgenerZustand));
    knoten->setData(0, kVerborgenerZustand, QVariant());
    for (int i = 0; i < knoten->childCount(); ++i)
        kastenZeigen(knoten->child(i));
}

// The tree toggles a box on the press itself; Qt's view would toggle it back on the release.
void zustandSetzen(QTreeWidgetItem* knoten, Qt::CheckState zustand) {
    knoten->setFlags(knoten->flags() & ~Qt::ItemIsUserCheckable);
    knoten->setCheckState(0, zustand);
}

bool hatKasten(const QTreeWidgetItem* knoten) {
    return knoten->data(0, Qt::CheckStateRole).isValid();
}

bool angekreuzt(const QTreeWidgetItem* knoten) {
    return hatKasten(knoten) && knoten->checkState(0) == Qt::Checked;
}

} // namespace

TCBTreeView::TCBTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
}

void TCBTreeView::setCheckBox(bool an) {
    if (an == checkBox_)
        return;
    checkBox_ = an;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (an) {
            kastenZeigen(topLevelItem(i));
            // Nodes that had no box before hiding, or were added while hidden, get an unticked one
            // here.
            InitStateImages(topLevelItem(i));
        } else {
            kastenVerbergen(topLevelItem(i));
        }
    }
}

void TCBTreeView::InitStateImages(QTreeWidgetItem* knoten) {
    if (!hatKasten(knoten))
        zustandSetzen(knoten, Qt::Unchecked);
    for (int i = 0; i < knoten->childCount(); ++i)
        InitStateImages(knoten->child(i));
}

void TCBTreeView::CheckBoxEntfernen(QTreeWidgetItem* knoten) {
    knoten->setData(0, Qt::CheckStateRole, QVariant());
}

void TCBTreeView::CheckNode(QTreeWidgetItem* knoten, bool markiert) {
    if (!knoten)
        return;
    if (AutoCheckChildren)
        for (int i = 0; i < knoten->childCount(); ++i)
            CheckNode(knoten->child(i), markiert);
    // Children are set first so that the ancestors below, computed from the leaves, see the new
    // states.
    zustandSetzen(knoten, markiert ? Qt::Checked : Qt::Unchecked);
    if (!AutoCheckParent)
        return;
    // Every ancestor up to the root is recomputed, not just the parent. Example: a parent whose
    // two leaves are one ticked and one unticked becomes partly ticked whether the tick or the
    // untick came last.
    for (QTreeWidgetItem* vorfahr = knoten->parent(); vorfahr; vorfahr = vorfahr->parent()) {
        if (markiert)
            zustandSetzen(vorfahr, AllChildrenChecked(vorfahr) ? Qt::Checked : Qt::PartiallyChecked);
        else
            zustandSetzen(vorfahr, NoChildChecked(vorfahr) ? Qt::Unchecked : Qt::PartiallyChecked);
    }
}

TKnotenPruefung TCBTreeView::IsNodeChecked(const QTreeWidgetItem* knoten) const {
    // A node without a box counts as unticked.
    if (!hatKasten(knoten))
        return TKnotenPruefung::Unmarkiert;
    switch (knoten->checkState(0)) {
    case Qt::Checked:
        return TKnotenPruefung::Markiert;
    case Qt::PartiallyChecked:
        return TKnotenPruefung::Teilweise;
    case Qt::Unchecked:
        break;
    }
    return TKnotenPruefung::Unmarkiert;
}

bool TCBTreeView::AllChildrenChecked(const QTreeWidgetItem* knoten) const {
    // Only leaves count: an inner node's own state is ignored, and a leaf without a box counts as
    // unticked.
    if (knoten->childCount() == 0)
        return angekreuzt(knoten);
    for (int i = 0; i < knoten->childCount(); ++i)
        if (!AllChildrenChecked(knoten->child(i)))
            return false;
    return true;
}

bool TCBTreeView::NoChildChecked(const QTreeWidgetItem* knoten) const {
    if (knoten->childCount() == 0)
        return !angekreuzt(knoten);
    for (int i = 0; i < knoten->childCount(); ++i)
        if (!NoChildChecked(knoten->child(i)))
            return false;
    return true;
}

void TCBTreeView::mousePressEvent(QMouseEvent* event) {
    // The base handles selection first; the box test follows only for a left click while boxes are
    // shown.
    QTreeWidget::mousePressEvent(event);
    if (!checkBox_ || event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    QTreeWidgetItem* knoten = itemFromIndex(index);
    if (!knoten || !hatKasten(knoten))
        return;
    // The style is asked where it draws the check indicator in this row, so that a click on the
    // text does not toggle.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect kasten = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    if (kasten.contains(event->position().toPoint()))
        CheckNode(knoten, knoten->checkState(0) != Qt::Checked);
}

} // namespace tavo
