// Chore 43, blowing leaves: 28 leaves, each with a sparkle, hop away from the blower's nozzle (down, and in the
// upper half also to the right); a leaf that lands off the screen is parked and counted, and the 28th ends the
// chore. No progress panel.
// Relies on the kit's throttle and the frame's pick-up, release and completion.
#include <iterator>
#include <span>

#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;

constexpr Vec2 kLeavesP43[] = {
    {293, 773}, {391, 821}, {485, 770}, {424, 726}, {266, 528}, {327, 673}, {473, 651},
    {318, 594}, {220, 329}, {186, 410}, {211, 218}, {299, 135}, {454, 111}, {373, 212},
    {325, 321}, {438, 296}, {627, 316}, {369, 426}, {493, 402}, {505, 482}, {621, 452},
    {409, 519}, {541, 199}, {293, 414}, {507, 568}, {537, 293}, {397, 587}, {292, 234},
};
constexpr int kLeafCount = static_cast<int>(std::size(kLeavesP43));
static_assert(kLeafCount + 1 == sizeof(C::Leaves_P43) / sizeof(Sprite*) &&
              kLeafCount + 1 == sizeof(C::Leaf_Sparkles_P43) / sizeof(ParticleSystem*));

constexpr Vec2 kNozzle{-32, -145};
constexpr int kBlowHint = 3;
constexpr int kBlowerOut = 6;

bool onScreen(Vec2 at) { return at.x < 768 && at.y > 0; }

}  // namespace

void Chores_ombrix::Blow_Build(int) {
  for (int n = 1; n <= kLeafCount; ++n) {
    Sprite* leaf = kit::sprite(kit::numbered("leaf_%d_p43.png", (n - 1) % 4 + 1), kLeavesP43[n - 1]);
    addChild(leaf);
    ParticleSystem* sparkle = kit::particles("indication_particle.plist", {25, 25});
    sparkle->setScale(0.2f);
    sparkle->setDuration(ParticleSystem::kDurationInfinite);
    sparkle->setPositionType(ParticlePositionType::Grouped);
    leaf->addChild(sparkle);
    Leaves_P43[n] = leaf;
    Leaf_Sparkles_P43[n] = sparkle;
  }
  Leaf_Blower_P43 = kit::sprite("Leaf_Cleaner_p43.png", {670, 190});
  Leaf_Blower_P43->setAnchorPoint({0.6f, 0.6f});
  addChild(Leaf_Blower_P43);
  OneWayHand(kBlowHint);
}

void Chores_ombrix::Blow_Move(int) {
  if (Stage != kHeld) return;
  // Every leaf on the ground under the nozzle hops in the same move, in their order; it is in the air (Taken)
  // until it lands.
  const kit::Carry blow{.probe_offset = kNozzle, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken,
                        .open = [](const Sprite& leaf) { return onScreen(leaf.position()); }};
  const std::span<Sprite* const> leaves = kit::oneBased(Leaves_P43);
  while (const int n = kit::carryStep(*this, Leaf_Blower_P43, Tool_Probe, Touch_Pos, leaves, blow)) {
    Sprite* leaf = Leaves_P43[n];
    const Vec2 at = leaf->position();
    kit::throttledSound(Sound_Throttle_Node, Rub_Sound_Id, "Leaf_quasp.mp3", 0.26f);
    const Vec2 to = at.y > 512 ? Vec2{at.x + 75, at.y - 150} : Vec2{at.x, at.y - 200};
    leaf->runAction(Sequence::create(JumpTo::create(0.5f, to, 5, 1), CallFunc::create([this, n] { Leaf_Landed(n); })));
  }
}

void Chores_ombrix::Leaf_Landed(int n) {
  if (n < 1 || n > kLeafCount) return;
  Sprite* leaf = Leaves_P43[n];
  kit::setMark(leaf, kit::Mark::Fresh);  // on the ground again
  if (onScreen(leaf->position())) return;
  leaf->setPosition(kit::kParked);
  Leaf_Sparkles_P43[n]->setPosition(kit::kParked);
  if (++Done_Count_P43 != kLeafCount) return;

  // The last leaf may land while the blower is held or after it was let go: either way it goes home and out.
  Done_Count_P43 = kLeafCount + 1;
  Stage = kDone;
  Chore_Complete = true;
  // A flight home of the release still under way gives way to this one.
  kit::flyHome(Leaf_Blower_P43, {.home = Tool_Home_Pos, .sound = nullptr});
  Finish_After(0.5f, kBlowerOut, false);
}

void Chores_ombrix::Blow_Release(int) {
  if (Stage != kHeld || Busy_Flag != 1) return;
  Send_Home(Leaf_Blower_P43, kBlowHint);
}
