// The chore rows of the Morvask scene: per chore its stages, tool, home, background, hints and the hooks of its
// family, read by the frame's one arrival, pick-up, move and release. Each family file holds its own rows (and a
// table of its own per-chore values); chores() gathers them in chore order.
// Relies on the scene class for its member and hook pointers.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "chores/kit/drag_row.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rows.h"
#include "chores/kit/rub_row.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/tool_travel.h"
#include "chores/morvask/chores_morvask.h"
#include "engine/actions/action.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"

struct Hint {
  eng::Vec2 from{}, to{};
  float delay = 0.3f;
};

// What a release stops: the step sound the chore keeps in one of its members, or every sound (the music too;
// the banner squash starts it again within a second).
enum class Release_Sound { Loop, Rub, All, All_Then_Loop };

// How the chore's pieces come: the tool slides in by (-1000, 0) and its end sets the waiting stage, or the
// layer waits `arrival_wait` seconds (0: at once) and sets it.
inline constexpr float kSlidesIn = -1;
// Or the family's arrival brings its pieces and sets the waiting stage itself.
inline constexpr float kArrivesItself = -2;

using Sprite_Member = eng::Sprite* Chores_Morvask::*;
using Pair_Member = eng::Sprite* (Chores_Morvask::*)[3];  // a one-based pair

struct Chore_Row {
  int chore = 0;
  int waiting = 0;
  int drag = 0;  // == waiting: no hold (a tap chore)
  int arrival_case = 0;  // a later arrival's own ToolCome case, called by the chore itself
  Sprite_Member tool = nullptr;  // slides in and is picked up by its box
  Sprite_Member held = nullptr;  // what the moves carry and a release sends home; null: the tool
  eng::Vec2 home{};
  kit::Rest_Pose rest{};  // how the tool lies at home, set back by a release's flight (upright after a swing)
  const char* background = nullptr;  // null: the set-up picture
  float arrival_wait = kSlidesIn;
  eng::Vec2 slide_by{-1000, 0};
  bool shows_panel = true;  // the pick-up shows the progress panel
  Hint arrival_hint{};
  bool arrival_hint_none = false;  // the arrival starts no hint
  bool tap_hint = false;  // the arrival hint is a tap on its `from` point
  Hint release_hint{};
  bool release_hint_none = false;  // an early release starts no hint
  Release_Sound release_sound = Release_Sound::Loop;
  Chores_Morvask::Hook build = nullptr;     // the chore's nodes, at set-up
  Chores_Morvask::Hook arrive = nullptr;    // shows its pieces, before the tool comes
  Chores_Morvask::Hook picked = nullptr;    // extra pick-up work
  Chores_Morvask::Hook step = nullptr;      // each move while held
  Chores_Morvask::Hook tapped = nullptr;    // a touch at the waiting stage, in place of the common (or drag) pick-up
  Chores_Morvask::Hook moved = nullptr;     // each move at the waiting stage (a chore played with no hold)
  Chores_Morvask::Hook released = nullptr;  // extra clean-up of an early release
  Chores_Morvask::Hook send_back = nullptr; // a return of its own; null: the drag flight, or the held thing home
  Chores_Morvask::Hook finish = nullptr;    // the family's end of the chore
  Chores_Morvask::Hook rehint = nullptr;    // a release hint that depends on the chore's state
  // A drag chore's items and the member that numbers the one in hand: with no `tapped` hook the drag family's
  // pick-up takes one, and with no `send_back` its flight home returns it.
  const kit::Drag_Row<Chores_Morvask>* items = nullptr;
  int Chores_Morvask::*in_hand = &Chores_Morvask::Item_Index;
};

// The row of `chore` in a family's table of per-chore values; the family's first row for a chore it lacks (the
// frame only asks a family about its own chores).
template <class Row, std::size_t N>
const Row& familyRow(const Row (&rows)[N], int chore) {
  const Row* row = kit::rowOf(rows, chore);
  return row ? *row : rows[0];
}

// A chore's sprite as set-up makes it: at its place, scale 1, hidden, added to `parent`.
inline eng::Sprite* hiddenSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, int z = 0,
                                 eng::Vec2 anchor = {0.5f, 0.5f}) {
  eng::Sprite* s = eng::Sprite::create(file);
  s->setPosition(at);
  s->setScale(1);
  s->setAnchorPoint(anchor);
  s->setVisible(false);
  parent->addChild(s, z);
  return s;
}

// A square of side 20 at a node's centre: pieces that land only when centre meets centre.
inline eng::Rect centreSquare(const eng::Node* node) {
  const eng::Rect box = node->boundingBox();
  return {box.midX(), box.midY(), 20, 20};
}

// A landed piece's flourish: a hop, the Placed mark at once, (wiggle) a little rock to and fro, and six squash
// steps as it settles.
eng::Action* landingFlourish(bool wiggle);
// A tool, bowl or basket slides by `by` in 1 s, eased, with the arrival sound.
eng::Action* slideWithSound(eng::Vec2 by);

// Every row, in chore order.
std::span<const Chore_Row* const> chores();
const Chore_Row* choreRow(int chore);
const Chore_Row* rowWaitingAt(int stage);
const Chore_Row* rowHeldAt(int stage);

// The rub family: a counted move fades its targets by kit::rubMove and adds the chore's share.
// How the tool leaves at the end: the frame's departure, or a glide (home, or to its own point) and the burst.
enum class Rub_Leave { Departure, Glide_Then_Burst };
struct Rub_Row {
  int chore = 0;
  kit::Rub_Row<Chores_Morvask> rub{};  // its tool is the chore row's, placed by the frame
  Pair_Member hit_on = nullptr;    // what the hitter must meet for each of the two; null: the target itself
  bool one_per_move = false;
  kit::Share_Sum sum = kit::Share_Sum::Double;
  const char* sound = nullptr;    // throttled on Background, id in Loop_Sound_Id
  float throttle = 0;
  void (Chores_Morvask::*counted)(const Rub_Row&, int k) = nullptr;     // beside the fade (bursts, wounds)
  void (Chores_Morvask::*progressed)(const Rub_Row&, int k) = nullptr;  // after the bar moved (drops)
  Rub_Leave leave = Rub_Leave::Departure;
  std::optional<eng::Vec2> glide_to{};  // none: home
  float glide_seconds = 0.2f;
};
std::span<const Chore_Row> rubChores();
const Rub_Row& rubRow(int chore);

// The scratch family: dots at the tip into a stencil, checkpoint markers counted once under the probe.
enum class Marker_Style { Opacity, Tag };  // own markers done at 254; the shared ones at tag -1
struct Scratch_Row {
  int chore = 0;
  // The cover (the probe must be over it to draw or count; null: anywhere), stencil, markers, tip and dots.
  kit::Scratch_Row<Chores_Morvask> scratch{};
  int Chores_Morvask::*count = nullptr;
  int limit = 0;                  // done when the count exceeds it
  eng::Vec2 probe_scale{1, 1};
  kit::Share_Sum sum = kit::Share_Sum::Double;
  const char* sound = nullptr;
  Sprite_Member throttle_node = nullptr;
  float throttle = 0;
  Marker_Style style = Marker_Style::Opacity;
  Sprite_Member shown = nullptr;  // the piece the arrival shows
  void (Chores_Morvask::*lay_out)() = nullptr;  // the markers' places, at the arrival
  eng::ParticleSystem* Chores_Morvask::*particle = nullptr;  // shown by every hit
  bool park_markers = false;      // a hit marker also goes to the parked place
};
std::span<const Chore_Row> scratchChores();
const Scratch_Row& scratchRow(int chore);
std::span<const eng::Vec2> markerLayout(int chore);

std::span<const Chore_Row> dropChores();
std::span<const Chore_Row> hammerChores();
std::span<const Chore_Row> creamChores();
std::span<const Chore_Row> fishCutChores();
std::span<const Chore_Row> pluggingChores();
std::span<const Chore_Row> cakeCutChores();
std::span<const Chore_Row> packingChores();
std::span<const Chore_Row> germChores();
std::span<const Chore_Row> coffeeChores();
std::span<const Chore_Row> colourChores();
std::span<const Chore_Row> hangingChores();
std::span<const Chore_Row> fruitFishChores();
