// The counted chores of the Plinder scene: 133 (pump strokes), 157 (drill hits on five stones, through its rub row
// in plinder_rub.cpp), 161 (five pieces fished out of a pool, carried by the kit) and 166 (coins caught in a
// piggy bank). Progress comes in whole events, not a fade.
// Relies on the frame's completion steps and the kit's progress and sound pieces.
#include <cstdio>
#include <string>

#include <algorithm>
#include <iterator>
#include <span>
#include <tuple>

#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_build.h"
#include "chores/plinder/plinder_rub.h"
#include "engine/actions/actions.h"
#include "engine/actions/animate.h"
#include "engine/base/random.h"

using namespace eng;
using namespace plinder_tag;
using namespace plinder;

namespace {

// Runs four chores whose progress moves in steps. Each build function fills the chore's P() entry
// with sprites, and the process functions read Touch_Pos, place the tool and test a probe's box
// against the targets. A hit raises Done_Count or the bar, and the last one marks the chore
// complete and queues the closing steps. The endings must run once only, so the counting chores
// then move Done_Count off its target and the piggy bank changes its opacity. Tags, opacity and
// rotation double as state, so a change to any of them can reopen or block a chore.
void writeFull(Label* label) { label->setString("100%"); }

}  // namespace

// --- 133, the pump

void Chores_Plinder::Build_Pump(int chore) {
  // Sprites given n.layer follow the chore's layer, while the handle and pump base belong to the
  // scene itself and stay hidden until Open_P133.
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Process_013_bg_plinder.png", kCentre);
  picture(n.layer, "punp_paip_plinder.png", {406, 189});
  Ball_P133 = picture(n.layer, "ball_01_plinder.png", {327, 203});
  n.tool = picture(this, "pump_change2_plinder.png", {658, 438});
  // The anchor sits near the top of the picture, so the handle heights used in chores_133_process
  // refer to that point and not to the middle.
  n.tool->setAnchorPoint({0.5f, 0.9f});
  n.tool->setVisible(false);
  Pump_Base_P133 = picture(this, "pump_part_01_plinder.png", {620, 248});
  Pump_Base_P133->setVisible(false);
  picture(n.layer, "grass_top_plinder.png", {376, 64});
  Arrow_P133 = picture(n.layer, "arrow_pump_plinder.png", {597, 284});
}

void Chores_Plinder::Open_P133(int) {
  P(133).tool->setVisible(true);
  Pump_Base_P133->setVisible(true);
}

// Rotation serves as the done mark: chores_133_process turns the handle to 1 degree at the end,
// and from then on it is refused.
bool Chores_Plinder::Takes_P133(int) { return P(133).tool->rotation() == 0; }

// The probe stands still here as the contact point at the bottom of the stroke; the marker that
// moves with the handle comes down to it.
void Chores_Plinder::Pick_Up_133(int) {
  Tool_Probe->setPosition(662, 403);
  Tool_Probe->setScale(1.0f);
}

// A stroke is a full lift followed by a full push. A touch at y 700 is held to 618 and arms the
// pump; a later touch at y 400 puts the handle at 438 and the marker at 404, which meets the probe
// at 403 and counts 20 percent. Without the arming, resting at the bottom would count on every
// call.
void Chores_Plinder::chores_133_process() {
  Sprite* handle = P(133).tool;
  Sprite* marker = Checkpoint_Markers[1];
  marker->setScale(1.0f);
  handle->setPosition(658, Touch_Pos.y);
  marker->setPosition(659, Touch_Pos.y);
  if (Touch_Pos.y < 438) {
    handle->setPosition(658, 438);
    marker->setPosition(659, 404);
  }
  if (Touch_Pos.y > 618) {
    handle->setPosition(658, 618);
    marker->setPosition(659, 629);
  }
  if (handle->position().y >= 618) Pump_Armed_P133 = true;
  if (!Pump_Armed_P133 || !marker->boundingBox().intersectsRect(Tool_Probe->boundingBox())) return;

  kit::addProgress(Progress_Bar, Percent_Label, 20);
  ++Done_Count;
  Pump_Armed_P133 = false;
  kit::playOnce("airPump.mp3");
  // The picture number runs one ahead of the count, so the first stroke shows ball_02_plinder.png.
  if (kit::inRange(Done_Count, 5)) Ball_P133->setPicture(numbered("ball_0%d_plinder.png", Done_Count + 1));
  if (Done_Count < 5) handle->setTag(kArriving);
  // Ready again 0.2 s later; after the fifth stroke the chore's end value stays.
  handle->runAction(Sequence::create(DelayTime::create(0.2f),
                                     kit::unlessComplete(Chore_Complete, [handle] { handle->setTag(kReady); })));
  if (Done_Count != 5) return;
  Mark_Complete();
  Arrow_P133->setVisible(false);
  // Leaving 5 behind keeps the ending from running again on a later call.
  Done_Count = 100;
  handle->setTag(kFilled);
  Progress_Bar->setPercentage(100);
  writeFull(Percent_Label);
  Progress_Go();
  handle->setRotation(1.0f);
  kit::runTimedSteps(this, {{0.1f, [this] { ViewComplete(0); }}});
}

// A lift does not carry over to the next hold: the handle has to reach the top again before a push
// counts.
void Chores_Plinder::Release_133() { Pump_Armed_P133 = false; }

// --- 157, the drill

void Chores_Plinder::Build_Drill(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Stone_Bg_Plinder.png", kCentre);
  for (Vec2 at : {Vec2{395, 119}, Vec2{197, 406}, Vec2{211, 829}, Vec2{626, 772}, Vec2{598, 411}})
    n.targets.push_back(picture(n.layer, "Stone_use_plinder.png", at));
  // Two sprites stand for one drill: this thumb rests at home and carries the state tag, and
  // tool_use is the one that moves and drills.
  n.tool = picture(this, "Stone_Broken_Thumb_plinder.png", {1680, 103});
  n.tool->setScale(2);
  n.tool->setTag(kArriving);
  n.tool_use = picture(this, "Stone_Broken_1_plinder.png", {1680, 103});
  n.tool_use->setVisible(false);
  n.particle = ParticleSystem::create("Driller_Dust.plist");
  n.particle->setPosition(45, 15);
  n.particle->setScale(1);
  // The dust never runs out by itself, so it is switched on and off by visibility.
  n.particle->setDuration(ParticleSystem::kDurationInfinite);
  n.particle->setVisible(false);
  n.tool_use->addChild(n.particle, -1);
}

// Swaps the thumb for the working drill, which starts from home wherever it was last left.
void Chores_Plinder::In_Use_Pick_Up(int chore) {
  Chore_Nodes& n = P(chore);
  n.tool->setVisible(false);
  n.tool_use->setPosition(Tool_Home_Pos);
  n.tool_use->setVisible(true);
}

namespace plinder {

// Opacity is the broken mark: drillStone sets 254, which looks the same as 255 but closes the
// stone to further hits.
bool drillable(const Chores_Plinder&, const Sprite* stone) { return stone->opacity() == 255; }

// The drill runs its animation from the first hit of each hold.
void startDrill(Chores_Plinder& c, int) {
  // Without this guard each hit would stack another endless animation on the drill. Release_157
  // clears the flag so that the next hold can start it again.
  if (c.Drill_Running_P157 != 0) return;
  c.Drill_Running_P157 = 1;
  c.P(157).tool_use->runAction(
      RepeatForever::create(Animate::create({"Stone_Broken_2_plinder.png", "Stone_Broken_1_plinder.png"}, 0.2f)));
}

// A stone cracks further at these counts of hits and breaks at the last.
void drillStone(Chores_Plinder& c, int k) {
  // The stone's own tag is its hit counter, and k counts from 1. The hit that brings the tag to 30
  // shows the first crack; the one that brings it to 200 breaks the stone, and the tag then moves
  // on to 201, the finished value.
  struct Crack {
    int hits;
    const char* picture;
  };
  // The counts are matched exactly, which works because a hit adds one; a larger step could jump
  // over a crack.
  constexpr Crack kCracks[] = {{30, "Stone_1_plinder.png"}, {60, "Stone_2_plinder.png"}, {150, "Stone_3_plinder.png"}};
  constexpr int kBreaksAt = 200;
  static_assert(kBreaksAt + 1 == kStoneFinished);
  Chore_Nodes& n = c.P(157);
  Sprite* stone = n.targets[static_cast<std::size_t>(k) - 1];
  stone->setTag(stone->tag() + 1);
  for (const Crack& crack : kCracks)
    if (stone->tag() == crack.hits) stone->setPicture(crack.picture);
  if (stone->tag() == kBreaksAt) {
    stone->setOpacity(254);
    stone->setPicture("Stone_4_plinder.png");
    c.ToolEnd(stone->position());
    stone->setTag(kStoneFinished);
    stone->runAction(jelly());
    ++c.Done_Count;
  }
  // The bar clamps at 100, so the float sum does reach it before the fifth stone finishes.
  if (c.Done_Count != 5 || c.Progress_Bar->percentage() != 100) return;
  n.tool->setTag(kFinished);
  c.Done_Count = 100;
  n.particle->setVisible(false);
  n.background->stopAllActions();
  // The animation is stopped before the flight home begins, since stopping all actions afterwards
  // would cancel the flight as well.
  n.tool_use->stopAllActions();
  kit::flyHome(n.tool_use, {.home = c.Tool_Home_Pos, .ease = kit::Ease::None, .sound = nullptr, .hide_at_home = true});
  n.tool->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
  // The drill's sound plays out.
  c.Complete_Chore({.stop_sound = false});
}

}  // namespace plinder

// Stops the drill's animation and clears its flag together; if only one were done, the next hold
// would either not animate or animate twice.
void Chores_Plinder::Release_157() {
  P(157).tool_use->stopAllActions();
  Drill_Running_P157 = 0;
  // The thumb shows as the drill hides at home, and is ready 0.5 s after that.
  P(157).tool->runAction(Sequence::create(DelayTime::create(0.5f), Show::create()));
}

// --- 161, the net

void Chores_Plinder::Build_Net(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "pool_bg_plinder.png", kCentre);
  n.tool = picture(this, "Net_thumb_plinder.png", {1704, 121});
  n.tool->setScale(1.5f);
  n.tool_use = picture(this, "Net_1_plinder.png", {704, 121});
  n.tool_use->setVisible(false);
  // Positions inside the net are measured from this point in the net's own space: the first caught
  // piece sits at (81 + 5, 197 - 80) = (86, 117).
  const Vec2 front{81, 197};
  picture(n.tool_use, "Net_2_plinder.png", front, 1);
  constexpr Vec2 floating[] = {{351, 741}, {401, 435}, {555, 301}, {235, 409}, {493, 568}};
  constexpr Vec2 inNet[] = {{5, -80}, {0, -80}, {-10, -120}, {20, -90}, {-20, -100}};
  // Slot 0 of the array is unused, so that a piece's number is also its index.
  static_assert(std::size(floating) + 1 == std::tuple_size_v<decltype(Caught_Dust_P161)>);
  for (int k = 1; k <= 5; ++k) {
    const Vec2 at = floating[k - 1];
    Sprite* piece = picture(n.layer, numbered("pool_Dust_%d_plinder.png", k), at);
    piece->runAction(RepeatForever::create(Sequence::create(jelly(), DelayTime::create(1.0f))));
    // The drift targets are absolute, so a piece stays within 40 across and 20 up of its start
    // however long it floats. The delay is part of the loop and differs by piece: the first
    // repeats every 12.4 s and the fifth every 14 s, which keeps them out of step.
    piece->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.4f * static_cast<float>(k)), MoveTo::create(5, {at.x, at.y + 20}),
        MoveTo::create(4, {at.x + 40, at.y}), MoveTo::create(3, {at.x - 40, at.y}))));
    n.targets.push_back(piece);
  }
  for (int k = 1; k <= 5; ++k) {
    Sprite* caught = picture(n.tool_use, numbered("pool_Dust_%d_plinder.png", k), front + inNet[k - 1]);
    caught->setVisible(false);
    Caught_Dust_P161[static_cast<std::size_t>(k)] = caught;
  }
}

void Chores_Plinder::chores_161_process() {
  Chore_Nodes& n = P(161);
  Tool_Probe->setScale(2.0f);
  // One piece a move: the first still floating under the net's probe. The pieces bob and jelly, so their boxes
  // as they stand now are what the probe meets.
  if (const int k = kit::carryStep(*this, n.tool_use, Tool_Probe, Touch_Pos, n.targets,
                                   {.tool_offset = {50, -150}, .probe_offset = {-60, -269},
                                    .area = kit::Hit_Area::Scene_Box, .taken = kit::Mark::Taken})) {
    // k counts from 1, and 0 means nothing was caught. Piece 3 is n.targets[2] but
    // Caught_Dust_P161[3].
    const std::size_t i = static_cast<std::size_t>(k) - 1;
    Sprite* piece = n.targets[i];
    ++Done_Count;
    // The drift has to stop first, or its next move would bring the piece back from where it is
    // parked.
    piece->stopAllActions();
    piece->runAction(Sequence::create(Spawn::create(Hide::create(), kit::soundStep("bubble_pop.mp3")),
                                      Place::create(kParked)));
    Sprite* caught = Caught_Dust_P161[i + 1];
    caught->setVisible(true);
    caught->runAction(jelly(0.95f, 1.01f, 0.99f));
    kit::addProgress(Progress_Bar, Percent_Label, 20);
    // The probe's position is read when the 0.6 s are over, so the sparkle appears where the net
    // is by then and not where the catch was made.
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([this] { ToolEnd(Tool_Probe->position()); })));
  }
  if (Done_Count != 5) return;
  Mark_Complete();
  Done_Count = 100;
  n.tool->setTag(kArriving);
  kit::flyHome(n.tool_use, {.home = Tool_Home_Pos, .ease = kit::Ease::None, .sound = nullptr});
  Progress_Bar->setPercentage(100);
  writeFull(Percent_Label);
  Progress_Go();
  Tool_Out_Flag = 1;
  kit::runTimedSteps(this, {{0.6f, [this] { ToolOut(0); }}, {1.0f, [this] { ViewComplete(0); }}});
}

// --- 166, the piggy bank

void Chores_Plinder::Build_Piggy(int chore) {
  Chore_Nodes& n = P(chore);
  n.background = picture(n.layer, "Piggybank_Bg_plinder.png", kCentre);
  n.tool = picture(n.layer, "Piggybank_1_plinder.png", {1592, 213});
  n.tool->setTag(kArriving);
  Piggy_Front_P166 = picture(n.tool, "piggy_Frnt.png", {166.799011f, 146.23259f});
  for (std::size_t k = 1; k < Coins_P166.size(); ++k) {
    const float x = static_cast<float>(randomInt(119, 670));
    Sprite* coin = picture(this, "Coin_plinder.png", {x, 1073}, 1);
    // Coins are hidden by opacity until Open_P166, because the falling loop, already running,
    // keeps switching visibility with Show and Hide.
    coin->setOpacity(0);
    // A coin keeps the x drawn at build and returns to the top while hidden. The wait is repeated
    // in every round, so coin 1 comes round every 3.9 s and coin 5 every 7.1 s.
    coin->runAction(RepeatForever::create(Sequence::create(
        DelayTime::create(0.8f * static_cast<float>(k)), Show::create(), MoveTo::create(3, {x, 73}), Hide::create(),
        MoveTo::create(0.1f, {x, 1073}))));
    Coins_P166[k] = coin;
  }
  Catch_Probe_P166 = picture(this, "CloseSelected.png", {189, 362}, 1000);
  Catch_Probe_P166->setScale(1.2f);
  Catch_Probe_P166->setVisible(false);
}

void Chores_Plinder::Open_P166(int) {
  for (std::size_t k = 1; k < Coins_P166.size(); ++k) Coins_P166[k]->setOpacity(255);
}

// Full opacity means the bank is still in play; the ending lowers it to 254.
bool Chores_Plinder::Takes_P166(int) { return P(166).tool->opacity() == 255; }

void Chores_Plinder::chores_166_process() {
  Sprite* bank = P(166).tool;
  if (bank->opacity() != 255) return;
  // The bank keeps its row and the probe its own; a caught coin hides as the bank's pause ends, so it counts once.
  const Vec2 along{std::clamp(Touch_Pos.x, 172.0f, 592.0f), bank->position().y};
  // The offset cancels the bank's height: with the bank at y 213 and the probe at 362 it is 149,
  // and 213 + 149 puts the probe back at 362. Only x follows the finger.
  const kit::Carry catcher{.probe_offset = {0, Catch_Probe_P166->position().y - along.y},
                           .area = kit::Hit_Area::Scene_Box, .open = kit::shown};
  // Dropping the unused slot 0 makes coins[k - 1] the same sprite as Coins_P166[k].
  const std::span<Sprite* const> coins = std::span(Coins_P166).subspan(1);
  kit::carryEvery(*this, bank, Catch_Probe_P166, along, coins, catcher, [&](int k) {
    Sprite* coin = coins[static_cast<std::size_t>(k - 1)];
    Piggy_Front_P166->setLocalZOrder(2);
    // Ends the falling loop for good, so a caught coin is not shown again at the top.
    coin->stopAllActions();
    coin->setPosition(bank->position() + Vec2{17, 136});
    runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this, coin] { Coin_Pl(coin->position()); })));
    // The bank is out of hand for 0.1 s after a catch.
    bank->setTag(kPlaced);
    coin->runAction(Sequence::create(MoveBy::create(0.1f, {0, -10}), Hide::create()));
    kit::playOnce("collectcoin.mp3");
    // Ten catches fill the bar, and the bar alone decides the ending here; Done_Count is not used.
    kit::addProgress(Progress_Bar, Percent_Label, 10);
    bank->runAction(jelly());
    Sprite* front = Piggy_Front_P166;
    // Back in hand 0.1 s later, unless that catch ended the chore.
    bank->runAction(Sequence::create(DelayTime::create(0.1f), kit::unlessComplete(Chore_Complete, [bank, front] {
                                                               bank->setTag(kInHand);
                                                               front->setLocalZOrder(0);
                                                             })));
  });
  if (Progress_Bar->percentage() != 100) return;
  Mark_Complete();
  bank->setTag(kFilled);
  // Closes the test at the top of this function. The bar still reads 100 until Progress_Go empties
  // it 0.2 s later, so without this another move would complete the chore a second time.
  bank->setOpacity(254);
  Progress_Go();
  Tool_Out_Flag = 1;
  kit::runTimedSteps(this, {{0.1f, [this] { ToolOut(0); }}, {1.0f, [this] { ViewComplete(0); }}});
}
