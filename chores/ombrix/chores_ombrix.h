// The Ombrix chore scene: one layer class for chores 36-45 and 89-104. Set-up builds the shared frame (overlays,
// background, progress panel, end burst, probe, throttle node) and then only the chore `whichChores` names; the
// touch handlers run that chore's blocks by its row; every chore ends with the praise and the coin pop-up.
// Relies on the chore kit, the coin panel, the hint overlay and the demo scene.
#pragma once

#include "chores/kit/joystick.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/overlays.h"
#include "chores/kit/touch_routes.h"
#include "chores/ombrix/ombrix_stages.h"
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

// The scene's coin panel and hint overlay while it runs; cleared when it goes, if they are still its own.
extern coin_panal* CoinPanal_Chores_ombrix;
extern Hand_Indication* HandIndication_Chores_ombrix;

class Chores_ombrix : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static Chores_ombrix* create();
  bool init() override;
  void onExit() override;

  // The kit's listener keeps the touch points (Record_Touch) and hands every phase to the chore's block.
  void Record_Touch(kit::Touch_Phase phase, eng::Touch* touch);
  void Route_Touch(kit::Touch_Phase phase);
  void onKeyReleased(eng::KeyCode, eng::Event*) {}

  void Tap_Sound();
  void Intersects_Sound();
  void ToolEnd(eng::Vec2 pos);
  void ViewComplete(float dt);
  void OneWayHand(int k);
  void ToolCome(int k);
  void ToolOut(int k);

  // The common pick-up and release of one tool, and the completion steps every chore ends with. With an in-use
  // picture, the tool hides and that picture shows in its place.
  bool Pick_Up(eng::Sprite* tool, bool panel, eng::Sprite* in_use = nullptr);
  // The pick-up's steps without its test, for a scan that takes several pieces under the finger in turn.
  void Take(eng::Sprite* tool, bool panel);
  // The panel comes in while the bar reads 0; above 0 it stays where it is.
  void Panel_In();
  // A family row's set-up: its chore's build, then its first hint; a chore without a row (or a row without a
  // build) builds nothing.
  template <class Row>
  void Build_Row(const Row* row) {
    if (!row || !row->build) return;
    row->build(*this);
    OneWayHand(row->hint);
  }
  // The tool's particle hidden and the sound throttle stopped, at a release or the end of the work.
  void Stop_Work(eng::ParticleSystem* particle);
  // With a resting picture (`thumb`), the in-hand picture hides once home and the resting one shows there;
  // `Stage` goes back to `waiting` (the stage of the tool's own turn).
  void Send_Home(eng::Sprite* tool, int hint, eng::Sprite* thumb = nullptr,
                 int waiting = ombrix_stage::kWaiting);
  // `Stage` done for good, the bar full, the tool home, then praise, the exit move and the coin pop-up.
  void Complete(eng::Sprite* tool, int tool_out, bool panel = true, eng::Sprite* thumb = nullptr);
  // The finished tool home with its return sound; with a resting picture, as in Send_Home.
  void Return_Tool(eng::Sprite* tool, eng::Sprite* thumb = nullptr);

  // The praise and exit move (`tool_out` 0: none) after `delay`, the coin pop-up 1 s later; with the panel, it is
  // put away first.
  void Finish_After(float delay, int tool_out, bool panel);
  // The panel back above the screen and the bar at 0 (the label keeps its text).
  void Put_Panel_Away();

  // The placing family: a piece dragged onto its own place lands there. Chore 37's jigsaw and chore 42's sorting
  // build themselves; the drop chores (100 loads four clothes into the machine in turn, 103 bins nine pieces of
  // garbage) build through the family.
  void Place_Build(int chore);
  void Place_Pick_Up(int chore);
  void Place_Move(int chore);
  void Place_Release(int chore);
  void Jigsaw_Build(int chore);
  void random_puzzle_method();
  void Sort_Build(int chore);
  void wasing_method();
  void wasing_2_method();

  // Chore 38's stones and chore 41's tiles: the tool reaching a spot jumps beside it and works it.
  void Stones_Build(int chore);
  void Stones_Move(int chore);
  void Stones_Release(int chore);
  void Tiles_Build(int chore);
  void Tiles_Pick_Up(int chore);
  void Tiles_Move(int chore);
  void Tiles_Release(int chore);

  // Chore 39's snow shovelling over a view that can be dragged sideways.
  void Snow_Build(int chore);
  void Snow_Pick_Up(int chore);
  void Snow_Move(int chore);
  void Snow_Release(int chore);

  // Chore 40: a vacuum steered by a joystick.
  void Vacuum_Build(int chore);
  void Vacuum_Pick_Up(int chore);
  void Vacuum_Move(int chore);
  void Vacuum_Release(int chore);
  void chores_process_40_move();

  // Chore 92's grating, and the catch chores 44, 45 and 93.
  void Grate_Build(int chore);
  void Grate_Move(int chore);
  void Grate_Release(int chore);
  void Catch_Build(int chore);
  void Catch_Pick_Up(int chore);
  void Catch_Move(int chore);
  void Catch_Release(int chore);

  // The rub family's blocks (chores 36, 89, 90, 91, 94, 97, 98, 99, 102, 104).
  void Rub_Build(int chore);
  void Rub_Pick_Up(int chore);
  void Rub_Move(int chore);
  void Rub_Release(int chore);

  // Chore 43's leaf blowing.
  void Blow_Build(int chore);
  void Blow_Move(int chore);
  void Blow_Release(int chore);
  void Leaf_Landed(int n);

  // The mending chores: 95 sews three tears, 96 glues a pot and sets its two pieces.
  void Sew_Build(int chore);
  void Sew_Move(int chore);
  void Sew_Release(int chore);
  void Glue_Build(int chore);
  void Glue_Pick_Up(int chore);
  void Glue_Move(int chore);
  void Glue_Release(int chore);
  void Glue_Done();


  // Chore 101's ketchup spread over a stencil of dots.
  void Spread_Build(int chore);
  void Spread_Move(int chore);
  void Spread_Release(int chore);

  // --- the frame
  eng::Vec2 Touch_Pos;
  eng::Vec2 Tool_Home_Pos;
  int Done_Count = 0;
  int Busy_Flag = 0;
  int Stage = ombrix_stage::kWaiting;
  int Rub_Sound_Id = eng::kInvalidAudioId;
  eng::Sprite* Sound_Throttle_Node = nullptr;
  eng::Sprite* Tool_Probe = nullptr;
  eng::Sprite* Progress_Back = nullptr;
  eng::Sprite* Progress_Box = nullptr;
  eng::Label* Percent_Label = nullptr;
  eng::ProgressSprite* Progress_Bar = nullptr;
  eng::ParticleSystem* End_Particle = nullptr;
  eng::Sprite* Background = nullptr;
  // Set with the done stage: no call-back of a finished chore re-arms it.
  bool Chore_Complete = false;

  eng::Vec2 Cur_Touch_Pos;
  eng::Vec2 Prev_Touch_Pos;
  float Touch_Line_Shift_X = 0;
  // The touch in GL coordinates, as chore 39's view drag reads it.
  eng::Vec2 Touch_Gl_Pos;

  // --- chore 36: car wash
  eng::Sprite* Car_Dirt_P36 = nullptr;
  eng::Sprite* Drops_P36[13] = {};
  eng::Sprite* Water_Pump_P36 = nullptr;
  eng::ParticleSystem* Spray_Particle_P36 = nullptr;
  int Loop_Sound_Id_P36 = eng::kInvalidAudioId;

  // --- chore 37: a jigsaw of 25 pieces in five batches
  eng::Sprite* Puzzle_Outline_P37 = nullptr;
  eng::Sprite* Puzzle_Tray_P37 = nullptr;
  eng::Sprite* Board_Pieces_P37[26] = {};
  eng::Sprite* Loose_Pieces_P37[26] = {};
  eng::Vec2 Tray_Slots_P37[5] = {};
  int Piece_Drawn_P37[26] = {};
  int Draw_Count_P37 = 0;
  int Dragged_Index_P37 = 0;
  int Batch_Placed_P37 = 0;
  int Placed_Count_P37 = 0;

  // --- chore 38: breaking stones with a hammer
  eng::Sprite* Diamonds_P38[6] = {};
  eng::Sprite* Stones_P38[12] = {};
  eng::ParticleSystem* Stone_Particles_P38[12] = {};
  eng::Sprite* Hammer_P38 = nullptr;
  int Diamonds_Found_P38 = 0;

  // --- chore 39: shovelling snow off a house wider than the screen
  eng::Sprite* Snow_House_P39 = nullptr;
  eng::Sprite* Snow_Cover_P39 = nullptr;
  eng::DrawNode* Scratch_Stencil_P39 = nullptr;
  eng::ClippingNode* Scratch_Clip_P39 = nullptr;
  eng::Sprite* Checkpoint_Markers_P39[49] = {};
  eng::Sprite* Shovel_P39 = nullptr;
  eng::Sprite* Shovel_Use_P39 = nullptr;
  eng::ParticleSystem* Snow_Dust_P39 = nullptr;
  float Drag_Start_X_P39 = 0;
  float Last_Touch_X_P39 = 0;

  // --- chore 40: the vacuum and its joystick
  eng::Sprite* Joystick_Base_P40 = nullptr;
  eng::Sprite* Joystick_Knob_P40 = nullptr;
  eng::Sprite* Dust_P40[16] = {};  // 1-15
  eng::Sprite* Vacuum_P40 = nullptr;
  int Dust_Count_P40 = 0;
  kit::Stick_Offset Knob_Offset_P40{};

  // --- chore 41: cementing five cracks, then laying five new tiles
  eng::Sprite* Broken_Tiles_P41[6] = {};
  eng::Sprite* Cracks_P41[6] = {};
  eng::Sprite* Cement_Patches_P41[6] = {};
  eng::Sprite* Cement_P41 = nullptr;
  eng::Sprite* Trowel_P41 = nullptr;
  eng::Sprite* New_Tile_P41 = nullptr;
  int Crack_Count_P41 = 0;
  int Tile_Count_P41 = 0;

  // --- chore 42: sorting produce into two baskets
  eng::Sprite* Produce_P42[11] = {};
  eng::Vec2 Basket_Spots_P42[11] = {};
  eng::Sprite* Vegetable_Basket_Probe_P42 = nullptr;
  eng::Sprite* Fruit_Basket_Probe_P42 = nullptr;
  int Dragged_Index_P42 = 0;
  int Done_Count_P42 = 0;

  // --- chore 43: blowing leaves
  eng::Sprite* Leaves_P43[29] = {};
  eng::ParticleSystem* Leaf_Sparkles_P43[29] = {};
  eng::Sprite* Leaf_Blower_P43 = nullptr;
  int Done_Count_P43 = 0;

  // --- chore 44: swatting flies
  eng::Sprite* Flies_P44[6] = {};
  eng::Sprite* Swatter_P44 = nullptr;
  int Done_Count_P44 = 0;

  // --- chore 45: spraying spiders
  eng::Sprite* Spiders_P45[6] = {};
  eng::Sprite* Spray_P45 = nullptr;

  // --- chore 89: wiping dirt
  eng::Sprite* Dirts_P89[4] = {};
  eng::Sprite* Tissue_P89 = nullptr;

  // --- chore 90: filing nails
  eng::Sprite* Hand_P90 = nullptr;
  eng::Sprite* Sharp_Nails_P90[6] = {};
  eng::Sprite* Nails_P90[6] = {};
  eng::Sprite* Nail_File_P90 = nullptr;
  eng::ParticleSystem* File_Particle_P90 = nullptr;
  bool File_Flipped_P90 = false;

  // --- chore 91: blowing a fan clean
  eng::ParticleSystem* Dust_Particle_P91 = nullptr;
  eng::Sprite* Dirts_P91[5] = {};
  eng::Sprite* Blower_P91 = nullptr;
  eng::ParticleSystem* Blower_Particle_P91 = nullptr;

  // --- chore 92: grating cheese
  eng::Sprite* Cheese_Spread_P92 = nullptr;
  eng::Sprite* Sieve_P92 = nullptr;
  eng::ParticleSystem* Cheese_Particle_P92 = nullptr;
  eng::Sprite* Cheese_P92 = nullptr;

  // --- chore 93: spraying cockroaches (the catch count, loops and spray are shared with chores 44 and 45)
  eng::Sprite* Roaches_P93[6] = {};
  eng::Sprite* Spray_P93 = nullptr;
  eng::ParticleSystem* Spray_Particle_P45 = nullptr;
  int Done_Count_P45 = 0;
  int Loop_Sound_Id_P44 = eng::kInvalidAudioId;
  int Loop_Sound_Id_P45 = eng::kInvalidAudioId;

  // --- chore 94: feeding the fish
  eng::Sprite* Bowl_Back_P94 = nullptr;
  eng::Sprite* Water_P94 = nullptr;
  eng::Sprite* Sand_P94 = nullptr;
  eng::Sprite* Plants_P94[7] = {};
  eng::Sprite* Fish_P94 = nullptr;
  eng::Sprite* Feed_Zone_P94 = nullptr;
  eng::ParticleSystem* Food_Particle_P94 = nullptr;
  eng::Sprite* Bowl_Top_P94 = nullptr;
  eng::Sprite* Tool_Thumb_P94 = nullptr;
  eng::Sprite* Tool_Use_P94 = nullptr;

  // --- chore 95: sewing three tears
  eng::Sprite* Tears_P95[4] = {};
  eng::Sprite* Needle_P95 = nullptr;
  int Sewn_Count_P95 = 0;

  // --- chore 96: gluing a pot and setting its two pieces
  eng::Sprite* Whole_Pot_P96 = nullptr;
  eng::Sprite* Broken_Pot_P96 = nullptr;
  eng::Sprite* Shadows_P96[3] = {};
  eng::ProgressSprite* Glue_Spreads_P96[3] = {};
  eng::Sprite* Glue_Targets_P96[3] = {};
  eng::Sprite* Tool_Thumb_P96 = nullptr;
  eng::Sprite* Tool_Use_P96 = nullptr;
  eng::ParticleSystem* Glue_Particle_P96 = nullptr;
  eng::Sprite* Piece_Thumbs_P96[3] = {};
  eng::Sprite* Pieces_P96[3] = {};

  // --- chore 97: oil spreads and a foaming sponge
  eng::Sprite* Oil_Spreads_P97[3] = {};
  eng::Sprite* Sponge_P97 = nullptr;
  eng::ParticleSystem* Soap_Particle_P97 = nullptr;

  // --- chore 98: three dirt spots and a tissue
  eng::Sprite* Dirt_Spots_P98[4] = {};
  eng::Sprite* Tissue_P98 = nullptr;

  // --- chore 99: one dirt patch and a dusty brush
  eng::Sprite* Dirt_P99 = nullptr;
  eng::Sprite* Brush_P99 = nullptr;
  eng::ParticleSystem* Dust_Particle_P99 = nullptr;

  // --- chore 100: loading the washing machine
  eng::Sprite* Machine_P100 = nullptr;
  eng::Sprite* Machine_Clothes_P100[5] = {};
  eng::Sprite* Basket_Back_P100 = nullptr;
  eng::Sprite* Clothes_P100[5] = {};
  eng::Sprite* Basket_Front_P100 = nullptr;
  int Current_Cloth_P100 = 0;
  int Wash_Sound_Id_P100 = eng::kInvalidAudioId;

  // --- chore 101: spreading ketchup
  eng::DrawNode* Scratch_Stencil_P101 = nullptr;
  eng::ClippingNode* Scratch_Clip_P101 = nullptr;
  eng::Sprite* Ketchup_Spread_P101 = nullptr;
  eng::Sprite* Checkpoint_Markers_P101[31] = {};
  eng::Sprite* Tool_Thumb_P101 = nullptr;
  eng::Sprite* Tool_Use_P101 = nullptr;
  eng::ParticleSystem* Sauce_Particle_P101 = nullptr;
  eng::Sprite* Nozzle_Probe_P101 = nullptr;

  // --- chore 102: a kitchen oil stain of ten stacked layers
  eng::Sprite* Oil_Layers_P102[11] = {};
  eng::Sprite* Napkin_P102 = nullptr;

  // --- chore 103: garbage into the dustbin
  eng::Sprite* Dustbin_P103 = nullptr;
  eng::Sprite* Garbage_P103[10] = {};
  eng::Sprite* Dustbin_Front_P103 = nullptr;
  int Dragged_Index_P103 = 0;
  int Done_Count_P103 = 0;

  // --- chore 104: six dirt spots on a sofa
  eng::Sprite* Sofa_Dirt_P104[7] = {};
  eng::Sprite* Napkin_P104 = nullptr;

  kit::Loop_Sounds Loops;
  kit::Overlays Overlays{&CoinPanal_Chores_ombrix, &HandIndication_Chores_ombrix};
};
