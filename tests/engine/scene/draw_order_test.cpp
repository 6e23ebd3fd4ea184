#include "engine/scene/draw_order.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace eng
