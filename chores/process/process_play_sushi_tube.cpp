// The play of the sushi and swim-tube chores, two multi-step machines with one touch block per stage.
// Chore 110: the knife is carried onto the roll, lands, and is tapped to cut; two cuts a roll, two rolls, the
// pieces jump onto the plate and a white flash brings the second roll. Chore 169: the hose is carried onto a
// tube, then the pump handle makes four strokes (up, down, up, down), three tubes. Relies on process_play.cpp
// (pick-up, release, completion core), the layers of the timed chores and the hint overlay.
#include <span>

#include "chores/kit/tool_travel.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_drag.h"
#include "chores/process/process_play_kit.h"
#include "chores/kit/layout.h"
#include "chores/process/process_layouts.h"
#include "chores/process/process_stages.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_stage;
using namespace process_play;

namespace {

// The idle hand of these chores always slides from one point to another without end.
struct Hint {
  Vec2 from, to;
};
void showHint(const Hint& hint) { hand().OneWayMove(hint.from, hint.to, 0, 0.0f, 1.0f, -1); }

// --- chore 110
constexpr Vec2 kKnifeHomeP110{55, 360};
constexpr Vec2 kKnifeHoldP110{0, 80};  // the knife above the finger
// The knife's opacity says which tap it takes: pick-up at home, or the cut once it lies on the roll.
constexpr uint8_t kKnifeFreeP110 = 255, kKnifeOnRollP110 = 254;
constexpr Hint kKnifeHintP110{{65, 160}, {370, 520}};
constexpr int kCutsPerRollP110 = 2;
constexpr int kPiecesP110 = 6;
constexpr int kRollsDoneP110 = 3;  // the count once all is cut

// A piece's jump onto its place on the plate, turning once.
Action* toPlate(int k) {
  return Spawn::create(JumpTo::create(0.5f, Piece_Pos_P110[k], 150, 1), RotateBy::create(0.5f, 360));
}

// --- chore 169
constexpr Vec2 kHoseHomeP169{505, 160};
constexpr Vec2 kHoseHoldP169{0, 100};
constexpr Hint kHoseHintP169{{690, 100}, {433, 521}};
constexpr Hint kPullUpP169{{695, 564}, {686, 787}};
constexpr Hint kPushDownP169{{686, 787}, {695, 564}};
constexpr int kTubesP169 = 3;
// The handle's rail; the bounds are tested one unit outside the values they set.
constexpr float kRailXP169 = 645;
constexpr float kRailBottomP169 = 578, kRailBottomTestP169 = 577;
constexpr float kRailTopP169 = 755, kRailTopTestP169 = 756;

// One pump stroke: its waiting and held stage, the grip point it starts from and the one it must reach
// (indices into Tube_Pos_P169), and the tube picture state it leaves (0: none; 3: the tube is full).
struct Stroke {
  int waiting, held;
  int from, to;
  int tube_state;
};
constexpr Stroke kStrokesP169[] = {
    {kStroke1WaitingP169, kStroke1HeldP169, 1, 2, 0},
    {kStroke2WaitingP169, kStroke2HeldP169, 2, 1, 2},
    {kStroke3WaitingP169, kStroke3HeldP169, 1, 2, 0},
    {kStroke4WaitingP169, kStroke4HeldP169, 2, 1, 3},
};
constexpr bool isUp(const Stroke& s) { return s.to == 2; }
constexpr const Hint& hintFor(const Stroke& s) { return isUp(s) ? kPullUpP169 : kPushDownP169; }
constexpr float railEnd(int point) { return point == 2 ? kRailTopP169 : kRailBottomP169; }

const Stroke* strokeAt(int stage) {
  for (const Stroke& s : kStrokesP169)
    if (s.waiting == stage || s.held == stage) return &s;
  return nullptr;
}

using P = Chores_Process;

// The knife rides above the finger while it lies free (not on the roll) and lands once it meets the probe over the
// roll, for a cut that exists: a counter indexes only what exists.
constexpr One_Carry kKnifeCarryP110{
    .drag = {.items = [](const P& p) { return std::span<Sprite* const>(&p.Knife_P110, 1); },
             .free = kit::Free_When::Always,
             .takes = [](const P& p, int) { return p.Knife_P110->opacity() == kKnifeFreeP110; },
             .offset = kKnifeHoldP110,
             .to_finger = false,
             .home = [](const P&, int) { return kKnifeHomeP110; },
             .reached = [](const P& p, int, const Sprite& knife) {
               return knife.boundingBox().intersectsRect(p.Tool_Probe->boundingBox()) && p.Done_Count >= 1 &&
                      p.Done_Count <= kCutsPerRollP110;
             },
             .picked = [](P&, int) { hand().HideHand(); }},
    .waiting = kWaitingP110,
    .held = kHeldP110,
    .rearm = [](P&) { showHint(kKnifeHintP110); }};

// The hose rides above the finger and lands once it meets the tube being filled.
constexpr One_Carry kHoseCarryP169{
    .drag = {.items = [](const P& p) { return std::span<Sprite* const>(&p.Pump_Hose_P169, 1); },
             .free = kit::Free_When::Always,
             .offset = kHoseHoldP169,
             .to_finger = false,
             .home = [](const P&, int) { return kHoseHomeP169; },
             .reached = [](const P& p, int, const Sprite& hose) {
               const int tube = p.Done_Count;
               return tube >= 1 && tube <= kTubesP169 &&
                      pictureRect(p, p.Tubes_P169[tube]).intersectsRect(hose.boundingBox());
             },
             .picked = [](P&, int) { hand().HideHand(); }},
    .waiting = kWaitingP169,
    .held = kHeldP169,
    .rearm = [](P&) { showHint(kHoseHintP169); }};

}  // namespace

// --- chore 110

void Chores_Process::Pick_Up_110(int) { carryPick(*this, kKnifeCarryP110); }

void Chores_Process::Knife_Move_110(int) {
  if (!carryMove(*this, kKnifeCarryP110)) return;
  const int cut = Done_Count;
  Stage = kKnifeLandedP110;
  Knife_P110->setOpacity(kKnifeOnRollP110);
  Intersects_Sound();
  Knife_P110->runAction(Sequence::create(JumpTo::create(1.0f, Cut_Pos_P110[cut], 100, 1), Unless_Complete([this] {
    hand().TapEffect(Knife_P110->position() + Vec2(45, -100), 0.0f, 1.0f, -1, 0);
    Busy_Flag = 0;
  })));
  // It bursts on the roll as the knife lands.
  hand().Particle(Tool_Probe->position(), 1.0f, 1.0f, "Gen_Par.plist");
}

void Chores_Process::Release_110(int) { carryRelease(*this, kKnifeCarryP110); }

void Chores_Process::Cut_110(int) {
  if (Knife_P110->opacity() != kKnifeOnRollP110 || !Knife_P110->boundingBox().containsPoint(Touch_Pos)) return;
  const int cut = Done_Count, piece = Piece_Index_P110;
  // The cut and the pieces it sends are checked against the tables before use: a counter is no safe index.
  if (cut < 1 || cut > kCutsPerRollP110 || piece < 1 || piece + cut - 1 > kPiecesP110) return;
  Busy_Flag = 1;  // the stage stays at the landed knife until the cut is over
  Knife_P110->setOpacity(kKnifeFreeP110);
  playOnce("button_touch.mp3");
  hand().HideHand();
  Knife_P110->runAction(Sequence::create(
      Spawn::create(MoveTo::create(0.5f, Cut_Pos_2_P110[cut]), sound("cutfood_Quasp.mp3")),
      CallFunc::create([this, cut, piece] { Cut_Roll_P110(cut, piece); }),
      Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, Tool_Home_Pos)), sound("ToolsBack.mp3")),
      CallFunc::create([this] { hand().Particle(Plate_P110->position(), 1.0f, 0.0f, "Gen_Par.plist"); }),
      DelayTime::create(0.5f), Unless_Complete([this] { After_Cut_P110(); })));
}

void Chores_Process::Cut_Roll_P110(int cut, int piece) {
  Sushi_Roll_P110->setPicture(kit::numbered("Sushi_%d_P110_QJ.png", cut + 1));
  Sushi_Pieces_P110[piece]->runAction(Sequence::create(Show::create(), toPlate(piece)));
  if (cut < kCutsPerRollP110) return;
  // The last cut takes the rest of the roll with the second piece; the roll waits whole, hidden, for the flash.
  Sushi_Pieces_P110[piece + 1]->runAction(Sequence::create(CallFunc::create([this] {
                                                              Sushi_Roll_P110->setVisible(false);
                                                              Sushi_Roll_P110->setPicture("Sushi_1_P110_QJ.png");
                                                            }),
                                                            Show::create(), toPlate(piece + 1)));
}

void Chores_Process::After_Cut_P110() {
  if (Done_Count < kCutsPerRollP110) {
    Done_Count = kCutsPerRollP110;
    showHint(kKnifeHintP110);
    Piece_Index_P110 += 1;
    Busy_Flag = 0;
    Stage = kWaitingP110;
    return;
  }
  if (Roll_Count_P110++ == 0) {
    Done_Count = 1;
    White_Flash->runAction(Sequence::create(FadeTo::create(0.5f, 255),
                                            CallFunc::create([this] { Sushi_Roll_P110->setVisible(true); }),
                                            DelayTime::create(0.2f), FadeTo::create(0.5f, 0), Unless_Complete([this] {
                                              showHint(kKnifeHintP110);
                                              Busy_Flag = 0;
                                              Stage = kWaitingP110;
                                              Piece_Index_P110 = 4;
                                            })));
    return;
  }
  Roll_Count_P110 = kRollsDoneP110;
  Chore_Complete = true;
  Knife_P110->runAction(Sequence::create(
      Spawn::create(EaseBackIn::create(MoveBy::create(1.0f, {-1000, 0})), sound("ToolCome.mp3")),
      CallFunc::create([this] { Complete_Chore(); })));
}

// --- chore 169

void Chores_Process::Pick_Up_169(int) { carryPick(*this, kHoseCarryP169); }

void Chores_Process::Hose_Move_169(int) {
  if (!carryMove(*this, kHoseCarryP169)) return;
  Stage = kStroke1WaitingP169;
  Pump_Hose_P169->runAction(Sequence::create(JumpTo::create(0.5f, Pump_Base_P169->position(), 100, 1),
                                             Hide::create(), Unless_Complete([this] {
                                               Pump_Base_P169->setVisible(true);
                                               Pump_Handle_P169->setVisible(true);
                                               Tool_Probe->setPosition(Tube_Pos_P169[2]);
                                               Second_Tool_Probe->setPosition(Tube_Pos_P169[1]);
                                               showHint(kPullUpP169);
                                               Busy_Flag = 0;
                                             })));
}

void Chores_Process::Release_169(int) { carryRelease(*this, kHoseCarryP169); }

void Chores_Process::Stroke_Pick_Up_169(int) {
  const Stroke* stroke = strokeAt(Stage);
  if (!stroke || !Second_Tool_Probe->boundingBox().containsPoint(Touch_Pos)) return;
  Pick_Up(stroke->held);
  hand().HideHand();
  Tool_Home_Pos = Tube_Pos_P169[stroke->from];
}

void Chores_Process::Stroke_Move_169(int) {
  const Stroke* stroke = strokeAt(Stage);
  if (!stroke) return;
  Vec2 at = Touch_Pos;
  at.x = kRailXP169;
  if (at.y < kRailBottomTestP169) at.y = kRailBottomP169;
  if (at.y > kRailTopTestP169) at.y = kRailTopP169;
  Pump_Handle_P169->setPosition(at);
  // The grip follows the finger off the rail: the finger, not the handle, must reach the goal.
  Second_Tool_Probe->setPosition(Touch_Pos);
  if (!Second_Tool_Probe->boundingBox().intersectsRect(Tool_Probe->boundingBox())) return;
  playOnce("air-pump.mp3");
  if (stroke->tube_state == 3) {
    Tube_Full_P169();
    return;
  }
  Stage = stroke->held + 1;
  Pump_Handle_P169->setPosition({kRailXP169, railEnd(stroke->to)});
  if (stroke->tube_state == 2 && Done_Count >= 1 && Done_Count <= kTubesP169)
    Tubes_P169[Done_Count]->setPicture(kit::numbered("Tube_%d_2_P169_QJ.png", Done_Count));
  // The next stroke starts where this one ended.
  Tool_Probe->setPosition(Tube_Pos_P169[stroke->from]);
  Second_Tool_Probe->setPosition(Tube_Pos_P169[stroke->to]);
  showHint(isUp(*stroke) ? kPushDownP169 : kPullUpP169);
  Busy_Flag = 0;
}

void Chores_Process::Stroke_Release_169(int) {
  const Stroke* stroke = strokeAt(Stage);
  if (!stroke) return;
  Stage = stroke->waiting;
  Pump_Handle_P169->runAction(MoveTo::create(0.5f, {kRailXP169, railEnd(stroke->from)}));
  kit::runToolMotion(Second_Tool_Probe,
                     Sequence::create(EaseBackInOut::create(MoveTo::create(0.5f, Tool_Home_Pos)),
                                      Unless_Complete([this, stroke] {
                                        showHint(hintFor(*stroke));
                                        Busy_Flag = 0;
                                      })));
}

void Chores_Process::Tube_Full_P169() {
  Stage = kDoneP169;
  Pump_Handle_P169->setPosition({kRailXP169, kRailBottomP169});
  const int tube = Done_Count;
  if (tube < 1 || tube > kTubesP169) return;
  Sprite* full = Tubes_P169[tube];
  full->setPicture(kit::numbered("Tube_%d_3_P169_QJ.png", tube));
  hand().Particle(full->position(), 1.0f, 0.0f, "All_tool_final_pa.plist");
  // The hose comes back out of the pump while the full tube drops away; the busy flag stays up.
  Pump_Hose_P169->runAction(Sequence::create(
      DelayTime::create(1.0f), CallFunc::create([this] {
        Pump_Base_P169->setVisible(false);
        Pump_Handle_P169->setVisible(false);
      }),
      Show::create(),
      Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, kHoseHomeP169)), sound("ToolsBack.mp3"))));
  full->runAction(Sequence::create(
      DelayTime::create(1.0f), Spawn::create(MoveBy::create(0.5f, {0, -1000}), sound("ToolCome.mp3")),
      Unless_Complete([this] {
        const int filled = Done_Count++;
        if (filled < kTubesP169) {
          Tubes_P169[Done_Count]->runAction(Sequence::create(
              Spawn::create(MoveBy::create(0.5f, {0, -1000}), sound("ToolCome.mp3")), Unless_Complete([this] {
                Splash_P169->resetSystem();
                playOnce("splash_on_water.mp3");
                showHint(kHoseHintP169);
                Busy_Flag = 0;
                Stage = kWaitingP169;
              })));
          return;
        }
        Chore_Complete = true;
        kit::toolExit(Pump_Hose_P169, {.then = [this] { Complete_Chore(); }});
      })));
}
