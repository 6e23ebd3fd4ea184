// The chore start of the Plinder scene: the chore's layer on screen, its tool's slide with the arrival callback,
// the hint hand and the chore's extras; and the small timed helpers of single chores (eye blink, nudge).
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_rows.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"

using namespace eng;
using namespace plinder_tag;

void Chores_Plinder::toolIN(int chore) {
  kit::playOnce("ToolCome.mp3");
  const plinder::Plinder_Chore* row = plinder::rowOf(chore);
  if (!row) return;
  Done_Count = 0;
  Chore_Nodes& n = P(chore);
  n.layer->setPosition(0, 0);
  n.layer->setScale(1);
  if (Sprite* tool = row->slides ? n.tool : nullptr) {
    // The arrival arms a tool that is still arriving; one already taken on the way stays in hand.
    kit::slideIn(
        tool,
        [tool] {
          if (tool->tag() == kArriving) tool->setTag(kReady);
        },
        {.by = row->slide, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = nullptr});
  }
  if (row->hint.shown) Hand().OneWayMove(row->hint.from, row->hint.to, 0, 1.0f, 1.0f, -1);
  if (row->opened) (this->*row->opened)(chore);
}

void Chores_Plinder::Open_P135(int) {
  if (Eyes_Closed_P135) Eyes_Closed_P135->setVisible(true);
}

void Chores_Plinder::eye_blink() {
  if (!Eyes_Closed_P135) return;
  // One rhythm for the whole chore: the pause is drawn once.
  const float pause = static_cast<float>(randomInt(2, 4));
  Eyes_Closed_P135->runAction(RepeatForever::create(
      Sequence::create(DelayTime::create(pause), Show::create(), DelayTime::create(0.2f), Hide::create())));
}

void Chores_Plinder::object_scalling(float) {
  constexpr int kPulseTag = 131;
  kit::playOnce("magical_stars.mp3");
  for (std::size_t i = 0; i < P(131).targets.size(); ++i) {
    Sprite* item = P(131).targets[i];
    if (item->tag() != kReady) continue;
    if (ParticleSystem* glow = Glows_P131[i + 1])
      glow->runAction(Sequence::create(Show::create(), DelayTime::create(1.0f), Hide::create()));
    // A nudge started again replaces the item's pulse instead of stacking another.
    item->stopActionByTag(kPulseTag);
    Action* pulse = item->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1))));
    pulse->setTag(kPulseTag);
  }
  scheduleOnce([this](float dt) { object_scalling(dt); }, 7, "object_scalling");
}

void Chores_Plinder::Tap_Sound() { kit::playOnce("touch_.mp3"); }
