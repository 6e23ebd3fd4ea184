// The start, hint and exit of each process, one row per process: what slides in (and whether the slide brings
// the arrival sound), the hint, and what slides away at the end.
#include <iterator>

#include "chores/kit/rows.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

using Z = Zestrel;
constexpr const char* kSlideSound = "MacroTool_Come.mp3";

// A node that slides, by the scene member that holds it (or a bar entry of the progress panel).
struct Mover {
  Sprite* Z::*sprite = nullptr;
  int bar = 0;  // Progress_Bar entry when no sprite is named
  Vec2 by{};
  bool with_sound = false;
};

struct Process_Row {
  int k;
  Mover come[3];
  Mover out[4];
  // The hint: a hand between two points, or a looping fill of one hint arrow.
  Vec2 hand_from{}, hand_to{};
  int arrow = 0;
  bool has_hint = true;
  bool direct = false;  // started without a slide: a short delay and a short busy time
  void (Z::*arrival)() = nullptr;  // what else the process's start does
};

constexpr Vec2 kToolHintFrom{641.999023f, 54.986134f};
constexpr Vec2 kToolHintTo{439.199158f, 404.732483f};
constexpr Vec2 kLeft{-1000, 0}, kRight{1000, 0}, kDown{0, -1000}, kUp{0, 1000};

// A scratch process: its tool (and a rider beside it) slides in from the right with the panel, and leaves with
// the panel and its bar.
constexpr Process_Row scratchRow(int k, Sprite* Z::*tool, int bar, Sprite* Z::*rider = nullptr) {
  return {.k = k,
          .come = {{.sprite = tool, .by = kLeft, .with_sound = true},
                   {.sprite = rider, .by = kLeft},
                   {.sprite = &Z::Progress_Back, .by = kDown}},
          .out = {{.sprite = tool, .by = kRight, .with_sound = true},
                  {.sprite = rider, .by = kRight},
                  {.sprite = &Z::Progress_Back, .by = kUp},
                  {.bar = bar, .by = kUp}},
          .hand_from = kToolHintFrom,
          .hand_to = kToolHintTo};
}

constexpr Process_Row kRows[] = {
    {.k = 1, .come = {{.sprite = &Z::Legs_P46, .by = kDown, .with_sound = true}}, .out = {},
     .hand_from = {351.599182f, 269.521271f}, .hand_to = {538.799072f, 665.23938f}, .arrival = &Z::Socks_Arrive},
    {.k = 2,
     .come = {{.sprite = &Z::Soap_P47, .by = kLeft, .with_sound = true},
              {.sprite = &Z::Shower_P47, .by = kLeft},
              {.sprite = &Z::Progress_Back, .by = kDown}},
     .out = {},
     .hand_from = kToolHintFrom, .hand_to = kToolHintTo},
    scratchRow(3, &Z::Scraper_P48, 2, &Z::Hammer_P48),
    {.k = 4, .come = {}, .out = {}, .hand_from = {266.399231f, 176.67627f}, .hand_to = kToolHintTo, .direct = true},
    scratchRow(5, &Z::Eraser_P50, 3),
    {.k = 6, .come = {}, .out = {}, .arrow = 1, .direct = true},
    scratchRow(7, &Z::Trimmer_P52, 4),
    {.k = 8, .come = {}, .out = {}, .arrow = 3, .direct = true},
    scratchRow(9, &Z::Cutter_P54, 5),
    {.k = 10,
     .come = {{.sprite = &Z::Glue_Tube_P55, .by = kLeft, .with_sound = true}},
     .out = {{.sprite = &Z::Glue_Tube_P55, .by = kRight, .with_sound = true}},
     .hand_from = {652.79895f, 70.310104f}, .hand_to = {107.999313f, 490.366241f}},
};

const Process_Row* rowOf(int k) { return kit::rowOf(kRows, k, &Process_Row::k); }

Node* nodeOf(Zestrel& z, const Mover& m) {
  if (m.sprite) return z.*m.sprite;
  return m.bar >= 1 && m.bar < static_cast<int>(std::size(z.Progress_Bar)) ? z.Progress_Bar[m.bar] : nullptr;
}

template <std::size_t N>
void slideAll(Zestrel& z, const Mover (&movers)[N]) {
  for (const Mover& m : movers) {
    Node* node = nodeOf(z, m);
    if (!node) continue;
    kit::slideIn(node, nullptr,
                 {.by = m.by, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out,
                  .sound = m.with_sound ? kSlideSound : nullptr});
  }
}

}  // namespace

void Zestrel::ToolCome(int k) {
  hand().HideHand();
  hand().HideArrow2(1);
  kit::playOnce("tool_aayu.mp3");
  const Process_Row* row = rowOf(k);
  if (!row) return;
  slideAll(*this, row->come);
  if (row->arrival) (this->*(row->arrival))();
  const float delay = row->direct ? 0.01f : 1.0f;
  runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this, k] {
                               OneWayHand(k);
                               setStage(k, kWaiting);
                             })));
  Request_Touch_Manage(row->direct ? 0.3f : 1.3f);
}

void Zestrel::OneWayHand(int k) {
  hand().HideHand();
  hand().HideArrow2(1);
  const Process_Row* row = rowOf(k);
  if (!row || !row->has_hint) return;
  if (row->arrow) {
    Arrow_Loop(row->arrow);
    return;
  }
  hand().OneWayMove(row->hand_from, row->hand_to, 0, 0.0f, 1.0f, -1);
}

void Zestrel::Arrow_Loop(int entry) {
  if (entry < 1 || entry >= static_cast<int>(std::size(Hint_Arrows))) return;
  // Each fill starts from where the arrow stands; running actions on it are left alone.
  Hint_Arrows[entry]->runAction(RepeatForever::create(
      Sequence::create(ProgressTo::create(2.0f, 100), ProgressTo::create(0.01f, 0), DelayTime::create(1.0f),
                       ProgressTo::create(2.0f, 100), ProgressTo::create(0.01f, 0))));
}

void Zestrel::Arrow_Stop(int entry) {
  if (entry < 1 || entry >= static_cast<int>(std::size(Hint_Arrows))) return;
  Hint_Arrows[entry]->stopAllActions();
  Hint_Arrows[entry]->setPercentage(0);
}

void Zestrel::ToolOut(int k) {
  if (const Process_Row* row = rowOf(k)) slideAll(*this, row->out);
}
