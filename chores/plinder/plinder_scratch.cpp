// The scratch chores of the Plinder scene. A held tool over one of the chore's targets draws dots along the finger
// into its clip's stencil (erasing a cover or revealing a clean picture), plays its sound through the throttle and
// shows its particle; on every move the checkpoint markers under the probe count once each, and at the chore's
// limit the whole picture is finished at once. One row per chore (plinder_scratch_rows.cpp) holds what varies.
// Relies on the kit's scratch, progress and sound-throttle pieces and on the frame's completion steps.
#include <functional>
#include <span>
#include <vector>

#include "chores/kit/node_rects.h"
#include "chores/kit/opacity_states.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_build.h"
#include "chores/plinder/plinder_rows.h"
#include "chores/plinder/plinder_scratch.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"

using namespace eng;
using namespace plinder_tag;

namespace plinder {

namespace {

// Position only: a marker counted before stays counted.
void layMarkers(C& c, const Scratch_Chore& row) {
  for (std::size_t i = 0; i < row.markers.size() && i < C::kMarkerCount; ++i)
    if (Sprite* marker = c.Checkpoint_Markers[i + 1]) marker->setPosition(row.markers[i]);
}

// Over each target, before its stroke: the work sound, and the tool's animation once per hold.
void runGate(C& c, const Scratch_Chore& row, Chore_Nodes& n) {
  kit::throttledSound(n.background, c.Rub_Sound_Id, row.sound, row.hold);
  if (row.animating && c.*row.animating == 0 && !row.animation.empty()) {
    c.*row.animating = 1;
    const std::vector<std::string> frames(row.animation.begin(), row.animation.end());
    n.tool->runAction(RepeatForever::create(Animate::create(frames, 0.3f)));
  }
}

void finish(C& c, const Scratch_Chore& row, Chore_Nodes& n) {
  c.Progress_Bar->setPercentage(100);
  if (row.stop_throttle) n.background->stopAllActions();
  if (row.hide_particle) n.particle->setVisible(false);
  if (row.animation_ends) n.tool->stopAllActions();
  for (std::size_t i = 0; i < row.pieces.size() && i < n.targets.size(); ++i) {
    switch (row.pieces[i].end) {
      case End::Stays: break;
      case End::Away: n.targets[i]->setPosition(C::kFinishedAt); break;
      case End::Hidden: n.targets[i]->setVisible(false); break;
      case End::Shown: n.targets[i]->setVisible(true); break;
    }
  }
  c.Done_Count = 1000;
  Node* returning = n.tool_use ? n.tool_use : n.tool;
  c.Complete_Chore({.tool = returning, .sparkle = &row.sparkle, .write_label = row.write_label,
                    .done_tag = row.done_tag, .stop_sound = row.stop_sound});
  if (n.tool_use) {
    // The picture in hand goes home and hides; the thumb shows there in its place, to slide out.
    n.tool_use->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create()));
    n.tool->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
    n.tool->setTag(row.done_tag);
  }
  if (const Plinder_Chore* frame = rowOf(row.chore)) setStage(*n.tool, *frame, row.done_tag);
}

}  // namespace

}  // namespace plinder

using plinder::scratchRow;

void Chores_Plinder::Build_Scratch(int chore) {
  const auto* row = scratchRow(chore);
  if (!row) return;
  Chore_Nodes& n = P(chore);
  n.background = plinder::picture(n.layer, row->background, row->background_at);
  ClippingNode* clip = nullptr;
  for (const plinder::Piece& piece : row->pieces) {
    if (piece.place == plinder::Place::Clip && !clip) {
      n.stencil = DrawNode::create();
      clip = ClippingNode::create(n.stencil);
      clip->setInverted(row->inverted);
      if (row->before_clip) row->before_clip(*this);
      (row->clip_in_scene ? static_cast<Node*>(this) : n.layer)->addChild(clip);
    }
    Node* parent = piece.place == plinder::Place::Clip    ? static_cast<Node*>(clip)
                   : piece.place == plinder::Place::Scene ? static_cast<Node*>(this)
                                                          : n.layer;
    Sprite* s = plinder::picture(parent, piece.file, piece.at);
    s->setScaleX(piece.scale.x);
    s->setScaleY(piece.scale.y);
    if (piece.hidden) s->setVisible(false);
    n.targets.push_back(s);
  }
  n.tool = plinder::picture(this, row->tool, row->tool_at);
  n.tool->setScaleX(row->tool_scale.x);
  n.tool->setScaleY(row->tool_scale.y);
  if (row->arrives) n.tool->setTag(kArriving);
  if (row->use) {
    n.tool_use = plinder::picture(this, row->use, row->use_at);
    n.tool_use->setVisible(false);
  }
  n.particle = ParticleSystem::create(row->particle);
  n.particle->setPosition(row->particle_at);
  n.particle->setScaleX(row->particle_scale.x);
  n.particle->setScaleY(row->particle_scale.y);
  n.particle->setDuration(ParticleSystem::kDurationInfinite);
  n.particle->setVisible(false);
  (n.tool_use ? n.tool_use : n.tool)->addChild(n.particle, row->particle_behind ? -1 : 0);
  if (row->built) row->built(*this);
}

void Chores_Plinder::Lay_Setup_Markers() {
  for (const auto& row : plinder::scratchRows())
    if (row.lay_at_setup) plinder::layMarkers(*this, row);
}

void Chores_Plinder::Scratch_Pick_Up(int chore) {
  const auto* row = scratchRow(chore);
  if (!row) return;
  if (!row->lay_at_setup) plinder::layMarkers(*this, *row);
  if (row->probe_scale > 0) Tool_Probe->setScale(row->probe_scale);
  if (row->use) In_Use_Pick_Up(chore);
}

void Chores_Plinder::Stop_Tool_Work(int chore) {
  const auto* row = scratchRow(chore);
  if (!row) return;
  P(chore).tool->stopAllActions();
  if (row->animating) this->*row->animating = 0;
}

void Chores_Plinder::Scratch_Step(int chore) {
  const auto* row = scratchRow(chore);
  if (!row || Chore_Complete) return;
  Chore_Nodes& n = P(chore);
  (n.tool_use ? n.tool_use : n.tool)->setPosition(Touch_Pos + row->use_offset);
  std::vector<Sprite*> targets;
  for (std::size_t i = 0; i < row->pieces.size() && i < n.targets.size(); ++i)
    if (row->pieces[i].target) targets.push_back(n.targets[i]);
  const std::span<Sprite* const> markers(&Checkpoint_Markers[1], static_cast<std::size_t>(row->counted));
  kit::scratchMove(
      {*this, targets, n.stencil, n.particle, markers}, row->scratch,
      {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe,
       .done = Done_Count, .place_only = row->up_stroke && this->*row->up_stroke,
       .contact = [&] { plinder::runGate(*this, *row, n); },
       .progress = [&](double share) { kit::addProgress(Progress_Bar, Percent_Label, share, {.label = row->label}); },
       .finished = row->spots ? std::function<bool()>([&] { return row->spots(*this); }) : nullptr,
       .complete = [&] { plinder::finish(*this, *row, n); }});
}

// Chore 156 opens on its drip: the switch is tapped once, which stops the drip and brings the brush in; the brush
// is then taken by its opacity alone, also while it still slides.
bool Chores_Plinder::Pick_Up_156(int chore) {
  Chore_Nodes& n = P(chore);
  Sprite* drip_switch = Drip_Switch_P156;
  if (drip_switch && drip_switch->tag() == kReady && n.layer->scale() == 1.0f &&
      drip_switch->boundingBox().containsPoint(Touch_Pos)) {
    if (Drip_Particle_P156) Drip_Particle_P156->setVisible(false);
    Hand().HideHand();
    drip_switch->setTag(kInHand);  // for good: a second tap does nothing
    kit::playOnce("touch_.mp3");
    drip_switch->setRotation(-30);
    ToolEnd({577, 523});
    kit::Loop_Sounds::stop(Drop_Sound_Id_P156);
    drip_switch->setPosition(567, 602);
    n.tool->runAction(EaseBackInOut::create(MoveBy::create(1.0f, {-1000, 0})));
    Hand().OneWayMove({692, 176}, {327, 316}, 0, 1.0f, 1.0f, -1);
    return true;
  }
  const plinder::Plinder_Chore* row = plinder::rowOf(chore);
  if (!row || !n.tool || !plinder::stageIs(*n.tool, *row, kReady) ||
      !n.tool->boundingBox().containsPoint(Touch_Pos))
    return false;
  plinder::setStage(*n.tool, *row, kInHand);
  Hand().HideHand();
  kit::playOnce("touch_.mp3");
  Progress_Back->setVisible(true);
  Tool_Home_Pos = n.tool->position();
  Scratch_Pick_Up(chore);
  return true;
}

void Chores_Plinder::Open_P156(int) {
  if (Drip_Particle_P156) Drip_Particle_P156->setVisible(true);
  Loops.start(Drop_Sound_Id_P156, "drop.mp3");
  Hand().TapEffect({611, 488}, 1.0f, 1.0f, -1, 0);
}

// The spot marks blink from the first pick-up on; nothing stops them. Every pick-up starts the blink again on
// the marks that stand at full opacity just then, in place of the one they run, so blinks never stack.
void Chores_Plinder::Pick_Up_160(int chore) {
  constexpr int kBlinkTag = 160;
  Scratch_Pick_Up(chore);
  for (Sprite* mark : Spot_Marks_P160) {
    if (!kit::hasMark(mark, kit::Mark::Fresh)) continue;
    kit::runReplacing(mark, kBlinkTag, RepeatForever::create(Sequence::create(
                                           Show::create(), FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255))));
  }
}
