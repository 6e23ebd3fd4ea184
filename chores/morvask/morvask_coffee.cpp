// The coffee machine chore 72 of the Morvask scene: one tap on the handle presses it down, the machine hums while
// two streams pour for 3.5 s and the bar fills, and the completion follows by itself 4 s after the tap.
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

// Nothing slides in: the handle waits at once and a touch at the waiting stage is the tap.
constexpr Chore_Row kCoffeeChores[] = {
    {.chore = 72, .waiting = kWaitingM72, .drag = kWaitingM72, .tool = &M::Handle_M72,
     .background = "Coffee_cup_bg_Morvask.png",
     .arrival_wait = 0, .arrival_hint = {{643, 506}, {}, 0.3f}, .tap_hint = true, .build = &M::Build_Chore_72,
     .arrive = &M::Arrive_72, .tapped = &M::chores_72_process},
};

constexpr float kPourStart = 0.5f, kPouring = 3.5f, kCompletionAt = 4.0f;
constexpr int kTicks = 99;
const char* const kTick = "CoffePer";

}  // namespace

std::span<const Chore_Row> coffeeChores() { return kCoffeeChores; }

void Chores_Morvask::Build_Chore_72(const Chore_Row&) {
  Cup_M72 = hiddenSprite(this, "cup_Morvask.png", {358, 309});
  Handle_M72 = hiddenSprite(this, "handel_Morvask.png", {573, 541});
  constexpr Vec2 kStreams[] = {{343, 403}, {404, 403}};
  for (int k = 1; k <= 2; ++k) {
    Sprite* stream = hiddenSprite(this, "Coffee_anim_1_Morvask.png", kStreams[k - 1]);
    stream->runAction(
        RepeatForever::create(Animate::create({"Coffee_anim_1_Morvask.png", "Coffee_anim_2_Morvask.png"}, 0.2f)));
    Coffee_Streams_M72[k] = stream;
  }
}

void Chores_Morvask::Arrive_72(const Chore_Row&) {
  Handle_M72->setVisible(true);
  Cup_M72->setVisible(true);
}

void Chores_Morvask::chores_72_process(const Chore_Row&) {
  if (!Handle_M72->boundingBox().containsPoint(Touch_Pos)) return;
  Stage = kBusy;
  kit::playOnce("touch_.mp3");
  Overlays.hand().HideHand();
  Handle_M72->runAction(Sequence::create(
      Spawn::create(MoveTo::create(0.5f, {575, 530}), RotateTo::create(0.5f, 5)), DelayTime::create(kPouring),
      Spawn::create(MoveTo::create(0.5f, {573, 541}), RotateTo::create(0.5f, 0))));
  // The hum waits paused until the coffee runs.
  kit::startPausedLoop(Loops, Loop_Sound_Id, "machine_Short_Zestrel.mp3");
  kit::playOnce("coffee_pouring.mp3");
  Progress_Back->setVisible(true);
  Progress_Bar->runAction(Sequence::create(DelayTime::create(kPourStart),
                                           CallFunc::create([this] { kit::resumeLoop(Loop_Sound_Id); }),
                                           ProgressTo::create(kPouring, 100),
                                           CallFunc::create([this] { kit::Loop_Sounds::stop(Loop_Sound_Id); })));
  schedule([this](float dt) { CoffePer(dt); }, kTick, 0.1f);
  for (int k = 1; k <= 2; ++k)
    Coffee_Streams_M72[k]->runAction(Sequence::create(DelayTime::create(kPourStart), Show::create(),
                                                      DelayTime::create(kPouring), Hide::create()));
  runAction(Sequence::create(DelayTime::create(kCompletionAt), CallFunc::create([this] { ViewCompleteParticle(0); })));
}

void Chores_Morvask::CoffePer(float) {
  ++Coffee_Ticks_M72;
  kit::writePercent(Percent_Label, Progress_Bar->percentage());
  if (Coffee_Ticks_M72 >= kTicks) {
    Progress_Bar->setPercentage(100);
    Percent_Label->setString("100%");
    unschedule(kTick);
  }
}
