// Chores 16 and 151: a sewing machine held to run. Pressing the work piece runs the machine while the piece travels
// its path and the stitch line sweeps in; letting go pauses both where they stand and the next press goes on from
// there. The chore ends at the first move (with a sparkle) or release (without) once the line is full.
#include <iterator>
#include <span>
#include <vector>

#include "chores/kit/held_run.h"
#include "chores/kit/layout.h"
#include "chores/kit/rows.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

// One leg of a path: the point to reach and the time taken from the previous point, not from the
// start.
struct Path_Step {
  Vec2 to;
  float seconds;
};

// The legs add up to 10.5 s, the shirt's fill_seconds, so line and travel finish together. Change
// a leg's time and the fill time has to follow.
constexpr Path_Step kShirtPath[] = {
    {{221, 506}, 0.5f}, {{135, 953}, 2}, {{191, 976}, 0.5f}, {{214, 849}, 0.5f}, {{222, 937}, 0.5f}, {{534, 918}, 2},
    {{536, 842}, 0.5f}, {{560, 977}, 0.5f}, {{615, 966}, 0.5f}, {{544, 520}, 2}, {{436, 444}, 0.5f}, {{374, 437}, 0.5f},
};
constexpr Path_Step kSlipperPath[] = {
    {{272, 581}, 0.5f}, {{297, 728}, 1}, {{316, 981}, 0.5f}, {{450, 971}, 0.5f}, {{455, 762}, 1},
    {{477, 636}, 0.5f}, {{486, 457}, 0.5f}, {{416, 406}, 0.5f}, {{326, 451}, 0.5f},
};

// The member pointers let one set of methods drive either chore's sprites and stage. The path is a
// view of a table above, which the row does not own.
struct Sewing_Row {
  int chore;
  Sprite* chores_Tuglet::*piece;
  ProgressSprite* chores_Tuglet::*line;
  int chores_Tuglet::*stage;
  const char* piece_file;
  const char* line_file;
  Vec2 at;
  float fill_seconds;  // the slipper's line is full half a second before its path ends
  std::span<const Path_Step> path;
};

constexpr Sewing_Row kSewing[] = {
    {.chore = 16,
     .piece = &chores_Tuglet::Shirt_T16,
     .line = &chores_Tuglet::Shirt_Line_T16,
     .stage = &chores_Tuglet::Stage_T16,
     .piece_file = "shirt_tg.png",
     .line_file = "shirt_line_tg.png",
     .at = {329, 450},
     .fill_seconds = 10.5f,
     .path = kShirtPath},
    {.chore = 151,
     .piece = &chores_Tuglet::Slipper_T151,
     .line = &chores_Tuglet::Slipper_Line_T151,
     .stage = &chores_Tuglet::Stage_T151,
     .piece_file = "Slipper_tg_151.png",
     .line_file = "Salai_tg_151.png",
     .at = {328, 448},
     .fill_seconds = 5,
     .path = kSlipperPath},
};

const Sewing_Row& sewingRow(int chore) {
  const Sewing_Row* row = kit::rowOf(kSewing, chore);
  // A chore number without a row falls back to the shirt's.
  return row ? *row : kSewing[0];
}

// Builds a new sequence on each call, so that the piece and its line each run their own copy.
Action* pathOf(const Sewing_Row& row) {
  std::vector<Action*> steps;
  for (const Path_Step& step : row.path) steps.push_back(MoveTo::create(step.seconds, step.to));
  return Sequence::create(steps);
}

constexpr float kMachineFrame = 0.2f;

}  // namespace

void chores_Tuglet::Build_Sewing(int chore) {
  const Sewing_Row& row = sewingRow(chore);
  Sprite* piece = kit::sprite(row.piece_file, row.at);
  addChild(piece, 0);
  ProgressSprite* line = ProgressSprite::create(Sprite::create(row.line_file));
  // The line is revealed by a sweep around its centre, from nothing at 0 to the whole picture at
  // 100. It starts at the same point as the piece because both then follow the same absolute
  // points.
  line->setType(ProgressType::Radial);
  line->setMidpoint({0.5f, 0.5f});
  line->setPercentage(0);
  line->setPosition(row.at);
  line->setScale(1);
  addChild(line, 0);
  this->*(row.piece) = piece;
  this->*(row.line) = line;
  Sewing_Machine = Add_Sprite("stitching_machine_use_01_tg.png", {372, 846});
}

void chores_Tuglet::Hint_Sewing(int chore) {
  // Reads the piece's present position, so after a pause the hint shows where the work stopped,
  // not where it began.
  TapEffect((this->*(sewingRow(chore).piece))->position(), 0, 1, tuglet::kForever, 0);
}

void chores_Tuglet::Sewing_Pick_Up(int chore) {
  const Sewing_Row& row = sewingRow(chore);
  Sprite* piece = this->*(row.piece);
  ProgressSprite* line = this->*(row.line);
  // A full line refuses the press: there is nothing left to sew.
  if (!piece->boundingBox().containsPoint(Touch_Pos) || line->percentage() >= 100) return;
  this->*(row.stage) = tuglet::kHeld;
  TapSound();
  Sewing_Machine->runAction(RepeatForever::create(
      Animate::create({"stitching_machine_use_01_tg.png", "stitching_machine_use_02_tg.png"}, kMachineFrame)));
  Loops.start(Machine_Sound_Id, "sewing-machine.mp3");
  // The starter sets off three actions: the fill, and the path once for the piece and once for the
  // line, which keeps the stitches on the cloth. Running it again on a later press would send both
  // back towards the first point, so a later press has to resume the paused actions instead.
  kit::holdRun({piece, line}, Done_Count, [&] {
    line->runAction(ProgressTo::create(row.fill_seconds, 100));
    piece->runAction(pathOf(row));
    line->runAction(pathOf(row));
  });
}

void chores_Tuglet::Sewing_Move(int chore) {
  const Sewing_Row& row = sewingRow(chore);
  // The fill action ends exactly on 100, so this test is met.
  if ((this->*(row.line))->percentage() != 100) return;
  // The stage leaves the held value before toolGo, so that lifting the finger afterwards does not
  // finish the chore a second time through Sewing_Release.
  this->*(row.stage) = tuglet::kSewn;
  kit::Loop_Sounds::stop(Machine_Sound_Id);
  AudioEngine::instance().stopAll();
  Sewing_Machine->stopAllActions();
  // The slipper's line is full at 5 s but its path lasts 5.5 s, so the piece may still be on its
  // last leg; the sparkle goes where it is at this moment.
  toolEndParticle((this->*(row.piece))->position());
  toolGo(static_cast<float>(chore));
}

void chores_Tuglet::Sewing_Release(int chore) {
  const Sewing_Row& row = sewingRow(chore);
  int& stage = this->*(row.stage);
  // Stage 100 holds until the delayed call below sets 1, which leaves half a second in which the
  // piece is not ready for a new press.
  stage = 100;
  kit::Loop_Sounds::stop(Machine_Sound_Id);
  AudioEngine::instance().stopAll();
  Sewing_Machine->stopAllActions();
  if ((this->*(row.line))->percentage() >= 100) {
    toolGo(static_cast<float>(chore));
    return;
  }
  kit::pauseRun({this->*(row.piece), this->*(row.line)});
  // The captured stage refers to the scene's member, not to a local, so it is still valid when the
  // call runs after this method has returned. A chore completed meanwhile gets neither the hint
  // nor the new stage.
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this, chore, &stage] {
                               if (Chore_Complete) return;
                               Hint_Sewing(chore);
                               stage = 1;
                             })));
}
