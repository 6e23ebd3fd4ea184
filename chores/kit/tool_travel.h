// Tool travel in a chore scene: the slide in at the chore start, the flight home when the finger lets go early
// (re-armed only while the chore is not complete), and the tool exit after the last target (home, a pause, away
// off the screen, then the scene's completion). Each with named fields, so a row can be checked by eye. Every
// flight home is the tool's motion (runToolMotion): a later one replaces one still under way, and brings the tool
// home in its rest pose.
// Relies on the engine's actions and the completion guard. A scene calls
// `kit::sendHome(Tool, {.home = Tool_Home_Pos}, Chore_Complete, [this] { Busy_Flag = 0; })`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace kit {

enum class Ease { None, Back_Out, Back_In, Back_In_Out };

struct Slide {
  eng::Vec2 by{-1000, 0};
  float seconds = 1.0f;
  Ease ease = Ease::Back_Out;
  const char* sound = "ToolCome.mp3";  // plays as the slide starts; null: none
};
// The node slides by `slide.by`, then `arrival` runs (may be empty).
void slideIn(eng::Node* node, std::function<void()> arrival, const Slide& slide = {});

// How a tool lies at home: what a flight home sets back over its own time (upright after a swing, at its size,
// opaque); unset: the flight leaves it as it is.
struct Rest_Pose {
  std::optional<float> rotation{};
  std::optional<float> scale{};
  std::optional<uint8_t> opacity{};
};

struct Home_Flight {
  eng::Vec2 home{};
  Rest_Pose rest{};
  float seconds = 0.5f;
  Ease ease = Ease::Back_In_Out;
  const char* sound = "ToolsBack.mp3";
  bool hide_at_home = false;
};
// The node flies home; there, unless `complete` is set by then, `rearm` runs (it clears the scene's busy gate).
void sendHome(eng::Node* node, const Home_Flight& flight, const bool& complete, std::function<void()> rearm);
// The same flight without a re-arm (the completion's flight); `then` (may be empty) runs once it is home, beside
// the flight, so a later flight that replaces this one cannot drop it.
void flyHome(eng::Node* node, const Home_Flight& flight, std::function<void()> then = nullptr);

struct Tool_Exit {
  std::optional<eng::Vec2> home{};  // the flight home first; none: the tool leaves from where it is
  float home_seconds = 0.5f;
  Ease home_ease = Ease::Back_Out;
  const char* home_sound = "ToolsBack.mp3";
  std::function<void()> at_home = nullptr;  // runs once home (a resting picture back); may be empty
  float home_wait = 0.5f;
  eng::Vec2 away{1000, 0};
  float away_seconds = 1.0f;
  const char* away_sound = "ToolCome.mp3";
  std::function<void()> then = nullptr;  // the scene's completion; runs once the tool is off the screen
  Ease away_ease = Ease::Back_In;
  float away_wait = 0;  // a pause off the screen before `then`
};
// The tool's exit on the tool; its flight home is the tool's motion, the rest runs beside it, so a flight that
// replaces it cannot drop the completion.
void toolExit(eng::Node* tool, Tool_Exit exit);

// The exit of a tool held as an in-hand picture over its resting one (a thumb): the in-hand picture flies home
// (0.5 s) and hides, the thumb shows there, waits 0.5 s and leaves like a tool; `then` runs once it is gone.
void thumbExit(eng::Node* in_hand, eng::Node* thumb, eng::Vec2 home, std::function<void()> then);

// A timed move wrapped in its ease.
eng::Action* eased(eng::Action* move, Ease ease);

// Runs `action` on `node` in place of the node's running action of the same `tag`, which stops first (an endless
// pulse or blink started again replaces the old one instead of stacking another). Returns the action.
eng::Action* runReplacing(eng::Node* node, int tag, eng::Action* action);

// A tool's own motion started for one target of a move (its jump beside the target, its flight home). Position
// actions running together on one node add up, so a second flight home started in the same move would carry the
// tool as far past its home again, off the screen: the motion of a later target replaces the earlier one's, the
// last hit decides and the tool goes home once. What each target does to itself stays with the target. A motion
// cut short leaves the tool as it stands; the flight home that cut it sets its rest pose back (Home_Flight::rest):
// a tool taken again before its swing has set it upright, and let go, comes home upright.
eng::Action* runToolMotion(eng::Node* tool, eng::Action* motion);

}  // namespace kit
