// Tools of two pictures: a thumb at rest and an in-hand picture under the finger. The pick-up swaps them, an early
// release flies the in-hand picture back onto the thumb, and the end of the work does the same before the chore
// leaves.
#include "game/globals.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"

using namespace eng;

Sprite* chores_Tuglet::Add_In_Hand(const std::string& file) {
  Sprite* use = Sprite::create(file);
  use->setScale(1);
  use->setVisible(false);
  addChild(use, 0);
  return use;
}

bool chores_Tuglet::Take_Thumb(Sprite* thumb, Sprite* use) {
  if (!Touch_On(thumb, tuglet::kHeld)) return false;
  thumb->setVisible(false);
  use->setPosition(Touch_Pos);
  use->setVisible(true);
  return true;
}

void chores_Tuglet::Send_Thumb_Home(Sprite* use, Sprite* thumb, bool rehint, std::function<void()> at_home) {
  Send_Home(use, thumb->position(), [use, at_home = std::move(at_home)] {
    use->setVisible(false);
    if (at_home) at_home();
  }, rehint);
  thumb->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
}

void chores_Tuglet::Thumb_Finish(Sprite* use, Sprite* thumb) {
  use->runAction(Sequence::create(MoveTo::create(0.5f, thumb->position()), Hide::create(),
                                  CallFunc::create([this] { toolGo(static_cast<float>(whichChores)); })));
}
