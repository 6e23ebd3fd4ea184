// The germ spray chore 88 of the Morvask scene: eight germs roam over a cat; each one the spray's nozzle meets on
// a move shrinks away with a sound, and 0.8 s later a sparkle marks the spot and the spray works again. The eighth
// ends the chore.
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Chore_Row kGermChores[] = {
    {.chore = 88, .waiting = kWaitingM88, .drag = kHeldM88, .tool = &M::Tool_M88, .home = {592, 114},
     .background = "cat_jurms_kill_bg_Morvask.png", .arrival_hint = {{635, 143}, {446, 456}, 1.3f},
     .release_hint = {{635, 143}, {446, 456}, 0.3f}, .release_sound = Release_Sound::Rub,
     .build = &M::Build_Chore_88, .arrive = &M::Arrive_88, .step = &M::chores_88_process,
     .released = &M::Release_88},
};

// Each germ goes to its far point, waits, turns, comes home, waits 1 s and turns back, for ever.
struct Germ_Path {
  Vec2 home, far;
  float t, w;
  bool flip_far, flip_home;
};
constexpr Germ_Path kGermPaths[] = {
    {{299, 231}, {326, 338}, 4, 3, true, false},   {{287, 390}, {316, 288}, 4, 5, false, true},
    {{508, 272}, {523, 521}, 4, 1, true, false},   {{512, 493}, {621, 373}, 4, 2, false, true},
    {{326, 525}, {328, 625}, 3, 4, true, false},   {{423, 713}, {479, 676}, 3, 3, true, false},
    {{645, 395}, {623, 513}, 3, 4.4f, true, false}, {{621, 275}, {674, 214}, 5, 3, true, false},
};
static_assert(std::size(kGermPaths) + 1 == sizeof(Chores_Morvask::Germs_M88) / sizeof(Sprite*));

constexpr Vec2 kNozzle{-10, 70};
constexpr double kGermShare = 12.5;
constexpr int kGerms = static_cast<int>(std::size(kGermPaths));

}  // namespace

std::span<const Chore_Row> germChores() { return kGermChores; }

void Chores_Morvask::Build_Chore_88(const Chore_Row&) {
  for (int n = 1; n <= kGerms; ++n) {
    Sprite* germ = hiddenSprite(this, "germ_Morvask.png", kGermPaths[n - 1].home);
    if (n % 2 == 0) {
      germ->setFlippedY(true);
      germ->setRotation(-30);
    }
    Germs_M88[n] = germ;
  }
  Tool_M88 = hiddenSprite(this, "germ_spray_Morvask.png", {1592, 114});
  Tool_Particle_M88 = kit::particles("spray_bathroom.plist", {30.499023f, 153.894516f});
  Tool_Particle_M88->setVisible(false);
  Tool_M88->addChild(Tool_Particle_M88);
}

void Chores_Morvask::Arrive_88(const Chore_Row&) {
  Tool_Particle_M88->setVisible(false);
  for (int n = 1; n <= kGerms; ++n) {
    const Germ_Path& p = kGermPaths[n - 1];
    Germs_M88[n]->setVisible(true);
    Germs_M88[n]->runAction(RepeatForever::create(
        Sequence::create(MoveTo::create(p.t, p.far), DelayTime::create(p.w), FlipY::create(p.flip_far),
                         MoveTo::create(p.t, p.home), DelayTime::create(1), FlipY::create(p.flip_home))));
  }
}

void Chores_Morvask::chores_88_process(const Chore_Row&) {
  // Every shown germ under the nozzle is sprayed in this move, each once; the busy stage keeps the next moves off
  // it until it has shrunk and hidden.
  constexpr kit::Carry kSpray{.probe_offset = kNozzle, .area = kit::Hit_Area::Scene_Box, .open = kit::shown};
  kit::carryEvery(*this, Tool_M88, Tool_Probe, Touch_Pos, kit::oneBased(Germs_M88), kSpray, [this](int n) {
    Sprite* germ = Germs_M88[n];
    Stage = kBusy;
    ++Done_Count;
    Tool_Particle_M88->setVisible(true);
    kit::throttledSound(Background, Rub_Sound_Id, "spray_Morvask.mp3", 0.67f);
    germ->stopAllActions();
    germ->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.5f, 0), kit::soundStep("germs_out_1.mp3")),
                                     Hide::create(), Place::create(kit::kParked)));
    kit::addProgress(Progress_Bar, Percent_Label, kGermShare);
    if (Done_Count < kGerms) {
      const Vec2 sprayed_at = germ->position();
      runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] {
                                   kit::Loop_Sounds::stop(Rub_Sound_Id);
                                   Tool_Particle_M88->setVisible(false);
                                 }),
                                 DelayTime::create(0.2f), CallFunc::create([this, sprayed_at] {
                                   ToolEnd(sprayed_at);
                                   // A germ sprayed together with the last one must not hand the spray back.
                                   if (!Chore_Complete) Stage = kHeldM88;
                                 })));
    } else if (!Chore_Complete) {
      Chore_Complete = true;
      runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([this] {
                                   Progress_Bar->setPercentage(100);
                                   Percent_Label->setString("100%");
                                   Tool_Departure(Tool_M88, 0.2f, false, 0);
                                 })));
    }
  });
}

void Chores_Morvask::Release_88(const Chore_Row&) { Tool_Particle_M88->setVisible(false); }
