// Letter gluing (process 10): the glue tube is dragged to the letter's left corner and then runs round the four
// edges by itself while the glue lines fill; then four taps on the paper fold the letter a stage each. The fourth
// tap completes the process. One row per glue line and per tap.
// Relies on the kit's sounds, and the frame's pick-up and flight home, busy one-shot, exit and completion.
#include <iterator>

#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

// Placement of one glue line: centre and rotation. Rows follow the tube's route: upper left, upper
// right, lower right, lower left.
struct Glue_Line {
  Vec2 at;
  float rotation;
};
constexpr Glue_Line kLines[] = {
    {{227.999237f, 679.661865f}, 45},
    {{547.199097f, 675.154907f}, 135},
    {{535.199097f, 350.64798f}, 225},
    {{221.999283f, 360.563416f}, 315},
};
// Build_Letter reads kLines[n - 1] for n up to kGlueLines, so a missing row would mean a read past
// the end of the table.
static_assert(std::size(kLines) == Zestrel::kGlueLines);

// Top, right, bottom and left corners, in travel order. The jump in Letter_Move supplies the
// starting point at the left corner, so four moves cover four edges.
constexpr Vec2 kCircuit[] = {
    {421.199188f, 841.915344f}, {737.998962f, 518.309875f}, {418.799164f, 196.507172f}, {95.999344f, 519.211243f}};

// One fold. A tap counts only in the waiting stage; folding holds for a second, then after takes
// over. The hint belongs to the tap that follows, which is why the last row has none.
struct Tap {
  int waiting, folding, after;
  const char* paper;  // null: the paper goes
  const char* letter;
  Vec2 sparkle;
  float sparkle_scale;
  Vec2 hint{};
  bool last = false;
};
// The rows form a chain: the after stage of one is the waiting stage of the next, so a new fold
// must be linked on both sides.
constexpr Tap kTaps[] = {
    {.waiting = kTap1WaitingP55, .folding = kFold1P55, .after = kTap2WaitingP55, .paper = "folding_paper_2gluezes.png",
     .letter = "letter_fix_1gluezes.png", .sparkle = {596.399048f, 523.718323f}, .sparkle_scale = 0.5f,
     .hint = {406.799164f, 268.619812f}},
    {.waiting = kTap2WaitingP55, .folding = kFold2P55, .after = kTap3WaitingP55, .paper = "folding_paper_3gluezes.png",
     .letter = "letter_fix_2gluezes.png", .sparkle = {387.599152f, 417.352173f}, .sparkle_scale = 0.5f,
     .hint = {208.799255f, 498.478882f}},
    {.waiting = kTap3WaitingP55, .folding = kFold3P55, .after = kTap4WaitingP55, .paper = "folding_paper_4gluezes.png",
     .letter = "letter_fix_3gluezes.png", .sparkle = {279.599243f, 518.309875f}, .sparkle_scale = 0.5f,
     .hint = {410.39917f, 704.901306f}},
    {.waiting = kTap4WaitingP55, .folding = kFold4P55, .after = kDoneP55, .paper = nullptr,
     .letter = "letter_fix_4gluezes.png", .sparkle = {383.999176f, 528.225342f}, .sparkle_scale = 1.0f, .last = true},
};

constexpr Vec2 kOff{2000, 2000};

}  // namespace

void Zestrel::Build_Letter(int k) {
  if (k != 10) return;
  Background->setPicture("letter_fix_bggluezes.png");
  Folding_Paper_P55 = kit::sprite("folding_paper_1gluezes.png", {384, 512});
  addChild(Folding_Paper_P55, 0);
  Letter_P55 = kit::sprite("letter_fix_1gluezes.png", {384, 512});
  // Stays hidden until the first tap, which sets its picture and shows it.
  Letter_P55->setVisible(false);
  addChild(Letter_P55, 0);
  for (int n = 1; n <= kGlueLines; ++n) {
    ProgressSprite* line = ProgressSprite::create(Sprite::create("glue_useglueeeezes.png"));
    line->setType(ProgressType::Bar);
    line->setMidpoint({1, 0});
    // Only the height grows, starting from the end at midpoint y 0. The rotation, 90 degrees more
    // per row, turns that growth along the tube's direction of travel.
    line->setBarChangeRate({0, 1});
    line->setPercentage(0);
    line->setPosition(kLines[n - 1].at);
    line->setRotation(kLines[n - 1].rotation);
    addChild(line, 16);
    Glue_Lines_P55[n] = line;
  }
}

void Zestrel::Build_Glue_Tube(int k) {
  if (k != 10) return;
  Glue_Tube_P55 = kit::sprite("gluegluezes.png", {1608.399048f, 82.028427f});
  // The point a fifth of the way in from the left edge, not the centre, is what follows the finger
  // and traces the corners.
  Glue_Tube_P55->setAnchorPoint({0.2f, 0.5f});
  addChild(Glue_Tube_P55, 0);
}

// Handles two kinds of touch by stage: picking up the tube, or tapping the paper once the glue is
// done. In a stage that matches neither, nothing happens.
void Zestrel::Letter_Pick_Up(int k) {
  const int stage = stageOf(k);
  if (stage == kWaitingP55) {
    Hold_Tool(k, Glue_Tube_P55, kGlueHeldP55);
    return;
  }
  for (const Tap& tap : kTaps) {
    if (tap.waiting != stage) continue;
    // A tap beside the paper leaves the stage and the hint as they are, so the child can try
    // again.
    if (!Folding_Paper_P55->boundingBox().containsPoint(Touch_Pos)) return;
    hand().HideHand();
    kit::playOnce("paper.mp3");
    kit::playOnce("button_touch.mp3");
    if (tap.paper)
      Folding_Paper_P55->setPicture(tap.paper);
    else
      Folding_Paper_P55->setVisible(false);
    Letter_P55->setPicture(tap.letter);
    Letter_P55->setVisible(true);
    // Capturing the row by reference is sound because kTaps has static lifetime and outlives the
    // delayed steps.
    kit::runTimedSteps(this, {{0.5f, [this, &tap] {
                                 hand().Particle(tap.sparkle, tap.sparkle_scale, 0.1f, "Gen_Par.plist");
                               }},
                              {1.0f, [this, k, &tap] { setStage(k, tap.after); }}});
    if (tap.last) {
      Chore_Complete = true;
      Praise_And_Popup(1.0f, false);
    } else {
      hand().Blink(tap.hint, 0, 0.7f, 1.0f, -1);
    }
    Busy_Flag = 1;
    setStage(k, tap.folding);
    Request_Touch_Manage(1.0f);
    return;
  }
}

// Drags the tube until the probe meets target 1, then hands over to timed actions. It tests no
// stage itself and moves the tube first, so it must be called only while the tube is held.
void Zestrel::Letter_Move(int k) {
  Glue_Tube_P55->setPosition(Touch_Pos);
  Probe_At_Touch();
  if (!Probe_Meets(1)) return;
  setStage(k, kGluingP55);
  // Moved far off so that the probe cannot meet it again and start a second run.
  Target_Probes[1]->setPosition(kOff);
  kit::playOnce("open_the_popup.mp3");
  // Four plays, at 1, 2, 3 and 4 s: one as the tube starts along each edge.
  schedule([this](float dt) { Glue_Sound(dt); }, "Glue_Sound", 1.0f, 3, 1.0f);
  // Six one-second moves: the jump to the left corner, four edges and the trip home, 6 s in all.
  std::vector<Action*> circuit{JumpTo::create(1.0f, {94.799332f, 515.605591f}, 100, 1)};
  for (Vec2 to : kCircuit) circuit.push_back(MoveTo::create(1.0f, to));
  circuit.push_back(MoveTo::create(1.0f, Tool_Home_Pos));
  Glue_Tube_P55->runAction(Sequence::create(circuit));
  for (int n = 1; n <= kGlueLines; ++n)
    Glue_Lines_P55[n]->runAction(
        Sequence::create(DelayTime::create(static_cast<float>(n)), ProgressTo::create(1.0f, 100)));
  // These times depend on the circuit: at 5 s the last line is full and can fade, at 6 s the tube
  // is home and the taps open. Changing a move's duration means changing them too.
  kit::runTimedSteps(this, {{5.0f,
                             [this] {
                               for (ProgressSprite* line : kit::oneBased(Glue_Lines_P55))
                                 line->runAction(FadeOut::create(2.0f));
                               hand().Particle({389.999146f, 527.323975f}, 1.0f, 0.0f, "Gen_Par.plist");
                             }},
                            {6.0f, [this, k] {
                               ToolOut(k);
                               setStage(k, kTap1WaitingP55);
                             }}});
  hand().Blink({635.998962f, 486.76059f}, 0, 7.0f, 1.0f, -1);
  Request_Touch_Manage(7.2f);
}

// Returning to kWaitingP55 lets Letter_Pick_Up take the tube again.
void Zestrel::Letter_Release(int k) { Send_Tool_Home(k, Glue_Tube_P55, kWaitingP55); }

void Zestrel::Glue_Sound(float) { kit::playOnce("glue.mp3"); }
