// The frame of the Process chore scene: creation, the build order of init, the overlay globals and the helpers
// that every chore section and opener shares.
#include <new>

#include "game/globals.h"
#include "game/screen.h"
#include "chores/kit/chore_screen.h"
#include "chores/kit/layout.h"
#include "chores/kit/tool_travel.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/touch_routes.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_stages.h"
#include "decoration/chore_routes.h"
#include "engine/actions/actions.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"

using namespace eng;

// Builds the scene once and hands it over ready to play. init lays down the background, panel,
// flash and probes, runs every section in kSections whichever chore was picked, connects touches
// and the back key, and ends with LevelOpen. The sections only create and place nodes, keeping
// them in members that the hints and play code read later. Busy_Flag and Stage carry the state
// between steps: init raises the flag, and Wait_At lowers it while naming the stage to wait at.
coin_panal* CoinPanal_Chores_Process = nullptr;
Hand_Indication* HandIndication_Chores_Process = nullptr;

namespace {

using kit::kParked;
// Must stay above what the sections add straight to the scene; the sparkles of the item chores,
// for example, stand at 10.
constexpr int kOverlayZ = 100;  // the hint overlay and the frame's nodes above the chores
// Above the white flash at 100, so the coin panel stays visible even when the flash is opaque.
constexpr int kCoinPanelZ = 200;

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
// The extra one is Build_Hint_Arrows, which has no stage row. Only the counts are compared, so two
// swapped sections still compile.
static_assert(std::size(kSections) == std::size(process_stage::kStageTable) + 1, "one section per chore");

}  // namespace

Scene* Chores_Process::createScene() { return makeScreenScene<Chores_Process>("Chores_Process"); }

namespace {
const Chore_Scene_Registration kRoute{"Chores_Process", &Chores_Process::createScene};
}  // namespace

Chores_Process* Chores_Process::create() { return eng::createAutoreleased<Chores_Process>(); }

bool Chores_Process::init() {
  if (!Layer::init()) return false;
  // Dozens of the chores' emitters share a few description files.
  const kit::Description_Memo descriptions;

  Overlays.mount(this, {.coin_z = kCoinPanelZ, .hand_z = kOverlayZ, .coin_first = true});
  Loops.track(Rub_Sound_Id);
  Loops.track(Loop_Sound_Id_P182);
  Loops.track(Loop_Sound_Id_P183);

  kit::Open_Chore_Screen(this);

  // Raised before anything can be touched; Wait_At sets it back to 0.
  Busy_Flag = 1;

  // The chore number follows a fixed 0 with no zeros of its own: 01, 010, 0105, 0183.
  Background = Sprite::create("process_01_bg_Quasp.png");
  Background->setPosition(384, 512);
  Background->setScale(1);
  addChild(Background, 0);
  // whichChores is read here, so it must hold the chore's number before the scene is created.
  Background->setPicture(kit::numbered("process_0%d_bg_Quasp.png", whichChores));

  // The progress panel waits 500 above its shown place (370, 988).
  const kit::Progress_Nodes panel = kit::buildProgressPanel(this, {.at = {370, 1488}, .z = kOverlayZ});
  Progress_Back = panel.back;
  Progress_Bar = panel.bar;
  Progress_Box = panel.box;
  Percent_Label = panel.label;

  End_Particle = kit::endBurst(this, 2.0f, kOverlayZ);

  // (512, 384), not the centre: the flash is the landscape picture's size.
  White_Flash = Sprite::create("White_Screen_quasp_1024.png");
  White_Flash->setPosition(512, 384);
  White_Flash->setScale(1);
  // Transparent but still visible as a node, so raising the opacity is enough to show it.
  White_Flash->setOpacity(0);
  addChild(White_Flash, kOverlayZ);

  Tool_Probe = kit::probe("CloseSelected.png");
  addChild(Tool_Probe, kOverlayZ);
  Second_Tool_Probe = kit::probe("CloseSelected.png");
  addChild(Second_Tool_Probe, kOverlayZ);

  Sound_Throttle_Node = Sprite::create("pointing.png");
  Sound_Throttle_Node->setPosition(kParked);
  Sound_Throttle_Node->setScale(1);
  Sound_Throttle_Node->setAnchorPoint({0.5f, 0.9f});
  addChild(Sound_Throttle_Node, kOverlayZ);

  // Nodes of equal z draw in the order they were added, so reordering the table changes what
  // covers what. It also has to finish before LevelOpen, which may then count on every chore's
  // nodes.
  for (auto section : kSections) (this->*section)();

  // The act callback gets no Touch, so Route_Touch has to work from what the scene already holds,
  // such as what Record_Touch kept.
  kit::wireTouches(this, {.record = [this](kit::Touch_Phase phase, Touch* touch) { Record_Touch(phase, touch); },
                          .gate = [this](kit::Touch_Phase phase) { return Touch_Open(phase); },
                          .act = [this](kit::Touch_Phase phase) { Route_Touch(phase); }});
  // The handler captures this, so the listener is registered against this layer and not on its
  // own.
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

  LevelOpen();
  return true;
}

// Fills slots 1 to 15, the same range ArrowEffect and AllArrowHide accept; slot 0 is left alone.
// The arrows start hidden and parked, the state AllArrowHide returns them to.
void Chores_Process::Build_Hint_Arrows() {
  for (int k = 1; k <= 15; ++k) {
    Sprite* arrow = Sprite::create("errow_QJ.png");
    arrow->setPosition(kParked);
    arrow->setScale(1);
    arrow->setVisible(false);
    // The arrow is placed and turned about the middle of its bottom edge. For a key at (300, 400)
    // HandMethod adds (50, 0), so that edge sits at (350, 400) and bobs to x 360 and back.
    arrow->setAnchorPoint({0.5f, 0});
    // A child of the scene, not of chore 2's layer, so a key's position fits its arrow only while
    // that layer stands at the origin.
    addChild(arrow, 0);
    Hint_Arrows[k] = arrow;
  }
}

// Stores the stage unchecked, so the caller must pass one that the current chore knows.
void Chores_Process::Wait_At(int stage) {
  Busy_Flag = 0;
  Stage = stage;
}
