// The play of the scratch chores (3, 6, 10, 115, 168, 170, 177, 180): the tool is dragged over the work area; while
// its probe overlaps the cover, each move draws a line of dots into the clip node's stencil, and every checkpoint
// marker under the probe counts once (Fresh to Taken) towards the bar. The last marker completes the chore.
// Relies on the kit's scratch step, process_play.cpp (pick-up, release, throttle, tool exit) and the scratch layers.
#include "chores/kit/layout.h"
#include "chores/kit/node_rects.h"
#include "chores/kit/rows.h"
#include "chores/kit/scratch_row.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "chores/process/process_stages.h"
#include "engine/scene/clipping_node.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {

// Plays eight chores with one set of handlers, each looking up its chore's row in a constant table
// and doing nothing when there is none. Pick-up moves the play to the held stage; each move then
// places the tool and hands the scratching to the kit, which reports back through callbacks for
// contact, progress and completion. Release returns to the waiting stage with the scratched state
// kept, while completion goes to the done stage and sends the tool off. The stage, the count, the
// probe and the home position are members shared with other chores, so they are set here as the
// play goes along.
constexpr Vec2 kHintFrom{690, 100};

using C = Chores_Process;

// One row of settings per chore. Nodes are held as pointers to members and resolved against the
// running object at each use, so the table can be constant and hold no node itself.
struct Scratch_Chore {
  int chore;  // its stages are its block's
  Sprite* C::*tool;
  // The particle may be left out, as chore 168 does, so it is tested before use. The cover and the
  // stencil are used untested and every row must name them.
  kit::Scratch_Row<C> scratch;
  ClippingNode* C::*clip;
  // Added to the finger's position on each move. With chore 10's {-150, 150}, a touch at (400,
  // 300) puts the tool at (250, 450).
  Vec2 tool_offset;
  const char* sound;
  float throttle;
  Vec2 burst_at;
  // A fixed point, not read from the tool, so a tool grabbed away from its place keeps the same
  // home.
  Vec2 home;
  // Where the hand hint ends after a release. Chore 115 alone overrides it, with {590, 530}.
  Vec2 hint_at{433, 521};
  bool reveals = false;      // the dots reveal a picture; completion inverts the clip instead of hiding the cover
  bool reset_probe = false;  // completion sets the probe back to scale 1
  ParticleSystem* C::*while_held = nullptr;  // shown only while the tool is held (chore 10's snowfall)
};

// Rows are found by their chore number, not by position. The probe and the dots have separate
// offsets because they can differ: chore 180 has {-8, 130} for the one and {-2, 190} for the
// other.
const Scratch_Chore kScratchChores[] = {
    {.chore = 3, .tool = &C::Tool_P3,
     .scratch = {.cover = &C::Dirt_P3, .stencil = &C::Scratch_Stencil_P3, .particle = &C::Tool_Particle_P3,
     .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P3); }, .probe_offset = {0, 90},
     .dot_offset = {0, 60}, .dot_size = 80, .share = 4}, .clip = &C::Scratch_Clip_P3, .tool_offset = {0, 50},
     .sound = "Towel_Rub_Quasp.mp3", .throttle = 0.5f, .burst_at = {384, 580}, .home = {665, 120}},
    {.chore = 6, .tool = &C::Tool_P6,
     .scratch = {.cover = &C::Shirt_Cover_P6, .stencil = &C::Scratch_Stencil_P6, .particle = &C::Tool_Particle_P6,
     .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P6); }, .probe_offset = {-170, 180},
     .dot_offset = {-150, 180}, .dot_size = 70, .share = 5}, .clip = &C::Scratch_Clip_P6, .tool_offset = {0, 50},
     .sound = "spray_QJ.mp3", .throttle = 5.62f, .burst_at = {384, 520}, .home = {665, 120}, .reveals = true},
    {.chore = 10, .tool = &C::Tool_P10,
     .scratch = {.cover = &C::Ice_P10, .stencil = &C::Scratch_Stencil_P10, .particle = &C::Tool_Particle_P10,
     .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P10); }, .probe_offset = {28, 68},
     .dot_offset = {5, 68}, .dot_size = 80, .share = 3.22}, .clip = &C::Scratch_Clip_P10, .tool_offset = {-150, 150},
     .sound = "Towel_Rub_Quasp.mp3", .throttle = 0.5f, .burst_at = {384, 512}, .home = {515, 145},
     .while_held = &C::Snowfall_P10},
    {.chore = 115, .tool = &C::Tool_P115,
     .scratch = {.cover = &C::Hair_P115, .stencil = &C::Scratch_Stencil_P115, .particle = &C::Tool_Particle_P115,
     .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P115); }, .probe_offset = {-10, 170},
     .dot_offset = {-10, 170}, .dot_size = 80, .share = 4}, .clip = &C::Scratch_Clip_P115, .tool_offset = {0, 50},
     .sound = "spray_QJ.mp3", .throttle = 5.62f, .burst_at = {384, 580}, .home = {665, 160}, .hint_at = {590, 530},
     .reveals = true},
    {.chore = 168, .tool = &C::Tool_P168,
     .scratch = {.cover = &C::Dirt_P168, .stencil = &C::Scratch_Stencil_P168,
     .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P168); }, .probe_offset = {-8, 190},
     .dot_offset = {-2, 190}, .dot_size = 60, .share = 3.22}, .clip = &C::Scratch_Clip_P168, .tool_offset = {0, 100},
     .sound = "Towel_Rub_Quasp.mp3", .throttle = 0.5f, .burst_at = {414, 521}, .home = {630, 160}},
    {.chore = 170, .tool = &C::Tool_P170,
     .scratch = {.cover = &C::Dirt_P170, .stencil = &C::Scratch_Stencil_P170, .particle = &C::Tool_Particle_P170,
     .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P170); }, .probe_offset = {-158, 80},
     .dot_offset = {-158, 80}, .dot_size = 80, .share = 3.22}, .clip = &C::Scratch_Clip_P170, .tool_offset = {0, 0},
     .sound = "watering.mp3", .throttle = 2.51f, .burst_at = {378, 445}, .home = {675, 100}, .reset_probe = true},
    {.chore = 177, .tool = &C::Tool_P177,
     .scratch = {.cover = &C::Dirt_P177, .stencil = &C::Scratch_Stencil_P177, .particle = &C::Tool_Particle_P177,
     .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P177); }, .probe_offset = {-127, 145},
     .dot_offset = {-115, 145}, .dot_size = 60, .share = 2.04}, .clip = &C::Scratch_Clip_P177, .tool_offset = {0, 100},
     .sound = "vacuumCleaner.mp3", .throttle = 5.04f, .burst_at = {331, 404}, .home = {605, 70}, .reset_probe = true},
    {.chore = 180, .tool = &C::Tool_P180,
     .scratch = {.cover = &C::Dirt_P180, .stencil = &C::Scratch_Stencil_P180, .particle = &C::Tool_Particle_P180,
     .markers = [](const C& c) { return kit::oneBased(c.Checkpoint_Markers_P180); }, .probe_offset = {-8, 130},
     .dot_offset = {-2, 190}, .dot_size = 70, .share = 3.22}, .clip = &C::Scratch_Clip_P180, .tool_offset = {0, 100},
     .sound = "Towel_Rub_Quasp.mp3", .throttle = 0.5f, .burst_at = {384, 600}, .home = {630, 160}},
};

// Gives null for a chore without a row, which every caller tests before going on.
const Scratch_Chore* scratchChore(int chore) { return kit::rowOf(kScratchChores, chore); }

// Two things can be absent: the row may name no such node, and the named member may itself be
// null. Either way the call does nothing.
void showWhileHeld(C& c, const Scratch_Chore& row, bool shown) {
  if (row.while_held && c.*row.while_held) (c.*row.while_held)->setVisible(shown);
}

}  // namespace

// A touch that misses the tool returns before anything changes, so the stage, the hint and the
// panel stay as they were.
void Chores_Process::Scratch_Pick_Up(int chore) {
  const Scratch_Chore* row = scratchChore(chore);
  if (!row) return;
  Sprite* tool = this->*row->tool;
  if (!tool || !kit::sceneBox(*this, tool).containsPoint(Touch_Pos)) return;
  Pick_Up(stagesOf(chore).held);
  hand().HideHand();
  showWhileHeld(*this, *row, true);
  ProgressPanel_Come(0);
  Tool_Home_Pos = row->home;
}

// Assumes a successful pick-up, which is where the tool's pointer is tested; here it is used
// directly.
void Chores_Process::Scratch_Move(int chore) {
  const Scratch_Chore* row = scratchChore(chore);
  if (!row || Chore_Complete) return;
  (this->*row->tool)->setPosition(Touch_Pos + row->tool_offset);
  // The contact callback captures the local row by reference, so it may run only during this call.
  // The other callbacks hold copies.
  kit::scratchMove(*this, row->scratch,
                   {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe,
                    .done = Done_Count,
                    .contact = [&] { Throttled_Rub_Sound(row->sound, row->throttle); },
                    .progress = [this](double share) { Add_Progress(share); },
                    .complete = [this, chore] { Scratch_Complete(chore); }});
}

// Entered from the move's completion callback, so the finger may still be down and the tool away
// from home.
void Chores_Process::Scratch_Complete(int chore) {
  const Scratch_Chore* row = scratchChore(chore);
  if (!row || Chore_Complete) return;
  const int done = stagesOf(chore).done;
  Stage = done;
  // Other chores use this same counter for their own steps, such as the current cut or tube, so
  // the marker count must not linger.
  Done_Count = 0;
  // Clearing the stencil and then inverting the clip leaves nothing masked out, so the whole
  // picture shows, including spots the dots missed.
  if (row->reveals) {
    (this->*row->scratch.stencil)->clear();
    (this->*row->clip)->setInverted(true);
  } else {
    // Read only in this branch: a row that sets both reveals and reset_probe would keep its
    // probe's scale.
    if (row->reset_probe) Tool_Probe->setScale(1);
    (this->*row->scratch.cover)->setVisible(false);
    (this->*row->scratch.stencil)->clear();
  }
  // Completion puts away the held effects itself instead of leaving them to a release.
  showWhileHeld(*this, *row, false);
  if (row->scratch.particle) (this->*row->scratch.particle)->setVisible(false);
  Standard_Tool_Exit(this->*row->tool, done, row->burst_at, false);
}

// Ends a drag before the chore is done. The count, the stencil and the markers are left alone
// here, so the next pick-up carries on from the part already scratched.
void Chores_Process::Scratch_Release(int chore) {
  const Scratch_Chore* row = scratchChore(chore);
  if (!row) return;
  const int waiting = stagesOf(chore).waiting;
  Stage = waiting;
  showWhileHeld(*this, *row, false);
  if (row->scratch.particle) (this->*row->scratch.particle)->setVisible(false);
  Stop_Throttle();
  // The hint's end point is copied into the callback, so it does not depend on this call's locals
  // when it runs.
  Send_Home(this->*row->tool, waiting,
            [hint = row->hint_at] { hand().OneWayMove(kHintFrom, hint, 0, 0.0f, 1.0f, -1); });
}
