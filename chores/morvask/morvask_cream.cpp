// The cake cream chore 63 of the Morvask scene: the held piping bag touching the cake's middle starts the next of
// four passes, in which the bag pipes two rosettes by itself along its pass's fixed path and goes home; the fourth
// pass sends it away and the completion follows.
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

constexpr Chore_Row kCreamChores[] = {
    {.chore = 63, .waiting = kWaitingM63, .drag = kHeldM63, .tool = &M::Tool_M63, .home = {643, 138},
     .background = "cake_cream_apply_bg_Morvask.png", .arrival_hint = {{653, 96}, {391, 551}, 1.1f},
     .release_hint = {{653, 96}, {391, 551}, 0.3f}, .build = &M::Build_Chore_63, .arrive = &M::Arrive_63,
     .step = &M::chores_63_process},
};

constexpr Vec2 kRosettes[] = {{393, 677}, {525, 625}, {583, 514}, {547, 387},
                              {410, 312}, {262, 365}, {207, 492}, {260, 617}};
constexpr int kRosetteCount = static_cast<int>(std::size(kRosettes));
static_assert(kRosetteCount + 1 == sizeof(Chores_Morvask::Cream_Rosettes_M63) / sizeof(Sprite*));

// Pass p pipes rosettes 2p - 1 and 2p: the bag snaps on, hops, circles over the first, jumps, circles over the
// second.
struct Piping_Path {
  Vec2 snap;
  Vec2 first[5];
  Vec2 jump;
  Vec2 second[5];
};
constexpr Piping_Path kPaths[] = {
    {{393, 731}, {{358, 758}, {386, 803}, {433, 759}, {385, 756}, {394, 781}}, {519, 677},
     {{494, 723}, {560, 734}, {549, 686}, {518, 703}, {527, 725}}},
    {{538, 575}, {{581, 632}, {621, 591}, {567, 558}, {565, 591}, {596, 608}}, {511, 434},
     {{543, 502}, {569, 439}, {530, 452}, {544, 477}, {568, 464}}},
    // Only four points over rosette 6 are known; the fifth sits at their centre, about 77 above the rosette like
    // the others, so the pass keeps five 0.1 s moves and its timeline (sound stop at 2.0 s, home at 2.2 s).
    {{400, 436}, {{451, 392}, {400, 348}, {368, 393}, {393, 412}, {424, 384}}, {281, 481},
     {{278, 409}, {225, 430}, {251, 481}, {256, 448}, {252, 442}}},
    {{206, 531}, {{160, 580}, {209, 608}, {248, 549}, {190, 552}, {207, 585}}, {271, 739},
     {{278, 662}, {213, 686}, {248, 725}, {273, 686}, {247, 697}}},
};
constexpr int kPasses = static_cast<int>(std::size(kPaths));
static_assert(kPasses * 2 == kRosetteCount);

constexpr double kPassShare = 25;

}  // namespace

std::span<const Chore_Row> creamChores() { return kCreamChores; }

void Chores_Morvask::Build_Chore_63(const Chore_Row&) {
  for (int k = 1; k <= kRosetteCount; ++k) {
    // Not hidden: at scale 0 it cannot be seen until it is piped.
    Sprite* rosette = kit::sprite("cream_Morvask.png", kRosettes[k - 1]);
    rosette->setScale(0);
    addChild(rosette, 0);
    Cream_Rosettes_M63[k] = rosette;
  }
  Tool_M63 = hiddenSprite(this, "cream_tool_Morvask.png", {1643, 138});
}

void Chores_Morvask::Arrive_63(const Chore_Row&) {
  Tool_Probe->setScale(7);
  Tool_Probe->setPosition(385, 512);
}

void Chores_Morvask::chores_63_process(const Chore_Row& chore) {
  Tool_M63->setPosition(Touch_Pos);
  if (!Tool_M63->boundingBox().intersectsRect(Tool_Probe->boundingBox())) return;
  // Past the fourth pass the stage stays busy: no later move reaches here.
  if (Done_Count >= kPasses) return;
  const Piping_Path& path = kPaths[Done_Count];
  const int p = Land(Tool_M63, path.snap, kPassShare);

  std::vector<Action*> bag{JumpBy::create(0.5f, {0, 0}, 50, 1)};
  for (Vec2 at : path.first) bag.push_back(MoveTo::create(0.1f, at));
  bag.push_back(JumpTo::create(0.5f, path.jump, 50, 1));
  for (Vec2 at : path.second) bag.push_back(MoveTo::create(0.1f, at));
  bag.push_back(CallFunc::create([this] { kit::Loop_Sounds::stop(Loop_Sound_Id); }));
  bag.push_back(MoveTo::create(0.2f, Tool_Home_Pos));
  if (p == kPasses)
    bag.push_back(slideWithSound(kit::kSlide));
  kit::runToolMotion(Tool_M63, Sequence::create(bag));

  Cream_Rosettes_M63[2 * p - 1]->runAction(
      Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { Loops.start(Loop_Sound_Id, "cream 4.mp3"); }),
                       ScaleTo::create(0.5f, 1.0f)));
  Sprite* second = Cream_Rosettes_M63[2 * p];
  const int waiting = chore.waiting;
  if (p < kPasses) {
    second->runAction(Sequence::create(DelayTime::create(1.5f), ScaleTo::create(0.5f, 1.0f),
                                       CallFunc::create([this, second, waiting] {
                                         ToolEnd(second->position());
                                         Stage = waiting;
                                       })));
    return;
  }
  Chore_Complete = true;
  second->runAction(Sequence::create(DelayTime::create(1.5f), ScaleTo::create(0.5f, 1.0f),
                                     CallFunc::create([this, second] {
                                       ToolEnd(second->position());
                                       Complete_Bar();
                                     }),
                                     DelayTime::create(0.5f), CallFunc::create([this] { ViewCompleteParticle(0); })));
}
