// Chore 24: a seed box swept over a field of 92 hidden seed spots; every spot the stream's probe passes over gets
// its seed, which grows in and hops in place, until all are sown.
#include <iterator>
#include <span>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

// Rows alternately left to right and right to left; the index is the order of testing.
constexpr Vec2 kSeeds_T24[] = {
    {70, 676},  {138, 676}, {205, 674}, {272, 673}, {342, 677}, {415, 675}, {479, 675}, {550, 676}, {626, 673},
    {696, 674}, {97, 632},  {171, 626}, {241, 630}, {306, 629}, {376, 629}, {442, 631}, {519, 633}, {593, 631},
    {667, 627}, {642, 586}, {570, 585}, {501, 590}, {425, 586}, {352, 585}, {267, 583}, {195, 583}, {119, 583},
    {81, 530},  {153, 530}, {226, 531}, {303, 531}, {375, 530}, {449, 534}, {526, 530}, {608, 533}, {673, 530},
    {645, 477}, {562, 474}, {492, 475}, {413, 478}, {335, 477}, {258, 477}, {178, 476}, {100, 476}, {130, 428},
    {218, 424}, {291, 424}, {372, 422}, {451, 434}, {540, 423}, {614, 423}, {683, 374}, {627, 374}, {550, 379},
    {478, 375}, {413, 376}, {342, 378}, {279, 375}, {205, 378}, {73, 375},  {94, 328},  {168, 325}, {239, 329},
    {308, 327}, {380, 331}, {446, 330}, {521, 330}, {590, 329}, {657, 330}, {115, 284}, {197, 282}, {269, 282},
    {348, 287}, {424, 282}, {494, 293}, {569, 285}, {643, 282}, {74, 233},  {150, 234}, {227, 232}, {307, 230},
    {375, 233}, {452, 230}, {528, 232}, {604, 233}, {95, 173},  {174, 180}, {255, 177}, {335, 179}, {410, 182},
    {487, 182}, {559, 183},
};
// Build_T24 creates one sprite per element of Seeds_T24 and then places them by table index, so
// the two lengths must agree; a spot added to the table alone no longer compiles.
static_assert(std::size(kSeeds_T24) == std::extent_v<decltype(chores_Tuglet::Seeds_T24)>);
constexpr int kSeedCount_T24 = static_cast<int>(std::size(kSeeds_T24));
constexpr Vec2 kBoxHome_T24{667, 141};
constexpr Vec2 kStream_T24{-48, 35};
// Offset from the finger to where the seeds land, lower than the stream's own. A finger at (400,
// 500) puts the stream at (352, 535) and the probe at (340, 386).
constexpr Vec2 kLanding_T24{-60, -114};
constexpr Vec2 kStreamParked_T24{-200, 100};

}  // namespace

void chores_Tuglet::Build_T24(int) {
  // Scale 0 both hides a seed and marks it as unsown: the row in choresCall_24 names 0 as the
  // fresh scale and 1 as the taken one.
  for (Sprite*& seed : Seeds_T24) {
    seed = Sprite::create("seed_tg.png");
    seed->setScale(0);
    addChild(seed, 0);
  }
  for (int k = 0; k < kSeedCount_T24; ++k) Seeds_T24[k]->setPosition(kSeeds_T24[k]);
  Seed_Box_T24 = Add_Sprite("seed_box_tg.png", {660, 144});
  Seed_Particle_T24 = Add_Particles("seed_particle.plist", {-392, 551});
}

void chores_Tuglet::Hint_T24(int) { OneWayMove(Seed_Box_T24->position(), {450, 327}, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_24(int) {
  if (!Touch_On(Seed_Box_T24, tuglet::kHeld)) return;
  // Stream and probe jump to the finger on the press itself, so neither is still at its old place
  // before the first move arrives. The pouring loop started here is stopped by Release_24 or by
  // the completion in choresCall_24.
  Seed_Particle_T24->setPosition(Touch_Pos + kStream_T24);
  Tool_Probe->setPosition(Touch_Pos + kLanding_T24);
  Loops.start(Seed_Sound_Id, "pour_seeds.mp3");
}

void chores_Tuglet::choresCall_24(int) {
  Seed_Box_T24->setPosition(Touch_Pos);
  Seed_Particle_T24->setPosition(Touch_Pos + kStream_T24);
  // The probe is shared with other chores, which set scales of their own, so this one sets its
  // size on each move instead of relying on the last value.
  Tool_Probe->setScale(2);
  // No cover and no stencil; a seed not yet sown stands at scale 0: its box is its point.
  static const kit::Scratch_Row<chores_Tuglet> kRow{
      .markers = [](const chores_Tuglet& t) { return kit::Scratch_Markers(t.Seeds_T24); },
      .probe_offset = kLanding_T24, .taken_scale = 1, .fresh_scale = 0};
  // The hop has no net displacement: a sown seed rises 100 and lands back on its spot after 0.5 s.
  kit::scratchMove(*this, kRow,
                   {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe,
                    .done = Done_Count,
                    .marker = [](Sprite* seed) { seed->runAction(JumpBy::create(0.5f, {0, 0}, 100, 1)); },
                    .complete = [this] {
                      Stage_T24 = tuglet::kDoneT24;
                      Done_Count = 0;
                      Seed_Particle_T24->setVisible(false);
                      kit::Loop_Sounds::stop(Seed_Sound_Id);
                      // This silences everything playing, so a sound meant for the finish has to
                      // start after it.
                      AudioEngine::instance().stopAll();
                      toolEndParticle({384, 512});
                      Fly_Home_Then_Go(Seed_Box_T24, kBoxHome_T24);
                    }});
}

void chores_Tuglet::Release_24(int) {
  // The stream is only moved off the left edge, not hidden, so the next press merely has to bring
  // it back. Sown seeds are left as they are, and sowing goes on with the rest.
  Seed_Particle_T24->setPosition(kStreamParked_T24);
  kit::Loop_Sounds::stop(Seed_Sound_Id);
  AudioEngine::instance().stopAll();
  Send_Home(Seed_Box_T24, kBoxHome_T24, nullptr);
}
