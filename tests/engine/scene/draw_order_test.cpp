/*
 * Builds small node trees and compares the flat list of nodes in the order they are painted, so a
 * later entry covers an earlier one. Local z sorts a node among its siblings, global z sorts
 * across the whole tree, and the order of adding or of the tree settles ties. The last test
 * repeats each change from two starting arrangements, because the child order is kept between
 * walks.
 */
#include "engine/scene/draw_order.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/node.h"

namespace eng {
namespace {

TEST(DrawOrderTest, ChildrenByLocalZWithNegativeBehindTheParent) {
  RefPtr<Node> root = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* behind = Node::create();
  Node* a1 = Node::create();
  Node* a0 = Node::create();
  root->addChild(a, 1);
  root->addChild(b, 1);  // equal z: later on top
  root->addChild(behind, -2);
  a->addChild(a1, 1);
  a->addChild(a0, -1);
  // A negative z is relative to the parent only: a0 goes behind a but still in front of the root,
  // because a's whole subtree is placed at a's position.
  EXPECT_EQ(drawOrder(root.get()), (std::vector<Node*>{behind, root.get(), a0, a, a1, b}));
  EXPECT_TRUE(drawOrder(nullptr).empty());
}

TEST(DrawOrderTest, GlobalZOverridesTheTreeAndKeepsTreeOrderAmongEquals) {
  RefPtr<Node> root = Node::create();
  Node* a = Node::create();
  Node* a1 = Node::create();
  Node* b = Node::create();
  Node* b1 = Node::create();
  root->addChild(a);
  a->addChild(a1);
  root->addChild(b);
  b->addChild(b1);
  // The tree order is root, a, a1, b, b1. Sorting it stably by global z puts b (-1) first, then
  // root, a and b1 (0), then a1 (1).
  a1->setGlobalZOrder(1);
  b->setGlobalZOrder(-1);
  // b1 keeps global z 0: it leaves its parent behind.
  EXPECT_EQ(drawOrder(root.get()), (std::vector<Node*>{b, root.get(), a, b1, a1}));
}

TEST(DrawOrderTest, ShownOrderSkipsInvisibleSubtrees) {
  RefPtr<Node> root = Node::create();
  Node* hidden = Node::create();
  Node* under = Node::create();
  Node* seen = Node::create();
  root->addChild(hidden);
  hidden->addChild(under);
  root->addChild(seen);
  hidden->setVisible(false);
  EXPECT_EQ(shownDrawOrder(root.get()), (std::vector<Node*>{root.get(), seen}));
  // Visibility matters only to the shown order; the full order still holds all four nodes.
  EXPECT_EQ(drawOrder(root.get()).size(), 4u);
}

// A node keeps its children's drawing order from one walk to the next: every change to the children must show in
// the next walk, whether they were added in drawing order (walked as they stand) or not (walked from a sorted copy).
TEST(DrawOrderTest, TheKeptChildOrderFollowsEveryChangeToTheChildren) {
  struct Tree {
    RefPtr<Node> root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
  };
  struct Step {
    const char* what;
    std::function<void(Tree&)> change;
    std::function<std::vector<Node*>(Tree&)> order;
  };
  // Each expected order starts from b at 1, a at 2 and c at 3. Giving b a z of 2, for example,
  // ties it with a and places it after a, although it may have been added first.
  const Step steps[] = {
      {"a child given a lower z", [](Tree& t) { t.c->setLocalZOrder(0); },
       [](Tree& t) { return std::vector<Node*>{t.root.get(), t.c, t.b, t.a}; }},
      {"a child given an equal z goes after its equals", [](Tree& t) { t.b->setLocalZOrder(2); },
       [](Tree& t) { return std::vector<Node*>{t.root.get(), t.a, t.b, t.c}; }},
      {"a negative z goes behind the parent", [](Tree& t) { t.a->setLocalZOrder(-1); },
       [](Tree& t) { return std::vector<Node*>{t.a, t.root.get(), t.b, t.c}; }},
      {"a child added among the others", [](Tree& t) { t.root->addChild(t.d, 1); },
       [](Tree& t) { return std::vector<Node*>{t.root.get(), t.b, t.d, t.a, t.c}; }},
      {"a child removed", [](Tree& t) { t.root->removeChild(t.a); },
       [](Tree& t) { return std::vector<Node*>{t.root.get(), t.b, t.c}; }},
      {"a child moved under a sibling",
       [](Tree& t) {
         // Holds b while it has no parent, since the old parent's reference is gone before c takes
         // its own.
         RefPtr<Node> keep = t.b;
         t.b->removeFromParent(false);
         t.c->addChild(t.b, 1);
       },
       [](Tree& t) { return std::vector<Node*>{t.root.get(), t.a, t.c, t.b}; }},
  };
  for (const bool addedInOrder : {false, true}) {
    for (const Step& step : steps) {
      // A fresh tree for each step keeps one change from affecting the next.
      Tree t;
      if (addedInOrder) {
        t.root->addChild(t.b, 1);
        t.root->addChild(t.a, 2);
      } else {
        t.root->addChild(t.a, 2);
        t.root->addChild(t.b, 1);
      }
      t.root->addChild(t.c, 3);
      // This walk is more than a check of the start: it makes the root keep a child order, which
      // the change must then make out of date. Without it, a stale order would go unnoticed.
      ASSERT_EQ(drawOrder(t.root.get()), (std::vector<Node*>{t.root.get(), t.b, t.a, t.c}));
      step.change(t);
      const char* start = addedInOrder ? "added in order" : "added out of order";
      EXPECT_EQ(drawOrder(t.root.get()), step.order(t)) << step.what << ", " << start;
      // No node is hidden, so both walks must agree.
      EXPECT_EQ(shownDrawOrder(t.root.get()), step.order(t)) << step.what << ", " << start;
    }
  }
}

}  // namespace
}  // namespace eng
