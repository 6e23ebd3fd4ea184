// The Plinder chore scene: one layer class serving the 36 chores 26-35, 122-135 and 156-167. init builds the
// shared frame (hint overlay, coin panel, probes, checkpoint markers, progress panel, end burst, listeners, sound
// preloads) and every chore in a layer of its own, parked off screen, then toolIN starts the chore whichChores
// names. There is no stage member: each tool keeps its stage in its own tag (Tool_Tag) and only the chore played
// has its layer at scale 1, which is what the touch handlers test.
// Relies on the chore kit (chores/kit/), the engine's scene graph, actions, events, audio and analytics, the coin
// panel and hint overlay (services/), the ads bridge and the shell's banner squash.
//
// A chore's nodes live in Chore_Nodes, found by its number with P(n); targets are numbered from 1 in the rows and
// kept in order. Every member starts value-initialised; audio ids start at the engine's invalid id.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "chores/kit/drag_row.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/overlays.h"
#include "chores/kit/progress_panel.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/geometry.h"
#include "engine/events/event.h"
#include "engine/events/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace eng {
class DrawNode;
}
class coin_panal;
class Hand_Indication;

// This scene's hint overlay and coin panel while it runs; null once it is gone (or when one could not be made).
extern Hand_Indication* Hand_Chores_Plinder;
extern coin_panal* coin_Chores_Plinder_Class;
// "ProcessNumber%dNext" of the chore played; written at set-up, read by nothing yet.
extern std::string NextName;

// Tool_Tag values: the stage a tool keeps in its engine tag.
namespace plinder_tag {
constexpr int kArriving = 5, kReady = -1, kInHand = 0, kReturning = 2, kPlaced = 1, kFinished = 3, kFilled = 100;
constexpr int kCarpetDone = 20;      // chore 162's tool once its chore is complete
constexpr int kStoneFinished = 201;  // chore 157's stones count their drill hits in their tag up to here
}  // namespace plinder_tag

struct Chore_Nodes {
  eng::Layer* layer = nullptr;
  eng::Sprite* background = nullptr;  // also the chore's sound throttle node
  eng::Sprite* tool = nullptr;
  eng::Sprite* tool_use = nullptr;    // the picture in hand where the thumb hides at pick-up
  eng::ParticleSystem* particle = nullptr;
  std::vector<eng::Sprite*> targets;  // target k at [k - 1]
  eng::DrawNode* stencil = nullptr;   // scratch chores: the dots, the stencil of the chore's clip
};

class Chores_Plinder : public eng::Layer {
 public:
  static constexpr int kFirstChore = 26, kLastChore = 167;
  static constexpr eng::Vec2 kParked{10000, 10000};
  static constexpr eng::Vec2 kFinishedAt{2000, 2000};
  static constexpr int kMarkerCount = 70;

  static eng::Scene* createScene();
  static Chores_Plinder* create();
  // Whether the number is one of this scene's 36 chores.
  static bool owns(int chore);

  ~Chores_Plinder() override;
  bool init() override;
  void onExit() override;
  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
  virtual void onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

  // --- chore start and hints (plinder_start.cpp)
  void toolIN(int chore);
  void eye_blink();
  void object_scalling(float);
  void Tap_Sound();
  void Open_P135(int chore);

  // --- completion (plinder_completion.cpp)
  void ToolEnd(eng::Vec2 point);
  void appreciate_sound(float);
  void Progress_Go();
  void ToolOut(float);
  void ViewComplete(float);
  void Coin_Pl(eng::Vec2 point);
  // The completion steps with sparkle point `sparkle` (none where the chore's own sparkle came first) and tool
  // `tool`: "100%", tag 2 (or done_tag), home in 0.5 s, the rub sound stopped, the panel away, ToolOut at 0.6 s and
  // ViewComplete at 1 s.
  struct Completion {
    eng::Node* tool = nullptr;
    const eng::Vec2* sparkle = nullptr;
    bool write_label = true;
    bool panel_go = true;  // false: the chore sends its panel away itself
    int done_tag = plinder_tag::kReturning;
    bool stop_sound = true;  // false: the last rub sound plays out
  };
  void Complete_Chore(const Completion& how);
  // Marks the chore complete: no late call-back re-arms a tool from here on.
  void Mark_Complete() { Chore_Complete = true; }
  bool Chore_Complete = false;

  // --- rub chores I and II (plinder_rub.cpp, plinder_rub_two.cpp)
  void Build_Rub(int chore);
  void Rub_Step(int chore);
  void chores_26_process() { Rub_Step(26); }
  void chores_27_process() { Rub_Step(27); }
  void chores_29_process() { Rub_Step(29); }
  void chores_32_process() { Rub_Step(32); }
  void chores_125_process() { Rub_Step(125); }
  void chores_128_process() { Rub_Step(128); }
  void chores_134_process() { Rub_Step(134); }
  void chores_135_process() { Rub_Step(135); }
  void chores_159_process() { Rub_Step(159); }
  void chores_167_process() { Rub_Step(167); }
  void Loop_Pick_Up(int chore);  // the rub loop started and paused at pick-up
  void Pick_Up_29(int chore);
  void Release_32();
  void Rearmed_P32();
  void Release_159();

  // --- leaves, foam and dryer: pictures of their own, played by the rub step (plinder_leaves.cpp,
  // plinder_rub_two.cpp)
  void Build_Leaves(int chore);
  void chores_33_process() { Rub_Step(33); }
  void Build_Foam(int chore);
  void Build_Dryer(int chore);
  void chores_35_process() { Rub_Step(35); }
  void chores_158_process() { Rub_Step(158); }
  void Full_Size_Pick_Up(int chore);  // the tool at scale 1 while in hand

  // --- counted chores (plinder_counted.cpp)
  void Build_Pump(int chore);
  void Build_Drill(int chore);
  void Build_Net(int chore);
  void Build_Piggy(int chore);
  void chores_133_process();
  void chores_157_process() { Rub_Step(157); }
  void chores_161_process();
  void chores_166_process();
  bool Takes_P133(int chore);
  bool Takes_P166(int chore);
  void Open_P133(int chore);
  void Open_P166(int chore);
  void Pick_Up_133(int chore);
  void In_Use_Pick_Up(int chore);  // the thumb hides and the picture in hand shows at the thumb's place
  void Release_133();
  void Release_157();

  // --- drag and item chores (plinder_items.cpp)
  void Build_Hammer(int chore);
  void Build_Shoes(int chore);
  void Build_Keys(int chore);
  void chores_122_process();
  void chores_127_process();
  void chores_129_process();
  void Pick_Up_122(int chore);
  void Release_122();
  void Open_P127(int chore);
  bool Pick_Up_127(int chore);
  bool Pick_Up_129(int chore);
  eng::Sprite* Held_P127(int chore);
  eng::Sprite* Held_P129(int chore);
  bool Drop_P127();
  void Build_Apples(int chore);
  void chores_123_process();
  void Open_P123(int chore);
  bool Pick_Up_123(int chore);
  eng::Sprite* Held_P123(int chore);
  void Release_123();
  void Rearmed_P123();
  void Exit_P123();
  void Build_Table(int chore);
  void Build_Rubbish(int chore);
  void chores_126_process();
  void chores_131_process();
  void Open_P126(int chore);
  void Open_P131(int chore);
  bool Pick_Up_126(int chore);
  bool Pick_Up_131(int chore);
  eng::Sprite* Held_P126(int chore);
  eng::Sprite* Held_P131(int chore);
  bool Drop_P126();
  bool Drop_P131();

  // --- scratch chores (plinder_scratch.cpp)
  void Build_Scratch(int chore);
  void Scratch_Step(int chore);
  void Scratch_Pick_Up(int chore);  // the markers laid and the probe's scale
  void Lay_Setup_Markers();         // the markers of chores that lay theirs once, at set-up
  void chores_28_process() { Scratch_Step(28); }
  void chores_30_process() { Scratch_Step(30); }
  void chores_31_process() { Scratch_Step(31); }
  void chores_34_process() { Scratch_Step(34); }
  void chores_124_process() { Scratch_Step(124); }
  void chores_130_process() { Scratch_Step(130); }
  void chores_132_process() { Scratch_Step(132); }
  void chores_156_process() { Scratch_Step(156); }
  void chores_160_process() { Scratch_Step(160); }
  void chores_162_process() { Scratch_Step(162); }
  void chores_163_process() { Scratch_Step(163); }
  void chores_164_process() { Scratch_Step(164); }
  void chores_165_process() { Scratch_Step(165); }
  void Stop_Tool_Work(int chore);  // the tool's actions stopped and its animation free to start again
  void Release_31() { Stop_Tool_Work(31); }
  bool Pick_Up_156(int chore);       // the tap on the drip switch, then the brush by its opacity
  void Open_P156(int chore);
  void Release_156() { Stop_Tool_Work(156); }
  void Pick_Up_160(int chore);
  void Release_160() { Stop_Tool_Work(160); }

  // --- touch dispatch and release (plinder_touch.cpp)
  void Common_Pick_Up(eng::Node* tool, bool show_panel);
  // A ready item of `row` under `touch`, taken with the common pick-up; `held` names it from then on.
  bool Drag_Pick_Up(const kit::Drag_Row<Chores_Plinder>& row, int& held, eng::Vec2 touch, bool show_panel);
  // The item `held` names follows the finger; whether it has reached its place.
  bool Drag_Move(const kit::Drag_Row<Chores_Plinder>& row, int& held);
  void Release(int chore);

  // --- the frame's nodes
  Chore_Nodes& P(int chore) { return Chores[static_cast<std::size_t>(chore)]; }
  Safe_Hand Hand() const { return Overlays.hand(); }

  eng::Vec2 Touch_Pos{};
  eng::Vec2 Tool_Home_Pos{};
  eng::Label* Percent_Label = nullptr;
  eng::Sprite* Progress_Box = nullptr;
  eng::Sprite* Progress_Back = nullptr;
  eng::ProgressSprite* Progress_Bar = nullptr;
  int Dragged_Index = 1;
  eng::Sprite* Tool_Probe = nullptr;
  std::array<eng::Sprite*, kMarkerCount + 1> Checkpoint_Markers{};  // from 1
  eng::Vec2 Cur_Touch_Pos{}, Prev_Touch_Pos{};
  eng::Sprite* Second_Tool_Probe = nullptr;
  eng::ParticleSystem* Coin_Pl_Particle = nullptr;
  int Rub_Sound_Id = eng::kInvalidAudioId;
  int Tool_Out_Flag = 0;
  int Done_Count = 0;
  eng::ParticleSystem* Last_Sparkle = nullptr;
  eng::ParticleSystem* End_Particle = nullptr;

  // Chore members beyond Chore_Nodes.
  eng::Sprite* Plant_P29 = nullptr;
  bool Up_Stroke_P30 = false, Up_Stroke_P31 = false;  // the move went upward (y up)
  int Mop_Animating_P32 = 0;
  std::array<eng::Sprite*, 41> Leaves_1_P33{}, Leaves_2_P33{};  // from 1
  int Leaf_Count_P33 = 0;
  eng::Sprite* Eyes_Closed_P135 = nullptr;
  std::array<eng::Sprite*, 16> Drops_P128{};  // from 1
  int Arrows_Shown_P122 = 0;
  eng::Sprite* Bowl_Back_P123 = nullptr;
  eng::Sprite* Bowl_P123 = nullptr;
  eng::Sprite* Bowl_Top_P123 = nullptr;
  std::array<eng::Sprite*, 11> Bowl_Apples_P123{};  // from 1
  std::array<eng::Sprite*, 9> Targets_P126{};  // from 1
  int Item_Index_P126 = 0;
  std::array<eng::ParticleSystem*, 8> Glows_P131{};  // from 1
  eng::Sprite* Bin_P131 = nullptr;
  int Dragged_Index_P131 = 0;
  std::array<eng::Sprite*, 8> Targets_P127{};  // from 1
  int Item_Index_P127 = 0;
  std::array<eng::Sprite*, 5> Key_Places_P129{};  // from 1
  int Dragged_Index_P129 = 0;
  eng::Vec2 Layer_Touch_Pos_P129{};
  eng::Sprite* Ball_P133 = nullptr;
  eng::Sprite* Pump_Base_P133 = nullptr;
  eng::Sprite* Arrow_P133 = nullptr;
  bool Pump_Armed_P133 = false;
  eng::Sprite* Drip_Switch_P156 = nullptr;
  eng::ParticleSystem* Drip_Particle_P156 = nullptr;
  int Drop_Sound_Id_P156 = eng::kInvalidAudioId;
  int Tool_Anim_Flag_P156 = 0;
  int Drill_Running_P157 = 0;
  std::array<eng::Sprite*, 5> Spot_Marks_P160{}, Spot_Colours_P160{};  // from 1
  std::array<int, 5> Spot_Counts_P160{};                               // from 1
  int Tool_Anim_Flag_P160 = 0;
  std::array<eng::Sprite*, 6> Caught_Dust_P161{};  // from 1
  std::array<eng::Sprite*, 21> Coins_P166{};       // from 1
  eng::Sprite* Piggy_Front_P166 = nullptr;
  eng::Sprite* Catch_Probe_P166 = nullptr;

  std::array<Chore_Nodes, kLastChore + 1> Chores{};
  kit::Loop_Sounds Loops;

 private:
  void Build_Frame_Probes();
  void Build_Frame_Tail();
  eng::Layer* Make_Chore_Layer(int chore);
  kit::Overlays Overlays{&coin_Chores_Plinder_Class, &Hand_Chores_Plinder};
};
