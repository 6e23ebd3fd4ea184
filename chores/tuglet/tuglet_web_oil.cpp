// One target rubbed out with a two-picture tool, one step of opacity a move from 255 down to 1: a brush sweeps a
// spider web away (chore 154, bits of web flying from its tip), a scrubber scrubs an oil stain (chore 187, its
// own picture tested against the stain). One step serves both, read from their rows.
#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/rows.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/tuglet/tuglet_rub.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace {

using T = chores_Tuglet;

// The rub's tool is the in-hand picture; with no probe its own picture is tested, and the probe only
// times the sound.
struct Web_Oil_Row {
  int chore;
  int T::*stage;
  Sprite* T::*target;
  Sprite* T::*thumb;
  ParticleSystem* T::*bits = nullptr;  // shown at the probe while it works, parked otherwise
  const char* target_file;
  Vec2 target_at;
  const char* thumb_file;
  const char* use_file;
  const char* bits_file = nullptr;
  Vec2 bits_at{};
  tuglet::Rub rub;
};

// 254 steps from 255 down to 1; the bar then stands at 99.59.
constexpr kit::Rub_Fade kFade{.delta = -1, .live = 2, .done = 1, .snap = false};
constexpr double kShare = 0.3921;
constexpr Vec2 kThumbAt{670, 130};
constexpr Vec2 kBitsAway{-200, 100};

constexpr Web_Oil_Row kRubs[] = {
    {.chore = 154,
     .stage = &T::Stage_T154,
     .target = &T::Web_T154,
     .thumb = &T::Tool_Thumb_T154,
     .bits = &T::Web_Particle_T154,
     .target_file = "Web_tg_154.png",
     .target_at = {385, 481},
     .thumb_file = "Web_Remover_Thumb_tg_154.png",
     .use_file = "Web_Remover_tg_154.png",
     .bits_file = "spider_web_particle.plist",
     .bits_at = {-352, 515},
     .rub = {.row = {.tool = &T::Tool_Use_T154, .probe = &T::Tool_Probe, .probe_offset = {-50, 70},  // the tip
                     .targets = [](const T& t) { return tuglet::Targets(&t.Web_T154, 1); }, .fade = kFade,
                     .share = kShare,
                     .stepped = [](T& t, int) { t.Web_Particle_T154->setPosition(t.Tool_Probe->position()); }},
             .sound = "brush_spider.mp3",
             .hold = 0.76f}},
    {.chore = 187,
     .stage = &T::Stage_T187,
     .target = &T::Oil_T187,
     .thumb = &T::Tool_Thumb_T187,
     .target_file = "Oil_tg_187.png",
     .target_at = {518, 196},
     .thumb_file = "Scrub_tg_187.png",
     .use_file = "Scrub_tg_187.png",
     .rub = {.row = {.tool = &T::Tool_Use_T187,
                     .targets = [](const T& t) { return tuglet::Targets(&t.Oil_T187, 1); }, .fade = kFade,
                     .share = kShare},
             .sound = "Gorvel_towel.mp3",
             .hold = 0.65f}},
};

const Web_Oil_Row& rubRow(int chore) {
  const Web_Oil_Row* row = kit::rowOf(kRubs, chore);
  return row ? *row : kRubs[1];
}

}  // namespace

void chores_Tuglet::Build_Rub(int chore) {
  const Web_Oil_Row& row = rubRow(chore);
  Sprite* target = kit::sprite(row.target_file, row.target_at);
  this->*(row.target) = target;
  addChild(target, 0);
  Sprite* thumb = kit::sprite(row.thumb_file, kThumbAt);
  this->*(row.thumb) = thumb;
  addChild(thumb, 0);
  this->*(row.rub.row.tool) = Add_In_Hand(row.use_file);
  if (row.bits) {
    ParticleSystem* bits = kit::particles(row.bits_file, row.bits_at);
    this->*(row.bits) = bits;
    addChild(bits, 0);
  }
}

void chores_Tuglet::Hint_Rub(int chore) {
  const Web_Oil_Row& row = rubRow(chore);
  OneWayMove((this->*(row.thumb))->position(), (this->*(row.target))->position(), 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Rub_Pick_Up(int chore) {
  const Web_Oil_Row& row = rubRow(chore);
  Take_Thumb(this->*(row.thumb), this->*(row.rub.row.tool));
}

void chores_Tuglet::Rub_Move(int chore) {
  const Web_Oil_Row& row = rubRow(chore);
  kit::Rub_Frame frame = tuglet::rubFrame(*this, row.rub);
  frame.finished = [this, &row](int) {
    this->*(row.stage) = tuglet::kDoneRub;
    if (row.bits) (this->*(row.bits))->setPosition(kBitsAway);
    toolEndParticle((this->*(row.target))->position());
    Thumb_Finish(this->*(row.rub.row.tool), this->*(row.thumb));
  };
  const kit::Rub_Result r = kit::rubMove(*this, row.rub.row, frame, Done_Count);
  if (!r.hit_any && row.bits) (this->*(row.bits))->setPosition(kBitsAway);
}

void chores_Tuglet::Rub_Release(int chore) {
  const Web_Oil_Row& row = rubRow(chore);
  if (row.bits) (this->*(row.bits))->setPosition(kBitsAway);
  Send_Thumb_Home(this->*(row.rub.row.tool), this->*(row.thumb), true);
}
