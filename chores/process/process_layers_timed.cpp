// The sections of init for the timed and multi-step chores: a bandage over three belts (108), two sushi rolls cut
// (110), three swim tubes pumped up (169), bread toasted (173), a lamp's bulb changed (174), juice mixed (175) and
// a balloon pumped up (178). Nodes under the scene are parked, hidden or one slide away from their places.
#include "chores/process/chores_process.h"
#include "chores/kit/layout.h"

using namespace eng;
using namespace kit;

namespace {

constexpr Vec2 kBeltPosP108{390, 575};  // all three belts, told apart by their pictures
constexpr Vec2 kRollRestP108{635, 105};

// Pieces 4-6 (the second roll) start where pieces 1-3 start.
constexpr Vec2 kPieceStartP110[7] = {{}, {175, 531}, {317, 535}, {458, 534}, {175, 531}, {317, 535}, {458, 534}};
constexpr Vec2 kKnifeRestP110{55, 360};  // the knife comes in from the left

// Each tube waits 1000 above its place; all three are placed at tube 1's height first.
constexpr Vec2 kTubeBuildP169[4] = {{}, {384, 1512}, {384, 1548}, {384, 1530}};
constexpr Vec2 kHoseRestP169{505, 160};

constexpr Vec2 kToasterP173{384, 280};
constexpr Vec2 kTimingBarPos{384, 820};
constexpr Vec2 kTimingArrowStart{170, 800};  // the left end of its travel, 20 below the bar's centre

constexpr Vec2 kLampP174{457, 585};
constexpr Vec2 kBowlP175{384, 300};
constexpr Vec2 kMixerRestP175{648, 175};

// A sprite added to `parent` at z 0.
Sprite* into(Node* parent, const std::string& file, Vec2 at) {
  Sprite* s = sprite(file, at);
  parent->addChild(s, 0);
  return s;
}

}  // namespace

void Chores_Process::Build_Chore_108() {
  Chore_Layer_P108 = kit::parkedLayer(this);
  // Empty bars that grow horizontally from their right ends.
  for (int k = 1; k <= 3; ++k) {
    Belts_P108[k] = ProgressSprite::create(Sprite::create(numbered("Belt_%d_P108_QJ.png", k)));
    Belts_P108[k]->setType(ProgressType::Bar);
    Belts_P108[k]->setMidpoint({1, 0});
    Belts_P108[k]->setBarChangeRate({1, 0});
    Belts_P108[k]->setPercentage(0);
    Belts_P108[k]->setPosition(kBeltPosP108);
    Belts_P108[k]->setScale(1);
    Chore_Layer_P108->addChild(Belts_P108[k], 0);
  }
  Tool_P108 = into(this, "Belt_Thumb_P108_QJ.png", kRollRestP108 + kSlide);
}

void Chores_Process::Build_Chore_110() {
  Chore_Layer_P110 = kit::parkedLayer(this);
  Board_P110 = into(Chore_Layer_P110, "Choping_Board_P110_QJ.png", {405, 500});
  Sushi_Roll_P110 = into(Chore_Layer_P110, "Sushi_1_P110_QJ.png", {318, 515});
  Plate_P110 = into(Chore_Layer_P110, "Plate_P110_QJ.png", {585, 120});
  for (int k = 1; k <= 6; ++k) {
    Sushi_Pieces_P110[k] = into(this, "Sushi_P110_QJ.png", kParked);
    Sushi_Pieces_P110[k]->setVisible(false);
  }
  for (int k = 1; k <= 6; ++k) Sushi_Pieces_P110[k]->setPosition(kPieceStartP110[k]);
  Knife_P110 = into(this, "Knife_P110_QJ.png", kKnifeRestP110 - kSlide);
}

void Chores_Process::Build_Chore_169() {
  Chore_Layer_P169 = kit::parkedLayer(this);
  // Stopped until a tube arrives; 0.3 wide and 1.0 high, not 0.3 both ways.
  Splash_P169 = particles("waterSplash1.plist", {380, 394});
  Splash_P169->setScale(0.3f, 1.0f);
  Splash_P169->setDuration(0.3f);
  Splash_P169->stopSystem();
  addChild(Splash_P169, 0);
  for (int k = 1; k <= 3; ++k)
    Tubes_P169[k] = into(Chore_Layer_P169, numbered("Tube_%d_1_P169_QJ.png", k), kTubeBuildP169[1]);
  for (int k = 2; k <= 3; ++k) Tubes_P169[k]->setPosition(kTubeBuildP169[k]);
  // The handle hangs from the middle of its top edge.
  Pump_Handle_P169 = into(this, "jkahy_P169_QJ.png", {645, 578});
  Pump_Handle_P169->setAnchorPoint({0.5f, 1.0f});
  Pump_Handle_P169->setVisible(false);
  Pump_Base_P169 = into(this, "wqv_P169_QJ.png", {530, 460});
  Pump_Base_P169->setVisible(false);
  // Added last: it draws over the handle and the base.
  Pump_Hose_P169 = into(this, "AIr_pump_2_P169_QJ.png", kHoseRestP169 + kSlide);
}

void Chores_Process::Build_Chore_173() {
  Chore_Layer_P173 = kit::parkedLayer(this);
  // The build order is the toaster's depth: bread 1 behind the front shape, bread 2 in front of it.
  Toaster_Back_P173 = into(Chore_Layer_P173, "Machine_shape_back_New_P173_QJ.png", kToasterP173);
  Breads_P173[1] = into(Chore_Layer_P173, "Bread_1_P173_QJ.png", {411, 521});
  Toasts_P173[1] = into(Breads_P173[1], "FryBread_1_P173_QJ.png", {92, 95});
  Toasts_P173[1]->setOpacity(0);
  Toaster_Front_P173 = into(Chore_Layer_P173, "Machine_shape_front_New_P173_QJ.png", kToasterP173);
  Breads_P173[2] = into(Chore_Layer_P173, "Bread_2_P173_QJ.png", {357, 518});
  Toasts_P173[2] = into(Breads_P173[2], "FryBread_2_P173_QJ.png", {104, 109});
  Toasts_P173[2]->setOpacity(0);
  Toaster_Particle_P173 = particles("ToasterParticle.plist", {370, 225});
  Toaster_Particle_P173->setDuration(ParticleSystem::kDurationInfinite);
  Toaster_Particle_P173->setVisible(false);
  Chore_Layer_P173->addChild(Toaster_Particle_P173, 0);
  Toaster_Body_P173 = into(Chore_Layer_P173, "Machine_Body_front_New_P173_QJ.png", kToasterP173);
  Timing_Bar_P173 = into(Chore_Layer_P173, "Progress_P173_QJ.png", kTimingBarPos);
  Timing_Arrow_P173 = into(Chore_Layer_P173, "Arrow_P173_QJ.png", kTimingArrowStart);
}

void Chores_Process::Build_Chore_174() {
  Chore_Layer_P174 = kit::parkedLayer(this);
  // Both bulbs start dusty; the old one sits in the socket between the lamp's back and front.
  Lamp_Back_P174 = into(Chore_Layer_P174, "lamp_back_New_P174_QJ.png", kLampP174);
  Old_Bulb_P174 = into(Chore_Layer_P174, "Bulb_dust_2_New_P174_QJ.png", {362, 656});
  Lamp_Front_P174 = into(Chore_Layer_P174, "lamp_Front_New_P174_QJ.png", kLampP174);
  New_Bulb_P174 = into(this, "Bulb_dust_2_New_P174_QJ.png", {268, 542});
  New_Bulb_P174->setVisible(false);
}

void Chores_Process::Build_Chore_175() {
  Chore_Layer_P175 = kit::parkedLayer(this);
  Bowl_Back_P175 = into(Chore_Layer_P175, "Bowl_back_P175_QJ.png", kBowlP175);
  Juice_P175 = into(Chore_Layer_P175, "Juice_1_P175_QJ.png", {384, 322});
  // The mixer in the hand and in the bowl, parked until the thumbnail is picked up.
  Tool_Use_P175 = into(Chore_Layer_P175, "Mixer_1_use_FullP175_QJ.png", kParked);
  Bowl_Front_P175 = into(Chore_Layer_P175, "Bowl_front_P175_QJ.png", kBowlP175);
  Tool_Thumb_P175 = into(this, "Mixer_thumb_P175_QJ.png", kMixerRestP175 + kSlide);
}

void Chores_Process::Build_Chore_178() {
  // The pump stays in the layer: it is never dragged. The timing bar and arrow reuse chore 173's pictures.
  Chore_Layer_P178 = kit::parkedLayer(this);
  Tool_P178 = into(Chore_Layer_P178, "Air_pump_1_P178_QJ.png", {384, 220});
  Balloon_P178 = into(Chore_Layer_P178, "Balloon_1_P178_QJ.png", {397, 562});
  Timing_Bar_P178 = into(Chore_Layer_P178, "Progress_P173_QJ.png", kTimingBarPos);
  Timing_Arrow_P178 = into(Chore_Layer_P178, "Arrow_P173_QJ.png", kTimingArrowStart);
}
