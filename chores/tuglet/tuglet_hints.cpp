// The Tuglet scene's own hint hand, the pick-up feedback, the progress panel's coming and going, the sparkle that
// ends a step and the completion sequence that ends every chore.
#include <climits>

#include "game/globals.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "services/coin_panal.h"

using namespace eng;
using tuglet::kParked;

namespace {

// The tag of the hint running on the hand: a hint started again replaces it rather than running beside it.
constexpr int kHintTag = 0x7117;

// -1 loops until the hand is stopped.
unsigned timesOf(int repeat) { return repeat < 0 ? UINT_MAX : static_cast<unsigned>(repeat); }

Action* hintRepeat(Action* once, int repeat) {
  return repeat < 0 ? static_cast<Action*>(RepeatForever::create(once)) : Repeat::create(once, timesOf(repeat));
}

}  // namespace

void chores_Tuglet::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeat) {
  Hint_Hand->stopActionByTag(kHintTag);
  Hint_Hand->setPosition(from);
  Hint_Hand->setRotation(static_cast<float>(rotation));
  Hint_Hand->setScale(scale);
  Action* once = Sequence::create(FadeTo::create(0, 255), MoveTo::create(1.0f, to), FadeTo::create(0.5f, 0),
                                  Place::create(from));
  Action* hint = Sequence::create(DelayTime::create(delay), hintRepeat(once, repeat), FadeTo::create(0, 0),
                                  Place::create(kParked));
  hint->setTag(kHintTag);
  Hint_Hand->runAction(hint);
}

void chores_Tuglet::TapEffect(Vec2 pos, float delay, float scale, int repeat, int rotation) {
  Hint_Hand->stopActionByTag(kHintTag);
  Hint_Hand->setPosition(pos);
  Hint_Hand->setOpacity(0);
  Hint_Hand->setRotation(static_cast<float>(rotation));
  // The scale stays: the first shrink starts from wherever the hand stands (0 before any slide hint).
  Action* once = Sequence::create(ScaleTo::create(0.3f, scale - 0.1f), ScaleTo::create(0.3f, scale));
  Action* hint = Sequence::create(DelayTime::create(delay), FadeTo::create(0, 255), hintRepeat(once, repeat));
  hint->setTag(kHintTag);
  Hint_Hand->runAction(hint);
}

void chores_Tuglet::TapSound() {
  Hint_Hand->stopAllActions();
  Hint_Hand->setOpacity(0);
  Hint_Hand->setPosition(kParked);
  kit::playOnce("tools_picked.mp3");
}

void chores_Tuglet::progressbar_Come() {
  Progress_Back->setScale(1);
  Percent_Label->setString("0%");
  Progress_Bar->setPercentage(0);
}

void chores_Tuglet::progressbar_go() {
  // Rubbing can stop just short of 100 (99.59 after 254 rubs): the panel still leaves on a full count.
  Percent_Label->setString("100%");
  Progress_Back->runAction(MoveTo::create(1.0f, {364, 1200}));
}

void chores_Tuglet::toolEndParticle(Vec2 p) {
  const int a = randomInt(1, 10);
  const int b = randomInt(1, 5);
  const int c = randomInt(1, 10);
  Last_Sparkle = kit::particles(kit::numbered("toolsParticle_%d.plist", b), p);
  Last_Sparkle->setGlobalZOrder(20);
  addChild(Last_Sparkle, 10);
  kit::playOnce(kit::numbered("appreciation_sound_%d.mp3", a).c_str());
  kit::playOnce(kit::numbered("magical_sound_%d.mp3", c).c_str());
}

void chores_Tuglet::ViewEndParticle(float) {
  End_Particle = Add_Particles("View_End.plist", {512, 384});
  kit::playOnce("cheer.mp3");
  if (chores_TugletCoin) chores_TugletCoin->ViewCompleteText();
  kit::runTimedSteps(this, {{1.5f, [] {
                               if (chores_TugletCoin) chores_TugletCoin->CoinPopupOpen();
                             }}});
}
