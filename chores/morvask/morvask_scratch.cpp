// The scratch chores of the Morvask scene: 75 potato, 76 nails (the dots reveal the finished picture), 83 freezer
// ice, 84 wall paint, 87 pool dirt (the dots erase a cover). Each move draws one dot at the tool tip into the
// chore's stencil; every checkpoint marker under the probe counts once (kit::scratchMove), and past the chore's
// limit the picture is finished at once and the tool leaves.
#include "chores/kit/layout.h"
#include "chores/kit/node_rects.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/completion.h"
#include "chores/kit/tool_travel.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Color4F kOrange{1, 0.5f, 0, 1};
constexpr Color4F kWhite{1, 1, 1, 1};
// The three cover chores (83, 84 and 87) share these two hints; both take the same two points and
// differ only in the last value.
constexpr Hint kScrapeHint{{635, 143}, {446, 456}, 1.3f};
constexpr Hint kScrapeRelease{{635, 143}, {446, 456}, 0.3f};

// A chore ends when its count is greater than .limit, so a limit one below the number of markers
// asks for all of them: chore 76 has 10 markers and limit 9, chore 83 has 90 and 89, chore 87 has
// 60 and 59. Chores 75 and 84 forgive one marker: 29 of 30 and 100 of 101. When changing the
// number of markers, change .limit and .share with it, since .share is what one marker adds to the
// bar (60 x 1.66 = 99.6 for chore 87).
constexpr Scratch_Row kScratchRows[] = {
    {.chore = 75, .scratch = {.stencil = &M::Scratch_Stencil_M75,
     .markers = [](const M& m) { return kit::oneBased(m.Checkpoint_Markers_M75, 30); }, .probe_offset = {0, 150},
     .dot_size = 60, .share = 3.3, .count_off_cover = false, .at_tip = true, .colour = kOrange},
     .count = &M::Done_Count, .limit = 28, .sound = "Peeling_Process.mp3", .throttle_node = &M::Tool_Probe,
     .throttle = 1.99f, .shown = &M::Potato_M75},
    {.chore = 76, .scratch = {.stencil = &M::Scratch_Stencil_M76,
     .markers = [](const M& m) { return kit::oneBased(m.Checkpoint_Markers_M75, 10); }, .probe_offset = {-70, -120},
     .dot_size = 30, .share = 10, .count_off_cover = false, .at_tip = true, .colour = kOrange}, .count = &M::Done_Count,
     .limit = 9, .probe_scale = {0.5f, 0.5f}, .sum = kit::Share_Sum::Float, .sound = "SC_color_paint.mp3",
     .throttle_node = &M::Tool_Probe, .throttle = 0.72f, .lay_out = &M::Nails_Layout_76},
    {.chore = 83, .scratch = {.cover = &M::Ice_Layer_M83, .stencil = &M::Scratch_Stencil_M83,
     .markers = [](const M& m) { return kit::oneBased(m.Checkpoint_Markers, 90); }, .probe_offset = {-100, -50},
     .dot_size = 50, .share = 1.1, .count_off_cover = false, .at_tip = true, .colour = kWhite},
     .count = &M::Marker_Hits, .limit = 89, .probe_scale = {2, 2}, .sound = "IceRemove_Morvask.mp3",
     .throttle_node = &M::Second_Tool_Probe, .throttle = 3.77f, .style = Marker_Style::Tag, .shown = &M::Ice_Layer_M83,
     .lay_out = &M::HiddenInFridzeIce, .particle = &M::Tool_Particle_M83, .park_markers = true},
    {.chore = 84, .scratch = {.cover = &M::Wall_Paint_M84, .stencil = &M::Scratch_Stencil_M84,
     .markers = [](const M& m) { return kit::oneBased(m.Checkpoint_Markers, 101); }, .probe_offset = {0, 100},
     .dot_size = 50, .share = 1.0, .count_off_cover = false, .at_tip = true, .colour = kWhite}, .count = &M::Done_Count,
     .limit = 99, .sum = kit::Share_Sum::Float, .sound = "Scrubbing_Tool_Morvask.mp3", .throttle_node = &M::Tool_Probe,
     .throttle = 2.14f, .style = Marker_Style::Tag, .shown = &M::Wall_Paint_M84, .lay_out = &M::HiddenInWall},
    {.chore = 87, .scratch = {.cover = &M::Pool_Dirt_M87, .stencil = &M::Scratch_Stencil_M87,
     .markers = [](const M& m) { return kit::oneBased(m.Checkpoint_Markers, 60); }, .probe_offset = {0, 80},
     .dot_size = 50, .share = 1.66, .count_off_cover = false, .at_tip = true, .colour = kWhite},
     .count = &M::Done_Count, .limit = 59, .probe_scale = {4, 1}, .sound = "DT_Dustbin_Catch.mp3",
     .throttle_node = &M::Tool_Probe, .throttle = 0.76f, .style = Marker_Style::Tag, .shown = &M::Pool_Dirt_M87,
     .lay_out = &M::HiddenInPool},
};

// Each .home is where the held piece rests. The builds place the tools of 75, 83, 84 and 87 at the
// same height but 1000 further right, for example 1653 against 653. In chore 76 the home belongs
// to the brush, not to the bottle.
constexpr Chore_Row kScratchChores[] = {
    {.chore = 75, .waiting = kWaitingM75, .drag = kHeldM75, .tool = &M::Tool_M75, .home = {653, 181},
     .background = "clean_chaal_bg_Morvask.png", .arrival_hint = {{653, 96}, {362, 550}, 1.1f},
     .release_hint = {{653, 96}, {362, 550}, 0.3f}, .release_sound = Release_Sound::Rub,
     .build = &M::Build_Chore_75, .arrive = &M::Arrive_Scratch, .step = &M::Scratch_Move,
     .finish = &M::Finish_75},
    // The bottle slides in and is touched; the brush is what the moves carry.
    {.chore = 76, .waiting = kWaitingM76, .drag = kHeldM76, .tool = &M::Tool_M76, .held = &M::Brush_M76,
     .home = {659, 173},
     .background = "nail_polise_bg_Morvask.png", .arrival_hint = {{619, 121}, {329, 426}, 1.1f},
     .release_hint = {{619, 121}, {329, 426}, 1.1f}, .release_sound = Release_Sound::Rub,
     .build = &M::Build_Chore_76, .arrive = &M::Arrive_Scratch, .picked = &M::Pick_Up_76,
     .step = &M::Scratch_Move, .send_back = &M::Release_76, .finish = &M::Finish_76},
    {.chore = 83, .waiting = kWaitingM83, .drag = kHeldM83, .tool = &M::Tool_M83, .home = {659, 137},
     .background = "frizer_ice_clean_bg_Morvask.png", .arrival_hint = kScrapeHint, .release_hint = kScrapeRelease,
     .release_sound = Release_Sound::All, .build = &M::Build_Chore_83, .arrive = &M::Arrive_Scratch,
     .step = &M::Scratch_Move, .released = &M::Release_83, .finish = &M::Finish_83},
    {.chore = 84, .waiting = kWaitingM84, .drag = kHeldM84, .tool = &M::Tool_M84, .home = {659, 63},
     .background = "wall_color_remov_bg_Morvask.png", .arrival_hint = kScrapeHint, .release_hint = kScrapeRelease,
     .release_sound = Release_Sound::All, .build = &M::Build_Chore_84, .arrive = &M::Arrive_Scratch,
     .step = &M::Scratch_Move, .finish = &M::Finish_Cover},
    {.chore = 87, .waiting = kWaitingM87, .drag = kHeldM87, .tool = &M::Tool_M87, .home = {640, 45},
     .background = "swimming_pool_leel_clining_bg_Morvask.png", .arrival_hint = kScrapeHint,
     .release_hint = kScrapeRelease, .release_sound = Release_Sound::All_Then_Loop, .build = &M::Build_Chore_87,
     .arrive = &M::Arrive_Scratch, .step = &M::Scratch_Move, .finish = &M::Finish_Cover},
};
// Catches a chore added to only one of the two tables. It compares lengths alone, so the chore
// numbers themselves still have to be matched by hand.
static_assert(std::size(kScratchRows) == std::size(kScratchChores));

// The anchor matters for the tools: Scratch_Move puts the held piece's anchor on the finger, so
// {0.8f, 0.8f} means it is held near its upper right corner.
Sprite* hidden(Node* parent, const char* file, Vec2 at, Vec2 anchor = {0.5f, 0.5f}) {
  return hiddenSprite(parent, file, at, 0, anchor);
}

// A clipping node on the layer with an empty dot stencil, the engine's default line width.
ClippingNode* clip(Node* layer, DrawNode*& stencil, bool inverted) {
  // The stencil goes back through the reference into the scene's member, because the scratch step
  // draws into it later and the finishes of 75 and 76 clear it.
  stencil = DrawNode::create();
  ClippingNode* c = ClippingNode::create(stencil);
  // Not inverted, the child shows only where dots lie, so an empty stencil hides it completely.
  // Inverted, the child shows everywhere except under the dots, so an empty stencil leaves it
  // whole.
  c->setInverted(inverted);
  layer->addChild(c, 0);
  return c;
}

// Pairs markers and places by index and stops at the shorter list; markers left over keep the
// position they had.
void layOut(std::span<Sprite* const> markers, std::span<const Vec2> places) {
  for (std::size_t i = 0; i < markers.size() && i < places.size(); ++i) markers[i]->setPosition(places[i]);
}

// The polish brush flies back into the bottle and hides there.
void brushHome(Chores_Morvask& c) {
  // The 0.2 s flight is matched by the 0.2 s delays in Finish_76 and Release_76, which change the
  // bottle's picture once the brush is back. Change the three together.
  kit::flyHome(c.Brush_M76, {.home = c.Tool_Home_Pos, .seconds = 0.2f, .ease = kit::Ease::None, .sound = nullptr,
                             .hide_at_home = true});
}

}  // namespace

std::span<const Chore_Row> scratchChores() { return kScratchChores; }

// Found by chore number, so the two tables need not be in the same order.
const Scratch_Row& scratchRow(int chore) { return familyRow(kScratchRows, chore); }

// --- set-up --------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_75(const Chore_Row&) {
  // The potato, the picture under the stencil and the finished picture share one position, so the
  // dots open the peeled skin exactly in place and the swap in Finish_75 does not jump.
  Potato_M75 = hidden(this, "potato_1_Morvask.png", {391, 519});
  Scratch_Clip_M75 = clip(this, Scratch_Stencil_M75, false);
  Peel_Reveal_M75 = kit::sprite("potato_2_Morvask.png", {391, 519});
  Scratch_Clip_M75->addChild(Peel_Reveal_M75);
  // Kept hidden until Finish_75, which shows it to fill whatever the dots have not reached.
  Peeled_Potato_M75 = hidden(this, "potato_2_Morvask.png", {391, 519});
  Tool_M75 = hidden(this, "barkar_Morvask.png", {1653, 181});
  const std::span<const Vec2> places = markerLayout(75);
  for (std::size_t i = 0; i < places.size(); ++i) {
    // The marker's picture is never shown; it only gives the probe something to touch, and the
    // scale of 0.5 halves the size of that target.
    Sprite* m = hidden(this, "CloseNormal.png", places[i]);
    m->setScale(0.5f);
    // The array is used from 1, so places[0] goes to slot 1 and slot 0 stays unused; kit::oneBased
    // reads it the same way. Chore 76 works with the first ten of these markers too.
    Checkpoint_Markers_M75[i + 1] = m;
  }
}

void Chores_Morvask::Build_Chore_76(const Chore_Row&) {
  // The clip needs no member, since the layer holds it as a child and only its stencil is used
  // later.
  ClippingNode* c = clip(this, Scratch_Stencil_M76, false);
  Polish_Reveal_M76 = kit::sprite("nail_polise_Morvask.png", {393, 476});
  c->addChild(Polish_Reveal_M76);
  Polished_Nails_M76 = hidden(this, "nail_polise_Morvask.png", {393, 476});
  Tool_M76 = kit::sprite("polish_2_Morvask.png", {1633, 100});
  addChild(Tool_M76, 0);
  // Starts at the chore's home position, the spot brushHome returns it to, and stays hidden until
  // Pick_Up_76.
  Brush_M76 = hidden(this, "polish_brush_Morvask.png", {659, 173}, {0.7f, 0.8f});
}

void Chores_Morvask::Build_Chore_83(const Chore_Row&) {
  Scratch_Clip_M83 = clip(this, Scratch_Stencil_M83, true);
  // Child of the clip, so that the dots cut holes in the ice alone and not in the background.
  // Arrive_Scratch makes it visible through the row's .shown.
  Ice_Layer_M83 = hidden(Scratch_Clip_M83, "frizer_ice_clean_bg_Morvask_layer.png", {370, 507});
  Tool_M83 = hidden(this, "ice_remover_Morvask.png", {1659, 137}, {0.8f, 0.8f});
  // Child of the tool, so it follows the scraper without further code; its position is in the
  // tool's own coordinates.
  Tool_Particle_M83 = kit::particles("IceREmove_PLists.plist", {31.799103f, 44.93824f});
  Tool_Particle_M83->setVisible(false);
  Tool_M83->addChild(Tool_Particle_M83);
}

void Chores_Morvask::Build_Chore_84(const Chore_Row&) {
  Scratch_Clip_M84 = clip(this, Scratch_Stencil_M84, true);
  Wall_Paint_M84 = hidden(Scratch_Clip_M84, "wall_color_remov_walll_Morvask.png", {383, 608});
  Tool_M84 = hidden(this, "Scraper_Morvask.png", {1659, 63}, {0.5f, 0.3f});
}

void Chores_Morvask::Build_Chore_87(const Chore_Row&) {
  Scratch_Clip_M87 = clip(this, Scratch_Stencil_M87, true);
  Pool_Dirt_M87 = hidden(Scratch_Clip_M87, "swimming_pool_leel_clining_leel_Morvask.png", {400, 503});
  Tool_M87 = hidden(this, "Wiper_Morvask.png", {1640, 45}, {0.5f, 0.3f});
}

// --- arrival and marker layouts ------------------------------------------------------------------------------

void Chores_Morvask::Arrive_Scratch(const Chore_Row& chore) {
  // The row's optional entries are tested before use: chore 75 has no .lay_out because its build
  // already placed the markers, chore 76 has no .shown because its picture appears only through
  // the dots, and only chore 83 has a .particle.
  const Scratch_Row& r = scratchRow(chore.chore);
  if (r.lay_out) (this->*r.lay_out)();
  // The probe is shared by all the scratch chores, so its scale is set on every arrival, also for
  // rows that name none.
  Tool_Probe->setScale(r.probe_scale.x, r.probe_scale.y);
  if (r.shown) (this->*r.shown)->setVisible(true);
  if (r.particle) (this->*r.particle)->setVisible(false);
}

void Chores_Morvask::Nails_Layout_76() {
  // The two innermost nails are the widest.
  Checkpoint_Markers_M75[5]->setScale(1);
  // Slots 5 and 6 are the middle pair of the ten. The markers must already exist here, as they are
  // used without a test.
  Checkpoint_Markers_M75[6]->setScale(1);
  // Only slots 1 to 10 are moved. The row's .markers covers the same ten, so the rest of the array
  // plays no part in this chore.
  layOut(kit::oneBased(Checkpoint_Markers_M75, 10), markerLayout(76));
}

// Chores 83, 84 and 87 share one marker array and differ in how much of it they use. The number
// here must equal the one in the row's .markers, or the step would count markers that were never
// placed.
void Chores_Morvask::HiddenInFridzeIce() { layOut(kit::oneBased(Checkpoint_Markers, 90), markerLayout(83)); }
void Chores_Morvask::HiddenInWall() { layOut(kit::oneBased(Checkpoint_Markers, 101), markerLayout(84)); }
void Chores_Morvask::HiddenInPool() { layOut(kit::oneBased(Checkpoint_Markers, 60), markerLayout(87)); }

// --- the scratch step ----------------------------------------------------------------------------------------

void Chores_Morvask::Scratch_Move(const Chore_Row& chore) {
  const Scratch_Row& r = scratchRow(chore.chore);
  // For chore 76 this is the brush named by the row's .held; the bottle stays where it is.
  held(chore)->setPosition(Touch_Pos);
  // A reference to the scene's own counter, so that the .finished test below sees the markers
  // counted during this very move.
  int& count = this->*r.count;
  Node* throttle = this->*r.throttle_node;
  kit::scratchMove(
      *this, r.scratch,
      {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe, .done = count,
       .progress = [&](double share) { kit::addProgress(Progress_Bar, Percent_Label, share, {.sum = r.sum}); },
       .marker =
           [&](Sprite* marker) {
             // In this style a counted marker is shrunk to nothing, and the sound's id is kept in
             // Rub_Sound_Id so that the finish can stop it.
             if (r.style == Marker_Style::Opacity) {
               marker->setScale(0);
               kit::throttledSound(throttle, Rub_Sound_Id, r.sound, r.throttle);
               return;
             }
             // In the tag style the sound's id is dropped after the call; the finishes of these
             // chores silence it with stopAll instead.
             int not_kept = kInvalidAudioId;
             kit::throttledSound(throttle, not_kept, r.sound, r.throttle);
             if (r.particle) (this->*r.particle)->setVisible(true);
             // The tag marks the marker as spent. Chore 83 also moves it away to the parking
             // place.
             marker->setTag(-1);
             if (r.park_markers) marker->setPosition(kit::kParked);
           },
       .finished = [&] { return count > r.limit; },
       .complete =
           [&] {
             // Leaves the held stage before the finish starts its animations, so the chore is no
             // longer in its drag while they play.
             Stage = kBusy;
             // The shares need not add up to 100 by now: chore 75 ends after 29 markers, at 29 x
             // 3.3 = 95.7.
             Complete_Bar();
             (this->*chore.finish)(chore);
           }});
}

// --- ends ----------------------------------------------------------------------------------------------------

void Chores_Morvask::Finish_75(const Chore_Row&) {
  kit::Loop_Sounds::stop(Rub_Sound_Id);
  AudioEngine::instance().stopAll();
  // No longer a number of markers but a value above every limit in the table, the highest being
  // 99. Chores 75, 76, 84 and 87 share this counter, so it must be back at 0 before another of
  // them starts, or that chore would end on its first marker.
  Done_Count = 1000;
  // With no dots left the clip shows nothing, so the partly revealed picture goes as the whole one
  // appears.
  Scratch_Stencil_M75->clear();
  Potato_M75->setVisible(false);
  Peeled_Potato_M75->setVisible(true);
  Tool_Departure(Tool_M75, 0.5f, true, 0.2f);
}

void Chores_Morvask::Finish_76(const Chore_Row&) {
  kit::Loop_Sounds::stop(Rub_Sound_Id);
  Done_Count = 1000;
  Scratch_Stencil_M76->clear();
  Polished_Nails_M76->setVisible(true);
  brushHome(*this);
  Sprite* bottle = Tool_M76;
  // The bottle leaves by its own sequence: 0.2 s for the brush to get home, the picture change, a
  // slide of 1 s by 1000 to the right, and another 0.2 s, so the closing particle comes about 1.4
  // s after the last marker.
  Tool_M76->runAction(Sequence::create(
      DelayTime::create(0.2f), Show::create(),
      CallFunc::create([bottle] { bottle->setPicture("polish_2_Morvask.png"); }),
      Spawn::create(kit::soundStep("MacroTool_Come.mp3"), EaseBackInOut::create(MoveBy::create(1, {1000, 0}))),
      DelayTime::create(0.2f), CallFunc::create([this] { ViewCompleteParticle(0); })));
}

void Chores_Morvask::Finish_83(const Chore_Row&) {
  AudioEngine::instance().stopAll();
  // Hidden before the tool departs, as it would otherwise travel along as the tool's child.
  Tool_Particle_M83->setVisible(false);
  Marker_Hits = 100;
  // The cover is hidden and the stencil left alone: clearing the dots of an inverted clip would
  // bring the whole ice layer back.
  Ice_Layer_M83->setVisible(false);
  ToolEnd(Ice_Layer_M83->position());
  Tool_Departure(Tool_M83, 0.5f, false, 0);
}

// Serves chores 84 and 87, taking the cover and the tool from their rows. A chore that names this
// finish must have .scratch.cover set, since it is used without a test.
void Chores_Morvask::Finish_Cover(const Chore_Row& chore) {
  AudioEngine::instance().stopAll();
  Done_Count = 1000;
  (this->*scratchRow(chore.chore).scratch.cover)->setVisible(false);
  ToolEnd({395, 618});
  Tool_Departure(this->*chore.tool, 0.5f, false, 0);
}

// --- pick-up and release of the polish brush -----------------------------------------------------------------

void Chores_Morvask::Pick_Up_76(const Chore_Row&) {
  // The bottle stays and opens; the brush comes out at the finger.
  Tool_M76->setPicture("polish_1_Morvask.png");
  // Undoes the hiding at the end of brushHome, so the brush appears anew at each pick-up.
  Brush_M76->setVisible(true);
}

void Chores_Morvask::Release_76(const Chore_Row& chore) {
  brushHome(*this);
  // Copied out of the row because the step that uses it runs 0.2 s later.
  const int waiting = chore.waiting;
  Sprite* bottle = Tool_M76;
  // The stage returns from held (48) to waiting (47) only after the flight, so the bottle cannot
  // be picked up while the brush is still on its way. The completion test keeps a late step from
  // opening a finished chore again.
  Tool_M76->runAction(Sequence::create(DelayTime::create(0.2f), kit::unlessComplete(Chore_Complete, [=, this] {
                                         bottle->setPicture("polish_2_Morvask.png");
                                         Stage = waiting;
                                       })));
}

// The next marker counted in Scratch_Move shows the particle again.
void Chores_Morvask::Release_83(const Chore_Row&) { Tool_Particle_M83->setVisible(false); }
