/*
 * Runs a panel of buttons, a coin counter, a praise picture and an earned-coins pop-up. The pop-up
 * is a chain: CoinPopupOpen arms its buttons by tag, OnButtonClickVideoAd acts on the tag, a
 * watched video returns through onUserEarnedReward, and closing pays with Coin_Increase before
 * CoinPopupClose leaves for the decoration screen. The balance is kept twice: Total_Coin follows
 * the store at once, while Shown_Coin catches up as coins land. The global DoubleCoinCheck sets
 * the worth of a payout coin and must hold until the last one has landed. init() creates the
 * children that the other methods use.
 */
#include "services/coin_panal.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <random>

#include "engine/base/ref.h"
#include "game/globals.h"
#include "game/screen.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/settings/settings_store.h"
#include "services/scene_routes.h"

using namespace eng;

// Filled by generate_random from index 1; index 0 stays 0.
int random_no_Object[5] = {};

namespace {

constexpr const char* kBalanceKey = "TotalGameCoin";
constexpr Vec2 kParked{10000, 10000};
constexpr Vec2 kCounterPoint{437, 984};  // where coins leave and enter the counter
constexpr Vec2 kBigCoinPoint{448, 555};  // the pop-up's big coin
constexpr Vec2 kWatchPoint{479, 364};    // by the Watch button, where reward coins start
constexpr float kCoinGap = 0.15f;        // coin i leaves (i + 1) x this after the call
constexpr int kPayoutCoin = 50;
constexpr int kExitPopupZ = 100;  // above every child of the panel
constexpr int kDoubledPayoutCoin = 100;

void playOnce(const std::string& file) { AudioEngine::instance().play(file, false, 1.0f); }

std::string numbered(const char* format, int n) {
  // The format must hold exactly one int conversion. Text longer than 63 characters is cut.
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

std::string amount(int n) { return numbered("%d", n); }

CallFunc* sound(const char* file) {
  // The action keeps the pointer, not a copy of the name, so the name must outlive the action, as
  // a string literal does.
  return CallFunc::create([file] { playOnce(file); });
}

// The praise jelly: as the button press, but softer in its fourth and fifth steps.
Action* PraiseJelly() {
  return Sequence::create(ScaleTo::create(0.1f, 0.8f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.8f),
                          ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.1f, 1.1f, 0.9f),
                          ScaleTo::create(0.1f, 0.9f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f));
}

// The flying coins a call may use: 0 for a count below 1, at most all of them.
int coinsToFly(int count) {
  if (count > coin_panal::kFlyingCoinCount) {
    logf("coin_panal", "a flight of %d coins flies the %d there are", count, coin_panal::kFlyingCoinCount);
    return coin_panal::kFlyingCoinCount;
  }
  return std::max(count, 0);
}

// A balance moved by delta, held within the int's range: a stored balance near the top never wraps round.
int movedBalance(int balance, long long delta) {
  return static_cast<int>(std::clamp(static_cast<long long>(balance) + delta, static_cast<long long>(INT_MIN),
                                     static_cast<long long>(INT_MAX)));
}

Sprite* placed(const char* picture, Vec2 at) {
  Sprite* s = Sprite::create(picture);
  s->setPosition(at);
  return s;
}

ui::Button* popupButton(const char* picture, Vec2 at) {
  ui::Button* b = ui::Button::create(picture);
  b->setPosition(at);
  return b;
}

}  // namespace

// What one flying coin is worth for a price tier: five coins in tier 3 move the balance by 5 x 200
// = 1000. An unknown tier gives 0, and then neither the stored balance nor the counter moves.
int CoinSharePerPurchaseCoin(int coinSet) {
  switch (coinSet) {
    case 1: return 50;
    case 2: return 100;
    case 3: return 200;
    case 4: return 300;
    default: return 0;
  }
}

// For n = 5 the result is 0 to 4. Zero is kept away from the remainder, which would be undefined,
// and returns the raw random number; -1 gives 0.
int myrandom1(int n) {
  if (n == -1) return 0;
  int value = std::rand();
  return n == 0 ? value : value % n;
}

coin_panal* coin_panal::create() { return eng::createAutoreleased<coin_panal>(); }

Scene* coin_panal::createScene() {
  Scene* scene = Scene::create();
  scene->setClassName("coin_panal");
  if (coin_panal* panel = create()) scene->addChild(panel);
  return scene;
}

// The registration of this panel as reward listener, if it is one, goes with the listener base.
coin_panal::~coin_panal() = default;

void coin_panal::onExit() {
  Layer::onExit();
  // Doubled_Here tells that this panel set the global. A panel that leaves before CoinPopupClose
  // has run thus takes its doubling with it, and one that did not set it leaves it alone.
  if (Doubled_Here) DoubleCoinCheck = false;
  Doubled_Here = false;
}

bool coin_panal::init() {
  if (!Layer::init()) return false;
  Total_Coin = SettingsStore::instance().getInt(kBalanceKey, 0);
  // Both start equal, so the counter stands still until a flight changes the balance.
  Shown_Coin = Total_Coin;
  // Ten payout coins of 50 count this down to 0. After a video it has grown by 10 x 50 to 1000,
  // which ten doubled coins of 100 again bring to 0.
  Earned_Amount = 500;

  // Serves as a timer, never as a picture: while a delay action runs on it, the back key and the
  // pop-up's buttons are ignored.
  Debounce_Node = Sprite::create("level_Button_UI.png");
  Debounce_Node->setScale(0);
  Debounce_Node->setVisible(false);
  addChild(Debounce_Node);

  Level_Button = placed("level_Button_UI.png", {74, 964});
  addChild(Level_Button);
  // Outside the 768 x 1024 design area, as are More, Next and Back below, so at first only the
  // Level button is within reach of a finger.
  Home_Button = placed("Home_Button_UI.png", {7400, 964});
  addChild(Home_Button);

  More_Button = placed("More_Button_UI.png", {74 + 500000, 870 + 500000});
  More_Button->runAction(Pulse(1.0f, 1.1f, 0.5f));
  addChild(More_Button);
  Next_Button = placed("nxt_Button_UI.png", {317, 1200});
  Next_Button->runAction(Pulse(1.0f, 1.1f, 0.5f));
  addChild(Next_Button);
  Back_Button = placed("nxt_Button_UI.png", {6000, 704});
  addChild(Back_Button);
  Back_Button->setFlippedX(true);

  // Waits above the screen; CoinPopupOpen brings it down by 500 to y 978 and CoinPopupClose takes
  // it back. Its z of 1050 keeps it over the pop-up's 1000, and the flying coins at 10000 pass
  // over both.
  Coin_Counter = placed("Coin_panal_Coin.png", {384, 1478});
  addChild(Coin_Counter, 1050);
  Coin_Label = Label::create("10000", "Arial-Black-Bold.ttf", 30);
  Coin_Label->setPosition(70, 38);
  Coin_Label->setHorizontalAlignment(TextHAlignment::Left);
  Coin_Label->setVerticalAlignment(TextVAlignment::Top);
  Coin_Label->setColor(Color3B::white());
  Coin_Label->setBold(true);
  Coin_Label->enableOutline({45, 105, 227, 255}, 2);
  Coin_Label->setString(amount(Total_Coin));
  Coin_Counter->addChild(Coin_Label);

  // By reference, so that the loop fills the member array. All three kinds of flight reuse these
  // sprites, so a flight should have landed before the next one starts.
  for (Sprite*& coin : Flying_Coins) {
    coin = placed("Coin_Thumb.png", kParked);
    coin->setVisible(false);
    addChild(coin, 10000);
  }

  Coin_Particle = ParticleSystem::create("CoinParticle.plist");
  Coin_Particle->setPosition(kParked);
  Coin_Particle->setScale(1);
  // Silent until a resetSystem() call, which follows a move to the place of the burst.
  Coin_Particle->stopSystem();
  addChild(Coin_Particle, 10000);

  Coin_Popup = Layer::create();
  // Placed by its corner like every layer, but grown and shrunk about the screen's centre.
  Coin_Popup->setAnchorPoint({0.5f, 0.5f});
  Coin_Popup->setScale(0);
  Coin_Popup->setPosition(kParked);
  addChild(Coin_Popup, 1000);

  Popup_Dim_Button = popupButton("Black_Tras_Bg_Common_Coin.png", {384, 512});
  // No zoom, so a press does not change the size of the dimmed background. It has no listener of
  // its own.
  Popup_Dim_Button->setZoomScale(0);
  Coin_Popup->addChild(Popup_Dim_Button);
  Popup_Panel = placed("Earned_pop_New.png", {384, 512});
  Coin_Popup->addChild(Popup_Panel);
  Earned_Big_Coin = placed("Earned_Big_Coin_New.png", {450, 550});
  Coin_Popup->addChild(Earned_Big_Coin);
  Earned_Label = Label::create("0", "arial-black.ttf", 30);
  Earned_Label->setPosition(368, 555);
  Earned_Label->setColor(Color3B::white());
  Earned_Label->setBold(true);
  Earned_Label->enableOutline({45, 105, 227, 255}, 2);
  Coin_Popup->addChild(Earned_Label);

  auto onTouch = [this](Ref* sender, ui::TouchEventType type) { OnButtonClickVideoAd(sender, type); };
  Watch_Ad_Button = popupButton("Watch_Ad_Button_Coin.png", {384, 370});
  // The three buttons start with inert tags, which the handler's switch ignores, so a touch during
  // the opening does nothing. CoinPopupOpen arms them.
  Watch_Ad_Button->setTag(kWatchInert);
  Watch_Ad_Button->runAction(Pulse(1.0f, 0.9f, 0.5f));
  Watch_Ad_Button->addTouchEventListener(onTouch);
  Coin_Popup->addChild(Watch_Ad_Button);
  Close_Button = popupButton("Close_pop_Coin.png", {570, 665});
  Close_Button->setTag(kCloseInert);
  Close_Button->addTouchEventListener(onTouch);
  Coin_Popup->addChild(Close_Button);
  No_Button = popupButton("No_1_TextCoin.png", {384, 260});
  No_Button->setScale(0.4f);
  No_Button->setTag(kNoInert);
  No_Button->addTouchEventListener(onTouch);
  Coin_Popup->addChild(No_Button);

  Ad_Button = placed("Ad_Button_UI.png", {6685, 930});
  addChild(Ad_Button, 1001);

  Praise_Dim = placed("ExitTransparent_Bg.png", {384, 512});
  Praise_Dim->setVisible(false);
  Praise_Dim->setOpacity(0);
  addChild(Praise_Dim);
  Praise_Image = placed("ViewEndIMage_1_Quasp.png", {384, 512});
  Praise_Image->setScale(0);
  Praise_Image->setVisible(false);
  addChild(Praise_Image);

  auto* touches = EventListenerTouchOneByOne::create();
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchesBegan(t, e); };
  touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchesMoved(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchesEnded(t, e); };
  touches->onTouchCancelled = touches->onTouchEnded;
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

  // The key listener is added only after 1.5 s; until then the back key does nothing here.
  scheduleOnce([this](float) { EnabledKeyBack(); }, 1.5f, "EnabledKeyBack");
  return true;
}

// --- own buttons and the back key

void coin_panal::pressThen(Sprite* button, void (coin_panal::*action)()) {
  playOnce("button_touch.mp3");
  // The action follows after the 0.6 s press. Until then the button has a running action, which
  // the idle test in onTouchesBegan uses to refuse a second press.
  button->runAction(Sequence::create(JellyPress(), CallFunc::create([this, action] { (this->*action)(); })));
}

bool coin_panal::onTouchesBegan(Touch* touch, Event*) {
  // Button boxes are in the panel's coordinates, so the touch has to be converted before the
  // tests. The chain stops at the first match: one touch presses at most one button.
  Touch_Pos = convertToNodeSpace(touch->location());
  auto hit = [this](const Sprite* button) { return button->boundingBox().containsPoint(Touch_Pos); };
  auto idle = [](const Sprite* button) { return button->numberOfRunningActions() == 0; };
  if (hit(Level_Button) && idle(Level_Button)) {
    pressThen(Level_Button, &coin_panal::Replace_Level);
  } else if (hit(Home_Button) && idle(Home_Button)) {
    pressThen(Home_Button, &coin_panal::Replace_Home);
  } else if (hit(Back_Button) && idle(Back_Button)) {
    pressThen(Back_Button, &coin_panal::Replace_Back);
  } else if (hit(Next_Button) && Next_Button->tag() == -1) {
    // Next pulses for ever and would never count as idle, so its tag does the guarding: -1 means
    // not pressed yet.
    pressThen(Next_Button, &coin_panal::Replace_Next);
    Next_Button->setTag(10);  // answers once
  } else if (hit(More_Button)) {
    // It pulses for ever, so a running action says nothing about a press.
    More_Button->runAction(JellyPress());
    playOnce("button_touch.mp3");
    Vantaro::showMoreApps();
  }
  // Claims the touch even when no button was hit, so that its moves and its end still arrive and
  // update Touch_Pos.
  return true;
}

void coin_panal::onTouchesMoved(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void coin_panal::onTouchesEnded(Touch* touch, Event*) { Touch_Pos = convertToNodeSpace(touch->location()); }

void coin_panal::openExitPopup() {
  // Checked before the pause: a pause with no pop-up to lift it would freeze the game.
  if (!routes::makeExitPopup) {
    eng::logf("routes", "no route to the exit pop-up: nothing opens");
    return;
  }
  // Nothing of the scene stays held under the pop-up. Let go before the pause, so that what the letting go
  // starts stands still with the rest.
  Director& director = Director::instance();
  director.eventDispatcher().cancelTouches(director.runningScene());
  AudioEngine::instance().pauseAll();
  director.pause();
  if (Node* popup = routes::makeExitPopup()) addChild(popup, kExitPopupZ);
}

void coin_panal::Replace_Level() {
  // Asked here and not at the touch, because the back key may have opened the pop-up during the
  // 0.6 s press.
  if (open_check != 0) return;
  openExitPopup();
}

void coin_panal::Replace_Home() { routes::replaceSceneWith(routes::openTitleScreen, "title screen"); }

void coin_panal::EnabledKeyBack() {
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void coin_panal::onKeyReleased(KeyCode key, Event*) {
  if (key != KeyCode::Back) return;
  if (Debounce_Node->numberOfRunningActions() > 0) return;
  if (open_check == 0) openExitPopup();
  // Blocks the back key for 2 s, and with it the coin pop-up's buttons, which look at the same
  // node.
  Debounce_Node->runAction(DelayTime::create(2.0f));
}

// --- praise

void coin_panal::ViewCompleteText() {
  // Counted 1 to 5; anything out of range (a stray value of the global) starts the cycle again.
  if (ViewCompleteText_Count > 4 || ViewCompleteText_Count < 0) ViewCompleteText_Count = 0;
  // A count of 4 becomes 5; the next call finds 5, goes back to 0 and shows picture 1.
  ++ViewCompleteText_Count;
  EndName = numbered("ProcessNumber%dEnd", whichChores);
  logf("coin_panal", "ViewCompleteText_Count-->%d", ViewCompleteText_Count);

  Praise_Image->setPicture(numbered("ViewEndIMage_%d_Quasp.png", ViewCompleteText_Count));
  // Shrinks back to 0 only once hidden, so that the next praise can grow from nothing again.
  Praise_Image->runAction(Sequence::create(Show::create(), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)),
                                           PraiseJelly(), DelayTime::create(1.0f), Hide::create(),
                                           ScaleTo::create(0.1f, 0)));
  // Timed to end with the picture: 0.5 + 1.2 + 0.5 = 2.2 s here, against 0.5 + 0.6 + 1.0 + 0.1 =
  // 2.2 s above.
  Praise_Dim->runAction(Sequence::create(Show::create(), FadeIn::create(0.5f), DelayTime::create(1.2f),
                                         FadeOut::create(0.5f)));
  playOnce(numbered("ViewEndSD_%d_Quasp.mp3", ViewCompleteText_Count));
}

// --- coin pop-up

void coin_panal::CoinPopupOpen() {
  Coin_Counter->runAction(EaseBackOut::create(MoveBy::create(0.5f, {0, -500})));
  Coin_Popup->runAction(Sequence::create(
      Place::create({0, 0}), sound("pop_up_open.mp3"), EaseBackOut::create(ScaleTo::create(1.0f, 1.0f)),
      DelayTime::create(0.1f), CallFunc::create([this] {
        Coin_Particle->setPosition(kBigCoinPoint);
        Coin_Particle->resetSystem();
        playOnce("score_coin_star.mp3");
        Earned_Label->setString(amount(Earned_Amount));
        Earned_Label->runAction(PraiseJelly());
        Earned_Big_Coin->runAction(PraiseJelly());
        // Armed only now, 1.1 s after the call, when the pop-up stands at full size.
        Watch_Ad_Button->setTag(kWatchArmed);
        Close_Button->setTag(kCloseArmed);
        No_Button->setTag(kNoArmed);
        // Opens one offer. It ends either with settle() when the reward arrives or with cancel()
        // when the pop-up is closed.
        Video_Offer.offerOne();
      })));
}

void coin_panal::OnButtonClickVideoAd(Ref* sender, ui::TouchEventType type) {
  if (type != ui::TouchEventType::Ended) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  Last_Tag = button->tag();
  if (Debounce_Node->numberOfRunningActions() > 0) return;
  // Any press that gets this far, even on an inert button, blocks the next one for 1 s.
  Debounce_Node->runAction(DelayTime::create(1.0f));
  switch (Last_Tag) {
    case kWatchArmed:
      playOnce("button_touch.mp3");
      // Registered before the video is asked for, so that its reward finds this panel.
      Vantaro::setVantaroRewardListener(this);
      Vantaro::showRewardAds();
      break;
    case kCloseArmed:
    case kNoArmed:
      // Disarmed before the payout, so that no later press can pay a second time. Close and No do
      // the same: both pay the earned coins.
      Watch_Ad_Button->setTag(kDisarmed);
      Close_Button->setTag(kDisarmed);
      No_Button->setTag(kDisarmed);
      // A reward that arrives after this is refused by settle().
      Video_Offer.cancel();
      playOnce("button_touch.mp3");
      // Ten coins add 10 x 50 = 500 to the balance, or 10 x 100 = 1000 once a video was watched.
      Coin_Increase(kCounterPoint, 10);
      // The last of ten coins leaves after 10 x 0.15 = 1.5 s and flies for 0.5 s, so all have
      // landed at 2.0 s and the closing starts 0.3 s later.
      scheduleOnce([this](float) { CoinPopupClose(); }, 2.3f, "CoinPopupClose");
      break;
    default:
      break;
  }
}

void coin_panal::onUserEarnedReward() {
  // One video pays once, and only into a pop-up that still offers it.
  if (!Video_Offer.settle("coin_panal")) return;
  CoinGiveToUser();
  // Nothing can be pressed while the reward coins fly: a payout now would use the same sprites and
  // still count single shares. CoinGiveToUser arms Close and No again after 2.3 s, but not Watch,
  // so the video is offered once.
  Watch_Ad_Button->setTag(kDisarmed);
  Close_Button->setTag(kDisarmed);
  No_Button->setTag(kDisarmed);
}

void coin_panal::CoinGiveToUser() {
  // Changes only the amount shown in the pop-up. The balance gets the doubled sum later, when
  // Close or No is pressed.
  CoinAction_Reward(kBigCoinPoint, 10);
  runAction(Sequence::create(DelayTime::create(2.3f), CallFunc::create([this] {
                               Coin_Particle->setPosition(kBigCoinPoint);
                               Coin_Particle->resetSystem();
                               playOnce("score_coin_star.mp3");
                               // Set only after the reward coins have landed; from here on each
                               // payout coin is worth 100.
                               DoubleCoinCheck = true;
                               Doubled_Here = true;
                               Close_Button->setTag(kCloseArmed);
                               No_Button->setTag(kNoArmed);
                             })));
}

void coin_panal::CoinPopupClose() {
  // The payout coins have landed by now, so none of them still needs the doubled share.
  DoubleCoinCheck = false;
  Coin_Popup->runAction(Sequence::create(
      CallFunc::create([this] {
        Coin_Particle->setPosition(kCounterPoint);
        Coin_Particle->resetSystem();
        playOnce("score_coin_star.mp3");
      }),
      sound("pop_up_open.mp3"), EaseBackIn::create(ScaleTo::create(1.0f, 0)), Place::create(kParked),
      DelayTime::create(0.5f), CallFunc::create([this] {
        // Runs on the counter by itself for 0.3 s, within the 0.5 s wait that follows, so the
        // counter is gone before the scene changes.
        Coin_Counter->runAction(EaseBackIn::create(MoveBy::create(0.3f, {0, 500})));
      }),
      DelayTime::create(0.5f), CallFunc::create([this] {
        routes::replaceSceneWith(routes::openDecorationScreen, "decoration screen");
        DoubleCoinCheck = false;
        Watch_Ad_Button->setTag(kWatchArmed);
        Close_Button->setTag(kCloseArmed);
        No_Button->setTag(kNoArmed);
      })));
}

// --- coin flights

Sprite* coin_panal::makeCoin(int i, Vec2 from) {
  // Takes a coin from the pool instead of creating one. The index must be below the pool's size,
  // which coinsToFly() ensures for the callers. The coin stays hidden until its own delay is over.
  Sprite* coin = Flying_Coins[i];
  coin->setPosition(from);
  coin->setVisible(false);
  return coin;
}

void coin_panal::Coin_Increase(Vec2 target, int count) {
  const int n = coinsToFly(count);
  // Read again for each coin as it leaves and as it lands, so the flag must not change during the
  // flight, or the labels would part from the stored sum.
  const int share = DoubleCoinCheck ? kDoubledPayoutCoin : kPayoutCoin;
  storeBalanceMove(static_cast<long long>(n) * share);
  // Each coin takes its share off the pop-up's amount when it leaves and adds it to the counter
  // when it lands.
  for (int i = 0; i < n; ++i) {
    makeCoin(i, kBigCoinPoint)
        ->runAction(Sequence::create(
            DelayTime::create((i + 1) * kCoinGap), Show::create(), CallFunc::create([this] { CoinValue_MinusEarn(); }),
            sound("HO_Coin Collect.mp3"),
            Spawn::create(ScaleTo::create(0.5f, 1.0f), RotateBy::create(0.5f, 2160), MoveTo::create(0.5f, target)),
            CallFunc::create([this] { CoinValue_Plus(); }), Hide::create()));
  }
}

void coin_panal::Coin_Reduce(Vec2 target, int count) {
  const int n = coinsToFly(count);
  // CoinValue_Minus reads Coin_Set again at each landing, so the tier must stay until the last
  // coin is down: for five coins 5 x 0.15 + 0.15 = 0.9 s.
  const int share = CoinSharePerPurchaseCoin(Coin_Set);
  // No floor: the shop compares the balance with the price before it buys.
  storeBalanceMove(-static_cast<long long>(n) * share);
  for (int i = 0; i < n; ++i) {
    makeCoin(i, kCounterPoint)
        ->runAction(Sequence::create(DelayTime::create((i + 1) * kCoinGap), Show::create(),
                                     sound("HO_Coin Collect.mp3"), MoveTo::create(0.15f, target),
                                     CallFunc::create([this] { CoinValue_Minus(); }), Hide::create()));
  }
}

void coin_panal::CoinAction_Reward(Vec2 target, int count) {
  // Unlike the other two flights this one stores nothing; each landing adds 50 to the pop-up's
  // amount.
  for (int i = 0, n = coinsToFly(count); i < n; ++i) {
    makeCoin(i, kWatchPoint)
        ->runAction(Sequence::create(
            DelayTime::create((i + 1) * kCoinGap), Show::create(), sound("HO_Coin Collect.mp3"),
            Spawn::create(ScaleTo::create(0.5f, 1.0f), RotateBy::create(0.5f, 2160), MoveTo::create(0.5f, target)),
            CallFunc::create([this] { CoinValuePlus_By_Reward(); }), Hide::create()));
  }
}

// The whole move is stored at once, before any coin flies, so a kill mid-flight neither loses nor doubles it. It
// starts from the stored balance, so flights that overlap never lose each other's share.
void coin_panal::storeBalanceMove(long long delta) {
  if (delta == 0) return;
  SettingsStore& store = SettingsStore::instance();
  Total_Coin = movedBalance(store.getInt(kBalanceKey, 0), delta);
  store.setInt(kBalanceKey, Total_Coin);
  // Written out at once rather than left for a later save.
  store.flush();
}

// A landing coin moves the counter one share towards the stored balance, never past it.
void coin_panal::countShownCoins(int share) {
  // With 950 shown, 1000 stored and a share of 100, the counter stops at 1000. Downwards, 1200
  // with a share of 300 also stops at 1000. When both are equal it stays, so surplus landings do
  // no harm.
  if (Shown_Coin < Total_Coin) Shown_Coin = std::min(movedBalance(Shown_Coin, share), Total_Coin);
  else Shown_Coin = std::max(movedBalance(Shown_Coin, -static_cast<long long>(share)), Total_Coin);
  Coin_Label->setString(amount(Shown_Coin));
}

void coin_panal::CoinValue_Plus() { countShownCoins(DoubleCoinCheck ? kDoubledPayoutCoin : kPayoutCoin); }

void coin_panal::CoinValue_Minus() { countShownCoins(CoinSharePerPurchaseCoin(Coin_Set)); }

void coin_panal::CoinValuePlus_By_Reward() {
  Earned_Amount += kPayoutCoin;
  Earned_Label->setString(amount(Earned_Amount));
}

void coin_panal::CoinValue_MinusEarn() {
  // Must use the same share as Coin_Increase, or the amount would not reach 0 with the last coin.
  Earned_Amount -= DoubleCoinCheck ? kDoubledPayoutCoin : kPayoutCoin;
  Earned_Label->setString(amount(Earned_Amount));
}

// --- kept from the game, called by nothing

void coin_panal::Tap_Sound() { playOnce("button_touch.mp3"); }

void coin_panal::Start_Vocal() { playOnce(""); }

void coin_panal::Enter_Next_Btn() { Next_Button->setPosition(317, 951); }

void coin_panal::Enter_Next_Btn_Pos(Vec2 p) { Next_Button->setPosition(p); }

void coin_panal::Exit_Next_Btn() {
  // The endless pulse has to stop first, or it would scale the button up again.
  Next_Button->stopAllActions();
  Next_Button->setScale(0);
  Next_Button->setPosition(kParked);
}

void coin_panal::generate_random(int n) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  for (int k = 1; k <= n; ++k) Shuffle_Numbers.push_back(k);
  std::mt19937 engine(static_cast<unsigned>(std::rand()));
  std::shuffle(Shuffle_Numbers.begin(), Shuffle_Numbers.end(), engine);
  for (size_t k = 0; k < Shuffle_Numbers.size(); ++k) {
    // Position k swaps with itself or a later one: with five numbers and k = 3, left is 2 and the
    // partner is 3 or 4. It never falls below 1, so the remainder is defined.
    size_t left = Shuffle_Numbers.size() - k;
    std::swap(Shuffle_Numbers[k], Shuffle_Numbers[k + static_cast<size_t>(std::rand()) % left]);
  }
  // The array holds four numbers from index 1.
  int copied = std::min({n, 4, static_cast<int>(Shuffle_Numbers.size())});
  for (int k = 0; k < copied; ++k) {
    random_no_Object[k + 1] = Shuffle_Numbers[k];
    logf("coin_panal", "random_no_Object %d", random_no_Object[k + 1]);
  }
}

void coin_panal::OpacityManage(float a, float b, float c, Node* node, bool up) {
  Opacity_Ratio = a / b;
  // With a = 200, b = 50 and c = 5 the ratio is 4 and the step 100 / 4 / 5 = 5. Neither b nor c
  // may be 0.
  Opacity_Step = 100 / (a / b) / c;
  // Each call moves the node by one unit of opacity, whatever the step. A null node still gets the
  // two values above computed.
  if (node) node->setOpacityClamped(node->opacity() + (up ? 1.0f : -1.0f));
}
