/*
 * Sends touches to buttons in a running scene and checks the events they log, their hit test, the
 * zoom of a press and the pixels drawn. The driver delivers touches and advances frames; a frame
 * is run after a touch before its effect is read. Button events and those of a listener behind the
 * buttons go to one shared log, so its order shows who received a touch and when. Table-driven
 * tests clear that log or count afresh for each row, and most remove the row's nodes at its end so
 * that the next row's touches cannot meet them.
 */
#include "engine/scene/ui_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "tests/engine/scene/ui_fixture.h"

namespace eng {
namespace {

using testing::at;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;
using Strings = std::vector<std::string>;

// Buttons made from b.png are 20 x 10 and anchored at their centre, so one placed at (50, 50)
// covers x 40..60 and y 45..55. The touch points in the tests are chosen from these numbers.
class ButtonTest : public testing::UiFixture {
 protected:
  void SetUp() override {
    // The base comes first: it prepares the render fixture, resets the director and starts the
    // scene the buttons are added to.
    UiFixture::SetUp();
    picture("b.png", 20, 10, kRed);
  }

  // A listener on a node drawn behind everything, logging what reaches it.
  void listenBehind() {
    auto* l = EventListenerTouchOneByOne::create();
    // Returning true claims the touch. Only the beginning is logged, so a tap that gets through
    // adds exactly one line, whatever follows it.
    l->onTouchBegan = [this](Touch*, Event*) {
      log.push_back("behind began");
      return true;
    };
    // Attached to the scene's root, which is drawn before its children, so a button in front is
    // asked first and this listener sees only what the button lets pass.
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(l, scene.get());
  }

  void tap(Vec2 p) {
    driver.tap(p);
    driver.advance(1);
  }
};

TEST_F(ButtonTest, TakesTheNormalPicturesSizeAndLoadsAgainLater) {
  picture("wide.png", 30, 4, kGreen);
  RefPtr<ui::Button> b = ui::Button::create("b.png");
  EXPECT_STREQ(b->kind(), "button");
  EXPECT_EQ(b->resourceName(), "b.png");
  EXPECT_EQ(b->contentSize(), Size(20, 10));
  EXPECT_EQ(b->anchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_FLOAT_EQ(b->zoomScale(), ui::Button::kDefaultZoomScale);
  // Loading again must replace the size as well as the picture: 20 x 10 becomes 30 x 4.
  b->loadTextures("wide.png", "", "");
  EXPECT_EQ(b->contentSize(), Size(30, 4));
  EXPECT_EQ(b->resourceName(), "wide.png");
  b->loadTextures("not here.png", "", "");
  // A picture that cannot be found still gives the button a size, that of the placeholder for the
  // name.
  EXPECT_EQ(b->contentSize(), Assets::placeholderSize("not here.png"));
  b->loadTextures("", "", "");
  EXPECT_EQ(b->contentSize(), Size(0, 0));
}

// The button's rect spans (0..20, 0..10) of its parent; the parent is placed as each row says.
TEST_F(ButtonTest, HitTestGoesThroughEveryAncestorsTransform) {
  // Worked rows: a parent at (10, 10) with scale 2 spreads the button over x 10..50, y 10..30, so
  // (45, 25) hits and (51, 25) misses. Turned by 90 degrees at (50, 50) it covers x 50..60, y
  // 30..50, so (55, 35) hits. Under a grandparent of scale 0.5 a parent at (40, 40) gives x
  // 20..30, y 20..25, so (29, 24) hits.
  struct Case {
    const char* name;
    std::function<void(Node* outer, Node* parent)> place;
    Vec2 point;
    // The rect includes its edges, as the corner row shows. At scale 0 the whole button shrinks to
    // a point or a line and the transform has no inverse, so even a touch exactly on that spot
    // must miss.
    bool hit;
  } cases[] = {
      {"plain inside", [](Node*, Node* p) { p->setPosition(30, 40); }, {31, 41}, true},
      {"plain corner", [](Node*, Node* p) { p->setPosition(30, 40); }, {50, 50}, true},
      {"plain left of it", [](Node*, Node* p) { p->setPosition(30, 40); }, {29, 41}, false},
      {"plain above it", [](Node*, Node* p) { p->setPosition(30, 40); }, {40, 51}, false},
      {"scaled parent", [](Node*, Node* p) { p->setPosition(10, 10), p->setScale(2); }, {45, 25}, true},
      {"scaled parent, beyond", [](Node*, Node* p) { p->setPosition(10, 10), p->setScale(2); }, {51, 25}, false},
      {"turned parent", [](Node*, Node* p) { p->setPosition(50, 50), p->setRotation(90); }, {55, 35}, true},
      {"turned parent, unturned place", [](Node*, Node* p) { p->setPosition(50, 50), p->setRotation(90); },
       {55, 55}, false},
      {"scaled grandparent", [](Node* o, Node* p) { o->setScale(0.5f), p->setPosition(40, 40); }, {29, 24}, true},
      {"scaled grandparent, unscaled place", [](Node* o, Node* p) { o->setScale(0.5f), p->setPosition(40, 40); },
       {45, 45}, false},
      {"parent at scale 0, its position", [](Node*, Node* p) { p->setPosition(30, 40), p->setScale(0); },
       {30, 40}, false},
      {"parent at scale 0, inside", [](Node*, Node* p) { p->setPosition(30, 40), p->setScale(0); }, {31, 41}, false},
      {"parent at x scale 0", [](Node*, Node* p) { p->setScaleX(0); }, {0, 5}, false},
      {"grandparent at scale 0", [](Node* o, Node*) { o->setScale(0); }, {0, 0}, false},
      {"parked far away", [](Node* o, Node*) { o->setPosition(10000, 10000); }, {10, 5}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* outer = Node::create();
    Node* parent = Node::create();
    scene->addChild(outer);
    outer->addChild(parent);
    ui::Button* b = button("b", "b.png", parent);
    // Half the button's size, which puts its lower-left corner on the parent's origin.
    b->setPosition(10, 5);
    c.place(outer, parent);
    log.clear();
    tap(c.point);
    EXPECT_EQ(log, (c.hit ? Strings{"b began", "b ended"} : Strings{}));
    // The direct question must agree with what the dispatched tap did, so both paths are held to
    // the same geometry.
    EXPECT_EQ(b->hitTest(c.point), c.hit);
    outer->removeFromParent();
  }
}

TEST_F(ButtonTest, HiddenOrDisabledButtonsLetTouchesThrough) {
  struct Case {
    const char* name;
    // Applied after the tree is built, so each row changes a button that is already in the running
    // scene.
    std::function<void(Node* grandparent, Node* parent, ui::Button* b)> set;
  } cases[] = {
      {"hidden", [](Node*, Node*, ui::Button* b) { b->setVisible(false); }},
      {"parent hidden", [](Node*, Node* p, ui::Button*) { p->setVisible(false); }},
      {"grandparent hidden", [](Node* g, Node*, ui::Button*) { g->setVisible(false); }},
      {"disabled", [](Node*, Node*, ui::Button* b) { b->setEnabled(false); }},
      {"touch off", [](Node*, Node*, ui::Button* b) { b->setTouchEnabled(false); }},
  };
  // Registered once for all rows: it hangs on the scene, which outlives the grandparent removed at
  // the end of each row.
  listenBehind();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    scene->addChild(grandparent);
    grandparent->addChild(parent);
    ui::Button* b = button("b", "b.png", parent);
    b->setPosition(50, 50);
    c.set(grandparent, parent, b);
    log.clear();
    tap({50, 50});
    // The comparison covers the whole log, so it proves two things: the button stayed silent and
    // the touch went on to the listener behind it.
    EXPECT_EQ(log, Strings{"behind began"});
    grandparent->removeFromParent();
  }
}

TEST_F(ButtonTest, EndedOnlyWhenReleasedInside) {
  struct Case {
    const char* name;
    // Where the finger goes between press and release. Leaving the button does not end the press:
    // moves outside are still logged, and the place of the release decides between ended and
    // canceled.
    std::vector<Vec2> moves;
    // Ends the touch by a cancel instead of a release. The button then reports canceled although
    // the finger is still inside.
    bool systemCancel;
    Strings events;
  } cases[] = {
      {"tap", {}, false, {"b began", "b ended"}},
      {"move within", {{52, 51}}, false, {"b began", "b moved", "b ended"}},
      {"released outside", {{80, 80}}, false, {"b began", "b moved", "b canceled"}},
      {"out and back in", {{80, 80}, {55, 50}}, false, {"b began", "b moved", "b moved", "b ended"}},
      {"cancelled by the system", {}, true, {"b began", "b canceled"}},
  };
  // One button serves every row, so a press left unfinished by one row would show up in the next.
  ui::Button* b = button("b", "b.png", scene.get());
  b->setPosition(50, 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    driver.touchBegan(0, {50, 50});
    driver.advance(1);
    EXPECT_TRUE(b->isHighlighted());
    for (Vec2 m : c.moves) {
      driver.touchMoved(0, m);
      driver.advance(1);
    }
    // The finger lifts where it last was: at the final move, or at the pressed point when the row
    // has none.
    Vec2 last = c.moves.empty() ? Vec2(50, 50) : c.moves.back();
    if (c.systemCancel) {
      driver.touchCancelled(0, last);
    } else {
      driver.touchEnded(0, last);
    }
    driver.advance(1);
    EXPECT_EQ(log, c.events);
    EXPECT_FALSE(b->isHighlighted());
  }
}

TEST_F(ButtonTest, SwallowsTheTouchesThatHitIt) {
  listenBehind();
  ui::Button* b = button("b", "b.png", scene.get());
  b->setPosition(50, 50);
  tap({50, 50});
  EXPECT_EQ(log, (Strings{"b began", "b ended"}));
  log.clear();
  // Far outside the button, which shows that the listener does receive touches and was silent
  // above because the button kept them.
  tap({5, 5});
  EXPECT_EQ(log, Strings{"behind began"});
}

// Every finger that lands on a button is kept from what lies below; the press and the release are the first
// finger's, however the others land, move and lift. A button elsewhere answers a finger of its own.
TEST_F(ButtonTest, TakesEveryFingerButPressesForTheFirst) {
  struct Finger {
    int id;
    Vec2 at;
  };
  struct Case {
    const char* name;
    bool together;    // the fingers land in one event
    bool firstLifts;  // the first finger lifts before the other
  } cases[] = {
      {"one after the other, first lifts first", false, true},
      {"one after the other, last lifts first", false, false},
      {"together, first lifts first", true, true},
      {"together, last lifts first", true, false},
  };
  listenBehind();
  ui::Button* b = button("b", "b.png", scene.get());
  b->setPosition(50, 50);
  // Both points lie inside the button, five units either side of its centre.
  const Finger first{0, {45, 50}}, second{1, {55, 52}};
  // Each lift gets a frame of its own, so the two releases are handled one after the other even
  // when the fingers landed together.
  auto lift = [this](const Finger& f) {
    driver.touchEnded(f.id, f.at);
    driver.advance(1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    if (c.together) {
      driver.touches(TouchPhase::Began, {{first.id, first.at}, {second.id, second.at}});
    } else {
      driver.touchBegan(first.id, first.at);
      driver.advance(1);
      driver.touchBegan(second.id, second.at);
    }
    driver.advance(1);
    // Both fingers move by one unit and stay inside. Only the first may report it, hence a single
    // "b moved" in the expected log.
    driver.touches(TouchPhase::Moved, {{first.id, first.at + Vec2(1, 0)}, {second.id, second.at + Vec2(-1, 0)}});
    driver.advance(1);
    if (c.firstLifts) {
      lift(first);
      lift(second);
    } else {
      lift(second);
      lift(first);
    }
    // If the second finger counted, there would be a second set of events, or an early "b ended"
    // when it lifts first. If it were let through, "behind began" would appear.
    EXPECT_EQ(log, (Strings{"b began", "b moved", "b ended"}));
    EXPECT_FALSE(b->isHighlighted());
  }

  // Two buttons, a finger each: both answer.
  ui::Button* other = button("other", "b.png", scene.get());
  // This button covers y 15..25, clear of the first one's y 45..55, so each finger has exactly one
  // button under it.
  other->setPosition(50, 20);
  log.clear();
  driver.touches(TouchPhase::Began, {{0, {50, 50}}, {1, {50, 20}}});
  driver.advance(1);
  driver.touches(TouchPhase::Ended, {{0, {50, 50}}, {1, {50, 20}}});
  driver.advance(1);
  EXPECT_EQ(log, (Strings{"b began", "other began", "b ended", "other ended"}));
}

TEST_F(ButtonTest, GlobalZ100TakesTheTouchBeforeALaterDrawnNode) {
  // The unraised row is the control: without a global z the later sibling wins, so the raised
  // row's result must come from the global z alone.
  for (bool raised : {false, true}) {
    SCOPED_TRACE(raised ? "raised" : "default z");
    Node* layer = Node::create();
    scene->addChild(layer);
    ui::Button* popup = button("popup", "b.png", layer);
    popup->setPosition(50, 50);
    if (raised) popup->setGlobalZOrder(100);
    ui::Button* later = button("later", "b.png", layer);  // added later: drawn on top in the tree
    later->setPosition(50, 50);
    log.clear();
    tap({50, 50});
    EXPECT_EQ(log, (raised ? Strings{"popup began", "popup ended"} : Strings{"later began", "later ended"}));
    layer->removeFromParent();
  }
}

TEST_F(ButtonTest, ZoomsWhilePressedAndBack) {
  struct Case {
    const char* name;
    float zoom;
    bool pressedAction;
    // The expected factor while pressed is one plus the zoom, so 0.5 gives 1.5. With the press
    // action off it stays 1 whatever the zoom.
    float pressed;
  } cases[] = {
      {"default", ui::Button::kDefaultZoomScale, true, 1 + ui::Button::kDefaultZoomScale},
      {"larger", 0.5f, true, 1.5f},
      {"zoom 0", 0, true, 1},
      {"press action off", 0.5f, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::Button* b = button("b", "b.png", scene.get());
    b->setPosition(50, 50);
    // The default row sets nothing, so it tests the value a new button starts with.
    if (c.zoom != ui::Button::kDefaultZoomScale) b->setZoomScale(c.zoom);
    b->setPressedActionEnabled(c.pressedAction);
    EXPECT_FLOAT_EQ(b->pressZoom(), 1);
    driver.touchBegan(0, {50, 50});
    driver.advance(1);
    EXPECT_FLOAT_EQ(b->pressZoom(), c.pressed);
    // Also outside the enlarged button, which at zoom 0.5 reaches only x 35..65.
    driver.touchMoved(0, {90, 90});  // off the button: back to rest
    driver.advance(1);
    EXPECT_FLOAT_EQ(b->pressZoom(), 1);
    driver.touchMoved(0, {50, 50});
    driver.advance(1);
    EXPECT_FLOAT_EQ(b->pressZoom(), c.pressed);
    driver.touchEnded(0, {50, 50});
    driver.advance(1);
    EXPECT_FLOAT_EQ(b->pressZoom(), 1);
    EXPECT_EQ(b->scale(), 1);  // the node's own scale is the game's (pulses)
    b->removeFromParent();
  }
}

// 20 x 10 at (50, 50): x 40..60, y 45..55. Pixel (61, 50) lies outside at rest and inside at zoom 1.5.
TEST_F(ButtonTest, DrawsThePictureOfItsState) {
  picture("pressed.png", 20, 10, kGreen);
  picture("off.png", 20, 10, kBlue);
  ui::Button* b = ui::Button::create("b.png", "pressed.png", "off.png");
  scene->addChild(b);
  b->setPosition(50, 50);
  // Drawn at 1.5 times its size while pressed, the button becomes 30 x 15 and covers x 35..65.
  b->setZoomScale(0.5f);
  Canvas rest = render();
  EXPECT_EQ(at(rest, 50, 50), kRed);
  // Alpha 0 means nothing was drawn there: no other node in the scene paints this pixel.
  EXPECT_EQ(at(rest, 61, 50).a, 0);

  driver.touchBegan(0, {50, 50});
  driver.advance(1);
  // Rendered while the finger is still down, since the release brings back the normal picture and
  // size.
  Canvas pressed = render();
  EXPECT_EQ(at(pressed, 50, 50), kGreen);
  EXPECT_EQ(at(pressed, 61, 50), kGreen);
  driver.touchEnded(0, {50, 50});
  driver.advance(1);

  b->setEnabled(false);
  EXPECT_EQ(at(render(), 50, 50), kBlue);
  b->loadTextures("b.png", "", "");  // no disabled picture: the normal one shows
  EXPECT_EQ(at(render(), 50, 50), kRed);
  b->loadTextures("", "", "");
  EXPECT_EQ(at(render(), 50, 50).a, 0);
}

TEST_F(ButtonTest, HandlersMayRemoveTheButtonOrReplaceTheScene) {
  struct Case {
    const char* name;
    // The event on which the row's action runs; other events are only counted.
    ui::TouchEventType when;
    std::function<void(ui::Button*)> act;
  } cases[] = {
      {"removed on began", ui::TouchEventType::Began, [](ui::Button* b) { b->removeFromParent(); }},
      {"removed on ended", ui::TouchEventType::Ended, [](ui::Button* b) { b->removeFromParent(); }},
      {"parent removed on began", ui::TouchEventType::Began,
       [](ui::Button* b) { b->parent()->removeFromParent(); }},
      {"handler replaced on began", ui::TouchEventType::Began,
       [](ui::Button* b) { b->addTouchEventListener([](Ref*, ui::TouchEventType) {}); }},
      {"scene replaced on began", ui::TouchEventType::Began,
       [](ui::Button*) { Director::instance().replaceScene(Scene::create()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row builds a scene of its own, because the action may have taken away the button, its
    // parent or the scene the previous row used.
    Director::instance().reset();
    scene = Scene::create();
    Director::instance().runWithScene(scene.get());
    Node* holder = Node::create();
    scene->addChild(holder);
    int calls = 0;
    ui::Button* b = ui::Button::create("b.png");
    b->setPosition(50, 50);
    holder->addChild(b);
    b->addTouchEventListener([&calls, &c](Ref* sender, ui::TouchEventType type) {
      // Counted before acting: the action may free the button or replace this very lambda, so
      // nothing captured is read once it returns.
      ++calls;
      if (type == c.when) c.act(static_cast<ui::Button*>(sender));
    });
    driver.advance(1);  // the pool lets go: the tree holds the only references
    driver.touchBegan(0, {50, 50});
    driver.advance(1);
    driver.touchEnded(0, {50, 50});
    // The release is sent even when the button is already gone, and a second frame follows, so a
    // leftover reference to it would be used here.
    driver.advance(2);
    // How many events arrive depends on when the button goes. The row asks only that the handler
    // ran and that the frames after it completed.
    EXPECT_GE(calls, 1);
  }
}

}  // namespace
}  // namespace eng
