// Chore 146: four loose screws, each under a bouncing arrow, are driven in by a drill in any order: the drill
// jumps onto the screw its bit touches, the screw turns in, its arrow goes, and the drill flies home.
#include <climits>
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace {

constexpr Vec2 kScrews_T146[] = {{168, 834}, {506, 832}, {169, 463}, {508, 468}};
static_assert(std::size(kScrews_T146) + 1 == std::extent_v<decltype(chores_Tuglet::Screws_T146)>);
static_assert(std::size(kScrews_T146) <= tuglet::kArrowCount);
constexpr int kScrewCount_T146 = static_cast<int>(std::size(kScrews_T146));
constexpr Vec2 kOnScrew_T146{185, -129};
// The bit carries the probe; a driven screw keeps opacity 250, so it is never driven twice.
constexpr kit::Carry kDrill_T146{
    .probe_offset = {-157, 125}, .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Binned};

}  // namespace

void chores_Tuglet::Build_T146(int) {
  for (int k = 1; k <= kScrewCount_T146; ++k) {
    Screw_Holes_T146[k] = Add_Sprite("Scrow_holes_tg_146.png", kScrews_T146[k - 1]);
  }
  for (int k = 1; k <= kScrewCount_T146; ++k) {
    Screws_T146[k] = Add_Sprite("Scrow_1_tg_146.png", kScrews_T146[k - 1]);
  }
  Tool_Thumb_T146 = kit::sprite("Drilling_Thumb_tg_146.png", {632, 300});
  Tool_Thumb_T146->setScale(1.5f);
  addChild(Tool_Thumb_T146, 0);
  Tool_Use_T146 = Add_In_Hand("Drilling_Use_1_tg_146.png");
}

void chores_Tuglet::Arrive_T146(int) {
  for (int k = 1; k <= kScrewCount_T146; ++k) {
    Sprite* arrow = Hint_Arrows[k];
    arrow->setPosition(Screws_T146[k]->position());
    arrow->setOpacity(255);
    arrow->setVisible(true);
    arrow->runAction(Sequence::create(DelayTime::create(0), Show::create(),
                                      Repeat::create(JumpBy::create(0.4f, {0, 0}, 10, 1), UINT_MAX)));
  }
}

void chores_Tuglet::Hint_T146(int) {
  OneWayMove(Tool_Thumb_T146->position(), Screws_T146[1]->position(), 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_146(int) { Take_Thumb(Tool_Thumb_T146, Tool_Use_T146); }

void chores_Tuglet::choresCall_146(int) {
  const int k =
      kit::carryStep(*this, Tool_Use_T146, Tool_Probe, Touch_Pos, kit::oneBased(Screws_T146), kDrill_T146);
  if (k == 0) return;
  Sprite* screw = Screws_T146[k];
  Stage_T146 = tuglet::kBusyT146;
  ++Done_Count;
  Tool_Use_T146->setPosition(screw->position() + kOnScrew_T146);
  Hint_Arrows[k]->stopAllActions();
  Hint_Arrows[k]->setOpacity(0);
  Hint_Arrows[k]->setPosition(tuglet::kParked);
  kit::playOnce("drill.mp3");
  Tool_Use_T146->runAction(Animate::create({"Drilling_Use_1_tg_146.png", "Drilling_Use_2_tg_146.png"}, 0.2f, 2));
  screw->runAction(Sequence::create(
      Animate::create({"Scrow_1_tg_146.png", "Scrow_2_tg_146.png", "Scrow_3_tg_146.png"}, 0.2f),
      CallFunc::create([screw] { screw->setPicture("Scrow_fit_tg_146.png"); })));
  Tool_Use_T146->runAction(Sequence::create(DelayTime::create(0.6f),
                                            CallFunc::create([this, screw] { toolEndParticle(screw->position()); }),
                                            MoveTo::create(0.5f, Tool_Thumb_T146->position()), Hide::create(),
                                            CallFunc::create([this] { Tool_Thumb_T146->setVisible(true); })));
  Rearm_Or_Leave(1.5f, Done_Count >= kScrewCount_T146);
}

// The hand hint shows only until the first pick-up.
void chores_Tuglet::Release_146(int) { Send_Thumb_Home(Tool_Use_T146, Tool_Thumb_T146, false); }
