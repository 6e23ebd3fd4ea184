// The frame of the Morvask chore scene: creation, the set-up order of init, the arrival, pick-up, move dispatch
// and release that every chore shares (read from its row), the sparkle and the completion sequence.
#include <new>
#include <string>

#include "game/globals.h"
#include "game/screen.h"
#include "chores/kit/chore_screen.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/kit/touch_routes.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "decoration/chore_routes.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace morvask_stage;

// May be null: ViewCompleteParticle tests it before each use.
coin_panal* coin_Chores_Morvask = nullptr;
Hand_Indication* Hand_Chores_Morvask = nullptr;

namespace {

const Chore_Scene_Registration kRoute{"Chores_Morvask", &Chores_Morvask::createScene};

// Shared by the hint, the coin panel, the probes and the particles, so among these the order of
// adding decides what draws on top. The progress panel sits above them at 100.
constexpr int kOverlayZ = 10;
constexpr float kReturnSeconds = 0.2f;

// The chores use a probe for its bounding box, so the scale sets the size of the hit area: {5, 2}
// makes it five times as wide and twice as high.
Sprite* probeAt(Node* layer, Vec2 at, Vec2 scale) {
  Sprite* probe = kit::probe("CloseNormal.png");
  probe->setPosition(at);
  probe->setScale(scale.x, scale.y);
  layer->addChild(probe, kOverlayZ);
  return probe;
}

Sprite* marker(Node* layer) {
  Sprite* m = Sprite::create("CloseNormal.png");
  m->setScale(0.5f);
  m->setVisible(false);
  m->setTag(1);
  layer->addChild(m, 0);
  return m;
}

}  // namespace

Scene* Chores_Morvask::createScene() { return makeScreenScene<Chores_Morvask>("Chores_Morvask"); }

Chores_Morvask* Chores_Morvask::create() { return eng::createAutoreleased<Chores_Morvask>(); }

bool Chores_Morvask::init() {
  if (!Layer::init()) return false;
  kit::Open_Chore_Screen(this);

  // The hint overlay first, so that the coin panel draws above it at the same z-order.
  Overlays.mount(this, {.coin_z = kOverlayZ, .hand_z = kOverlayZ, .coin_first = false});
  Loops.track(Loop_Sound_Id);
  Loops.track(Rub_Sound_Id);

  // Hidden until Arrive shows it, with the row's own picture if the row names one. It goes in
  // before the builders run, so that sprites added later at z 0 draw over it.
  Background = kit::sprite("mirror_cleaning_bg_Morvask.png", {384, 512});
  Background->setVisible(false);
  addChild(Background, 0);

  // Every chore's sprites are built, not just those of the chore about to start. The probes, the
  // markers and the progress members are set further down, so a builder must not use them.
  for (const Chore_Row* row : chores())
    if (row->build) (this->*row->build)(*row);

  const kit::Progress_Nodes panel = kit::buildProgressPanel(
      this, {.back = "Back_Prosses_Prog_Morvask.png", .fill = "Fill_Prosses_Prog_Morvask.png", .at = {358, 967},
             .z = 100, .hidden = true});
  Progress_Back = panel.back;
  Progress_Bar = panel.bar;
  Progress_Box = panel.box;
  Percent_Label = panel.label;

  // These must exist before ToolCome below, because an arrive hook may use them at once: Arrive_64
  // moves and scales Tool_Probe.
  Tool_Probe = probeAt(this, {523, 563}, {1, 1});
  Second_Tool_Probe = probeAt(this, {491, 510}, {5, 2});
  Third_Tool_Probe = probeAt(this, {523, 563}, {1, 1});
  Fifth_Tool_Probe = probeAt(this, {176, 502}, {1.5f, 1.5f});
  Fourth_Tool_Probe = probeAt(this, {517, 502}, {1.5f, 1.5f});

  // Markers count from 1, and slot 0 is not filled here.
  for (int i = 1; i <= kMarkerCount; ++i) Checkpoint_Markers[i] = marker(this);
  for (int g = 1; g <= kMarkerGroups; ++g)
    for (int i = 1; i <= kGroupMarkers; ++i) Checkpoint_Marker_Groups[g][i] = marker(this);

  // The first chore of the scene gives index 0. A number outside the table starts no arrival, and
  // the background then stays hidden.
  const int index = whichChores - kFirstMorvaskChore;
  if (index >= 0 && index < static_cast<int>(std::size(Chore_Case_Table))) ToolCome(Chore_Case_Table[index]);

  // No gate: the handlers test Stage themselves, so each phase goes straight to its handler.
  kit::wireTouches(this, {.record = [this](kit::Touch_Phase phase, Touch* touch) {
                            // The handlers get no Event, so they must not rely on one. A cancelled
                            // touch comes in as Ended, which lets a held tool go home instead of
                            // staying stuck in its drag stage.
                            switch (phase) {
                              case kit::Touch_Phase::Began: onTouchBegan(touch, nullptr); break;
                              case kit::Touch_Phase::Moved: onTouchMoved(touch, nullptr); break;
                              case kit::Touch_Phase::Ended: onTouchEnded(touch, nullptr); break;
                            }
                          },
                          .claim_every_touch = true,
                          .cancel_as_ended = true});
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

void Chores_Morvask::onExit() {
  // The rain and the coffee machine must not play on over the next screen.
  Loops.stopAll();
  Layer::onExit();
}

// --- arrival -------------------------------------------------------------------------------------------------

void Chores_Morvask::ToolCome(float chore_case) {
  // A row with its own arrival_case wins over the table. Zero means the row has none, so it is
  // skipped even when chore_case is 0.
  for (const Chore_Row* row : chores())
    if (row->arrival_case != 0 && row->arrival_case == chore_case) return Arrive(*row);
  for (std::size_t i = 0; i < std::size(Chore_Case_Table); ++i) {
    // The position in the table gives the chore number, the reverse of the subtraction in init.
    // The comparison is exact and the first match ends the search, so a value listed twice leads
    // to the earlier chore.
    if (Chore_Case_Table[i] != chore_case) continue;
    if (const Chore_Row* row = choreRow(kFirstMorvaskChore + static_cast<int>(i))) Arrive(*row);
    return;
  }
}

void Chores_Morvask::Arrive(const Chore_Row& row) {
  // Cleared before the arrive hook and before any touch can count an item.
  Done_Count = 0;
  if (row.background) Background->setPicture(row.background);
  Background->setVisible(true);
  if (row.arrive) (this->*row.arrive)(row);

  // Copied so that the callbacks, which run later, hold a plain number and not a reference to the
  // row.
  const int waiting = row.waiting;
  // Touches find the row only once Stage is its waiting value: after the slide, after the delay,
  // or at once for 0. Any other value leaves Stage untouched. A row that slides in must have a
  // tool, whereas chore 82 has none and uses 0.
  if (row.arrival_wait == kSlidesIn) {
    Sprite* tool = this->*row.tool;
    tool->setVisible(true);
    kit::slideIn(tool, [this, waiting] { Stage = waiting; },
                 {.by = row.slide_by, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = "MacroTool_Come.mp3"});
  } else if (row.arrival_wait > 0) {
    runAction(Sequence::create(DelayTime::create(row.arrival_wait), CallFunc::create([this, waiting] {
      Stage = waiting;
    })));
  } else if (row.arrival_wait == 0) {
    Stage = waiting;
  }

  const Hint& h = row.arrival_hint;
  if (row.arrival_hint_none) return;
  if (row.tap_hint)
    Overlays.hand().TapEffect(h.from, h.delay, 1.0f, -1, 0);
  else
    Overlays.hand().OneWayMove(h.from, h.to, 0, h.delay, 1.0f, -1);
}

// --- touches -------------------------------------------------------------------------------------------------

bool Chores_Morvask::onTouchBegan(Touch* touch, Event*) {
  // Stored before the stage test, because the tap, pick-up and drag handlers read it. The return
  // value does not matter here: the lambda in init drops it and every touch is claimed there.
  Touch_Pos = convertToNodeSpace(touch->location());
  if (Stage > kLastWaiting) return true;
  const Chore_Row* row = rowWaitingAt(Stage);
  if (!row) return true;
  // The order matters: a row with items may have a null tool, as chore 82 does, and Pick_Up would
  // go through that pointer.
  if (row->tapped)
    (this->*row->tapped)(*row);
  else if (row->items)
    Drag_Pick_Up(*row);
  else
    Pick_Up(*row);
  return true;
}

void Chores_Morvask::Pick_Up(const Chore_Row& row) {
  // The touch is tested against the tool, but the sprite that moves is held(row), which may be a
  // different one.
  if (!(this->*row.tool)->boundingBox().containsPoint(Touch_Pos)) return;
  Stage = row.drag;
  kit::playOnce("touch_.mp3");
  Overlays.hand().HideHand();
  if (row.shows_panel) Progress_Back->setVisible(true);
  held(row)->setPosition(Touch_Pos);
  // Set before the picked hook, so the hook can replace the home or the position. Pick_Up_64 does
  // the latter: a touch at (645, 213) puts the knife at (625, 263).
  Tool_Home_Pos = row.home;
  if (row.picked) (this->*row.picked)(row);
}

void Chores_Morvask::onTouchMoved(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  // Unlike Touch_Pos, these two stay in the touch's own coordinates and are not converted to the
  // layer's space.
  Cur_Touch_Pos = touch->location();
  Prev_Touch_Pos = touch->previousLocation();
  // A held row's step comes first; the moved hook serves a row that reacts to the finger while
  // still waiting.
  if (const Chore_Row* row = rowHeldAt(Stage); row && row->step)
    (this->*row->step)(*row);
  else if (const Chore_Row* waiting = rowWaitingAt(Stage); waiting && waiting->moved)
    (this->*waiting->moved)(*waiting);
}

void Chores_Morvask::onTouchEnded(Touch* touch, Event*) {
  Touch_Pos = convertToNodeSpace(touch->location());
  if (const Chore_Row* row = rowHeldAt(Stage)) Release(*row);
}

void Chores_Morvask::Release(const Chore_Row& row) {
  // Locked first, so that no touch picks anything up while the item travels back; the callback in
  // Send_Home opens the stage again.
  Stage = kLocked;
  AudioEngine& audio = AudioEngine::instance();
  switch (row.release_sound) {
    case Release_Sound::Loop: kit::Loop_Sounds::stop(Loop_Sound_Id); break;
    case Release_Sound::Rub: kit::Loop_Sounds::stop(Rub_Sound_Id); break;
    case Release_Sound::All: audio.stopAll(); break;
    case Release_Sound::All_Then_Loop:
      audio.stopAll();
      kit::Loop_Sounds::stop(Loop_Sound_Id);
      break;
  }
  // Played after the switch, since stopAll would cut it off.
  kit::playOnce("ToolsBack.mp3");
  // The released hook runs before the way home and the hint after it. Dragged_Index has to last
  // through all three: Release_79 and Rehint_79 both read it.
  if (row.released) (this->*row.released)(row);
  if (row.send_back)
    (this->*row.send_back)(row);
  else if (row.items)
    Drag_Release(row);
  else
    Send_Home(row);
  const Hint& h = row.release_hint;
  // A rehint hook replaces the fixed hint entirely and may show nothing, as Rehint_82 does once
  // the fifth fruit is hidden.
  if (row.rehint)
    (this->*row.rehint)(row);
  else if (!row.release_hint_none)
    Overlays.hand().OneWayMove(h.from, h.to, 0, h.delay, 1.0f, -1);
}

void Chores_Morvask::Send_Home(const Chore_Row& row) {
  const int waiting = row.waiting;
  // The home is the one stored at pick-up, not row.home, so a change made by a hook during the
  // drag counts.
  kit::sendHome(held(row),
                {.home = Tool_Home_Pos, .rest = row.rest, .seconds = kReturnSeconds, .ease = kit::Ease::None,
                 .sound = nullptr},
                Chore_Complete, [this, waiting] { Stage = waiting; });
}

// A row with neither held nor tool must not get here; chore 82 avoids it through its items.
Sprite* Chores_Morvask::held(const Chore_Row& row) const { return this->*(row.held ? row.held : row.tool); }

// --- ends ----------------------------------------------------------------------------------------------------

void Chores_Morvask::Complete_Bar() {
  Chore_Complete = true;
  // Set outright because the shares need not add up: six cuts of 16.666 make only 99.996.
  Progress_Bar->setPercentage(100);
  Percent_Label->setString("100%");
}

void Chores_Morvask::Tool_Departure(Node* tool, float home_seconds, bool eased_home, float wait_before_end) {
  // The completion starts from the last step of this exit, so a caller must not also call
  // ViewCompleteParticle.
  kit::toolExit(tool, {.home = Tool_Home_Pos,
                       .home_seconds = home_seconds,
                       .home_ease = eased_home ? kit::Ease::Back_In_Out : kit::Ease::None,
                       .home_sound = nullptr,
                       .home_wait = 0,
                       .away = {1000, 0},
                       .away_seconds = 1.0f,
                       .away_sound = "MacroTool_Come.mp3",
                       .then = [this] { ViewCompleteParticle(0); },
                       .away_ease = kit::Ease::Back_In_Out,
                       .away_wait = wait_before_end});
}

void Chores_Morvask::ToolEnd(Vec2 position) {
  const int a = randomInt(1, 10);
  const int b = randomInt(1, 10);
  // One number picks both the sparkle and its magical sound, so 3 gives ToolEnd_S_3 with
  // magical_sound_3; the praise is drawn separately. Last_Sparkle keeps only the newest, while the
  // layer holds each one as a child.
  Last_Sparkle = kit::particles(kit::numbered("ToolEnd_S_%d.plist", b), position);
  addChild(Last_Sparkle, kOverlayZ);
  kit::playOnce(kit::numbered("appreciation_sound_%d.mp3", a).c_str());
  kit::playOnce(kit::numbered("magical_sound_%d.mp3", b).c_str());
}

void Chores_Morvask::ViewCompleteParticle(float) {
  if (coin_Chores_Morvask) coin_Chores_Morvask->ViewCompleteText();
  struct End_Burst {
    const char* file;
    Vec2 at;
  };
  static constexpr End_Burst kBursts[] = {{"okicon.plist", {493, 320}},
                                          {"effect_juqing01_star01.plist", {512, 512}},
                                          {"effect_juqing03_star01.plist", {377, 427}}};
  // The extra one is slot 0, which the loop below skips: three bursts fill slots 1 to 3 of four.
  static_assert(std::size(kBursts) + 1 == sizeof(Chores_Morvask::End_Particle) / sizeof(ParticleSystem*));
  kit::runTimedSteps(this, {{1.5f,
                             [this] {
                               for (std::size_t i = 0; i < std::size(kBursts); ++i) {
                                 ParticleSystem* p = kit::particles(kBursts[i].file, kBursts[i].at);
                                 p->setDuration(1.0f);
                                 addChild(p, kOverlayZ);
                                 End_Particle[i + 1] = p;
                               }
                               kit::playOnce("Claping.mp3");
                               kit::playOnce("cheer.mp3");
                               Progress_Bar->setPercentage(100);
                               Percent_Label->setString("100%");
                               Progress_Back->setVisible(false);
                               Percent_Label->setString("0%");
                             }},
                            {2.5f, [] {
                               // Tested again because this runs later and reads the global afresh,
                               // not a captured copy.
                               if (coin_Chores_Morvask) coin_Chores_Morvask->CoinPopupOpen();
                             }}});
}
