// Chore 101, spreading ketchup: the bottle's nozzle over the spread area lays a line of dots into a clip's
// stencil, revealing the finished ketchup there, while thirty invisible markers count the coverage (255, then
// 254); the thirtieth, wherever the nozzle is, shows the whole picture and ends the chore. No progress panel.
// Relies on the kit's scratch step and throttle, and the frame's pick-up, release and completion.
#include <iterator>

#include "chores/kit/layout.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/ombrix/chores_ombrix.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;

constexpr Vec2 kMarkersP101[] = {
    {175, 327}, {235, 354}, {335, 369}, {275, 329}, {173, 293}, {149, 259}, {241, 274}, {330, 319},
    {415, 365}, {471, 350}, {382, 297}, {297, 261}, {189, 231}, {165, 194}, {261, 220}, {365, 263},
    {463, 305}, {564, 334}, {552, 285}, {423, 247}, {328, 214}, {254, 172}, {362, 173}, {480, 217},
    {605, 256}, {625, 216}, {551, 183}, {405, 148}, {482, 165}, {500, 258},
};
constexpr int kMarkerCount = static_cast<int>(std::size(kMarkersP101));
static_assert(kMarkerCount + 1 == sizeof(C::Checkpoint_Markers_P101) / sizeof(Sprite*));

constexpr Vec2 kNozzle{-52, -118};
constexpr float kDotSize = 40;  // dots of radius 20
constexpr Vec2 kBottleAt{700, 150};
constexpr int kSpreadHint = 14;
constexpr int kBottleOut = 25;

// The markers count on every move, also with the nozzle beside the picture; the dots land at the nozzle.
constexpr kit::Scratch_Row<C> kSpread{.cover = &C::Ketchup_Spread_P101,
                                      .stencil = &C::Scratch_Stencil_P101,
                                      .particle = &C::Sauce_Particle_P101,
                                      .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P101); },
                                      .probe_offset = kNozzle,
                                      .dot_offset = kNozzle,
                                      .dot_size = kDotSize};

}  // namespace

void Chores_ombrix::Spread_Build(int) {
  Scratch_Stencil_P101 = DrawNode::create(2);
  Scratch_Clip_P101 = ClippingNode::create(Scratch_Stencil_P101);
  Ketchup_Spread_P101 = kit::sprite("Ketchup_Spread_p101.png", {393, 256});
  Scratch_Clip_P101->addChild(Ketchup_Spread_P101);
  addChild(Scratch_Clip_P101);
  for (int k = 1; k <= kMarkerCount; ++k) {
    Checkpoint_Markers_P101[k] = Sprite::create("CloseNormal.png");
    Checkpoint_Markers_P101[k]->setScale(1);
    Checkpoint_Markers_P101[k]->setVisible(false);
    addChild(Checkpoint_Markers_P101[k]);
  }
  for (int k = 1; k <= kMarkerCount; ++k) Checkpoint_Markers_P101[k]->setPosition(kMarkersP101[k - 1]);
  Tool_Thumb_P101 = kit::sprite("Ketchup_Thumb_p101.png", kBottleAt);
  Tool_Thumb_P101->setScale(0.7f);
  addChild(Tool_Thumb_P101);
  Tool_Use_P101 = kit::sprite("Ketchup_p101.png", kBottleAt);
  Tool_Use_P101->setScale(0.7f);
  Tool_Use_P101->setVisible(false);
  addChild(Tool_Use_P101);
  Sauce_Particle_P101 = kit::hiddenEndless("sauce_p101.plist", {16.430328f, 7.72113f}, false);
  Tool_Use_P101->addChild(Sauce_Particle_P101);
  Nozzle_Probe_P101 = kit::sprite("Ketchup_dot_p101.png", {648, -13});
  Nozzle_Probe_P101->setScale(0.3f);
  Nozzle_Probe_P101->setVisible(false);
  addChild(Nozzle_Probe_P101);
  OneWayHand(kSpreadHint);
}

void Chores_ombrix::Spread_Move(int) {
  if (Stage != kHeld) return;
  Tool_Use_P101->setPosition(Touch_Pos);
  kit::scratchMove(*this, kSpread,
                   {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos,
                    .probe = Nozzle_Probe_P101, .done = Done_Count,
                    .contact =
                        [this] { kit::throttledSound(Sound_Throttle_Node, Rub_Sound_Id, "butter_apply.mp3", 1.15f); },
                    .complete = [this] {
                      Stage = kDone;
                      Chore_Complete = true;
                      // An empty, inverted stencil shows the whole picture.
                      Scratch_Stencil_P101->clear();
                      Scratch_Clip_P101->setInverted(true);
                      Stop_Work(Sauce_Particle_P101);
                      Return_Tool(Tool_Use_P101, Tool_Thumb_P101);
                      Finish_After(0.6f, kBottleOut, false);
                    }});
}

void Chores_ombrix::Spread_Release(int) {
  if (Stage != kHeld || Busy_Flag != 1) return;
  Stop_Work(Sauce_Particle_P101);
  Send_Home(Tool_Use_P101, kSpreadHint, Tool_Thumb_P101);
}
