// Chore 39, shovelling snow: the shovel's blade scrapes square points into the stencil of an inverted clip, so
// the snow vanishes along its path, while 48 invisible markers count once each; touching anywhere else drags the
// whole house sideways, from its limits by whole moves and from elsewhere only within them. The touch points
// carry minus the distance dragged, so strokes land under the blade wherever the view stands.
// Relies on the kit's scratch move step and throttle, and the frame's pick-up, release and
// completion steps.
#include <cmath>
#include <iterator>

#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/node_rects.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;

constexpr Vec2 kMarkersP39[] = {
    {323, 976},  {514, 976},  {721, 974},  {304, 873},  {299, 775},  {421, 908},  {412, 812},  {572, 902},
    {569, 815},  {406, 720},  {250, 688},  {546, 676},  {730, 790},  {707, 862},  {730, 694},  {363, 607},
    {495, 607},  {629, 607},  {365, 349},  {485, 349},  {623, 346},  {371, 265},  {487, 264},  {599, 262},
    {508, 744},  {801, 908},  {905, 971},  {1079, 975}, {1263, 976}, {853, 815},  {862, 696},  {982, 875},
    {979, 756},  {1167, 893}, {1109, 800}, {1090, 683}, {1223, 740}, {1292, 842}, {1357, 701}, {934, 612},
    {1067, 604}, {1195, 606}, {918, 350},  {1063, 343}, {1200, 343}, {923, 258},  {1054, 256}, {1205, 254},
};
constexpr int kMarkerCount = static_cast<int>(std::size(kMarkersP39));
static_assert(kMarkerCount + 1 == sizeof(C::Checkpoint_Markers_P39) / sizeof(Sprite*));

constexpr Vec2 kBlade{140, 91};  // the blade from the finger
constexpr float kDotSize = 80;  // the side of a scraped point, a square
constexpr float kProbeScale = 3;
// The house's x at the right-hand limit (where the view starts) and at the left-hand one.
constexpr float kRightLimit = 768, kLeftLimit = 143;
constexpr int kDragHint = 18, kShovelHint = 19, kShovelOut = 28;

// Straight into the stencil's own space: it has moved with the view, and the touch points carry minus the
// distance dragged, so the dots land under the blade (under a banner squash too). Off the snow the count goes on.
constexpr kit::Scratch_Row<C> kScratchP39{
    .cover = &C::Snow_Cover_P39, .stencil = &C::Scratch_Stencil_P39, .particle = &C::Snow_Dust_P39,
    .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P39); }, .probe_offset = kBlade,
    .dot_offset = kBlade, .dot_size = kDotSize, .dot = kit::Dot_Shape::Square, .in_stencil_space = true};

}  // namespace

void Chores_ombrix::Snow_Build(int) {
  Snow_House_P39 = kit::sprite("snow_remove_house_p39.png", {kRightLimit, 450});
  addChild(Snow_House_P39);
  Scratch_Stencil_P39 = DrawNode::create();
  Scratch_Clip_P39 = ClippingNode::create(Scratch_Stencil_P39);
  Snow_Cover_P39 = kit::sprite("snow_full_p39.png", {790, 501});
  Scratch_Clip_P39->addChild(Snow_Cover_P39);
  addChild(Scratch_Clip_P39);
  Scratch_Clip_P39->setInverted(true);
  for (int k = 1; k <= kMarkerCount; ++k) {
    Checkpoint_Markers_P39[k] = kit::probe("CloseNormal.png");
    addChild(Checkpoint_Markers_P39[k]);
  }
  for (int k = 1; k <= kMarkerCount; ++k) Checkpoint_Markers_P39[k]->setPosition(kMarkersP39[k - 1]);
  Shovel_P39 = kit::sprite("Snow_Shovel_p39.png", {191, 133});
  addChild(Shovel_P39);
  Shovel_Use_P39 = kit::sprite("Snow_Shovel_use_p39.png", {191, 133});
  Shovel_Use_P39->setVisible(false);
  addChild(Shovel_Use_P39);
  Snow_Dust_P39 = kit::hiddenEndless("SnowDust_Particle.plist", {328, 250}, false);
  Snow_Dust_P39->setRotation(-30);
  Shovel_Use_P39->addChild(Snow_Dust_P39);
  OneWayHand(kDragHint);
}

void Chores_ombrix::Snow_Pick_Up(int) {
  if (Pick_Up(Shovel_P39, false, Shovel_Use_P39)) return;
  if (Stage != kWaiting || Busy_Flag != 0 || !Background->boundingBox().containsPoint(Touch_Pos)) return;
  Tap_Sound();
  Busy_Flag = 1;
  Stage = kViewDraggedP39;
  Drag_Start_X_P39 = Snow_House_P39->position().x;
  Last_Touch_X_P39 = std::trunc(Touch_Gl_Pos.x);
}

void Chores_ombrix::Snow_Move(int) {
  if (Stage == kViewDraggedP39) {
    const float x = std::trunc(Touch_Gl_Pos.x);
    const float delta = x - Last_Touch_X_P39;
    const float from = Snow_House_P39->position().x;
    // From a limit a move away from it is taken whole, even one that carries the house past the other limit;
    // from anywhere else only a move that lands strictly between the limits moves the view.
    const bool from_limit = (from == kRightLimit && delta < 0) || (from == kLeftLimit && delta > 0);
    if (from_limit || (from + delta > kLeftLimit && from + delta < kRightLimit)) {
      const Vec2 shift{delta, 0};
      for (Node* node : {static_cast<Node*>(Snow_House_P39), static_cast<Node*>(Snow_Cover_P39),
                         static_cast<Node*>(Scratch_Stencil_P39)})
        node->setPosition(node->position() + shift);
      for (Sprite* marker : kit::oneBased(Checkpoint_Markers_P39)) marker->setPosition(marker->position() + shift);
    }
    Last_Touch_X_P39 = x;
    return;
  }
  if (Stage != kHeld) return;
  Tool_Probe->setScale(kProbeScale);
  Shovel_Use_P39->setPosition(Touch_Pos);
  if (!kit::scratchMove(*this, kScratchP39,
                        {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos,
                         .probe = Tool_Probe, .done = Done_Count,
                         .contact = [this] {
                           kit::throttledSound(Sound_Throttle_Node, Rub_Sound_Id, "Towel_Rub_Quasp.mp3", 0.5f);
                         },
                         .marker = [](Sprite* marker) { marker->setPosition(kit::kParked); }}))
    return;

  Stage = kDone;
  Chore_Complete = true;
  Done_Count = 0;
  Snow_Cover_P39->setVisible(false);
  Scratch_Stencil_P39->clear();
  Tool_Probe->setScale(1);
  Stop_Work(Snow_Dust_P39);
  ToolEnd({384, 512});
  kit::flyHome(Shovel_Use_P39, {.home = Tool_Home_Pos, .sound = nullptr, .hide_at_home = true});
  Shovel_P39->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
  Finish_After(0.6f, kShovelOut, false);
}

void Chores_ombrix::Snow_Release(int) {
  if (Busy_Flag != 1) return;
  if (Stage == kHeld) {
    Stop_Work(Snow_Dust_P39);
    Send_Home(Shovel_Use_P39, kShovelHint, Shovel_P39);
  } else if (Stage == kViewDraggedP39) {
    Stage = kWaiting;
    Touch_Line_Shift_X += Drag_Start_X_P39 - Snow_House_P39->position().x;
    runAction(Sequence::create(DelayTime::create(0.1f), kit::unlessComplete(Chore_Complete, [this] {
                                 OneWayHand(kDragHint);
                                 Busy_Flag = 0;
                               })));
  }
}
