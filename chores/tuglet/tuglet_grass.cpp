// The grass chores. Chore 150 mows a lawn with a cutter steered by the kit's joystick: the cutter cuts a band into
// an inverted stencil clip over the lawn wherever it goes, and invisible markers spread over the lawn count its
// progress by the probe one step ahead of the cutter; the last marker clears the rest of the lawn at once.
#include <iterator>
#include <span>

#include "app/globals.h"
#include "chores/kit/joystick.h"
#include "chores/kit/layout.h"
#include "chores/kit/scale_markers.h"
#include "chores/kit/scratch.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/clipping_node.h"

using namespace eng;

namespace {

constexpr Vec2 kMarkers_T150[] = {
    {307, 857}, {418, 883}, {531, 906}, {598, 960}, {604, 855}, {28, 651},  {135, 709}, {227, 781}, {28, 576},
    {111, 602}, {225, 679}, {325, 754}, {394, 808}, {488, 833}, {713, 810}, {570, 790}, {457, 759}, {338, 672},
    {225, 587}, {97, 517},  {205, 489}, {325, 570}, {434, 681}, {544, 716}, {650, 734}, {430, 573}, {129, 416},
    {137, 332}, {160, 246}, {205, 173}, {294, 89},  {408, 35},  {512, 58},  {385, 130}, {541, 170}, {539, 291},
    {453, 245}, {344, 211}, {241, 258}, {241, 340}, {241, 417}, {312, 466}, {415, 496}, {338, 385}, {498, 434},
    {401, 428}, {462, 352}, {349, 293}, {538, 368}, {458, 162},
};
static_assert(std::size(kMarkers_T150) <= tuglet::kMarkerCount);
constexpr int kMarkerTotal_T150 = static_cast<int>(std::size(kMarkers_T150));
constexpr Vec2 kLawn_T150{384, 512};
constexpr Vec2 kStickCentre_T150{100, 100};
constexpr float kMown_T150 = 0.2f;
constexpr float kCutDot_T150 = 80;  // the cut band's dots, radius 40

// A drawn-dot stencil and its inverted clip holding `picture`, added to the layer.
ClippingNode* invertedClip(Node* layer, DrawNode*& stencil, Sprite* picture) {
  stencil = DrawNode::create(2.0f);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->addChild(picture);
  clip->setInverted(true);
  layer->addChild(clip, 0);
  return clip;
}

// Where the cutter may be driven: inside the screen and a little beyond it.
bool onExtendedScreen(Vec2 p) { return p.x > -10 && p.x < 784 && p.y > -10 && p.y < 1034; }

}  // namespace

void chores_Tuglet::Build_T150(int) {
  for (std::size_t k = 0; k < std::size(kMarkers_T150); ++k) Checkpoint_Markers[k]->setPosition(kMarkers_T150[k]);
  Grass_T150 = kit::sprite("Grass_tg_150.png", kLawn_T150);
  Scratch_Clip_T150 = invertedClip(this, Scratch_Stencil_T150, Grass_T150);
  Grass_Particle_T150 = kit::particles("grass_cut particles_machine.plist", {352, 515});
  Grass_Particle_T150->setVisible(false);
  addChild(Grass_Particle_T150, 0);
  Cutter_T150 = kit::sprite("Grass_Cutter_tg_150.png", {352, 280});
  addChild(Cutter_T150, 0);
  Stick_Base_T150 = kit::sprite("Button_1_tg_150.png", kStickCentre_T150);
  addChild(Stick_Base_T150, 0);
  Stick_Knob_T150 = kit::sprite("Button_2_tg_150.png", kStickCentre_T150);
  addChild(Stick_Knob_T150, 0);
}

void chores_Tuglet::Hint_T150(int) { TapEffect(Stick_Knob_T150->position(), 0, 1, tuglet::kForever, 0); }

void chores_Tuglet::Pick_Up_T150(int) {
  if (!kit::grabsKnob({.base = Stick_Base_T150, .knob = Stick_Knob_T150}, Touch_Pos)) return;
  Stage_T150 = 2;
  TapSound();
  Sprite* arrow = Hint_Arrows[1];
  arrow->stopAllActions();
  arrow->setVisible(false);
  arrow->setPosition(tuglet::kParked);
  Loops.start(Loop_Sound_Id, "GrassCuttter_short.mp3");
  Grass_Particle_T150->setVisible(true);
}

void chores_Tuglet::choresCall_150(int) {
  const kit::Joystick stick{.base = Stick_Base_T150, .knob = Stick_Knob_T150, .centre = kStickCentre_T150};
  kit::steer(stick, Touch_Pos, Knob_Offset_T150, [this](Vec2 travel) {
    Tool_Probe->setScale(2);
    Grass_Particle_T150->setVisible(true);
    Sprite* cutter = Cutter_T150;
    const Vec2 at = cutter->position();
    if (!onExtendedScreen(at)) {
      // Only pulled back: no drive and no mowing on this move.
      if (at.y < 5) cutter->setPosition(at.x, 10);
      else if (at.y > 1024) cutter->setPosition(at.x, 1010);
      else if (at.x < 0) cutter->setPosition(10, at.y);
      else if (at.x > 768) cutter->setPosition(760, at.y);
      return;
    }
    // Each edge test reads the position the one before it left.
    if (cutter->position().x < 0) cutter->setPosition(5, cutter->position().y);
    if (cutter->position().x > 768) cutter->setPosition(760, cutter->position().y);
    if (cutter->position().y < 0) cutter->setPosition(cutter->position().x, 5);
    if (cutter->position().y > 1024) cutter->setPosition(cutter->position().x, 1010);
    else cutter->setPosition(cutter->position() + travel);
    Tool_Probe->setPosition(cutter->position() + travel);
    Grass_Particle_T150->setPosition(cutter->position() + travel);

    if (!cutter->boundingBox().intersectsRect(Grass_T150->boundingBox())) return;
    // The band follows the finger's path inside the ring, moved so that the ring's centre falls on the cutter.
    kit::drawStroke(Scratch_Stencil_T150, *this, Prev_Touch_Pos, Cur_Touch_Pos, cutter->position() - kStickCentre_T150,
                    kCutDot_T150);
    kit::countScaledMarkers(std::span(Checkpoint_Markers).first(std::size(kMarkers_T150)), *this,
                            Tool_Probe->boundingBox(), kMown_T150, [this](int) {
                              if (++Done_Count != kMarkerTotal_T150) return false;
                              Stage_T150 = 3;
                              Grass_Particle_T150->setVisible(false);
                              AudioEngine::instance().stopAll();
                              // The grass left between the mown bands goes at once.
                              Grass_T150->setVisible(false);
                              toolEndParticle(kLawn_T150);
                              toolGo(static_cast<float>(whichChores));
                              return false;
                            });
  });
}

void chores_Tuglet::Release_T150(int) {
  Stage_T150 = 100;
  Grass_Particle_T150->setVisible(false);
  AudioEngine::instance().stopAll();
  kit::centreKnob({.base = Stick_Base_T150, .knob = Stick_Knob_T150});
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                               // The arrow marks the first patch still to mow; with all mown there is none.
                               for (std::size_t k = 0; k < std::size(kMarkers_T150); ++k) {
                                 if (Checkpoint_Markers[k]->scale() != 1.0f) continue;
                                 Sprite* arrow = Hint_Arrows[1];
                                 arrow->setPosition(Checkpoint_Markers[k]->position());
                                 arrow->setOpacity(255);
                                 arrow->setVisible(true);
                                 arrow->runAction(Sequence::create(
                                     DelayTime::create(0), Show::create(),
                                     Repeat::create(JumpBy::create(0.4f, {0, 0}, 10, 1), 4294967295u)));
                                 break;
                               }
                               Stage_T150 = 1;
                             })));
}
