// The rub family (chores 36, 89, 90, 91, 94, 97, 98, 99, 102, 104): a tool held over its targets takes one step of opacity from every target
// it is over on each move, the bar gains the chore's share per step, a target almost gone vanishes with a
// sparkle, and the bar passing 99 ends the chore. One row per chore read by the kit's rub step; what only one
// chore does is a hook of its row.
// Relies on the kit's rub fade, throttle and loop sounds, and the frame's pick-up, release and completion.
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/rub_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;
using Items = std::span<Sprite* const>;

// What a target that reaches 7 or below does.
enum class Floor { None, Zero, Sparkle };

// A target counts while at or above `live` and never finishes by the rule: the floor and the bar end it.
constexpr kit::Rub_Fade kWipe{.delta = -1, .live = 8, .done = -1, .snap = false};
constexpr kit::Rub_Fade kWash{.delta = -1, .live = 0, .done = -1, .snap = false};

struct Rub_Chore {
  int chore;
  kit::Rub_Row<C> rub;              // its tool follows the finger with Tool_Probe beside it
  Sprite* C::*thumb = nullptr;      // a resting picture taken in its place; null: the tool itself
  bool tool_hits = false;           // the tool's own box meets the targets (else the probe's)
  void (*build)(C&);
  int hint;
  int tool_out;
  Floor floor = Floor::Sparkle;
  bool end_hold = false;      // the end also stops the throttle's hold
  bool release_hold = true;   // a release stops the hold with the sound (else the hold runs on)
  const char* throttled = nullptr;  // the rub sound, once per hold through the throttle node
  float hold = 0;
  const char* loop = nullptr;  // or a loop from pick-up to release
  int C::*loop_id = nullptr;
  // What only one chore does beside its rub; null: nothing.
  void (*picked)(C&) = nullptr;
  void (*clean_up)(C&, bool releasing) = nullptr;         // at release and at the end
  void (*finish)(C&) = nullptr;                           // the end's own state
};

void addTo(C& c, Node* node) { c.addChild(node); }

// --- chore 36: the pump washes one dirt layer while twelve drops on the car come in with it.
constexpr Vec2 kDropsP36[] = {{295, 652}, {418, 630}, {559, 644}, {654, 554}, {148, 590}, {81, 519},
                              {247, 534}, {360, 562}, {493, 557}, {586, 492}, {398, 469}, {154, 475}};
static_assert(std::size(kDropsP36) + 1 == sizeof(C::Drops_P36) / sizeof(Sprite*));

Action* dripLoop(Vec2 at) {
  return RepeatForever::create(Sequence::create(MoveTo::create(2.0f, {at.x, at.y - 50}), DelayTime::create(0.2f),
                                                Hide::create(), MoveTo::create(0.2f, {at.x, at.y + 50}),
                                                Show::create()));
}

void buildP36(C& c) {
  c.Car_Dirt_P36 = kit::sprite("car_dust_p36.png", {377, 541});
  addTo(c, c.Car_Dirt_P36);
  for (std::size_t i = 0; i < std::size(kDropsP36); ++i) {
    Sprite* drop = kit::sprite("Drop_p36.png", kDropsP36[i]);
    drop->setOpacity(0);
    addTo(c, drop);
    c.Drops_P36[i + 1] = drop;
    // Four waves a quarter second apart: 1, 5, 9 at once, then 2, 6, 10, and so on.
    const float delay = 0.25f * static_cast<float>(i % 4);
    if (delay == 0) {
      drop->runAction(dripLoop(drop->position()));
    } else {
      drop->runAction(Sequence::create(DelayTime::create(delay),
                                       CallFunc::create([drop] { drop->runAction(dripLoop(drop->position())); })));
    }
  }
  c.Water_Pump_P36 = kit::sprite("Water_pump_p36.png", {665, 75});
  c.Water_Pump_P36->setAnchorPoint({0.1f, 0.85f});
  addTo(c, c.Water_Pump_P36);
  c.Spray_Particle_P36 = kit::hiddenEndless("side_shower_particle_chores.plist", {10, 950}, false);
  c.Water_Pump_P36->addChild(c.Spray_Particle_P36);
}

void stepDropsP36(C& c, int) {
  for (Sprite* drop : kit::oneBased(c.Drops_P36)) drop->setOpacity(drop->opacity() + 1);
}

// --- chore 89: three dirt patches wiped with a tissue.
constexpr Vec2 kDirtsP89[] = {{386, 431}, {479, 303}, {304, 251}};

void buildP89(C& c) {
  for (std::size_t i = 0; i < std::size(kDirtsP89); ++i) {
    c.Dirts_P89[i + 1] = kit::sprite(kit::numbered("Dirt_%d_p89.png", static_cast<int>(i) + 1), kDirtsP89[i]);
    addTo(c, c.Dirts_P89[i + 1]);
  }
  c.Tissue_P89 = kit::sprite("Tissue_p89.png", {680, 105});
  addTo(c, c.Tissue_P89);
}

// --- chore 90: five nails filed; each rough nail fades out over its filed one, and the file is mirrored for
// the thumb.
constexpr Vec2 kSharpNailsP90[] = {{588, 688}, {468, 779}, {336, 766}, {196, 688}, {646, 376}};
constexpr Vec2 kNailsP90[] = {{591, 688}, {470, 774}, {338, 765}, {196, 686}, {642, 376}};
constexpr Vec2 kFileParticleP90{15.999084f, 156.822357f};
constexpr Vec2 kFileParticleMirroredP90{170.822937f, 156.822357f};
constexpr int kThumbP90 = 5;

void buildP90(C& c) {
  c.Hand_P90 = kit::sprite("HAnd_p90.png", {360, 415});
  addTo(c, c.Hand_P90);
  for (int k = 1; k <= 5; ++k) {
    c.Sharp_Nails_P90[k] = kit::sprite(kit::numbered("Nail_%d_sharp_p90.png", k), kSharpNailsP90[k - 1]);
    c.Sharp_Nails_P90[k]->setOpacity(0);
    addTo(c, c.Sharp_Nails_P90[k]);
  }
  for (int k = 1; k <= 5; ++k) {
    c.Nails_P90[k] = kit::sprite(kit::numbered("NAil_%d_p90.png", k), kNailsP90[k - 1]);
    addTo(c, c.Nails_P90[k]);
  }
  c.Nail_File_P90 = kit::sprite("Nail_Filer_p90.png", {640, 100});
  addTo(c, c.Nail_File_P90);
  c.File_Particle_P90 = kit::hiddenEndless("nail_p90.plist", kFileParticleP90, false);
  c.Nail_File_P90->addChild(c.File_Particle_P90);
}

void mirrorFileP90(C& c) {
  c.Nail_File_P90->setFlippedX(c.File_Flipped_P90);
  c.File_Particle_P90->setPosition(c.File_Flipped_P90 ? kFileParticleMirroredP90 : kFileParticleP90);
}

void cleanUpP90(C& c, bool) {
  c.Nail_File_P90->setFlippedX(false);
  c.File_Particle_P90->setPosition(kFileParticleP90);
  c.File_Particle_P90->setVisible(false);
}

// --- chore 91: four overlapping dirt patches blown off a fan unit.
constexpr Vec2 kDirtsP91[] = {{258, 493}, {306, 495}, {275, 499}, {281, 500}};

void buildP91(C& c) {
  c.Dust_Particle_P91 = kit::hiddenEndless("dirtDust_1.plist", {300, 495}, false);
  addTo(c, c.Dust_Particle_P91);
  for (std::size_t i = 0; i < std::size(kDirtsP91); ++i) {
    c.Dirts_P91[i + 1] = kit::sprite(kit::numbered("Dirt_%d_p91.png", static_cast<int>(i) + 1), kDirtsP91[i]);
    addTo(c, c.Dirts_P91[i + 1]);
  }
  c.Blower_P91 = kit::sprite("outdoor_fan_cleanar_p91.png", {737, 102});
  c.Blower_P91->setAnchorPoint({1.0f, 0.5f});
  addTo(c, c.Blower_P91);
  c.Blower_Particle_P91 = kit::hiddenEndless("Dryer_Quasp_1.plist", {2, 199}, false);
  c.Blower_P91->addChild(c.Blower_Particle_P91);
}

void hideDustP91(C& c) {
  c.Dust_Particle_P91->setVisible(false);
  c.Blower_Particle_P91->setVisible(false);
}

// --- chore 94: the tin opens in the hand over a fish bowl; an invisible zone above the water counts the moves.
constexpr Vec2 kPlantsP94[] = {{441, 224}, {354, 211}, {387, 251}, {318, 247}, {253, 350}, {495, 296}};
constexpr Vec2 kFoodP94{-90, 43};

Action* swayFor(float degrees) {
  return RepeatForever::create(Sequence::create(RotateTo::create(1.0f, -degrees), RotateTo::create(1.0f, degrees)));
}

void buildP94(C& c) {
  c.Bowl_Back_P94 = kit::sprite("Bowl_back_p94.png", {384, 400});
  addTo(c, c.Bowl_Back_P94);
  c.Water_P94 = kit::sprite("water_p94.png", {384, 412});
  c.Water_P94->runAction(swayFor(1));
  addTo(c, c.Water_P94);
  c.Sand_P94 = kit::sprite("Sand_p94.png", {384, 233});
  addTo(c, c.Sand_P94);
  for (int k = 1; k <= 6; ++k) {
    c.Plants_P94[k] = Sprite::create(kit::numbered("plant_%d_p94.png", k));
    c.Plants_P94[k]->setScale(1);
    addTo(c, c.Plants_P94[k]);
  }
  for (int k = 1; k <= 6; ++k) {
    c.Plants_P94[k]->setPosition(kPlantsP94[k - 1]);
    c.Plants_P94[k]->runAction(swayFor(3));
  }
  c.Fish_P94 = kit::sprite("Fish_1_p94.png", {425, 405});
  c.Fish_P94->runAction(
      RepeatForever::create(Sequence::create(MoveBy::create(2.0f, {-25, 5}), MoveBy::create(2.0f, {25, -5}))));
  std::vector<std::string> frames;
  for (int k = 1; k <= 14; ++k) frames.push_back(kit::numbered("Fish_%d_p94.png", k));
  c.Fish_P94->runAction(RepeatForever::create(Animate::create(frames, 0.1f)));
  addTo(c, c.Fish_P94);
  c.Feed_Zone_P94 = kit::sprite("CloseNormal.png", {375, 743});
  c.Feed_Zone_P94->setScaleX(10.0f);
  c.Feed_Zone_P94->setScaleY(5.0f);
  c.Feed_Zone_P94->setVisible(false);
  addTo(c, c.Feed_Zone_P94);
  c.Food_Particle_P94 = kit::hiddenEndless("hand_spa_shower.plist", {15, 104}, false);
  addTo(c, c.Food_Particle_P94);
  c.Bowl_Top_P94 = kit::sprite("Bowl_top_p94.png", {384, 400});
  addTo(c, c.Bowl_Top_P94);
  c.Tool_Thumb_P94 = kit::sprite("TIn_1_p94.png", {650, 100});
  addTo(c, c.Tool_Thumb_P94);
  c.Tool_Use_P94 = kit::sprite("Tin_Oen_p94.png", {650, 100});
  c.Tool_Use_P94->setVisible(false);
  addTo(c, c.Tool_Use_P94);
}

// --- chores 97, 98, 99, 102, 104: wiping.
void buildP97(C& c) {
  constexpr Vec2 at[] = {{485, 488}, {301, 576}};
  for (int k = 1; k <= 2; ++k) {
    c.Oil_Spreads_P97[k] = kit::sprite(kit::numbered("Oil_Spread_%d_p97.png", k), at[k - 1]);
    addTo(c, c.Oil_Spreads_P97[k]);
  }
  c.Sponge_P97 = kit::sprite("Sponge_p97.png", {650, 105});
  addTo(c, c.Sponge_P97);
  c.Soap_Particle_P97 = kit::hiddenEndless("soap_particles_bubble.plist", {100, 20}, false);
  c.Sponge_P97->addChild(c.Soap_Particle_P97, -1);
}

// Sprites added first and placed afterwards, as the chore's set-up has them.
template <std::size_t N>
void spotsAt(C& c, Sprite* (&spots)[N], const char* format, const Vec2 (&at)[N - 1]) {
  for (std::size_t k = 1; k < N; ++k) {
    spots[k] = Sprite::create(kit::numbered(format, static_cast<int>(k)));
    spots[k]->setScale(1);
    addTo(c, spots[k]);
  }
  for (std::size_t k = 1; k < N; ++k) spots[k]->setPosition(at[k - 1]);
}

void buildP98(C& c) {
  constexpr Vec2 at[] = {{392, 541}, {375, 557}, {407, 538}};
  spotsAt(c, c.Dirt_Spots_P98, "Dirt_%d_p98.png", at);
  c.Tissue_P98 = kit::sprite("Tissue_p98.png", {680, 105});
  addTo(c, c.Tissue_P98);
}

void buildP99(C& c) {
  c.Dirt_P99 = kit::sprite("Dirt_p99.png", {390, 515});
  addTo(c, c.Dirt_P99);
  c.Brush_P99 = kit::sprite("Brush_p99.png", {675, 100});
  c.Brush_P99->setAnchorPoint({0.5f, 0.25f});
  c.Brush_P99->setScale(0.5f);
  addTo(c, c.Brush_P99);
  c.Dust_Particle_P99 = kit::hiddenEndless("SC_Spider_Dirt.plist", {5, 440}, false);
  c.Brush_P99->addChild(c.Dust_Particle_P99, -1);
}

void buildP102(C& c) {
  for (int k = 1; k <= 10; ++k) {
    c.Oil_Layers_P102[k] = kit::sprite(kit::numbered("oil_kitchen_%d_p102.png", k), {310, 530});
    addTo(c, c.Oil_Layers_P102[k]);
  }
  c.Napkin_P102 = kit::sprite("Napkin_p102.png", {675, 125});
  addTo(c, c.Napkin_P102);
}

void buildP104(C& c) {
  constexpr Vec2 at[] = {{564, 367}, {494, 676}, {244, 482}, {221, 607}, {355, 445}, {418, 274}};
  spotsAt(c, c.Sofa_Dirt_P104, "sofa_dirt_%d_p104.png", at);
  c.Napkin_P104 = kit::sprite("Napkin_p102.png", {675, 125});
  addTo(c, c.Napkin_P104);
}

const Rub_Chore kRubChores[] = {
    {.chore = 36,
     .rub = {.tool = &C::Water_Pump_P36, .probe = &C::Tool_Probe, .probe_offset = {-60, 119},
             .targets = [](const C& c) { return Items(&c.Car_Dirt_P36, 1); }, .fade = kWash, .share = 0.4,
             .stepped = stepDropsP36},
     .build = buildP36, .hint = 1, .tool_out = 2, .floor = Floor::None,
     .loop = "shower.mp3", .loop_id = &C::Loop_Sound_Id_P36,
     .picked = [](C& c) { c.Spray_Particle_P36->setVisible(true); },
     .clean_up = [](C& c, bool) { c.Spray_Particle_P36->setVisible(false); },
     .finish = [](C& c) { for (Sprite* drop : kit::oneBased(c.Drops_P36)) drop->setOpacity(255); }},
    {.chore = 89,
     .rub = {.tool = &C::Tissue_P89, .probe = &C::Tool_Probe, .probe_offset = {0, 0},
             .targets = [](const C& c) { return kit::oneBased(c.Dirts_P89); }, .fade = kWipe, .share = 0.1333},
     .build = buildP89, .hint = 11, .tool_out = 19, .throttled = "towel.mp3", .hold = 0.65f},
    {.chore = 90,
     .rub = {.tool = &C::Nail_File_P90, .probe = &C::Tool_Probe, .probe_offset = {-80, 73},
             .targets = [](const C& c) { return kit::oneBased(c.Nails_P90); }, .fade = kWipe, .share = 0.08,
             .placed = mirrorFileP90,
             .probe_at = [](const C& c) { return c.File_Flipped_P90 ? Vec2{80, 73} : Vec2{-80, 73}; },
             .touched = [](C& c, int k) {
               c.File_Flipped_P90 = k == kThumbP90;
               c.File_Particle_P90->setVisible(true);
             },
             .stepped = [](C& c, int k) { c.Sharp_Nails_P90[k]->setOpacity(c.Sharp_Nails_P90[k]->opacity() + 1); }},
     .build = buildP90, .hint = 16, .tool_out = 26, .end_hold = true, .throttled = "Pen.mp3", .hold = 0.31f,
     .clean_up = cleanUpP90,
     .finish = [](C& c) { for (Sprite* nail : kit::oneBased(c.Sharp_Nails_P90)) nail->setOpacity(255); }},
    {.chore = 91,
     .rub = {.tool = &C::Blower_P91, .probe = &C::Tool_Probe, .probe_offset = {-236, 187},
             .targets = [](const C& c) { return kit::oneBased(c.Dirts_P91); }, .fade = kWipe, .share = 0.1,
             // The dust follows the last patch tested, so after a move it shows exactly when dirt 4 was hit.
             .tested = [](C& c, const Sprite* dirt, bool hit) {
               c.Dust_Particle_P91->setVisible(hit && dirt->opacity() >= 8);
             }},
     .build = buildP91, .hint = 12, .tool_out = 20, .loop = "Quasp_blower.mp3", .loop_id = &C::Rub_Sound_Id,
     .picked = [](C& c) { c.Blower_Particle_P91->setVisible(true); },
     .clean_up = [](C& c, bool) { hideDustP91(c); }},
    {.chore = 94,
     .rub = {.tool = &C::Tool_Use_P94, .probe = &C::Tool_Probe, .probe_offset = {0, 0},
             .targets = [](const C& c) { return Items(&c.Feed_Zone_P94, 1); }, .fade = kWipe, .share = 0.4,
             .placed = [](C& c) { c.Food_Particle_P94->setPosition(c.Touch_Pos + kFoodP94); },
             // The food pours exactly while the tin is over a zone that still counts.
             .tested = [](C& c, const Sprite* zone, bool hit) {
               c.Food_Particle_P94->setVisible(hit && zone->opacity() > 7);
             }},
     .thumb = &C::Tool_Thumb_P94, .tool_hits = true, .build = buildP94, .hint = 6, .tool_out = 23,
     .floor = Floor::None, .throttled = "powder.mp3", .hold = 3.11f,
     .clean_up = [](C& c, bool) { c.Food_Particle_P94->setVisible(false); }},
    {.chore = 97,
     .rub = {.tool = &C::Sponge_P97, .probe = &C::Tool_Probe, .probe_offset = {0, 0},
             .targets = [](const C& c) { return kit::oneBased(c.Oil_Spreads_P97); }, .fade = kWipe, .share = 0.2,
             // The foam shows at a hit and stays through misses.
             .touched = [](C& c, int) { c.Soap_Particle_P97->setVisible(true); }},
     .build = buildP97, .hint = 13, .tool_out = 21, .throttled = "sponge_work.mp3", .hold = 1.75f,
     .clean_up = [](C& c, bool) { c.Soap_Particle_P97->setVisible(false); }},
    {.chore = 98,
     .rub = {.tool = &C::Tissue_P98, .probe = &C::Tool_Probe, .probe_offset = {0, 0},
             .targets = [](const C& c) { return kit::oneBased(c.Dirt_Spots_P98); }, .fade = kWipe, .share = 0.1333},
     .build = buildP98, .hint = 11, .tool_out = 19, .floor = Floor::Zero, .throttled = "towel.mp3", .hold = 0.65f,
     .clean_up = [](C& c, bool releasing) {
       if (!releasing) c.ToolEnd(c.Dirt_Spots_P98[1]->position());
     }},
    {.chore = 99,
     .rub = {.tool = &C::Brush_P99, .probe = &C::Tool_Probe, .probe_offset = {-13, 143},
             .targets = [](const C& c) { return Items(&c.Dirt_P99, 1); }, .fade = kWipe, .share = 0.4,
             .tested = [](C& c, const Sprite* dirt, bool hit) {
               c.Dust_Particle_P99->setVisible(hit && dirt->opacity() >= 8);
             }},
     .build = buildP99, .hint = 15, .tool_out = 22, .floor = Floor::None, .release_hold = false,
     .throttled = "brush.mp3", .hold = 0.65f,
     .clean_up = [](C& c, bool) { c.Dust_Particle_P99->setVisible(false); }},
    {.chore = 102,
     .rub = {.tool = &C::Napkin_P102, .probe = &C::Tool_Probe, .probe_offset = {0, 0},
             .targets = [](const C& c) { return kit::oneBased(c.Oil_Layers_P102); }, .fade = kWipe, .share = 0.04},
     .build = buildP102, .hint = 1, .tool_out = 15, .floor = Floor::None, .end_hold = true,
     .throttled = "towel.mp3", .hold = 0.65f},
    {.chore = 104,
     .rub = {.tool = &C::Napkin_P104, .probe = &C::Tool_Probe, .probe_offset = {0, 0},
             .targets = [](const C& c) { return kit::oneBased(c.Sofa_Dirt_P104); }, .fade = kWipe, .share = 0.0666},
     .build = buildP104, .hint = 8, .tool_out = 16, .end_hold = true, .throttled = "towel.mp3", .hold = 0.65f},
};

const Rub_Chore* rowOf(int chore) { return kit::rowOf(kRubChores, chore); }

}  // namespace

void Chores_ombrix::Rub_Build(int chore) { Build_Row(rowOf(chore)); }

void Chores_ombrix::Rub_Pick_Up(int chore) {
  const Rub_Chore* row = rowOf(chore);
  if (!row) return;
  Sprite* tool = this->*(row->rub.tool);
  Sprite* thumb = row->thumb ? this->*(row->thumb) : nullptr;
  if (!Pick_Up(thumb ? thumb : tool, true, thumb ? tool : nullptr)) return;
  if (row->loop) Loops.start(this->*(row->loop_id), row->loop);
  if (row->picked) row->picked(*this);
}

void Chores_ombrix::Rub_Move(int chore) {
  const Rub_Chore* row = rowOf(chore);
  if (!row || Stage != kHeld) return;
  Sprite* tool = this->*(row->rub.tool);
  const Items targets = row->rub.targets(*this);
  const kit::Rub_Frame frame{
      .touch = Touch_Pos,
      .hit = [this, row, tool](const Sprite* target, int) {
        return (row->tool_hits ? tool : Tool_Probe)->boundingBox().intersectsRect(target->boundingBox());
      },
      .working = [this] { return Stage == kHeld; },
      .touched = [this, row](int) {
        if (row->throttled) kit::throttledSound(Sound_Throttle_Node, Rub_Sound_Id, row->throttled, row->hold);
      },
      .progress = [this](double share) { kit::addProgress(Progress_Bar, Percent_Label, share); },
      // The floor comes before the completion test, so a step that also ends the chore sparkles first.
      .stepped = [this, row, tool, targets](Sprite* target, int) {
        if (row->floor != Floor::None && target->opacity() > 0 && target->opacity() <= 7) {
          target->setOpacity(0);
          if (row->floor == Floor::Sparkle) ToolEnd(target->position());
        }
        if (Progress_Bar->percentage() <= 99) return;
        if (row->clean_up) row->clean_up(*this, false);
        if (row->end_hold) Sound_Throttle_Node->stopAllActions();
        kit::Loop_Sounds::stop(Rub_Sound_Id);
        if (row->loop) kit::Loop_Sounds::stop(this->*(row->loop_id));
        for (Sprite* t : targets) t->setOpacity(0);
        if (row->finish) row->finish(*this);
        Complete(tool, row->tool_out, true, row->thumb ? this->*(row->thumb) : nullptr);
      },
  };
  int counter = 0;
  kit::rubMove(*this, row->rub, frame, counter);
}

void Chores_ombrix::Rub_Release(int chore) {
  const Rub_Chore* row = rowOf(chore);
  if (!row || Stage != kHeld || Busy_Flag != 1) return;
  if (row->clean_up) row->clean_up(*this, true);
  if (row->throttled && row->release_hold) kit::stopThrottled(Sound_Throttle_Node, Rub_Sound_Id);
  else if (row->throttled) kit::Loop_Sounds::stop(Rub_Sound_Id);
  if (row->loop) kit::Loop_Sounds::stop(this->*(row->loop_id));
  Send_Home(this->*(row->rub.tool), row->hint, row->thumb ? this->*(row->thumb) : nullptr);
}
