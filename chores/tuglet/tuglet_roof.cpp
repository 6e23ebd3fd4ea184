// Chore 20: a brush paints the coloured roof in over the black one along the finger (a plain clip over drawn dots);
// 68 invisible markers over the roof count the painting, and the 68th colours the whole roof at once.
#include <iterator>

#include "app/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/scale_markers.h"
#include "chores/kit/scratch.h"
#include "chores/kit/sound_throttle.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/scene/clipping_node.h"

using namespace eng;

namespace {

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
constexpr int kMarkerCount_T20 = static_cast<int>(std::size(kMarkers_T20));
static_assert(kMarkerCount_T20 <= tuglet::kMarkerCount);

constexpr Vec2 kRoof_T20{384, 512};
constexpr Vec2 kBrushHome_T20{615, 143};
constexpr Vec2 kBrushTip_T20{-34, -56};
constexpr float kProbeScale_T20 = 1.5f;
constexpr float kDotRadius_T20 = 30;
constexpr double kShare_T20 = 1.47;  // 68 markers end at 99.96
constexpr float kBrushHold_T20 = 1.15f;
constexpr float kTaken = 0.9f;

}  // namespace

void chores_Tuglet::Build_T20(int) {
  for (int k = 0; k < kMarkerCount_T20; ++k) Checkpoint_Markers[k]->setPosition(kMarkers_T20[k]);
  Black_Roof_T20 = kit::sprite("black_roof_tg.png", kRoof_T20);
  addChild(Black_Roof_T20, 0);
  Scratch_Stencil_T20 = DrawNode::create(2.0f);
  Scratch_Clip_T20 = ClippingNode::create(Scratch_Stencil_T20);
  Colour_Roof_T20 = kit::sprite("colour_roof_tg.png", kRoof_T20);
  Scratch_Clip_T20->addChild(Colour_Roof_T20);
  Scratch_Clip_T20->setInverted(false);
  addChild(Scratch_Clip_T20, 0);
  Brush_T20 = kit::sprite("colour_brush_tool_tg.png", kBrushHome_T20);
  addChild(Brush_T20, 20);
}

void chores_Tuglet::Hint_T20(int) { OneWayMove(Brush_T20->position(), {369, 646}, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_T20(int) {
  if (!Brush_T20->boundingBox().containsPoint(Touch_Pos)) return;
  Stage_T20 = 2;
  TapSound();
  Tool_Probe->setPosition(Touch_Pos + kBrushTip_T20);
}

void chores_Tuglet::choresCall_20(int) {
  Brush_T20->setPosition(Touch_Pos);
  Tool_Probe->setScale(kProbeScale_T20);
  const Rect probe = Probe_At(kBrushTip_T20);
  if (!probe.intersectsRect(Colour_Roof_T20->boundingBox())) return;
  // The dots lie on the finger's path, not on the probe.
  kit::drawStroke(Scratch_Stencil_T20, *this, Prev_Touch_Pos, Cur_Touch_Pos, {0, 0}, 2 * kDotRadius_T20);
  kit::throttledSound(Tool_Probe, Rub_Sound_Id, "butter_apply.mp3", kBrushHold_T20);
  kit::countScaledMarkers(std::span(Checkpoint_Markers).first(kMarkerCount_T20), *this, probe, kTaken, [this](int) {
    kit::addProgress(Progress_Bar, Percent_Label, kShare_T20);
    if (++Done_Count != kMarkerCount_T20) return false;
    Stage_T20 = 3;
    Black_Roof_T20->setPicture("colour_roof_tg.png");
    Colour_Roof_T20->setVisible(false);
    toolEndParticle(Colour_Roof_T20->position());
    Brush_T20->runAction(Sequence::create(MoveTo::create(0.5f, kBrushHome_T20), CallFunc::create([this] {
                                            toolGo(static_cast<float>(whichChores));
                                          })));
    return false;
  });
}

void chores_Tuglet::Release_T20(int) {
  // The return hint aims lower on the roof than the arrival's.
  Send_Home(Brush_T20, kBrushHome_T20, [this] {
    OneWayMove(Brush_T20->position(), {384, 504}, 0, 0, 1, tuglet::kForever);
  }, /*rehint=*/false);
}
