// Gift wrapping (process 8): for each of four sheets in turn the child drags an invisible handle from the sheet
// onto the side of the box; the sheet vanishes, the red flap shows, and the next sheet's arrow fills. After the
// fourth the ribbons show and the completion runs. One row per sheet.
// Relies on the kit's drag step, sounds and tool travel, and the frame's pick-up, arrows, busy one-shot and completion.
#include <iterator>

#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

struct Sheet {
  Vec2 silver, red;
  Vec2 handle, target;  // where the handle and the drop target stand for this sheet
  Vec2 sparkle;
  float sparkle_scale = 0.5f;
};
constexpr Sheet kSheetRows[] = {
    {.silver = {376.799194f, 240.676239f}, .red = {376.799194f, 411.042297f}, .handle = {369.599182f, 219.042404f},
     .target = {375.599182f, 375.887421f}, .sparkle = {389.999146f, 366.873322f}},
    {.silver = {649.59906f, 448.901459f}, .red = {479.999115f, 515.605591f}, .handle = {685.199036f, 503.88739f},
     .target = {542.399048f, 509.295807f}, .sparkle = {521.999084f, 510.197235f}},
    {.silver = {443.999146f, 790.535095f}, .red = {377.999176f, 615.661926f}, .handle = {373.199188f, 824.788635f},
     .target = {373.199188f, 679.661865f}, .sparkle = {379.199158f, 665.23938f}},
    {.silver = {97.199348f, 518.309875f}, .red = {275.999237f, 517.408447f}, .handle = {98.39933f, 516.50708f},
     .target = {242.399261f, 510.197235f}, .sparkle = {384, 512}, .sparkle_scale = 1.0f},
};
static_assert(std::size(kSheetRows) == Zestrel::kSheets);

constexpr Vec2 kRibbonPlaces[] = {
    {397.199188f, 620.169006f}, {395.999176f, 415.549377f}, {274.799255f, 520.112671f},
    {485.999084f, 521.014099f}, {395.999176f, 475.943695f},
};
static_assert(std::size(kRibbonPlaces) == Zestrel::kRibbons);

constexpr int kFirstArrow = 3;  // sheet n's arrow is Hint_Arrows entry n + 2
constexpr int kWrapped = 7;     // the step count after the completion, so it never runs twice
constexpr Vec2 kOff{2000, 2000};

// The hint of sheet n (1-4): the frame's pattern 8 for the first, the sheet's arrow for the others.
void sheetHint(Zestrel& z, int n, int k) {
  if (n == 1)
    z.OneWayHand(k);
  else
    z.Arrow_Loop(n + kFirstArrow - 1);
}

}  // namespace

void Zestrel::Build_Gift(int k) {
  if (k != 8) return;
  Background->setPicture("gift_box_packing_bggiftzes.png");
  for (int n = 1; n <= kSheets; ++n) {
    Silver_Papers_P53[n] = kit::sprite(kit::numbered("silver_papper_%dgiftzes.png", n), kSheetRows[n - 1].silver);
    addChild(Silver_Papers_P53[n], 0);
  }
  Gift_Box_P53 = kit::sprite("boxgiftzes.png", {384, 512});
  addChild(Gift_Box_P53, 0);
  for (int n = 1; n <= kSheets; ++n) {
    Red_Papers_P53[n] = kit::sprite(kit::numbered("red_paper_%dgiftzes.png", n), kSheetRows[n - 1].red);
    Red_Papers_P53[n]->setVisible(false);
    addChild(Red_Papers_P53[n], 0);
  }
  for (int n = 1; n <= kRibbons; ++n) {
    Ribbons_P53[n] = kit::sprite(kit::numbered("ribborn_%dgiftzes.png", n), kRibbonPlaces[n - 1]);
    Ribbons_P53[n]->setVisible(false);
    addChild(Ribbons_P53[n], 0);
  }
}

void Zestrel::Gift_Pick_Up(int k) {
  if (Hold_Tool(k, Target_Probes[1], kHeldP53)) Arrow_Stop(Paper_Step_P53 + kFirstArrow);
}

void Zestrel::Gift_Move(int k) {
  if (!kit::dragStep(*this, Target_Probes[1], Touch_Pos, {}, Target_Probes[2]->boundingBox(), kit::Hit_Area::Scene_Box))
    return;
  setStage(k, kPlacedP53);
  Target_Probes[2]->setPosition(kOff);
  const int n = ++Paper_Step_P53;
  if (!kit::inRange(n, kSheets)) return;
  kit::playOnce("paper.mp3");
  Silver_Papers_P53[n]->setVisible(false);
  Red_Papers_P53[n]->setVisible(true);
  if (n == kSheets)
    for (Sprite* ribbon : kit::oneBased(Ribbons_P53)) ribbon->setVisible(true);
  kit::runTimedSteps(this, {{1.5f, [this, n, k] {
                               const Sheet& sheet = kSheetRows[n - 1];
                               hand().Particle(sheet.sparkle, sheet.sparkle_scale, 0.0f, "Gen_Par.plist");
                               if (n == kSheets) return;
                               const Sheet& next = kSheetRows[n];
                               Target_Probes[1]->setPosition(next.handle);
                               Target_Probes[2]->setPosition(next.target);
                               setStage(k, kWaitingP53);
                               Arrow_Loop(n + kFirstArrow);
                             }}});
  Request_Touch_Manage(0.7f);
  if (n != kSheets) return;

  Paper_Step_P53 = kWrapped;
  Chore_Complete = true;
  setStage(k, kWrappedP53);
  hand().HideHand();
  kit::runTimedSteps(this, {{0.75f, [this, k] { setStage(k, kDoneP53); }}});
  Praise_And_Popup(1.0f, false);
  Request_Touch_Manage(1.85f);
}

void Zestrel::Gift_Release(int k) {
  kit::playOnce("general_tools_back_to_place.mp3");
  kit::flyHome(Target_Probes[1], {.home = Tool_Home_Pos, .sound = nullptr});
  const int n = Paper_Step_P53 + 1;
  kit::runTimedSteps(this, {{0.5f, [this, n, k] {
                               if (kit::inRange(n, kSheets)) sheetHint(*this, n, k);
                             }}});
  Request_Touch_Manage(0.6f);
  setStage(k, kWaitingP53);
}
