// The play of the scratch chores (3, 6, 10, 115, 168, 170, 177, 180): the tool is dragged over the work area; while
// its probe overlaps the cover, each move draws a line of dots into the clip node's stencil, and every checkpoint
// marker under the probe counts once (opacity 255 to 254) towards the bar. The last marker completes the chore.
// Relies on process_play.cpp (pick-up, release, throttle, tool exit), the hints and the scratch layers.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "chores/process/process_stages.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {

constexpr int kUncounted = 255, kCounted = 254;
constexpr Vec2 kHintFrom{690, 100};

using C = Chores_Process;

struct Scratch_Chore {
  int chore;
  int waiting, held, done;
  Sprite* C::*tool;
  ParticleSystem* C::*particle;  // null: none
  Sprite* C::*cover;
  DrawNode* C::*stencil;
  ClippingNode* C::*clip;
  Sprite* const* markers;  // one-based
  int n;
  Vec2 tool_offset, probe_offset, dot_offset;
  float dot_size;
  double share;
  const char* sound;
  float throttle;
  Vec2 burst_at;
  Vec2 home;
  Vec2 hint_at;
  bool reveals;      // the dots reveal a picture; completion inverts the clip instead of hiding the cover
  bool reset_probe;  // completion sets the probe back to scale 1
};

// The marker arrays live in the scene object, so the table is built per scene.
struct Table {
  Scratch_Chore rows[8];
};

Table tableOf(C& c) {
  return {{
      {3, kWaitingP3, kHeldP3, kDoneP3, &C::Tool_P3, &C::Tool_Particle_P3, &C::Dirt_P3, &C::Scratch_Stencil_P3,
       &C::Scratch_Clip_P3, c.Checkpoint_Markers_P3, 25, {0, 50}, {0, 90}, {0, 60}, 80, 4, "Towel_Rub_Quasp.mp3",
       0.5f, {384, 580}, {665, 120}, {433, 521}, false, false},
      {6, kWaitingP6, kHeldP6, kDoneP6, &C::Tool_P6, &C::Tool_Particle_P6, &C::Shirt_Cover_P6,
       &C::Scratch_Stencil_P6, &C::Scratch_Clip_P6, c.Checkpoint_Markers_P6, 20, {0, 50}, {-170, 180}, {-150, 180},
       70, 5, "spray_QJ.mp3", 5.62f, {384, 520}, {665, 120}, {433, 521}, true, false},
      {10, kWaitingP10, kHeldP10, kDoneP10, &C::Tool_P10, &C::Tool_Particle_P10, &C::Ice_P10,
       &C::Scratch_Stencil_P10, &C::Scratch_Clip_P10, c.Checkpoint_Markers_P10, 31, {-150, 150}, {28, 68}, {5, 68},
       80, 3.22, "Towel_Rub_Quasp.mp3", 0.5f, {384, 512}, {515, 145}, {433, 521}, false, false},
      {115, kWaitingP115, kHeldP115, kDoneP115, &C::Tool_P115, &C::Tool_Particle_P115, &C::Hair_P115,
       &C::Scratch_Stencil_P115, &C::Scratch_Clip_P115, c.Checkpoint_Markers_P115, 25, {0, 50}, {-10, 170},
       {-10, 170}, 80, 4, "spray_QJ.mp3", 5.62f, {384, 580}, {665, 160}, {590, 530}, true, false},
      {168, kWaitingP168, kHeldP168, kDoneP168, &C::Tool_P168, nullptr, &C::Dirt_P168, &C::Scratch_Stencil_P168,
       &C::Scratch_Clip_P168, c.Checkpoint_Markers_P168, 31, {0, 100}, {-8, 190}, {-2, 190}, 60, 3.22,
       "Towel_Rub_Quasp.mp3", 0.5f, {414, 521}, {630, 160}, {433, 521}, false, false},
      {170, kWaitingP170, kHeldP170, kDoneP170, &C::Tool_P170, &C::Tool_Particle_P170, &C::Dirt_P170,
       &C::Scratch_Stencil_P170, &C::Scratch_Clip_P170, c.Checkpoint_Markers_P170, 31, {0, 0}, {-158, 80},
       {-158, 80}, 80, 3.22, "watering.mp3", 2.51f, {378, 445}, {675, 100}, {433, 521}, false, true},
      {177, kWaitingP177, kHeldP177, kDoneP177, &C::Tool_P177, &C::Tool_Particle_P177, &C::Dirt_P177,
       &C::Scratch_Stencil_P177, &C::Scratch_Clip_P177, c.Checkpoint_Markers_P177, 49, {0, 100}, {-127, 145},
       {-115, 145}, 60, 2.04, "vacuumCleaner.mp3", 5.04f, {331, 404}, {605, 70}, {433, 521}, false, true},
      {180, kWaitingP180, kHeldP180, kDoneP180, &C::Tool_P180, &C::Tool_Particle_P180, &C::Dirt_P180,
       &C::Scratch_Stencil_P180, &C::Scratch_Clip_P180, c.Checkpoint_Markers_P180, 31, {0, 100}, {-8, 130},
       {-2, 190}, 70, 3.22, "Towel_Rub_Quasp.mp3", 0.5f, {384, 600}, {630, 160}, {433, 521}, false, false},
  }};
}

bool rowOf(C& c, int chore, Scratch_Chore& out) {
  for (const Scratch_Chore& row : tableOf(c).rows)
    if (row.chore == chore) {
      out = row;
      return true;
    }
  return false;
}


// A node's bounding box carried into the scene's space (the chore layers may sit anywhere).
Rect sceneBox(const Node& scene, const Node* node) {
  const Rect box = node->boundingBox();
  const Node* parent = node->parent();
  if (!parent || parent == &scene) return box;
  const Vec2 lo = scene.convertToNodeSpace(parent->convertToWorldSpace({box.origin.x, box.origin.y}));
  const Vec2 hi = scene.convertToNodeSpace(
      parent->convertToWorldSpace({box.origin.x + box.size.width, box.origin.y + box.size.height}));
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
}

}  // namespace

void Chores_Process::Scratch_Pick_Up(int chore) {
  Scratch_Chore row;
  if (!rowOf(*this, chore, row)) return;
  Sprite* tool = this->*row.tool;
  if (!tool || !sceneBox(*this, tool).containsPoint(Touch_Pos)) return;
  Pick_Up(row.held);
  hand().HideHand();
  if (chore == 10 && Snowfall_P10) Snowfall_P10->setVisible(true);
  ProgressPanel_Come(0);
  Tool_Home_Pos = row.home;
}

void Chores_Process::Scratch_Move(int chore) {
  Scratch_Chore row;
  if (!rowOf(*this, chore, row) || Chore_Complete) return;
  Sprite* tool = this->*row.tool;
  ParticleSystem* particle = row.particle ? this->*row.particle : nullptr;
  tool->setPosition(Touch_Pos + row.tool_offset);
  Tool_Probe->setPosition(Touch_Pos + row.probe_offset);
  const Rect probe = Tool_Probe->boundingBox();

  if (probe.intersectsRect(sceneBox(*this, this->*row.cover))) {
    if (particle) particle->setVisible(true);
    Throttled_Rub_Sound(row.sound, row.throttle);
    DrawNode* stencil = this->*row.stencil;
    const Vec2 back = Prev_Touch_Pos - Cur_Touch_Pos;
    const float d = std::sqrt(back.x * back.x + back.y * back.y);
    for (int i = 0; static_cast<float>(i) < d; ++i) {
      const Vec2 at = Cur_Touch_Pos + row.dot_offset + back * (static_cast<float>(i) / d);
      stencil->drawDot(stencil->convertToNodeSpace(convertToWorldSpace(at)), row.dot_size / 2, Color4F{1, 1, 1, 1});
    }
  } else if (particle) {
    particle->setVisible(false);
  }

  for (int k = 1; k <= row.n; ++k) {
    Sprite* marker = row.markers[k];
    if (!marker || marker->opacity() != kUncounted || !probe.intersectsRect(sceneBox(*this, marker))) continue;
    ++Done_Count;
    marker->setOpacity(kCounted);
    Add_Progress(row.share);
    if (Done_Count >= row.n) {
      Scratch_Complete(chore);
      return;
    }
  }
}

void Chores_Process::Scratch_Complete(int chore) {
  Scratch_Chore row;
  if (!rowOf(*this, chore, row) || Chore_Complete) return;
  Stage = row.done;
  Done_Count = 0;
  if (row.reveals) {
    (this->*row.stencil)->clear();
    (this->*row.clip)->setInverted(true);
  } else {
    if (row.reset_probe) Tool_Probe->setScale(1);
    (this->*row.cover)->setVisible(false);
    (this->*row.stencil)->clear();
  }
  if (chore == 10 && Snowfall_P10) Snowfall_P10->setVisible(false);
  if (row.particle) (this->*row.particle)->setVisible(false);
  Standard_Tool_Exit(this->*row.tool, row.done, row.burst_at, false);
}

void Chores_Process::Scratch_Release(int chore) {
  Scratch_Chore row;
  if (!rowOf(*this, chore, row)) return;
  Stage = row.waiting;
  if (chore == 10 && Snowfall_P10) Snowfall_P10->setVisible(false);
  if (row.particle) (this->*row.particle)->setVisible(false);
  Stop_Throttle();
  Send_Home(this->*row.tool, row.waiting,
            [hint = row.hint_at] { hand().OneWayMove(kHintFrom, hint, 0, 0.0f, 1.0f, -1); });
}

