// The sections of init for the item chores with attention pulses: toys into a box (1), keys onto hooks (2), a
// wheel's nuts (7), tea into cups (8), cards into a wallet (9), waste into two bins (111), garbage into a
// dustbin (113). Items are built free (opacity 255); tools and bins wait 1000 to the right of their places.
#include "chores/process/chores_process.h"
#include "chores/kit/layout.h"
#include "chores/process/process_layouts.h"

using namespace eng;
using namespace kit;

namespace {

constexpr Vec2 kToyBoxP1{387, 260};
constexpr int kToyBoxFrontZ = 2;  // in front of the toys that land in the box
constexpr int kSparkleZ = 10;

constexpr Vec2 kNutBoltPosP7[6] = {{}, {362, 496}, {403, 467}, {387, 419}, {338, 420}, {323, 466}};
constexpr Vec2 kLooseNutPosP7[6] = {{}, {371, 484}, {410, 458}, {394, 415}, {348, 413}, {334, 458}};
constexpr Vec2 kWrenchRestP7{580, 170};

constexpr Vec2 kCupPosP8[4] = {{}, {117, 415}, {322, 270}, {506, 415}};
constexpr Vec2 kTeaPosP8[4] = {{}, {113, 459}, {318, 313}, {503, 459}};
constexpr Vec2 kKettleRestP8{384, 700};

constexpr Vec2 kBinBackRestP111[3] = {{}, {450, 188}, {655, 188}};
constexpr Vec2 kBinFrontRestP111[3] = {{}, {655, 120}, {449, 120}};
constexpr Vec2 kItemThumbPosP111[11] = {{},         {599, 523}, {206, 565}, {317, 340}, {449, 619}, {402, 471},
                                        {125, 704}, {587, 723}, {81, 404},  {160, 197}, {685, 364}};

constexpr Vec2 kDustbinRestP113{655, 80};

}  // namespace

void Chores_Process::Build_Chore_1() {
  Chore_Layer_P1 = kit::parkedLayer(this);
  Toy_Box_Back_P1 = sprite("toy_box_back_P01_QJ.png", kToyBoxP1);
  Chore_Layer_P1->addChild(Toy_Box_Back_P1, 0);
  for (int k = 1; k <= 6; ++k) {
    Toy_Shadows_P1[k] = sprite(numbered("toy_0%d_shadow_P1QJ.png", k), Shadow_Pos_P1[k]);
    Chore_Layer_P1->addChild(Toy_Shadows_P1[k], 0);
    Toys_P1[k] = sprite(numbered("toy_0%d_P1QJ.png", k), Toy_Home_P1[k]);
    Chore_Layer_P1->addChild(Toys_P1[k], 0);
    Toy_Sparkles_P1[k] = hiddenEndless("indication_particle.plist", Toy_Home_P1[k], false);
    Toy_Sparkles_P1[k]->setScale(1.1f);
    addChild(Toy_Sparkles_P1[k], kSparkleZ);
  }
  Toy_Box_Front_P1 = sprite("toy_box_up_P01_QJ.png", kToyBoxP1);
  Chore_Layer_P1->addChild(Toy_Box_Front_P1, kToyBoxFrontZ);
}

void Chores_Process::Build_Chore_2() {
  Chore_Layer_P2 = kit::parkedLayer(this);
  for (int k = 1; k <= 7; ++k) {
    Keys_P2[k] = sprite(numbered("Key_%d_P02_QJ.png", k), Key_Home_P2[k]);
    Chore_Layer_P2->addChild(Keys_P2[k], 0);
  }
}

void Chores_Process::Build_Chore_7() {
  Chore_Layer_P7 = kit::parkedLayer(this);
  // The turning nuts come before the wheel plate, so they draw behind it.
  for (int k = 1; k <= 5; ++k) {
    Nut_Bolts_P7[k] = sprite("nut_bolt_P7_QJ.png", kNutBoltPosP7[k]);
    Nut_Bolts_P7[k]->setVisible(false);
    Chore_Layer_P7->addChild(Nut_Bolts_P7[k], 0);
  }
  Wheel_P7 = sprite("weel_plate_P7_QJ.png", {362, 454});
  Chore_Layer_P7->addChild(Wheel_P7, 0);
  for (int k = 1; k <= 5; ++k) {
    Nut_Bolts_2_P7[k] = sprite("nut_bolt_02_P7_QJ.png", kLooseNutPosP7[k]);
    Chore_Layer_P7->addChild(Nut_Bolts_2_P7[k], 0);
  }
  Tool_P7 = sprite("Wrench_tool_P7_QJ.png", kWrenchRestP7 + kSlide);
  Tool_P7->setAnchorPoint({0.12f, 0.87f});
  addChild(Tool_P7, 0);
}

void Chores_Process::Build_Chore_8() {
  Chore_Layer_P8 = kit::parkedLayer(this);
  for (int k = 1; k <= 3; ++k) {
    Cups_P8[k] = sprite("cup_P8_QJ.png", kCupPosP8[k]);
    Chore_Layer_P8->addChild(Cups_P8[k], 0);
    // The tea grows from nothing as it is poured.
    Tea_Cups_P8[k] = sprite("cup_tea_P8_QJ.png", kTeaPosP8[k]);
    Tea_Cups_P8[k]->setScale(0);
    Chore_Layer_P8->addChild(Tea_Cups_P8[k], 0);
  }
  Tool_P8 = sprite("tea_kettle_P8_QJ.png", kKettleRestP8 + kSlide);
  addChild(Tool_P8, 0);
  // The tea stream, at the spout in the kettle's own space.
  Tool_Particle_P8 = hiddenEndless("Tea_Quasp.plist", {15, 148});
  Tool_Particle_P8->setRotation(70);
  Tool_P8->addChild(Tool_Particle_P8, 0);
}

void Chores_Process::Build_Chore_9() {
  Chore_Layer_P9 = kit::parkedLayer(this);
  Wallet_P9 = sprite("wallet_P9_QJ.png", {384, 670});
  Chore_Layer_P9->addChild(Wallet_P9, 0);
  for (int k = 1; k <= 3; ++k) {
    // Whole at build; lowering the percentage hides the card from its bottom edge upwards.
    Cards_P9[k] = ProgressSprite::create(Sprite::create(numbered("card_0%d_P9_QJ.png", k)));
    Cards_P9[k]->setType(ProgressType::Bar);
    Cards_P9[k]->setMidpoint({0, 1});
    Cards_P9[k]->setBarChangeRate({0, 1});
    Cards_P9[k]->setPercentage(100);
    Cards_P9[k]->setPosition(Card_Home_P9[k]);
    Cards_P9[k]->setScale(1);
    Chore_Layer_P9->addChild(Cards_P9[k], 0);
  }
}

void Chores_Process::Build_Chore_111() {
  Chore_Layer_P111 = kit::parkedLayer(this);
  // At rest the front of bin 2 stands over the back of bin 1 and the other way round.
  for (int k = 1; k <= 2; ++k) {
    Bins_Back_P111[k] = sprite(numbered("DustBin_%d_1_P111_Qj.png", k), kBinBackRestP111[k] + kSlide);
    addChild(Bins_Back_P111[k], 0);
    Bins_P111[k] = sprite(numbered("DustBin_%d_P111_Qj.png", k), kBinFrontRestP111[k] + kSlide);
    addChild(Bins_P111[k], 0);
  }
  for (int k = 1; k <= 10; ++k) {
    Item_Thumbs_P111[k] = sprite(numbered("itemThumb_P111_%d_QJ.png", k), kItemThumbPosP111[k]);
    Chore_Layer_P111->addChild(Item_Thumbs_P111[k], 0);
    // The item in the hand draws over the bins; its tag names its bin.
    Item_Uses_P111[k] = sprite(numbered("itemUse_P111_%d_QJ.png", k), kParked);
    Item_Uses_P111[k]->setTag(k <= 5 ? 1 : 2);
    addChild(Item_Uses_P111[k], 0);
  }
  for (int k = 1; k <= 10; ++k) {
    Item_Sparkles_P111[k] = hiddenEndless("indication_particle.plist", Item_Thumbs_P111[k]->position(), false);
    Item_Sparkles_P111[k]->setScale(0.8f);
    addChild(Item_Sparkles_P111[k], kSparkleZ);
  }
}

void Chores_Process::Build_Chore_113() {
  Chore_Layer_P113 = kit::parkedLayer(this);
  Dustbin_P113 = sprite("Dustbin_P113_QJ.png", kDustbinRestP113 + kSlide);
  addChild(Dustbin_P113, 0);
  for (int k = 1; k <= 11; ++k) {
    Garbage_P113[k] = sprite(numbered("Garbage_%d_P113_QJ.png", k), Garbage_Home_P113[k]);
    Chore_Layer_P113->addChild(Garbage_P113[k], 0);
    Garbage_Sparkles_P113[k] = hiddenEndless("indication_particle.plist", Garbage_Home_P113[k], false);
    Garbage_Sparkles_P113[k]->setScale(0.7f);
    addChild(Garbage_Sparkles_P113[k], kSparkleZ);
  }
}
