/*
 * Lays out six location buttons with progress bars, fills the bars from the saved unlock settings
 * and turns a tap into a choice of location. The settings are read once, in init, so unlocks made
 * later show only on a newly created chooser. A tap stores the location in LEVELNO before the
 * decoration screen is requested, and Tap_Lock makes that first choice final.
 */
#include "app/level_screen.h"

#include <cstdio>

#include "game/globals.h"
#include "game/option_owned.h"
#include "game/screen.h"
#include "services/ad_buttons.h"
#include "engine/analytics/analytics.h"
#include "engine/audio/audio_engine.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/settings/settings_store.h"
#include "services/ad_sponsor.h"
#include "services/coin_panal.h"
#include "services/scene_routes.h"
#include "services/vantaro.h"

using namespace eng;

namespace {

// Indexed by location number minus one: location 3 takes index 2, {219, 431}, the left place in
// the middle row.
constexpr Vec2 kButtonPositions[6] = {{219, 715}, {569, 713}, {219, 431}, {569, 431}, {219, 152}, {569, 152}};
constexpr Color3B kLabelColour{152, 70, 66};

Label* makeLabel(const char* text, Vec2 at) {
  Label* label = Label::create(text, "Cheese Toast.ttf", 30);
  label->setColor(kLabelColour);
  label->setBold(true);
  label->setPosition(at);
  return label;
}

}  // namespace

coin_panal* coin_Level_Screen = nullptr;

// Seven items at 14 each would reach only 98, so seven or more is answered with 100 outright; six
// give 84.
int LocationPercent(int ownedItems) { return ownedItems >= 7 ? 100 : ownedItems * 14; }

Scene* Level_Screen::createScene() { return makeScreenScene<Level_Screen>("Level_Screen"); }

// The global must not outlive the panel it names.
Level_Screen::~Level_Screen() {
  // Another chooser may have published its panel since; clearing without the comparison would wipe
  // that one.
  if (Own_Panel && coin_Level_Screen == Own_Panel) coin_Level_Screen = nullptr;
}

bool Level_Screen::init() {
  if (!Layer::init()) return false;
  Own_Panel = coin_panal::create();
  coin_Level_Screen = Own_Panel;
  if (Own_Panel) {
    addChild(Own_Panel, 10);
    Own_Panel->Coin_Counter->runAction(EaseBackOut::create(MoveBy::create(0.5f, Vec2(0, -500))));
    // x = 8100 lies far outside the 768-wide design space, so Level_Button can be neither seen nor
    // tapped here, while the other two buttons stay near the left edge.
    Own_Panel->Level_Button->setPosition(8100, 90);
    Own_Panel->Home_Button->setPosition(74, 966);
    Own_Panel->More_Button->setPosition(74, 866);
  }
  Vantaro::removeVantaroRewardListener();
  Vantaro::hideBannerAds();
  Analytics::instance().setCurrentScreen("LevelScreen", "LevelScreen");
  Analytics::instance().logEvent("LevelScreenStart");
  // With false, the No button of the exit pop-up asks for the top banner instead of the icon ad.
  BannerCheck = false;

  for (const char* file : {"level_Screen_bglevelzes.png", "level_Screen_Backlevelzes.png"}) {
    Sprite* s = Sprite::create(file);
    s->setPosition(384, 512);
    addChild(s, 0);
  }

  for (int n = 1; n <= 6; ++n) {
    char file[48];
    std::snprintf(file, sizeof file, "Living_Roomlevelzes_%d.png", n);
    Sprite* button = Sprite::create(file);
    button->setScale(0.9f, 1.0f);
    button->setPosition(kButtonPositions[n - 1]);
    addChild(button, 0);
    Location_Buttons[n - 1] = button;

    Sprite* frame = Sprite::create("Back_Prosses_Prog.png");
    frame->setPosition(146, 31);
    frame->setScale(0.5f);
    button->addChild(frame);

    ProgressSprite* bar = ProgressSprite::create(Sprite::create("Fill_Prosses_Prog.png"));
    bar->setType(ProgressType::Bar);
    bar->setPosition(146, 31);
    bar->setScale(0.5f);
    // The bar grows along x only and from its left edge, so 42 per cent shows the left 42 per cent
    // of the picture.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    button->addChild(bar);
    Location_Bars[n - 1] = bar;

    Sprite* box = Sprite::create("Box_Dawn.png");
    box->setPosition(146, 6);
    box->setScale(0.95f);
    button->addChild(box);

    // The number and the per cent sign are separate labels; this starting text gives way to a bare
    // number further down, before init returns.
    Location_Labels[n - 1] = makeLabel("0%", {131, 6});
    button->addChild(Location_Labels[n - 1]);
    button->addChild(makeLabel("%", {166, 6}));
  }

  // An item counts once however many options it owns.
  SettingsStore& store = SettingsStore::instance();
  char key[32];
  for (int location = 1; location <= 6; ++location)
    for (int item = 1; item <= 7; ++item) {
      bool counted = false;
      for (int option = 1; option <= 5; ++option) {
        // The key names location, item and option in that order: ToolUnlock_2_3_1 is option 1 of
        // item 3 in location 2. With one-digit numbers it takes 17 bytes including the terminator,
        // so it fits the buffer.
        std::snprintf(key, sizeof key, "ToolUnlock_%d_%d_%d", location, item, option);
        if (!counted && OptionOwned(store.getInt(key, 0), key)) {
          // Adds to the zeros set in the class, so a second init on the same instance would count
          // each owned item twice.
          ++Owned_Item_Counts[location - 1];
          counted = true;
        }
      }
    }
  for (int n = 0; n < 6; ++n) {
    // Three owned items give 42, used for both the bar and the label; the longest text, "100",
    // fits the eight bytes.
    int percent = LocationPercent(Owned_Item_Counts[n]);
    Location_Bars[n]->setPercentage(static_cast<float>(percent));
    char text[8];
    std::snprintf(text, sizeof text, "%d", percent);
    Location_Labels[n]->setString(text);
  }

  Icon_Ad_Frame = AddIconAdFrame(this, Vec2(205, 938), Vec2(205, 948));
  Video_Button = AddVideoButton(this, Vec2(647, 935));
  BindScreenInput(this, true);
  return true;
}

bool Level_Screen::onTouchBegan(Touch* touch, Event*) {
  // The location buttons are direct children of this layer, so their bounding boxes are in the
  // same space as the converted point.
  Touch_Pos = convertToNodeSpace(touch->location());
  bool chosen = false;
  for (int n = 1; n <= 6 && !chosen; ++n) {
    // Once Tap_Lock is set no place can match, so chosen stays false and the video button below
    // still answers.
    if (Tap_Lock != 0 || !Location_Buttons[n - 1]->boundingBox().containsPoint(Touch_Pos)) continue;
    chosen = true;
    LEVELNO = n;
    // Any value but zero locks the places. This class does not set it back, so a second tap cannot
    // request another scene change.
    Tap_Lock = 100;
    AudioEngine::instance().play("button_touch.mp3", false, 1.0f);
    routes::replaceSceneWith(routes::openDecorationScreen, "the decoration screen");
    Vantaro::showInterstitialAds();
  }
  if (!chosen && Video_Button->boundingBox().containsPoint(Touch_Pos)) {
    AudioEngine::instance().play("bubble pop.mp3", false, 1.0f);
    Analytics::instance().logEvent("LevelScreenYoutubeClick");
    AdSponsor::showVideoSponsorAds();
  }
  return true;
}

void Level_Screen::onTouchMoved(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void Level_Screen::onTouchEnded(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }
