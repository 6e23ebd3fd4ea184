// The decoration screen and shop of location LEVELNO (Play, Upgrade, the item and option strips, purchases, applying
// an owned option, the chore launch) and the builder of the whole decoration catalogue. Relies on the engine's scene
// graph and UI, the coin panel, hint overlay and ads bridge, restore_reset.h, reveal_engine.h and the chore routes.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "decoration/restore_reset.h"
#include "decoration/reveal_engine.h"
#include "engine/events/event.h"
#include "engine/events/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "engine/scene/ui_button.h"
#include "services/vantaro.h"

class coin_panal;
class Hand_Indication;

class Upgrade_Screen : public eng::Layer, public VantaroRewardListener {
 public:
  // The five prices' tiers and flying coins by option (option 2 is paid with a video).
  struct Price_Tier {
    int price;
    int coin_set;
    int coins;
  };

  static eng::Scene* createScene();
  static Upgrade_Screen* create();

  ~Upgrade_Screen() override;
  bool init() override;
  void onExit() override;

  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch*, eng::Event*) {}
  void onTouchEnded(eng::Touch*, eng::Event*) {}
  // The back key belongs to the coin panel.
  void onKeyReleased(eng::KeyCode, eng::Event*) {}

  // --- reward listener: only the reward acts
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override;

  // --- panels and strips (upgrade_screen_layout.cpp)
  void MainButtonClick(eng::Ref* sender, eng::ui::TouchEventType type);
  void Texture_Change();
  void touch_manage(float);
  void Upgrade_Path();
  void Go_Back_Path();

  // --- shop and launch (upgrade_screen_shop.cpp)
  void OnButtonClick(eng::Ref* sender, eng::ui::TouchEventType type);
  void OnButtonClickVideoAd(eng::Ref* sender, eng::ui::TouchEventType type);
  void Play_Path();
  // Options 1, 3, 4 and 5 by coins; none for option 2 (a video) and anything outside 1-5.
  static std::optional<Price_Tier> priceTier(int option);

  // --- restore, reset and reveal of the decoration (forwarded)
  void ThingsSet_UserDefault_Method(float dt);
  void Reset_method();
  void RunAction_Method();

  // --- the catalogue (upgrade_screen_catalogue.cpp)
  void Build_Catalogue();
  // The node of a piece, or null.
  eng::Node* pieceNode(const Piece_Key& key) const;

  // What the restore and the reset work on: LEVELNO, Current_Item, Saved_Choices and the piece nodes, kept once here
  // and named below as the screen's own members. Its loop-sound slots are a copy of the reveal's, taken before each
  // restore and reset.
  Decor_Screen_State Decor;
  // What the reveal works on: Busy_Flag, the loop-sound slots, the piece nodes, the screen as owner of its timers,
  // and the screen's sounds and sparkles.
  Reveal_State Reveal;

  int& Busy_Flag = Reveal.Busy_Flag;
  int& Current_Item = Decor.Current_Item;
  int Current_Option = 0;
  int (&Saved_Choices)[kSavedChoices] = Decor.Saved_Choices;
  std::array<int, kDecorOptions>& Fireplace_Loop_Sound_Ids = Reveal.Fireplace_Loop_Sound_Ids;
  std::array<int, kDecorOptions>& Fountain_Loop_Sound_Ids = Reveal.Fountain_Loop_Sound_Ids;

  eng::Sprite* Background = nullptr;
  eng::Sprite* Bedroom_Base_Wall = nullptr;
  eng::Sprite* Icon_Ad_Frame = nullptr;
  eng::Sprite* Video_Button = nullptr;
  eng::Sprite* Play_Button = nullptr;
  eng::Sprite* Upgrade_Button = nullptr;
  eng::Sprite* Bottom_Panel = nullptr;
  eng::Sprite* Go_Back_Button = nullptr;
  eng::ui::ScrollView* Item_Strip = nullptr;
  eng::ui::ScrollView* Option_Strip = nullptr;
  eng::ui::Button* Item_Buttons[kDecorItems] = {};      // entry tag - 1
  eng::ui::Button* Option_Buttons[kDecorOptions] = {};  // entry tag - 1
  eng::Sprite* Price_Tags[kDecorOptions] = {};          // entry option - 1
  eng::Label* Price_Labels[kDecorOptions] = {};
  eng::Layer* Not_Enough_Coins_Popup = nullptr;
  eng::ui::Button* Shop_Popup_Dim = nullptr;
  eng::Sprite* Shop_Popup_Panel = nullptr;
  eng::ui::Button* Shop_Watch_Button = nullptr;
  eng::ui::Button* Shop_Chores_Button = nullptr;
  eng::ui::Button* Shop_Close_Button = nullptr;
  // The foreground sprites of the location's background, made among the pieces when LEVELNO names their location.
  std::vector<eng::Sprite*> Scenery_Sprites;
  // The screen's own overlays (also in the globals below while this screen runs).
  coin_panal* Coin_Panel = nullptr;
  Hand_Indication* Hand = nullptr;
  // Every video asked for (option 2, the pop-up's watch button) pays 500 once, whenever its reward comes.
  Owed_Videos Asked_Videos;

 private:
  // The reveal's sounds go to the audio engine and its sparkles to the screen's hint overlay.
  struct Screen_Reveal_Host final : Reveal_Host {
    explicit Screen_Reveal_Host(Upgrade_Screen& s) : screen(s) {}
    int playSound(const std::string& file, bool loop, float volume) override;
    void pauseSound(int id) override;
    void resumeSound(int id) override;
    void stopSound(int id) override;
    void particle(eng::Vec2 point, float scale, float delay, const std::string& plist) override;
    Upgrade_Screen& screen;
  };

  void buildPanels();
  void buildOptionStrip();
  void buildShopPopup();
  void listen();
  // Busy_Flag = 1 for a panel move, a purchase or a launch; a reveal still running no longer frees the screen.
  void takeBusy();
  // The restore and the reset read the loop-sound slots the reveal filled.
  void syncLoopSlots();
  // The option's price tag and price label shown or hidden together.
  void showPrice(int option, bool shown);
  // Hides the tag and label of every option of (LEVELNO, Current_Item) that is owned.
  void hideOwnedPrices();
  bool ownsOption(int item, int option) const;
  void launchChore(bool afterPress);

  Screen_Reveal_Host Reveal_Host_{*this};
};

// The screen's coin panel and hint overlay while it runs; cleared when the screen that made them goes away.
extern coin_panal* coin_Upgrade_Screen;
extern Hand_Indication* Hand_Upgrade_Screen;

// "ToolUnlock_<location>_<item>_<option>" and "ShopaUnlock<item + 7 x (location - 1)>".
std::string ToolUnlockKey(int location, int item, int option);
std::string ShopaUnlockKey(int location, int item);

// Lays a strip's buttons out from the right end of its inner area at height 50, highest tag first: x starts at the
// inner width less half the width of button 1, each button goes to (x - inset, 50) and x then drops by that button's
// width plus 15.
void layOutStrip(eng::ui::ScrollView& strip, std::span<eng::ui::Button* const> buttons, float inset);
