// The Plinder scene's touch handlers. There is no stage member: a tool is taken when the touch is on it, its tag
// says ready and its chore layer stands at scale 1 (only the chore played does); a move runs the step of the tool
// in hand; a lift sends it home with its chore's release row.
#include "chores/kit/completion.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_rows.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace plinder_tag;
using plinder::Plinder_Chore;

// The rows are tried in table order and the first one that takes the touch ends the search, so at
// most one tool is picked up per touch. It returns true even when nothing was taken, which keeps
// the move and end events coming.
bool Chores_Plinder::onTouchBegan(Touch* touch, Event*) {
  // While chore 129 is not played its layer has scale 0; the engine's conversion through it hits no key.
  if (Layer* keys = P(129).layer) Layer_Touch_Pos_P129 = keys->convertToNodeSpace(touch->location());
  Touch_Pos = convertToNodeSpace(touch->location());
  for (const Plinder_Chore& row : plinder::chores()) {
    // A row with its own take function skips the common test below altogether, whether or not it
    // takes the touch.
    if (row.take) {
      if ((this->*row.take)(row.chore)) break;
      continue;
    }
    Sprite* tool = P(row.chore).tool;
    if (!row.step || !tool) continue;
    if (!tool->boundingBox().containsPoint(Touch_Pos) || tool->tag() != kReady) continue;
    if (P(row.chore).layer->scale() != 1.0f) continue;
    // The row's extra condition is asked before anything changes, so a refusal leaves the tool as
    // it was and the search goes on.
    if (row.takes && !(this->*row.takes)(row.chore)) continue;
    // Runs before the row's pick hook, which can therefore count on the in-hand tag and the stored
    // home position.
    Common_Pick_Up(tool, row.panel_at_pick);
    if (row.pick) (this->*row.pick)(row.chore);
    break;
  }
  return true;
}

void Chores_Plinder::Common_Pick_Up(Node* tool, bool show_panel) {
  Hand().HideHand();
  tool->setTag(kInHand);
  kit::playOnce("touch_.mp3");
  // One home position serves all tools, so it has to be stored before the first move. Release
  // flies the tool back here unless its row names another point.
  Tool_Home_Pos = tool->position();
  if (show_panel) Progress_Back->setVisible(true);
}

bool Chores_Plinder::Drag_Pick_Up(const kit::Drag_Row<Chores_Plinder>& row, int& held, Vec2 touch,
                                  bool show_panel) {
  return kit::dragPick(*this, row,
                       {.touch = touch, .held = held, .home = Tool_Home_Pos, .taken = [&](int k) {
                          // The kit counts items from 1 and the list from 0: item 3 is element 2.
                          Common_Pick_Up(row.items(*this)[static_cast<std::size_t>(k) - 1], show_panel);
                        }}) != 0;
}

bool Chores_Plinder::Drag_Move(const kit::Drag_Row<Chores_Plinder>& row, int& held) {
  return kit::dragMove(*this, row, {.touch = Touch_Pos, .held = held, .home = Tool_Home_Pos}) != 0;
}

void Chores_Plinder::onTouchMoved(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  Cur_Touch_Pos = convertToNodeSpace(touch->location());
  Prev_Touch_Pos = convertToNodeSpace(touch->previousLocation());
  // Only a positive change in y counts, so a purely sideways move gives false.
  Up_Stroke_P30 = Up_Stroke_P31 = touch->delta().y > 0;
  for (const Plinder_Chore& row : plinder::chores()) {
    Sprite* tool = plinder::heldOf(*this, row);
    if (row.step && tool && plinder::stageIs(*tool, row, kInHand)) (this->*row.step)();
  }
}

void Chores_Plinder::onTouchEnded(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  for (const Plinder_Chore& row : plinder::chores()) {
    Sprite* tool = plinder::heldOf(*this, row);
    if (row.step && row.releases && tool && plinder::stageIs(*tool, row, kInHand)) Release(row.chore);
  }
}

// The chore must have a row, since the lookup is dereferenced untested; onTouchEnded passes
// numbers taken from the table itself.
void Chores_Plinder::Release(int chore) {
  const plinder::Plinder_Chore& row = *plinder::rowOf(chore);
  const plinder::Release_Row& release = row.release;
  Chore_Nodes& n = P(chore);
  Sprite* tool = plinder::heldOf(*this, row);
  // A drop that returns true has dealt with the tool completely: no flight home and no tag change
  // follow.
  if (release.drop && (this->*release.drop)()) return;
  if (release.extra) (this->*release.extra)();
  if (release.before & plinder::kPanel) Progress_Back->setVisible(false);
  if ((release.before & plinder::kParticle) && n.particle) n.particle->setVisible(false);
  if (release.before & plinder::kSound) kit::Loop_Sounds::stop(Rub_Sound_Id);
  if ((release.before & plinder::kThrottle) && n.background) n.background->stopAllActions();
  if (release.tool_scale > 0) tool->setScale(release.tool_scale);
  if (release.straighten) tool->setRotation(0);

  // The sprite that flies may be the tool's in-use picture, but the stage is still kept on the
  // tool.
  Node* returning = release.use_returns && n.tool_use ? n.tool_use : tool;
  const char* sound = release.no_sound ? nullptr : "tool_back_to_place.mp3";
  // A sound for the end plays 0.5 s later, when the flight is over, and sendHome then gets none,
  // so it is not heard twice. With no_sound set, both stay silent.
  if (release.sound_at_end && sound && release.end_sound) sound = release.end_sound;
  if (release.sound_at_end && sound)
    returning->runAction(Sequence::create(DelayTime::create(0.5f), kit::soundStep(sound)));
  // Re-armed 0.5 s later (or once the thumb shows again) unless the chore has completed meanwhile.
  void (Chores_Plinder::*rearmed)() = release.rearmed;
  const float ready_after = release.ready_after;
  // A reference to the member, so the delayed check sees whether the chore is complete at that
  // later moment, not now.
  const bool& complete = Chore_Complete;
  const Plinder_Chore* stage = &row;
  kit::sendHome(returning,
                {.home = release.to.value_or(Tool_Home_Pos), .seconds = 0.5f,
                 .ease = release.to ? kit::Ease::None : kit::Ease::Back_In_Out,
                 .sound = release.sound_at_end ? nullptr : sound, .hide_at_home = release.hide_at_home},
                Chore_Complete, [this, tool, rearmed, ready_after, &complete, stage] {
                  if (rearmed) (this->*rearmed)();
                  if (ready_after <= 0) {
                    plinder::setStage(*tool, *stage, kReady);
                    return;
                  }
                  // The wait runs on the tool even if the other sprite flew, and shows the tool
                  // again before re-arming it.
                  tool->runAction(Sequence::create(
                      DelayTime::create(ready_after), Show::create(),
                      kit::unlessComplete(complete, [tool, stage] { plinder::setStage(*tool, *stage, kReady); })));
                });
  // Until the callback sets it ready again, the tool can neither be taken nor moved, so a point in
  // mid-flight is never stored as its home.
  plinder::setStage(*tool, row, kReturning);
  if (release.hint.shown) Hand().OneWayMove(release.hint.from, release.hint.to, 0, 0.5f, 1.0f, -1);
}
