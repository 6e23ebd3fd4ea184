// The Zestrel chore scene: one layer class for chores 46-55, each a process k = whichChores - 45 (1-10). init
// builds the common frame (background, progress panel, hint arrows, probes, checkpoint markers) and the chosen
// process's own pictures and tools, then the arrival starts it. One Stage entry per process and Busy_Flag gate
// every touch. Relies on the engine's scene graph, actions, scheduler, events and audio, the coin panel and hint
// overlay (services/), and the chore kit.
//
// Members of one process carry _P and the chore number (Eraser_P50). Arrays are numbered from 1 and sized N + 1.
#pragma once

#include <cstdint>
#include <functional>

#include "chores/kit/loop_sounds.h"
#include "chores/kit/overlays.h"
#include "chores/kit/touch_routes.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/geometry.h"
#include "engine/events/touch.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/label.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

class coin_panal;
class Hand_Indication;

// This scene's hint overlay and coin panel while it runs; null once it is gone.
extern Hand_Indication* Hand_Zestrel;
extern coin_panal* Coin_Zestrel;

class Zestrel : public eng::Layer {
 public:
  static constexpr int kProcesses = 10;
  static constexpr int kStageWords = 200;
  static constexpr int kInactive = 1000;

  static eng::Scene* createScene();
  static Zestrel* create();
  bool init() override;
  void onExit() override;

  // --- frame (zestrel_frame.cpp)
  // The process of the open chore (1-10), or 0 when whichChores names none.
  int Process = 0;
  // Stage entry k - 1 of process k; a k outside 1-10 reads as inactive and writes nothing.
  int stageOf(int k) const;
  void setStage(int k, int value);
  void touch_manage(float);
  // touch_manage once after `delay`; a request while one is pending replaces it, counted from now.
  void Request_Touch_Manage(float delay);
  // The praise text and, 1 s later, the coin pop-up, `after` seconds from now; with `label_reset` the label
  // reads "0%" again with the praise.
  void Praise_And_Popup(float after, bool label_reset);
  // The sparkle over the finished work.
  void Sparkle();
  bool Chore_Complete = false;

  // --- touches (zestrel_touch.cpp)
  void Record_Touch(kit::Touch_Phase phase, eng::Touch* touch);
  bool Touch_Open(kit::Touch_Phase phase) const;
  void Route_Touch(kit::Touch_Phase phase);
  // What every pick-up does: the hint hides, the touch sound plays, and process k is held at `held`, busy.
  void Hold(int k, int held);
  // The pick-up of a held tool: when `tool` holds the touch, its home (and that of a `rider` that goes with it)
  // is kept and the process is held. Whether it was picked.
  bool Hold_Tool(int k, const eng::Node* tool, int held, const eng::Node* rider = nullptr);
  // The release of a held tool: it flies home in 0.5 s, where `rearm` (by default the hint) runs unless the chore
  // is complete; touches open 0.6 s from now and the process waits at `waiting`.
  void Send_Tool_Home(int k, eng::Node* tool, int waiting, std::function<void()> rearm = nullptr);
  // A picked item flies home over `seconds`; there it lies at its resting depth again with the opacity `free`, and
  // `then` runs.
  void Send_Item_Home(eng::Sprite* item, float seconds, uint8_t free, std::function<void()> then);
  // The probe, at twice its size, at the finger: where a carried item's drop is tested; and whether it meets
  // Target_Probes entry `target`.
  void Probe_At_Touch();
  bool Probe_Meets(int target) const;

  // --- arrival, hint and exit (zestrel_arrival.cpp)
  void ToolCome(int k);
  void OneWayHand(int k);
  void ToolOut(int k);
  // The hint arrow's endless fill, and its stop back at 0 %.
  void Arrow_Loop(int entry);
  void Arrow_Stop(int entry);

  // --- sock pairing (zestrel_socks.cpp)
  void Build_Sock_Parts();  // for every process
  void Build_Sock_Pictures(int k);
  void Build_Sock_Baskets(int k);
  void Socks_Arrive();
  void Sock_Pick_Up(int k);
  void Sock_Move(int k);
  void Sock_Release(int k);
  void All_Pairs(int k);
  void Leg_Change(float);
  void ToolBack_Sound(float);

  // --- cleaning accessories (zestrel_accessories.cpp)
  void Build_Accessories(int k);
  // The trip of the stage: a dirty one to the bowl, then a clean one to the box.
  void Accessory_Pick_Up(int k);
  void Accessory_Move(int k);
  void Accessory_Release(int k);
  void Accessories_End(int k);
  void Touchwood_Sound(float);

  // --- camera lens (zestrel_lens.cpp)
  void Build_Lens(int k);
  void Lens_Pick_Up(int k);
  void Lens_Move(int k);
  void Lens_Release(int k);
  void Lense_Sound(float);

  // --- gift wrapping (zestrel_gift.cpp)
  void Build_Gift(int k);
  void Gift_Pick_Up(int k);
  void Gift_Move(int k);
  void Gift_Release(int k);

  // --- letter gluing (zestrel_letter.cpp)
  void Build_Letter(int k);
  void Build_Glue_Tube(int k);
  void Letter_Pick_Up(int k);  // the tube's pick-up, or a tap on the paper
  void Letter_Move(int k);
  void Letter_Release(int k);
  void Glue_Sound(float);

  // --- dog wash (zestrel_dog.cpp)
  void Build_Dog_Pictures(int k);
  void Build_Dog_Tools(int k);
  void Dog_Pick_Up(int k);
  void Dog_Move(int k);
  void Dog_Complete(int k);
  void Dog_Release(int k);

  // --- scratch tools: carving the statue, erasing paint, trimming the cat, cutting the diamond (zestrel_scratch.cpp)
  void Build_Scratch_Pictures(int k);
  void Build_Scratch_Tool(int k);
  void Scratch_Pick_Up(int k);
  void Scratch_Move(int k);
  void Scratch_Release(int k);

  // --- frame members
  eng::Sprite* Background = nullptr;
  eng::Sprite* Progress_Back = nullptr;
  eng::ProgressSprite* Progress_Bar[6] = {};
  eng::Sprite* Progress_Box = nullptr;
  eng::Label* Percent_Label = nullptr;
  eng::ProgressSprite* Hint_Arrows[7] = {};
  eng::Sprite* Tool_Probe = nullptr;
  eng::Sprite* Target_Probes[11] = {};
  eng::Sprite* Checkpoint_Markers_P47[21] = {};
  eng::Sprite* Checkpoint_Markers_P48[26] = {};
  eng::Sprite* Checkpoint_Markers_P50[26] = {};
  eng::Sprite* Checkpoint_Markers_P52[26] = {};
  eng::Sprite* Checkpoint_Markers_P54[26] = {};
  eng::Vec2 Touch_Pos{}, Cur_Touch_Pos{}, Prev_Touch_Pos{};
  eng::Vec2 Tool_Home_Pos{}, Second_Tool_Home_Pos{};
  int Stage[kStageWords] = {};
  int Busy_Flag = 0;

  // --- process 1: sock pairing
  static constexpr int kSocks = 10;
  eng::Sprite* Legs_P46 = nullptr;
  eng::Sprite* Left_Socks_P46[kSocks + 1] = {};
  eng::ProgressSprite* Sock_Fills_P46[kSocks + 1] = {};
  eng::Sprite* Sock_Baskets_P46[kSocks + 1] = {};
  int Current_Sock = 0;
  int Pair_Count = 0;

  // --- process 2: dog wash
  static constexpr int kBubbles = 63;
  eng::Sprite* Dog_Dust_P47 = nullptr;
  eng::Sprite* Bubbles_P47[kBubbles + 1] = {};
  eng::Sprite* Shower_P47 = nullptr;
  eng::ParticleSystem* Shower_Water_P47 = nullptr;
  eng::ParticleSystem* Soap_Foam_P47 = nullptr;
  eng::Sprite* Soap_P47 = nullptr;
  int Done_Count_P47 = 0;
  int Shower_Sound_Id_P47 = eng::kInvalidAudioId;
  int Rub_Sound_Id_P47 = eng::kInvalidAudioId;

  // --- process 3: carving the statue
  eng::Sprite* Statue_P48 = nullptr;
  eng::DrawNode* Scratch_Stencil_P48 = nullptr;
  eng::ClippingNode* Scratch_Clip_P48 = nullptr;
  eng::Sprite* Stone_P48 = nullptr;
  eng::ParticleSystem* Cream_Particle_P48 = nullptr;
  eng::Sprite* Scraper_P48 = nullptr;
  eng::Sprite* Hammer_P48 = nullptr;
  int Done_Count_P48 = 0;
  void Hammer_Sound(float);

  // --- process 4: cleaning accessories
  static constexpr int kAccessories = 6;
  eng::ParticleSystem* Splash_P49 = nullptr;
  eng::ParticleSystem* Splash_Mirror_P49 = nullptr;
  eng::Sprite* Wash_Cover_P49 = nullptr;
  eng::Sprite* Accessories_P49[kAccessories + 1] = {};
  int Dragged_Index = 0;
  int Placed_Count_P49 = 0;
  int Water_Sound_Id_P49 = eng::kInvalidAudioId;

  // --- process 5: erasing paint
  eng::DrawNode* Scratch_Stencil_P50 = nullptr;
  eng::ClippingNode* Scratch_Clip_P50 = nullptr;
  eng::Sprite* Paint_Mark_P50 = nullptr;
  eng::Sprite* Eraser_P50 = nullptr;
  int Done_Count_P50 = 0;
  int Rub_Sound_Id_P50 = eng::kInvalidAudioId;

  // --- process 6: camera lens
  eng::Sprite* Old_Lens_P51 = nullptr;
  eng::Sprite* New_Lens_P51 = nullptr;
  int Old_Lens_Turns_P51 = 0;
  int New_Lens_Turns_P51 = 0;

  // --- process 7: trimming the cat
  eng::Sprite* Cat_P52 = nullptr;
  eng::DrawNode* Scratch_Stencil_P52 = nullptr;
  eng::ClippingNode* Scratch_Clip_P52 = nullptr;
  eng::Sprite* Cat_Hair_P52 = nullptr;
  eng::ParticleSystem* Cream_Particle_P52 = nullptr;
  eng::Sprite* Trimmer_P52 = nullptr;
  int Done_Count_P52 = 0;
  int Loop_Sound_Id_P52 = eng::kInvalidAudioId;

  // --- process 8: gift wrapping
  static constexpr int kSheets = 4;
  static constexpr int kRibbons = 5;
  eng::Sprite* Silver_Papers_P53[kSheets + 1] = {};
  eng::Sprite* Gift_Box_P53 = nullptr;
  eng::Sprite* Red_Papers_P53[kSheets + 1] = {};
  eng::Sprite* Ribbons_P53[kRibbons + 1] = {};
  int Paper_Step_P53 = 0;

  // --- process 9: cutting the diamond
  eng::Sprite* Diamond_P54 = nullptr;
  eng::DrawNode* Scratch_Stencil_P54 = nullptr;
  eng::ClippingNode* Scratch_Clip_P54 = nullptr;
  eng::Sprite* Stone_P54 = nullptr;
  eng::ParticleSystem* Blue_Particle_P54 = nullptr;
  eng::Sprite* Cutter_P54 = nullptr;
  int Done_Count_P54 = 0;
  int Loop_Sound_Id_P54 = eng::kInvalidAudioId;

  // --- process 10: letter gluing
  static constexpr int kGlueLines = 4;
  eng::Sprite* Folding_Paper_P55 = nullptr;
  eng::Sprite* Letter_P55 = nullptr;
  eng::ProgressSprite* Glue_Lines_P55[kGlueLines + 1] = {};
  eng::Sprite* Glue_Tube_P55 = nullptr;

  kit::Loop_Sounds Loops;
  kit::Overlays Overlays{&Coin_Zestrel, &Hand_Zestrel};
  Safe_Hand hand() const { return Overlays.hand(); }
};
