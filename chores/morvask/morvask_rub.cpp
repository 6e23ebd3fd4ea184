// The rub chores of the Morvask scene: 56 mirror, 57 jam, 60 table, 74 fan, 80 cream, 85 leg, 86 umbrella. A held
// tool rubbed over its targets fades them one opacity step per counted move (kit::rubMove), the bar gains the
// chore's share, the rub sound is throttled on Background, and above 95 % the chore ends.
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rub_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/tool_travel.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

// An opacity never goes below 0, so a `done` of -1000 is out of reach and the finish hook has to
// clear what remains. At 0.4048 a move the bar passes 95 on counted move 235, when a picture that
// began at 255 still has about 20.
constexpr kit::Rub_Fade kFadeOut{.delta = -1, .live = 10, .done = -1000, .snap = false};  // ends by the bar
constexpr kit::Rub_Fade kFadeIn{.delta = 1, .live = 250, .done = 251, .snap = true};
constexpr kit::Rub_Fade kPatch{.delta = -1, .live = 10, .done = 9, .snap = true};  // below 10 it is gone
// With a delta of 0 the target keeps its look; a hit on it only moves the bar.
constexpr kit::Rub_Fade kFollow{.delta = 0, .live = 0, .done = -1000, .snap = false};  // nothing fades

using Targets = std::span<Sprite* const>;

// A row with no `probe` hits with the tool's own box, as Rub_Move decides. The share sets the
// length of the chore: 0.4048 takes 235 counted moves to pass 95, 0.2024 takes 470, and 0.5 takes
// 191, because move 190 lands on exactly 95 and the end needs more than that.
constexpr Rub_Row kRubRows[] = {
    {.chore = 56,
     .rub = {.targets = [](const M& m) { return Targets(&m.Mirror_Water_M56, 1); }, .fade = kFadeOut,
             .share = 0.4048},
     .sound = "DT_cotton_rub.mp3", .throttle = 0.63f, .progressed = &M::Drops_56},
    {.chore = 57,
     .rub = {.probe = &M::Second_Tool_Probe, .probe_offset = {-100, 100},
             .targets = [](const M& m) { return kit::oneBased(m.Jams_M57); }, .fade = kFadeIn, .share = 0.2024},
     .sound = "butter_apply.mp3", .throttle = 1.15f, .leave = Rub_Leave::Glide_Then_Burst},
    {.chore = 60,
     .rub = {.targets = [](const M& m) { return Targets(&m.Table_Dust_M60, 1); }, .fade = kFadeOut,
             .share = 0.4048},
     .sound = "DT_cotton_rub.mp3", .throttle = 0.63f, .counted = &M::Burst_60},
    {.chore = 74,
     .rub = {.probe = &M::Tool_Probe, .probe_offset = {-140, 90},
             .targets = [](const M& m) { return Targets(&m.Fan_Dust_M74, 1); }, .fade = kFadeOut, .share = 0.4048},
     .sound = "dryer_.mp3", .throttle = 5.46f, .counted = &M::Bursts_74},
    {.chore = 80,
     .rub = {.probe = &M::Tool_Probe, .probe_offset = {-120, -50},
             .targets = [](const M& m) { return kit::oneBased(m.Creams_M80); }, .fade = kFadeIn, .share = 0.2024},
     .hit_on = &M::Wounds_M80, .one_per_move = true, .sound = "cream_Morvask.mp3", .throttle = 1.7f,
     .counted = &M::Wound_80},
    {.chore = 85,
     .rub = {.targets = [](const M& m) { return kit::oneBased(m.Leg_Dirt_M85); }, .fade = kPatch, .share = 0.2024},
     .one_per_move = true, .sound = "DT_cotton_rub.mp3", .throttle = 0.63f},
    // The umbrella follows the shirt: its probe counts only while the bar is at most 95.
    {.chore = 86,
     .rub = {.probe = &M::Tool_Probe, .probe_offset = {0, 50},
             .targets = [](const M& m) { return Targets(&m.Second_Tool_Probe, 1); }, .fade = kFollow, .share = 0.5,
             .open = [](const M& m, const Sprite*) { return m.Progress_Bar->percentage() <= 95; }},
     .sum = kit::Share_Sum::Float, .leave = Rub_Leave::Glide_Then_Burst, .glide_to = Vec2{370, 530},
     .glide_seconds = 0.5f},
};

// A tool that slides in is built about 1000 to the right of its home, since the default slide is
// (-1000, 0): x 1643 ends at 643. Chore 57 sets a wait instead, so its knife is built at home and
// shown by Arrive_57.
constexpr Chore_Row kRubChores[] = {
    {.chore = 56, .waiting = kWaitingM56, .drag = kHeldM56, .tool = &M::Tool_M56, .home = {643, 138},
     .arrival_hint = {{653, 96}, {391, 551}, 1.1f}, .release_hint = {{653, 96}, {391, 551}, 0.3f},
     .build = &M::Build_Chore_56, .arrive = &M::Arrive_56, .step = &M::Rub_Move, .finish = &M::Finish_56},
    {.chore = 57, .waiting = kWaitingM57, .drag = kHeldM57, .tool = &M::Tool_M57, .home = {304, 349},
     .background = "bread_jam_apply_bg_Morvask.png", .arrival_wait = 0.3f,
     .arrival_hint = {{272, 373}, {600, 223}, 0.4f}, .release_hint = {{272, 373}, {600, 223}, 0.3f},
     .build = &M::Build_Chore_57, .arrive = &M::Arrive_57, .step = &M::Rub_Move, .finish = &M::Finish_57},
    {.chore = 60, .waiting = kWaitingM60, .drag = kHeldM60, .tool = &M::Tool_M60, .home = {643, 138},
     .background = "dining_table_bg_Morvask.png", .arrival_hint = {{653, 96}, {391, 551}, 1.1f},
     .release_hint = {{653, 96}, {391, 551}, 0.3f}, .build = &M::Build_Chore_60, .arrive = &M::Arrive_60,
     .step = &M::Rub_Move, .released = &M::Release_60, .finish = &M::Finish_60},
    {.chore = 74, .waiting = kWaitingM74, .drag = kHeldM74, .tool = &M::Tool_M74, .home = {566, 115},
     .background = "outdoor_fan_bg_Morvask.png", .arrival_hint = {{619, 121}, {286, 461}, 1.1f},
     .release_hint = {{619, 121}, {286, 461}, 0.3f}, .build = &M::Build_Chore_74, .arrive = &M::Arrive_74,
     .step = &M::Rub_Move, .released = &M::Release_74, .finish = &M::Finish_74},
    {.chore = 80, .waiting = kWaitingM80, .drag = kHeldM80, .tool = &M::Tool_M80, .home = {649, 108},
     .background = "lag_injury_bg_Morvask.png", .arrival_hint = {{653, 96}, {523, 574}, 1.3f},
     .release_hint = {{653, 96}, {523, 574}, 0.3f}, .build = &M::Build_Chore_80, .arrive = &M::Arrive_80,
     .step = &M::Rub_Move, .finish = &M::Finish_80},
    {.chore = 85, .waiting = kWaitingM85, .drag = kHeldM85, .tool = &M::Tool_M85, .home = {592, 114},
     .background = "clean_lag_bg_Morvask.png", .arrival_hint = {{635, 143}, {349, 561}, 1.3f},
     .release_hint = {{635, 143}, {269, 573}, 1.3f}, .build = &M::Build_Chore_85, .arrive = &M::Arrive_85,
     .step = &M::Rub_Move, .finish = &M::Finish_85},
    // The release stops every sound, the rain loop with them: it stays silent from then on.
    {.chore = 86, .waiting = kWaitingM86, .drag = kHeldM86, .tool = &M::Tool_M86, .home = {566, 111},
     .background = "save_t_shirt_rain_bg_Morvask.png", .arrival_hint = {{635, 143}, {446, 456}, 1.3f},
     .release_hint = {{635, 143}, {446, 456}, 0.3f}, .release_sound = Release_Sound::All_Then_Loop,
     .build = &M::Build_Chore_86, .arrive = &M::Arrive_86, .step = &M::Rub_Move, .finish = &M::Finish_86},
};
// This compares only the lengths. The chore numbers must be matched by hand, because rubRow gives
// a chore it cannot find the first row, which is chore 56's.
static_assert(std::size(kRubRows) == std::size(kRubChores));

// The water drops of chore 56: each runs for ever from its start point down and out, then back.
struct Drop_Row {
  // DropEffect reads these: `d` is the wait before a fall, `t` the seconds it takes from `y_start`
  // to `y_end`, and `e` the hidden pause before the drop shows again.
  float d, x, y_end, t, y_start, e, scale;
};
// The order matters: row i becomes drop i + 1, and Drops_56 clears drops by number. The first row
// waits 1 s, falls from 783 to 590 in 4 s and pauses 1.5 s, a round of 6.5 s.
constexpr Drop_Row kDrops[] = {
    {1.0f, 220, 590, 4, 783, 1.5f, 0.7f}, {1.3f, 363, 641, 3, 705, 2.0f, 0.9f}, {0.5f, 532, 512, 2, 754, 1.5f, 0.5f},
    {0.8f, 525, 266, 3, 566, 0.5f, 0.9f}, {0.2f, 212, 244, 2, 548, 1.5f, 0.9f}, {1.5f, 239, 209, 4, 354, 2.0f, 0.9f},
    {0.2f, 418, 280, 3, 485, 1.5f, 0.9f}, {0.4f, 566, 218, 3, 346, 0.5f, 0.9f}, {1.0f, 401, 195, 2, 284, 1.5f, 0.9f},
    {0.8f, 448, 518, 5, 827, 1.5f, 0.9f},
};
// Slot 0 of the member array stays unused, so ten rows need eleven slots.
static_assert(std::size(kDrops) + 1 == sizeof(Chores_Morvask::Drops_M56) / sizeof(Sprite*));

// Off the screen for good: shrunk, stopped, hidden and parked.
void dropGone(Sprite* drop, bool fade) {
  drop->setScale(0);
  // This must come before the new action: the endless fall would otherwise show the drop again and
  // move it back, and a stop placed later would cancel the parking too.
  drop->stopAllActions();
  if (fade)
    drop->runAction(Sequence::create(FadeTo::create(0, 0), Hide::create(), Place::create(kit::kParked)));
  else
    drop->runAction(Sequence::create(Hide::create(), Place::create(kit::kParked)));
}

}  // namespace

std::span<const Chore_Row> rubChores() { return kRubChores; }

const Rub_Row& rubRow(int chore) { return familyRow(kRubRows, chore); }

// --- set-up --------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_56(const Chore_Row&) {
  Mirror_Water_M56 = hiddenSprite(this, "mirror_cleaning_water_Morvask.png", {393, 519});
  for (std::size_t i = 0; i < std::size(kDrops); ++i) {
    Sprite* drop = hiddenSprite(this, "Drop_Morvask.png", {kDrops[i].x, kDrops[i].y_start});
    drop->setScale(kDrops[i].scale);
    // Stored one-based, which is how DropEffect, Drops_56 and Finish_56 index the drops.
    Drops_M56[i + 1] = drop;
  }
  Tool_M56 = hiddenSprite(this, "towel_Morvask.png", {1643, 138});
}

void Chores_Morvask::Build_Chore_57(const Chore_Row&) {
  constexpr Vec2 kSlices[] = {{540, 652}, {538, 268}};
  constexpr Vec2 kJams[] = {{520, 655}, {521, 271}};
  for (int k = 1; k <= 2; ++k) {
    Plates_M57[k] = hiddenSprite(this, "plate_Morvask.png", kSlices[k - 1]);
    Breads_M57[k] = hiddenSprite(this, "bread_Morvask.png", kSlices[k - 1]);
    // The jam is not made with hiddenSprite, because no later step would show it. It stays visible
    // at opacity 0, and the rub raises that opacity.
    Jams_M57[k] = kit::sprite("jam_Morvask.png", kJams[k - 1]);
    Jams_M57[k]->setOpacity(0);
    addChild(Jams_M57[k], 0);
  }
  Tool_M57 = hiddenSprite(this, "jam_knife_Morvask.png", {304, 349});
  // The anchor decides which point of the knife sits on its position, here three quarters across
  // and a fifth up, so changing it shifts the picture at home as well as in the hand.
  Tool_M57->setAnchorPoint({0.75f, 0.2f});
}

void Chores_Morvask::Build_Chore_60(const Chore_Row&) {
  Table_Dust_M60 = hiddenSprite(this, "dining_table_dust_Morvask.png", {450, 452});
  Tool_M60 = hiddenSprite(this, "dust_cleanar_Morvask.png", {1643, 138}, 3);
  Dust_Burst_M60 = kit::particles("dirtDust_1.plist", {79.783081f, 195.129868f});
  Dust_Burst_M60->setVisible(false);
  // As a child of the tool the burst travels with it, so its position is in the tool's own
  // coordinates; z -1 draws it behind the tool.
  Tool_M60->addChild(Dust_Burst_M60, -1);
}

void Chores_Morvask::Build_Chore_74(const Chore_Row&) {
  Fan_M74 = hiddenSprite(this, "outdoor_fan_Morvask.png", {281, 470});
  Fan_M74->runAction(RepeatForever::create(RotateTo::create(2, 720)));
  Fan_Dust_M74 = hiddenSprite(this, "outdoor_fan_dust_Morvask.png", {281, 470});
  // Same centre and same turn rate as the fan, so the dust stays fixed to the blades while both
  // spin. Change the two together.
  Fan_Dust_M74->runAction(RepeatForever::create(RotateTo::create(2, 720)));
  Dust_Burst_M74 = kit::particles("dirtDust_1.plist", {281, 470});
  Dust_Burst_M74->setEndColor({171 / 255.0f, 157 / 255.0f, 127 / 255.0f, 1});
  Dust_Burst_M74->setVisible(false);
  // This burst belongs to the scene and stays at the fan's centre, while the blow burst below is a
  // child of the tool and moves with it.
  addChild(Dust_Burst_M74, 0);
  Tool_M74 = hiddenSprite(this, "outdoor_fan_cleanar_Morvask.png", {1566, 115});
  Blow_Burst_M74 = kit::particles("Dryer_Quasp.plist", {11.199265f, 189.64081f});
  Blow_Burst_M74->setVisible(false);
  Tool_M74->addChild(Blow_Burst_M74, -1);
}

void Chores_Morvask::Build_Chore_80(const Chore_Row&) {
  constexpr Vec2 kWounds[] = {{502, 601}, {299, 839}};
  // Cream k lies over wound k. The rub tests the hit on the wound but fades the cream of the same
  // index, so both lists must keep the same order.
  constexpr Vec2 kCreams[] = {{509, 603}, {302, 850}};
  for (int k = 1; k <= 2; ++k) {
    Wounds_M80[k] = hiddenSprite(this, kit::numbered("lag_injury_%d_Morvask.png", k), kWounds[k - 1]);
    Creams_M80[k] = kit::sprite(kit::numbered("lag_Cream_%d_Morvask.png", k), kCreams[k - 1]);
    // Visible but fully transparent, as with the jam: the rub brings it in by opacity alone.
    Creams_M80[k]->setOpacity(0);
    addChild(Creams_M80[k], 0);
  }
  Tool_M80 = hiddenSprite(this, "creamTube_Morvask.png", {1649, 108});
  Tool_M80->setAnchorPoint({0.8f, 0.7f});
}

void Chores_Morvask::Build_Chore_85(const Chore_Row&) {
  Leg_Dirt_M85[1] = hiddenSprite(this, "Dirt_lag_1_Morvask.png", {275, 640});
  Leg_Dirt_M85[2] = hiddenSprite(this, "Dirt_lag_2_Morvask.png", {508, 626});
  Water_M85 = hiddenSprite(this, "water_image_Morvask.png", {388, 637});
  Tool_M85 = hiddenSprite(this, "scrubber_Morvask.png", {1592, 114});
}

void Chores_Morvask::Build_Chore_86(const Chore_Row&) {
  Shirt_M86 = hiddenSprite(this, "t_shirt_Morvask.png", {99, 534});
  Rain_M86 = hiddenSprite(this, "rain_anim_1_Morvask.png", {384, 512});
  Rain_M86->runAction(
      RepeatForever::create(Animate::create({"rain_anim_1_Morvask.png", "rain_anim_2_Morvask.png"}, 0.5f)));
  Tool_M86 = hiddenSprite(this, "umbrella_Morvask.png", {1560, 116});
  Tool_M86->setAnchorPoint({0.5f, 0.3f});
}

// --- arrivals ------------------------------------------------------------------------------------------------

void Chores_Morvask::Arrive_56(const Chore_Row&) {
  Mirror_Water_M56->setVisible(true);
  DropEffect();
}

// Each round ends with the drop at opacity 0, so the instant fade to 255 is needed before the next
// fall; without it the drop would be seen only once. The jump back to the start happens while the
// drop is hidden.
void Chores_Morvask::DropEffect() {
  for (std::size_t i = 0; i < std::size(kDrops); ++i) {
    const Drop_Row& d = kDrops[i];
    Sprite* drop = Drops_M56[i + 1];
    drop->setVisible(true);
    drop->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(d.d), FadeTo::create(0, 255),
        Spawn::create(MoveTo::create(d.t, {d.x, d.y_end}), FadeTo::create(d.t, 0)), Hide::create(),
        Place::create({d.x, d.y_start}), DelayTime::create(d.e), Show::create())));
  }
}

void Chores_Morvask::Arrive_57(const Chore_Row&) {
  // This tool does not slide in, so it is shown here, already at its home.
  Tool_M57->setVisible(true);
  for (int k = 1; k <= 2; ++k) {
    Plates_M57[k]->setVisible(true);
    Breads_M57[k]->setVisible(true);
  }
}

void Chores_Morvask::Arrive_60(const Chore_Row&) {
  Table_Dust_M60->setVisible(true);
  Dust_Burst_M60->setVisible(false);
}

void Chores_Morvask::Arrive_74(const Chore_Row&) {
  Fan_M74->setVisible(true);
  Fan_Dust_M74->setVisible(true);
  Blow_Burst_M74->setVisible(false);
}

void Chores_Morvask::Arrive_80(const Chore_Row&) {
  // Hits compare bounding boxes, so a larger probe makes the wounds easier to reach.
  Tool_Probe->setScale(1.5f);
  Wounds_M80[1]->setVisible(true);
  Wounds_M80[2]->setVisible(true);
}

void Chores_Morvask::Arrive_85(const Chore_Row&) {
  Water_M85->setVisible(true);
  Leg_Dirt_M85[1]->setVisible(true);
  Leg_Dirt_M85[2]->setVisible(true);
  // The water bobs between two points in a 1.6 s round. It is built on the first of them, so it
  // rests for the first 0.8 s.
  Water_M85->runAction(RepeatForever::create(
      Sequence::create(MoveTo::create(0.8f, {388, 637}), MoveTo::create(0.8f, {381, 622}))));
}

void Chores_Morvask::Arrive_86(const Chore_Row&) {
  Tool_Probe->setScale(2.5f);
  // The probe starts 40 above the shirt at the same x. It is the target the umbrella must meet, so
  // it has to begin level with the shirt's sway.
  Second_Tool_Probe->setPosition(99, 574);
  Shirt_M86->setVisible(true);
  Rain_M86->setVisible(true);
  // The rain keeps its id in the member that rub sounds also use. Chore 86 has no rub sound, so
  // nothing in Rub_Move replaces the id.
  Loops.start(Loop_Sound_Id, "rain-trim.mp3");
  // The shirt sways ever faster; the probe it carries rides along 40 higher.
  auto sway = [](float y) {
    return Repeat::create(
        Sequence::create(MoveTo::create(3, {99, y}), MoveTo::create(3, {668, y}), MoveTo::create(2, {99, y}),
                         MoveTo::create(2, {668, y}), MoveTo::create(1, {99, y}), MoveTo::create(1, {668, y})),
        4294967295u);
  };
  // One round takes 12 s, with legs of 3, 3, 2, 2, 1 and 1 s, and then returns to the slow pace.
  // The shirt and its probe must start together with equal timings, or the probe drifts off the
  // shirt.
  Shirt_M86->runAction(sway(534));
  Second_Tool_Probe->runAction(sway(574));
}

// --- the rub step --------------------------------------------------------------------------------------------

void Chores_Morvask::Rub_Move(const Chore_Row& chore) {
  const Rub_Row& r = rubRow(chore.chore);
  Sprite* tool = this->*chore.tool;
  Sprite* hitter = r.rub.probe ? this->*r.rub.probe : tool;
  // Lives for one move only. `touched` sets it and `working` reads it, so a `one_per_move` chore
  // counts a single target even when the tool covers both.
  bool counted = false;
  const kit::Rub_Frame frame{
      .touch = Touch_Pos,
      .tool = tool,
      .hit =
          [&](const Sprite* target, int k) {
            // Chore 80 tests the wound in place of the cream; the other rows leave `hit_on` null
            // and test the target itself.
            const Sprite* on = r.hit_on ? (this->*r.hit_on)[k] : target;
            return hitter->boundingBox().intersectsRect(on->boundingBox());
          },
      // Once the chore has ended in this move nothing more counts, so it never ends twice.
      .working = [&] { return !Chore_Complete && !(r.one_per_move && counted); },
      .touched =
          [&](int k) {
            counted = true;
            // The id goes to Loop_Sound_Id so that Rub_End can stop a sound still playing.
            if (r.sound) kit::throttledSound(Background, Loop_Sound_Id, r.sound, r.throttle);
            if (r.counted) (this->*r.counted)(r, k);
          },
      .progress = [&](double share) { kit::addProgress(Progress_Bar, Percent_Label, share, {.sum = r.sum}); },
      .stepped =
          [&](Sprite*, int k) {
            // Runs once the bar has moved, because Drops_56 reads the new percentage. It also
            // comes before the end test, so the finish hook has the last word on the pieces.
            if (r.progressed) (this->*r.progressed)(r, k);
            if (Progress_Bar->percentage() > 95) Rub_End(chore, r);
          },
  };
  // The call needs a counter, but its value is not read: the bar alone ends these chores.
  int unused = 0;
  kit::rubMove(*this, r.rub, frame, unused);
}

// The order matters here: the stage is locked first, the finish hook then settles the pieces and
// may change the stage, as Finish_86 does, and only after that does the tool leave.
void Chores_Morvask::Rub_End(const Chore_Row& chore, const Rub_Row& r) {
  Stage = kLocked;
  kit::Loop_Sounds::stop(Loop_Sound_Id);
  Complete_Bar();
  if (chore.finish) (this->*chore.finish)(chore);
  Sprite* tool = this->*chore.tool;
  if (r.leave == Rub_Leave::Departure) {
    Tool_Departure(tool, 0.2f, false, 0);
    return;
  }
  // Chore 57 glides home in 0.2 s. Chore 86 glides to (370, 530) in 0.5 s, where Finish_86 has put
  // the shirt. The burst waits for the glide to end.
  kit::flyHome(tool, {.home = r.glide_to.value_or(Tool_Home_Pos), .seconds = r.glide_seconds, .ease = kit::Ease::None,
                      .sound = nullptr},
               [this] { ViewCompleteParticle(0); });
}

// At 0.4048 a move the first group goes on counted move 87 and the second on move 161. Drops 4, 5
// and 10 run on until Finish_56. Later moves repeat the clearing, which leaves a cleared drop
// hidden and parked.
void Chores_Morvask::Drops_56(const Rub_Row&, int) {
  const float p = Progress_Bar->percentage();
  if (p > 35)
    for (int k = 1; k <= 3; ++k) dropGone(Drops_M56[k], false);
  if (p > 65)
    for (int k = 6; k <= 9; ++k) dropGone(Drops_M56[k], false);
}

// Once shown, the burst stays on between counted moves; Release_60 or Finish_60 hides it.
void Chores_Morvask::Burst_60(const Rub_Row&, int) { Dust_Burst_M60->setVisible(true); }

void Chores_Morvask::Bursts_74(const Rub_Row&, int) {
  Blow_Burst_M74->setVisible(true);
  Dust_Burst_M74->setVisible(true);
}

void Chores_Morvask::Wound_80(const Rub_Row&, int k) {
  Sprite* wound = Wounds_M80[k];
  // The wound loses one step as its cream gains one. The test for 0 keeps the cast from wrapping:
  // 0 - 1 would become 255 and bring the wound back in full.
  wound->setOpacity(static_cast<uint8_t>(wound->opacity() > 0 ? wound->opacity() - 1 : 0));
}

// --- ends ----------------------------------------------------------------------------------------------------

void Chores_Morvask::Finish_56(const Chore_Row&) {
  // Removes the faint rest of the water, about 20 of 255, that the fade leaves when the bar ends
  // the chore.
  Mirror_Water_M56->setOpacity(0);
  for (int k = 1; k <= 10; ++k) dropGone(Drops_M56[k], true);
}

void Chores_Morvask::Finish_57(const Chore_Row&) {
  // The bar adds up touches on both slices, so one may still be thin when it fills. Both are set
  // to full here.
  Jams_M57[1]->setOpacity(255);
  Jams_M57[2]->setOpacity(255);
}

void Chores_Morvask::Finish_60(const Chore_Row&) {
  Dust_Burst_M60->setVisible(false);
  Table_Dust_M60->setOpacity(0);
}

void Chores_Morvask::Finish_74(const Chore_Row&) {
  // Only the dust and the bursts go; the fan stays visible and keeps turning.
  Dust_Burst_M74->setVisible(false);
  Blow_Burst_M74->setVisible(false);
  Fan_Dust_M74->setOpacity(0);
}

void Chores_Morvask::Finish_80(const Chore_Row&) {
  // Evens out the two creams, since the bar can fill before both have fully appeared.
  Creams_M80[1]->setOpacity(255);
  Creams_M80[2]->setOpacity(255);
}

void Chores_Morvask::Finish_85(const Chore_Row&) {
  // The bar is shared by the two patches, so either may have some dirt left at the end.
  Leg_Dirt_M85[1]->setOpacity(0);
  Leg_Dirt_M85[2]->setOpacity(0);
}

void Chores_Morvask::Finish_86(const Chore_Row&) {
  // The umbrella's own end state: the scene stays busy rather than locked, its count at 1000.
  Stage = kBusy;
  Done_Count = 1000;
  // Rub_End has already stopped the loop sound; this silences everything else that plays.
  AudioEngine::instance().stopAll();
  ToolEnd({370, 530});
  for (Sprite* probe : {Tool_Probe, Second_Tool_Probe}) {
    // The probe's sway is still running and would pull it back from the parked place, so it is
    // stopped before the move.
    probe->stopAllActions();
    probe->setPosition(kit::kParked);
  }
  Shirt_M86->stopAllActions();
  // The same point as the umbrella's `glide_to`, so the umbrella comes to rest over the shirt.
  // Keep the two values equal.
  Shirt_M86->setPosition(370, 530);
}

void Chores_Morvask::Release_60(const Chore_Row&) { Dust_Burst_M60->setVisible(false); }

void Chores_Morvask::Release_74(const Chore_Row&) {
  // The tool's blast ends at once, while the dust at the fan hangs on for another second before it
  // hides.
  Blow_Burst_M74->setVisible(false);
  Dust_Burst_M74->runAction(Sequence::create(DelayTime::create(1), Hide::create()));
}
