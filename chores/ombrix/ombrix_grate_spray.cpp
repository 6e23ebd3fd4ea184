// Chore 92, grating cheese: the cheese rubbed over the sieve shrinks while the pile below grows and the bar
// fills by 0.1 a move; and the catch chores 44, 45 and 93 (flies swatted, spiders and cockroaches sprayed): five
// pests on loops, each one the tool's probe meets is caught (opacity 254) and drops off the screen, and the
// fifth catch ends the chore.
// Scales and the bar are single-precision values stepped in double precision: chore 92 ends on its 991st move,
// while the pile is still just under the 0.99 that stops the grating.
// Relies on the kit's rub row, carry step, throttle and loop sounds, and the frame's pick-up, release and completion.
#include <iterator>
#include <span>

#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/rub_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
#include "services/coin_panal.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;

constexpr int kGrateHint = 1;
constexpr int kCheeseOut = 27;

float plus(float value, double step) { return static_cast<float>(static_cast<double>(value) + step); }

// The cheese rubbed over the sieve, which keeps its look: every move over it grates until the pile is all but
// full.
const kit::Rub_Row<C> kGrateP92{
    .tool = &C::Cheese_P92,
    .probe = &C::Tool_Probe,
    .targets = [](const C& c) { return std::span<Sprite* const>(&c.Sieve_P92, 1); },
    .fade = kit::kCountOnly,
    .share = 0.1,
    .open = [](const C& c, const Sprite*) { return c.Cheese_Spread_P92->scale() < 0.99f; },
    .touched = [](C& c, int) {
      c.Cheese_Particle_P92->setVisible(true);
      kit::throttledSound(c.Sound_Throttle_Node, c.Rub_Sound_Id, "Peeling_Process.mp3", 1.99f);
    },
    .stepped = [](C& c, int) {
      if (c.Cheese_P92->scale() > 0.1f) c.Cheese_P92->setScale(plus(c.Cheese_P92->scale(), -0.001));
      c.Cheese_Spread_P92->setScale(plus(c.Cheese_Spread_P92->scale(), 0.001));
    },
};

// One step of a pest's endless loop: a move to a point or a turn to an angle.
struct Pest_Step {
  float seconds = 0;
  Vec2 to{};
  float angle = 0;
  bool turn = false;
};

struct Pest {
  Vec2 start;
  Pest_Step loop[3];
  bool mirrored = false;
  Vec2 then_at{};  // a crawl placed outside the other edge between its two moves; (0, 0): none
};

// The catch family (chores 44, 45, 93): pests on endless loops, caught (opacity 254) when the tool's probe meets
// them, falling off the bottom; the fifth catch ends the chore.
struct Catch_Chore {
  int chore;
  Sprite* C::*tool;
  Sprite* (C::*pests)[6];
  int C::*done;
  const Pest* layout;
  const char* walk[2];  // the pests' two-frame animation
  Vec2 probe;
  float fall_delay;
  float fall_to_y;
  bool swing_and_return;        // the swatter swings and goes home after a catch that is not the fifth
  const char* dead_picture;     // the caught pest's picture after its delay; null: unchanged
  bool placed_at_nozzle;        // the caught pest is put beside the nozzle first
  bool spray;                   // the spray loop and cloud while held
  bool spray_stops_late;        // the end silences the spray with the tool's delay
  int tool_out;
  const char* picture;          // the pests' picture as built
  const char* ambient;          // a loop from the set-up to the fifth catch; null: none
  void (*build_tool)(C&);
};

void swatterP44(C& c) {
  c.Swatter_P44 = kit::sprite("Fly_Kill_tool_p44.png", {690, 75});
  c.Swatter_P44->setAnchorPoint({0.5f, 0.2f});
  c.addChild(c.Swatter_P44);
}

void sprayP45(C& c) {
  c.Spray_P45 = kit::sprite("Spider_kill_Spray_p45.png", {680, 100});
  c.addChild(c.Spray_P45);
  c.Spray_Particle_P45 = kit::hiddenEndless("L3_spray.plist", {2.5f, 132}, false);
  c.Spray_P45->addChild(c.Spray_Particle_P45);
}

void sprayP93(C& c) {
  c.Spray_P93 = kit::sprite("Spray_p93.png", {690, 125});
  c.addChild(c.Spray_P93);
  c.Spray_Particle_P45 = kit::hiddenEndless("L3_spray.plist", {28, 208}, false);
  c.Spray_P93->addChild(c.Spray_Particle_P45);
}

constexpr Pest kFliesP44[] = {
    {.start = {218, 739}, .loop = {{.seconds = 1.0f, .to = {268, 789}}, {.seconds = 0.8f, .to = {218, 739}}}},
    {.start = {599, 708}, .loop = {{.seconds = 0.7f, .to = {399, 733}}, {.seconds = 0.9f, .to = {599, 708}}}},
    {.start = {395, 547},
     .loop = {{.seconds = 1.5f, .to = {245, 537}}, {.seconds = 0.8f, .to = {395, 547}}, {.seconds = 0.9f, .to = {495, 597}}}},
    {.start = {194, 407}, .loop = {{.seconds = 2.0f, .to = {494, 422}}, {.seconds = 1.2f, .to = {194, 407}}}},
    {.start = {460, 176}, .loop = {{.seconds = 1.0f, .to = {160, 201}}, {.seconds = 0.7f, .to = {460, 176}}}},
};

constexpr Pest kSpidersP45[] = {
    {.start = {83, 798},
     .loop = {{.seconds = 2.4f, .angle = 3, .turn = true}, {.seconds = 0.8f, .angle = 0, .turn = true},
              {.seconds = 2.0f, .angle = -3, .turn = true}}},
    {.start = {187, 1023}, .loop = {{.seconds = 3.0f, .to = {187, 1123}}, {.seconds = 1.9f, .to = {187, 873}}}},
    {.start = {375, 799},
     .loop = {{.seconds = 2.5f, .angle = 5, .turn = true}, {.seconds = 1.0f, .angle = 0, .turn = true},
              {.seconds = 1.5f, .angle = -5, .turn = true}}},
    {.start = {550, 928}, .loop = {{.seconds = 2.4f, .to = {550, 1028}}, {.seconds = 2.0f, .to = {550, 903}}}},
    {.start = {655, 856}, .loop = {{.seconds = 3.3f, .to = {655, 956}}, {.seconds = 2.8f, .to = {655, 706}}}},
};

// A crawl: a move by an offset (written as the point it reaches), a jump outside the other edge, back to the start.
constexpr Pest kRoachesP93[] = {
    {.start = {117, 574}, .loop = {{.seconds = 2.4f, .to = {-383, 674}}, {.seconds = 3.0f, .to = {117, 574}}},
     .then_at = {867, 474}},
    {.start = {603, 636}, .loop = {{.seconds = 3.0f, .to = {-397, 636}}, {.seconds = 2.0f, .to = {603, 636}}},
     .then_at = {1103, 611}},
    {.start = {293, 745}, .loop = {{.seconds = 3.0f, .to = {-207, 795}}, {.seconds = 2.5f, .to = {293, 745}}},
     .then_at = {893, 695}},
    {.start = {442, 472}, .loop = {{.seconds = 2.0f, .to = {942, 522}}, {.seconds = 3.0f, .to = {442, 472}}},
     .mirrored = true, .then_at = {-158, 422}},
    {.start = {422, 872}, .loop = {{.seconds = 3.0f, .to = {922, 897}}, {.seconds = 2.5f, .to = {422, 872}}},
     .mirrored = true, .then_at = {-178, 822}},
};
static_assert(std::size(kFliesP44) == 5 && std::size(kSpidersP45) == 5 && std::size(kRoachesP93) == 5);

const Catch_Chore kCatchChores[] = {
    {.chore = 44, .tool = &C::Swatter_P44, .pests = &C::Flies_P44, .done = &C::Done_Count_P44, .layout = kFliesP44,
     .walk = {"fly_anim_1_p44.png", "fly_anim_2_p44.png"}, .probe = {-4, 150}, .fall_delay = 0.3f,
     .fall_to_y = -500, .swing_and_return = true, .dead_picture = nullptr, .placed_at_nozzle = false,
     .spray = false, .spray_stops_late = false, .tool_out = 7,
     .picture = "fly_anim_1_p44.png", .ambient = "fly.mp3", .build_tool = swatterP44},
    {.chore = 45, .tool = &C::Spray_P45, .pests = &C::Spiders_P45, .done = &C::Done_Count_P45,
     .layout = kSpidersP45, .walk = {nullptr, nullptr}, .probe = {-30, 60}, .fall_delay = 0.2f, .fall_to_y = -1000,
     .swing_and_return = false, .dead_picture = nullptr, .placed_at_nozzle = false, .spray = true,
     .spray_stops_late = false, .tool_out = 8, .picture = "spider_p45.png", .ambient = nullptr,
     .build_tool = sprayP45},
    {.chore = 93, .tool = &C::Spray_P93, .pests = &C::Roaches_P93, .done = &C::Done_Count_P45,
     .layout = kRoachesP93, .walk = {"ckroach_2_p93.png", "ckroach_3_p93.png"}, .probe = {-9, 95},
     .fall_delay = 0.2f, .fall_to_y = -250, .swing_and_return = false, .dead_picture = "ckroach_1_p93.png",
     .placed_at_nozzle = true, .spray = true, .spray_stops_late = true, .tool_out = 13,
     .picture = "ckroach_2_p93.png", .ambient = "cockroach_move_new.mp3", .build_tool = sprayP93},
};

const Catch_Chore* catchOf(int chore) { return kit::rowOf(kCatchChores, chore); }

Action* pestLoop(const Pest& pest) {
  std::vector<Action*> steps;
  for (std::size_t i = 0; i < std::size(pest.loop); ++i) {
    const Pest_Step& step = pest.loop[i];
    if (step.seconds <= 0) break;
    steps.push_back(step.turn ? static_cast<Action*>(RotateTo::create(step.seconds, step.angle))
                              : static_cast<Action*>(MoveTo::create(step.seconds, step.to)));
    if (i == 0 && pest.then_at != Vec2{}) steps.push_back(Place::create(pest.then_at));
  }
  if (pest.then_at != Vec2{}) steps.push_back(DelayTime::create(0));
  return RepeatForever::create(Sequence::create(steps));
}

void completeCatch(C& c, const Catch_Chore& row) {
  Sprite* tool = c.*(row.tool);
  kit::Loop_Sounds::stop(c.Loop_Sound_Id_P44);
  if (row.spray && !row.spray_stops_late) {
    kit::Loop_Sounds::stop(c.Loop_Sound_Id_P45);
    c.Spray_Particle_P45->setVisible(false);
  }
  c.*(row.done) = 6;
  c.Stage = kDone;
  c.Chore_Complete = true;
  std::vector<Action*> home{DelayTime::create(0.3f)};
  if (row.spray && row.spray_stops_late)
    home.push_back(CallFunc::create([&c] {
      kit::Loop_Sounds::stop(c.Loop_Sound_Id_P45);
      c.Spray_Particle_P45->setVisible(false);
    }));
  home.push_back(kit::eased(MoveTo::create(0.5f, c.Tool_Home_Pos), kit::Ease::Back_In_Out));
  // In place of the return an earlier catch of the same move started: the tool goes home once.
  kit::runToolMotion(tool, Sequence::create(home));
  c.Finish_After(0.8f, row.tool_out, false);
}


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

void Chores_ombrix::Grate_Move(int) {
  if (Stage != kHeld) return;
  const kit::Rub_Frame frame{
      .touch = Touch_Pos,
      .hit = [this](const Sprite* sieve, int) {
        return Tool_Probe->boundingBox().intersectsRect(sieve->boundingBox());
      },
      .progress = [this](double share) { kit::addProgress(Progress_Bar, Percent_Label, share); },
      .stepped = [this](Sprite*, int) {
        if (Progress_Bar->percentage() < 99) return;
        Stop_Work(Cheese_Particle_P92);
        Cheese_Spread_P92->setScale(1.0f);
        Cheese_P92->setScale(0.2f);
        Complete(Cheese_P92, kCheeseOut);
      },
  };
  int counter = 0;
  kit::rubMove(*this, kGrateP92, frame, counter);
}

void Chores_ombrix::Grate_Release(int) {
  if (Stage != kHeld || Busy_Flag != 1) return;
  Stop_Work(Cheese_Particle_P92);
  Send_Home(Cheese_P92, kGrateHint);
}

void Chores_ombrix::Catch_Build(int chore) {
  const Catch_Chore* row = catchOf(chore);
  if (!row) return;
  Sprite* (&pests)[6] = this->*(row->pests);
  // The swatter lies under the flies; the sprays draw over their pests.
  if (row->swing_and_return) row->build_tool(*this);
  for (int k = 1; k <= 5; ++k) {
    pests[k] = Sprite::create(row->picture);
    pests[k]->setScale(1);
    addChild(pests[k]);
  }
  for (int k = 1; k <= 5; ++k) {
    const Pest& pest = row->layout[k - 1];
    if (pest.mirrored) pests[k]->setFlippedX(true);
  }
  for (int k = 1; k <= 5; ++k) {
    const Pest& pest = row->layout[k - 1];
    pests[k]->setPosition(pest.start);
    if (row->walk[0])
      pests[k]->runAction(RepeatForever::create(Animate::create({row->walk[0], row->walk[1]}, 0.25f)));
    pests[k]->runAction(pestLoop(pest));
  }
  if (!row->swing_and_return) row->build_tool(*this);
  if (row->ambient) Loops.start(Loop_Sound_Id_P44, row->ambient);
}

void Chores_ombrix::Catch_Pick_Up(int chore) {
  const Catch_Chore* row = catchOf(chore);
  if (!row || !Pick_Up(this->*(row->tool), false) || !row->spray) return;
  Spray_Particle_P45->setVisible(true);
  Loops.start(Loop_Sound_Id_P45, "Gorvel_spray.mp3");
}

void Chores_ombrix::Catch_Move(int chore) {
  const Catch_Chore* row = catchOf(chore);
  if (!row || Stage != kHeld) return;
  Sprite* tool = this->*(row->tool);
  const std::span<Sprite* const> pests = kit::oneBased(this->*(row->pests));
  int& done = this->*(row->done);
  // Every pest under the probe is caught in the same move, in their order.
  const kit::Carry carry{.probe_offset = row->probe, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken};
  while (const int k = kit::carryStep(*this, tool, Tool_Probe, Touch_Pos, pests, carry)) {
    Sprite* pest = pests[static_cast<std::size_t>(k) - 1];
    kit::playOnce("fly_catch.mp3");
    if (row->swing_and_return) Stage = kWorking;
    ++done;
    if (row->swing_and_return)
      tool->runAction(Sequence::create(DelayTime::create(0.1f), RotateTo::create(0.1f, 60), RotateTo::create(0.1f, 0)));
    pest->stopAllActions();
    if (row->placed_at_nozzle) pest->setPosition(tool->position() + Vec2{-50, 95});
    std::vector<Action*> fall{DelayTime::create(row->fall_delay)};
    if (row->dead_picture)
      fall.push_back(CallFunc::create([pest, file = row->dead_picture] { pest->setPicture(file); }));
    fall.push_back(MoveTo::create(0.5f, {pest->position().x, row->fall_to_y}));
    pest->runAction(Sequence::create(fall));

    if (done == 5) {
      completeCatch(*this, *row);
    } else if (row->swing_and_return) {
      // One return however many flies the move swats (a second would add up to a flight past home). A later
      // catch in the same move may have finished the chore: this return must not reopen it.
      kit::runToolMotion(tool, Sequence::create(DelayTime::create(0.3f),
                                                kit::eased(MoveTo::create(0.5f, Tool_Home_Pos), kit::Ease::Back_In_Out),
                                                kit::unlessComplete(Chore_Complete, [this] {
                                                  Busy_Flag = 0;
                                                  Stage = kWaiting;
                                                })));
    }
  }
}

void Chores_ombrix::Catch_Release(int chore) {
  const Catch_Chore* row = catchOf(chore);
  if (!row || Stage != kHeld || Busy_Flag != 1) return;
  if (row->spray) {
    kit::Loop_Sounds::stop(Loop_Sound_Id_P45);
    Spray_Particle_P45->setVisible(false);
  }
  Send_Home(this->*(row->tool), 0);
}
