// Two rub chores of the Plinder scene with steps of their own: 35 works foam onto a coffee machine (46 bubbles
// gain opacity; 24 full ones end it) and 158 blows 23 loose pieces of dust off a house while two stains fade.
// Relies on the frame's completion operations and the kit's progress and sound-throttle pieces.
#include <cstdio>
#include <iterator>

#include "chores/kit/completion.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_build.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace plinder_tag;
using plinder::jelly;
using plinder::numbered;
using plinder::picture;

namespace {

constexpr Vec2 kCentre{384, 512};

constexpr Vec2 kBubbles[] = {
    {214, 756}, {533, 752}, {427, 755}, {333, 758}, {233, 645}, {315, 658}, {415, 654}, {502, 645}, {502, 515},
    {406, 526}, {323, 548}, {250, 512}, {251, 413}, {329, 420}, {446, 410}, {518, 401}, {525, 301}, {407, 309},
    {303, 310}, {255, 329}, {233, 247}, {313, 250}, {391, 256}, {472, 252}, {548, 253}, {585, 678}, {585, 651},
    {602, 222}, {566, 207}, {605, 256}, {574, 240}, {530, 200}, {182, 201}, {163, 688}, {489, 804}, {585, 802},
    {568, 588}, {578, 606}, {578, 530}, {581, 473}, {283, 810}, {165, 647}, {197, 568}, {387, 808}, {596, 719},
    {596, 771}};
static_assert(std::size(kBubbles) == 46);
constexpr int kFullBubbles = 24;

constexpr Vec2 kDust[] = {{235, 301}, {221, 759}, {113, 298}, {556, 271}, {424, 41},  {202, 831}, {717, 629},
                          {201, 765}, {158, 722}, {208, 434}, {211, 370}, {141, 401}, {141, 455}, {139, 351},
                          {219, 334}, {319, 751}, {52, 653},  {644, 303}, {491, 479}, {274, 294}, {621, 376},
                          {501, 364}, {597, 446}, {483, 436}, {304, 826}};
static_assert(std::size(kDust) == 25);
// Pieces 1 and 4 are stains: they fade and are never blown away.
constexpr std::size_t kStainA = 0, kStainB = 3;
constexpr int kLoosePieces = 23;

ParticleSystem* toolParticle(Sprite* tool, const char* file, Vec2 at) {
  ParticleSystem* p = ParticleSystem::create(file);
  p->setPosition(at);
  p->setScale(1);
  p->setDuration(ParticleSystem::kDurationInfinite);
  p->setVisible(false);
  tool->addChild(p, -1);
  return p;
}

}  // namespace

void Chores_Plinder::Pick_Up_Full_Size(int chore) { P(chore).tool->setScale(1.0f); }

// --- 35, the foam

void Chores_Plinder::Build_Foam(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Coffee_Machine_bg_plinder.png", kCentre);
  picture(n.layer, "Coffee_Machine_dust_plinder.png", {415, 518});
  for (std::size_t i = 0; i < std::size(kBubbles); ++i) {
    const int k = static_cast<int>(i) + 1;
    Sprite* bubble = picture(n.layer, "bubbles_plinder.png", kBubbles[i]);
    bubble->setOpacity(0);
    bubble->setScale(k <= 24 ? 2.0f : 0.7f);
    if (k != 26) {
      const bool big = k <= 25;
      bubble->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, big ? 2.1f : 0.8f),
                                                               ScaleTo::create(1.0f, big ? 2.0f : 0.7f),
                                                               DelayTime::create(1.0f))));
    }
    n.targets.push_back(bubble);
  }
  n.tool = picture(this, "Sponge_plinder.png", {1668, 145});
  n.tool->setScale(0.9f);
  n.tool->setTag(kArriving);
  n.particle = toolParticle(n.tool, "bubble_sponge.plist", {0, 0});
}

void Chores_Plinder::chores_35_process() {
  Chore_Nodes& n = P(35);
  n.tool->setPosition(Touch_Pos);
  for (Sprite* bubble : n.targets) {
    if (bubble->opacity() > 244 || !bubble->boundingBox().intersectsRect(n.tool->boundingBox())) continue;
    kit::throttledSound(n.background, Rub_Sound_Id, "SC_snd_Soap_Rub.mp3", 1.0f);
    n.particle->setVisible(true);
    kit::addProgress(Progress_Bar, Percent_Label, 0.011244444444444444);
    bubble->setOpacity(static_cast<uint8_t>(bubble->opacity() + 1));
    if (bubble->opacity() == 245) {
      bubble->setOpacity(255);
      ++Done_Count;
    }
    if (Done_Count != kFullBubbles) continue;
    Mark_Complete();
    for (Sprite* b : n.targets) b->setOpacity(255);
    Progress_Go();
    n.background->stopAllActions();
    n.particle->setVisible(false);
    Done_Count = 46;
    Progress_Bar->setPercentage(100);
    Percent_Label->setString("100%");
    kit::Loop_Sounds::stop(Rub_Sound_Id);
    n.tool->runAction(MoveTo::create(0.5f, Tool_Home_Pos));
    Tool_Out_Flag = 1;
    n.tool->setTag(kReturning);
    kit::runTimedSteps(this, {{0.6f, [this] { ToolOut(0); }}, {1.0f, [this] { ViewComplete(0); }}});
  }
}

// --- 158, the dryer

void Chores_Plinder::Build_Dryer(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "BG_New_home.png", kCentre);
  n.background->setScaleX(1.5f);
  picture(n.layer, "home_plinder.png", {376, 371})->setScaleX(0.7f);
  for (std::size_t i = 0; i < std::size(kDust); ++i) {
    const int k = static_cast<int>(i) + 1;
    char name[40];
    std::snprintf(name, sizeof name, "Home_Dust_%d_plinder.png", k <= 15 ? k : k <= 20 ? 6 : 10);
    n.targets.push_back(picture(n.layer, name, kDust[i]));
  }
  n.tool = picture(this, "Dayer_Use_plinder.png", {1656, 93});
  n.tool->setScale(0.5f);
  n.particle = toolParticle(n.tool, "Home_2_Dryer_plist.plist", {0, 308});
}

void Chores_Plinder::chores_158_process() {
  Chore_Nodes& n = P(158);
  n.tool->setPosition(Touch_Pos);
  Tool_Probe->setPosition(Touch_Pos + Vec2{-145, 151});
  Sprite* stainA = n.targets[kStainA];
  Sprite* stainB = n.targets[kStainB];
  for (std::size_t i = 0; i < n.targets.size(); ++i) {
    Sprite* piece = n.targets[i];
    if (piece->rotation() != 0 || !piece->boundingBox().intersectsRect(Tool_Probe->boundingBox())) continue;
    // The stains fade on even counts and stop at 10.
    if (Done_Count % 2 == 0 && (stainA->opacity() > 10 || stainB->opacity() >= 11)) {
      if (stainA->opacity() > 10) stainA->setOpacity(static_cast<uint8_t>(stainA->opacity() - 1));
      if (stainB->opacity() > 10) stainB->setOpacity(static_cast<uint8_t>(stainB->opacity() - 1));
    }
    n.particle->setVisible(true);
    kit::throttledSound(n.background, Rub_Sound_Id, "dryer.mp3", 5.46f);
    if (i == kStainA || i == kStainB) continue;
    piece->setRotation(1.0f);
    piece->runAction(MoveTo::create(2.0f, piece->position() - Vec2{0, 1000}));
    ++Done_Count;
    kit::addProgress(Progress_Bar, Percent_Label, 4.3);
  }
  if (Done_Count != kLoosePieces) return;
  Mark_Complete();
  n.background->stopAllActions();
  kit::Loop_Sounds::stop(Rub_Sound_Id);
  Progress_Go();
  stainA->setPosition(kParked);
  stainB->setPosition(kParked);
  Percent_Label->setString("100%");
  n.tool->setTag(kReturning);
  n.particle->setVisible(false);
  Done_Count = 26;
  n.tool->runAction(MoveTo::create(0.5f, Tool_Home_Pos));
  Tool_Out_Flag = 1;
  kit::runTimedSteps(this, {{0.6f, [this] { ToolOut(0); }}, {1.0f, [this] { ViewComplete(0); }}});
}
