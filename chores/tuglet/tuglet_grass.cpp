// The grass chores. Chore 150 mows a lawn with a cutter steered by the kit's joystick: the cutter cuts a band into
// an inverted stencil clip over the lawn wherever it goes, and invisible markers spread over the lawn count its
// progress by the probe one step ahead of the cutter; the last marker clears the rest of the lawn at once.
// Chore 155 trims four patches of long grass, each in its own inverted clip over one shared stencil, with snipping
// scissors; 32 markers along the patches fill the bar by 3.125 each, and the last one clears all four patches.
#include <iterator>
#include <type_traits>
#include <span>

#include "game/globals.h"
#include "chores/kit/joystick.h"
#include "chores/kit/layout.h"
#include "chores/kit/scratch_row.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/kit/progress_panel.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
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

// Along the left patch, around the right one, along the top and along the bottom.
constexpr Vec2 kMarkers_T155[] = {
    {387, 727}, {317, 730}, {254, 728}, {174, 731}, {81, 679},  {83, 611},  {84, 551},  {81, 482},
    {399, 298}, {474, 299}, {547, 293}, {618, 292}, {683, 358}, {684, 413}, {687, 460}, {687, 516}, {689, 574},
    {596, 870}, {522, 867}, {437, 867}, {357, 868}, {285, 867}, {204, 866}, {138, 865},
    {52, 127},  {123, 121}, {200, 117}, {285, 114}, {358, 113}, {435, 119}, {517, 117}, {610, 117},
};
static_assert(std::size(kMarkers_T155) <= tuglet::kMarkerCount);
constexpr Vec2 kPatches_T155[] = {{384, 870}, {384, 127}, {530, 437}, {230, 588}};
static_assert(std::size(kPatches_T155) + 1 == std::extent_v<decltype(chores_Tuglet::Grass_Patches_T155)>);
constexpr int kMarkerTotal_T155 = static_cast<int>(std::size(kMarkers_T155));
constexpr double kShare_T155 = 3.125;  // 32 of them fill the bar exactly
constexpr float kCounted_T155 = 0.9f;
constexpr Vec2 kBlades_T155{-70, 0};   // the probe from the finger
constexpr Vec2 kCutBand_T155{-40, 0};  // the dots from the finger
constexpr float kCutDot_T155 = 60;     // radius 30
constexpr Vec2 kParticleParked_T155{-200, 100};
constexpr int kSnipTag_T155 = 0x155;

// The mower's band moves with the cutter: its offset is set per move.
constexpr kit::Scratch_Row<chores_Tuglet> kRow_T150{.dot_size = kCutDot_T150, .limit = kMarkerTotal_T150,
                                                    .taken_scale = kMown_T150};
// Off every patch nothing is counted.
constexpr kit::Scratch_Row<chores_Tuglet> kRow_T155{.probe_offset = kBlades_T155, .dot_offset = kCutBand_T155,
                                                    .dot_size = kCutDot_T155, .share = kShare_T155,
                                                    .limit = kMarkerTotal_T155, .count_off_cover = false,
                                                    .taken_scale = kCounted_T155};

// An inverted clip over `stencil` (which may serve several clips) holding `picture`, added to the layer.
ClippingNode* invertedClip(Node* layer, DrawNode* stencil, Sprite* picture) {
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
  Scratch_Stencil_T150 = DrawNode::create(2.0f);
  Scratch_Clip_T150 = invertedClip(this, Scratch_Stencil_T150, Grass_T150);
  Grass_Particle_T150 = kit::particles("grass_cut particles_machine.plist", {352, 515});
  Grass_Particle_T150->setVisible(false);
  addChild(Grass_Particle_T150, 0);
  Cutter_T150 = Add_Sprite("Grass_Cutter_tg_150.png", {352, 280});
  Stick_Base_T150 = Add_Sprite("Button_1_tg_150.png", kStickCentre_T150);
  Stick_Knob_T150 = Add_Sprite("Button_2_tg_150.png", kStickCentre_T150);
}

void chores_Tuglet::Hint_T150(int) { TapEffect(Stick_Knob_T150->position(), 0, 1, tuglet::kForever, 0); }

void chores_Tuglet::Pick_Up_150(int) {
  if (!kit::grabsKnob({.base = Stick_Base_T150, .knob = Stick_Knob_T150}, Touch_Pos)) return;
  Stage_T150 = tuglet::kHeld;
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
    Grass_Particle_T150->setPosition(cutter->position() + travel);

    // The cutter itself, not the probe ahead of it, must be over the lawn.
    if (!cutter->boundingBox().intersectsRect(Grass_T150->boundingBox())) {
      Tool_Probe->setPosition(cutter->position() + travel);
      return;
    }
    // The band follows the finger's path inside the ring, moved so that the ring's centre falls on the cutter.
    kit::Scratch_Values values = kit::valuesOf(kRow_T150);
    values.dot_offset = cutter->position() - kStickCentre_T150;
    kit::scratchMove(
        {.scene = *this, .covers = {}, .stencil = Scratch_Stencil_T150, .particle = nullptr,
         .markers = std::span(Checkpoint_Markers).first(std::size(kMarkers_T150))},
        values,
        {.touch = cutter->position() + travel, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos,
         .probe = Tool_Probe, .done = Done_Count, .complete = [this] {
           Stage_T150 = tuglet::kDoneT150;
           Grass_Particle_T150->setVisible(false);
           AudioEngine::instance().stopAll();
           // The grass left between the mown bands goes at once.
           Grass_T150->setVisible(false);
           toolEndParticle(kLawn_T150);
           toolGo(static_cast<float>(whichChores));
         }});
  });
}

void chores_Tuglet::Release_150(int) {
  Stage_T150 = tuglet::kReturning;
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
                               Stage_T150 = tuglet::kWaiting;
                             })));
}

void chores_Tuglet::Build_T155(int) {
  for (std::size_t k = 0; k < std::size(kMarkers_T155); ++k) Checkpoint_Markers[k]->setPosition(kMarkers_T155[k]);
  Scratch_Stencil_T155 = DrawNode::create(2.0f);
  for (std::size_t k = 0; k < std::size(kPatches_T155); ++k) {
    Grass_Patches_T155[k + 1] = kit::sprite(kit::numbered("Grass_%d_tg_155.png", static_cast<int>(k) + 1), kPatches_T155[k]);
    Scratch_Clips_T155[k + 1] = invertedClip(this, Scratch_Stencil_T155, Grass_Patches_T155[k + 1]);
  }
  Tool_Thumb_T155 = Add_Sprite("Grass_C_1_tg_155.png", {640, 130});
  Tool_Use_T155 = Add_In_Hand("Grass_C_1_tg_155.png");
  Cut_Particle_T155 = Add_Particles("grass_sci_cutting_particle.plist", {-352, 515});
}

void chores_Tuglet::Hint_T155(int) {
  OneWayMove(Tool_Thumb_T155->position(), Grass_Patches_T155[1]->position(), 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_155(int) {
  if (!Take_Thumb(Tool_Thumb_T155, Tool_Use_T155)) return;
  Action* snip = RepeatForever::create(Animate::create({"Grass_C_1_tg_155.png", "Grass_C_2_tg_155.png"}, 0.2f));
  snip->setTag(kSnipTag_T155);
  Tool_Use_T155->runAction(snip);
  Loops.start(Cut_Sound_Id, "scissors-cutting_new.mp3");
}

void chores_Tuglet::choresCall_155(int) {
  Tool_Use_T155->setPosition(Touch_Pos);
  // Over two patches at once the band is drawn twice; each marker still counts once.
  kit::scratchMove({.scene = *this, .covers = kit::oneBased(Grass_Patches_T155), .stencil = Scratch_Stencil_T155,
                    .particle = nullptr, .markers = std::span(Checkpoint_Markers).first(std::size(kMarkers_T155))},
                   kRow_T155,
                   {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe,
                    .done = Done_Count,
                    .contact = [this] { Cut_Particle_T155->setPosition(Tool_Probe->position()); },
                    .progress = [this](double share) { kit::addProgress(Progress_Bar, Percent_Label, share); },
                    .complete = [this] {
                      Stage_T155 = tuglet::kDoneT155;
                      // The grass left between the cut bands goes at once.
                      for (Sprite* p : kit::oneBased(Grass_Patches_T155)) p->setVisible(false);
                      AudioEngine::instance().stopAll();
                      Cut_Particle_T155->setPosition(kParticleParked_T155);
                      toolEndParticle(kLawn_T150);
                      // They snip on as they go home and hide: no pick-up follows to stack another.
                      Thumb_Finish(Tool_Use_T155, Tool_Thumb_T155);
                    }});
}

void chores_Tuglet::Release_155(int) {
  AudioEngine::instance().stopAll();
  Cut_Particle_T155->setPosition(kParticleParked_T155);
  // Home, the snipping stops with the hidden scissors, so a new pick-up never runs two snips at once.
  Send_Thumb_Home(Tool_Use_T155, Tool_Thumb_T155, /*rehint=*/false,
                  [this] { Tool_Use_T155->stopActionByTag(kSnipTag_T155); });
}
