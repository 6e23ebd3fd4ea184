// Two rub chores of the Plinder scene with pictures of their own: 35 works foam onto a coffee machine (46 bubbles
// gain opacity; 24 full ones end it) and 158 blows 23 loose pieces of dust off a house while two stains fade. Both
// play through rub rows (plinder_rub.cpp); 158's hooks are here.
// Relies on the frame's completion operations and the kit's progress and sound-throttle pieces.
#include <cstdio>
#include <iterator>

#include "chores/kit/completion.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_build.h"
#include "chores/plinder/plinder_rub.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace plinder_tag;
using namespace plinder;

namespace {

// The order matters, because Build_Foam sizes and animates a bubble by its place in this list. The
// first 24 are the large ones.
constexpr Vec2 kBubbles[] = {
    {214, 756}, {533, 752}, {427, 755}, {333, 758}, {233, 645}, {315, 658}, {415, 654}, {502, 645}, {502, 515},
    {406, 526}, {323, 548}, {250, 512}, {251, 413}, {329, 420}, {446, 410}, {518, 401}, {525, 301}, {407, 309},
    {303, 310}, {255, 329}, {233, 247}, {313, 250}, {391, 256}, {472, 252}, {548, 253}, {585, 678}, {585, 651},
    {602, 222}, {566, 207}, {605, 256}, {574, 240}, {530, 200}, {182, 201}, {163, 688}, {489, 804}, {585, 802},
    {568, 588}, {578, 606}, {578, 530}, {581, 473}, {283, 810}, {165, 647}, {197, 568}, {387, 808}, {596, 719},
    {596, 771}};
static_assert(std::size(kBubbles) == 46);

// The place in the list picks the picture in Build_Dryer, and places 1 and 4 are the stains, so an
// entry can't be moved without changing what is drawn or what can be blown away.
constexpr Vec2 kDust[] = {{235, 301}, {221, 759}, {113, 298}, {556, 271}, {424, 41},  {202, 831}, {717, 629},
                          {201, 765}, {158, 722}, {208, 434}, {211, 370}, {141, 401}, {141, 455}, {139, 351},
                          {219, 334}, {319, 751}, {52, 653},  {644, 303}, {491, 479}, {274, 294}, {621, 376},
                          {501, 364}, {597, 446}, {483, 436}, {304, 826}};
static_assert(std::size(kDust) == 25);
// Pieces 1 and 4 are stains: they fade and are never blown away.
constexpr std::size_t kStainA = 0, kStainB = 3;
// The 25 entries of kDust less the two stains. blowPiece compares for equality with this count, so
// it has to change together with the list.
constexpr int kLoosePieces = 23;

// The emitter hangs on the tool, so it follows the tool and `at` is in the tool's own coordinates.
// It starts hidden but never runs out, so showing and hiding it is enough to switch the effect; z
// -1 draws it behind the tool.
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

// Sets the scale outright, so repeated pick-ups leave the tool at the same size whatever scale it
// was built with.
void Chores_Plinder::Full_Size_Pick_Up(int chore) { P(chore).tool->setScale(1.0f); }

// --- 35, the foam

void Chores_Plinder::Build_Foam(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Coffee_Machine_bg_plinder.png", kCentre);
  picture(n.layer, "Coffee_Machine_dust_plinder.png", {415, 518});
  for (std::size_t i = 0; i < std::size(kBubbles); ++i) {
    const int k = static_cast<int>(i) + 1;
    Sprite* bubble = picture(n.layer, "bubbles_plinder.png", kBubbles[i]);
    // Bubbles start fully transparent, since the foam appears by gaining opacity.
    bubble->setOpacity(0);
    bubble->setScale(k <= 24 ? 2.0f : 0.7f);
    // Number 26 stays still at 0.7. Number 25 is built at 0.7 but pulses with the large ones, so
    // its first half second grows it to 2.1. One pulse lasts 2.5 s, the pause included.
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

// --- 158, the dryer

void Chores_Plinder::Build_Dryer(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "BG_New_home.png", kCentre);
  n.background->setScaleX(1.5f);
  picture(n.layer, "home_plinder.png", {376, 371})->setScaleX(0.7f);
  for (std::size_t i = 0; i < std::size(kDust); ++i) {
    const int k = static_cast<int>(i) + 1;
    char name[40];
    // Pieces past 15 reuse two pictures: piece 17 takes Home_Dust_6 and piece 23 takes
    // Home_Dust_10.
    std::snprintf(name, sizeof name, "Home_Dust_%d_plinder.png", k <= 15 ? k : k <= 20 ? 6 : 10);
    n.targets.push_back(picture(n.layer, name, kDust[i]));
  }
  n.tool = picture(this, "Dayer_Use_plinder.png", {1656, 93});
  n.tool->setScale(0.5f);
  n.particle = toolParticle(n.tool, "Home_2_Dryer_plist.plist", {0, 308});
}

namespace plinder {

// Rotation doubles as the "already blown" flag: blowPiece sets it to 1, so a piece sliding away no
// longer passes. Stains are never turned and keep passing.
bool stillDown(const Chores_Plinder&, const Sprite* piece) { return piece->rotation() == 0; }

// The stains fade on even counts and stop at 10.
void fadeStains(Chores_Plinder& c, int) {
  Sprite* stainA = c.P(158).targets[kStainA];
  Sprite* stainB = c.P(158).targets[kStainB];
  // Zero is even, so fading starts before the first piece has gone; after an odd number of pieces
  // it pauses until the next one goes.
  if (c.Done_Count % 2 != 0 || (stainA->opacity() <= 10 && stainB->opacity() < 11)) return;
  // Each stain has its own guard, so one that has reached 10 waits there while the other catches
  // up. A stain at 200 needs 190 fading calls.
  if (stainA->opacity() > 10) stainA->setOpacity(static_cast<uint8_t>(stainA->opacity() - 1));
  if (stainB->opacity() > 10) stainB->setOpacity(static_cast<uint8_t>(stainB->opacity() - 1));
}

// k counts from 1. Stains return before the count and the bar are touched, so only loose pieces
// bring the end nearer.
void blowPiece(Chores_Plinder& c, int k) {
  const std::size_t i = static_cast<std::size_t>(k) - 1;
  if (i == kStainA || i == kStainB) return;
  Chore_Nodes& n = c.P(158);
  Sprite* piece = n.targets[i];
  // Turned before it moves, so that stillDown refuses it during the two-second slide and it can't
  // be counted twice.
  piece->setRotation(1.0f);
  piece->runAction(MoveTo::create(2.0f, piece->position() - Vec2{0, 1000}));
  ++c.Done_Count;
  // 23 pieces at 4.3 add up to 98.9.
  kit::addProgress(c.Progress_Bar, c.Percent_Label, 4.3);
  if (c.Done_Count != kLoosePieces) return;
  n.background->stopAllActions();
  // The stains only fade to 10 and never slide off, so they have to be taken away here.
  n.targets[kStainA]->setPosition(Chores_Plinder::kParked);
  n.targets[kStainB]->setPosition(Chores_Plinder::kParked);
  n.particle->setVisible(false);
  // Moves the count off 23, so the equality test above can't hold again on a later call.
  c.Done_Count = 26;
  c.Complete_Chore({.tool = n.tool});
}

}  // namespace plinder
