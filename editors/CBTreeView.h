#pragma once

#include <QTreeWidget>

namespace tavo {

// What IsNodeChecked answers; its numbers run the other way round from the states kept in the nodes.
enum class TKnotenPruefung { Markiert = 1, Unmarkiert = 2, Teilweise = 3 };

// A tree whose nodes carry check boxes with a third, partly ticked state. Ticking may tick the subtree
// and update the ancestors; Qt's own tristate rules differ, so the tree keeps its own. A left click on a
// node's box toggles it.
class TCBTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TCBTreeView(QWidget* parent = nullptr);

    bool CheckBox() const { return checkBox_; }
    // On: every node without a check state gets the unticked one. Off: no node shows a box; the states
    // come back when it is on again.
    void setCheckBox(bool an);
    bool AutoCheckParent = true;
    bool AutoCheckChildren = true;

    void CheckNode(QTreeWidgetItem* knoten, bool markiert);
    TKnotenPruefung IsNodeChecked(const QTreeWidgetItem* knoten) const;
    // Gives the node and its subtree the unticked state where they have none.
    void InitStateImages(QTreeWidgetItem* knoten);
    bool AllChildrenChecked(const QTreeWidgetItem* knoten) const;
    bool NoChildChecked(const QTreeWidgetItem* knoten) const;
    // The node shows no box and cannot be ticked.
    static void CheckBoxEntfernen(QTreeWidgetItem* knoten);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool checkBox_ = true;
};

} // namespace tavo
