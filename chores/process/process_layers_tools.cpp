// The sections of init for the tool and rat item chores: five candles lit with a burning stick (116), 40 leaves
// swept with a broom (117), two cracks knocked with a hammer (172), four screws turned (179) and five rats caught
// into a box (182). Opacities carry the items' states, which the play reads: everything starts at its first state.
#include "chores/process/chores_process.h"
#include "chores/kit/layout.h"
#include "chores/process/process_layouts.h"

using namespace eng;
using namespace kit;

namespace {

constexpr Vec2 kWickPosP116[6] = {{}, {232, 640}, {277, 665}, {335, 631}, {376, 665}, {434, 637}};
constexpr Vec2 kMatchesRestP116{675, 205};

// Leaves 1-25 lie in a band at the bottom; 26-40 wait higher up, from where they later fall in.
constexpr Vec2 kLeafPosP117[41] = {
    {},         {62, 44},   {101, 112}, {50, 155},  {219, 161}, {292, 38},  {440, 144}, {199, 86},  {136, 193},
    {161, 30},  {647, 221}, {582, 168}, {557, 65},  {330, 110}, {432, 49},  {650, 82},  {343, 177}, {525, 115},
    {638, 25},  {71, 218},  {443, 92},  {615, 114}, {459, 188}, {364, 43},  {277, 172}, {503, 31},  {63, 716},
    {183, 697}, {310, 728}, {411, 710}, {511, 683}, {609, 688}, {490, 751}, {238, 749}, {127, 725}, {81, 664},
    {282, 669}, {427, 650}, {566, 630}, {122, 615}, {362, 771}};
constexpr int kLeavesOnGroundP117 = 25;
constexpr uint8_t kLeafWaitingP117 = 254;  // a leaf that has not entered yet
constexpr Vec2 kBroomRestP117{660, 215};

constexpr Vec2 kCrackPosP172[3] = {{}, {374, 200}, {376, 426}};
constexpr Vec2 kHammerRestP172{530, 35};

constexpr Vec2 kLooseNutPosP179[5] = {{}, {230, 835}, {561, 835}, {230, 187}, {560, 187}};
constexpr Vec2 kNutPosP179[5] = {{}, {229, 868}, {558, 868}, {228, 213}, {558, 212}};
constexpr Vec2 kScrewdriverRestP179{648, 80};

constexpr Vec2 kBoxP182{384, 120};
constexpr int kBoxFrontZ = 2;  // a rat in the box sits at 1, behind it; a rat in the hand at 3, in front

// The candle particles: endless and grouped to their emitter.
ParticleSystem* candleParticle(Vec2 at) {
  ParticleSystem* p = particles("CandleParticle.plist", at);
  p->setDuration(ParticleSystem::kDurationInfinite);
  p->setPositionType(ParticlePositionType::Grouped);
  return p;
}

}  // namespace

void Chores_Process::Build_Chore_116() {
  // What surrounds the wicks, the candles, is the chore's background picture.
  Chore_Layer_P116 = kit::parkedLayer(this);
  for (int k = 1; k <= 5; ++k) {
    // Nothing burns until a wick is lit.
    Flames_P116[k] = candleParticle({23, 225});
    Flames_P116[k]->stopSystem();
    addChild(Flames_P116[k], 0);
    // Invisible hit targets; their box and opacity are all the play reads.
    Wicks_P116[k] = sprite("CloseNormal.png", kParked);
    Wicks_P116[k]->setScale(0.8f);
    Wicks_P116[k]->setVisible(false);
    addChild(Wicks_P116[k], 0);
  }
  for (int k = 1; k <= 5; ++k) {
    Flames_P116[k]->setPosition(kWickPosP116[k]);
    Wicks_P116[k]->setPosition(kWickPosP116[k]);
  }
  Matches_P116 = sprite("MAtchis_P116_QJ.png", kMatchesRestP116 + kSlide);
  addChild(Matches_P116, 0);
  // Parked until the matches are tapped; then the play shows it on them.
  Tool_P116 = sprite("Stick_P116_QJ.png", kParked);
  addChild(Tool_P116, 0);
  Tool_Particle_P116 = candleParticle({10, 6});
  Tool_Particle_P116->setVisible(false);
  Tool_P116->addChild(Tool_Particle_P116);
}

void Chores_Process::Build_Chore_117() {
  Chore_Layer_P117 = kit::parkedLayer(this);
  for (int k = 1; k <= 40; ++k) {
    Leaves_P117[k] = sprite(numbered("Leaf_%d_P117_QJ.png", k), kParked);
    Chore_Layer_P117->addChild(Leaves_P117[k]);
  }
  for (int k = 1; k <= 40; ++k) Leaves_P117[k]->setPosition(kLeafPosP117[k]);
  for (int k = kLeavesOnGroundP117 + 1; k <= 40; ++k) {
    Leaves_P117[k]->setVisible(false);
    Leaves_P117[k]->setOpacity(kLeafWaitingP117);
  }
  Tool_P117 = sprite("Jadu_P117_QJ.png", kBroomRestP117 + kSlide);
  addChild(Tool_P117, 0);
}

void Chores_Process::Build_Chore_172() {
  Chore_Layer_P172 = kit::parkedLayer(this);
  for (int k = 1; k <= 2; ++k) {
    Cracks_P172[k] = sprite(numbered("Crack_%d_P171_QJ.png", k), kParked);
    Chore_Layer_P172->addChild(Cracks_P172[k]);
  }
  for (int k = 1; k <= 2; ++k) Cracks_P172[k]->setPosition(kCrackPosP172[k]);
  // Anchored near the head's lower left corner, where it strikes.
  Tool_P172 = sprite("Hammer_use_P172_QJ.png", kHammerRestP172 + kSlide);
  Tool_P172->setAnchorPoint({0.1f, 0.15f});
  addChild(Tool_P172, 0);
}

void Chores_Process::Build_Chore_179() {
  Chore_Layer_P179 = kit::parkedLayer(this);
  // Both pictures of each nut start invisible: the opener shows the nuts to turn.
  for (int k = 1; k <= 4; ++k) {
    Nuts_Loose_P179[k] = sprite("Nut_3_P179_QJ.png", kParked);
    Nuts_Loose_P179[k]->setVisible(false);
    Chore_Layer_P179->addChild(Nuts_Loose_P179[k]);
    Nuts_P179[k] = sprite("Nut_1_P179_QJ.png", kParked);
    Nuts_P179[k]->setVisible(false);
    addChild(Nuts_P179[k], 0);
  }
  for (int k = 1; k <= 4; ++k) {
    Nuts_Loose_P179[k]->setPosition(kLooseNutPosP179[k]);
    Nuts_P179[k]->setPosition(kNutPosP179[k]);
  }
  Tool_Thumb_P179 = sprite("Screw_driver_thumb_P179_QJ.png", kScrewdriverRestP179 + kSlide);
  addChild(Tool_Thumb_P179, 0);
  Tool_Use_P179 = sprite("Screw_driver_2_use_P179_QJ.png", kParked);
  addChild(Tool_Use_P179, 0);
}

void Chores_Process::Build_Chore_182() {
  Chore_Layer_P182 = kit::parkedLayer(this);
  Box_Back_P182 = sprite("Box_back_P182_QJ.png", kBoxP182);
  Chore_Layer_P182->addChild(Box_Back_P182, 0);
  // Built at their homes, so a run restarted from home starts where the rat first stood.
  for (int k = 1; k <= 5; ++k) {
    Rats_P182[k] = sprite(numbered("Rat_%d_P182_QJ.png", k), Rat_Home_P182[k]);
    Chore_Layer_P182->addChild(Rats_P182[k], 0);
  }
  Box_Front_P182 = sprite("Box_front_P182_QJ.png", kBoxP182);
  Chore_Layer_P182->addChild(Box_Front_P182, kBoxFrontZ);
}
