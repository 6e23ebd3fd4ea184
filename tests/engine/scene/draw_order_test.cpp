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
  EXPECT_EQ(drawOrder(root.get()).size(), 4u);
}

// A node keeps its children's drawing order from one walk to the next: every change to the children must show in
// the next walk, never the order kept from before it.
TEST(DrawOrderTest, TheKeptChildOrderFollowsEveryChangeToTheChildren) {
  RefPtr<Node> root = Node::create();
  Node* r = root.get();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  root->addChild(a, 2);
  root->addChild(b, 1);  // added out of drawing order: the walk keeps a sorted copy
  root->addChild(c, 3);
  EXPECT_EQ(drawOrder(r), (std::vector<Node*>{r, b, a, c}));
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<Node*> order;
  };
  const Step steps[] = {
      {"a child given a lower z", [&] { c->setLocalZOrder(0); }, {r, c, b, a}},
      {"an equal z given again goes after its equals", [&] { c->setLocalZOrder(1); }, {r, b, c, a}},
      {"a negative z goes behind the parent", [&] { a->setLocalZOrder(-1); }, {a, r, b, c}},
      {"a child added", [&] { root->addChild(d, 1); }, {a, r, b, c, d}},
      {"a child removed", [&] { root->removeChild(b); }, {a, r, c, d}},
      {"a child moved under a sibling", [&] {
         c->retain();
         c->removeFromParent(false);
         a->addChild(c, 5);
         c->release();
       }, {a, c, r, d}},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(drawOrder(r), step.order) << step.what;
    EXPECT_EQ(shownDrawOrder(r), step.order) << step.what;
  }
}

}  // namespace
}  // namespace eng
