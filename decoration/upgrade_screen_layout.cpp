// The decoration screen's set-up, its panel and strips, the Upgrade and Go-back paths, the item buttons and the
// busy windows they hold.
#include <algorithm>
#include <cstdio>

#include "game/globals.h"
#include "game/option_owned.h"
#include "game/screen.h"
#include "services/ad_buttons.h"
#include "decoration/decor_catalogue.h"
#include "decoration/reveal_hook.h"
#include "decoration/upgrade_screen.h"
#include "engine/actions/actions.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/settings/settings_store.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"

using namespace eng;

// Builds the screen once in init, then runs it as timed slides between three states: the Play and
// Upgrade buttons, the item strip, and the option strip with its Go-back button. Touches on plain
// sprites arrive in onTouchBegan, touches on strip entries in the button handlers, and both look
// at Busy_Flag before starting a slide. A slide raises the flag, starts actions that run side by
// side, and schedules touch_manage to lower it once the panels have settled. Current_Item carries
// the chosen item to the option pictures and price tags, whose visibility follows the ownership
// stored in the settings.
coin_panal* coin_Upgrade_Screen = nullptr;
Hand_Indication* Hand_Upgrade_Screen = nullptr;

namespace {

constexpr Vec2 kGone{2000, 2000};     // where the Play and Upgrade buttons go for the rest of the scene
// The panels move by these offsets, not to fixed places, so every rise needs one matching drop.
// From -931 a rise ends at 69. A second rise started too early would leave a panel 1000 too high
// for good, which is what the busy windows prevent.
constexpr Vec2 kUp{0, 1000}, kDown{0, -1000};
constexpr float kPanelMove = 1.0f;
constexpr float kStripY = -931;
constexpr Size kStripView{768, 140};
constexpr float kItemStripInner = 1134;
constexpr float kItemInset = 90, kOptionInset = 30;
// One step of opacity cannot be seen, so the value doubles as a flag without dimming the picture.
// A fade run on the button would disturb that flag.
constexpr uint8_t kArmed = 255, kInert = 254;  // the Go-back button acts only at 255

// Busy windows, from the tap to touch_manage.
constexpr float kUpgradeBusy = 1.71f;
// The panel drops for 1 s and rises for 1 s, so all is in place at 2.0 s and 0.2 s is left as
// margin. Lengthening kPanelMove means lengthening this too.
constexpr float kItemBusy = 2.2f;
// A 0.6 s wait, a drop and a rise end at 2.6 s, again with 0.2 s to spare.
constexpr float kGoBackBusy = 2.8f;

// Indexed by location - 1, so the order is fixed: location 3 takes the third name.
const char* const kBackgrounds[kDecorLocations] = {
    "living_room_bglroomzes.png", "bg_part_01pethzes.png", "bg_pondpondazes.png",
    "BGgardzes.png",              "Bgbdroomzes.png",       "lake_view_bglakearzes.png",
};

void playOnce(const char* file) { AudioEngine::instance().play(file, false, 1.0f); }

// The file plays when the sequence reaches this step, not when the sequence is built. Only the
// pointer is captured, so the name must outlive the action, as a string literal does.
CallFunc* sound(const char* file) {
  return CallFunc::create([file] { playOnce(file); });
}

Sprite* placed(const std::string& picture, Vec2 at) {
  Sprite* s = Sprite::create(picture);
  s->setPosition(at);
  return s;
}

// The strip is anchored at its middle, so x = 384 makes the 768 wide view span 0 to 768. It starts
// below the screen at kStripY. The inner area is as high as the view, which leaves only sideways
// scrolling.
ui::ScrollView* makeStrip(float innerWidth) {
  ui::ScrollView* strip = ui::ScrollView::create();
  strip->setBounceEnabled(true);
  strip->setContentSize(kStripView);
  strip->setInnerContainerSize({innerWidth, kStripView.height});
  strip->setAnchorPoint({0.5f, 0.5f});
  strip->setPosition(384, kStripY);
  return strip;
}

}  // namespace

// The buffer holds the worst case: 11 characters of prefix, three ints of up to 11 characters, two
// underscores and the closing null make 47. Ownership is looked up under this exact text, so a
// changed format would no longer find what is already saved.
std::string ToolUnlockKey(int location, int item, int option) {
  char key[48];
  std::snprintf(key, sizeof key, "ToolUnlock_%d_%d_%d", location, item, option);
  return key;
}

// Numbers the items through all locations: item 2 of location 3 gives 2 + 7 x 2 = 16. Items 1 to 7
// of one location therefore never share a key with those of another.
std::string ShopaUnlockKey(int location, int item) {
  char key[32];
  std::snprintf(key, sizeof key, "ShopaUnlock%d", item + kDecorItems * (location - 1));
  return key;
}

// With seven buttons 120 wide, an inner width of 1134 and an inset of 90, x starts at 1074: button
// 7 lands at 984, button 6 at 849 and button 1 at 174. A null first button leaves the whole strip
// unplaced, since its width sets the start; a later null is skipped and takes up no room.
void layOutStrip(ui::ScrollView& strip, std::span<ui::Button* const> buttons, float inset) {
  if (buttons.empty() || !buttons.front()) return;
  float x = strip.innerContainerSize().width - buttons.front()->contentSize().width / 2;
  // The test comes before the decrement, so the body sees size - 1 down to 0 and the unsigned
  // index is never used after wrapping.
  for (size_t i = buttons.size(); i-- > 0;) {
    ui::Button* button = buttons[i];
    if (!button) continue;
    button->setPosition(x - inset, 50);
    x -= button->contentSize().width + 15;
  }
}

Scene* Upgrade_Screen::createScene() { return makeScreenScene<Upgrade_Screen>("Upgrade_Screen"); }

Upgrade_Screen* Upgrade_Screen::create() { return createAutoreleased<Upgrade_Screen>(); }

// Each global is cleared only while it still names this screen's overlay. If another
// Upgrade_Screen has been initialised before this one is destroyed, the globals already belong to
// that one and must stay.
Upgrade_Screen::~Upgrade_Screen() {
  // The globals outlive the scene; a later call through them must not reach freed overlays.
  if (coin_Upgrade_Screen == Coin_Panel) coin_Upgrade_Screen = nullptr;
  if (Hand_Upgrade_Screen == Hand) Hand_Upgrade_Screen = nullptr;
}

void Upgrade_Screen::onExit() {
  // The fire and fountain loops a reveal started end with the screen; the music plays on.
  stopAmbience(Reveal);
  Layer::onExit();
}

bool Upgrade_Screen::init() {
  if (!Layer::init()) return false;
  Decor.LEVELNO = LEVELNO;
  BannerCheck = true;

  Coin_Panel = coin_panal::create();
  if (Coin_Panel) {
    coin_Upgrade_Screen = Coin_Panel;
    // One above the shop pop-up's 1000, so the coin panel is drawn over the pop-up.
    addChild(Coin_Panel, 1001);
  }
  Hand = Hand_Indication::create();
  if (Hand) {
    Hand_Upgrade_Screen = Hand;
    addChild(Hand, 10);
  }
  if (Coin_Panel && Coin_Panel->Coin_Counter)
    Coin_Panel->Coin_Counter->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(0.5f, {0, -500}))));
  if (Coin_Panel && Coin_Panel->More_Button) Coin_Panel->More_Button->setPosition(74, 866);


  whichChores = SettingsStore::instance().getInt("whichChores", 0);
  Vantaro::removeVantaroRewardListener();
  Vantaro::hideBannerAds();
  Analytics::instance().setCurrentScreen("UpgradeScreen", "UpgradeScreen");
  Analytics::instance().logEvent("UpgradeScreenStart");
  ExitName = "UpgradeScreenExit";

  Icon_Ad_Frame = AddIconAdFrame(this, {205, 938}, {205, 948});
  Icon_Ad_Frame->setGlobalZOrder(1);
  // It pulses and nothing more on this screen.
  Video_Button = AddVideoButton(this, {647, 935});

  if (LEVELNO == 5) {
    // Added before Background at the same z, so the wall is drawn behind it.
    Bedroom_Base_Wall = placed("Wall_00zesbedroom.png", {289, 669});
    addChild(Bedroom_Base_Wall, 0);
  }
  // The location chooser guarantees 1-6; anything else shows the living room rather than nothing.
  const int background = LEVELNO >= 1 && LEVELNO <= kDecorLocations ? LEVELNO : 1;
  // Only the picture falls back to location 1; LEVELNO keeps its value, and the catalogue and the
  // settings keys go on using it as it is.
  Background = placed(kBackgrounds[background - 1], {384, 512});
  addChild(Background, 0);

  Play_Button = placed("Playmainzes.png", {407, 208});
  addChild(Play_Button, 50);
  Upgrade_Button = placed("Upgrade_Area_Buttonmainzes.png", {407, 78});
  addChild(Upgrade_Button, 50);

  // Comes after the background, so that pieces sharing its z are drawn over it, and before
  // Reveal.Piece_Nodes is set from the lists it fills.
  Build_Catalogue();
  Reveal.Owner = this;
  Reveal.Host = &Reveal_Host_;
  Reveal.Piece_Nodes = Decor.Piece_Nodes;
  buildPanels();
  buildOptionStrip();
  buildShopPopup();
  listen();
  return true;
}

void Upgrade_Screen::buildPanels() {
  Go_Back_Button = placed("Go_Backzestrel.png", {384, -819});
  Go_Back_Button->setOpacity(kInert);
  addChild(Go_Back_Button, 50);
  Bottom_Panel = placed("Panel_Commonzestrel.png", {382, -931});
  Bottom_Panel->setOpacity(kInert);
  addChild(Bottom_Panel, 50);

  Item_Strip = makeStrip(kItemStripInner);
  const std::string_view icons = itemIconPattern(LEVELNO);
  for (int i = 1; i <= kDecorItems; ++i) {
    ui::Button* button = ui::Button::create(formatName(icons, i), "", "");
    // The tag is the item number from 1, and MainButtonClick stores it straight into Current_Item;
    // the array slot is one less.
    button->setTag(i);
    button->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { MainButtonClick(sender, type); });
    Item_Strip->addChild(button, 50);
    Item_Buttons[i - 1] = button;
  }
  addChild(Item_Strip, 50);
  layOutStrip(*Item_Strip, Item_Buttons, kItemInset);
}

// The sofa thumbnails are only starting pictures. Texture_Change loads those of the tapped item,
// and sets which prices show, while the strip is still below the screen.
void Upgrade_Screen::buildOptionStrip() {
  // Asked for narrower than the view, the inner area stays the view's width: this strip does not scroll.
  Option_Strip = makeStrip(100);
  for (int t = 1; t <= kDecorOptions; ++t) {
    ui::Button* button = ui::Button::create(formatName("sofa_thumb_0%dlroomzes.png", t), "", "");
    button->setTag(t);
    button->addTouchEventListener([this](Ref* sender, ui::TouchEventType type) { OnButtonClick(sender, type); });
    Option_Strip->addChild(button, 50);
    Option_Buttons[t - 1] = button;

    // Tag and label are children of the button, so their positions are relative to it and they
    // travel with the strip.
    Sprite* tag = placed(formatName("Price_Tag_Tagzestrel_%d.png", t), {68, 100});
    button->addChild(tag, 50);
    Price_Tags[t - 1] = tag;

    Label* label = Label::create("300", "Arial-Black-Bold.ttf", 20);
    label->setHorizontalAlignment(TextHAlignment::Left);
    label->setVerticalAlignment(TextVAlignment::Top);
    label->setPosition(50, 100);
    label->setColor({255, 255, 255});
    label->enableOutline({0, 124, 29, 255}, 2);
    button->addChild(label, 50);
    Price_Labels[t - 1] = label;
  }
  for (int t = 1; t <= kDecorOptions; ++t)
    if (const std::optional<Price_Tier> tier = priceTier(t)) Price_Labels[t - 1]->setString(std::to_string(tier->price));
  // Option 2 is paid with a video: its label keeps "300" where it is never seen.
  Price_Labels[1]->setPosition(kGone);
  addChild(Option_Strip, 50);
  // The layout reads the inner width back from the strip, so it counts from the view's 768 and not
  // from the 100 asked for.
  layOutStrip(*Option_Strip, Option_Buttons, kOptionInset);
}

void Upgrade_Screen::buildShopPopup() {
  Not_Enough_Coins_Popup = Layer::create();
  // It opens and closes about its middle, not its lower-left corner.
  Not_Enough_Coins_Popup->setAnchorPoint({0.5f, 0.5f});
  // Scale 0 keeps the finished pop-up out of sight until something scales it up.
  Not_Enough_Coins_Popup->setScale(0);
  addChild(Not_Enough_Coins_Popup, 1000);

  Shop_Popup_Dim = ui::Button::create("Black_Tras_Bg_Commonzestrel.png", "", "");
  Shop_Popup_Dim->setPosition(384, 512);
  Shop_Popup_Dim->setZoomScale(0);
  // The children share one z, so the order of adding is the order of drawing: dim, panel, then the
  // buttons.
  Not_Enough_Coins_Popup->addChild(Shop_Popup_Dim);
  Shop_Popup_Panel = placed("Not_Enough_Coinszestrel.png", {384, 512});
  Not_Enough_Coins_Popup->addChild(Shop_Popup_Panel);

  auto handler = [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); };
  auto button = [&](const char* picture, Vec2 at, int tag) {
    ui::Button* b = ui::Button::create(picture, "", "");
    b->setPosition(at);
    b->setTag(tag);
    b->addTouchEventListener(handler);
    Not_Enough_Coins_Popup->addChild(b);
    return b;
  };
  Shop_Watch_Button = button("Watch_Ad_Buttonzestrel.png", {384, 340}, 1);
  Shop_Watch_Button->runAction(Pulse(1.0f, 0.9f, 0.5f));
  Shop_Chores_Button = button("Chores_Buttonzestrel.png", {384, 240}, 2);
  Shop_Close_Button = button("Close_pop_Coin.png", {570, 665}, 3);
}

void Upgrade_Screen::listen() { BindScreenInput(this, true); }

bool Upgrade_Screen::onTouchBegan(Touch* touch, Event*) {
  // Bounding boxes are in the layer's coordinates, so the touch has to be converted before it is
  // compared with them.
  const Vec2 at = convertToNodeSpace(touch->location());
  if (Busy_Flag == 1) return true;
  // Tested first because the raised button stands at (384, 181), close to where Play stood. While
  // it is inert, the touch falls through to the other two tests.
  if (Go_Back_Button->opacity() == kArmed && Go_Back_Button->boundingBox().containsPoint(at)) {
    Go_Back_Path();
  } else if (Play_Button->boundingBox().containsPoint(at)) {
    Play_Path();
  } else if (Upgrade_Button->boundingBox().containsPoint(at)) {
    // else-if: the two buttons overlap a little, and one touch must never both launch a chore and open the shop.
    Upgrade_Path();
  }
  return true;
}

void Upgrade_Screen::Upgrade_Path() {
  takeBusy();
  playOnce("button_touch.mp3");
  // Hiding alone would not be enough: onTouchBegan tests bounding boxes and not visibility, so a
  // hidden button left in place would still react.
  Upgrade_Button->runAction(Sequence::create(JellyPress(), Hide::create(), MoveTo::create(0.01f, kGone)));
  Play_Button->runAction(Sequence::create(DelayTime::create(0.6f), Hide::create(), MoveTo::create(0.01f, kGone)));
  Bottom_Panel->runAction(Sequence::create(DelayTime::create(0.6f), MoveBy::create(kPanelMove, kUp)));
  Item_Strip->runAction(
      Sequence::create(DelayTime::create(0.6f), sound("MacroTool_Come.mp3"), MoveBy::create(kPanelMove, kUp)));
  // The pan that shows the whole strip once: to its right end, then back to the left over 1 s.
  ui::ScrollView* strip = Item_Strip;
  Item_Strip->runAction(Sequence::create(DelayTime::create(1.4f), CallFunc::create([strip] { strip->jumpToRight(); }),
                                         DelayTime::create(0.1f),
                                         CallFunc::create([strip] { strip->scrollToLeft(1.0f); })));
  scheduleOnce([this](float dt) { ThingsSet_UserDefault_Method(dt); }, 0.61f, "restore");
  // The slides end at 1.6 s, so the screen is free at 1.71 s. The pan runs on until 1.4 + 0.1 +
  // 1.0 = 2.5 s, and an item can be tapped while it is still scrolling.
  scheduleOnce([this](float dt) { touch_manage(dt); }, kUpgradeBusy, "touch_manage");
}

void Upgrade_Screen::MainButtonClick(Ref* sender, ui::TouchEventType type) {
  if (type != ui::TouchEventType::Ended) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  // The tag is kept even when the tap then does nothing: the option refresh reads whichever item came last.
  Current_Item = button->tag();
  if (Current_Item > kDecorItems || Busy_Flag == 1) return;

  takeBusy();
  // The pictures are swapped between the drop and the rise, at 1 s, just as the option strip
  // starts up, so the change happens out of sight.
  Bottom_Panel->runAction(Sequence::create(sound("MacroTool_Come.mp3"), MoveBy::create(kPanelMove, kDown),
                                           sound("MacroTool_Come.mp3"),
                                           CallFunc::create([this] { Texture_Change(); }),
                                           MoveBy::create(kPanelMove, kUp)));
  Item_Strip->runAction(MoveBy::create(kPanelMove, kDown));
  // Runs on a later tick and reads Current_Item then. It only hides the price; Texture_Change
  // settles all the options at 1 s.
  scheduleOnce(
      [this](float) {
        if (ownsOption(Current_Item, 2)) showPrice(2, false);
      },
      0, "option_2_price");
  Option_Strip->runAction(Sequence::create(DelayTime::create(kPanelMove), MoveBy::create(kPanelMove, kUp)));
  Sprite* back = Go_Back_Button;
  // The button is up at 2 s but armed only at 3 s, while Busy_Flag falls at 2.2 s. In between, the
  // options answer and Go-back does not.
  Go_Back_Button->runAction(Sequence::create(DelayTime::create(kPanelMove), MoveBy::create(kPanelMove, kUp),
                                             DelayTime::create(1.0f),
                                             CallFunc::create([back] { back->setOpacity(kArmed); })));
  scheduleOnce([this](float dt) { touch_manage(dt); }, kItemBusy, "touch_manage");
}

void Upgrade_Screen::Go_Back_Path() {
  takeBusy();
  // Made inert at once, and armed again only by the next item tap. Since this path needs the armed
  // value, the arming step of the last tap has already run and cannot undo this.
  Go_Back_Button->setOpacity(kInert);
  playOnce("button_touch.mp3");
  Go_Back_Button->runAction(Sequence::create(JellyPress(), MoveBy::create(kPanelMove, kDown)));
  Bottom_Panel->runAction(Sequence::create(DelayTime::create(0.6f), MoveBy::create(kPanelMove, kDown),
                                           MoveBy::create(kPanelMove, kUp)));
  Option_Strip->runAction(
      Sequence::create(DelayTime::create(0.6f), sound("MacroTool_Come.mp3"), MoveBy::create(kPanelMove, kDown)));
  // Starts at 1.6 s, when the option strip has finished its drop, so the two strips never stand in
  // the same place.
  Item_Strip->runAction(Sequence::create(DelayTime::create(1.6f), sound("MacroTool_Come.mp3"),
                                         CallFunc::create([this] { hideOwnedPrices(); }),
                                         MoveBy::create(kPanelMove, kUp)));
  scheduleOnce([this](float dt) { touch_manage(dt); }, kGoBackBusy, "touch_manage");
}

// Prices are settled before the pictures, so an item without a thumbnail pattern still gets
// correct price tags and just keeps the previous pictures. The same picture serves as normal and
// pressed state.
void Upgrade_Screen::Texture_Change() {
  for (int c = 1; c <= kDecorOptions; ++c) showPrice(c, !ownsOption(Current_Item, c));
  const std::string_view thumbs = optionThumbPattern(LEVELNO, Current_Item);
  if (thumbs.empty()) return;
  for (int t = 1; t <= kDecorOptions; ++t) {
    const std::string picture = formatName(thumbs, t);
    Option_Buttons[t - 1]->loadTextures(picture, picture, "");
  }
}

void Upgrade_Screen::touch_manage(float) { Busy_Flag = 0; }

void Upgrade_Screen::showPrice(int option, bool shown) {
  // Guards the option - 1 index: 0 or a number above kDecorOptions does nothing.
  if (option < 1 || option > kDecorOptions) return;
  Price_Tags[option - 1]->setVisible(shown);
  Price_Labels[option - 1]->setVisible(shown);
}

// Only hides, and never brings a price back; that is left to Texture_Change, which sets each
// option either way.
void Upgrade_Screen::hideOwnedPrices() {
  for (int c = 1; c <= kDecorOptions; ++c)
    if (ownsOption(Current_Item, c)) showPrice(c, false);
}

// Reads the settings on every call and keeps no copy, so a newly stored purchase counts at the
// next refresh. A key never written reads as 0.
bool Upgrade_Screen::ownsOption(int item, int option) const {
  const std::string key = ToolUnlockKey(LEVELNO, item, option);
  return OptionOwned(SettingsStore::instance().getInt(key, 0), key);
}

// Schedules no release itself. The three slides here each pair it with touch_manage; a caller that
// forgets to arrange a release leaves the screen deaf to taps.
void Upgrade_Screen::takeBusy() {
  supersedeReveals(Reveal);
  Busy_Flag = 1;
}

// The copy goes one way, from Reveal to Decor, and LEVELNO is refreshed along with it because init
// took it only once.
void Upgrade_Screen::syncLoopSlots() {
  Decor.LEVELNO = LEVELNO;
  std::copy(Reveal.Fireplace_Loop_Sound_Ids.begin(), Reveal.Fireplace_Loop_Sound_Ids.end(),
            Decor.Fireplace_Loop_Sound_Ids);
  std::copy(Reveal.Fountain_Loop_Sound_Ids.begin(), Reveal.Fountain_Loop_Sound_Ids.end(),
            Decor.Fountain_Loop_Sound_Ids);
}

// The leading :: in the call is needed: inside the class the plain name finds only this member,
// which does not take Decor.
void Upgrade_Screen::ThingsSet_UserDefault_Method(float dt) {
  syncLoopSlots();
  ::ThingsSet_UserDefault_Method(Decor, dt);
}

void Upgrade_Screen::Reset_method() {
  // The release steps of an earlier reveal of the item must not free the screen during the next one.
  supersedeReveals(Reveal);
  syncLoopSlots();
  ::Reset_method(Decor);
}

// Sets the flag directly and schedules no touch_manage, because the length of a reveal is not
// known here; the reveal's own release step frees the screen.
void Upgrade_Screen::RunAction_Method() {
  Decor.LEVELNO = LEVELNO;
  Busy_Flag = 1;
  runRevealHook(*this);
}
