// The frame of the Zestrel chore scene: creation, the build order of init, the state words, touch_manage and the
// completion into the coin pop-up, shared by every process.
#include <iterator>
#include <new>
#include <type_traits>
#include <span>

#include "game/globals.h"
#include "game/screen.h"
#include "chores/kit/chore_screen.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/rows.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_markers.h"
#include "decoration/chore_routes.h"
#include "engine/actions/actions.h"
#include "engine/base/ref.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"

using namespace eng;

Hand_Indication* Hand_Zestrel = nullptr;
coin_panal* Coin_Zestrel = nullptr;

namespace {

// A namespace-scope object: constructing it hands over the name and the factory, with no call from
// the scene itself.
const Chore_Scene_Registration kRoute{"Zestrel", &Zestrel::createScene};

// Panel, bars and arrows lie above the z 0 pictures, the coin and hand overlays above those, and
// the tool probe on top.
constexpr int kFrameZ = 16;
constexpr int kProbeZ = 30;
constexpr int kOverlayZ = 20;
constexpr int kFirstChore = 46;

struct Arrow_Place {
  Vec2 at;
  float rotation;
};
// Row i - 1 belongs to Hint_Arrows entry i. The first two stand at one point and face opposite
// ways.
constexpr Arrow_Place kArrows[] = {
    {{434.39917f, 468.732452f}, 180}, {{434.39917f, 468.732452f}, 0}, {{371.999176f, 303.77478f}, 0},
    {{585.59906f, 503.88739f}, -90},  {{380.399139f, 720.225281f}, -180}, {{172.799316f, 512.901428f}, 90},
};
// The extra 1 is entry 0 of Hint_Arrows, which stays unused; a missing or surplus row stops the
// build.
static_assert(std::size(kArrows) + 1 == std::extent_v<decltype(Zestrel::Hint_Arrows)>);

// Where the start of a process puts the drop and start targets (entries 1 and 2; process 1 puts all ten at
// one point), and whether they grow to scale 2.
struct Target_Start {
  int k;
  Vec2 first, second;
  bool all_ten = false;
  bool doubled = false;
  bool has_second = true;
};
// A process without a row keeps the positions init gives first. Row 8 repeats the handle and
// target of the first sheet in the gift file, so change both together.
constexpr Target_Start kTargetStarts[] = {
    {.k = 1, .first = {507.59906f, 699.492859f}, .second = {}, .all_ten = true},
    {.k = 4, .first = {373.199188f, 572.394348f}, .second = {581.999084f, 219.042404f}, .doubled = true},
    {.k = 6, .first = {431.999146f, 521.014099f}, .second = {434.39917f, 410.14093f}, .doubled = true},
    {.k = 8, .first = {369.599182f, 219.042404f}, .second = {375.599182f, 375.887421f}, .doubled = true},
    {.k = 10, .first = {76.799347f, 520.112671f}, .second = {}, .has_second = false},
};

// A progress sprite filling as a bar from the picture's bottom edge, at 0 %.
ProgressSprite* barSprite(const char* file) {
  ProgressSprite* bar = ProgressSprite::create(Sprite::create(file));
  bar->setType(ProgressType::Bar);
  bar->setMidpoint({1, 0});
  // No change in x and full change in y: at 40 % the whole width shows, but only the lowest 40 %
  // of the height.
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(0);
  return bar;
}

template <std::size_t N>
void buildMarkers(Zestrel* scene, Sprite* (&markers)[N], std::span<const Vec2> points) {
  // Stops at the end of the array or of the table, whichever comes first. Entry 0 is skipped, so
  // an array of 21 with 20 points fills entries 1 to 20; with fewer points the later entries are
  // left untouched.
  for (std::size_t i = 1; i < N && i <= points.size(); ++i) {
    markers[i] = kit::probe("CloseNormal.png");
    scene->addChild(markers[i], 0);
  }
  for (std::size_t i = 1; i < N && i <= points.size(); ++i) markers[i]->setPosition(points[i - 1]);
}

}  // namespace

Scene* Zestrel::createScene() { return makeScreenScene<Zestrel>("Zestrel"); }

Zestrel* Zestrel::create() { return eng::createAutoreleased<Zestrel>(); }

// A process number outside the range reads as inactive, which covers Process 0, the value for an
// unknown chore.
int Zestrel::stageOf(int k) const { return k >= 1 && k <= kProcesses ? Stage[k - 1] : kInactive; }

void Zestrel::setStage(int k, int value) {
  // The state words are a fixed array: a process number from outside 1-10 must not write past it.
  if (k >= 1 && k <= kProcesses) Stage[k - 1] = value;
}

// The order matters: Background comes before the builders that change its picture, and all nodes
// exist before the arrival and the touch handlers that use them.
bool Zestrel::init() {
  if (!Layer::init()) return false;

  Overlays.mount(this, {.coin_z = kOverlayZ, .hand_z = kOverlayZ, .coin_first = false});
  // Each looping sound's id member is registered before a process can start it, and onExit stops
  // the loops through the same object. A new loop needs its own line here.
  Loops.track(Shower_Sound_Id_P47);
  Loops.track(Rub_Sound_Id_P47);
  Loops.track(Water_Sound_Id_P49);
  Loops.track(Rub_Sound_Id_P50);
  Loops.track(Loop_Sound_Id_P52);
  Loops.track(Loop_Sound_Id_P54);
  kit::Open_Chore_Screen(this, kit::Ads_Order::Icon_Then_Banner);

  const int k = whichChores - kFirstChore + 1;
  // Chores 46 to 55 become processes 1 to 10, so 47 gives 2, the dog wash. Any other number gives
  // 0, and then no arrival is scheduled.
  Process = k >= 1 && k <= kProcesses ? k : 0;

  Background = kit::sprite("socks_match_bgswzes.png", {384, 512});
  addChild(Background, 0);

  // The builders that take Process are called for every chore and pick their own case; the dog and
  // gift ones return at once for other numbers. Keep the call order, as their pictures share z 0.
  Build_Sock_Pictures(Process);
  Build_Dog_Pictures(Process);
  Build_Accessories(Process);
  Build_Lens(Process);
  Build_Gift(Process);
  Build_Letter(Process);
  Build_Scratch_Pictures(Process);
  Build_Sock_Parts();
  Build_Sock_Baskets(Process);
  Build_Dog_Tools(Process);
  Build_Scratch_Tool(Process);
  Build_Glue_Tube(Process);

  // Built above its working place: an arrival that slides it by -1000 brings it from y 1970 to
  // 970, beside the bars at 967.
  Progress_Back = kit::sprite("Back_Prosses_Progzestrel.png", {369, 1970});
  Progress_Back->setRotation(90);
  addChild(Progress_Back, kFrameZ);
  // The bars all stand at one spot and each process fills its own entry. They need no slide in,
  // because at 0 % nothing of them shows.
  for (int i = 1; i < static_cast<int>(std::size(Progress_Bar)); ++i) {
    Progress_Bar[i] = barSprite("Fill_Prosses_Progzestrel.png");
    Progress_Bar[i]->setPosition(369, 967);
    Progress_Bar[i]->setRotation(90);
    addChild(Progress_Bar[i], kFrameZ);
  }
  // Arrows also start at 0 % and so stay unseen until Arrow_Loop fills them.
  for (int i = 1; i < static_cast<int>(std::size(Hint_Arrows)); ++i) {
    Hint_Arrows[i] = barSprite("arrowzestrel.png");
    Hint_Arrows[i]->setPosition(kArrows[i - 1].at);
    Hint_Arrows[i]->setRotation(kArrows[i - 1].rotation);
    addChild(Hint_Arrows[i], kFrameZ);
  }
  // Box and label are children of the panel, so they slide with it; their -90 cancels its 90 and
  // keeps them upright.
  Progress_Box = kit::sprite("Box_Dawn.png", {68, 250});
  Progress_Box->setRotation(-90);
  Progress_Back->addChild(Progress_Box);
  Percent_Label = Label::create("0%", "Cheese Toast.ttf", 30);
  Percent_Label->setColor({152, 70, 66});
  Percent_Label->setBold(true);
  Percent_Label->setPosition(68, 250);
  Percent_Label->setRotation(-90);
  Progress_Back->addChild(Percent_Label);

  Tool_Probe = kit::sprite("CloseNormal.png", {516.873291f, 96.000198f});
  Tool_Probe->setScale(3, 6);
  Tool_Probe->setVisible(false);
  addChild(Tool_Probe, kProbeZ);
  // Entries 1 and 2 get default places below, which the row of the running process may replace.
  for (int i = 1; i < static_cast<int>(std::size(Target_Probes)); ++i) {
    Target_Probes[i] = kit::probe("CloseNormal.png");
    addChild(Target_Probes[i], 0);
  }
  Target_Probes[1]->setPosition(640.000061f, 384.000336f);
  Target_Probes[2]->setPosition(501.183105f, 313.200256f);
  buildMarkers(this, Checkpoint_Markers_P48, zestrel::kMarkersP48);
  buildMarkers(this, Checkpoint_Markers_P50, zestrel::kMarkersP50);
  buildMarkers(this, Checkpoint_Markers_P52, zestrel::kMarkersP52);
  buildMarkers(this, Checkpoint_Markers_P54, zestrel::kMarkersP54);
  buildMarkers(this, Checkpoint_Markers_P47, zestrel::kMarkersP47);

  Busy_Flag = kInactive;
  // Every stage is inactive until ToolCome's delayed step sets the running process to waiting.
  for (int& word : Stage) word = kInactive;

  if (Process) {
    if (const Target_Start* start = kit::rowOf(kTargetStarts, Process, &Target_Start::k)) {
      // Process 1 moves every target from entry 1 to the last onto one point; the other rows move
      // entry 1 here and entry 2, if they have one, on the next line.
      const int last = start->all_ten ? static_cast<int>(std::size(Target_Probes)) - 1 : 1;
      for (int i = 1; i <= last; ++i) Target_Probes[i]->setPosition(start->first);
      // Process 10 has no second point, so its entry 2 stays at the default place.
      if (start->has_second && !start->all_ten) Target_Probes[2]->setPosition(start->second);
      // Scale 2 doubles each side of the bounding box, giving the finger a larger handle and a
      // larger drop area.
      if (start->doubled) {
        Target_Probes[1]->setScale(2);
        Target_Probes[2]->setScale(2);
      }
    }
    // The arrival begins on the next frame, once the scene is shown.
    runAction(Sequence::create(CallFunc::create([this] { ToolCome(Process); })));
  }

  kit::wireTouches(this, {.record = [this](kit::Touch_Phase phase, Touch* touch) { Record_Touch(phase, touch); },
                          .gate = [this](kit::Touch_Phase phase) { return Touch_Open(phase); },
                          .act = [this](kit::Touch_Phase phase) { Route_Touch(phase); },
                          .swallow = false});
  return true;
}

// Sounds do not end with the nodes, so the loops are stopped before the layer leaves.
void Zestrel::onExit() {
  Loops.stopAll();
  Layer::onExit();
}

void Zestrel::touch_manage(float) { Busy_Flag = 0; }

// Example: the last gift sheet asks for 0.7 s and then 1.85 s in the same call, and the flag
// clears once, at 1.85 s.
void Zestrel::Request_Touch_Manage(float delay) {
  // One key: a new request replaces the pending one, so the flag clears after the newest delay only.
  scheduleOnce([this](float dt) { touch_manage(dt); }, delay, "touch_manage");
}

void Zestrel::Sparkle() {
  hand().Particle({401.999146f, 445.295807f}, 1.0f, 0.1f, "Gen_Par.plist");
}

// The praise text comes after the given delay and the coin pop-up 1 second later, so 2.0 gives 2 s
// and 3 s. Callers that lengthen the delay must also lengthen their own busy time.
void Zestrel::Praise_And_Popup(float after, bool label_reset) {
  kit::runTimedSteps(this, {{after,
                             [this, label_reset] {
                               if (label_reset) Percent_Label->setString("0%");
                               // Tested when the step runs, not when it is scheduled, since the
                               // pointer may change in between.
                               if (Coin_Zestrel) Coin_Zestrel->ViewCompleteText();
                             }},
                            {after + 1, [] {
                               if (Coin_Zestrel) Coin_Zestrel->CoinPopupOpen();
                             }}});
}
