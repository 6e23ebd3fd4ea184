// The rows the Plinder frame reads for each of its 36 chores: how the chore is built, what its tool's slide and
// hint are, which step a move runs, what the pick-up adds, what an early release does and how the tool leaves
// at the end. One row per chore in the scene's chore order, read by the frame's small loops.
// Relies on Chores_Plinder.
#pragma once

#include <optional>
#include <span>

#include "chores/plinder/chores_plinder.h"

namespace plinder {

using C = Chores_Plinder;

struct Hint {
  bool shown = false;
  eng::Vec2 from{}, to{};
};

// What the early release does before the return, by the release table's words.
enum Release_Before : unsigned {
  kPanel = 1,     // Progress_Back hidden
  kParticle = 2,  // the tool's particle hidden
  kSound = 4,     // Rub_Sound_Id stopped
  kThrottle = 8,  // the background (the sound throttle node) stops its actions
};

struct Release_Row {
  unsigned before = 0;
  float tool_scale = 0;             // 0: the scale is left
  bool straighten = false;          // rotation back to 0
  bool sound_at_end = false;        // "tool_back_to_place.mp3" once home, not as the return starts
  bool use_returns = false;         // the picture in hand returns, not the hidden thumb
  bool (C::*drop)() = nullptr;      // the drop test; true: the item was placed and does not return
  void (C::*extra)() = nullptr;     // the chore's own additions, run first
  void (C::*rearmed)() = nullptr;   // what the 0.5 s callback adds
  float ready_after = 0;            // the thumb shows and is ready this long after the callback; 0: at once
  bool hide_at_home = false;        // the returning picture hides once home
  bool no_sound = false;
  const char* end_sound = nullptr;  // the sound once home, where it is not "tool_back_to_place.mp3"
  std::optional<eng::Vec2> to{};    // where it returns, if not to Tool_Home_Pos (then without ease)
  Hint hint{};                      // the hint again, after 0.5 s
};

struct Plinder_Chore {
  int chore = 0;
  float layer_scale = 0;                // the parked layer's scale (chores 30-35 keep 1)
  void (C::*build)(int) = nullptr;      // null: the layer alone
  void (C::*step)() = nullptr;          // the move step while the tool is in hand; null: not playable here
  eng::Sprite* (C::*held)(int) = nullptr;  // the item whose tag is the stage (items in turn); null: the tool
  bool (C::*take)(int) = nullptr;       // a pick-up of its own over several items; true when it took one
  bool (C::*takes)(int) = nullptr;      // a further test of the pick-up; null: none
  void (C::*pick)(int) = nullptr;       // the pick-up's additions after the common rule
  bool panel_at_pick = true;
  bool slides = true;                   // false: the tool waits in place, shown by the chore start
  eng::Vec2 slide{-1000, 0};
  Hint hint{};
  void (C::*opened)(int) = nullptr;     // the chore start's extras, after the hint
  bool releases = true;                 // false: a lift leaves the tool in hand
  Release_Row release{};
  eng::Vec2 out{1000, 0};               // how ToolOut moves the tool; (0, 0): nothing moves
  bool out_in_use = false;              // ToolOut moves the picture in hand, not the thumb
  void (C::*exits)() = nullptr;         // ToolOut's own moves, in place of the tool's
  bool stage_in_opacity = false;        // the tool keeps its stage in its opacity, not its tag
  void (C::*at_set_up)() = nullptr;     // runs once the set-up has sent the tool in
};

// The node whose tag is the chore's stage now: the tool, or the item in play.
eng::Sprite* heldOf(C& scene, const Plinder_Chore& row);

// A tool's stage by its Tool_Tag value, read and written in its tag or, where the row says so, in its opacity
// (255 ready, 254 in hand, 252 returning or done).
bool stageIs(const eng::Sprite& tool, const Plinder_Chore& row, int tag);
void setStage(eng::Sprite& tool, const Plinder_Chore& row, int tag);

// The 36 rows in chore order.
std::span<const Plinder_Chore> chores();
// The row of `chore`, or null.
const Plinder_Chore* rowOf(int chore);

}  // namespace plinder
