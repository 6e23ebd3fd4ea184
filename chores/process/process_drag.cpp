// The box landing shared by the toys and the rats, and the single carries of the multi-step chores.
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

// The carry is item 1 of its row, the only one: the number in hand needs no member of its own.
void carryPick(Chores_Process& scene, const One_Carry& carry) {
  int held = 0;
  kit::dragPick(scene, carry.drag, pickFrame(scene, carry.held, held, scene.Touch_Pos));
}

bool carryMove(Chores_Process& scene, const One_Carry& carry) {
  int held = 1;
  return kit::dragMove(scene, carry.drag, moveFrame(scene, held)) != 0;
}

void carryRelease(Chores_Process& scene, const One_Carry& carry) {
  Sprite* item = kit::inHand(scene, carry.drag, 1);
  if (!item) return;
  scene.Send_Home(
      item, carry.waiting,
      [&scene, rearm = carry.rearm] {
        if (rearm) rearm(scene);
      },
      carry.hide_at_home);
}

}  // namespace process_play
