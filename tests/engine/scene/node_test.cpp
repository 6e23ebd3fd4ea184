#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/scene.h"
#include "tests/support/log_count.h"

namespace eng {
namespace {

struct Box : Node {
  static Box* make(Size s) {
    Box* b = createAutoreleased<Box>();
    b->setContentSize(s);
    b->setAnchorPoint({0.5f, 0.5f});
    return b;
  }
};

TEST(NodeBoundingBoxTest, FollowsAnchorScaleAndRotation) {
  RefPtr<Box> b = Box::make({100, 50});
  b->setPosition(200, 300);
  EXPECT_EQ(b->boundingBox(), Rect(150, 275, 100, 50));
  b->setScale(2, 0.5f);
  EXPECT_EQ(b->boundingBox(), Rect(100, 287.5f, 200, 25));
  b->setScale(1);
  b->setRotation(90);
  Rect r = b->boundingBox();
  EXPECT_NEAR(r.origin.x, 175, 1e-3);
  EXPECT_NEAR(r.origin.y, 250, 1e-3);
  EXPECT_NEAR(r.size.width, 50, 1e-3);
  EXPECT_NEAR(r.size.height, 100, 1e-3);
  b->setRotation(600);
  EXPECT_EQ(b->rotation(), 600);
  b->setScale(0);
  EXPECT_EQ(b->boundingBox(), Rect(200, 300, 0, 0));
}

TEST(NodeBoundingBoxTest, XAndYRotationsApartSkewTheBoxAndItsPoints) {
  RefPtr<Box> b = Box::make({20, 10});
  b->setPosition(50, 50);
  // The x axis turns 45 degrees clockwise, the y axis stays upright: a parallelogram whose right end is lower.
  b->setRotationY(45);
  const Rect r = b->boundingBox();
  EXPECT_NEAR(r.origin.x, 50 - 7.071f, 1e-3);
  EXPECT_NEAR(r.size.width, 14.142f, 1e-3);
  EXPECT_NEAR(r.origin.y, 50 - 12.071f, 1e-3);
  EXPECT_NEAR(r.size.height, 24.142f, 1e-3);
  const struct {
    Vec2 world;
    Vec2 local;
  } points[] = {{{56, 44}, {18.485f, 5}}, {{44, 56}, {1.515f, 5}}, {{50, 50}, {10, 5}}};
  for (const auto& p : points) {
    const Vec2 local = b->convertToNodeSpace(p.world);
    EXPECT_NEAR(local.x, p.local.x, 1e-3) << p.world.x << ", " << p.world.y;
    EXPECT_NEAR(local.y, p.local.y, 1e-3) << p.world.x << ", " << p.world.y;
  }
  // A strip flipping over, both axes turned onto the vertical: its box is a line as tall as both sides.
  b->setRotationX(180);
  b->setRotationY(90);
  EXPECT_NEAR(b->boundingBox().size.width, 0, 1e-3);
  EXPECT_NEAR(b->boundingBox().size.height, 30, 1e-3);
}

TEST(NodeTransformTest, RotationIsClockwiseAndConversionsRoundTrip) {
  RefPtr<Node> parent = Node::create();
  Box* child = Box::make({10, 10});
  parent->addChild(child);
  parent->setPosition(100, 100);
  parent->setRotation(90);
  // A point to the right of a clockwise-turned parent lies below it in the world.
  Vec2 w = parent->convertToWorldSpace({10, 0});
  EXPECT_NEAR(w.x, 100, 1e-4);
  EXPECT_NEAR(w.y, 90, 1e-4);
  Vec2 back = parent->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, 10, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(NodeTransformTest, ConversionIntoCollapsedLayerHitsNothing) {
  RefPtr<Layer> layer = Layer::create();
  Box* child = Box::make({100, 100});
  layer->addChild(child);
  layer->setScale(0);
  Vec2 local = child->convertToNodeSpace({384, 512});
  EXPECT_FALSE(Rect(0, 0, 100, 100).containsPoint(local));
  EXPECT_FALSE(child->boundingBox().containsPoint(layer->convertToNodeSpace({384, 512})));
}

// However large a node is, a point converted through a collapsed ancestor lands in it nowhere.
TEST(NodeTransformTest, ConversionThroughACollapsedAncestorHitsEvenEndlessNodes) {
  constexpr float inf = std::numeric_limits<float>::infinity(), most = std::numeric_limits<float>::max();
  const Size sizes[] = {{100, 100}, {most, most}, {inf, inf}};
  for (Size size : sizes) {
    RefPtr<Layer> layer = Layer::create();
    Box* child = Box::make(size);
    child->setAnchorPoint({0, 0});
    layer->addChild(child);
    layer->setScale(0);
    const Rect content(0, 0, size.width, size.height);
    for (Vec2 p : {Vec2(384, 512), Vec2(0, 0), Vec2(most, most)}) {
      EXPECT_FALSE(content.containsPoint(child->convertToNodeSpace(p))) << size.width << " at " << p.x;
      EXPECT_FALSE(content.containsPoint(layer->convertToNodeSpace(p))) << size.width << " at " << p.x;
    }
  }
}

// An ancestor taken as a child makes the tree a cycle, in which walking up or drawing down never ends.
TEST(NodeTreeTest, ANodeOrItsAncestorIsRefusedAsItsChild) {
  Log_Count refusals("node");
  RefPtr<Node> root = Node::create();
  Node* middle = Node::create();
  Node* leaf = Node::create();
  root->addChild(middle);
  middle->addChild(leaf);
  for (Node* parent : {leaf, middle, root.get()}) {
    refusals.restart();
    parent->addChild(root.get());
    EXPECT_EQ(refusals.lines(), 1);
    ASSERT_EQ(root->parent(), nullptr);  // a cycle would hang what follows
  }
  leaf->addChild(leaf);
  EXPECT_TRUE(leaf->children().empty());
  EXPECT_EQ(root->children().size(), 1u);
  EXPECT_EQ(middle->children().size(), 1u);
  EXPECT_TRUE(leaf->isShown());
  EXPECT_EQ(leaf->convertToWorldSpace({1, 2}), Vec2(1, 2));
}

TEST(NodeOrderTest, LocalZThenArrivalAndReorderMovesAfterEquals) {
  RefPtr<Node> root = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  root->addChild(a, 1);
  root->addChild(b, 1);
  root->addChild(c, -1);
  EXPECT_EQ(root->sortedChildren(), (std::vector<Node*>{c, a, b}));
  a->setLocalZOrder(1);
  EXPECT_EQ(root->sortedChildren(), (std::vector<Node*>{c, b, a}));
}

TEST(LayerTest, AnchorChangeDoesNotMoveLayer) {
  RefPtr<Layer> layer = Layer::create();
  EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 768, 1024));
  layer->setAnchorPoint({0.5f, 0});
  EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 768, 1024));
  layer->setScaleY(0.5f);
  EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 768, 512));  // squashed towards its bottom edge
}

}  // namespace
}  // namespace eng
