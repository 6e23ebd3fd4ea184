// The progress panel of a chore scene: the back picture with its bar, box and "%d%%" label, built from the
// scene's look; addProgress adds a share to the bar and writes the label the way the scene's chores round;
// the panel slides in and out once each, remembering in the back's opacity whether it is shown.
// Relies on the engine's sprite, progress sprite, label and actions. A scene builds it in set-up, keeps the four
// nodes as its own members, and calls kit::addProgress(Progress_Bar, Percent_Label, share) on every hit.
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_sprite.h"
#include "engine/scene/sprite.h"

namespace kit {

struct Progress_Look {
  const char* back = "Back_Prosses_Prog.png";
  const char* fill = "Fill_Prosses_Prog.png";
  eng::Vec2 at{};    // where the back waits (parked above the screen, or its shown place)
  int z = 100;
  bool hidden = false;
  eng::Vec2 label_at{255, -12};
  float label_rotation = 0;
};

struct Progress_Nodes {
  eng::Sprite* back = nullptr;
  eng::ProgressSprite* bar = nullptr;
  eng::Sprite* box = nullptr;
  eng::Label* label = nullptr;
};

// The panel added to `scene`: the bar fills from left to right at 0, the box beside it, the label "0%".
Progress_Nodes buildProgressPanel(eng::Node* scene, const Progress_Look& look);

// How a share is summed: in double precision and stored back as the bar's float (most chores), or added as a
// float. Shares such as 0.41 or 3.22 land on different bars the two ways, so the choice is the chore's.
enum class Share_Sum { Double, Float };
// Whether the label shows the bar after the share (most chores) or the value it had before it.
enum class Label_Moment { After_Adding, Before_Adding };
struct Progress_Rule {
  Share_Sum sum = Share_Sum::Double;
  Label_Moment label = Label_Moment::After_Adding;
};

// Adds `share` to the bar (which keeps itself within 0-100) and writes the label.
void addProgress(eng::ProgressSprite* bar, eng::Label* label, double share, Progress_Rule rule = {});
// "%d%%" of the percentage cut toward zero.
void writePercent(eng::Label* label, float percentage);

struct Panel_Slide {
  eng::Vec2 travel{0, 500};  // from the shown place to the parked one
  float seconds = 0.3f;
};
// The panel comes down by the travel after `delay` unless it is already shown.
void panelCome(const Progress_Nodes& panel, float delay, Panel_Slide slide = {});
// The panel goes back up after `delay` unless it is already parked; once there the bar and label read 0.
void panelGo(const Progress_Nodes& panel, float delay, Panel_Slide slide = {});

}  // namespace kit
