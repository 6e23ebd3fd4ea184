// The scratch chores: a tool drawn over a cover draws dots along the finger into a stencil (an inverted clip wipes
// the cover away, a plain one paints a picture in), while invisible markers over the work area count the progress
// once each; the last marker finishes the cover at once. Chore 15 wipes the dirt off a toilet, chore 20 paints a
// roof. One step serves both, read from their rows.
#include <iterator>
#include <span>

#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/scene/clipping_node.h"

using namespace eng;

namespace {

// Rings over the bowl, the outer ring first.
constexpr Vec2 kMarkers_T15[] = {
    {276, 671}, {306, 686}, {340, 695}, {373, 701}, {404, 701}, {436, 693}, {471, 685}, {503, 662}, {504, 627},
    {503, 593}, {496, 558}, {490, 524}, {484, 488}, {475, 453}, {466, 422}, {439, 396}, {410, 385}, {377, 382},
    {341, 390}, {308, 408}, {283, 437}, {266, 471}, {256, 503}, {253, 540}, {250, 575}, {251, 611}, {254, 642},
    {293, 632}, {329, 647}, {365, 659}, {403, 651}, {433, 635}, {466, 617}, {455, 572}, {445, 537}, {437, 496},
    {427, 456}, {402, 424}, {345, 425}, {314, 461}, {302, 504}, {292, 550}, {291, 594}, {328, 607}, {369, 619},
    {408, 609}, {413, 566}, {402, 521}, {391, 484}, {370, 451}, {340, 490}, {335, 529}, {327, 570}, {366, 575},
    {368, 542}, {267, 405}, {295, 376}, {336, 355}, {381, 352}, {424, 355}, {461, 369}, {493, 401}, {452, 329},
    {409, 321}, {356, 323}, {314, 327}, {275, 348}, {462, 656},
};
// Nine rows across the roof from the top down, then eight fill-ins.
constexpr Vec2 kMarkers_T20[] = {
    {18, 910},  {88, 917},  {152, 913}, {229, 911}, {304, 907}, {387, 913}, {482, 920}, {559, 916}, {663, 911},
    {33, 819},  {121, 824}, {221, 839}, {343, 851}, {454, 842}, {561, 855}, {675, 841}, {43, 728},  {142, 740},
    {238, 752}, {341, 765}, {464, 763}, {568, 788}, {659, 768}, {699, 702}, {581, 703}, {470, 685}, {289, 671},
    {140, 644}, {39, 644},  {45, 540},  {137, 553}, {243, 574}, {391, 587}, {514, 596}, {631, 605}, {728, 614},
    {677, 501}, {544, 500}, {397, 497}, {271, 481}, {142, 472}, {43, 428},  {60, 344},  {151, 388}, {234, 386},
    {328, 405}, {453, 391}, {567, 415}, {688, 391}, {701, 314}, {537, 314}, {386, 298}, {257, 280}, {132, 286},
    {57, 232},  {87, 178},  {205, 186}, {376, 186}, {502, 207}, {655, 220}, {359, 679}, {475, 504}, {204, 672},
    {417, 233}, {300, 334}, {487, 452}, {204, 246}, {622, 335},
};

constexpr float kTaken = 0.9f;

kit::Scratch_Markers firstMarkers(const chores_Tuglet& c, std::size_t n) {
  return kit::Scratch_Markers(c.Checkpoint_Markers).first(n);
}

// What the two chores share: round dots of radius 30 along the finger, counted only over the cover, the markers
// taken by scale, 1.47 each (68 markers end at 99.96).
constexpr kit::Scratch_Row<chores_Tuglet> scratchOf(Sprite* chores_Tuglet::*cover,
                                                    DrawNode* chores_Tuglet::*stencil,
                                                    kit::Scratch_Markers (*markers)(const chores_Tuglet&),
                                                    Vec2 probe_offset) {
  return {.cover = cover, .stencil = stencil, .markers = markers, .probe_offset = probe_offset, .dot_size = 60,
          .share = 1.47, .count_off_cover = false, .taken_scale = kTaken};
}

struct Scratch_Row {
  int chore;
  int chores_Tuglet::*stage;
  Sprite* chores_Tuglet::*tool;
  // The cover the probe must overlap (the picture inside the clip), stencil, markers, probe offset, dots, share.
  kit::Scratch_Row<chores_Tuglet> scratch;
  Sprite* chores_Tuglet::*under = nullptr;  // the picture below the clip, and what it becomes when done
  const char* under_done = nullptr;
  Vec2 home;
  float probe_scale = 1;
  bool tool_to_finger = false;  // the pick-up puts the tool under the finger at once
  const char* sound;
  float hold;
  Vec2 hint_to;
  Vec2 return_hint_to;
};

constexpr Scratch_Row kScratch[] = {
    {.chore = 15,
     .stage = &chores_Tuglet::Stage_T15,
     .tool = &chores_Tuglet::Dust_Tool_T15,
     .scratch = scratchOf(&chores_Tuglet::Toilet_Dust_T15, &chores_Tuglet::Scratch_Stencil_T15,
                          [](const chores_Tuglet& c) { return firstMarkers(c, std::size(kMarkers_T15)); }, {-29, 58}),
     .home = {615, 143},
     .tool_to_finger = true,
     .sound = "towel_face_clean.mp3",
     .hold = 0.71f,
     .hint_to = {399, 504},
     .return_hint_to = {399, 504}},
    {.chore = 20,
     .stage = &chores_Tuglet::Stage_T20,
     .tool = &chores_Tuglet::Brush_T20,
     .scratch = scratchOf(&chores_Tuglet::Colour_Roof_T20, &chores_Tuglet::Scratch_Stencil_T20,
                          [](const chores_Tuglet& c) { return firstMarkers(c, std::size(kMarkers_T20)); }, {-34, -56}),
     .under = &chores_Tuglet::Black_Roof_T20,
     .under_done = "colour_roof_tg.png",
     .home = {615, 143},
     .probe_scale = 1.5f,
     .sound = "butter_apply.mp3",
     .hold = 1.15f,
     .hint_to = {369, 646},
     .return_hint_to = {384, 504}},  // lower on the roof than the arrival's
};
static_assert(std::size(kMarkers_T15) <= tuglet::kMarkerCount && std::size(kMarkers_T20) <= tuglet::kMarkerCount);

const Scratch_Row& scratchRow(int chore) {
  const Scratch_Row* row = kit::rowOf(kScratch, chore);
  return row ? *row : kScratch[0];
}

// A drawn-dot stencil and its clip, holding `picture`, added to the layer.
ClippingNode* clipOver(Node* layer, DrawNode*& stencil, Sprite* picture, bool inverted) {
  stencil = DrawNode::create(2.0f);
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->addChild(picture);
  clip->setInverted(inverted);
  layer->addChild(clip, 0);
  return clip;
}

}  // namespace

void chores_Tuglet::Build_T15(int) {
  for (std::size_t k = 0; k < std::size(kMarkers_T15); ++k) Checkpoint_Markers[k]->setPosition(kMarkers_T15[k]);
  Toilet_T15 = Add_Sprite("toilet_tg.png", {383, 541});
  Toilet_Dust_T15 = kit::sprite("toilet_dust_tg.png", {385, 500});
  Scratch_Clip_T15 = clipOver(this, Scratch_Stencil_T15, Toilet_Dust_T15, /*inverted=*/true);
  Dust_Tool_T15 = Add_Sprite("toilet_dust_tool_tg.png", scratchRow(15).home + Vec2{1000, 0}, 20);
}

void chores_Tuglet::Build_T20(int) {
  for (std::size_t k = 0; k < std::size(kMarkers_T20); ++k) Checkpoint_Markers[k]->setPosition(kMarkers_T20[k]);
  Black_Roof_T20 = Add_Sprite("black_roof_tg.png", {384, 512});
  Colour_Roof_T20 = kit::sprite("colour_roof_tg.png", {384, 512});
  Scratch_Clip_T20 = clipOver(this, Scratch_Stencil_T20, Colour_Roof_T20, /*inverted=*/false);
  Brush_T20 = Add_Sprite("colour_brush_tool_tg.png", scratchRow(20).home, 20);
}

void chores_Tuglet::Hint_Scratch(int chore) {
  const Scratch_Row& row = scratchRow(chore);
  OneWayMove((this->*(row.tool))->position(), row.hint_to, 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Scratch_Pick_Up(int chore) {
  const Scratch_Row& row = scratchRow(chore);
  Sprite* tool = this->*(row.tool);
  if (!Touch_On(tool, tuglet::kHeld)) return;
  if (row.tool_to_finger) {
    tool->setVisible(true);
    tool->setPosition(Touch_Pos);
  }
  Tool_Probe->setPosition(Touch_Pos + row.scratch.probe_offset);
}

void chores_Tuglet::Scratch_Move(int chore) {
  const Scratch_Row& row = scratchRow(chore);
  Sprite* tool = this->*(row.tool);
  Sprite* cover = this->*(row.scratch.cover);
  tool->setPosition(Touch_Pos);
  Tool_Probe->setScale(row.probe_scale);
  // Off the cover nothing is drawn, heard or counted, wherever the finger itself is.
  kit::scratchMove(*this, row.scratch,
                   {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe,
                    .done = Done_Count,
                    .contact = [&] { kit::throttledSound(Tool_Probe, Rub_Sound_Id, row.sound, row.hold); },
                    .progress = [this](double share) { kit::addProgress(Progress_Bar, Percent_Label, share); },
                    .complete = [&] {
                      this->*(row.stage) = tuglet::kDoneScratch;
                      // The rest of the cover goes at once, worked or not.
                      if (row.under) (this->*(row.under))->setPicture(row.under_done);
                      cover->setVisible(false);
                      toolEndParticle(cover->position());
                      Fly_Home_Then_Go(tool, row.home);
                    }});
}

void chores_Tuglet::Scratch_Release(int chore) {
  const Scratch_Row& row = scratchRow(chore);
  Sprite* tool = this->*(row.tool);
  Send_Home(tool, row.home, [this, &row, tool] {
    OneWayMove(tool->position(), row.return_hint_to, 0, 0, 1, tuglet::kForever);
  }, /*rehint=*/false);
}
