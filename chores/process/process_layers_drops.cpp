// The sections of init for the drop, bubble and fire chores: a dress and drops dried by dryers (4, 120), liquid soap
// worked into 300 bubbles (171), a fire behind a door (121) and a fire in a machine (183). Tools wait 1000 to the
// right of their working places; the bubbles and chore 121's fires hang under the scene, transparent or hidden.
#include <string>

#include "chores/process/chores_process.h"
#include "chores/kit/layout.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

using namespace eng;
using namespace kit;

namespace {

// Chore 4 uses points 1-20, chore 120 all 42 (element k - 1 is drop k).
constexpr Vec2 kDropPoints[42] = {
    {249, 837}, {518, 842}, {294, 716}, {468, 716}, {383, 676}, {236, 578}, {534, 575}, {386, 524}, {296, 443},
    {497, 445}, {230, 338}, {408, 334}, {560, 331}, {327, 366}, {417, 441}, {231, 482}, {457, 568}, {313, 550},
    {338, 637}, {328, 781}, {392, 881}, {419, 790}, {556, 736}, {232, 719}, {628, 501}, {656, 399}, {150, 410},
    {144, 313}, {235, 226}, {335, 265}, {321, 168}, {175, 215}, {483, 236}, {412, 161}, {372, 95},  {258, 102},
    {638, 268}, {567, 191}, {503, 109}, {446, 64},  {573, 476}, {526, 658}};

// A mound of foam, roughly row by row from the top down: narrow at the top, widest between y 200 and 400,
// reaching the bottom of the screen; neighbours stand 22 to 38 apart (element k - 1 is bubble k).
constexpr Vec2 kBubblePoints[Chores_Process::kBubbleCountP171] = {
    {326, 891}, {360, 897}, {396, 897}, {434, 895}, {470, 889}, {508, 875}, {534, 849}, {312, 818}, {348, 817},
    {386, 819}, {421, 818}, {460, 818}, {495, 818}, {331, 784}, {365, 786}, {404, 784}, {440, 784}, {478, 785},
    {515, 786}, {309, 751}, {346, 752}, {383, 752}, {422, 753}, {461, 755}, {497, 753}, {291, 721}, {329, 719},
    {366, 719}, {402, 722}, {442, 721}, {479, 722}, {514, 721}, {272, 688}, {312, 687}, {346, 688}, {384, 687},
    {423, 687}, {461, 689}, {495, 690}, {292, 658}, {331, 658}, {366, 656}, {404, 655}, {439, 658}, {477, 658},
    {516, 658}, {275, 623}, {311, 625}, {347, 625}, {385, 624}, {424, 624}, {459, 625}, {496, 625}, {534, 624},
    {253, 591}, {291, 592}, {328, 591}, {365, 591}, {404, 591}, {440, 593}, {476, 590}, {517, 592}, {273, 559},
    {312, 561}, {349, 559}, {385, 559}, {424, 559}, {459, 560}, {495, 559}, {536, 558}, {256, 529}, {293, 529},
    {328, 528}, {367, 527}, {403, 526}, {443, 527}, {478, 529}, {514, 529}, {551, 526}, {199, 496}, {238, 495},
    {272, 494}, {309, 496}, {347, 495}, {386, 494}, {423, 496}, {459, 497}, {496, 497}, {536, 495}, {572, 497},
    {182, 461}, {218, 463}, {255, 464}, {293, 464}, {328, 462}, {366, 462}, {403, 465}, {439, 464}, {478, 462},
    {453, 446}, {514, 461}, {552, 462}, {589, 462}, {628, 465}, {162, 432}, {200, 429}, {235, 430}, {273, 430},
    {309, 431}, {350, 430}, {385, 430}, {422, 432}, {497, 431}, {535, 429}, {572, 430}, {609, 432}, {646, 430},
    {107, 397}, {144, 399}, {179, 400}, {216, 399}, {255, 398}, {292, 398}, {328, 400}, {365, 397}, {404, 400},
    {441, 400}, {478, 399}, {515, 398}, {552, 397}, {588, 400}, {625, 400}, {665, 398}, {125, 366}, {163, 368},
    {200, 366}, {238, 366}, {274, 367}, {312, 368}, {347, 367}, {385, 367}, {424, 367}, {457, 366}, {497, 368},
    {534, 368}, {569, 368}, {609, 367}, {647, 368}, {681, 368}, {206, 525}, {108, 336}, {144, 333}, {180, 333},
    {218, 335}, {255, 334}, {290, 334}, {331, 335}, {365, 334}, {404, 333}, {442, 334}, {479, 334}, {517, 335},
    {553, 333}, {589, 332}, {627, 336}, {663, 334}, {125, 300}, {162, 303}, {200, 302}, {236, 302}, {275, 301},
    {311, 302}, {350, 303}, {103, 358}, {387, 303}, {421, 301}, {459, 301}, {496, 303}, {535, 302}, {572, 300},
    {608, 304}, {644, 302}, {681, 300}, {108, 269}, {141, 270}, {179, 269}, {219, 270}, {253, 270}, {292, 270},
    {328, 270}, {365, 269}, {403, 271}, {439, 271}, {477, 270}, {515, 270}, {553, 269}, {588, 268}, {665, 272},
    {123, 236}, {642, 266}, {161, 236}, {200, 236}, {235, 236}, {272, 236}, {311, 237}, {347, 238}, {384, 239},
    {424, 238}, {459, 238}, {497, 236}, {533, 238}, {570, 236}, {609, 237}, {645, 239}, {683, 237}, {107, 204},
    {144, 205}, {180, 204}, {219, 204}, {255, 205}, {290, 206}, {328, 204}, {365, 204}, {402, 206}, {441, 207},
    {688, 277}, {480, 207}, {514, 205}, {551, 206}, {590, 206}, {628, 204}, {664, 205}, {163, 172}, {198, 174},
    {236, 171}, {275, 172}, {309, 172}, {348, 174}, {420, 173}, {460, 174}, {498, 174}, {535, 174}, {571, 172},
    {609, 172}, {644, 173}, {182, 140}, {219, 139}, {255, 140}, {291, 142}, {380, 154}, {328, 141}, {440, 142},
    {476, 140}, {514, 142}, {551, 143}, {588, 142}, {625, 140}, {200, 109}, {235, 108}, {274, 107}, {312, 108},
    {349, 108}, {387, 109}, {422, 109}, {460, 109}, {496, 107}, {534, 110}, {571, 107}, {609, 110}, {219, 78},
    {256, 78}, {291, 78}, {331, 75}, {403, 77}, {378, 83}, {441, 78}, {478, 78}, {515, 78}, {554, 76},
    {590, 78}, {236, 43}, {290, 9}, {272, 42}, {310, 43}, {347, 46}, {385, 44}, {421, 42}, {459, 43},
    {497, 46}, {534, 43}, {573, 45}, {257, 14}, {331, 13}, {367, 11}, {404, 12}, {441, 11}, {478, 12},
    {516, 14}, {554, 12}, {414, 151},
};

constexpr Vec2 kDryerRestP4{645, 50};
constexpr Vec2 kDryerRestP120{645, 50};
constexpr Vec2 kHandRestP171{630, 110};
constexpr Vec2 kExtinguisherRestP121{610, 220};
constexpr Vec2 kCanRestP183{590, 140};
constexpr Vec2 kFirePosP121[3] = {{}, {381, 388}, {391, 221}};
constexpr Vec2 kFirePosP183[3] = {{}, {394, 539}, {455, 281}};
// Fire strengths for descriptions that give none above the out size: those of the project's own descriptions.
constexpr float kFallbackFireP121 = 75;
constexpr float kFallbackFireP183 = 45;

constexpr int kBehindTool = -1;

// Drops are made parked in one pass and put on their points in a second.
template <std::size_t N>
void buildDrops(Layer* layer, Sprite* (&drops)[N]) {
  for (std::size_t k = 1; k < N; ++k) {
    drops[k] = sprite("Drop_P4_QJ.png", kParked);
    layer->addChild(drops[k], 0);
  }
  for (std::size_t k = 1; k < N; ++k) drops[k]->setPosition(kDropPoints[k - 1]);
}

// A pair of fires from "<format>" with 1 and 2, endless and grouped: parked while made, then on their points.
// The second fire's end size is its strength; one that starts out (a missing or odd description) would leave the
// chore unfinishable, so it is lit at `fallback` instead.
void buildFires(Node* parent, ParticleSystem* (&fires)[3], const char* format, const Vec2 (&at)[3], bool visible,
                float fallback) {
  for (int k = 1; k <= 2; ++k) {
    fires[k] = hiddenEndless(numbered(format, k), kParked);
    fires[k]->setVisible(visible);
    parent->addChild(fires[k], 0);
  }
  for (int k = 1; k <= 2; ++k) fires[k]->setPosition(at[k]);
  const float strength = fires[2]->endSize();
  if (!(strength > Chores_Process::kFireOutSize)) {
    const std::string file = numbered(format, 2);
    logOnce("fire:" + file, "process", "fire \"%s\" ends its particles at %g, not above %g: lit at %g instead",
            file.c_str(), static_cast<double>(strength), static_cast<double>(Chores_Process::kFireOutSize),
            static_cast<double>(fallback));
    fires[2]->setEndSize(fallback);
  }
}

}  // namespace

void Chores_Process::Build_Chore_4() {
  Chore_Layer_P4 = kit::parkedLayer(this);
  Dress_P4 = sprite("dress_P04_QJ.png", {384, 550});
  Chore_Layer_P4->addChild(Dress_P4, 0);
  buildDrops(Chore_Layer_P4, Drops_P4);
  Tool_P4 = sprite("drayer_P04_QJ.png", kDryerRestP4 + kSlide);
  Tool_P4->setAnchorPoint({0.6f, 0.8f});
  addChild(Tool_P4, 0);
  Tool_Particle_P4 = hiddenEndless("Dryer_Quasp.plist", {20, 945});
  Tool_P4->addChild(Tool_Particle_P4, kBehindTool);
}

void Chores_Process::Build_Chore_120() {
  // The picture under the drops is the chore's background; the layer holds only the drops.
  Chore_Layer_P120 = kit::parkedLayer(this);
  buildDrops(Chore_Layer_P120, Drops_P120);
  Tool_P120 = sprite("Dryer_P120_QJ.png", kDryerRestP120 + kSlide);
  Tool_P120->setAnchorPoint({0.8f, 0.3f});
  addChild(Tool_P120, 0);
  Tool_Particle_P120 = hiddenEndless("DryerTwo_Quasp.plist", {44, 85});
  Tool_P120->addChild(Tool_Particle_P120, 0);
}

void Chores_Process::Build_Chore_121() {
  // The door is the chore's background picture; the layer holds nothing.
  Chore_Layer_P121 = kit::parkedLayer(this);
  buildFires(this, Fires_P121, "DRWSteamParticle_%d.plist", kFirePosP121, false, kFallbackFireP121);
  // The door tap of the play slides the extinguisher in, not the opener.
  Tool_P121 = sprite("Fire_extingusher_P121_QJ.png", kExtinguisherRestP121 + kSlide);
  addChild(Tool_P121, 0);
  Tool_Particle_P121 = hiddenEndless("FireExting.plist", {80, 280});
  Tool_P121->addChild(Tool_Particle_P121, 0);
}

void Chores_Process::Build_Chore_171() {
  Chore_Layer_P171 = kit::parkedLayer(this);
  Liquid_P171 = sprite("Liquid_3_P171_QJ.png", {400, 500});
  Chore_Layer_P171->addChild(Liquid_P171, 0);
  // The bubbles hang under the scene, transparent, each wobbling for 0.6 s and resting 1, 2 or 3 s (drawn once),
  // from build on whichever chore is played, so they drift out of step.
  for (int k = 1; k <= kBubbleCountP171; ++k) {
    Sprite* bubble = sprite("Bubble_P171_QJ.png", kParked);
    bubble->setOpacity(0);
    const float rest = static_cast<float>(randomInt(1, 3));
    bubble->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(0.1f, 0.8f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.8f), ScaleTo::create(0.1f, 1.0f, 1.0f),
        ScaleTo::create(0.1f, 1.1f, 0.9f), ScaleTo::create(0.1f, 0.9f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f),
        DelayTime::create(rest))));
    addChild(bubble, 0);
    Bubbles_P171[k] = bubble;
  }
  for (int k = 1; k <= kBubbleCountP171; ++k) Bubbles_P171[k]->setPosition(kBubblePoints[k - 1]);
  // Added after the bubbles, so the hand draws over them.
  Tool_P171 = sprite("Hand_use_P171_QJ.png", kHandRestP171 + kSlide);
  addChild(Tool_P171, 0);
  Tool_Particle_P171 = hiddenEndless("bathBubbles.plist", {70, 178}, false);
  Tool_P171->addChild(Tool_Particle_P171, kBehindTool);
}

void Chores_Process::Build_Chore_183() {
  Chore_Layer_P183 = kit::parkedLayer(this);
  // Visible but inside the parked layer; the machine's front, added after them, draws over them.
  buildFires(Chore_Layer_P183, Fires_P183, "StoveParticle_%d_QJ.plist", kFirePosP183, true, kFallbackFireP183);
  Machine_P183 = sprite("Machine_front_P183_QJ.png", {384, 512});
  Chore_Layer_P183->addChild(Machine_P183, 0);
  Tool_P183 = sprite("Water_can_use_P183_QJ.png", kCanRestP183 + kSlide);
  addChild(Tool_P183, 0);
  Tool_Particle_P183 = hiddenEndless("SV_shower.plist", {30, 180});
  Tool_Particle_P183->setRotation(60);
  Tool_P183->addChild(Tool_Particle_P183, 0);
}
