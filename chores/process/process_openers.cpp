// The chore openers: LevelOpen picks the opener of whichChores, which brings that chore's layer on screen, sets
// its probes and counter, slides its tool in with "ToolCome.mp3", starts its first hint and, last, clears
// Busy_Flag at the chore's waiting stage. Most openers follow one pattern with the values of one table row.
#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/rows.h"
#include "chores/kit/tool_travel.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {

constexpr int kNotWritten = -1;  // Done_Count left as the scene object has it

// A probe's place and uniform scale; a scale of 0 leaves it as init made it.
struct Probe_Set {
  bool place = false;
  Vec2 at;
  float scale = 0;
};
constexpr Probe_Set scaled(float s) { return {false, {}, s}; }
constexpr Probe_Set placed(Vec2 at, float s = 0) { return {true, at, s}; }

enum class Hint_Kind { None, One_Way, Hand_Method, Tap };
struct First_Hint {
  Hint_Kind kind = Hint_Kind::None;
  Vec2 from, to;  // One_Way: the hand's two points; Tap: `from` is where it taps
  int id = 0;     // Hand_Method
  float delay = 0;
};
constexpr First_Hint oneWay(Vec2 from, Vec2 to) { return {Hint_Kind::One_Way, from, to}; }
constexpr First_Hint handMethod(int id) { return {Hint_Kind::Hand_Method, {}, {}, id}; }
constexpr First_Hint tap(Vec2 at, float delay) { return {Hint_Kind::Tap, at, {}, 0, delay}; }
constexpr First_Hint kNoHint{};
// Most slide-in chores point from the top right corner at the middle of the screen.
constexpr First_Hint kCornerHint = oneWay({690, 100}, {433, 521});

struct Opener_Row {
  int chore;
  // The chore's own opener; null: the common slide.
  void (Chores_Process::*open)() = nullptr;
  Layer* Chores_Process::*layer;
  Probe_Set probe{};
  float second_probe_scale = 0;  // 0: left as built
  int done_count = 0;
  // The node of the common slide; null when the chore slides nothing or slides in its own way.
  Sprite* Chores_Process::*slid = nullptr;
  // Empty for the taps placed on a node (173, 174, 178), which their openers start themselves.
  First_Hint hint = kNoHint;
};

using C = Chores_Process;

constexpr Opener_Row kOpeners[] = {
    {.chore = 1, .open = &C::Process_1_Open, .layer = &C::Chore_Layer_P1, .probe = placed({376, 352})},
    {.chore = 2, .open = &C::Process_2_Open, .layer = &C::Chore_Layer_P2, .hint = handMethod(2)},
    {.chore = 3, .layer = &C::Chore_Layer_P3, .probe = scaled(1.2f), .slid = &C::Tool_P3, .hint = kCornerHint},
    {.chore = 4, .layer = &C::Chore_Layer_P4, .probe = scaled(2), .slid = &C::Tool_P4,
     .hint = oneWay({702, 135}, {442, 596})},
    {.chore = 5, .layer = &C::Chore_Layer_P5, .probe = placed({384, 512}, 5), .slid = &C::Tool_P5, .hint = kCornerHint},
    {.chore = 6, .layer = &C::Chore_Layer_P6, .probe = scaled(1.2f), .slid = &C::Tool_P6, .hint = kCornerHint},
    {.chore = 7, .layer = &C::Chore_Layer_P7, .probe = scaled(1), .slid = &C::Tool_P7, .hint = handMethod(3)},
    {.chore = 8, .layer = &C::Chore_Layer_P8, .probe = scaled(1), .slid = &C::Tool_P8, .hint = handMethod(5)},
    {.chore = 9, .open = &C::Process_9_Open, .layer = &C::Chore_Layer_P9, .probe = scaled(1), .second_probe_scale = 3,
     .done_count = 1, .hint = handMethod(7)},
    {.chore = 10, .layer = &C::Chore_Layer_P10, .probe = scaled(3), .slid = &C::Tool_P10, .hint = kCornerHint},
    {.chore = 105, .layer = &C::Chore_Layer_P105, .slid = &C::Tool_P105, .hint = kCornerHint},
    {.chore = 106, .layer = &C::Chore_Layer_P106, .slid = &C::Tool_P106, .hint = handMethod(8)},
    {.chore = 107, .layer = &C::Chore_Layer_P107, .slid = &C::Tool_P107, .hint = handMethod(10)},
    {.chore = 108, .layer = &C::Chore_Layer_P108, .probe = placed({356, 538}, 10), .done_count = 1,
     .slid = &C::Tool_P108, .hint = oneWay({690, 100}, {390, 505})},
    {.chore = 109, .layer = &C::Chore_Layer_P109, .probe = scaled(1), .slid = &C::Tool_P109, .hint = handMethod(14)},
    {.chore = 110, .open = &C::Process_110_Open, .layer = &C::Chore_Layer_P110, .probe = placed({317, 521}, 1),
     .done_count = 1, .hint = oneWay({65, 160}, {370, 520})},
    {.chore = 111, .open = &C::Process_111_Open, .layer = &C::Chore_Layer_P111, .probe = scaled(1),
     .hint = oneWay({450, 500}, {510, 180})},
    {.chore = 112, .layer = &C::Chore_Layer_P112, .probe = scaled(1), .slid = &C::Tool_P112, .hint = handMethod(12)},
    {.chore = 113, .open = &C::Process_113_Open, .layer = &C::Chore_Layer_P113, .hint = oneWay({440, 490}, {715, 100})},
    {.chore = 114, .layer = &C::Chore_Layer_P114, .slid = &C::Tool_P114, .hint = handMethod(16)},
    {.chore = 115, .layer = &C::Chore_Layer_P115, .probe = scaled(2.5f), .slid = &C::Tool_P115,
     .hint = oneWay({690, 100}, {590, 530})},
    {.chore = 116, .layer = &C::Chore_Layer_P116, .probe = scaled(0.8f), .slid = &C::Matches_P116,
     .hint = handMethod(18)},
    {.chore = 117, .layer = &C::Chore_Layer_P117, .probe = scaled(1), .slid = &C::Tool_P117},
    {.chore = 118, .layer = &C::Chore_Layer_P118, .probe = scaled(3), .slid = &C::Tool_P118},
    {.chore = 119, .layer = &C::Chore_Layer_P119, .probe = placed({371, 669}, 3), .second_probe_scale = 3,
     .slid = &C::Tool_P119},
    {.chore = 120, .layer = &C::Chore_Layer_P120, .probe = scaled(5), .slid = &C::Tool_P120,
     .hint = oneWay({702, 135}, {442, 596})},
    {.chore = 121, .open = &C::Process_121_Open, .layer = &C::Chore_Layer_P121, .probe = placed({370, 287}, 6),
     .hint = tap({370, 287}, 0.5f)},
    {.chore = 168, .layer = &C::Chore_Layer_P168, .probe = scaled(2), .slid = &C::Tool_P168, .hint = kCornerHint},
    {.chore = 169, .open = &C::Process_169_Open, .layer = &C::Chore_Layer_P169, .probe = scaled(1),
     .second_probe_scale = 3, .done_count = 1, .hint = kCornerHint},
    {.chore = 170, .layer = &C::Chore_Layer_P170, .probe = scaled(3), .slid = &C::Tool_P170, .hint = kCornerHint},
    {.chore = 171, .layer = &C::Chore_Layer_P171, .slid = &C::Tool_P171, .hint = kCornerHint},
    {.chore = 172, .layer = &C::Chore_Layer_P172, .probe = scaled(1), .slid = &C::Tool_P172, .hint = handMethod(20)},
    {.chore = 173, .open = &C::Process_173_Open, .layer = &C::Chore_Layer_P173, .done_count = kNotWritten},
    {.chore = 174, .open = &C::Process_174_Open, .layer = &C::Chore_Layer_P174, .probe = placed({291, 589}),
     .done_count = kNotWritten},
    {.chore = 175, .layer = &C::Chore_Layer_P175, .probe = placed({378, 333}, 4), .slid = &C::Tool_Thumb_P175,
     .hint = oneWay({720, 150}, {398, 330})},
    {.chore = 176, .layer = &C::Chore_Layer_P176, .probe = scaled(1), .slid = &C::Tool_Thumb_P176,
     .hint = oneWay({720, 150}, {400, 300})},
    {.chore = 177, .layer = &C::Chore_Layer_P177, .probe = scaled(4), .slid = &C::Tool_P177, .hint = kCornerHint},
    {.chore = 178, .open = &C::Process_178_Open, .layer = &C::Chore_Layer_P178},
    {.chore = 179, .layer = &C::Chore_Layer_P179, .probe = scaled(1), .slid = &C::Tool_Thumb_P179,
     .hint = handMethod(21)},
    {.chore = 180, .layer = &C::Chore_Layer_P180, .probe = scaled(4), .slid = &C::Tool_P180, .hint = kCornerHint},
    {.chore = 181, .layer = &C::Chore_Layer_P181, .probe = scaled(3), .slid = &C::Tool_P181, .hint = handMethod(23)},
    {.chore = 182, .open = &C::Process_182_Open, .layer = &C::Chore_Layer_P182, .probe = placed({381, 195}, 2),
     .hint = oneWay({190, 370}, {431, 190})},
    {.chore = 183, .layer = &C::Chore_Layer_P183, .probe = placed({404, 422}, 12), .second_probe_scale = 4,
     .slid = &C::Tool_P183, .hint = oneWay({710, 80}, {420, 460})},
};
static_assert(std::size(kOpeners) == std::size(process_stage::kStageTable), "one opener per chore");
static_assert([] {
  for (std::size_t i = 0; i < std::size(kOpeners); ++i)
    if (kOpeners[i].chore != kStageTable[i].chore) return false;
  return true;
}(), "openers in the stage table's chore order");

constexpr const Opener_Row& rowOf(int chore) {
  const Opener_Row* row = kit::rowOf(kOpeners, chore);
  return row ? *row : kOpeners[0];  // never the fallback: every opener asks for its own chore
}


void setProbe(Sprite* probe, const Probe_Set& set) {
  if (set.place) probe->setPosition(set.at);
  if (set.scale != 0) probe->setScale(set.scale);
}

// Each drop shows, falls 20 (odd drops over 1.1 s, even over 1.4 s), hides and jumps back 40 above, for ever;
// the points are taken where the drop stands when the drip starts.
template <std::size_t N>
void startDripping(Sprite* (&drops)[N]) {
  for (std::size_t k = 1; k < N; ++k) {
    const Vec2 at = drops[k]->position();
    const float fall = k % 2 == 1 ? 1.1f : 1.4f;
    Action* drip = Sequence::create(Show::create(), MoveTo::create(fall, at - Vec2(0, 20)), Hide::create(),
                                    MoveTo::create(0.1f, at + Vec2(0, 20)));
    drops[k]->runAction(RepeatForever::create(drip));
  }
}

// What a chore that opens with the common slide prepares before it, besides the row's values.
// Chores 6 and 115 keep their clips as built: their pictures show only where the dots are drawn.
struct Preparation {
  int chore;
  void (*prepare)(C&);
};
const Preparation kPreparations[] = {
    {3, [](C& c) { c.Scratch_Clip_P3->setInverted(true); }},
    {4, [](C& c) { startDripping(c.Drops_P4); }},
    {10, [](C& c) { c.Scratch_Clip_P10->setInverted(true); }},
    {120, [](C& c) { startDripping(c.Drops_P120); }},
    {168, [](C& c) { c.Scratch_Clip_P168->setInverted(true); }},
    {170, [](C& c) { c.Scratch_Clip_P170->setInverted(true); }},
    {177, [](C& c) { c.Scratch_Clip_P177->setInverted(true); }},
    {179, [](C& c) {
       for (Sprite* nut : kit::oneBased(c.Nuts_P179)) nut->setVisible(true);
     }},
    {180, [](C& c) { c.Scratch_Clip_P180->setInverted(true); }},
    // The fire is heard from the moment the chore opens; the play stops it when the fire is out.
    {183, [](C& c) { c.Loops.start(c.Loop_Sound_Id_P183, "gorvel_fire_burning.mp3"); }},
};

void (*preparationOf(int chore))(C&) {
  const Preparation* row = kit::rowOf(kPreparations, chore);
  return row ? row->prepare : nullptr;
}

}  // namespace

namespace {

// The common pattern: layer on screen, probes, the chore's own preparation, Done_Count, then the slide, whose
// arrival starts the first hint and accepts touches.
struct Common_Opener {
  Chores_Process& scene;
  const Opener_Row& row;

  void showAndPrepare(const std::function<void()>& own = {}) const {
    kit::showLayer(scene.*row.layer);
    setProbe(scene.Tool_Probe, row.probe);
    if (row.second_probe_scale != 0) scene.Second_Tool_Probe->setScale(row.second_probe_scale);
    if (own) own();
    if (row.done_count != kNotWritten) scene.Done_Count = row.done_count;
  }

  void startHint() const {
    const First_Hint& h = row.hint;
    switch (h.kind) {
      case Hint_Kind::None: break;
      case Hint_Kind::One_Way: hand().OneWayMove(h.from, h.to, 0, 0.0f, 1.0f, -1); break;
      case Hint_Kind::Hand_Method: scene.HandMethod(h.id); break;
      case Hint_Kind::Tap: hand().TapEffect(h.from, h.delay, 1.0f, -1, 0); break;
    }
  }

  // The arrival step: the hint, then Busy_Flag 0 and the chore's waiting stage in one step.
  std::function<void()> arrival() const {
    return [s = &scene, r = &row] {
      Common_Opener{*s, *r}.startHint();
      s->Wait_At(stagesOf(r->chore).waiting);
    };
  }

  void open(const std::function<void()>& own = {}) const {
    showAndPrepare(own);
    kit::slideIn(scene.*row.slid, arrival());
  }
};

Common_Opener common(Chores_Process& scene, int chore) { return {scene, rowOf(chore)}; }

}  // namespace

void Chores_Process::LevelOpen() {
  for (const Opener_Row& row : kOpeners) {
    if (row.chore != whichChores) continue;
    if (row.open) {
      (this->*row.open)();
    } else if (auto prepare = preparationOf(row.chore)) {
      Common_Opener{*this, row}.open([this, prepare] { prepare(*this); });
    } else {
      Common_Opener{*this, row}.open();
    }
    return;
  }
  // Any other number opens nothing: Busy_Flag stays 1, so no touch is ever accepted.
}

// --- openers with the common slide


// --- openers that accept touches at once

void Chores_Process::Process_1_Open() {
  const Common_Opener opener = common(*this, 1);
  opener.showAndPrepare();
  Stage = kWaitingP1;
  Done_Count = 0;
  Busy_Flag = 0;
  // No hint: the first attention pulse after 1 s draws the eye to the toys.
  scheduleOnce([this](float dt) { object_scalling(dt); }, 1.0f, "object_scalling");
}

void Chores_Process::Process_2_Open() {
  const Common_Opener opener = common(*this, 2);
  opener.showAndPrepare();
  Stage = kWaitingP2;
  Done_Count = 0;
  Busy_Flag = 0;
  opener.startHint();
}

void Chores_Process::Process_9_Open() {
  const Common_Opener opener = common(*this, 9);
  opener.showAndPrepare();
  opener.startHint();
  Wait_At(kWaitingP9);
}

void Chores_Process::Process_121_Open() {
  const Common_Opener opener = common(*this, 121);
  opener.showAndPrepare([this] { Fires_P121[1]->setVisible(true); });
  opener.startHint();
  Wait_At(kWaitingP121);
}

void Chores_Process::Process_173_Open() {
  common(*this, 173).showAndPrepare();
  Wait_At(kWaitingP173);
  hand().TapEffect(Toaster_Body_P173->position(), 0.0f, 1.0f, -1, 0);
}

void Chores_Process::Process_174_Open() {
  common(*this, 174).showAndPrepare();
  Wait_At(kWaitingP174);
  hand().TapEffect(Old_Bulb_P174->position() + Vec2(30, -60), 0.0f, 1.0f, -1, 0);
}

void Chores_Process::Process_178_Open() {
  common(*this, 178).showAndPrepare();
  Stage = kWaitingP178;
  Done_Count = 0;
  Busy_Flag = 0;
  hand().TapEffect(Tool_P178->position() + Vec2(50, 0), 0.0f, 1.0f, -1, 0);
}

void Chores_Process::Process_182_Open() {
  const Common_Opener opener = common(*this, 182);
  opener.showAndPrepare();
  // The rats are heard from the start; the play stops the sound when the last rat is in the box.
  Loops.start(Loop_Sound_Id_P182, "mouse_Sound_effect.mp3");
  opener.startHint();
  Wait_At(kWaitingP182);
  for (int k = 1; k <= 5; ++k) RatRunAction(k);
}

// --- openers with slides of their own

void Chores_Process::Process_110_Open() {
  const Common_Opener opener = common(*this, 110);
  opener.showAndPrepare([this] { Piece_Index_P110 = 1; });
  // The knife comes in from the left.
  kit::slideIn(Knife_P110, opener.arrival(), {.by = {1000, 0}});
}

void Chores_Process::Process_111_Open() {
  const Common_Opener opener = common(*this, 111);
  opener.showAndPrepare();
  for (Sprite* bin : {Bins_Back_P111[1], Bins_Back_P111[2], Bins_P111[1]})
    bin->runAction(EaseBackOut::create(MoveBy::create(1.0f, {-1000, 0})));
  kit::slideIn(Bins_P111[2], [this] { Wait_At(kWaitingP111); });
  // The hand and the pulse start while the bins still slide; touches wait for the last bin.
  opener.startHint();
  scheduleOnce([this](float dt) { object_scalling2(dt); }, 1.0f, "object_scalling2");
}

void Chores_Process::Process_113_Open() {
  const Common_Opener opener = common(*this, 113);
  opener.showAndPrepare();
  kit::slideIn(Dustbin_P113, [this] { Wait_At(kWaitingP113); });
  opener.startHint();
  scheduleOnce([this](float dt) { object_scalling3(dt); }, 1.0f, "object_scalling3");
}

void Chores_Process::Process_169_Open() {
  const Common_Opener opener = common(*this, 169);
  opener.showAndPrepare();
  kit::slideIn(Pump_Hose_P169, nullptr);
  // The first tube drops in after the hose has arrived; touches are accepted 1.5 s after the opener.
  Tubes_P169[1]->runAction(Sequence::create(
      DelayTime::create(1.0f),
      Spawn::create(MoveBy::create(0.5f, {0, -1000}),
                    CallFunc::create([] { AudioEngine::instance().play("ToolCome.mp3", false, 1.0f); })),
      CallFunc::create([this, arrival = opener.arrival()] {
        Splash_P169->resetSystem();
        AudioEngine::instance().play("splash_on_water.mp3", false, 1.0f);
        arrival();
      })));
}
