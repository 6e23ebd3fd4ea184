#include "engine/testing/driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace eng {
namespace {

// Has a fixed size of 20 by 10 and a file name that reaches both the listing and the lookups by
// file.
struct Picture : Node {
  std::string file;
  // The result is autoreleased, so a caller must add it to a parent or hold it in a RefPtr to keep
  // it.
  static Picture* make(const std::string& file) {
    auto* p = createAutoreleased<Picture>();
    p->file = file;
    p->setContentSize({20, 10});
    p->setAnchorPoint({0.5f, 0.5f});
    return p;
  }
  const char* kind() const override { return "sprite"; }
  std::string resourceName() const override { return file; }
};

struct Bar : Node {
  const char* kind() const override { return "progress"; }
  float percentage() const override { return 42.5f; }
};

struct Caption : Node {
  const char* kind() const override { return "label"; }
  // The inner quotes show that the listing carries the text raw, without JSON escaping.
  std::string text() const override { return "Say \"hi\""; }
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The director is a singleton, so state left by an earlier test must go before this test's
    // scene is installed.
    Director::instance().reset();
    scene = Scene::create();
    Director::instance().runWithScene(scene);
  }
  void TearDown() override { Director::instance().reset(); }

  // Not owned here: the pointer must not be used once the director has been reset.
  Scene* scene = nullptr;
  Driver driver;
};

TEST_F(DriverTest, DescribeListsTheSceneInDrawOrder) {
  Layer* layer = Layer::create();
  scene->addChild(layer, 1);
  Picture* back = Picture::make("back.png");
  back->setPosition(100, 200);
  back->setTag(7);
  // A negative z puts the sprite before its own parent, which is why it is listed ahead of the
  // layer.
  layer->addChild(back, -1);
  Node* hidden = Node::create();
  hidden->setVisible(false);
  layer->addChild(hidden);
  Caption* caption = createAutoreleased<Caption>();
  hidden->addChild(caption);
  layer->setPosition(10, 20);
  Bar* bar = createAutoreleased<Bar>();
  // The global z of 2 moves the bar behind everything with global z 0 in the listing, whatever its
  // place in the tree.
  bar->setGlobalZOrder(2);
  scene->addChild(bar);

  std::vector<NodeInfo> nodes = driver.describe();
  std::vector<std::string> kinds;
  for (const NodeInfo& n : nodes) kinds.push_back(n.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"scene", "sprite", "layer", "node", "label", "progress"}));
  const NodeInfo& pic = nodes[1];
  EXPECT_EQ(pic.file, "back.png");
  EXPECT_EQ(pic.tag, 7);
  EXPECT_EQ(pic.depth, 2);
  EXPECT_EQ(pic.z, -1);
  // World position adds the layer's offset, although the layer was moved after the child was
  // added: 100 + 10 and 200 + 20.
  EXPECT_FLOAT_EQ(pic.wx, 110);
  EXPECT_FLOAT_EQ(pic.wy, 220);
  EXPECT_FALSE(nodes[3].visible);
  // The label's own flag stays true; only the shown field takes the hidden parent into account.
  EXPECT_TRUE(nodes[4].visible);
  EXPECT_FALSE(nodes[4].shown);
  EXPECT_EQ(nodes[4].text, "Say \"hi\"");
  EXPECT_FLOAT_EQ(nodes[5].percent, 42.5f);
  EXPECT_FLOAT_EQ(nodes[5].gz, 2);
}

TEST_F(DriverTest, DescribeJsonGivesEveryKeyAndPercentOnlyForProgress) {
  // This test replaces the fixture's scene with its own, so from here on it must use small and not
  // scene.
  Director::instance().reset();
  RefPtr<Scene> small = Scene::create();
  Director::instance().runWithScene(small.get());
  Bar* bar = createAutoreleased<Bar>();
  bar->setPosition(1.5f, -2);
  // More than a full turn, to show that the angle is reported as set and not wrapped to 240.
  bar->setRotation(600);
  bar->setOpacity(254);
  small->addChild(bar, 3);
  EXPECT_EQ(driver.describeJson(),
            "[{\"kind\":\"scene\",\"file\":\"\",\"text\":\"\",\"tag\":-1,\"x\":0,\"y\":0,\"wx\":384,\"wy\":512,"
            "\"sx\":1,\"sy\":1,\"rot\":0,\"opacity\":255,\"visible\":true,\"shown\":true,\"z\":0,\"gz\":0,"
            "\"depth\":0,\"actions\":0},"
            "{\"kind\":\"progress\",\"file\":\"\",\"text\":\"\",\"tag\":-1,\"x\":1.5,\"y\":-2,\"wx\":1.5,\"wy\":-2,"
            "\"sx\":1,\"sy\":1,\"rot\":600,\"opacity\":254,\"visible\":true,\"shown\":true,\"z\":3,\"gz\":0,"
            "\"depth\":1,\"actions\":0,\"percent\":42.5}]");
}

TEST_F(DriverTest, FindsNodesOfTheRunningSceneByNameTagAndFile) {
  Picture* front = Picture::make("a.png");
  Picture* back = Picture::make("a.png");
  // The front picture is added first but has the higher z, so draw order and insertion order
  // differ and the lookups must follow the former.
  scene->addChild(front, 2, "hero");
  scene->addChild(back, 1);
  back->setTag(5);
  // Never added to the scene, so the RefPtr is what keeps it, and neither its name nor its file
  // may be found.
  RefPtr<Picture> outside = Picture::make("b.png");
  outside->setName("ghost");

  EXPECT_EQ(driver.findByFile("a.png"), back);  // first in draw order
  EXPECT_EQ(driver.findAllByFile("a.png"), (std::vector<Node*>{back, front}));
  EXPECT_EQ(driver.findByName("hero"), front);
  EXPECT_EQ(driver.findByTag(5), back);
  EXPECT_EQ(driver.findAllByTag(5).size(), 1u);
  EXPECT_EQ(driver.findByName("ghost"), nullptr);
  EXPECT_EQ(driver.findByFile("b.png"), nullptr);
  EXPECT_TRUE(driver.findAllByName("nobody").empty());
}

TEST_F(DriverTest, TapAndDragDeliverOneEventAFrame) {
  std::vector<std::string> log;
  auto* l = EventListenerTouchOneByOne::create();
  auto note = [&](const char* phase, Touch* t) {
    Vec2 p = t->location();
    log.push_back(std::string(phase) + " " + std::to_string(driver.frame()) + " " +
                  std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)));
  };
  // Returning true claims the touch; without it this listener would get no moves and no end.
  l->onTouchBegan = [&](Touch* t, Event*) { note("began", t); return true; };
  l->onTouchMoved = [&](Touch* t, Event*) { note("moved", t); };
  l->onTouchEnded = [&](Touch* t, Event*) { note("ended", t); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(l, scene);

  // The tap itself runs one frame, which delivers the began; the release waits for the next
  // advance.
  driver.tap({100, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"began 1 100,200"}));
  driver.advance(1);
  // At 60 frames a second 0.05 seconds is three frames, so the 30 units are covered in moves to
  // 10, 20 and 30, with the end one frame later.
  driver.drag({0, 0}, {30, 0}, 0.05);
  driver.advance(1);
  // View y 24 becomes 1024 - 24 = 1000 in the world coordinates the listener sees.
  driver.tap({384, 24}, Coords::View);  // view y is down
  driver.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"began 1 100,200", "ended 2 100,200", "began 3 0,0", "moved 4 10,0",
                                           "moved 5 20,0", "moved 6 30,0", "ended 7 30,0", "began 8 384,1000",
                                           "ended 9 384,1000"}));
}

TEST_F(DriverTest, TouchesOffTheScreenAreRefusedWithThePointAndTheCaller) {
  int delivered = 0;
  auto* l = EventListenerTouchAllAtOnce::create();
  // Counts calls, not touches: a batch with several points would add one.
  l->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++delivered; };
  l->onTouchesMoved = [&](const std::vector<Touch*>&, Event*) { ++delivered; };
  l->onTouchesEnded = [&](const std::vector<Touch*>&, Event*) { ++delivered; };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(l, scene);
  // The tests' own handler fails the test that asked.
  EXPECT_NONFATAL_FAILURE(driver.tap({-1, 500}), "touch off the screen at (-1, 500)");
  std::vector<std::string> refused;
  // The handler is static and this one captures a local by reference, so the previous one has to
  // be put back before the test ends.
  OffScreenHandler previous = Driver::setOffScreenHandler([&](Vec2 p, const CallSite& caller) {
    refused.push_back(std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + " " +
                      std::to_string(caller.line));
  });

  // The expected strings are counted from this line, so the five refused calls must stay on the
  // five lines right after it, in this order, with nothing put between them.
  const int line = __LINE__;
  driver.tap({-1, 500});
  driver.drag({424, 41}, {569, -110}, 0.5);
  driver.touchBegan(0, {769, 10});
  driver.touches(TouchPhase::Began, {{0, {100, 100}}, {1, {100, 1025}}});
  driver.tap({384, 1025}, Coords::View);  // below the frame, y down
  driver.advance(1);
  // Points on the edge are on the screen.
  driver.tap({0, 0});
  driver.drag({768, 1024}, {0.3f, 0.7f}, 0.1);
  // View y 1024 flips to 0, so this is the bottom right corner, still on the screen.
  driver.tap({768, 1024}, Coords::View);
  driver.advance(1);
  Driver::setOffScreenHandler(previous);

  // A drag is refused whole for its end point, and a batch for one bad point among good ones. The
  // last entry is in world coordinates: 1024 - 1025 = -1.
  EXPECT_EQ(refused, (std::vector<std::string>{"-1,500 " + std::to_string(line + 1),
                                               "569,-110 " + std::to_string(line + 2),
                                               "769,10 " + std::to_string(line + 3),
                                               "100,1025 " + std::to_string(line + 4),
                                               "384,-1 " + std::to_string(line + 5)}));
  // Only the on-screen ones arrived: two taps (a began and an ended each) and a drag (a began, six moves, an ended).
  EXPECT_EQ(delivered, 2 * 2 + 1 + 6 + 1);
}

TEST_F(DriverTest, AdvanceSecondsRoundsToWholeFrames) {
  // Seconds times 60, rounded to the nearest frame: 0.01 gives 0.6 and so 1, 0.005 gives 0.3 and
  // so 0. A negative time advances nothing.
  const std::pair<double, uint64_t> cases[] = {{0.6, 36}, {0.01, 1}, {0.005, 0}, {-1, 0}, {2.0, 120}};
  for (auto [seconds, frames] : cases) {
    SCOPED_TRACE(seconds);
    // The frame count carries on from case to case, so each one is measured as a difference.
    uint64_t before = driver.frame();
    driver.advanceSeconds(seconds);
    EXPECT_EQ(driver.frame() - before, frames);
  }
}

}  // namespace
}  // namespace eng
