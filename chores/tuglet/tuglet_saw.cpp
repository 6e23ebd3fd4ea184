// Chore 145: a running chain saw makes one cut a touch of the log, three cuts a log; the log shortens, the cut
// piece is piled above, and after the third cut a second log comes up from below for three more.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

constexpr Vec2 kLogAt_T145{377, 339};
constexpr Vec2 kPiles_T145[] = {{613, 661}, {217, 659}};
static_assert(std::size(kPiles_T145) + 1 == std::extent_v<decltype(chores_Tuglet::Logs_T145)>);
constexpr int kCutsPerLog_T145 = 3;
constexpr int kCuts_T145 = kCutsPerLog_T145 * static_cast<int>(std::size(kPiles_T145));
// Where the saw stands for the first, second and third cut of a log.
constexpr Vec2 kCutAt_T145[kCutsPerLog_T145] = {{328, 322}, {508, 306}, {621, 329}};
constexpr Vec2 kDust_T145{-80, 60};
constexpr Vec2 kDustParked_T145{-267, 614};
constexpr Vec2 kDustAway_T145{-200, 100};
constexpr Vec2 kHintTo_T145{258, 322};
// The saw runs while it is out of its rest: the animation stops where it hides at home, so no hidden saw animates
// on and a new pick-up never stacks a second one.
constexpr int kRunning_T145 = 145;

}  // namespace

void chores_Tuglet::Build_T145(int) {
  for (int k = 1; k <= 2; ++k) {
    Cut_Piles_T145[k] = kit::sprite("Wood_Thumb_1_tg_145.png", kPiles_T145[k - 1]);
    Cut_Piles_T145[k]->setScale(0);
    addChild(Cut_Piles_T145[k], 0);
  }
  for (int k = 1; k <= 2; ++k) {
    // The second log waits below the screen.
    Logs_T145[k] = Add_Sprite("Wood_1_tg_145.png", k == 1 ? kLogAt_T145 : Vec2{kLogAt_T145.x, -kLogAt_T145.y});
  }
  Tool_Thumb_T145 = Add_Sprite("Chain_Saw_tg_145.png", {682, 101});
  Tool_Use_T145 = Add_In_Hand("Chain_Saw_Use_1_tg_145.png");
  Sawdust_Particle_T145 = Add_Particles("scisser_cutting_particle.plist", kDustParked_T145);
}

void chores_Tuglet::Hint_T145(int) {
  // The arrival points at the first cut; a return after an early release at the log itself.
  const Vec2 to = Stage_T145 == tuglet::kArriving ? kHintTo_T145 : Logs_T145[1]->position();
  OneWayMove(Tool_Thumb_T145->position(), to, 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_145(int) {
  if (!Take_Thumb(Tool_Thumb_T145, Tool_Use_T145)) return;
  Tool_Use_T145->stopActionByTag(kRunning_T145);
  Action* running =
      RepeatForever::create(Animate::create({"Chain_Saw_Use_1_tg_145.png", "Chain_Saw_Use_2_tg_145.png"}, 0.2f));
  running->setTag(kRunning_T145);
  Tool_Use_T145->runAction(running);
  Loops.start(Machine_Sound_Id, "cuttermachine_1.mp3");
}

void chores_Tuglet::choresCall_145(int) {
  Tool_Use_T145->setPosition(Touch_Pos);
  const Rect saw = Probe_At({0, 0});
  if (!saw.intersectsRect(Logs_T145[1]->boundingBox()) && !saw.intersectsRect(Logs_T145[2]->boundingBox())) return;
  if (Done_Count >= kCuts_T145) return;
  Stage_T145 = tuglet::kBusyT145;
  const int n = ++Done_Count;
  const Vec2 cut = kCutAt_T145[(n - 1) % kCutsPerLog_T145];
  Tool_Use_T145->setPosition(cut);
  Sawdust_Particle_T145->setPosition(cut + kDust_T145);
  // Log k shows its (cut + 1)-th picture and pile k its cut-th.
  const int log = n <= kCutsPerLog_T145 ? 1 : 2;
  const int cutOfLog = n - (log - 1) * kCutsPerLog_T145;
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, log, cutOfLog] {
                               Logs_T145[log]->setPicture(kit::numbered("Wood_%d_tg_145.png", cutOfLog + 1));
                               Cut_Piles_T145[log]->setScale(1);
                               Cut_Piles_T145[log]->setPicture(kit::numbered("Wood_Thumb_%d_tg_145.png", cutOfLog));
                             })));
  Tool_Use_T145->runAction(Sequence::create(
      DelayTime::create(1.0f), CallFunc::create([this] {
        Sawdust_Particle_T145->setPosition(kDustParked_T145);
        kit::Loop_Sounds::stop(Machine_Sound_Id);
        AudioEngine::instance().stopAll();
        toolEndParticle(Logs_T145[1]->position());
      }),
      MoveTo::create(0.5f, Tool_Thumb_T145->position()), Hide::create(), CallFunc::create([this] {
        Tool_Use_T145->stopActionByTag(kRunning_T145);
        Tool_Thumb_T145->setVisible(true);
      })));
  if (cutOfLog < kCutsPerLog_T145) {
    Rearm_Or_Leave(1.5f, false);
    return;
  }
  // This log is used up: its pile is complete, and the second log comes up in its place.
  Logs_T145[log]->runAction(Sequence::create(DelayTime::create(1.0f), Hide::create()));
  runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, log] {
                               Cut_Piles_T145[log]->setPicture("Wood_Thumb_4_tg_145.png");
                             })));
  if (log == 1) {
    Logs_T145[2]->runAction(Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.5f, kLogAt_T145)));
  }
  Rearm_Or_Leave(1.5f, log != 1);
}

void chores_Tuglet::Release_145(int) {
  Sawdust_Particle_T145->setPosition(kDustAway_T145);
  kit::Loop_Sounds::stop(Machine_Sound_Id);
  AudioEngine::instance().stopAll();
  Send_Thumb_Home(Tool_Use_T145, Tool_Thumb_T145, Done_Count == 0,
                  [this] { Tool_Use_T145->stopActionByTag(kRunning_T145); });
}
