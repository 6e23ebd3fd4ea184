// Fingers on the game's pop-ups, in a chore of every scene class: one, two and two moving fingers anywhere on a
// pop-up's backdrop are held by the pop-up last and reach nothing behind it (the coin pop-up of a chore played to
// its end, the exit pop-up, there and on every other screen with a coin panel, the shop's not-enough-coins pop-up); and a finger holding a chore's tool when the back
// key opens the exit pop-up is let go for the scene: moving and lifting under the pop-up changes and sounds nothing,
// and after No the tool is taken again.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/demo_class.h"
#include "app/exit_popup_ad_view.h"
#include "app/level_screen.h"
#include "chores/morvask/chores_morvask.h"
#include "chores/ombrix/chores_ombrix.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/process/chores_process.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/zestrel/zestrel.h"
#include "decoration/chore_routes.h"
#include "services/coin_panal.h"
#include "tests/app/exit_popup_checks.h"
#include "tests/chores/kit/long_game_rows.h"
#include "tests/chores/kit/wait_until.h"
#include "tests/decoration/upgrade_fixture.h"

namespace {

using eng::Node;
using eng::Vec2;

// A chore of each scene class.
constexpr int kOnePerClass[] = {7, 11, 19, 29, 36, 49, 62};
constexpr Vec2 kPlay{407, 208};

bool moved(Vec2 from, Vec2 to) { return from.distance(to) > 1; }

bool within(const Node* node, const Node* root) {
  for (; node; node = node->parent())
    if (node == root) return true;
  return false;
}

class PopupFingersTest : public UpgradeTest {
 protected:
  eng::EventDispatcher& dispatcher() { return eng::Director::instance().eventDispatcher(); }

  // The chore's scene, opened by Play on the decoration screen, in the frame it starts.
  Node* openChore(int chore) {
    set("whichChores", chore - 1);
    open(1);
    driver_.advanceSeconds(1.0);
    driver_.tap(kPlay);
    driver_.advance(1);
    const std::string sceneClass(choreSceneClassFor(chore));
    EXPECT_TRUE(waitUntil(driver_, [&] { return runningClass() == sceneClass; }, 2.0)) << "running " << runningClass();
    eng::Scene* scene = eng::Director::instance().runningScene();
    return runningClass() == sceneClass && !scene->children().empty() ? scene->children().front() : nullptr;
  }
  coin_panal* coinPanel() const {
    for (const eng::NodeInfo& n : driver_.describe())
      if (auto* panel = dynamic_cast<coin_panal*>(n.node)) return panel;
    return nullptr;
  }
  Exit_PopUp_Ad_View* openExitPopup() {
    driver_.key(eng::KeyCode::Back);
    driver_.advance(1);
    for (const eng::NodeInfo& n : driver_.describe())
      if (auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(n.node); popup && popup->Exit_Dim_Button->isShown() &&
                                                                 popup->Exit_Dim_Button->position().x < 1000)
        return popup;
    return nullptr;
  }

  // Every finger down is held by the pop-up last: what lies behind it never gets the finger (what stands in front,
  // as the coin panel over the shop's pop-up, may).
  void expectHeldBy(const Node* popup, const std::vector<int>& fingers, const Vec2& at) {
    for (int id : fingers) {
      const std::vector<Node*> holders = dispatcher().holdersOf(id);
      ASSERT_FALSE(holders.empty()) << "finger " << id << " at " << at.x << ", " << at.y << " is held by nothing";
      EXPECT_TRUE(within(holders.back(), popup)) << "finger " << id << " at " << at.x << ", " << at.y << " reached "
                                                 << (holders.back() ? holders.back()->kind() : "a fixed listener")
                                                 << " behind the pop-up";
    }
  }

  // One, two and two moving fingers at points all over the backdrop but the pop-up's buttons: the pop-up holds
  // each, and the scene behind stays the running one with the pop-ups it had.
  void expectTheBackdropKeepsEveryFinger(const Node* popup, const eng::ui::Button* backdrop,
                                         const std::vector<const eng::ui::Button*>& buttons) {
    eng::Scene* scene = eng::Director::instance().runningScene();
    const int opened = open_check;
    auto onTheBackdropOnly = [&](Vec2 p) {
      for (const eng::ui::Button* b : buttons)
        if (b->hitTest(p)) return false;
      return backdrop->hitTest(p);
    };
    int tried = 0;
    for (float x = 40; x < 700; x += 128) {
      for (float y = 40; y < 1000; y += 120) {
        const Vec2 p{x, y}, q{x + 40, y - 16};
        if (!onTheBackdropOnly(p) || !onTheBackdropOnly(q)) continue;
        ++tried;
        driver_.touchBegan(0, p);
        driver_.advance(1);
        expectHeldBy(popup, {0}, p);
        driver_.touchEnded(0, p);
        driver_.advance(1);

        driver_.touches(eng::TouchPhase::Began, {{0, p}, {1, q}});
        driver_.advance(1);
        expectHeldBy(popup, {0, 1}, p);
        driver_.touches(eng::TouchPhase::Ended, {{0, p}, {1, q}});
        driver_.advance(1);

        driver_.touchBegan(0, p);
        driver_.advance(1);
        driver_.touchBegan(1, q);
        driver_.advance(1);
        for (int k = 1; k <= 4; ++k) {
          const Vec2 apart{5.0f * k, 5.0f * k};  // a pinch opening
          driver_.touches(eng::TouchPhase::Moved, {{0, p - apart}, {1, q + apart}});
          driver_.advance(1);
          expectHeldBy(popup, {0, 1}, p);
        }
        driver_.touchEnded(1, q);
        driver_.advance(1);
        driver_.touchEnded(0, p);
        driver_.advance(1);
        ASSERT_EQ(eng::Director::instance().runningScene(), scene) << "replaced by fingers at " << x << ", " << y;
        ASSERT_EQ(open_check, opened) << "fingers at " << x << ", " << y << " opened a pop-up";
      }
    }
    EXPECT_GT(tried, 20) << "too little of the backdrop tried";
  }
};

TEST_F(PopupFingersTest, TheCoinPopupOfAChoreDoneKeepsEveryFingerOnItsBackdrop) {
  for (int chore : kOnePerClass) {
    const std::string sceneClass(choreSceneClassFor(chore));
    SCOPED_TRACE("chore " + std::to_string(chore) + " of " + sceneClass);
    ASSERT_NE(openChore(chore), nullptr);
    const std::vector<const Long_Game_Rows*> rows = Long_Game_Rows::of(sceneClass);
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(rows.back()->play(chore));
    coin_panal* panel = coinPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil(driver_, [&] { return panel->Close_Button->tag() == coin_panal::kCloseArmed; }, 20));
    expectTheBackdropKeepsEveryFinger(panel->Coin_Popup, panel->Popup_Dim_Button,
                                      {panel->Watch_Ad_Button, panel->Close_Button, panel->No_Button});
    EXPECT_EQ(panel->Last_Tag, 0) << "a pop-up button answered";
  }
}

TEST_F(PopupFingersTest, TheExitPopupKeepsEveryFingerOnItsBackdrop) {
  auto expectItKeepsThem = [this] {
    driver_.advanceSeconds(2.0);
    Exit_PopUp_Ad_View* popup = openExitPopup();
    ASSERT_NE(popup, nullptr);
    expectTheBackdropKeepsEveryFinger(popup, popup->Exit_Dim_Button,
                                      {popup->Exit_Yes_Button, popup->Exit_No_Button, popup->Exit_More_Button});
    driver_.tap(exit_popup_points::kNo);
    driver_.advance(2);
  };
  for (int chore : kOnePerClass) {
    SCOPED_TRACE("chore " + std::to_string(chore) + " of " + std::string(choreSceneClassFor(chore)));
    ASSERT_NE(openChore(chore), nullptr);
    expectItKeepsThem();
  }
  // And over the other screens with a coin panel.
  for (eng::Scene* (*screen)() : {&Upgrade_Screen::createScene, &Level_Screen::createScene, &Demo_Class::createScene}) {
    eng::Director::instance().replaceScene(screen());
    driver_.advance(1);
    SCOPED_TRACE(runningClass());
    expectItKeepsThem();
  }
}

TEST_F(PopupFingersTest, TheShopsPopupKeepsEveryFingerOnItsBackdrop) {
  Total_Coin = 0;
  set("TotalGameCoin", 0);
  open(1);
  openItem(1);
  pressOption(1);
  at(0.6);
  ASSERT_EQ(screen_->Not_Enough_Coins_Popup->scale(), 1);
  expectTheBackdropKeepsEveryFinger(screen_->Not_Enough_Coins_Popup, screen_->Shop_Popup_Dim,
                                    {screen_->Shop_Watch_Button, screen_->Shop_Chores_Button,
                                     screen_->Shop_Close_Button});
  EXPECT_EQ(screen_->Not_Enough_Coins_Popup->scale(), 1) << "nothing closed it";
}

// A chore of each of the six chore-scene classes, with the tool its finger takes first.
struct Held_Tool {
  int chore;
  double ready;  // seconds from the opening at which the tool can be taken
  Node* (*tool)(Node* layer);
  Vec2 away{-60, 80};  // where the finger takes it, from its home: clear of the chore's targets
};

template <class Scene>
Scene& as(Node* layer) {
  return *dynamic_cast<Scene*>(layer);
}

const Held_Tool kHeldTools[] = {
    {7, 2.0, [](Node* l) -> Node* { return as<Chores_Process>(l).Tool_P7; }, {120, 780}},
    {11, 2.0, [](Node* l) -> Node* { return as<chores_Tuglet>(l).Mop_T11; }},
    {29, 1.2, [](Node* l) -> Node* { return as<Chores_Plinder>(l).P(29).tool; }},
    {36, 2.0, [](Node* l) -> Node* { return as<Chores_ombrix>(l).Water_Pump_P36; }},
    {49, 2.0, [](Node* l) -> Node* { return as<Zestrel>(l).Accessories_P49[1]; }},
    {62, 3.0, [](Node* l) -> Node* { return as<Chores_Morvask>(l).Tool_M62; }},
};

// The files of the loops that play, the music aside.
std::multiset<std::string> loopsPlaying() {
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  std::multiset<std::string> files;
  for (int id : audio.liveIds())
    if (audio.isLoop(id) && id != soundbg && audio.state(id) == eng::AudioState::kPlaying) files.insert(audio.file(id));
  return files;
}

Vec2 onTheScreen(Vec2 p) { return {std::clamp(p.x, 10.0f, 758.0f), std::clamp(p.y, 10.0f, 1014.0f)}; }

TEST_F(PopupFingersTest, AFingerHoldingAToolWhenTheExitPopupOpensIsLetGoForTheScene) {
  for (const Held_Tool& row : kHeldTools) {
    SCOPED_TRACE("chore " + std::to_string(row.chore) + " of " + std::string(choreSceneClassFor(row.chore)));
    Node* layer = openChore(row.chore);
    ASSERT_NE(layer, nullptr);
    driver_.advanceSeconds(std::max(row.ready, 1.6));  // the back key is armed from 1.5 s
    Node* tool = row.tool(layer);
    ASSERT_NE(tool, nullptr);
    const std::multiset<std::string> ambience = loopsPlaying();
    const Vec2 home = tool->position();
    const Vec2 down = home, away = onTheScreen(home + row.away);
    driver_.touchBegan(0, down);
    driver_.advance(1);
    driver_.touchMoved(0, away);  // in one move, over no target
    driver_.advance(1);
    ASSERT_TRUE(moved(home, tool->position())) << "the finger does not hold the tool";

    Exit_PopUp_Ad_View* popup = openExitPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(dispatcher().touchesDown(), 0) << "the scene still holds the finger";
    EXPECT_TRUE(loopsPlaying().empty()) << "a loop of the scene plays under the pop-up";
    const std::string before = driver_.describeJson();
    const size_t plays = recorder_.eventsOf("play").size();
    for (int k = 1; k <= 20; ++k) {
      driver_.touchMoved(0, onTheScreen(away + Vec2(static_cast<float>(k % 2 ? 30 : -30), -8.0f * k)));
      driver_.advance(1);
    }
    driver_.touchEnded(0, away);
    driver_.advance(1);
    EXPECT_EQ(driver_.describeJson(), before) << "the scene answered the finger under the pop-up";
    EXPECT_EQ(recorder_.eventsOf("play").size(), plays) << "a sound played under the pop-up";

    driver_.tap(exit_popup_points::kNo);
    driver_.advance(1);
    ASSERT_EQ(open_check, 0);
    driver_.advanceSeconds(2.0);
    EXPECT_EQ(loopsPlaying(), ambience) << "what the finger held goes on after No";
    // Home again, the tool is taken by a new finger.
    const Vec2 again = tool->position();
    driver_.touchBegan(0, again);
    driver_.advance(1);
    for (int k = 1; k <= 6; ++k) {
      driver_.touchMoved(0, onTheScreen(again + row.away * (k / 6.0f)));
      driver_.advance(1);
    }
    EXPECT_TRUE(moved(again, tool->position())) << "the tool is not taken again after No";
    driver_.touchEnded(0, onTheScreen(again + row.away));
    driver_.advance(1);
  }
}

}  // namespace
