// The decoration screen's shop: option buttons (apply an owned option, buy option 2 with a video and the others with
// coins), the shop pop-up's buttons, the reward, and the chore launch of the Play button.
#include <optional>

#include "game/globals.h"
#include "game/screen.h"
#include "decoration/chore_routes.h"
#include "decoration/upgrade_screen.h"
#include "engine/actions/actions.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/settings/settings_store.h"
#include "services/coin_panal.h"

using namespace eng;

namespace {

constexpr uint8_t kArmed = 255, kInert = 254;  // the pop-up's watch and chores buttons act only at 255
constexpr Vec2 kCounterPoint{437, 984};      // where reward coins fly to
constexpr int kRewardCoins = 10;
constexpr float kPurchaseBusy = 1.1f;
constexpr float kPopupDebounce = 1.0f;

void playOnce(const char* file) { AudioEngine::instance().play(file, false, 1.0f); }

}  // namespace

std::optional<Upgrade_Screen::Price_Tier> Upgrade_Screen::priceTier(int option) {
  // Read from the price globals on each call: they are the game's to set.
  switch (option) {
    case 1: return Price_Tier{Value_Var1, 1, 6};
    case 3: return Price_Tier{Value_Var2, 2, 5};
    case 4: return Price_Tier{Value_Var3, 3, 5};
    case 5: return Price_Tier{Value_Var4, 4, 5};
    default: return std::nullopt;
  }
}

void Upgrade_Screen::OnButtonClick(Ref* sender, ui::TouchEventType type) {
  if (type != ui::TouchEventType::Ended || Busy_Flag == 1) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (!button || button->tag() < 1 || button->tag() > kDecorOptions) return;
  const int t = button->tag();
  Current_Option = t;

  // On screen an option is owned when its price tag is hidden.
  if (!Price_Tags[t - 1]->isVisible()) {
    takeBusy();
    Item_Strip->stopAllActions();
    playOnce("starTouch.mp3");
    if (LEVELNO >= 1 && LEVELNO <= kDecorLocations)
      SettingsStore::instance().setInt(ShopaUnlockKey(LEVELNO, Current_Item), t);
    Reset_method();
    RunAction_Method();
    return;
  }

  if (t == 2) {
    // Owned from the request on, watched or not; no coins move and the screen stays free.
    Asked_Videos.ask();
    Vantaro::setVantaroRewardListener(this);
    Vantaro::showRewardAds();
    scheduleOnce([this](float) { showPrice(2, false); }, 0, "option_2_bought");
    SettingsStore::instance().setInt(ToolUnlockKey(LEVELNO, Current_Item, 2), 1);
    return;
  }

  const std::optional<Price_Tier> tier = priceTier(t);
  if (!tier) return;
  if (Total_Coin < tier->price) {
    Not_Enough_Coins_Popup->runAction(Sequence::create(ScaleTo::create(0.5f, 1)));
    return;
  }
  takeBusy();
  Coin_Set = tier->coin_set;
  // Owned and paid in one commit: a kill mid-purchase leaves both or neither.
  SettingsStore::instance().together([&] {
    if (Coin_Panel) Coin_Panel->Coin_Reduce(button->position(), tier->coins);
    SettingsStore::instance().setInt(ToolUnlockKey(LEVELNO, Current_Item, t), 1);
  });
  runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, t] { showPrice(t, false); })));
  scheduleOnce([this](float dt) { touch_manage(dt); }, kPurchaseBusy, "touch_manage");
}

void Upgrade_Screen::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
  if (type != ui::TouchEventType::Ended) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  // The background's running delay is the pop-up's debounce: one tap a second, whichever button.
  if (Background->numberOfRunningActions() > 0) return;
  Background->runAction(DelayTime::create(kPopupDebounce));
  switch (button->tag()) {
    case 1:
      if (Shop_Watch_Button->opacity() != kArmed) return;
      playOnce("button_touch.mp3");
      Asked_Videos.ask();
      Vantaro::setVantaroRewardListener(this);
      Vantaro::showRewardAds();
      return;
    case 2:
      if (Shop_Chores_Button->opacity() != kArmed) return;
      takeBusy();
      playOnce("button_touch.mp3");
      launchChore(false);
      return;
    case 3:
      playOnce("button_touch.mp3");
      Not_Enough_Coins_Popup->runAction(ScaleTo::create(0.5f, 0));
      return;
    default: return;
  }
}

void Upgrade_Screen::onUserEarnedReward() {
  if (!Asked_Videos.settle("Upgrade_Screen")) return;
  Shop_Watch_Button->setOpacity(kInert);
  Shop_Chores_Button->setOpacity(kInert);
  if (Coin_Panel) Coin_Panel->Coin_Increase(kCounterPoint, kRewardCoins);
  ui::Button* watch = Shop_Watch_Button;
  ui::Button* chores = Shop_Chores_Button;
  Not_Enough_Coins_Popup->runAction(Sequence::create(DelayTime::create(2.3f), ScaleTo::create(0.5f, 0),
                                                     CallFunc::create([watch, chores] {
                                                       watch->setOpacity(kArmed);
                                                       chores->setOpacity(kArmed);
                                                     })));
}

void Upgrade_Screen::Play_Path() {
  Analytics::instance().logEvent("UpgradeScreenEnd");
  BannerCheck = false;
  takeBusy();  // for good: the scene is replaced
  playOnce("button_touch.mp3");
  launchChore(true);
}

void Upgrade_Screen::launchChore(bool afterPress) {
  // The number is saved before the chore opens, so it survives a restart even if the chore is never finished.
  whichChores = nextChoreNumber(whichChores);
  if (afterPress) Play_Button->runAction(JellyPress());
  SettingsStore::instance().setInt("whichChores", whichChores);
  if (!afterPress) {
    openChoreScene(whichChores);
    return;
  }
  runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([] { openChoreScene(whichChores); })));
}
