// The demo scene: only a coin panel, kept in coin_Demo_Class while the scene runs; its location button and the
// back key open the exit pop-up, and No returns to the still, empty scene.
#include "app/demo_class.h"
#include "app/exit_popup_ad_view.h"
#include "tests/services/panel_fixture.h"

namespace {

using eng::Director;
using eng::Vec2;

class DemoClassTest : public PanelTest {
 protected:
  Demo_Class* runDemo() {
    eng::Scene* scene = Demo_Class::createScene();
    Director::instance().runWithScene(scene);
    if (Director::instance().runningScene() != scene) driver_.advance(1);  // it replaces the scene before it
    mark();
    return !scene->children().empty() ? dynamic_cast<Demo_Class*>(scene->children().front()) : nullptr;
  }
};

TEST_F(DemoClassTest, HoldsOnlyACoinPanelLeftWhereItWasBuilt) {
  Demo_Class* demo = runDemo();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(runningClass(), "Demo_Class");
  ASSERT_NE(coin_Demo_Class, nullptr);
  EXPECT_EQ(demo->children(), std::vector<eng::Node*>{coin_Demo_Class});
  EXPECT_EQ(coin_Demo_Class->localZOrder(), 10);
  EXPECT_EQ(coin_Demo_Class->Level_Button->position(), Vec2(74, 964));
  EXPECT_EQ(coin_Demo_Class->Coin_Counter->position(), Vec2(384, 1478));
}

TEST_F(DemoClassTest, TheLocationButtonOrTheBackKeyOpensTheExitPopupAndNoComesBack) {
  struct Case {
    const char* name;
    bool backKey;
  };
  for (const Case& c : {Case{"location button", false}, Case{"back key", true}}) {
    SCOPED_TRACE(c.name);
    Director::instance().reset();
    open_check = 0;
    runDemo();
    if (c.backKey) {
      backKeyAt(1.6);
    } else {
      pressAt({74, 964}, 1.0);
      advanceTo(1.6);
    }
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(Director::instance().isPaused());
    pressAt({387, 250}, 2.0);
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_EQ(runningClass(), "Demo_Class");
  }
}

TEST_F(DemoClassTest, LeavingTheSceneClearsItsPanelGlobal) {
  runDemo();
  ASSERT_NE(coin_Demo_Class, nullptr);
  Director::instance().replaceScene(standIn("Level_Screen"));
  driver_.advance(1);
  EXPECT_EQ(coin_Demo_Class, nullptr);

  // A global that names another scene's panel by then is left alone.
  runDemo();
  coin_panal* other = coin_panal::create();
  eng::RefPtr<coin_panal> keep(other);
  coin_Demo_Class = other;
  Director::instance().replaceScene(standIn("Level_Screen"));
  driver_.advance(1);
  EXPECT_EQ(coin_Demo_Class, other);
  coin_Demo_Class = nullptr;
}

}  // namespace
