// The coin panel every scene mounts: coin counter, location / home / more buttons, the back key (both open the
// exit pop-up), the praise text of a finished chore, the end-of-chore coin pop-up with its video doubling, and the
// coin flights that move the balance. Relies on the engine's scene graph, actions, audio and settings store, the
// ads bridge (services/vantaro.h), the shared globals and the scene routes.
#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/events/event.h"
#include "engine/events/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "services/vantaro.h"

class coin_panal : public eng::Layer, public VantaroRewardListener {
 public:
  static constexpr int kFlyingCoinCount = 50;
  // Pop-up button tags: the tag is the button's state, and only 1, 2 and 3 act.
  static constexpr int kWatchInert = 100, kCloseInert = 200, kNoInert = 300;
  static constexpr int kWatchArmed = 1, kCloseArmed = 2, kNoArmed = 3;
  static constexpr int kDisarmed = 10;

  // A new panel, built by init and handed to the pool; null when it cannot be made.
  static coin_panal* create();
  // A scene holding one new panel; the game mounts panels in its own scenes instead.
  static eng::Scene* createScene();

  bool init() override;
  ~coin_panal() override;
  // The doubling belongs to this panel's pop-up: leaving the scene in any way ends it.
  void onExit() override;

  // --- reward listener
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override;

  // --- touches and keys (the touch listener does not swallow: the scene hears every touch too)
  virtual bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchesMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchesEnded(eng::Touch* touch, eng::Event* event);
  void onKeyReleased(eng::KeyCode key, eng::Event* event);

  // --- called by the scenes
  void ViewCompleteText();
  void CoinPopupOpen();
  void Coin_Increase(eng::Vec2 target, int count);
  void Coin_Reduce(eng::Vec2 target, int count);

  // --- the panel's own steps
  void Replace_Level();
  void Replace_Home();
  void Replace_Next() {}
  void Replace_Back() {}
  void EnabledKeyBack();
  void OnButtonClickVideoAd(eng::Ref* sender, eng::ui::TouchEventType type);
  void CoinGiveToUser();
  void CoinPopupClose();
  void CoinAction_Reward(eng::Vec2 target, int count);
  void CoinValue_Plus();
  void CoinValue_Minus();
  void CoinValuePlus_By_Reward();
  void CoinValue_MinusEarn();

  // --- kept from the game, called by nothing
  void Tap_Sound();
  void Start_Vocal();
  void Enter_Next_Btn();
  void Enter_Next_Btn_Pos(eng::Vec2 p);
  void Exit_Next_Btn();
  void generate_random(int n);
  void OpacityManage(float a, float b, float c, eng::Node* node, bool up);

  // Members in the game's order; every one starts zero through its initialiser, since a memset over the object
  // would also wipe the vector and string members.
  eng::Vec2 Touch_Pos;
  eng::Sprite* Debounce_Node = nullptr;
  eng::Sprite* Level_Button = nullptr;
  eng::Sprite* Home_Button = nullptr;
  eng::Sprite* Next_Button = nullptr;
  eng::Sprite* More_Button = nullptr;
  eng::Sprite* Back_Button = nullptr;
  eng::Sprite* Ad_Button = nullptr;
  std::vector<int> Shuffle_Numbers;
  float Opacity_Ratio = 0;
  float Opacity_Step = 0;
  eng::Sprite* Coin_Counter = nullptr;
  eng::Label* Coin_Label = nullptr;
  // What the counter shows: the stored balance, but for coins still on their way.
  int Shown_Coin = 0;
  eng::Sprite* Flying_Coins[kFlyingCoinCount] = {};
  eng::ParticleSystem* Coin_Particle = nullptr;
  int Earned_Amount = 0;
  eng::Layer* Coin_Popup = nullptr;
  eng::Sprite* Popup_Panel = nullptr;
  eng::Sprite* Earned_Big_Coin = nullptr;
  eng::Label* Earned_Label = nullptr;
  eng::ui::Button* Popup_Dim_Button = nullptr;
  eng::ui::Button* Watch_Ad_Button = nullptr;
  eng::ui::Button* Close_Button = nullptr;
  eng::ui::Button* No_Button = nullptr;
  int Last_Tag = 0;
  eng::Sprite* Praise_Image = nullptr;
  eng::Sprite* Praise_Dim = nullptr;
  // The chore's end event name, "ProcessNumber%dEnd", set by the praise.
  std::string EndName;
  // One reward is owed while the pop-up offers its video: from the arming of its buttons until a reward, Close or
  // No. So one video pays once and a late one changes nothing.
  Owed_Videos Video_Offer;
  // This panel's pop-up doubled its payout (it set DoubleCoinCheck).
  bool Doubled_Here = false;

 private:
  eng::Sprite* makeCoin(int i, eng::Vec2 from);
  void storeBalanceMove(long long delta);
  void countShownCoins(int share);
  void pressThen(eng::Sprite* button, void (coin_panal::*action)());
  void openExitPopup();
};

// Flying-coin share of a purchase by price tier (Coin_Set 1-4); 0 for any other tier.
int CoinSharePerPurchaseCoin(int coinSet);

// The C generator's next value, modulo n (n 0: the value itself; n -1: 0).
int myrandom1(int n);

// Filled by coin_panal::generate_random from index 1.
extern int random_no_Object[5];
