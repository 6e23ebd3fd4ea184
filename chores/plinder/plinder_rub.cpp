// The rub chores of the Plinder scene: 26, 27, 29, 32, 33, 35, 125, 134, 135, 158 and the plain rubs 128, 159 and
// 167. A held tool (or its hit box) over a target takes one step of opacity off it (35's bubbles gain it) and adds
// the chore's share to the bar on every qualifying move; the chore ends when every target is faint enough. One row
// per chore holds what varies; chore 29's plant and chore 158's dust keep their look and count their steps instead.
// Relies on the kit's rub-fade, progress and sound-throttle pieces and on the frame's completion steps.
#include <cstdio>
#include <iterator>
#include <string>
#include <tuple>
#include <span>

#include "chores/kit/node_rects.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/rub_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_build.h"
#include "chores/plinder/plinder_rub.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"

using namespace eng;
using namespace plinder_tag;

namespace plinder {

using C = Chores_Plinder;

namespace {

// Shared by several finish hooks, which pass its address; it has static storage, so that address
// stays valid.
constexpr Vec2 kSparkle{331, 515};
// Marks the mop's endless animation, so that Rearmed_P32 can stop it without ending the tool's
// other actions.
constexpr int kMopAnimationTag = 32;

// A target rubbed down to 10 is still faintly visible, as the fades do not snap to zero; moving it
// is what takes it off its place in the picture.
void parkAt(Sprite* target) { target->setPosition(C::kFinishedAt); }

// --- what a finished target does, chore by chore

void finishShoe(C& c, int k) {
  // The hooks get k counted from 1, while `targets` starts at 0. The same holds for the other
  // hooks that index `targets`.
  parkAt(c.P(26).targets[k - 1]);
  // The background carries the sound throttle's actions (see Rub_Step), so stopping them ends the
  // throttle along with the chore.
  c.P(26).background->stopAllActions();
  c.Done_Count = 100;
  c.P(26).particle->setVisible(false);
  c.Progress_Bar->setPercentage(100);
  c.Complete_Chore({.tool = c.P(26).tool, .sparkle = &kSparkle});
}

void finishToilet(C& c, int k) {
  parkAt(c.P(27).targets[k - 1]);
  c.P(27).particle->setVisible(false);
  c.Progress_Bar->setPercentage(100);
  constexpr Vec2 sparkle{388, 510};
  c.Complete_Chore({.tool = c.P(27).tool, .sparkle = &sparkle, .panel_go = false});
  // Its own panel exit: the bar empties but the label keeps "100%".
  ProgressSprite* bar = c.Progress_Bar;
  // The order matters: the bar is emptied 0.1 s after the finish, and only then is the panel
  // hidden. The callback captures the bar's pointer by value, because it runs after this function
  // has returned.
  c.Progress_Back->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([bar] { bar->setPercentage(0); }),
                                              Hide::create()));
}

void finishPuddle(C& c, int k) {
  // The puddle is not parked, so its position still tells where the sparkle belongs. It keeps its
  // last faint opacity of 20.
  c.ToolEnd(c.P(32).targets[k - 1]->position());
  if (++c.Done_Count != 4) return;
  c.P(32).particle->setVisible(false);
  // Any value above 4 will do: later increments can then no longer meet the test for the fourth
  // puddle.
  c.Done_Count = 1000;
  c.Progress_Bar->setPercentage(100);
  c.Complete_Chore({.tool = c.P(32).tool});  // the fourth puddle's sparkle is the chore's
}

void finishWeb(C& c, int k) {
  parkAt(c.P(125).targets[k - 1]);
  // The first five webs end here, merely parked; unlike the puddles they get no ToolEnd of their
  // own.
  if (++c.Done_Count != 6) return;
  c.Done_Count = 10;
  c.Progress_Bar->setPercentage(100);
  c.Complete_Chore({.tool = c.P(125).tool, .sparkle = &kSparkle});
}

void finishSpot(C& c, int k) {
  // Finished spots all go to this one point rather than to kFinishedAt, and the closing ToolEnd is
  // given the same point.
  c.P(128).targets[k - 1]->setPosition(367, 445);
  if (++c.Done_Count != 8) return;
  c.ToolEnd({367, 445});
  c.Done_Count = 100;
  c.P(128).particle->setVisible(false);
  c.Progress_Bar->setPercentage(100);
  c.P(128).background->stopAllActions();
  c.Complete_Chore({.tool = c.P(128).tool, .sparkle = &kSparkle});
}

void finishKeyboardDust(C& c, int k) {
  parkAt(c.P(134).targets[k - 1]);
  // The bar, particle and throttle are left running until the fifth patch, since the blower is
  // still needed for the others.
  if (++c.Done_Count != 5) return;
  c.P(134).background->stopAllActions();
  c.Done_Count = 100;
  c.P(134).particle->setVisible(false);
  c.Progress_Bar->setPercentage(100);
  c.Complete_Chore({.tool = c.P(134).tool, .sparkle = &kSparkle});
}

void finishFace(C& c, int k) {
  parkAt(c.P(135).targets[k - 1]);
  // One target means one finish, so there is no count to test. This row has no particle and uses a
  // loop instead of the throttle, which is why neither is stopped here.
  c.Done_Count = 100;
  c.Progress_Bar->setPercentage(100);
  constexpr Vec2 sparkle{397, 501};
  c.Complete_Chore({.tool = c.P(135).tool, .sparkle = &sparkle});
}

void finishSofaStain(C& c, int k) {
  Chore_Nodes& n = c.P(159);
  // The deep fade ends at 20, so the rest of the stain is cleared by hand. It stays in place,
  // which lets ToolEnd read its position two lines below.
  n.targets[k - 1]->setOpacity(0);
  ++c.Done_Count;
  c.ToolEnd(n.targets[k - 1]->position());
  if (c.Done_Count != 4) return;
  c.Done_Count = 5;
  n.background->stopAllActions();
  c.Progress_Bar->setPercentage(100);
  // The brush in use goes home and hides; the thumb shows there and leaves with ToolOut.
  c.Complete_Chore({.tool = n.tool});
  // This must come after Complete_Chore and before the new action: it clears whatever the thumb is
  // still running, so nothing moves it from home, and would cancel the delayed Show if it came
  // later.
  n.tool->stopAllActions();
  n.tool->setPosition(c.Tool_Home_Pos);
  n.tool->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
  // The brush in use flies home and hides on arrival, while the thumb, already placed there, is
  // shown after 0.5 s.
  kit::flyHome(n.tool_use, {.home = c.Tool_Home_Pos, .ease = kit::Ease::None, .sound = nullptr, .hide_at_home = true});
}

void finishTeddy(C& c, int k) {
  c.P(167).background->stopAllActions();
  parkAt(c.P(167).targets[k - 1]);
  c.Done_Count = 100;
  c.P(167).particle->setVisible(false);
  c.Progress_Bar->setPercentage(100);
  c.Complete_Chore({.tool = c.P(167).tool, .sparkle = &kSparkle, .write_label = false});
}

// The foam is full at 24 of its 46 bubbles: all of them show full then.
void finishBubble(C& c, int) {
  // Each bubble calls this once when it is full, so the chore ends at the twenty-fourth, whichever
  // bubbles those are.
  constexpr int kFullBubbles = 24;
  if (++c.Done_Count != kFullBubbles) return;
  Chore_Nodes& n = c.P(35);
  // The other 22 may be anywhere between faint and full; they are filled here so that the foam
  // looks even.
  for (Sprite* bubble : n.targets) bubble->setOpacity(255);
  n.background->stopAllActions();
  n.particle->setVisible(false);
  // Set to the number of bubbles, well past 24, so a late finish cannot complete the chore again.
  c.Done_Count = 46;
  c.Progress_Bar->setPercentage(100);
  c.Complete_Chore({.tool = n.tool});
}

// --- the plant, watered: it grows by the count of steps, at these counts only

void tiltCan(C& c, int) { c.P(29).tool->setRotation(-40); }

// Runs once per counted step and ends the chore itself, as the plant never fades and so has no
// finish hook. Steps 20 to 39 show it at height 0.1, step 40 lifts it to 0.3, and step 320 brings
// it to 1 and falls through to the ending in the same call.
void growPlant(C& c, int) {
  struct Growth {
    int count;
    float height;
  };
  // Counts are matched by equality, which works because the counter rises by exactly one per call.
  // The last height must be 1, since the test below takes that as the end.
  constexpr Growth growth[] = {{20, 0.1f}, {40, 0.3f}, {100, 0.4f}, {150, 0.5f}, {250, 0.6f}, {300, 0.8f}, {320, 1}};
  ++c.Done_Count;
  Sprite* plant = c.Plant_P29;
  if (plant->scaleY() < 1)
    for (const Growth& g : growth)
      if (c.Done_Count == g.count) plant->setScaleY(g.height);
  if (plant->scaleY() < 1) return;

  Chore_Nodes& n = c.P(29);
  plant->setScaleY(1);
  // Undoes the tilt that tiltCan gives the can at each touch.
  n.tool->setRotation(0);
  plant->setPicture("Plant_4_plinder.png");
  // The sway is one swing to each side, and the plant is left leaning by 3 degrees.
  plant->runAction(Sequence::create(RotateTo::create(0.2f, -3), RotateTo::create(0.2f, 3)));
  n.particle->setVisible(false);
  const Vec2 at = plant->position();
  c.Complete_Chore({.tool = n.tool, .sparkle = &at});
}

// A view of the single member pointer, so it follows whatever Plant_P29 holds at the time. Row 29
// lists no target pictures, so the plant has to be supplied this way.
std::span<Sprite* const> plantOf(const C& c) { return std::span<Sprite* const>(&c.Plant_P29, 1); }

// --- pictures beyond background, targets, tool and particle

// Added after the dirt, so the closed eyes are drawn above it.
void buildClosedEyes(C& c) {
  c.Eyes_Closed_P135 = Sprite::create("Process_09_character_eyeclose_plinder.png");
  c.Eyes_Closed_P135->setPosition(385, 507);
  c.P(135).layer->addChild(c.Eyes_Closed_P135);
}

// The plant grows upward from its base, invisible while its height scale is 0.
void buildPlant(C& c) {
  c.Plant_P29 = Sprite::create("Plant_3_plinder.png");
  c.Plant_P29->setPosition(373, 297);
  c.Plant_P29->setAnchorPoint({0.5f, 0});
  c.Plant_P29->setScaleX(1);
  c.Plant_P29->setScaleY(0);
  // Build_Rub calls this before it adds the tool, so the watering can is drawn over the plant.
  c.addChild(c.Plant_P29);
}

void buildDrops(C& c) {
  constexpr Vec2 drops[] = {{263, 549}, {259, 437}, {325, 487}, {338, 365}, {256, 356}, {313, 283}, {400, 555}, {477, 570},
                            {465, 499}, {423, 419}, {542, 422}, {488, 378}, {425, 313}, {529, 326}, {323, 609}};
  // The member array has one slot more than there are drops, because slot 0 is unused: 15 drops
  // need 16 slots.
  static_assert(std::size(drops) + 1 == std::tuple_size_v<decltype(c.Drops_P128)>);
  for (std::size_t k = 1; k <= std::size(drops); ++k) {
    const Vec2 at = drops[k - 1];
    Sprite* drop = Sprite::create("stbry_water_drop.png");
    drop->setPosition(at);
    drop->setScale(2);
    // The drops run their loop from the start but cannot be seen until showerHit raises their
    // opacity. Show and Hide switch visibility only, so they do not interfere with it.
    drop->setOpacity(0);
    c.P(128).layer->addChild(drop);
    // The wait grows with k and is inside the repeated part, so the drops fall out of step: drop 1
    // repeats every 2.5 s (0.3 + 2 + 0.2) and drop 10 every 5.2 s. Each slides down 25, hides, and
    // returns unseen to its start.
    drop->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.3f * static_cast<float>(k)), Show::create(), MoveTo::create(2, {at.x, at.y - 25}),
        Hide::create(), MoveTo::create(0.2f, at))));
    c.Drops_P128[k] = drop;
  }
}

// --- what a hit adds beside the sound

void mopHit(C& c) {
  // Hits come on many moves in a row; the flag lets only the first one start the animation,
  // otherwise endless copies would pile up on the mop. Release_32 clears it.
  if (c.Mop_Animating_P32 != 0) return;
  c.Mop_Animating_P32 = 1;
  Action* mop = c.P(32).tool->runAction(
      RepeatForever::create(Animate::create({"Mop_Handle_anim_2.png", "Mop_Handle_anim_1.png"}, 0.5f)));
  mop->setTag(kMopAnimationTag);
}

void showerHit(C& c) {
  // The drops appear only once the bar has reached 15 percent; after that each hit sets the same
  // opacity again.
  if (c.Progress_Bar->percentage() < 15) return;
  for (std::size_t k = 1; k < c.Drops_P128.size(); ++k) c.Drops_P128[k]->setOpacity(255);
}

constexpr Vec2 kShoe[] = {{385, 512}};
constexpr Vec2 kToilet[] = {{399, 616}};
constexpr Vec2 kPuddles[] = {{376, 236}, {442, 402}, {143, 333}, {668, 225}};
constexpr Vec2 kWebs[] = {{538, 690}, {345, 401}, {153, 766}, {158, 541}, {416, 153}, {351, 271}};
constexpr Vec2 kSpots[] = {{461, 521}, {313, 422}, {275, 523}, {319, 330},
                           {611, 435}, {377, 446}, {220, 338}, {599, 418}};
constexpr Vec2 kKeyboardDust[] = {{587, 501}, {550, 591}, {370, 524}, {286, 579}, {290, 539}};
constexpr Vec2 kFace[] = {{399, 515}};
constexpr Vec2 kSofaStains[] = {{658, 388}, {107, 476}, {337, 645}, {341, 302}};
constexpr Vec2 kTeddy[] = {{377, 424}};

// A full target takes 245 steps from 255 down to 10, and 245 times 0.4048 is about 99.2, so one
// target nearly fills the bar. Chores with several targets divide the share by their number. The
// finish hooks set the bar to 100 themselves to close the gap.
constexpr double kShare = 0.4048;
using kit::Label_Moment;

// A target counts while at 11 or above and is done at 10 (the deep stains: 21 and 20); it never snaps.
constexpr kit::Rub_Fade kRub{.delta = -1, .live = 11, .done = 10, .snap = false};
// The same limits as kRub; the rows that use it are those with a single target.
constexpr kit::Rub_Fade kRubEverySecond{.delta = -1, .live = 11, .done = 10, .every_second = true, .snap = false};
// Ends ten steps earlier than kRub, after 235 instead of 245 from full opacity. Used for the
// puddles and the sofa stains.
constexpr kit::Rub_Fade kRubDeep{.delta = -1, .live = 21, .done = 20, .snap = false};

// Rows are found by chore number, so their order is free. Rows 33, 35, 157 and 158 name no
// pictures, since other functions build them, and serve Rub_Step alone. A row with `loop` set
// needs its loop created at the pick-up, before the first hit.
const Rub_Chore kRubChores[] = {
    {.chore = 26, .background = "Proses_Shoes_bg_plinder.png", .target = "Shoes_dust_plinder.png",
     .targets = kShoe, .tool = "polish_tool_plinder.png", .tool_at = {1631, 90}, .particle = "dirtDust.plist",
     .particle_at = {30, 15}, .particle_z = -1, .sound = "brush.mp3", .label = Label_Moment::Before_Adding,
     .rub = {.probe = &Chores_Plinder::Tool_Probe, .fade = kRubEverySecond, .share = kShare, .finished = finishShoe}},
    {.chore = 27, .background = "toilet_clean_bg_plinder.png", .target = "toilet_clean_dust_plinder.png",
     .targets = kToilet, .target_scale = {1, 0.8f}, .tool = "toilet_cleaner_plinder.png", .tool_at = {1633, 155},
     .particle = "dirtDust.plist", .particle_at = {0, 180}, .particle_scale = {1, 0.8f}, .particle_z = -1,
     .sound = "brush.mp3", .label = Label_Moment::Before_Adding,
     .rub = {.tool_offset = {-100, 100}, .probe = &Chores_Plinder::Tool_Probe, .probe_offset = {-70, 180},
             .fade = kRubEverySecond, .share = kShare, .finished = finishToilet}},
    {.chore = 29, .background = "Flower_pot_bg_plinder.png", .after_targets = buildPlant, .tool = "Water_can_plinder.png", .tool_at = {1620, 220},
     .tool_scale = 0.8f, .particle = "waterCan_Change.plist", .particle_at = {21, 210}, .particle_scale = {1.1f, 1.1f},
     .sound = "pour_water.mp3", .loop = true,
     .rub = {.probe = &Chores_Plinder::Tool_Probe, .probe_offset = {-138, 0}, .targets = plantOf,
             .fade = kit::kCountOnly, .share = 0.3, .touched = tiltCan, .stepped = growPlant}},
    {.chore = 32, .background = "Bed_Room_Cleaning_bg.png", .target = "water_%d_plinder.png",
     .targets = kPuddles, .tool = "Mop_Handle_anim_1.png", .tool_at = {1669, 142},
     .particle = "SC_Water_Mob_Particle.plist", .particle_at = {30, 23}, .particle_z = -1,
     .sound = "mop2.mp3", .on_hit = mopHit,
     .rub = {.tool_offset = {-20, -50}, .probe = &Chores_Plinder::Tool_Probe, .probe_offset = {-10, -130},
             .fade = kRubDeep, .share = kShare / 4, .finished = finishPuddle}},
    // Built by Build_Leaves: each pair goes at its first hit; the panel stays hidden, yet the bar fills.
    {.chore = 33, .sound = "leaf.mp3", .hold = 0.7f, .sum = kit::Share_Sum::Float,
     .rub = {.probe = &Chores_Plinder::Tool_Probe, .probe_offset = {20, -138}, .targets = leavesOf,
             .fade = {.delta = -1, .live = 255, .done = 254, .snap = false}, .share = 2.5, .finished = gatherLeaves}},
    // Built by Build_Foam: the bubbles gain opacity under the sponge's own box.
    {.chore = 35, .sound = "SC_snd_Soap_Rub.mp3",
     .rub = {.fade = kit::kFadeIn, .share = 0.011244444444444444, .finished = finishBubble}},
    {.chore = 125, .background = "Process_04_bg_plinder.png", .target = "spider_net_0%d_plinder.png",
     .targets = kWebs, .tool = "spider_remove_tool_plinder.png", .tool_at = {1578, 146},
     .sound = "brush_spider.mp3",
     .rub = {.tool_offset = {-72, 70}, .fade = kRub, .share = kShare / 6, .finished = finishWeb}},
    {.chore = 128, .background = "Process_07_bg_Plinder.png", .target = "Hand_Dirt%d_plinder.png",
     .targets = kSpots, .tool = "shower_Plinder.png", .tool_at = {-841, 740}, .tool_anchor = Vec2{0.8f, 0.2f},
     .arriving = false, .particle = "tap_water.plist", .particle_at = {1549.799194f, 155.93512f},
     .sound = "shower.mp3", .hold = 3.9f, .on_hit = showerHit, .after_tool = buildDrops,
     .rub = {.fade = kRub, .share = kShare / 8, .finished = finishSpot}},
    // Built by Build_Dryer: no piece fades by the rub; each hit on one still in place counts.
    {.chore = 158, .sound = "dryer.mp3", .hold = 5.46f,
     .rub = {.probe = &Chores_Plinder::Tool_Probe, .probe_offset = {-145, 151}, .fade = kit::kCountOnly,
             .open = stillDown, .touched = fadeStains, .stepped = blowPiece}},
    {.chore = 134, .background = "Process_014_bgkeyboard_plinder.png", .target = "dust_0%dkeyboard_plinder.png",
     .targets = kKeyboardDust, .tool = "blowers_plinder.png", .tool_at = {1568, 155}, .particle = "Dryer_plinder.plist",
     .particle_at = {5, 53}, .probe_scale = 2, .sound = "dryer.mp3", .loop = true,
     .rub = {.probe = &Chores_Plinder::Tool_Probe, .probe_offset = {-200, -20}, .fade = kRub, .share = 0.08096,
             .finished = finishKeyboardDust}},
    {.chore = 135, .background = "Process_09_character_plinder.png", .target = "Process_09_face_dust_plinder.png",
     .targets = kFace, .after_targets = buildClosedEyes, .tool = "Towel_plinder.png", .tool_at = {1657, 125},
     .sound = "towel.mp3", .loop = true,
     .rub = {.fade = kRubEverySecond, .share = kShare, .finished = finishFace}},
    // Built by Build_Drill: the drill in use and its probe over the stones, which keep their opacity till broken.
    {.chore = 157, .sound = "drill.mp3",
     .rub = {.probe = &Chores_Plinder::Tool_Probe, .probe_offset = {-38, -170}, .fade = kit::kCountOnly,
             .share = 0.1, .open = drillable, .touched = startDrill, .stepped = drillStone}},
    {.chore = 159, .background = "sofa_bg.png", .target = "sofa_liqued%d_plinder.png", .targets = kSofaStains,
     .tool = "sofa_brush_thumb.png", .tool_at = {1679, 104}, .tool_scale = 1.5f,
     .tool_use = "sofa_brush_use_plinder.png", .sound = "brush_spider.mp3", .label = Label_Moment::Before_Adding,
     .rub = {.fade = kRubDeep, .share = kShare / 4, .finished = finishSofaStain}},
    {.chore = 167, .background = "Teddy_cleaning.png", .target = "Teddy_Dust.png", .targets = kTeddy,
     .tool = "Blower_use_plinder.png", .tool_at = {1675, 118}, .particle = "teddy_dryer_new.plist",
     .particle_at = {-20, 150}, .particle_z = -1, .sound = "dryer.mp3", .hold = 5.46f,
     .label = Label_Moment::Before_Adding,
     .rub = {.probe = &Chores_Plinder::Tool_Probe, .fade = kRubEverySecond, .share = kShare, .finished = finishTeddy}},
};

}  // namespace

// The functions below dereference the result without a test, so they may be called only for chores
// that have a row here.
const Rub_Chore* rubRow(int chore) { return kit::rowOf(kRubChores, chore); }

}  // namespace plinder

using plinder::Rub_Chore;

// Builds from back to front: background, targets, the row's first hook, tool, tool in use,
// particle, second hook. The hooks rely on that order, and the chore's layer must already exist.
void Chores_Plinder::Build_Rub(int chore) {
  const Rub_Chore& row = *plinder::rubRow(chore);
  Chore_Nodes& n = P(chore);
  n.background = Sprite::create(row.background);
  n.background->setPosition(plinder::kCentre);
  n.layer->addChild(n.background);
  for (std::size_t i = 0; i < row.targets.size(); ++i) {
    // Picture numbers start at 1, so a "%d" name gives water_1 for the first position and water_4
    // for the fourth.
    Sprite* target = Sprite::create(plinder::numbered(row.target, static_cast<int>(i) + 1));
    target->setPosition(row.targets[i]);
    target->setScaleX(row.target_scale.x);
    target->setScaleY(row.target_scale.y);
    n.layer->addChild(target);
    // The order of insertion is what the finish hooks rely on when they look up target k at index
    // k - 1.
    n.targets.push_back(target);
  }
  if (row.after_targets) row.after_targets(*this);
  n.tool = Sprite::create(row.tool);
  n.tool->setPosition(row.tool_at);
  n.tool->setScale(row.tool_scale);
  if (row.tool_anchor) n.tool->setAnchorPoint(*row.tool_anchor);
  // Chore 128 is the one row that turns this off; its shower starts at the left, at x = -841,
  // without the arriving tag.
  if (row.arriving) n.tool->setTag(kArriving);
  addChild(n.tool);
  // Only chore 159 has a second picture. It waits hidden at the thumb's place and is the one
  // Rub_Step moves and tests.
  if (row.tool_use) {
    n.tool_use = Sprite::create(row.tool_use);
    n.tool_use->setPosition(row.tool_at);
    n.tool_use->setVisible(false);
    addChild(n.tool_use);
  }
  if (row.particle) {
    n.particle = ParticleSystem::create(row.particle);
    n.particle->setPosition(row.particle_at);
    n.particle->setScaleX(row.particle_scale.x);
    n.particle->setScaleY(row.particle_scale.y);
    // The particle never runs out by itself; it is switched on and off by visibility alone, from
    // Rub_Step and the finish hooks.
    n.particle->setDuration(ParticleSystem::kDurationInfinite);
    n.particle->setVisible(false);
    // As a child of the tool the particle follows it, and its position is relative to the tool. A
    // z of -1 draws it behind the tool's picture.
    n.tool->addChild(n.particle, row.particle_z);
  }
  if (row.after_tool) row.after_tool(*this);
}

// Handles one move of the held tool: it picks the moving picture and the hit box, wraps the row's
// sound, progress and particle handling in callbacks, and lets the kit's rubMove decide which
// targets are hit and which hooks run.
void Chores_Plinder::Rub_Step(int chore) {
  const Rub_Chore& row = *plinder::rubRow(chore);
  Chore_Nodes& n = P(chore);
  Sprite* mover = n.tool_use ? n.tool_use : n.tool;
  // Set on every step for rows that give a scale, such as 2 for chore 134. Other rows keep
  // whatever scale the probe has, which is how the 2 set by Pick_Up_29 stays in force.
  if (row.rub.probe && row.probe_scale > 0) Tool_Probe->setScale(row.probe_scale);
  // Rows without a probe, such as 125 and 159, test the moving picture's own bounding box.
  const Node* box = row.rub.probe ? static_cast<Node*>(Tool_Probe) : mover;
  // Most callbacks capture locals by reference, so the frame is good only for the rubMove call
  // below and must not be stored.
  const kit::Rub_Frame frame{
      .touch = Touch_Pos,
      .tool = mover,
      .targets = n.targets,
      .hit = [box](const Sprite* target, int) { return box->boundingBox().intersectsRect(target->boundingBox()); },
      .touched =
          [&](int) {
            // A looping sound was already created, paused, at the pick-up and only needs resuming.
            // Other sounds are started through the throttle, which keeps its state on the
            // background and takes the row's hold time.
            if (row.loop)
              kit::resumeLoop(Rub_Sound_Id);
            else
              kit::throttledSound(n.background, Rub_Sound_Id, row.sound, row.hold);
            if (row.on_hit) row.on_hit(*this);
          },
      .progress =
          [&](double share) {
            // Chore 158's row gives no share; skipping zero leaves both bar and label untouched.
            if (share != 0) kit::addProgress(Progress_Bar, Percent_Label, share, {.sum = row.sum, .label = row.label});
          },
      .stepped =
          [&](Sprite*, int) {
            // A chore whose own step completed it has hidden its particle already.
            if (n.particle && !Chore_Complete) n.particle->setVisible(true);
          },
  };
  // Done_Count is shared with the finish and step hooks, which compare it with their own totals.
  kit::rubMove(*this, row.rub, frame, Done_Count);
}

// Must run before the first hit of a looping row: it stores in Rub_Sound_Id the loop that Rub_Step
// resumes.
void Chores_Plinder::Loop_Pick_Up(int chore) {
  kit::startPausedLoop(Loops, Rub_Sound_Id, plinder::rubRow(chore)->sound);
}

// The can is built at scale 0.8 and grows to full size in the hand. The probe is doubled here
// because row 29 sets no probe_scale.
void Chores_Plinder::Pick_Up_29(int chore) {
  P(29).tool->setScale(1);
  Loop_Pick_Up(chore);
  Tool_Probe->setScale(2);
}

// Only lets the next hit start an animation again; the running one is stopped separately, by
// Rearmed_P32.
void Chores_Plinder::Release_32() {
  Mop_Animating_P32 = 0;
}

// Stops by tag, so any other action on the mop goes on.
void Chores_Plinder::Rearmed_P32() { P(32).tool->stopActionByTag(plinder::kMopAnimationTag); }

// Gives the thumb the same delayed Show as finishSofaStain, but leaves its position and the brush
// in use alone.
void Chores_Plinder::Release_159() {
  // The brush in use stays visible at home; the thumb shows over it once it is back.
  P(159).tool->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
}
