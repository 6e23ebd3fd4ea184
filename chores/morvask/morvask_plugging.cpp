// The plugging chores of the Morvask scene: 67, four charging cables pushed up into their phones, which then show
// a charging animation; 73, a battery dragged into a camera's open compartment. The held item moves to a fixed
// target; reaching it plugs it in.
#include "chores/kit/completion.h"
#include "chores/kit/drag_row.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/morvask/morvask_rows.h"
#include "chores/morvask/morvask_stages.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace morvask_stage;

namespace {

using M = Chores_Morvask;

struct Phone_Row {
  Vec2 phone, icon, cable, socket, plug;
};
constexpr Phone_Row kPhones[] = {
    {{98, 515}, {82, 514}, {93, -925}, {89, 338}, {93, 270}},
    {{310, 521}, {308, 514}, {305, -925}, {302, 331}, {303, 268}},
    {{512, 515}, {507, 505}, {509, -925}, {503, 347}, {509, 283}},
    {{687, 509}, {687, 504}, {693, -925}, {685, 358}, {693, 292}},
};
constexpr int kPhoneCount = static_cast<int>(std::size(kPhones));
static_assert(kPhoneCount + 1 == sizeof(Chores_Morvask::Cables_M67) / sizeof(Sprite*));

constexpr float kCableRest = 75;  // a cable's y once it has come up
constexpr uint8_t kPlugged = 254;
constexpr double kPlugShare = 25;
constexpr Rect kCompartment{190, 411, 20, 20};

// A Fresh cable is pushed straight up and plugs in when the probe at the finger meets its phone's socket; one let
// go drops back to where it came up.
constexpr kit::Drag_Row<M> kCableDrag{
    .items = [](const M& m) { return kit::oneBased(m.Cables_M67); },
    .upright = true,
    .home = [](const M&, int i) { return Vec2{kPhones[i - 1].cable.x, kCableRest}; },
    .reached = [](const M& m, int i, const Sprite&) {
      return kit::meets(*m.Tool_Probe, m.Sockets_M67[i]->boundingBox());
    }};

constexpr Chore_Row kPluggingChores[] = {
    // The four cables come up from below by themselves and carry no arrival sound.
    {.chore = 67, .waiting = kWaitingM67, .drag = kHeldM67, .tool = nullptr,
     .background = "mobile_charging_bg_Morvask.png",
     .arrival_wait = kArrivesItself, .arrival_hint = {{100, 68}, {94, 333}, 1.1f}, .release_hint_none = true,
     .build = &M::Build_Chore_67, .arrive = &M::Arrive_67, .step = &M::chores_67_process,
     .items = &kCableDrag, .in_hand = &M::Dragged_Index_M67},
    // The battery waits below the screen and comes up; its panel stays hidden.
    {.chore = 73, .waiting = kWaitingM73, .drag = kHeldM73, .tool = &M::Battery_M73, .home = {375, 128},
     .background = "camera_battry_change_bg_Morvask.png", .slide_by = {0, 1000}, .shows_panel = false,
     .arrival_hint = {{371, 89}, {220, 405}, 1.1f}, .release_hint = {{371, 89}, {220, 405}, 0.3f},
     .build = &M::Build_Chore_73, .arrive = &M::Arrive_73, .step = &M::chores_73_process},
};

}  // namespace

std::span<const Chore_Row> pluggingChores() { return kPluggingChores; }

// --- chore 67 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_67(const Chore_Row&) {
  for (int i = 1; i <= kPhoneCount; ++i) {
    const Phone_Row& p = kPhones[i - 1];
    Phones_M67[i] = hiddenSprite(this, kit::numbered("mobile_%d_Morvask.png", i), p.phone);
    Charge_Icons_M67[i] = hiddenSprite(this, "chargnig_anim_0_Morvask.png", p.icon);
    Cables_M67[i] = hiddenSprite(this, "charging_cabel_morvask.png", p.cable, 0, {0.5f, 0.9f});
    Sockets_M67[i] = hiddenSprite(this, "CloseNormal.png", p.socket);
    Sockets_M67[i]->setScale(2);
  }
}

void Chores_Morvask::Arrive_67(const Chore_Row& chore) {
  const int waiting = chore.waiting;
  for (int i = 1; i <= kPhoneCount; ++i) {
    Charge_Icons_M67[i]->setVisible(true);
    Cables_M67[i]->runAction(Sequence::create(Show::create(), EaseBackInOut::create(MoveBy::create(1, {0, 1000})),
                                              CallFunc::create([this, waiting] { Stage = waiting; })));
    Phones_M67[i]->setVisible(true);
  }
}

void Chores_Morvask::chores_67_process(const Chore_Row& chore) {
  const int i = Dragged_Index_M67;
  if (!kit::inRange(i, kPhoneCount)) return;
  Tool_Probe->setPosition(Touch_Pos);
  const bool plugged = Drag_Move(chore) != 0;
  // The cable stays between its resting height and just under the phones, wherever the finger goes.
  Sprite* cable = Cables_M67[i];
  if (cable->position().y <= 21) cable->setPositionY(kCableRest);
  if (cable->position().y >= 345) cable->setPositionY(300);
  if (!plugged) return;

  Stage = kBusy;
  cable->setOpacity(kPlugged);
  ++Done_Count;
  kit::addProgress(Progress_Bar, Percent_Label, kPlugShare);
  kit::playOnce("bubble_pop.mp3");
  const Vec2 plug = kPhones[i - 1].plug;
  cable->runAction(Sequence::create(Place::create(plug), MoveBy::create(0.2f, {0, -50}), MoveTo::create(0.2f, plug)));
  std::vector<std::string> frames;
  for (int f = 1; f <= 5; ++f) frames.push_back(kit::numbered("chargnig_anim_%d_Morvask.png", f));
  Charge_Icons_M67[i]->runAction(
      Sequence::create(DelayTime::create(0.5f), Repeat::create(Animate::create(frames, 0.2f), 4294967295u)));

  if (Done_Count >= kPhoneCount) return Finish_After(0.5f);
  Sprite* socket = Sockets_M67[i];
  Rearm_After(chore, 0.5f, [this, socket] { ToolEnd(socket->position()); });
}

// --- chore 73 ------------------------------------------------------------------------------------------------

void Chores_Morvask::Build_Chore_73(const Chore_Row&) {
  Battery_Slot_M73 = hiddenSprite(this, "camera_battry_part_Morvask.png", {191, 436});
  Open_Case_M73 = hiddenSprite(this, "camera_battry_open_case_Morvask.png", {68, 423});
  Battery_M73 = hiddenSprite(this, "battry_Morvask.png", {377, -889});
  Battery_M73->setVisible(true);  // it waits below the screen
}

void Chores_Morvask::Arrive_73(const Chore_Row&) {
  Open_Case_M73->setVisible(true);
  Battery_Slot_M73->setVisible(true);
}

void Chores_Morvask::chores_73_process(const Chore_Row&) {
  if (!kit::dragStep(*this, Battery_M73, Touch_Pos, {}, kCompartment, kit::Hit_Area::Scene_Box)) return;
  Stage = kBusy;
  Chore_Complete = true;
  kit::playOnce("bubble_pop.mp3");
  Battery_M73->setPosition(kCompartment.origin.x, kCompartment.origin.y);
  kit::playOnce("jumping.mp3");
  Battery_M73->runAction(Sequence::create(JumpBy::create(0.5f, {0, 0}, 50, 1), DelayTime::create(0.4f),
                                          CallFunc::create([this] {
                                            Battery_M73->setVisible(false);
                                            Open_Case_M73->setVisible(false);
                                            Battery_Slot_M73->setVisible(false);
                                          }),
                                          DelayTime::create(0.2f), CallFunc::create([this] { ViewCompleteParticle(0); })));
}
