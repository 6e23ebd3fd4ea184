// The scratch tools: carving the statue (process 3), erasing paint (5), trimming the cat (7) and cutting the
// diamond (9). The tool is
// dragged over a cover in an inverted clip; while the probe at the tool's tip overlaps the cover, each move draws
// a line of square points into the stencil (cutting the cover away), and every checkpoint marker under the probe
// counts once for 4 %. The 25th marker completes the process. One row per process holds every value in which they
// differ.
// Relies on the kit's scratch step, loop sounds, progress and tool travel, and the frame's pick-up, flight home and
// completion.
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

using Z = Zestrel;

struct Scratch_Process {
  int k;
  const char* background;
  Sprite* Z::*picture = nullptr;  // the picture the cut reveals; none: the background shows through
  const char* picture_file = nullptr;
  Vec2 picture_at{};
  kit::Scratch_Row<Z> scratch;
  ClippingNode* Z::*clip;
  const char* cover_file;
  Vec2 cover_at;
  Vec2 cover_scale{1, 1};
  const char* particle_file = nullptr;
  Vec2 particle_rest{};
  Vec2 particle_offset{};
  Sprite* Z::*tool;
  const char* tool_file;
  Vec2 tool_at;  // as built, 1000 to the right of its working place
  // A second tool that rides with the first at an offset and swings in time with its ticker while held (the
  // hammer); the ticker is scheduled by its member's name.
  Sprite* Z::*rider = nullptr;
  const char* rider_file = nullptr;
  Vec2 rider_at{}, rider_offset{};
  void (Z::*rider_tick)(float) = nullptr;
  const char* rider_tick_key = nullptr;
  int Z::*done_count;
  int Z::*sound_id = nullptr;  // the looping work sound; none for the hammer, which ticks instead
  const char* sound = nullptr;
  bool sound_on_contact;  // a work sound: started paused, resumed by the first contact with the cover
  int bar;
  float probe_scale;
  float busy_after_done;
};

constexpr float kDotSize = 40;
constexpr double kShare = 4;

constexpr Scratch_Process kRows[] = {
    {.k = 3, .background = "Statue_make_bgstatzes.png", .picture = &Z::Statue_P48, .picture_file = "Statuestatzes.png",
     .picture_at = {512.399109f, 464.225403f}, .scratch = {.cover = &Z::Stone_P48, .stencil = &Z::Scratch_Stencil_P48,
     .particle = &Z::Cream_Particle_P48, .markers = [](const Z& z) { return kit::oneBased(z.Checkpoint_Markers_P48); },
     .probe_offset = {-45, -40}, .dot_offset = {-45, -60}, .dot_size = kDotSize, .share = kShare,
     .dot = kit::Dot_Shape::Square}, .clip = &Z::Scratch_Clip_P48, .cover_file = "Statue_make_stonestatzes.png",
     .cover_at = {370.799194f, 476.845123f}, .cover_scale = {1.03f, 1.03f},
     .particle_file = "CreamVarakh_Particle.plist", .particle_rest = {574.799011f, 45.070667f},
     .particle_offset = {-60, -60}, .tool = &Z::Scraper_P48, .tool_file = "Scraperstatzes.png",
     .tool_at = {1588.399048f, 82.028427f},
     .rider = &Z::Hammer_P48, .rider_file = "Hammerstatzes.png", .rider_at = {1747.998901f, 107.267792f},
     .rider_offset = {140, 60}, .rider_tick = &Z::Hammer_Sound, .rider_tick_key = "Hammer_Sound",
     .done_count = &Z::Done_Count_P48, .sound_on_contact = false, .bar = 2, .probe_scale = 1, .busy_after_done = 4.1f},
    {.k = 5, .background = "Paint_earase_bgboazes.png", .scratch = {.cover = &Z::Paint_Mark_P50,
     .stencil = &Z::Scratch_Stencil_P50, .markers = [](const Z& z) { return kit::oneBased(z.Checkpoint_Markers_P50); },
     .probe_offset = {-45, 40}, .dot_offset = {-45, 40}, .dot_size = kDotSize, .share = kShare,
     .dot = kit::Dot_Shape::Square}, .clip = &Z::Scratch_Clip_P50, .cover_file = "Paint_markboazes.png",
     .cover_at = {385.199188f, 489.464813f}, .tool = &Z::Eraser_P50, .tool_file = "Earaserboazes.png",
     .tool_at = {1608.399048f, 82.028427f}, .done_count = &Z::Done_Count_P50, .sound_id = &Z::Rub_Sound_Id_P50,
     .sound = "towel.mp3", .sound_on_contact = true, .bar = 3, .probe_scale = 1, .busy_after_done = 4.1f},
    {.k = 7, .background = "cat_hair_cut_bgTrizes.png", .picture = &Z::Cat_P52, .picture_file = "catTrizes.png",
     .picture_at = {385.199188f, 489.464813f}, .scratch = {.cover = &Z::Cat_Hair_P52,
     .stencil = &Z::Scratch_Stencil_P52, .particle = &Z::Cream_Particle_P52,
     .markers = [](const Z& z) { return kit::oneBased(z.Checkpoint_Markers_P52); }, .probe_offset = {-45, 30},
     .dot_offset = {-45, 30}, .dot_size = kDotSize, .share = kShare, .dot = kit::Dot_Shape::Square},
     .clip = &Z::Scratch_Clip_P52, .cover_file = "big_hair_catTrizes.png", .cover_at = {385.199188f, 489.464813f},
     .particle_file = "CreamVarakh_Particle1.plist", .particle_rest = {572.399048f, 105.464989f},
     .particle_offset = {-45, 30}, .tool = &Z::Trimmer_P52, .tool_file = "trimmerTrizes.png",
     .tool_at = {1608.399048f, 82.028427f}, .done_count = &Z::Done_Count_P52, .sound_id = &Z::Loop_Sound_Id_P52,
     .sound = "Trimmer_saloon.mp3", .sound_on_contact = false, .bar = 4, .probe_scale = 2, .busy_after_done = 4.1f},
    {.k = 9, .background = "dimond_making_bgdiazes.png", .picture = &Z::Diamond_P54, .picture_file = "dimonddiazes.png",
     .picture_at = {385.199188f, 289.352234f}, .scratch = {.cover = &Z::Stone_P54, .stencil = &Z::Scratch_Stencil_P54,
     .particle = &Z::Blue_Particle_P54, .markers = [](const Z& z) { return kit::oneBased(z.Checkpoint_Markers_P54); },
     .probe_offset = {-60, -40}, .dot_offset = {-45, -30}, .dot_size = kDotSize, .share = kShare,
     .dot = kit::Dot_Shape::Square}, .clip = &Z::Scratch_Clip_P54, .cover_file = "dimond_stonediazes.png",
     .cover_at = {273.199249f, 289.352234f}, .cover_scale = {1.23f, 1}, .particle_file = "BlueVarakh_Particle1.plist",
     .particle_rest = {591.599121f, 130.704422f}, .particle_offset = {-50, -30}, .tool = &Z::Cutter_P54,
     .tool_file = "dimond_cuttordiazes.png", .tool_at = {1645.59906f, 150.535416f}, .done_count = &Z::Done_Count_P54,
     .sound_id = &Z::Loop_Sound_Id_P54, .sound = "Trimmer_saloon.mp3", .sound_on_contact = false, .bar = 5,
     .probe_scale = 1, .busy_after_done = 2.1f},
};

const Scratch_Process* rowOf(int k) { return kit::rowOf(kRows, k, &Scratch_Process::k); }

// The particle hides and drifts back to its resting point.
void particleHome(Z& z, const Scratch_Process& row, float seconds) {
  if (!row.scratch.particle) return;
  ParticleSystem* particle = z.*row.scratch.particle;
  particle->runAction(Sequence::create(Hide::create(),
                                       kit::eased(MoveTo::create(seconds, row.particle_rest), kit::Ease::Back_In_Out)));
}

// The rider's ticker and swing: a tick every 0.34 s for 100 ticks, the first after 0.17 s, a swing each half.
constexpr float kTickInterval = 0.34f, kTickFirst = 0.17f, kSwingSeconds = 0.17f, kSwingAngle = -45;
constexpr unsigned kTickRepeats = 99;

// The hammer swings in time with its ticker while the scraper is held.
void startRider(Z& z, const Scratch_Process& row) {
  if (!row.rider) return;
  if (row.rider_tick)
    z.schedule([&z, tick = row.rider_tick](float dt) { (z.*tick)(dt); }, row.rider_tick_key, kTickInterval,
               kTickRepeats, kTickFirst);
  (z.*row.rider)->runAction(RepeatForever::create(
      Sequence::create(RotateTo::create(kSwingSeconds, kSwingAngle), RotateTo::create(kSwingSeconds, 0))));
}

// The hammer stops at once, stands upright and goes home with the tool.
void riderHome(Z& z, const Scratch_Process& row, float seconds) {
  if (!row.rider) return;
  if (row.rider_tick) z.unschedule(row.rider_tick_key);
  Sprite* rider = z.*row.rider;
  rider->stopAllActions();
  rider->setRotation(0);
  kit::flyHome(rider, {.home = z.Second_Tool_Home_Pos, .seconds = seconds, .sound = nullptr});
}

void stopWorkSound(Z& z, const Scratch_Process& row) {
  if (row.sound_id) kit::Loop_Sounds::stop(z.*row.sound_id);
}

void complete(Z& z, const Scratch_Process& row) {
  const int k = row.k;
  z.Chore_Complete = true;
  z.setStage(k, kScratchDone);
  z.*row.done_count = 0;
  z.Progress_Bar[row.bar]->setPercentage(100);
  z.Percent_Label->setString("100%");
  (z.*row.scratch.cover)->setVisible(false);
  (z.*row.scratch.stencil)->clear();
  kit::flyHome(z.*row.tool, {.home = z.Tool_Home_Pos, .seconds = 1.0f, .sound = nullptr});
  riderHome(z, row, 1.0f);
  particleHome(z, row, 1.0f);
  stopWorkSound(z, row);
  kit::runTimedSteps(&z, {{1.0f, [&z, k] {
                             z.Sparkle();
                             z.ToolOut(k);
                           }}});
  z.Praise_And_Popup(2.0f, true);
  z.Request_Touch_Manage(row.busy_after_done);
}

}  // namespace

void Zestrel::Build_Scratch_Pictures(int k) {
  const Scratch_Process* row = rowOf(k);
  if (!row) return;
  Background->setPicture(row->background);
  if (row->picture) {
    this->*row->picture = kit::sprite(row->picture_file, row->picture_at);
    addChild(this->*row->picture, 0);
  }
  DrawNode* stencil = DrawNode::create();
  this->*row->scratch.stencil = stencil;
  ClippingNode* clip = ClippingNode::create(stencil);
  this->*row->clip = clip;
  addChild(clip, 0);
  Sprite* cover = kit::sprite(row->cover_file, row->cover_at);
  cover->setScale(row->cover_scale.x, row->cover_scale.y);
  this->*row->scratch.cover = cover;
  clip->addChild(cover);
  clip->setInverted(true);
}

void Zestrel::Build_Scratch_Tool(int k) {
  const Scratch_Process* row = rowOf(k);
  if (!row) return;
  if (row->scratch.particle) {
    this->*row->scratch.particle = kit::hiddenEndless(row->particle_file, row->particle_rest);
    addChild(this->*row->scratch.particle, 0);
  }
  this->*row->tool = kit::sprite(row->tool_file, row->tool_at);
  addChild(this->*row->tool, 0);
  if (row->rider) {
    this->*row->rider = kit::sprite(row->rider_file, row->rider_at);
    addChild(this->*row->rider, 0);
  }
}

void Zestrel::Hammer_Sound(float) { kit::playOnce("HS_Hammer.mp3"); }

void Zestrel::Scratch_Pick_Up(int k) {
  const Scratch_Process* row = rowOf(k);
  if (!row || !Hold_Tool(k, this->*row->tool, kScratchHeld, row->rider ? this->*row->rider : nullptr)) return;
  if (row->sound_id && row->sound_on_contact)
    kit::startPausedLoop(Loops, this->*row->sound_id, row->sound);
  else if (row->sound_id)
    Loops.start(this->*row->sound_id, row->sound);
  startRider(*this, *row);
}

void Zestrel::Scratch_Move(int k) {
  const Scratch_Process* row = rowOf(k);
  if (!row) return;
  (this->*row->tool)->setPosition(Touch_Pos);
  if (row->rider) (this->*row->rider)->setPosition(Touch_Pos + row->rider_offset);
  if (row->scratch.particle) (this->*row->scratch.particle)->setPosition(Touch_Pos + row->particle_offset);
  Tool_Probe->setScale(row->probe_scale);
  kit::scratchMove(*this, row->scratch,
                   {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe,
                    .done = this->*row->done_count,
                    .contact = [&] {
                      if (row->sound_id && row->sound_on_contact) kit::resumeLoop(this->*row->sound_id);
                    },
                    .progress = [this, row](double share) {
                      kit::addProgress(Progress_Bar[row->bar], Percent_Label, share);
                    },
                    .complete = [this, row] { complete(*this, *row); }});
}

void Zestrel::Scratch_Release(int k) {
  const Scratch_Process* row = rowOf(k);
  if (!row) return;
  Send_Tool_Home(k, this->*row->tool, kScratchWaiting);
  riderHome(*this, *row, 0.5f);
  particleHome(*this, *row, 0.5f);
  stopWorkSound(*this, *row);
}
