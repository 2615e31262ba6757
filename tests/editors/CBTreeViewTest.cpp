/*
 * Tests the tree view with check boxes. CheckNode sets one node, and depending on
 * AutoCheckChildren and AutoCheckParent it also passes the state down to the subtree and up to the
 * ancestors. An ancestor becomes partial or full depending on its children, and IsNodeChecked
 * reads back the three states. Further tests cover switching the boxes off and on, and mouse
 * clicks on the drawn box.
 */
#include "editors/CBTreeView.h"
#include "support/QtWarten.h"

#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

namespace tavo {
namespace {

using P = TKnotenPruefung;

// A root with two leaves and an inner node holding one leaf.
struct Baum {
    Baum() {
        wurzel = new QTreeWidgetItem(&baum, {"Wurzel"});
        a = new QTreeWidgetItem(wurzel, {"a"});
        b = new QTreeWidgetItem(wurzel, {"b"});
        innen = new QTreeWidgetItem(wurzel, {"innen"});
        c = new QTreeWidgetItem(innen, {"c"});
        baum.InitStateImages(wurzel);
        baum.expandAll();
    }
    TCBTreeView baum;
    QTreeWidgetItem *wurzel, *a, *b, *innen, *c;
};

TEST(CBTreeViewTest, OhneAutomatikAendertSichNurDerKnoten) {
    Baum t;
    // With both automatics off, ticking innen leaves its child c and the root as they were.
    t.baum.AutoCheckChildren = false;
    t.baum.AutoCheckParent = false;
    t.baum.CheckNode(t.innen, true);
    for (const auto& [knoten, erwartet] :
         {std::pair{t.wurzel, P::Unmarkiert}, std::pair{t.innen, P::Markiert}, std::pair{t.c, P::Unmarkiert}})
        EXPECT_EQ(t.baum.IsNodeChecked(knoten), erwartet) << knoten->text(0).toStdString();
}

TEST(CBTreeViewTest, AutomatikNachUntenUndOben) {
    Baum t;
    struct Schritt {
        QTreeWidgetItem* knoten;
        bool markiert;
        P wurzel, innen, c;
    };
    for (const Schritt& s : {
             // Traced: innen pulls c along, and the root is partial while a and b are unticked;
             // once b is ticked all children are full, so the root is too. Unticking c, innen's
             // only child, unticks innen and makes the root partial again.
             Schritt{t.innen, true, P::Teilweise, P::Markiert, P::Markiert}, // the subtree follows
             Schritt{t.a, true, P::Teilweise, P::Markiert, P::Markiert},
             Schritt{t.b, true, P::Markiert, P::Markiert, P::Markiert},
             Schritt{t.c, false, P::Teilweise, P::Unmarkiert, P::Unmarkiert},
             Schritt{t.a, false, P::Teilweise, P::Unmarkiert, P::Unmarkiert},
             Schritt{t.b, false, P::Unmarkiert, P::Unmarkiert, P::Unmarkiert},
         }) {
        t.baum.CheckNode(s.knoten, s.markiert);
        const std::string name = s.knoten->text(0).toStdString() + (s.markiert ? " an" : " aus");
        EXPECT_EQ(t.baum.IsNodeChecked(t.wurzel), s.wurzel) << name;
        EXPECT_EQ(t.baum.IsNodeChecked(t.innen), s.innen) << name;
        EXPECT_EQ(t.baum.IsNodeChecked(t.c), s.c) << name;
    }
}

TEST(CBTreeViewTest, KaestchenAusUndWiederAnBehaeltDieZustaende) {
    Baum t;
    // With the root left out of it, only the nodes' own states are checked.
    t.baum.AutoCheckParent = false;
    t.baum.CheckNode(t.a, true);
    TCBTreeView::CheckBoxEntfernen(t.b);
    // Switching the boxes off removes the state data from every node, yet a's tick comes back when
    // they are switched on.
    t.baum.setCheckBox(false);
    EXPECT_FALSE(t.a->data(0, Qt::CheckStateRole).isValid());
    t.baum.setCheckBox(true);
    EXPECT_EQ(t.baum.IsNodeChecked(t.a), P::Markiert);
    // A node without a state gets the unticked one.
    EXPECT_EQ(t.b->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(t.b->data(0, Qt::CheckStateRole).isValid());
}

// Where a node's box is drawn.
QPoint kastenmitte(TCBTreeView& baum, QTreeWidgetItem* knoten) {
    // Asks the view's style where the indicator sits inside this item's rectangle, as it would
    // when drawing it.
    QStyleOptionViewItem option;
    option.initFrom(&baum);
    option.rect = baum.visualItemRect(knoten);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return baum.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &baum).center();
}

TEST(CBTreeViewTest, KlickAufDasKaestchenSchaltetUm) {
    Baum t;
    t.baum.AutoCheckParent = false;
    // The view must be sized and shown so that the item rectangles are real screen geometry.
    t.baum.resize(300, 300);
    t.baum.show();
    ASSERT_TRUE(testing::warteBisSichtbar(t.baum));
    QWidget* flaeche = t.baum.viewport();
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, kastenmitte(t.baum, t.a));
    EXPECT_EQ(t.baum.IsNodeChecked(t.a), P::Markiert);
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, kastenmitte(t.baum, t.a));
    EXPECT_EQ(t.baum.IsNodeChecked(t.a), P::Unmarkiert);
    // A click on the text selects the node without ticking it.
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, t.baum.visualItemRect(t.b).center());
    EXPECT_EQ(t.baum.IsNodeChecked(t.b), P::Unmarkiert);
    EXPECT_EQ(t.baum.currentItem(), t.b);
    // A right click on the box does not toggle it.
    QTest::mouseClick(flaeche, Qt::RightButton, {}, kastenmitte(t.baum, t.b));
    EXPECT_EQ(t.baum.IsNodeChecked(t.b), P::Unmarkiert);
}

} // namespace
} // namespace tavo
