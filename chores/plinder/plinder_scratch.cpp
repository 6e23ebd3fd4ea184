// The scratch chores of the Plinder scene. A held tool over the chore's target draws dots along the finger into
// its clip's stencil (erasing a cover or revealing a clean picture), plays its sound through the throttle and
// shows its particle; on every move the checkpoint markers under the probe count once each, and at the chore's
// limit the whole picture is finished at once. One row per chore holds what varies.
// Relies on the kit's scratch, progress and sound-throttle pieces and on the frame's completion steps.
#include <iterator>
#include <span>

#include "chores/kit/node_rects.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/scratch.h"
#include "chores/kit/sound_throttle.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_build.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"

using namespace eng;
using namespace plinder_tag;

namespace plinder {

using C = Chores_Plinder;

namespace {

constexpr Vec2 kCentre{384, 512};
constexpr Vec2 kSparkle{391, 404};

struct Scratch_Chore {
  int chore = 0;
  const char* background = nullptr;
  const char* target = nullptr;
  Vec2 target_at{};
  bool inverted = false;  // the clip erases its picture where dots are; else it shows it only there
  const char* tool = nullptr;
  Vec2 tool_at{};  // 1000 beside its working place
  const char* particle = nullptr;
  Vec2 particle_at{};
  Vec2 probe_offset{};
  float probe_scale = 0;  // set at pick-up; 0: the probe keeps its scale
  const char* sound = nullptr;
  float hold = 1.0f;
  bool hide_off_target = false;  // the particle hides while the probe misses the target
  Vec2 dot_offset{};
  float dot_size = 0;
  std::span<const Vec2> markers{};  // marker k at [k - 1]; kParked leaves one unlaid
  bool lay_at_setup = false;        // else laid again at every pick-up
  int counted = 0;                  // the first this many markers are tested
  int limit = 0;
  double share = 0;
  kit::Label_Moment label = kit::Label_Moment::After_Adding;
  void (*finished)(C&) = nullptr;  // the chore's own completion steps before the common ones
};

// The 41st is never laid, so chore 28 has to pass every one of the other 42 it tests.
constexpr Vec2 kBasinMarkers[] = {
    {233, 511}, {287, 521}, {347, 521}, {389, 521}, {440, 520}, {505, 512}, {555, 495}, {589, 461}, {591, 425},
    {590, 366}, {542, 328}, {497, 303}, {436, 286}, {383, 286}, {322, 297}, {278, 310}, {237, 337}, {218, 365},
    {205, 408}, {207, 466}, {287, 458}, {392, 412}, {401, 252}, {622, 389}, {340, 470}, {450, 470}, {520, 450},
    {300, 400}, {360, 360}, {450, 360}, {520, 390}, {480, 420}, {270, 360}, {330, 420}, {430, 420}, {560, 420},
    {400, 330}, {470, 310}, {300, 330}, {227, 288}, C::kParked, {327, 469}, {350, 257}, {507, 274},
};
static_assert(std::size(kBasinMarkers) == 44);

void finishBasin(C& c) {
  Chore_Nodes& n = c.P(28);
  c.Progress_Bar->setPercentage(100);
  n.background->stopAllActions();
  n.particle->setVisible(false);
  n.targets[0]->setPosition(C::kFinishedAt);
}

constexpr Scratch_Chore kScratch[] = {
    {.chore = 28, .background = "Wash_basin_bg_plinder.png", .target = "Wash_basin_dust_plinder.png",
     .target_at = {401, 411}, .inverted = true, .tool = "Sponge_plinder.png", .tool_at = {1633, 155},
     .particle = "bubble_sponge.plist", .probe_scale = 0.3f, .sound = "Gorvel_soap_rubbing.mp3",
     .hide_off_target = true, .dot_offset = {10, 0}, .dot_size = 30, .markers = kBasinMarkers,
     .lay_at_setup = true, .counted = 43, .limit = 42, .share = 2.3, .finished = finishBasin},
};

constexpr bool markersFit() {
  for (const Scratch_Chore& row : kScratch)
    if (row.counted > C::kMarkerCount || row.markers.size() > C::kMarkerCount || row.limit > row.counted)
      return false;
  return true;
}
static_assert(markersFit());

const Scratch_Chore* scratchRow(int chore) {
  for (const Scratch_Chore& row : kScratch)
    if (row.chore == chore) return &row;
  return nullptr;
}

// Position only: a marker counted before stays counted.
void layMarkers(C& c, const Scratch_Chore& row) {
  for (std::size_t i = 0; i < row.markers.size(); ++i)
    if (Sprite* marker = c.Checkpoint_Markers[i + 1]) marker->setPosition(row.markers[i]);
}

}  // namespace

}  // namespace plinder

using plinder::scratchRow;

void Chores_Plinder::Build_Scratch(int chore) {
  const auto* row = scratchRow(chore);
  if (!row) return;
  Chore_Nodes& n = P(chore);
  n.background = plinder::picture(n.layer, row->background, plinder::kCentre);
  n.stencil = DrawNode::create();
  auto* clip = ClippingNode::create(n.stencil);
  clip->setInverted(row->inverted);
  n.layer->addChild(clip);
  n.targets.push_back(plinder::picture(clip, row->target, row->target_at));
  n.tool = plinder::picture(this, row->tool, row->tool_at);
  n.tool->setTag(kArriving);
  n.particle = ParticleSystem::create(row->particle);
  n.particle->setPosition(row->particle_at);
  n.particle->setDuration(ParticleSystem::kDurationInfinite);
  n.particle->setVisible(false);
  n.tool->addChild(n.particle, -1);
}

void Chores_Plinder::Lay_Setup_Markers() {
  for (const auto& row : plinder::kScratch)
    if (row.lay_at_setup) plinder::layMarkers(*this, row);
}

void Chores_Plinder::Pick_Up_Scratch(int chore) {
  const auto* row = scratchRow(chore);
  if (!row) return;
  if (!row->lay_at_setup) plinder::layMarkers(*this, *row);
  if (row->probe_scale > 0) Tool_Probe->setScale(row->probe_scale);
}

void Chores_Plinder::Scratch_Step(int chore) {
  const auto* row = scratchRow(chore);
  if (!row || Done_Count >= row->limit) return;
  Chore_Nodes& n = P(chore);
  n.tool->setPosition(Touch_Pos);
  Tool_Probe->setPosition(Touch_Pos + row->probe_offset);
  const Rect probe = Tool_Probe->boundingBox();
  if (probe.intersectsRect(kit::sceneBox(*this, n.targets[0]))) {
    kit::throttledSound(n.background, Rub_Sound_Id, row->sound, row->hold);
    n.particle->setVisible(true);
    kit::drawStroke(n.stencil, *this, Prev_Touch_Pos, Cur_Touch_Pos, row->dot_offset, row->dot_size);
  } else if (row->hide_off_target) {
    n.particle->setVisible(false);
  }
  const std::span<Sprite* const> markers(&Checkpoint_Markers[1], static_cast<std::size_t>(row->counted));
  kit::countMarkers(markers, *this, probe, [&](int) {
    ++Done_Count;
    kit::addProgress(Progress_Bar, Percent_Label, row->share, {.label = row->label});
    return false;
  });
  if (Done_Count < row->limit) return;
  row->finished(*this);
  Done_Count = 1000;
  Complete_Chore({.tool = n.tool, .sparkle = &plinder::kSparkle});
}
