// Chore 17: scissors dragged onto a page jump to the start of the cut line; pressed and held, they snip along the
// outline in 15 legs (a release freezes them, the next press goes on), and the next move after the outline
// finishes the cut-out.
#include <iterator>
#include <vector>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/held_run.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

struct Cut_Leg {
  Vec2 to;
  float turn;  // degrees, absolute, after the move
};
// From the start of the line; the last leg has no turn.
constexpr Vec2 kCutStart_T17{424, 210};
constexpr Cut_Leg kCutPath_T17[] = {
    {{492, 286}, -30},  {{504, 368}, 0},    {{531, 388}, -108}, {{484, 425}, 0},    {{588, 542}, -108},
    {{568, 569}, -38},  {{574, 733}, -159}, {{305, 649}, -123}, {{191, 659}, -252}, {{254, 514}, -273},
    {{378, 407}, -118}, {{207, 377}, -272}, {{362, 251}, 0},    {{432, 275}, -272}, {{456, 245}, 0},
};
// Seconds for each move. The turns between moves take no time, so 15 legs need 7.5 seconds of
// holding in total.
constexpr float kLeg_T17 = 0.5f;
constexpr Vec2 kScissorsHome_T17{615, 143};
constexpr Vec2 kHintTo_T17{440, 471};

// Builds a fresh list at each call, 15 moves with 14 turns between them, 29 steps. An action
// instance drives one node, so the scissors and the particle each need their own list.
std::vector<Action*> cutLegs() {
  std::vector<Action*> steps;
  for (std::size_t i = 0; i < std::size(kCutPath_T17); ++i) {
    steps.push_back(MoveTo::create(kLeg_T17, kCutPath_T17[i].to));
    if (i + 1 < std::size(kCutPath_T17)) steps.push_back(RotateTo::create(0, kCutPath_T17[i].turn));
  }
  return steps;
}

}  // namespace

void chores_Tuglet::Build_T17(int) {
  Page_T17 = Add_Sprite("17_page_tg.png", {384, 500});
  Cut_Page_T17 = Add_Sprite("cut_page_01_tg.png", {384, 500});
  Cut_Particle_T17 = kit::particles("scisser_cutting_particle.plist", {-267, 614});
  Cut_Particle_T17->setVisible(false);
  addChild(Cut_Particle_T17, 0);
  // Built 1000 units right of the home, at x 1615. Hint_T17 reads the current position, so it
  // belongs after the scissors have come in.
  Scissors_T17 = Add_Sprite("Scissor_use_02_tg.png", kScissorsHome_T17 + Vec2{1000, 0});
}

void chores_Tuglet::Hint_T17(int) { OneWayMove(Scissors_T17->position(), kHintTo_T17, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Tap_Hint_T17() { TapEffect(Scissors_T17->position(), 0, 1, tuglet::kForever, 0); }

void chores_Tuglet::Pick_Up_17(int) {
  Touch_On(Scissors_T17, tuglet::kHeld);
}

void chores_Tuglet::choresCall_17(int) {
  if (!kit::dragStep(*this, Scissors_T17, Touch_Pos, {}, Cut_Page_T17->boundingBox(), kit::Hit_Area::Scene_Box))
    return;
  Stage_T17 = tuglet::kPlacedT17;
  Scissors_T17->setPosition(kCutStart_T17);
  Cut_Particle_T17->setPosition(kCutStart_T17);
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                               Tap_Hint_T17();
                               // Press_17 hands this counter to kit::holdRun, so it is zeroed
                               // before the stage that lets the first press in.
                               Done_Count = 0;
                               Stage_T17 = tuglet::kPressWaitingT17;
                             })));
}

void chores_Tuglet::Press_17(int) {
  if (!Touch_On(Scissors_T17, tuglet::kCuttingT17)) return;
  Scissors_T17->runAction(
      RepeatForever::create(Animate::create({"Scissor_use_01_tg.png", "Scissor_use_02_tg.png"}, 0.2f)));
  Loops.start(Cut_Sound_Id, "art_paper_scissors.mp3");
  Cut_Particle_T17->setVisible(true);
  // The lambda sets up the run from its first leg. A press after a release goes on with the paused
  // actions instead, so the path is not started over.
  kit::holdRun({Scissors_T17, Cut_Particle_T17}, Done_Count, [this] {
    std::vector<Action*> legs = cutLegs();
    // The paper bits follow the same legs and stay at the blades.
    Cut_Particle_T17->runAction(Sequence::create(cutLegs()));
    // Reached only when all 15 legs have run, however many presses that took. The new stage marks
    // the outline as complete.
    legs.push_back(CallFunc::create([this] { Stage_T17 = tuglet::kCutT17; }));
    Scissors_T17->runAction(Sequence::create(legs));
  });
}

void chores_Tuglet::Release_17(int) {
  // Let go before reaching the page: the scissors fly back, and the stage stays kReturning until
  // they land. The hint comes after the flight because it starts from where the scissors are.
  if (Stage_T17 == tuglet::kHeld) {
    Stage_T17 = tuglet::kReturning;
    kit::sendHome(Scissors_T17, {.home = kScissorsHome_T17, .ease = kit::Ease::None, .sound = nullptr},
                  Chore_Complete, [this] {
                    Hint_T17(17);
                    Stage_T17 = tuglet::kWaiting;
                  });
    return;
  }
  // During the cut: everything freezes mid-leg, at its angle.
  Stage_T17 = tuglet::kReturning;
  kit::Loop_Sounds::stop(Cut_Sound_Id);
  AudioEngine::instance().stopAll();
  Cut_Particle_T17->setVisible(false);
  // Both nodes are paused together, so the particle is still at the blades when the cut goes on.
  kit::pauseRun({Scissors_T17, Cut_Particle_T17});
  runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                               // The chore may have been completed during the half second, and
                               // then neither the hint nor the stage may come back.
                               if (Chore_Complete) return;
                               Tap_Hint_T17();
                               Stage_T17 = tuglet::kPressWaitingT17;
                             })));
}

void chores_Tuglet::choresCall_17_1(int) {
  // The stage changes first, ahead of the closing flight, so that it no longer reads as kCutT17
  // while the scissors travel.
  Stage_T17 = tuglet::kDoneT17;
  kit::Loop_Sounds::stop(Cut_Sound_Id);
  AudioEngine::instance().stopAll();
  Cut_Page_T17->setPicture("cut_page_02_tg.png");
  toolEndParticle(Cut_Page_T17->position());
  // The snipping animation repeats forever and ends only by being stopped. This has to come before
  // the closing flight is started, or it would stop that too.
  Scissors_T17->stopAllActions();
  // The path leaves out the last leg's turn, so the scissors still have the angle set after leg
  // 14.
  Scissors_T17->setRotation(0);
  Cut_Particle_T17->setVisible(false);
  kit::playOnce("ToolsBack.mp3");
  Scissors_T17->runAction(Sequence::create(MoveTo::create(0.5f, {642, 94}), CallFunc::create([this] {
                                             toolGo(static_cast<float>(whichChores));
                                           })));
}
