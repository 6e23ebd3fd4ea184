// Chore 92, grating cheese: the cheese rubbed over the sieve shrinks while the pile below grows and the bar
// fills by 0.1 a move; and chore 93, spraying cockroaches: five crawl in loops, each one the nozzle meets is
// caught (opacity 254), dies and drops off the screen, and the fifth catch ends the chore.
// Scales and the bar are single-precision values stepped in double precision: chore 92 ends on its 991st move,
// while the pile is still just under the 0.99 that stops the grating.
// Relies on the kit's throttle and loop sounds, and the frame's pick-up, release and completion.
#include <iterator>

#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
#include "services/coin_panal.h"

using namespace eng;

namespace {

using C = Chores_ombrix;

constexpr int kGrateHint = 1;
constexpr int kCheeseOut = 27;
constexpr int kSprayOut = 13;

float plus(float value, double step) { return static_cast<float>(static_cast<double>(value) + step); }

struct Roach_Path {
  bool mirrored;
  Vec2 start;
  Vec2 by;
  float seconds;
  Vec2 then_at;
  float back_seconds;
};

constexpr Roach_Path kRoachesP93[] = {
    {.mirrored = false, .start = {117, 574}, .by = {-500, 100}, .seconds = 2.4f, .then_at = {867, 474},
     .back_seconds = 3.0f},
    {.mirrored = false, .start = {603, 636}, .by = {-1000, 0}, .seconds = 3.0f, .then_at = {1103, 611},
     .back_seconds = 2.0f},
    {.mirrored = false, .start = {293, 745}, .by = {-500, 50}, .seconds = 3.0f, .then_at = {893, 695},
     .back_seconds = 2.5f},
    {.mirrored = true, .start = {442, 472}, .by = {500, 50}, .seconds = 2.0f, .then_at = {-158, 422},
     .back_seconds = 3.0f},
    {.mirrored = true, .start = {422, 872}, .by = {500, 25}, .seconds = 3.0f, .then_at = {-178, 822},
     .back_seconds = 2.5f},
};
static_assert(std::size(kRoachesP93) + 1 == sizeof(C::Roaches_P93) / sizeof(Sprite*));
constexpr Vec2 kNozzleP93{-9, 95};
constexpr uint8_t kCrawling = 255, kCaught = 254;

}  // namespace

void Chores_ombrix::Grate_Build(int) {
  Cheese_Spread_P92 = kit::sprite("Cheese_Spread_p92.png", {393, 256});
  Cheese_Spread_P92->setScale(0);
  addChild(Cheese_Spread_P92);
  Sieve_P92 = kit::sprite("Seive_p92.png", {384, 605});
  addChild(Sieve_P92);
  Cheese_Particle_P92 = kit::hiddenEndless("cheese_new_p92.plist", {390, 498}, false);
  addChild(Cheese_Particle_P92);
  Cheese_P92 = kit::sprite("Cheese_p92.png", {675, 100});
  Cheese_P92->setScale(1.2f);
  addChild(Cheese_P92);
  OneWayHand(kGrateHint);
}

void Chores_ombrix::Grate_Began(int) { Pick_Up(Cheese_P92, true); }

void Chores_ombrix::Grate_Moved(int) {
  if (Stage != 1) return;
  Cheese_P92->setPosition(Touch_Pos);
  Tool_Probe->setPosition(Touch_Pos);
  if (!Tool_Probe->boundingBox().intersectsRect(Sieve_P92->boundingBox())) return;
  if (Cheese_Spread_P92->scale() >= 0.99f) return;
  Cheese_Particle_P92->setVisible(true);
  kit::throttledSound(Sound_Throttle_Node, Rub_Sound_Id, "Peeling_Process.mp3", 1.99f);
  if (Cheese_P92->scale() > 0.1f) Cheese_P92->setScale(plus(Cheese_P92->scale(), -0.001));
  Cheese_Spread_P92->setScale(plus(Cheese_Spread_P92->scale(), 0.001));
  kit::addProgress(Progress_Bar, Percent_Label, 0.1);
  if (Progress_Bar->percentage() < 99) return;

  Cheese_Particle_P92->setVisible(false);
  kit::stopThrottled(Sound_Throttle_Node, Rub_Sound_Id);
  Cheese_Spread_P92->setScale(1.0f);
  Cheese_P92->setScale(0.2f);
  Complete(Cheese_P92, kCheeseOut);
}

void Chores_ombrix::Grate_Ended(int) {
  if (Stage != 1 || Busy_Flag != 1) return;
  Cheese_Particle_P92->setVisible(false);
  kit::stopThrottled(Sound_Throttle_Node, Rub_Sound_Id);
  Send_Home(Cheese_P92, kGrateHint);
}

void Chores_ombrix::Roach_Build(int) {
  for (std::size_t k = 1; k <= std::size(kRoachesP93); ++k) {
    Roaches_P93[k] = Sprite::create("ckroach_2_p93.png");
    Roaches_P93[k]->setScale(1);
    addChild(Roaches_P93[k]);
  }
  for (std::size_t k = 1; k <= std::size(kRoachesP93); ++k)
    if (kRoachesP93[k - 1].mirrored) Roaches_P93[k]->setFlippedX(true);
  for (std::size_t k = 1; k <= std::size(kRoachesP93); ++k) {
    const Roach_Path& path = kRoachesP93[k - 1];
    Sprite* roach = Roaches_P93[k];
    roach->setPosition(path.start);
    roach->runAction(RepeatForever::create(Animate::create({"ckroach_2_p93.png", "ckroach_3_p93.png"}, 0.25f)));
    roach->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(path.seconds, path.by), Place::create(path.then_at),
        MoveTo::create(path.back_seconds, path.start), DelayTime::create(0))));
  }
  Spray_P93 = kit::sprite("Spray_p93.png", {690, 125});
  addChild(Spray_P93);
  Spray_Particle_P45 = kit::hiddenEndless("L3_spray.plist", {28, 208}, false);
  Spray_P93->addChild(Spray_Particle_P45);
  Loops.start(Loop_Sound_Id_P44, "cockroach_move_new.mp3");
}

void Chores_ombrix::Roach_Began(int) {
  if (!Pick_Up(Spray_P93, false)) return;
  Spray_Particle_P45->setVisible(true);
  Loops.start(Loop_Sound_Id_P45, "Gorvel_spray.mp3");
}

void Chores_ombrix::Roach_Moved(int) {
  if (Stage != 1) return;
  Spray_P93->setPosition(Touch_Pos);
  Tool_Probe->setPosition(Touch_Pos + kNozzleP93);
  for (Sprite* roach : kit::oneBased(Roaches_P93)) {
    if (roach->opacity() != kCrawling || !Tool_Probe->boundingBox().intersectsRect(roach->boundingBox())) continue;
    kit::playOnce("fly_catch.mp3");
    roach->setOpacity(kCaught);
    ++Done_Count_P45;
    roach->stopAllActions();
    roach->setPosition(Spray_P93->position() + Vec2{-50, 95});
    roach->runAction(Sequence::create(DelayTime::create(0.2f),
                                      CallFunc::create([roach] { roach->setPicture("ckroach_1_p93.png"); }),
                                      MoveTo::create(0.5f, {roach->position().x, -250})));
    if (Done_Count_P45 != 5) continue;

    kit::Loop_Sounds::stop(Loop_Sound_Id_P44);
    Done_Count_P45 = 6;
    Stage = 2;
    Chore_Complete = true;
    Spray_P93->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this] {
                                            kit::Loop_Sounds::stop(Loop_Sound_Id_P45);
                                            Spray_Particle_P45->setVisible(false);
                                          }),
                                          kit::eased(MoveTo::create(0.5f, Tool_Home_Pos), kit::Ease::Back_In_Out)));
    Finish_After(0.8f, kSprayOut, false);
  }
}

void Chores_ombrix::Roach_Ended(int) {
  if (Stage != 1 || Busy_Flag != 1) return;
  kit::Loop_Sounds::stop(Loop_Sound_Id_P45);
  Spray_Particle_P45->setVisible(false);
  Send_Home(Spray_P93, 0);
}
