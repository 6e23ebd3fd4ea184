// The Process chore scene: one layer class serving the 43 chores 1-10, 105-121 and 168-183. init builds the
// shared frame (background, progress panel, probes, end burst, hint arrows, coin panel and hint overlay) and every
// chore's nodes, parked off screen, then LevelOpen opens the chore whichChores names. Stage and Busy_Flag gate
// every touch. Relies on the engine's scene graph, actions, events, audio and analytics, the coin panel and hint
// overlay (services/), the ads bridge and the shell's banner squash.
//
// Members are named by role, then _P and the chore number (Tool_P3). Arrays are numbered from 1 and sized N + 1.
// Every member starts value-initialised (null, 0, (0, 0)); audio ids start at the engine's invalid id.
#pragma once

#include <functional>
#include <string>

#include "chores/kit/loop_sounds.h"
#include "chores/kit/overlays.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/touch_routes.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/geometry.h"
#include "engine/events/event.h"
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

// This scene's coin panel and hint overlay while it runs; null once it is gone (or when one could not be made).
extern coin_panal* CoinPanal_Chores_Process;
extern Hand_Indication* HandIndication_Chores_Process;

class Chores_Process : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static Chores_Process* create();

  bool init() override;
  // The touch handling the kit's listener calls (a cancelled touch runs the ended path): every touch point is
  // kept, then Busy_Flag gates the phase, then the phase's route row for Stage runs its chore's block.
  void Record_Touch(kit::Touch_Phase phase, eng::Touch* touch);
  bool Touch_Open(kit::Touch_Phase phase) const;
  void Route_Touch(kit::Touch_Phase phase);
  // The back key is the coin panel's; this one reacts to no key.
  virtual void onKeyReleased(eng::KeyCode /*key*/, eng::Event* /*event*/) {}

  // --- openers (process_openers.cpp)
  void LevelOpen();
  void Process_1_Open();
  void Process_2_Open();
  void Process_9_Open();
  void Process_110_Open();
  void Process_111_Open();
  void Process_113_Open();
  void Process_121_Open();
  void Process_169_Open();
  void Process_173_Open();
  void Process_174_Open();
  void Process_178_Open();
  void Process_182_Open();

  // --- hints (process_hints.cpp)
  // Hint `id` of the hint table (2-24); any other id does nothing.
  void HandMethod(int id);
  // The scene's own arrow k (1-15) at pos, turned by rotation, bobbing along x `repeat` times (-1: for ever).
  void ArrowEffect(eng::Vec2 pos, float rotation, float delay, float unused, int repeat, int k);
  void AllArrowHide(int n);  // arrows 1 to n
  void ArrowHide();          // arrow 1

  // --- attention pulses and rat runs (process_pulses.cpp)
  void object_scalling(float);   // chore 1's toys
  void object_scalling2(float);  // chore 111's items
  void object_scalling3(float);  // chore 113's garbage
  void RatRunAction(int k);      // rat k (1-5) of chore 182 runs for ever; any other k does nothing
  // An item taken from the free ones stops swelling, so the pulse does not fight its carry and its fall.
  void Stop_Pulse(eng::Node* item);

  // --- shared play (process_play.cpp)
  void onExit() override;
  void ProgressPanel_Come(float delay);
  void ProgressPanel_Go(float delay);
  void ViewComplete(float);
  void Intersects_Sound();
  // The completion core: the praise text now, ViewComplete 1 s later. Marks the chore complete.
  void Complete_Chore();
  // The shared pick-up's first steps: busy, the held stage, the touch sound.
  void Pick_Up(int held);
  // The shared release: back to `waiting` at once; the node flies home to Tool_Home_Pos, optionally hides, then
  // `rearm` runs and touches are accepted again (unless the chore has completed meanwhile).
  void Send_Home(eng::Node* node, int waiting, std::function<void()> rearm, bool hide_at_home = false);
  // The rub sound throttle: plays `file` once unless Sound_Throttle_Node is still counting down `hold` seconds.
  void Throttled_Rub_Sound(const std::string& file, float hold);
  void Stop_Throttle();
  // Adds `share` to the bar (summed in double precision, as the fractional shares need) and writes its whole
  // percentage into the label.
  void Add_Progress(double share);
  // The standard tool exit from the completing move; `at_home` (may be empty) runs when the tool is home and
  // `home_wait` is the pause there (0.5 s; 1.0 s for one chore).
  void Standard_Tool_Exit(eng::Node* tool, int done, eng::Vec2 burst_at, bool back_in_out,
                          std::function<void()> at_home = nullptr, float home_wait = 0.5f);
  // A call-back step that runs `step` only while the chore has not completed.
  eng::Action* Unless_Complete(std::function<void()> step);
  bool Chore_Complete = false;

  // --- wrench and kettle chores (process_play_tools.cpp)
  void Tools_Pick_Up(int chore);
  void Tools_Move(int chore);
  void Tools_Release(int chore);
  void Tools_Work(int chore, int k);  // the work sequence on target k, then home or the exit

  // --- item chores (process_play_items.cpp): one shared pick-up and release of each chore's drag row, and each
  // chore's own step, which lands the item once it has reached its place
  void Items_Pick_Up(int chore);
  void Items_Release(int chore);
  void Process_One_Move(int chore);
  void Process_Two_Move(int chore);
  void Process_Nine_Move(int chore);
  void Process_11One_Move(int chore);
  void Process_11Three_Move(int chore);
  void BoxAction();
  void random_sound();
  int Dragged_Index_P1 = 0, Dragged_Index_P2 = 0, Dragged_Index_P9 = 0, Dragged_Index_P111 = 0,
      Dragged_Index_P113 = 0;

  // --- rub-fade chores (process_play_rub_fade.cpp): one shared pick-up, step, completion and release
  void Rub_Pick_Up(int chore);
  void Rub_Move(int chore);
  void Rub_Complete(int chore);
  void Rub_Release(int chore);

  // --- scratch chores (process_play_scratch.cpp): one shared pick-up, step, completion and release
  void Scratch_Pick_Up(int chore);
  void Scratch_Move(int chore);
  void Scratch_Complete(int chore);
  void Scratch_Release(int chore);

  // --- drop, bubble and fire chores (process_play_drops.cpp)
  // One shared pick-up, step (the kit's rub move), completion and release for the dryers (4, 120), the soapy hand
  // (171) and the sprays (121, 183), and chore 121's tap on the oven door, which brings the extinguisher in.
  void Drops_Pick_Up(int chore);
  void Drops_Move(int chore);
  void Drops_Complete(int chore);
  void Drops_Release(int chore);
  void Door_Tap_121(int chore);

  // --- candle and leaf chores (process_play_candle_leaf.cpp)
  // One pick-up, carry step, release and finish serve both: the tool follows the finger with a probe beside it; 116 lights the
  // wicks the probe touches, 117 pushes the leaves under it towards the left edge.
  void Candle_Leaf_Pick_Up(int chore);
  void Candle_Leaf_Move(int chore);
  void Candle_Leaf_Release(int chore);
  void Candle_Leaf_Finish(int chore);  // the chore's own exit, then the completion core

  // --- hammer and screwdriver chores (process_play_fixers.cpp)
  // One shared pick-up, step, work and release: the tool is carried until its probe touches an open target, then
  // works it by itself, flies home and waits for the next pick-up, or after the last target leaves.
  void Fixers_Pick_Up(int chore);
  void Fixers_Move(int chore);
  void Fixers_Release(int chore);
  void Fixers_Work(int chore, int k);  // the jump onto target k, the work on it and the flight home
  void Fixers_Home(int chore);         // the tool is home: the next pick-up, or the exit after the last target

  void Process_18Two_Move(int chore);

  // --- timing-bar chores and the belts (process_play_timed.cpp)
  void Pick_Up_108(int chore);
  void Process_10Eight_Move(int chore);
  void Release_108(int chore);
  void Complete_P108();
  // Chores 173 and 178 share one timing bar: a press anywhere starts the arrow, the every-frame function moves it
  // and tests the good band while the finger is down, the release sends it back to its start.
  void Timing_Press(int chore);
  void Timing_Frame(int chore);
  void Timing_Complete(int chore);
  void Timing_Release(int chore);
  void ArrowTap(float dt);
  void ArrowRunAction();
  void ArrowTapForBalloon(float dt);
  void ArrowRunActionForBalloon();

  // --- sushi and swim-tube chores (process_play_sushi_tube.cpp)
  // Chore 110: the knife carried onto the roll (47, 48), then tapped there to cut (49).
  void Pick_Up_110(int chore);
  void Knife_Move_110(int chore);
  void Release_110(int chore);
  void Cut_110(int chore);
  void Cut_Roll_P110(int cut, int piece);  // the roll's next picture and the pieces that jump onto the plate
  void After_Cut_P110();                   // the next cut, the flash and the next roll, or the knife's exit
  // Chore 169: the hose carried onto the tube (88, 89), then the pump's four strokes (90-97), one block for all.
  void Pick_Up_169(int chore);
  void Hose_Move_169(int chore);
  void Release_169(int chore);
  void Stroke_Pick_Up_169(int chore);
  void Stroke_Move_169(int chore);
  void Stroke_Release_169(int chore);
  void Tube_Full_P169();  // the tube leaves and the next drops in, or the hose leaves and the chore completes


  // --- lamp-bulb and juice-mixer chores (process_play_lamp_mixer.cpp)
  // Chore 174: the four taps on the bulb share one block, keyed by the waiting stage of the tap.
  void Bulb_Tap_174(int waiting);
  void First_Tap_174(int chore);
  void Second_Tap_174(int chore);
  void Third_Tap_174(int chore);
  void Last_Tap_174(int chore);
  void Pick_Up_174(int chore);
  void Move_174(int chore);
  void Release_174(int chore);
  // Chore 175: the thumbnail picked up and carried to the bowl, then the mixer gripped and stirred.
  void Pick_Up_175(int chore);
  void Move_175(int chore);
  void Release_175(int chore);
  void Mixer_Pick_Up_175(int chore);
  void Process_17Five_Move(int chore);
  void Mixer_Release_175(int chore);
  void Complete_P175();

  // --- frame members
  eng::Vec2 Touch_Pos;
  eng::Vec2 Tool_Home_Pos;
  eng::Vec2 Cur_Touch_Pos;
  eng::Vec2 Prev_Touch_Pos;
  int Rub_Sound_Id = eng::kInvalidAudioId;
  int Done_Count = 0;
  int Busy_Flag = 0;
  int Stage = 0;
  int Magic_Sound_Id = eng::kInvalidAudioId;
  eng::Sprite* Background = nullptr;
  eng::Sprite* Progress_Back = nullptr;
  eng::ProgressSprite* Progress_Bar = nullptr;
  eng::Sprite* Progress_Box = nullptr;
  eng::Label* Percent_Label = nullptr;
  eng::ParticleSystem* End_Particle = nullptr;
  eng::Sprite* White_Flash = nullptr;
  eng::Sprite* Tool_Probe = nullptr;
  eng::Sprite* Second_Tool_Probe = nullptr;
  eng::Sprite* Sound_Throttle_Node = nullptr;
  eng::Sprite* Hint_Arrows[16] = {};

  // The touch that began, in the space of each of these chores' layers (written for every touch).
  eng::Vec2 Touch_Pos_P1, Touch_Pos_P2, Touch_Pos_P9, Touch_Pos_P111, Touch_Pos_P113;
  eng::Vec2 Touch_Pos_P173, Touch_Pos_P174, Touch_Pos_P175, Touch_Pos_P178, Touch_Pos_P182;

  // --- chore 1, toys into a toy box (process_layers_items.cpp)
  eng::Layer* Chore_Layer_P1 = nullptr;
  eng::Sprite* Toy_Box_Back_P1 = nullptr;
  eng::Sprite* Toy_Shadows_P1[7] = {};
  eng::Sprite* Toys_P1[7] = {};
  eng::ParticleSystem* Toy_Sparkles_P1[7] = {};
  eng::Sprite* Toy_Box_Front_P1 = nullptr;

  // --- chore 2, keys onto hooks
  eng::Layer* Chore_Layer_P2 = nullptr;
  eng::Sprite* Keys_P2[8] = {};

  // --- chore 3, sponge on a house wall (process_layers_scratch.cpp)
  eng::Layer* Chore_Layer_P3 = nullptr;
  eng::Sprite* Wall_P3 = nullptr;
  eng::Sprite* Dirt_P3 = nullptr;
  eng::Sprite* Tool_P3 = nullptr;
  eng::ParticleSystem* Tool_Particle_P3 = nullptr;
  eng::Sprite* Checkpoint_Markers_P3[26] = {};
  eng::DrawNode* Scratch_Stencil_P3 = nullptr;
  eng::ClippingNode* Scratch_Clip_P3 = nullptr;

  // --- chore 4, a dress dried by a dryer (process_layers_drops.cpp)
  eng::Layer* Chore_Layer_P4 = nullptr;
  eng::Sprite* Dress_P4 = nullptr;
  eng::Sprite* Drops_P4[21] = {};
  eng::Sprite* Tool_P4 = nullptr;
  eng::ParticleSystem* Tool_Particle_P4 = nullptr;

  // --- chore 5, a t-shirt brushed clean (process_layers_rub_fade.cpp)
  eng::Layer* Chore_Layer_P5 = nullptr;
  eng::Sprite* Shirts_P5[3] = {};
  eng::Sprite* Tool_P5 = nullptr;
  eng::ParticleSystem* Tool_Particle_P5 = nullptr;

  // --- chore 6, colour sprayed onto a t-shirt
  eng::Layer* Chore_Layer_P6 = nullptr;
  eng::Sprite* Shirt_Base_P6 = nullptr;
  eng::Sprite* Shirt_Cover_P6 = nullptr;
  eng::Sprite* Tool_P6 = nullptr;
  eng::ParticleSystem* Tool_Particle_P6 = nullptr;
  eng::Sprite* Checkpoint_Markers_P6[21] = {};
  eng::DrawNode* Scratch_Stencil_P6 = nullptr;
  eng::ClippingNode* Scratch_Clip_P6 = nullptr;

  // --- chore 7, a wheel's nuts turned by a wrench
  eng::Layer* Chore_Layer_P7 = nullptr;
  eng::Sprite* Nut_Bolts_P7[6] = {};
  eng::Sprite* Wheel_P7 = nullptr;
  eng::Sprite* Nut_Bolts_2_P7[6] = {};
  eng::Sprite* Tool_P7 = nullptr;

  // --- chore 8, tea poured into three cups
  eng::Layer* Chore_Layer_P8 = nullptr;
  eng::Sprite* Cups_P8[4] = {};
  eng::Sprite* Tea_Cups_P8[4] = {};
  eng::Sprite* Tool_P8 = nullptr;
  eng::ParticleSystem* Tool_Particle_P8 = nullptr;

  // --- chore 9, cards into a wallet
  eng::Layer* Chore_Layer_P9 = nullptr;
  eng::Sprite* Wallet_P9 = nullptr;
  eng::ProgressSprite* Cards_P9[4] = {};

  // --- chore 10, snow and ice shovelled away
  eng::Layer* Chore_Layer_P10 = nullptr;
  eng::Sprite* Ice_P10 = nullptr;
  eng::Sprite* Tool_P10 = nullptr;
  eng::ParticleSystem* Tool_Particle_P10 = nullptr;
  eng::ParticleSystem* Snowfall_P10 = nullptr;
  eng::Sprite* Checkpoint_Markers_P10[32] = {};
  eng::DrawNode* Scratch_Stencil_P10 = nullptr;
  eng::ClippingNode* Scratch_Clip_P10 = nullptr;

  // --- chore 105, a shoe brushed
  eng::Layer* Chore_Layer_P105 = nullptr;
  eng::Sprite* Shoe_P105 = nullptr;
  eng::Sprite* Dirt_P105 = nullptr;
  eng::Sprite* Tool_P105 = nullptr;
  eng::ParticleSystem* Tool_Particle_P105 = nullptr;

  // --- chore 106, an oven wiped
  eng::Layer* Chore_Layer_P106 = nullptr;
  eng::Sprite* Dirts_P106[4] = {};
  eng::Sprite* Tool_P106 = nullptr;

  // --- chore 107, a hand cleaned with cotton
  eng::Layer* Chore_Layer_P107 = nullptr;
  eng::Sprite* Dirts_P107[4] = {};
  eng::Sprite* Tool_P107 = nullptr;
  eng::Sprite* Tool_Dirt_P107 = nullptr;
  int Current_Dirt_P107 = 0;

  // --- chore 108, a bandage over three belts (process_layers_timed.cpp)
  eng::Layer* Chore_Layer_P108 = nullptr;
  eng::ProgressSprite* Belts_P108[4] = {};
  eng::Sprite* Tool_P108 = nullptr;

  // --- chore 109, a water purifier drilled
  eng::Layer* Chore_Layer_P109 = nullptr;
  eng::Sprite* Ro_Parts_P109[4] = {};
  eng::Sprite* Tool_P109 = nullptr;
  eng::ParticleSystem* Tool_Particle_P109 = nullptr;
  int Drill_On_P109 = 0;

  // --- chore 110, two sushi rolls cut
  eng::Layer* Chore_Layer_P110 = nullptr;
  eng::Sprite* Board_P110 = nullptr;
  eng::Sprite* Sushi_Roll_P110 = nullptr;
  eng::Sprite* Plate_P110 = nullptr;
  eng::Sprite* Sushi_Pieces_P110[7] = {};
  eng::Sprite* Knife_P110 = nullptr;
  int Piece_Index_P110 = 0;
  int Roll_Count_P110 = 0;

  // --- chore 111, waste sorted into two bins
  eng::Layer* Chore_Layer_P111 = nullptr;
  eng::Sprite* Bins_Back_P111[3] = {};
  eng::Sprite* Bins_P111[3] = {};
  eng::Sprite* Item_Thumbs_P111[11] = {};
  eng::Sprite* Item_Uses_P111[11] = {};
  eng::ParticleSystem* Item_Sparkles_P111[11] = {};

  // --- chore 112, a floor mopped
  eng::Layer* Chore_Layer_P112 = nullptr;
  eng::Sprite* Dirts_P112[4] = {};
  eng::Sprite* Tool_P112 = nullptr;

  // --- chore 113, garbage into a dustbin
  eng::Layer* Chore_Layer_P113 = nullptr;
  eng::Sprite* Dustbin_P113 = nullptr;
  eng::Sprite* Garbage_P113[12] = {};
  eng::ParticleSystem* Garbage_Sparkles_P113[12] = {};

  // --- chore 114, hair trimmed
  eng::Layer* Chore_Layer_P114 = nullptr;
  eng::Sprite* Hairs_P114[6] = {};
  eng::Sprite* Tool_P114 = nullptr;
  eng::ParticleSystem* Tool_Particle_P114 = nullptr;

  // --- chore 115, cream sprayed onto hair
  eng::Layer* Chore_Layer_P115 = nullptr;
  eng::Sprite* Hair_P115 = nullptr;
  eng::Sprite* Tool_P115 = nullptr;
  eng::ParticleSystem* Tool_Particle_P115 = nullptr;
  eng::Sprite* Checkpoint_Markers_P115[26] = {};
  eng::DrawNode* Scratch_Stencil_P115 = nullptr;
  eng::ClippingNode* Scratch_Clip_P115 = nullptr;

  // --- chore 116, five candles lit (process_layers_tools.cpp)
  eng::Layer* Chore_Layer_P116 = nullptr;
  eng::Sprite* Matches_P116 = nullptr;
  eng::Sprite* Tool_P116 = nullptr;
  eng::ParticleSystem* Tool_Particle_P116 = nullptr;
  eng::Sprite* Wicks_P116[6] = {};
  eng::ParticleSystem* Flames_P116[6] = {};

  // --- chore 117, leaves swept
  eng::Layer* Chore_Layer_P117 = nullptr;
  eng::Sprite* Tool_P117 = nullptr;
  eng::Sprite* Leaves_P117[41] = {};

  // --- chore 118, chilli powder sprinkled
  eng::Layer* Chore_Layer_P118 = nullptr;
  eng::Sprite* Chilli_Powder_P118 = nullptr;
  eng::Sprite* Tool_P118 = nullptr;
  eng::ParticleSystem* Tool_Particle_P118 = nullptr;

  // --- chore 119, a fish bowl fed
  eng::Layer* Chore_Layer_P119 = nullptr;
  eng::Sprite* Bowl_Back_P119 = nullptr;
  eng::Sprite* Water_P119 = nullptr;
  eng::Sprite* Sand_P119 = nullptr;
  eng::Sprite* Plants_P119[7] = {};
  eng::Sprite* Fish_P119 = nullptr;
  eng::Sprite* Bowl_Top_P119 = nullptr;
  eng::Sprite* Tool_P119 = nullptr;
  eng::ParticleSystem* Tool_Particle_P119 = nullptr;

  // --- chore 120, drops dried by a second dryer
  eng::Layer* Chore_Layer_P120 = nullptr;
  eng::Sprite* Drops_P120[43] = {};
  eng::Sprite* Tool_P120 = nullptr;
  eng::ParticleSystem* Tool_Particle_P120 = nullptr;

  // --- chore 121, a fire behind an oven door
  // The spray counts while the second fire's end size is above this; at or below it the fire is out.
  static constexpr float kFireOutSize = 15;
  eng::Layer* Chore_Layer_P121 = nullptr;
  eng::ParticleSystem* Fires_P121[3] = {};
  eng::Sprite* Tool_P121 = nullptr;
  eng::ParticleSystem* Tool_Particle_P121 = nullptr;

  // --- chore 168, a laptop wiped
  eng::Layer* Chore_Layer_P168 = nullptr;
  eng::Sprite* Dirt_P168 = nullptr;
  eng::Sprite* Tool_P168 = nullptr;
  eng::Sprite* Checkpoint_Markers_P168[32] = {};
  eng::DrawNode* Scratch_Stencil_P168 = nullptr;
  eng::ClippingNode* Scratch_Clip_P168 = nullptr;

  // --- chore 169, three swim tubes pumped up
  eng::Layer* Chore_Layer_P169 = nullptr;
  eng::ParticleSystem* Splash_P169 = nullptr;
  eng::Sprite* Tubes_P169[4] = {};
  eng::Sprite* Pump_Handle_P169 = nullptr;
  eng::Sprite* Pump_Base_P169 = nullptr;
  eng::Sprite* Pump_Hose_P169 = nullptr;

  // --- chore 170, a bicycle washed
  eng::Layer* Chore_Layer_P170 = nullptr;
  eng::Sprite* Dirt_P170 = nullptr;
  eng::Sprite* Tool_P170 = nullptr;
  eng::ParticleSystem* Tool_Particle_P170 = nullptr;
  eng::Sprite* Checkpoint_Markers_P170[32] = {};
  eng::DrawNode* Scratch_Stencil_P170 = nullptr;
  eng::ClippingNode* Scratch_Clip_P170 = nullptr;

  // --- chore 171, liquid soap worked into bubbles
  static constexpr int kBubbleCountP171 = 300;
  eng::Layer* Chore_Layer_P171 = nullptr;
  eng::Sprite* Liquid_P171 = nullptr;
  eng::Sprite* Bubbles_P171[kBubbleCountP171 + 1] = {};
  eng::Sprite* Tool_P171 = nullptr;
  eng::ParticleSystem* Tool_Particle_P171 = nullptr;

  // --- chore 172, two cracks knocked with a hammer
  eng::Layer* Chore_Layer_P172 = nullptr;
  eng::Sprite* Tool_P172 = nullptr;
  eng::Sprite* Cracks_P172[3] = {};

  // --- chore 173, bread toasted
  eng::Layer* Chore_Layer_P173 = nullptr;
  eng::Sprite* Toaster_Back_P173 = nullptr;
  eng::Sprite* Breads_P173[3] = {};
  eng::Sprite* Toasts_P173[3] = {};
  eng::Sprite* Toaster_Front_P173 = nullptr;
  eng::ParticleSystem* Toaster_Particle_P173 = nullptr;
  eng::Sprite* Toaster_Body_P173 = nullptr;
  eng::Sprite* Timing_Bar_P173 = nullptr;
  eng::Sprite* Timing_Arrow_P173 = nullptr;
  float Arrow_Return_Time_P173 = 0;  // seconds of the last arrow return

  // --- chore 174, a lamp's bulb changed
  eng::Layer* Chore_Layer_P174 = nullptr;
  eng::Sprite* Lamp_Back_P174 = nullptr;
  eng::Sprite* Old_Bulb_P174 = nullptr;
  eng::Sprite* Lamp_Front_P174 = nullptr;
  eng::Sprite* New_Bulb_P174 = nullptr;

  // --- chore 175, juice mixed
  eng::Layer* Chore_Layer_P175 = nullptr;
  eng::Sprite* Bowl_Back_P175 = nullptr;
  eng::Sprite* Juice_P175 = nullptr;
  eng::Sprite* Tool_Use_P175 = nullptr;
  eng::Sprite* Bowl_Front_P175 = nullptr;
  eng::Sprite* Tool_Thumb_P175 = nullptr;
  int Mixer_On_P175 = 0;

  // --- chore 176, teeth brushed
  eng::Layer* Chore_Layer_P176 = nullptr;
  eng::Sprite* Dirt_P176 = nullptr;
  eng::Sprite* Tool_Thumb_P176 = nullptr;
  eng::Sprite* Tool_Use_P176 = nullptr;
  eng::ParticleSystem* Tool_Particle_P176 = nullptr;

  // --- chore 177, a floor vacuumed
  eng::Layer* Chore_Layer_P177 = nullptr;
  eng::Sprite* Dirt_P177 = nullptr;
  eng::Sprite* Tool_P177 = nullptr;
  eng::ParticleSystem* Tool_Particle_P177 = nullptr;
  eng::Sprite* Checkpoint_Markers_P177[50] = {};
  eng::DrawNode* Scratch_Stencil_P177 = nullptr;
  eng::ClippingNode* Scratch_Clip_P177 = nullptr;

  // --- chore 178, a balloon pumped up
  eng::Layer* Chore_Layer_P178 = nullptr;
  eng::Sprite* Tool_P178 = nullptr;
  eng::Sprite* Balloon_P178 = nullptr;
  eng::Sprite* Timing_Bar_P178 = nullptr;
  eng::Sprite* Timing_Arrow_P178 = nullptr;
  int Pump_Done_P178 = 0;
  int Pump_Count_P178 = 0;
  float Arrow_Return_Time_P178 = 0;

  // --- chore 179, four screws turned
  eng::Layer* Chore_Layer_P179 = nullptr;
  eng::Sprite* Tool_Thumb_P179 = nullptr;
  eng::Sprite* Tool_Use_P179 = nullptr;
  eng::Sprite* Nuts_P179[5] = {};
  eng::Sprite* Nuts_Loose_P179[5] = {};

  // --- chore 180, dust wiped with a towel
  eng::Layer* Chore_Layer_P180 = nullptr;
  eng::Sprite* Dirt_P180 = nullptr;
  eng::Sprite* Tool_P180 = nullptr;
  eng::ParticleSystem* Tool_Particle_P180 = nullptr;
  eng::Sprite* Checkpoint_Markers_P180[32] = {};
  eng::DrawNode* Scratch_Stencil_P180 = nullptr;
  eng::ClippingNode* Scratch_Clip_P180 = nullptr;

  // --- chore 181, wet cloths dried
  eng::Layer* Chore_Layer_P181 = nullptr;
  eng::Sprite* Cloths_P181[11] = {};
  eng::ParticleSystem* Cloth_Drips_P181[11] = {};
  eng::Sprite* Tool_P181 = nullptr;
  eng::ParticleSystem* Tool_Particle_P181 = nullptr;

  // --- chore 182, five running rats caught
  eng::Layer* Chore_Layer_P182 = nullptr;
  eng::Sprite* Box_Back_P182 = nullptr;
  eng::Sprite* Rats_P182[6] = {};
  eng::Sprite* Box_Front_P182 = nullptr;
  int Dragged_Index_P182 = 0;
  int Loop_Sound_Id_P182 = eng::kInvalidAudioId;

  // --- chore 183, a fire in a machine
  eng::Layer* Chore_Layer_P183 = nullptr;
  eng::ParticleSystem* Fires_P183[3] = {};
  eng::Sprite* Machine_P183 = nullptr;
  eng::Sprite* Tool_P183 = nullptr;
  eng::ParticleSystem* Tool_Particle_P183 = nullptr;
  int Loop_Sound_Id_P183 = eng::kInvalidAudioId;

  // --- helpers of the sections and openers (the game gives them no names)
  // The opener's last step: touches are accepted from here, at the chore's waiting stage.
  void Wait_At(int stage);
  // The progress panel's nodes, for the kit's panel slide.
  kit::Progress_Nodes Progress_Panel() const { return {Progress_Back, Progress_Bar, Progress_Box, Percent_Label}; }

  // The section of each chore, in the order init runs them.
  void Build_Chore_1();
  void Build_Chore_2();
  void Build_Hint_Arrows();
  void Build_Chore_3();
  void Build_Chore_4();
  void Build_Chore_5();
  void Build_Chore_6();
  void Build_Chore_7();
  void Build_Chore_8();
  void Build_Chore_9();
  void Build_Chore_10();
  void Build_Chore_105();
  void Build_Chore_106();
  void Build_Chore_107();
  void Build_Chore_108();
  void Build_Chore_109();
  void Build_Chore_110();
  void Build_Chore_111();
  void Build_Chore_112();
  void Build_Chore_113();
  void Build_Chore_114();
  void Build_Chore_115();
  void Build_Chore_116();
  void Build_Chore_117();
  void Build_Chore_118();
  void Build_Chore_119();
  void Build_Chore_120();
  void Build_Chore_121();
  void Build_Chore_168();
  void Build_Chore_169();
  void Build_Chore_170();
  void Build_Chore_171();
  void Build_Chore_172();
  void Build_Chore_173();
  void Build_Chore_174();
  void Build_Chore_175();
  void Build_Chore_176();
  void Build_Chore_177();
  void Build_Chore_178();
  void Build_Chore_179();
  void Build_Chore_180();
  void Build_Chore_181();
  void Build_Chore_182();
  void Build_Chore_183();

  // The loops this scene starts, all stopped when it is left.
  kit::Loop_Sounds Loops;

 private:
  // The coin panel and hint overlay; the globals are cleared with this scene while they still name its own.
  kit::Overlays Overlays{&CoinPanal_Chores_Process, &HandIndication_Chores_Process};
};
