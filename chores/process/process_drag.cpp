// The box landing shared by the toys and the rats.
#include "chores/process/process_drag.h"

#include "chores/kit/opacity_states.h"
#include "chores/process/process_play_kit.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace process_play {

void landInBox(Chores_Process& scene, Sprite* item, Box_Landing landing) {
  Chores_Process* c = &scene;
  c->Stage = landing.done;
  kit::setMark(item, kit::Mark::Placed);
  hand().HideArrow1();
  ++c->Done_Count;
  c->Intersects_Sound();
  if (landing.sound) playOnce(landing.sound);
  item->stopAllActions();
  const Vec2 top = landing.top, slot = landing.slot;
  // Taken out first: the argument that moves the landing into the last step may be evaluated before this one.
  std::function<void()> behind = std::move(landing.behind);
  item->runAction(Sequence::create(
      JumpTo::create(0.6f, top, 100, 1), CallFunc::create(std::move(behind)),
      Spawn::create(RotateBy::create(0.6f, 360), MoveTo::create(0.6f, slot), sound("item_placed.mp3")),
      CallFunc::create([c] { hand().Particle(c->Tool_Probe->position(), 1.0f, 0.0f, "All_tool_final_pa.plist"); }),
      DelayTime::create(1.0f), CallFunc::create([c, landing = std::move(landing)] {
        if (c->Done_Count >= landing.items) {
          if (landing.last) landing.last();
          c->Complete_Chore();
          return;
        }
        c->Busy_Flag = 0;
        c->Stage = landing.waiting;
        if (landing.next) landing.next();
      })));
}

}  // namespace process_play
