// The frame of the Ombrix chore scene: creation, the set-up order, the touch skeleton that hands each phase to
// the built chore's block, the common pick-up and release, the sparkle and the completion steps.
// Relies on the chore kit, the coin panel, the hint overlay and the demo scene.
#include <iterator>
#include <string>

#include "app/demo_class.h"
#include "game/globals.h"
#include "game/screen.h"
#include "chores/kit/chore_screen.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/kit/touch_routes.h"
#include "chores/ombrix/chores_ombrix.h"
#include "decoration/chore_routes.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/resources/texture.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace ombrix_stage;

// Runs one chore scene whose behaviour is picked by whichChores. A table row supplies the member
// functions that build the chore and answer each touch phase, while the shared nodes, hint, sounds
// and ending are handled here. A touch is first stored as positions, then routed to the row's
// function. Stage and Busy_Flag carry the state between them: a tool is taken only when Stage is
// waiting and Busy_Flag is 0, and a finished chore sets Stage to done. Completion then runs on
// timers, from clearing the panel to opening the coin popup.
coin_panal* CoinPanal_Chores_ombrix = nullptr;
Hand_Indication* HandIndication_Chores_ombrix = nullptr;

namespace {

using C = Chores_ombrix;
// Burst, overlays and probe share this layer, above the background and the progress panel, which
// are at 0.
constexpr int kFrameZ = 100;
constexpr Vec2 kPanelShown{360, 988};
constexpr Vec2 kPanelParked{360, 1480};
constexpr Vec2 kPanelPutAway{384, 1488};

// The blocks of one chore; a chore without a row builds nothing and takes no touch.
struct Chore_Blocks {
  // The short rows in the table fill the fields by position, so the order chore, build, pick_up,
  // move, release must stay as it is.
  int chore;
  void (C::*build)(int chore) = nullptr;
  // The chore's own pick-up; null: the common pick-up of `tool`, with the panel or without.
  void (C::*pick_up)(int chore) = nullptr;
  // Route_Touch calls move and release without a null check, so a row has to set both, and build
  // as well.
  void (C::*move)(int chore) = nullptr;
  void (C::*release)(int chore) = nullptr;
  int arrival = 0;  // the arrival move the set-up starts; 0: the chore starts its own
  // Required whenever pick_up is null, because Route_Touch then reads the tool through this
  // pointer. Rows with their own pick_up leave it null.
  Sprite* C::*tool = nullptr;
  bool panel = false;
  Sprite* C::*in_use = nullptr;  // the tool's in-use picture; null: none
};

// One function may serve several chores and receives the chore number to tell them apart:
// Rub_Build runs for 36, 89 and 104 alike.
constexpr Chore_Blocks kChores[] = {
    {36, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {.chore = 37, .build = &C::Jigsaw_Build, .pick_up = &C::Place_Pick_Up, .move = &C::Place_Move,
     .release = &C::Place_Release, .arrival = 1},
    {.chore = 38, .build = &C::Stones_Build, .move = &C::Stones_Move, .release = &C::Stones_Release,
     .tool = &C::Hammer_P38, .panel = true},
    {39, &C::Snow_Build, &C::Snow_Pick_Up, &C::Snow_Move, &C::Snow_Release},
    {40, &C::Vacuum_Build, &C::Vacuum_Pick_Up, &C::Vacuum_Move, &C::Vacuum_Release},
    {41, &C::Tiles_Build, &C::Tiles_Pick_Up, &C::Tiles_Move, &C::Tiles_Release},
    {42, &C::Sort_Build, &C::Place_Pick_Up, &C::Place_Move, &C::Place_Release},
    {.chore = 43, .build = &C::Blow_Build, .move = &C::Blow_Move, .release = &C::Blow_Release,
     .tool = &C::Leaf_Blower_P43},
    {44, &C::Catch_Build, &C::Catch_Pick_Up, &C::Catch_Move, &C::Catch_Release},
    {45, &C::Catch_Build, &C::Catch_Pick_Up, &C::Catch_Move, &C::Catch_Release},
    {89, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {90, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {91, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {.chore = 92, .build = &C::Grate_Build, .move = &C::Grate_Move, .release = &C::Grate_Release,
     .tool = &C::Cheese_P92, .panel = true},
    {93, &C::Catch_Build, &C::Catch_Pick_Up, &C::Catch_Move, &C::Catch_Release},
    {94, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {.chore = 95, .build = &C::Sew_Build, .move = &C::Sew_Move, .release = &C::Sew_Release,
     .tool = &C::Needle_P95, .panel = true},
    {96, &C::Glue_Build, &C::Glue_Pick_Up, &C::Glue_Move, &C::Glue_Release},
    {97, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {98, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {99, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {100, &C::Place_Build, &C::Place_Pick_Up, &C::Place_Move, &C::Place_Release},
    {.chore = 101, .build = &C::Spread_Build, .move = &C::Spread_Move, .release = &C::Spread_Release,
     .tool = &C::Tool_Thumb_P101, .in_use = &C::Tool_Use_P101},
    {102, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
    {103, &C::Place_Build, &C::Place_Pick_Up, &C::Place_Move, &C::Place_Release},
    {104, &C::Rub_Build, &C::Rub_Pick_Up, &C::Rub_Move, &C::Rub_Release},
};

// Null when the chore has no row; both callers test for that before using the result.
const Chore_Blocks* blocksOf(int chore) { return kit::rowOf(kChores, chore); }

// Constructed during static initialisation, so the scene's name is paired with its factory before
// any scene is asked for.
const Chore_Scene_Registration kRoute{"Chores_ombrix", &Chores_ombrix::createScene};

}  // namespace

Scene* Chores_ombrix::createScene() { return makeScreenScene<Chores_ombrix>("Chores_ombrix"); }

Chores_ombrix* Chores_ombrix::create() { return createAutoreleased<Chores_ombrix>(); }

// The order matters: textures are cleared before any sprite is made here, and the shared nodes
// exist before the chore's build runs and before touches are wired. A false from Layer::init ends
// it with nothing built.
bool Chores_ombrix::init() {
  if (!Layer::init()) return false;

  kit::Open_Chore_Screen(this);

  // The scene loads its own pictures: start from an empty cache.
  TextureCache::instance().removeAllTextures();
  TextureCache::instance().removeUnusedTextures();

  Overlays.mount(this, {.coin_z = kFrameZ, .hand_z = kFrameZ, .coin_first = true});
  // Tracked loop ids are the ones onExit silences through stopAll; a new looping sound needs its
  // id listed here too.
  Loops.track(Rub_Sound_Id);
  Loops.track(Loop_Sound_Id_P36);
  Loops.track(Loop_Sound_Id_P44);
  Loops.track(Loop_Sound_Id_P45);
  Loops.track(Wash_Sound_Id_P100);

  Background = kit::sprite("Bg_p36.png", {384, 512});
  addChild(Background, 0);
  // The sprite is created with chore 36's picture, then switched to the current chore's, so chore
  // 43 shows Bg_p43.png.
  Background->setPicture(kit::numbered("Bg_p%d.png", whichChores));

  // Built parked, with the panel's nodes kept in members; it moves into view at the first pick-up
  // that asks for it.
  const kit::Progress_Nodes panel = kit::buildProgressPanel(this, {.at = kPanelParked, .z = 0});
  Progress_Back = panel.back;
  Progress_Bar = panel.bar;
  Progress_Box = panel.box;
  Percent_Label = panel.label;

  End_Particle = kit::endBurst(this, 2.0f, kFrameZ);

  Tool_Probe = kit::probe("CloseSelected.png");
  addChild(Tool_Probe, kFrameZ);

  // Gives the throttled rub sound a node to work on; Stop_Work passes the same node and
  // Rub_Sound_Id to end it.
  Sound_Throttle_Node = kit::sprite("CloseSelected.png", kit::kParked);
  Sound_Throttle_Node->setAnchorPoint({0.5f, 0.9f});
  addChild(Sound_Throttle_Node, kFrameZ);

  const Chore_Blocks* row = blocksOf(whichChores);
  if (row) (this->*(row->build))(row->chore);

  kit::wireTouches(this, {.record = [this](kit::Touch_Phase phase, Touch* touch) { Record_Touch(phase, touch); },
                          .act = [this](kit::Touch_Phase phase) { Route_Touch(phase); }});
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

  // Runs after the build, since the arriving tool must exist by then. Of the rows, only chore 37
  // sets it.
  if (row && row->arrival) ToolCome(row->arrival);
  return true;
}

void Chores_ombrix::onExit() {
  // The loops this scene started do not outlive it; the music is not ours to stop.
  Loops.stopAll();
  Layer::onExit();
}

// Touch_Pos is in this layer's space and Touch_Gl_Pos stays in world space. The current and
// previous points are refreshed on moves only, so in other phases they hold values from an earlier
// move.
void Chores_ombrix::Record_Touch(kit::Touch_Phase phase, Touch* touch) {
  Touch_Pos = convertToNodeSpace(touch->location());
  Touch_Gl_Pos = touch->location();
  if (phase != kit::Touch_Phase::Moved) return;
  Vec2 cur = touch->location();
  Vec2 prev = touch->previousLocation();
  // Both ends get the same shift, so the stroke is displaced sideways but keeps its length and
  // direction.
  cur.x += Touch_Line_Shift_X;
  prev.x += Touch_Line_Shift_X;
  Cur_Touch_Pos = convertToNodeSpace(cur);
  Prev_Touch_Pos = convertToNodeSpace(prev);
}

// Needs Record_Touch to have run for the same touch, because the button test and Pick_Up read
// Touch_Pos.
void Chores_ombrix::Route_Touch(kit::Touch_Phase phase) {
  // Before every guard: the location button leads to the demo scene from any stage; the chore's block still
  // runs for the same touch.
  if (phase == kit::Touch_Phase::Began)
    if (coin_panal* panel = Overlays.coin();
        panel && panel->Level_Button && panel->Level_Button->boundingBox().containsPoint(Touch_Pos))
      Director::instance().replaceScene(Demo_Class::createScene());
  const Chore_Blocks* row = blocksOf(whichChores);
  if (!row) return;
  switch (phase) {
    case kit::Touch_Phase::Began:
      if (row->pick_up)
        (this->*(row->pick_up))(row->chore);
      else
        Pick_Up(this->*(row->tool), row->panel, row->in_use ? this->*(row->in_use) : nullptr);
      break;
    case kit::Touch_Phase::Moved: (this->*(row->move))(row->chore); break;
    case kit::Touch_Phase::Ended: (this->*(row->release))(row->chore); break;
  }
}

// The hint hand goes away as soon as a tool is taken; Send_Home brings the hint back once the tool
// is home.
void Chores_ombrix::Tap_Sound() {
  Overlays.hand().HideHand();
  kit::playOnce("button_touch.mp3");
}

void Chores_ombrix::Intersects_Sound() {
  kit::playOnce("bubble_pop.mp3");
  kit::playOnce("jumping.mp3");
}

void Chores_ombrix::ToolEnd(Vec2 pos) {
  // One number picks both sounds, so they play as a pair: 7 gives appreciation_sound_7 and
  // magical_sound_7.
  const int r = randomInt(1, 10);
  addChild(kit::particles("All_tool_final_pa.plist", pos), 10);
  AudioEngine::instance().play(kit::numbered("appreciation_sound_%d.mp3", r), false, 1.0f);
  AudioEngine::instance().play(kit::numbered("magical_sound_%d.mp3", r), false, 1.0f);
}

// Both guards are needed: Send_Home sets Stage at once but clears Busy_Flag only when the flight
// ends, so a tool still flying cannot be caught. Returns false, changing nothing, when the touch
// misses or a guard fails.
bool Chores_ombrix::Pick_Up(Sprite* tool, bool panel, Sprite* in_use) {
  if (!tool || Stage != kWaiting || Busy_Flag != 0 || !tool->boundingBox().containsPoint(Touch_Pos)) return false;
  Take(tool, panel);
  if (in_use) {
    tool->setVisible(false);
    in_use->setVisible(true);
  }
  return true;
}

void Chores_ombrix::Take(Sprite* tool, bool panel) {
  Tap_Sound();
  Busy_Flag = 1;
  Stage = kHeld;
  // Home is wherever the tool stands now, so it must be at rest; taken in mid-flight, it would
  // later return to a point in the air.
  Tool_Home_Pos = tool->position();
  if (panel) Panel_In();
}

void Chores_ombrix::Stop_Work(ParticleSystem* particle) {
  particle->setVisible(false);
  kit::stopThrottled(Sound_Throttle_Node, Rub_Sound_Id);
}

void Chores_ombrix::Panel_In() {
  // A bar above zero means the panel is already out, so picking the tool up again keeps the
  // percentage shown.
  if (Progress_Bar->percentage() != 0) return;
  Progress_Back->setPosition(kPanelShown);
  kit::writePercent(Percent_Label, 0);
}

// With a thumb, the tool hides on reaching home and the thumb picture appears after half a second
// in its place. Without one, the tool stays visible.
void Chores_ombrix::Send_Home(Sprite* tool, int hint, Sprite* thumb, int waiting) {
  Stage = waiting;
  kit::sendHome(tool, {.home = Tool_Home_Pos, .hide_at_home = thumb != nullptr}, Chore_Complete, [this, hint] {
    OneWayHand(hint);
    Busy_Flag = 0;
  });
  if (thumb) thumb->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
}

// Stage becomes done before the flight starts and Busy_Flag is left alone, so Pick_Up refuses the
// tool from here on. The full bar stays visible for half a second before Finish_After clears it.
void Chores_ombrix::Complete(Sprite* tool, int tool_out, bool panel, Sprite* thumb) {
  Stage = kDone;
  Chore_Complete = true;
  Progress_Bar->setPercentage(100);
  Percent_Label->setString("100%");
  Return_Tool(tool, thumb);
  Finish_After(0.5f, tool_out, panel);
}

void Chores_ombrix::Return_Tool(Sprite* tool, Sprite* thumb) {
  kit::flyHome(tool, {.home = Tool_Home_Pos, .hide_at_home = thumb != nullptr});
  if (thumb) thumb->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
}

void Chores_ombrix::Put_Panel_Away() {
  // The bar is emptied along with the move, so this must come after the full percentage has been
  // seen.
  Progress_Back->setPosition(kPanelPutAway);
  Progress_Bar->setPercentage(0);
}

// Two steps on one clock: with a delay of 0.5 the panel, text and tool exit come at 0.5 s and
// ViewComplete at 1.5 s. A tool_out of 0 means no exit move.
void Chores_ombrix::Finish_After(float delay, int tool_out, bool panel) {
  kit::runTimedSteps(this, {{delay,
                             [this, tool_out, panel] {
                               if (panel) Put_Panel_Away();
                               if (coin_panal* coins = Overlays.coin()) coins->ViewCompleteText();
                               if (tool_out != 0) ToolOut(tool_out);
                             }},
                            {delay + 1.0f, [this] { ViewComplete(0); }}});
}

// The argument is ignored. The coin panel may be absent, in which case the burst and sounds still
// play but no popup opens.
void Chores_ombrix::ViewComplete(float) {
  End_Particle->resetSystem();
  kit::playOnce("NB_Full_Screen.mp3");
  kit::playOnce("cheer.mp3");
  if (coin_panal* coins = Overlays.coin()) coins->CoinPopupOpen();
}
