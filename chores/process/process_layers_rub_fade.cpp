// The sections of init for the rub-fade chores (5, 105, 106, 107, 109, 112, 114, 118, 119, 176, 181): targets whose
// opacity the play steps up or down, lying on the chore's background picture, and a tool 1000 to the right of its
// resting point with its particle hidden. Build opacities carry the state: 255 fades out, 254 is chore 107's free
// dirt, 0 fades in.
#include <string>
#include <vector>

#include "chores/process/chores_process.h"
#include "chores/kit/layout.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace kit;

namespace {

constexpr Vec2 kToolRestP5{630, 75};
constexpr Vec2 kToolRestP105{580, 105};
constexpr Vec2 kToolRestP106{620, 105};
constexpr Vec2 kToolRestP107{620, 105};
constexpr Vec2 kToolRestP109{620, 105};
constexpr Vec2 kToolRestP112{615, 250};
constexpr Vec2 kToolRestP114{615, 130};
constexpr Vec2 kToolRestP118{685, 220};
constexpr Vec2 kToolRestP119{685, 220};
constexpr Vec2 kToolRestP176{648, 120};
constexpr Vec2 kToolRestP181{645, 110};

constexpr Vec2 kDirtPosP106[4] = {{}, {377, 551}, {367, 672}, {464, 740}};
constexpr Vec2 kDirtPosP107[4] = {{}, {272, 844}, {505, 310}, {566, 845}};
constexpr Vec2 kPartPosP109[4] = {{}, {267, 673}, {257, 421}, {505, 531}};
constexpr Vec2 kDirtPosP112[4] = {{}, {517, 144}, {241, 167}, {164, 55}};
constexpr Vec2 kHairPosP114[6] = {{}, {457, 479}, {342, 297}, {425, 292}, {202, 371}, {392, 546}};
constexpr Vec2 kPlantPosP119[7] = {{}, {441, 224}, {354, 211}, {387, 251}, {318, 247}, {253, 350}, {495, 296}};
constexpr Vec2 kClothPosP181[11] = {{},         {100, 538}, {243, 528}, {378, 518}, {501, 520}, {655, 549},
                                    {97, 356},  {234, 330}, {358, 349}, {502, 342}, {643, 344}};
constexpr Vec2 kDripPosP181[11] = {{},         {116, 578}, {240, 568}, {379, 553}, {499, 560}, {662, 584},
                                   {107, 390}, {238, 370}, {367, 378}, {503, 376}, {646, 386}};

constexpr int kBehindTool = -1;
constexpr int kFishFrames = 14;

// The tool's particle: endless, hidden, grouped unless said otherwise, in the tool's own space.
ParticleSystem* toolParticle(Node* tool, const char* file, Vec2 at, int z, bool grouped = true) {
  ParticleSystem* p = hiddenEndless(file, at, grouped);
  tool->addChild(p, z);
  return p;
}

// One sprite per point of a one-based table, added to the layer in index order at one opacity.
template <std::size_t N>
void spread(Layer* layer, Sprite* (&into)[N], const Vec2 (&at)[N], const char* format, uint8_t opacity) {
  for (std::size_t k = 1; k < N; ++k) {
    into[k] = sprite(numbered(format, static_cast<int>(k)), at[k]);
    into[k]->setOpacity(opacity);
    layer->addChild(into[k]);
  }
}

// Turns to -degrees and back to +degrees, a second each way, for ever.
Action* sway(float degrees) {
  return RepeatForever::create(Sequence::create(RotateTo::create(1.0f, -degrees), RotateTo::create(1.0f, degrees)));
}

}  // namespace

void Chores_Process::Build_Chore_5() {
  Chore_Layer_P5 = kit::parkedLayer(this);
  // Shirt 1 stays; the dirty shirt 2 lies over it and fades out.
  for (int k = 1; k <= 2; ++k) {
    Shirts_P5[k] = sprite(numbered("t-shirt_%d_P3_QJ.png", k), {384, 512});
    Chore_Layer_P5->addChild(Shirts_P5[k]);
  }
  Tool_P5 = sprite("brush_tool_P3_QJ.png", kToolRestP5 + kSlide);
  addChild(Tool_P5);
  Tool_Particle_P5 = toolParticle(Tool_P5, "bathBubbles.plist", {105, 47}, kBehindTool);
}

void Chores_Process::Build_Chore_105() {
  Chore_Layer_P105 = kit::parkedLayer(this);
  Shoe_P105 = sprite("Shiney_Shoe_P105_QJ.png", {384, 512});
  Chore_Layer_P105->addChild(Shoe_P105);
  Dirt_P105 = sprite("Dirt_P105_QJ.png", {392, 512});
  Chore_Layer_P105->addChild(Dirt_P105);
  Tool_P105 = sprite("Brush_P105_QJ.png", kToolRestP105 + kSlide);
  addChild(Tool_P105);
  Tool_Particle_P105 = toolParticle(Tool_P105, "SpongeDust_Particle.plist", {175, 44}, kBehindTool);
  Tool_Particle_P105->setScale(1.6f, 1.6f);
}

void Chores_Process::Build_Chore_106() {
  Chore_Layer_P106 = kit::parkedLayer(this);
  spread(Chore_Layer_P106, Dirts_P106, kDirtPosP106, "OvenDirt_%d_P106_QJ.png", 255);
  Tool_P106 = sprite("Tissue_P106_QJ.png", kToolRestP106 + kSlide);
  addChild(Tool_P106);
}

void Chores_Process::Build_Chore_107() {
  Chore_Layer_P107 = kit::parkedLayer(this);
  // 254 is a free dirt here: the play locks the dirt being cleaned at 255.
  spread(Chore_Layer_P107, Dirts_P107, kDirtPosP107, "HandDirt_%d_P107_QJ.png", 254);
  Tool_P107 = sprite("Cotton_Thumb_P107_QJ.png", kToolRestP107 + kSlide);
  addChild(Tool_P107);
  // The dirt that gathers on the cotton, unseen at first.
  Tool_Dirt_P107 = sprite("cotton_use_P107_QJ.png", {91, 78});
  Tool_Dirt_P107->setOpacity(0);
  Tool_P107->addChild(Tool_Dirt_P107);
}

void Chores_Process::Build_Chore_109() {
  Chore_Layer_P109 = kit::parkedLayer(this);
  // The same picture three times; each part fades in as it is drilled.
  for (int k = 1; k <= 3; ++k) {
    Ro_Parts_P109[k] = sprite("Ro_P109_QJ.png", kPartPosP109[k]);
    Ro_Parts_P109[k]->setOpacity(0);
    Chore_Layer_P109->addChild(Ro_Parts_P109[k]);
  }
  Tool_P109 = sprite("Drill_1_P109_QJ.png", kToolRestP109 + kSlide);
  Tool_P109->setFlippedX(true);
  addChild(Tool_P109);
  Tool_Particle_P109 = toolParticle(Tool_P109, "Drill_Particle.plist", {25, 20}, kBehindTool);
  Tool_Particle_P109->setScale(1.3f, 1.3f);
}

void Chores_Process::Build_Chore_112() {
  Chore_Layer_P112 = kit::parkedLayer(this);
  spread(Chore_Layer_P112, Dirts_P112, kDirtPosP112, "waterDirt_%d_P112_QJ.png", 255);
  Tool_P112 = sprite("mop_P112_QJ.png", kToolRestP112 + kSlide);
  addChild(Tool_P112);
}

void Chores_Process::Build_Chore_114() {
  Chore_Layer_P114 = kit::parkedLayer(this);
  spread(Chore_Layer_P114, Hairs_P114, kHairPosP114, "Hair_%d_P114_QJ.png", 255);
  Tool_P114 = sprite("Trimmer_P114_QJ.png", kToolRestP114 + kSlide);
  addChild(Tool_P114);
  Tool_Particle_P114 = toolParticle(Tool_P114, "hair_Particle.plist", {140, 220}, kBehindTool);
}

void Chores_Process::Build_Chore_118() {
  Chore_Layer_P118 = kit::parkedLayer(this);
  Chilli_Powder_P118 = sprite("Chilli-Powder_P118_QJ.png", {388, 320});
  Chilli_Powder_P118->setOpacity(0);
  Chore_Layer_P118->addChild(Chilli_Powder_P118);
  // The resting picture; the play shows "Chilli_P118_QJ.png" while it is held.
  Tool_P118 = sprite("Chilli_Thumb_P118_QJ.png", kToolRestP118 + kSlide);
  addChild(Tool_P118);
  Tool_Particle_P118 = toolParticle(Tool_P118, "ChilliFlexParticle.plist", {55, 45}, 0);
}

void Chores_Process::Build_Chore_119() {
  Chore_Layer_P119 = kit::parkedLayer(this);
  Bowl_Back_P119 = sprite("Bowl_back_p94.png", {384, 400});
  Chore_Layer_P119->addChild(Bowl_Back_P119);
  // The bowl lives from the start: water and plants sway and the fish swims, also while the layer is parked.
  Water_P119 = sprite("water_p94.png", {384, 412});
  Water_P119->runAction(sway(1));
  Chore_Layer_P119->addChild(Water_P119);
  Sand_P119 = sprite("Sand_p94.png", {384, 233});
  Chore_Layer_P119->addChild(Sand_P119);
  for (int k = 1; k <= 6; ++k) {
    Plants_P119[k] = sprite(numbered("plant_%d_p94.png", k), kPlantPosP119[k]);
    Plants_P119[k]->runAction(sway(3));
    Chore_Layer_P119->addChild(Plants_P119[k]);
  }
  Fish_P119 = sprite("Fish_1_p94.png", {425, 405});
  Fish_P119->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(2.0f, {-25, 5}), MoveBy::create(2.0f, {25, -5}))));
  std::vector<std::string> frames;
  for (int k = 1; k <= kFishFrames; ++k) frames.push_back(numbered("Fish_%d_p94.png", k));
  Fish_P119->runAction(RepeatForever::create(Animate::create(frames, 0.1f)));
  Chore_Layer_P119->addChild(Fish_P119);
  Bowl_Top_P119 = sprite("Bowl_top_p94.png", {384, 400});
  Chore_Layer_P119->addChild(Bowl_Top_P119);
  // The resting picture; the play shows "Dropper_Use_P119_QJ.png" while it is held.
  Tool_P119 = sprite("Dropper_P119_QJ.png", kToolRestP119 + kSlide);
  addChild(Tool_P119);
  Tool_Particle_P119 = toolParticle(Tool_P119, "FishDrop.plist", {9, 10}, 0);
}

void Chores_Process::Build_Chore_176() {
  Chore_Layer_P176 = kit::parkedLayer(this);
  Dirt_P176 = sprite("Dirt_P176_QJ.png", {384, 445});
  Chore_Layer_P176->addChild(Dirt_P176);
  Tool_Thumb_P176 = sprite("Toothbrush_thumb_P176_QJ.png", kToolRestP176 + kSlide);
  addChild(Tool_Thumb_P176);
  // The brush in the hand waits parked until the pick-up; its foam keeps the engine's free position type.
  Tool_Use_P176 = sprite("Toothbrush_use_P176_QJ.png", kParked);
  addChild(Tool_Use_P176);
  Tool_Particle_P176 = toolParticle(Tool_Use_P176, "brushuseparticle.plist", {440, -10}, kBehindTool, false);
}

void Chores_Process::Build_Chore_181() {
  Chore_Layer_P181 = kit::parkedLayer(this);
  // Each cloth is followed by its drip, which drips from the start.
  for (int k = 1; k <= 10; ++k) {
    Cloths_P181[k] = sprite(numbered("Cloth_%d_P181_QJ.png", k), kClothPosP181[k]);
    Chore_Layer_P181->addChild(Cloths_P181[k]);
    Cloth_Drips_P181[k] = hiddenEndless("ClothWaterDrop_Quasp.plist", kDripPosP181[k]);
    Cloth_Drips_P181[k]->setVisible(true);
    Chore_Layer_P181->addChild(Cloth_Drips_P181[k]);
  }
  Tool_P181 = sprite("Dryer_use_P181_QJ.png", kToolRestP181 + kSlide);
  addChild(Tool_P181);
  Tool_Particle_P181 = toolParticle(Tool_P181, "ClothDryer_Quasp.plist", {2, 130}, kBehindTool);
}
