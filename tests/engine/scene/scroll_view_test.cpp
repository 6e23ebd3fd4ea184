#include "engine/scene/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "tests/engine/scene/ui_fixture.h"

namespace eng {
namespace {

using testing::at;
using testing::kRed;
using Strings = std::vector<std::string>;

// A 40 x 20 view with its lower-left corner at (20, 20) and an inner area 100 wide: x runs from 0 to -60.
class ScrollViewTest : public testing::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    picture("b.png", 10, 10, kRed);
    view = ui::ScrollView::create();
    view->setContentSize({40, 20});
    view->setInnerContainerSize({100, 20});
    view->setPosition(20, 20);
    scene->addChild(view);
  }

  float x() const { return view->innerContainerPosition().x; }

  ui::ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, InnerAreaIsAtLeastTheView) {
  struct Case {
    const char* name;
    Size viewSize, request, inner;
    bool requestFirst;
  } cases[] = {
      {"wider", {768, 140}, {1134, 140}, {1134, 140}, false},
      {"narrower is raised", {768, 140}, {100, 140}, {768, 140}, false},
      {"raised per axis", {768, 140}, {1000, 20}, {1000, 140}, false},
      {"asked before the view is sized", {768, 140}, {100, 140}, {768, 140}, true},
      {"wider, asked first", {768, 140}, {1134, 140}, {1134, 140}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<ui::ScrollView> v = ui::ScrollView::create();
    EXPECT_STREQ(v->kind(), "scroll");
    if (c.requestFirst) v->setInnerContainerSize(c.request);
    v->setContentSize(c.viewSize);
    if (!c.requestFirst) v->setInnerContainerSize(c.request);
    EXPECT_EQ(v->innerContainerSize(), c.inner);
    // At the left end, its top against the view's top.
    EXPECT_EQ(v->innerContainerPosition(), Vec2(0, c.viewSize.height - c.inner.height));
    v->jumpToRight();
    EXPECT_EQ(v->innerContainerPosition().x, c.viewSize.width - c.inner.width);
  }
}

TEST_F(ScrollViewTest, JumpToRightPutsTheRightEdgesTogether) {
  view->setAnchorPoint({0.5f, 0.5f});
  view->setPosition(50, 50);
  view->jumpToRight();
  Vec2 innerRight = view->innerContainer()->convertToWorldSpace({100, 0});
  Vec2 viewRight = view->convertToWorldSpace({40, 0});
  EXPECT_FLOAT_EQ(innerRight.x, viewRight.x);
  EXPECT_FLOAT_EQ(innerRight.y, viewRight.y);
  EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, ScrollToLeftRunsAtEvenSpeed) {
  view->jumpToRight();
  view->scrollToLeft(1.0f);
  const float perFrame = 60.0f / 60;  // the distance one frame covers
  for (int frames : {15, 30, 45}) {
    driver.advance(15);
    SCOPED_TRACE(frames);
    EXPECT_NEAR(x(), -60 + 60 * frames / 60.0f, perFrame);
  }
  EXPECT_TRUE(view->isScrolling());
  driver.advance(15);
  EXPECT_FLOAT_EQ(x(), 0);
  driver.advance(1);
  EXPECT_FALSE(view->isScrolling());
  EXPECT_EQ(view->numberOfRunningActions(), 0);  // the scroll view's own actions stay the game's
}

// The view covers x 20..60, y 20..40 of the design. A 10 x 10 child is placed half outside the view.
TEST_F(ScrollViewTest, ClipsItsContentToTheView) {
  Sprite* child = Sprite::create("b.png");
  child->setAnchorPoint({0, 0});
  child->setPosition(35, 5);  // x 55..65 in the design: the view ends at 60
  view->addChild(child);
  EXPECT_EQ(child->parent(), view->innerContainer());
  Canvas canvas = render();
  EXPECT_EQ(at(canvas, 55, 30), kRed);
  EXPECT_EQ(at(canvas, 59, 30), kRed);
  EXPECT_EQ(at(canvas, 60, 30).a, 0);
  EXPECT_EQ(at(canvas, 64, 30).a, 0);

  view->setInnerContainerPosition({-20, 0});  // now x 35..45: whole
  canvas = render();
  EXPECT_EQ(at(canvas, 35, 30), kRed);
  EXPECT_EQ(at(canvas, 44, 30), kRed);

  view->setInnerContainerPosition({-40, 0});  // x 15..25: the left half is cut
  canvas = render();
  EXPECT_EQ(at(canvas, 17, 30).a, 0);
  EXPECT_EQ(at(canvas, 19, 30).a, 0);
  EXPECT_EQ(at(canvas, 20, 30), kRed);
  EXPECT_EQ(at(canvas, 24, 30), kRed);
}

TEST_F(ScrollViewTest, DragScrollsAndStopsAtTheEndsWithoutBounce) {
  driver.drag({50, 30}, {30, 30}, 0.2);
  driver.advance(1);
  EXPECT_LT(x(), 0);
  EXPECT_GT(x(), -20);  // what the finger travelled
  // Two drags to the screen's edge: the second would carry it past the end.
  driver.drag({59, 30}, {0, 30}, 0.3);
  driver.advance(1);
  driver.drag({59, 30}, {0, 30}, 0.3);
  driver.advance(1);
  EXPECT_FLOAT_EQ(x(), -60);
  driver.drag({25, 30}, {99, 30}, 0.3);  // 74 units, of which the threshold eats the first few
  driver.advance(1);
  EXPECT_FLOAT_EQ(x(), 0);
  // A short wobble is not a drag.
  driver.drag({40, 30}, {46, 30}, 0.1);
  driver.advance(1);
  EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, BounceOvershootsAnEndAndSpringsBack) {
  view->setBounceEnabled(true);
  driver.touchBegan(0, {30, 30});
  driver.advance(1);
  for (float px : {40.f, 50.f, 60.f, 70.f}) {
    driver.touchMoved(0, {px, 30});
    driver.advance(1);
  }
  float over = x();
  EXPECT_GT(over, 0);
  EXPECT_LE(over, 40 * 0.25f);
  driver.touchEnded(0, {70, 30});
  driver.advance(1);
  EXPECT_TRUE(view->isScrolling());
  driver.advanceSeconds(ui::ScrollView::kBounceBack);
  EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(ScrollViewTest, ButtonsInsideTakeTapsAndADragScrollsPastThem) {
  ui::Button* b = button("b", "b.png", view);
  b->setPosition(15, 10);  // design x 30..40, y 25..35
  driver.tap({35, 30});
  driver.advance(1);
  EXPECT_EQ(log, (Strings{"b began", "b ended"}));
  EXPECT_FLOAT_EQ(x(), 0);

  log.clear();
  driver.touchBegan(0, {35, 30});
  driver.advance(1);
  driver.touchMoved(0, {33, 30});  // within the threshold: still a press
  driver.advance(1);
  EXPECT_TRUE(b->isHighlighted());
  driver.touchMoved(0, {15, 30});
  driver.advance(1);
  driver.touchMoved(0, {5, 30});
  driver.advance(1);
  driver.touchEnded(0, {5, 30});
  driver.advance(1);
  EXPECT_EQ(log, (Strings{"b began", "b moved", "b canceled"}));
  EXPECT_FLOAT_EQ(x(), -28);  // the move that crossed the threshold (33 to 15) and the one after it
  EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, ButtonsScrolledOutOfTheViewAreNotHit) {
  ui::Button* b = button("b", "b.png", view);
  b->setPosition(50, 10);  // design x 65..75: outside the view's 20..60
  driver.tap({70, 30});
  driver.advance(1);
  EXPECT_TRUE(log.empty());
  view->setInnerContainerPosition({-30, 0});  // now x 35..45
  driver.tap({40, 30});
  driver.advance(1);
  EXPECT_EQ(log, (Strings{"b began", "b ended"}));
}

TEST_F(ScrollViewTest, HiddenOrScaledAwayViewsTakeNoTouches) {
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "scale 0");
    if (hide) view->setVisible(false);
    else view->setScale(0);
    driver.drag({55, 30}, {25, 30}, 0.2);
    driver.advance(1);
    EXPECT_FLOAT_EQ(x(), 0);
    view->setVisible(true);
    view->setScale(1);
  }
}

}  // namespace
}  // namespace eng
