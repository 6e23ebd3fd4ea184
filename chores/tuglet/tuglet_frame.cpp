// The frame of the Tuglet chore scene: creation, the build order of init and the chore's arrival and departure.
#include <new>

#include "game/globals.h"
#include "game/screen.h"
#include "chores/kit/chore_screen.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "decoration/chore_routes.h"
#include "engine/actions/actions.h"
#include "engine/base/ref.h"

using namespace eng;
using tuglet::kParked;

// Null until it is set; the completion sequence tests it before each use.
coin_panal* chores_TugletCoin = nullptr;

namespace {

constexpr int kCoinPanelZ = 10;
constexpr float kHintHandZ = 20;
constexpr float kProbeZ = 1;
constexpr Vec2 kPanelAt{364, 988};

const Chore_Scene_Registration kRoute{"chores_Tuglet", &chores_Tuglet::createScene};

}  // namespace

Scene* chores_Tuglet::createScene() { return makeScreenScene<chores_Tuglet>("chores_Tuglet"); }

chores_Tuglet* chores_Tuglet::create() { return eng::createAutoreleased<chores_Tuglet>(); }

chores_Tuglet::~chores_Tuglet() = default;

void chores_Tuglet::onExit() {
  // A loop still running when the scene is left would play on over the next screen.
  Loops.stopAll();
  Layer::onExit();
}

// Returns a reference to the stage field that the row names, so shared code can read and write the
// stage without knowing the chore. With no row, No_Stage takes the writes instead.
int& chores_Tuglet::Stage() { return Row ? this->*(Row->stage) : No_Stage; }

// The pause after a step. The stage stays as the caller left it until the delay is over, then
// either the chore leaves or the next pick-up is allowed. Chore 137 waits 0.5 s after each key but
// 2.09 s after the last one.
void chores_Tuglet::Rearm_Or_Leave(float delay, bool last) {
  runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this, last] {
                               if (last) {
                                 toolGo(static_cast<float>(whichChores));
                               } else {
                                 Stage() = tuglet::kWaiting;
                               }
                             })));
}

// Tests the recorded touch and takes the node in one call. A miss changes nothing, so callers can
// simply return. A hit sets the stage and, through TapSound, also stops and parks the hint hand.
bool chores_Tuglet::Touch_On(Node* node, int stage) {
  if (!node->boundingBox().containsPoint(Touch_Pos)) return false;
  Stage() = stage;
  TapSound();
  return true;
}

Sprite* chores_Tuglet::Add_Sprite(const std::string& file, Vec2 at, int z) {
  Sprite* s = kit::sprite(file, at);
  addChild(s, z);
  return s;
}

// Packs the touch state for the kit's drag helpers. The taken callback does what Touch_On does
// after a hit, since here the kit makes the hit test.
kit::Drag_Frame chores_Tuglet::Drag_Touch() {
  return {.touch = Touch_Pos, .held = Dragged_Index, .home = Drag_Home, .taken = [this](int) {
            Stage() = tuglet::kHeld;
            TapSound();
          }};
}

ParticleSystem* chores_Tuglet::Add_Particles(const std::string& file, Vec2 at, int z) {
  ParticleSystem* p = kit::particles(file, at);
  addChild(p, z);
  return p;
}

// The order matters: the markers exist before the chore's build function, which may position them,
// and toolCome runs after it because it moves the tool built there.
bool chores_Tuglet::init() {
  if (!Layer::init()) return false;
  Loops.track(Rub_Sound_Id);
  Loops.track(Loop_Sound_Id);
  Loops.track(Shower_Sound_Id);
  Loops.track(Machine_Sound_Id);
  Loops.track(Fly_Sound_Id);
  Loops.track(Spray_Sound_Id);
  Loops.track(Pour_Sound_Id);
  Loops.track(Seed_Sound_Id);
  Loops.track(Cut_Sound_Id);

  kit::Open_Chore_Screen(this);

  // This scene drives its own hint hand: the coin panel alone is mounted.
  Overlays.mount(this, {.coin_z = kCoinPanelZ, .with_hand = false});

  // A fixed "0" before the number, also for three-digit chores: 011, 0136.
  Background = Add_Sprite(kit::numbered("process_0%d_bg_tg.png", whichChores), {384, 512});

  // The reference lets the loop fill the array itself. The markers are never drawn; their boxes
  // serve as targets, and scale 1 means not yet counted, which chore 150 relies on to find the
  // next patch.
  for (Sprite*& marker : Checkpoint_Markers) {
    marker = Sprite::create("CloseNormal.png");
    marker->setScaleX(1);
    marker->setVisible(false);
    marker->setGlobalZOrder(kProbeZ);
    addChild(marker, 0);
  }

  Row = tuglet::choreRow(whichChores);
  // Both the row and its build function may be absent; the scene then opens with only the shared
  // parts.
  if (Row && Row->build) (this->*(Row->build))(Row->chore);

  const kit::Progress_Nodes panel = kit::buildProgressPanel(this, {.at = kPanelAt, .z = 0});
  Progress_Back = panel.back;
  Progress_Bar = panel.bar;
  Progress_Box = panel.box;
  Percent_Label = panel.label;
  // The panel is built for every chore but stays at scale 0 until progressbar_Come opens it, which
  // Arrived does only for rows that ask for a panel.
  Progress_Back->setScale(0);

  Tool_Probe = Sprite::create("CloseNormal.png");
  Tool_Probe->setScale(1);
  Tool_Probe->setVisible(false);
  Tool_Probe->setGlobalZOrder(kProbeZ);
  addChild(Tool_Probe, 0);

  Hint_Hand = Sprite::create("hand_pointer.png");
  Hint_Hand->setScale(0);
  // The hand's position is a point near the top of its picture, centred, so a hint aims that point
  // at its target.
  Hint_Hand->setAnchorPoint({0.5f, 0.9f});
  Hint_Hand->setPosition(kParked);
  Hint_Hand->setOpacity(0);
  Hint_Hand->setGlobalZOrder(kHintHandZ);
  addChild(Hint_Hand, 0);

  // Counted from 1, like the rows of pieces and keys, so Hint_Arrows needs kArrowCount + 1 places.
  for (int k = 1; k <= tuglet::kArrowCount; ++k) {
    Sprite* arrow = kit::sprite("arrow.png", kParked);
    arrow->setVisible(false);
    arrow->setAnchorPoint({0.5f, 0});
    addChild(arrow, 0);
    Hint_Arrows[k] = arrow;
  }

  toolCome(static_cast<float>(whichChores));

  // A cancelled touch ends like a lifted one, so a held tool never stays in the hand; a second finger neither
  // takes a second tool nor moves the held one.
  kit::wireTouches(this, {.record = [this](kit::Touch_Phase phase, Touch* touch) { Record_Touch(phase, touch); },
                          .act = [this](kit::Touch_Phase phase) { Route_Touch(phase); },
                          .one_finger = true});
  return true;
}

// Does nothing unless the number matches the row. Each kind of arrival ends in Arrived, which
// opens the chore to touches.
void chores_Tuglet::toolCome(float chore) {
  if (!Row || static_cast<float>(Row->chore) != chore) return;
  switch (Row->arrival) {
    case tuglet::Arrival::Slide_In:
      kit::slideIn(this->*(Row->tool), [this] { Arrived(); },
                   {.by = {-1000, 0}, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = "MacroTool_Come.mp3"});
      break;
    case tuglet::Arrival::At_Once:
      runAction(CallFunc::create([this] { Arrived(); }));
      break;
    case tuglet::Arrival::Wait:
      if (Row->arrive) (this->*(Row->arrive))(Row->chore);
      runAction(Sequence::create(DelayTime::create(Row->wait), CallFunc::create([this] { Arrived(); })));
      break;
  }
}

// Reached only through toolCome, which has already checked Row. The stage is set last, once panel
// and hint are up.
void chores_Tuglet::Arrived() {
  if (Row->panel) progressbar_Come();
  if (Row->hint) (this->*(Row->hint))(Row->chore);
  Stage() = tuglet::kWaiting;
}

void chores_Tuglet::toolGo(float chore) {
  if (!Row || static_cast<float>(Row->chore) != chore) return;
  // Set before anything moves; Send_Home hands this flag to the kit with each flight home.
  Chore_Complete = true;
  if (Row->panel) progressbar_go();
  if (Row->depart) (this->*(Row->depart))(Row->chore);
  if (Row->departure == tuglet::Departure::At_Once) {
    ViewEndParticle(chore);
    return;
  }
  Sprite* tool = this->*(Row->tool);
  // A tool that its chore has hidden must be shown again, or the slide out would not be seen.
  if (Row->show_on_departure) tool->setVisible(true);
  const Vec2 by = Row->departure == tuglet::Departure::Slide_Down ? Vec2{0, -1000} : Vec2{1000, 0};
  // The arrival helper also serves for leaving, with the opposite offset or a downward one. The
  // completion sequence waits for the slide to end.
  kit::slideIn(tool, [this, chore] { ViewEndParticle(chore); },
               {.by = by, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = "MacroTool_Come.mp3"});
}

void chores_Tuglet::Fly_Home_Then_Go(Node* tool, Vec2 home) {
  kit::flyHome(tool, {.home = home, .ease = kit::Ease::None, .sound = nullptr},
               [this] { toolGo(static_cast<float>(whichChores)); });
}

void chores_Tuglet::Send_Home(Node* tool, Vec2 home, std::function<void()> at_home, bool rehint) {
  // Refers to the chore's own stage field, not to a local copy, so the callback can still write
  // through it when the flight ends.
  int& stage = Stage();
  stage = tuglet::kReturning;
  kit::sendHome(tool, {.home = home, .seconds = 0.5f, .ease = kit::Ease::None, .sound = "ToolsBack.mp3"},
                Chore_Complete, [this, &stage, rehint, at_home = std::move(at_home)] {
                  // The caller's clean-up comes first, then the hint, and the stage opens last, so
                  // the tool is fully reset before it can be picked up again.
                  if (at_home) at_home();
                  if (rehint && Row->hint) (this->*(Row->hint))(Row->chore);
                  stage = tuglet::kWaiting;
                });
}

// Moves the shared probe as well as measuring it. With an offset of {-10, -143}, a finger at (400,
// 600) puts it at (390, 457). The box is valid for that position only.
Rect chores_Tuglet::Probe_At(Vec2 offset) {
  Tool_Probe->setPosition(Touch_Pos + offset);
  return Tool_Probe->boundingBox();
}
