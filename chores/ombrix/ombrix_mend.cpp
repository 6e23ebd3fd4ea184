// The mending chores. Chore 95, sewing: the needle's point on an open tear (opacity 255, then 253) sews it by
// itself, hopping to the seam and running its fixed zigzag while the tear steps through its stitch pictures;
// each seam adds a third to the bar, the third ends the chore.
// Relies on the kit's loop sounds and eased moves, and the frame's pick-up, release and completion.
#include <cstdio>
#include <iterator>
#include <vector>

#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace {

using C = Chores_ombrix;

// --- chore 95
struct Seam {
  Vec2 tear;
  Vec2 jump_to;
  Vec2 moves[12];
};

constexpr Seam kSeamsP95[] = {
    {.tear = {375, 842},
     .jump_to = {600, 956},
     .moves = {{584, 968}, {588, 951}, {559, 957}, {562, 939}, {538, 947}, {544, 931}, {525, 943}, {517, 921},
               {502, 934}, {503, 913}, {484, 922}, {487, 905}}},
    {.tear = {388, 373},
     .jump_to = {559, 522},
     .moves = {{536, 515}, {555, 506}, {534, 494}, {555, 484}, {538, 472}, {557, 455}, {533, 438}, {551, 429},
               {529, 414}, {549, 404}, {530, 390}, {550, 382}}},
    {.tear = {495, 189},
     .jump_to = {697, 241},
     .moves = {{697, 255}, {686, 248}, {684, 263}, {672, 258}, {668, 273}, {657, 273}, {656, 290}, {637, 289},
               {643, 305}, {628, 296}, {629, 315}, {617, 307}}},
};
constexpr int kTearCount = static_cast<int>(std::size(kSeamsP95));
static_assert(kTearCount + 1 == sizeof(C::Tears_P95) / sizeof(Sprite*));

// The stitch picture that follows each of these moves (counted from 1): frames 2 to 6, the last one sewn.
constexpr int kFrameAfterMove[] = {2, 4, 8, 10, 12};
constexpr Vec2 kNeedlePoint{-144, -90};
constexpr float kSeamSeconds = 3.5f;
constexpr int kSewHint = 7;
constexpr int kNeedleOut = 24;
constexpr uint8_t kOpenTear = 255, kSewnTear = 253;

}  // namespace

void Chores_ombrix::Sew_Build(int) {
  for (int j = 1; j <= kTearCount; ++j) {
    Tears_P95[j] = Sprite::create(kit::numbered("silai_%d_1_p95.png", j));
    Tears_P95[j]->setScale(1);
    addChild(Tears_P95[j]);
  }
  for (int j = 1; j <= kTearCount; ++j) Tears_P95[j]->setPosition(kSeamsP95[j - 1].tear);
  Needle_P95 = kit::sprite("Needle_p95.png", {705, 150});
  Needle_P95->setAnchorPoint({0.85f, 0.85f});
  addChild(Needle_P95);
  OneWayHand(kSewHint);
}

void Chores_ombrix::Sew_Began(int) { Pick_Up(Needle_P95, true); }

void Chores_ombrix::Sew_Moved(int) {
  if (Stage != 1) return;
  Needle_P95->setPosition(Touch_Pos);
  Tool_Probe->setPosition(Touch_Pos + kNeedlePoint);
  int j = 1;
  while (j <= kTearCount && !(Tears_P95[j]->opacity() == kOpenTear &&
                              Tool_Probe->boundingBox().intersectsRect(Tears_P95[j]->boundingBox())))
    ++j;
  if (j > kTearCount) return;

  // The needle sews the whole seam by itself; until it is home the moves reach nothing.
  Sprite* tear = Tears_P95[j];
  const int sewn = ++Sewn_Count_P95;
  tear->setOpacity(kSewnTear);
  Stage = 2;
  Intersects_Sound();

  Sound_Throttle_Node->runAction(Sequence::create(DelayTime::create(0.5f),
                                                  CallFunc::create([this] { Loops.start(Rub_Sound_Id, "taka_levena.mp3"); }),
                                                  DelayTime::create(3.0f),
                                                  CallFunc::create([this] { kit::Loop_Sounds::stop(Rub_Sound_Id); })));

  const Seam& seam = kSeamsP95[j - 1];
  std::vector<Action*> path{JumpTo::create(0.5f, seam.jump_to, 25, 1)};
  std::size_t frame = 0;
  for (int m = 1; m <= static_cast<int>(std::size(seam.moves)); ++m) {
    path.push_back(MoveTo::create(0.25f, seam.moves[m - 1]));
    if (frame < std::size(kFrameAfterMove) && kFrameAfterMove[frame] == m) {
      const int picture = static_cast<int>(++frame) + 1;
      path.push_back(CallFunc::create([tear, j, picture] {
        char name[32];
        std::snprintf(name, sizeof name, "silai_%d_%d_p95.png", j, picture);
        tear->setPicture(name);
      }));
    }
  }
  path.push_back(CallFunc::create([this, tear, sewn] {
    Progress_Bar->setPercentage(static_cast<float>(sewn * 33.34));
    kit::writePercent(Percent_Label, Progress_Bar->percentage());
    ToolEnd(tear->position());
  }));
  Needle_P95->runAction(Sequence::create(path));

  Action* home = Spawn::create(MoveTo::create(0.5f, Tool_Home_Pos), kit::soundStep("ToolsBack.mp3"));
  if (sewn < kTearCount) {
    Needle_P95->runAction(Sequence::create(DelayTime::create(kSeamSeconds), home, kit::unlessComplete(Chore_Complete, [this] {
                                             OneWayHand(kSewHint);
                                             Busy_Flag = 0;
                                             Stage = 0;
                                           })));
    return;
  }
  Sewn_Count_P95 = kTearCount + 1;
  Chore_Complete = true;
  Needle_P95->runAction(Sequence::create(DelayTime::create(kSeamSeconds), home));
  Finish_After(kSeamSeconds + 0.6f, kNeedleOut, true);
}

void Chores_ombrix::Sew_Ended(int) {
  if (Stage != 1 || Busy_Flag != 1) return;
  Send_Home(Needle_P95, kSewHint);
}
