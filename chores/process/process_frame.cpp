// The frame of the Process chore scene: creation, the build order of init, the overlay globals and the helpers
// that every chore section and opener shares.
#include <cstdio>
#include <new>

#include "app/chores_application.h"
#include "app/globals.h"
#include "app/screen.h"
#include "chores/process/chores_process.h"
#include "decoration/chore_routes.h"
#include "engine/actions/actions.h"
#include "engine/analytics/analytics.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/resources/texture.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"
#include "services/vantaro.h"

using namespace eng;

coin_panal* CoinPanal_Chores_Process = nullptr;
Hand_Indication* HandIndication_Chores_Process = nullptr;

namespace {

constexpr Vec2 kParked{10000, 10000};
constexpr int kOverlayZ = 100;  // the hint overlay and the frame's nodes above the chores
constexpr int kCoinPanelZ = 200;
constexpr Color3B kPercentColour{152, 70, 66};

// The chore sections in the scene's chore order; the frame's hint arrows come right after chore 2.
constexpr void (Chores_Process::*kSections[])() = {
    &Chores_Process::Build_Chore_1,   &Chores_Process::Build_Chore_2,   &Chores_Process::Build_Hint_Arrows,
    &Chores_Process::Build_Chore_3,   &Chores_Process::Build_Chore_4,   &Chores_Process::Build_Chore_5,
    &Chores_Process::Build_Chore_6,   &Chores_Process::Build_Chore_7,   &Chores_Process::Build_Chore_8,
    &Chores_Process::Build_Chore_9,   &Chores_Process::Build_Chore_10,  &Chores_Process::Build_Chore_105,
    &Chores_Process::Build_Chore_106, &Chores_Process::Build_Chore_107, &Chores_Process::Build_Chore_108,
    &Chores_Process::Build_Chore_109, &Chores_Process::Build_Chore_110, &Chores_Process::Build_Chore_111,
    &Chores_Process::Build_Chore_112, &Chores_Process::Build_Chore_113, &Chores_Process::Build_Chore_114,
    &Chores_Process::Build_Chore_115, &Chores_Process::Build_Chore_116, &Chores_Process::Build_Chore_117,
    &Chores_Process::Build_Chore_118, &Chores_Process::Build_Chore_119, &Chores_Process::Build_Chore_120,
    &Chores_Process::Build_Chore_121, &Chores_Process::Build_Chore_168, &Chores_Process::Build_Chore_169,
    &Chores_Process::Build_Chore_170, &Chores_Process::Build_Chore_171, &Chores_Process::Build_Chore_172,
    &Chores_Process::Build_Chore_173, &Chores_Process::Build_Chore_174, &Chores_Process::Build_Chore_175,
    &Chores_Process::Build_Chore_176, &Chores_Process::Build_Chore_177, &Chores_Process::Build_Chore_178,
    &Chores_Process::Build_Chore_179, &Chores_Process::Build_Chore_180, &Chores_Process::Build_Chore_181,
    &Chores_Process::Build_Chore_182, &Chores_Process::Build_Chore_183,
};

std::string withChore(const char* format) {
  char text[48];
  std::snprintf(text, sizeof text, format, whichChores);
  return text;
}

Sprite* makeProbe() {
  Sprite* probe = Sprite::create("CloseSelected.png");
  probe->setPosition(kParked);
  probe->setScale(1);
  probe->setVisible(false);
  return probe;
}

}  // namespace

Scene* Chores_Process::createScene() { return makeScreenScene<Chores_Process>("Chores_Process"); }

namespace {
const Chore_Scene_Registration kRoute{"Chores_Process", &Chores_Process::createScene};
}  // namespace

Chores_Process* Chores_Process::create() {
  auto* layer = new (std::nothrow) Chores_Process();
  if (!layer) return nullptr;
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

Chores_Process::~Chores_Process() {
  // Mend: the overlay globals never outlive this scene; a newer scene's own values are left alone.
  if (Own_Coin_Panel && CoinPanal_Chores_Process == Own_Coin_Panel) CoinPanal_Chores_Process = nullptr;
  if (Own_Hand_Indication && HandIndication_Chores_Process == Own_Hand_Indication)
    HandIndication_Chores_Process = nullptr;
}

bool Chores_Process::init() {
  if (!Layer::init()) return false;

  // The scene loads a large set of pictures: start from an empty cache.
  TextureCache::instance().removeAllTextures();
  TextureCache::instance().removeUnusedTextures();

  Own_Coin_Panel = coin_panal::create();
  CoinPanal_Chores_Process = Own_Coin_Panel;
  if (Own_Coin_Panel) addChild(Own_Coin_Panel, kCoinPanelZ);
  Own_Hand_Indication = Hand_Indication::Mount(this, kOverlayZ, &HandIndication_Chores_Process);

  viewScale(this);
  Vantaro::removeVantaroRewardListener();
  Vantaro::showBannerAdsTop();
  Vantaro::hideIconAd();

  const std::string screen = withChore("ProcessNumber%d");
  Analytics::instance().setCurrentScreen(screen, screen);
  Analytics::instance().logEvent(withChore("ProcessNumber%dStart"));
  ExitName = withChore("ProcessNumber%dExit");

  Busy_Flag = 1;

  // The chore number follows a fixed 0 with no zeros of its own: 01, 010, 0105, 0183.
  Background = Sprite::create("process_01_bg_Quasp.png");
  Background->setPosition(384, 512);
  Background->setScale(1);
  addChild(Background, 0);
  Background->setPicture(withChore("process_0%d_bg_Quasp.png"));

  // The progress panel waits 500 above its shown place (370, 988).
  Progress_Back = Sprite::create("Back_Prosses_Prog.png");
  Progress_Back->setPosition(370, 1488);
  Progress_Back->setScale(1);
  addChild(Progress_Back, kOverlayZ);

  Progress_Bar = ProgressSprite::create(Sprite::create("Fill_Prosses_Prog.png"));
  Progress_Bar->setType(ProgressType::Bar);
  Progress_Bar->setMidpoint({0, 1});
  Progress_Bar->setBarChangeRate({1, 0});
  const Size back = Progress_Back->contentSize();
  Progress_Bar->setPosition(back.width / 2, back.height / 2);
  Progress_Bar->setPercentage(0);
  Progress_Back->addChild(Progress_Bar);

  Progress_Box = Sprite::create("Box_Dawn.png");
  Progress_Box->setPosition(255, -15);
  Progress_Box->setScale(1);
  Progress_Back->addChild(Progress_Box);

  Percent_Label = Label::create("0%", "Cheese Toast.ttf", 30);
  Percent_Label->setHorizontalAlignment(TextHAlignment::Left);
  Percent_Label->setVerticalAlignment(TextVAlignment::Top);
  Percent_Label->setPosition(255, -12);
  Percent_Label->setColor(kPercentColour);
  Percent_Label->setBold(true);
  Progress_Back->addChild(Percent_Label);

  End_Particle = ParticleSystem::create("View_End.plist");
  End_Particle->setPosition(384, 512);
  End_Particle->setScale(1);
  End_Particle->setDuration(2.0f);
  End_Particle->stopSystem();
  addChild(End_Particle, kOverlayZ);

  // (512, 384), not the centre: the flash is the landscape picture's size.
  White_Flash = Sprite::create("White_Screen_quasp_1024.png");
  White_Flash->setPosition(512, 384);
  White_Flash->setScale(1);
  White_Flash->setOpacity(0);
  addChild(White_Flash, kOverlayZ);

  Tool_Probe = makeProbe();
  addChild(Tool_Probe, kOverlayZ);
  Second_Tool_Probe = makeProbe();
  addChild(Second_Tool_Probe, kOverlayZ);

  Sound_Throttle_Node = Sprite::create("pointing.png");
  Sound_Throttle_Node->setPosition(kParked);
  Sound_Throttle_Node->setScale(1);
  Sound_Throttle_Node->setAnchorPoint({0.5f, 0.9f});
  addChild(Sound_Throttle_Node, kOverlayZ);

  for (auto section : kSections) (this->*section)();

  auto* touches = EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  // Mend: a cancelled touch ends like a lifted one, so a held tool never stays held with its sounds running.
  touches->onTouchCancelled = touches->onTouchEnded;
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

  LevelOpen();
  return true;
}

void Chores_Process::Build_Hint_Arrows() {
  for (int k = 1; k <= 15; ++k) {
    Sprite* arrow = Sprite::create("errow_QJ.png");
    arrow->setPosition(kParked);
    arrow->setScale(1);
    arrow->setVisible(false);
    arrow->setAnchorPoint({0.5f, 0});
    addChild(arrow, 0);
    Hint_Arrows[k] = arrow;
  }
}

Layer* Chores_Process::Make_Chore_Layer() {
  Layer* layer = Layer::create();
  layer->setPosition(kParked);
  layer->setScale(0);
  addChild(layer, 0);
  return layer;
}

void Chores_Process::Show_Chore_Layer(Layer* layer) {
  layer->setPosition(0, 0);
  layer->setScale(1);
}

void Chores_Process::Slide_In(Node* node, std::function<void()> arrival, Vec2 by) {
  node->runAction(Sequence::create(
      Spawn::create(EaseBackOut::create(MoveBy::create(1.0f, by)),
                    CallFunc::create([] { AudioEngine::instance().play("ToolCome.mp3", false, 1.0f); })),
      arrival ? CallFunc::create(std::move(arrival)) : nullptr));
}

void Chores_Process::Wait_At(int stage) {
  Busy_Flag = 0;
  Stage = stage;
}
