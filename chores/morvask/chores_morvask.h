// The Morvask chore scene: one layer class serving chores 56-88. init builds the frame (background, progress
// panel, probes, checkpoint markers, coin panel and hint overlay) and every chore's nodes, hidden, then ToolCome
// opens the chore whichChores names. One int, Stage, decides what each touch does: the touch handlers look the
// stage up in the chore rows (morvask_rows.h), whose families (rub, scratch, germs, coffee) hold the play.
// Relies on the chore kit, the engine's scene graph, actions, events, audio and analytics, the coin panel and
// hint overlay (services/), the ads bridge and the shell's banner squash.
//
// Frame members carry no suffix; a chore's own members end in _M and the chore number (Tool_M56). Arrays are
// numbered from 1 and sized N + 1. Every member starts value-initialised; audio ids start at the invalid id.
#pragma once

#include <functional>

#include "chores/kit/loop_sounds.h"
#include "chores/kit/overlays.h"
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

// This scene's coin panel and hint overlay while it runs; null once it is gone.
extern coin_panal* coin_Chores_Morvask;
extern Hand_Indication* Hand_Chores_Morvask;

namespace kit {
struct Drag_Frame;
}
struct Chore_Row;
struct Rub_Row;
struct Scratch_Row;

// The arrival case of each chore 56-88, indexed by whichChores - 56.
inline constexpr float Chore_Case_Table[] = {1,  2,  4,  35, 3,  6,  5,  9,  10, 16, 11, 12, 14, 13, 15, 17, 22,
                                             18, 20, 19, 21, 23, 24, 25, 26, 30, 27, 31, 32, 28, 34, 33, 29};
inline constexpr int kFirstMorvaskChore = 56;
static_assert(std::size(Chore_Case_Table) == 33);

class Chores_Morvask : public eng::Layer {
 public:
  static constexpr int kLocked = 1000;  // set-up, a tool on its way, a chore's end
  static constexpr int kBusy = 100;     // a step's own animation runs
  static constexpr int kMarkerCount = 150;
  static constexpr int kMarkerGroups = 5, kGroupSlots = 50, kGroupMarkers = 40;

  static eng::Scene* createScene();
  static Chores_Morvask* create();

  bool init() override;
  void onExit() override;
  // Bound to the single-touch listener; a cancelled touch runs the ended handler.
  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
  // The back key is the coin panel's.
  virtual void onKeyReleased(eng::KeyCode, eng::Event*) {}

  void ToolCome(float chore_case);
  void ToolEnd(eng::Vec2 position);
  void ViewCompleteParticle(float unused);

  // What a chore row names: a hook on the scene, run with its row.
  using Hook = void (Chores_Morvask::*)(const Chore_Row&);

  // --- the frame (morvask_frame.cpp)
  void Arrive(const Chore_Row& row);
  void Pick_Up(const Chore_Row& row);
  void Release(const Chore_Row& row);
  // The held thing flies home in 0.2 s and, unless the chore completed, its waiting stage comes back.
  void Send_Home(const Chore_Row& row);
  // A drag's frame for `row` with `held` as the number in hand; a take sets the drag stage, plays the touch, hides
  // the hand and shows the panel where the row does (morvask_drag.cpp).
  kit::Drag_Frame Drag_Of(const Chore_Row& row, int& held);
  // The drag family over a row's items: the pick-up, the move (the number of the item that reached its place, 0:
  // none) and the flight home of the item in hand.
  void Drag_Pick_Up(const Chore_Row& row);
  int Drag_Move(const Chore_Row& row);
  void Drag_Release(const Chore_Row& row);
  // A piece that reached its place: the stage waits out its landing, the count and the bar (`share`, 0: none)
  // move on, and it snaps to `at` with the pop and, with `hop`, the jump sound. Returns the count done.
  int Land(eng::Node* piece, eng::Vec2 at, double share, bool hop = true);
  // The chore is complete at once: the full bar after `bar_after` s, the completion `end_after` s later.
  void Finish_After(float bar_after, float end_after = 0);
  // After `seconds`, `also` (if any) runs and the row's waiting stage comes back.
  void Rearm_After(const Chore_Row& row, float seconds, std::function<void()> also = nullptr);
  // The held tool goes home, slides out to the right with the arrival sound, then the completion sequence.
  void Tool_Departure(eng::Node* tool, float home_seconds, bool eased_home, float wait_before_end);
  // Marks the chore complete and shows the full bar; later call-backs of the chore leave it so.
  void Complete_Bar();
  eng::Sprite* held(const Chore_Row& row) const;

  // --- rub chores 56, 57, 60, 74, 80, 85, 86 (morvask_rub.cpp)
  void Build_Chore_56(const Chore_Row&);
  void Build_Chore_57(const Chore_Row&);
  void Build_Chore_60(const Chore_Row&);
  void Build_Chore_74(const Chore_Row&);
  void Build_Chore_80(const Chore_Row&);
  void Build_Chore_85(const Chore_Row&);
  void Build_Chore_86(const Chore_Row&);
  void Arrive_56(const Chore_Row&);
  void Arrive_57(const Chore_Row&);
  void Arrive_60(const Chore_Row&);
  void Arrive_74(const Chore_Row&);
  void Arrive_80(const Chore_Row&);
  void Arrive_85(const Chore_Row&);
  void Arrive_86(const Chore_Row&);
  void DropEffect();
  void Rub_Move(const Chore_Row&);
  void Rub_End(const Chore_Row&, const Rub_Row&);
  void Drops_56(const Rub_Row&, int k);
  void Burst_60(const Rub_Row&, int k);
  void Bursts_74(const Rub_Row&, int k);
  void Wound_80(const Rub_Row&, int k);
  void Finish_56(const Chore_Row&);
  void Finish_57(const Chore_Row&);
  void Finish_60(const Chore_Row&);
  void Finish_74(const Chore_Row&);
  void Finish_80(const Chore_Row&);
  void Finish_85(const Chore_Row&);
  void Finish_86(const Chore_Row&);
  void Release_60(const Chore_Row&);
  void Release_74(const Chore_Row&);

  // --- scratch chores 75, 76, 83, 84, 87 (morvask_scratch.cpp)
  void Build_Chore_75(const Chore_Row&);
  void Build_Chore_76(const Chore_Row&);
  void Build_Chore_83(const Chore_Row&);
  void Build_Chore_84(const Chore_Row&);
  void Build_Chore_87(const Chore_Row&);
  void Arrive_Scratch(const Chore_Row&);
  void Nails_Layout_76();
  void HiddenInFridzeIce();
  void HiddenInWall();
  void HiddenInPool();
  void Scratch_Move(const Chore_Row&);
  void Finish_75(const Chore_Row&);
  void Finish_76(const Chore_Row&);
  void Finish_83(const Chore_Row&);
  void Finish_Cover(const Chore_Row&);
  void Pick_Up_76(const Chore_Row&);
  void Release_76(const Chore_Row&);
  void Release_83(const Chore_Row&);

  // --- germ spray chore 88 (morvask_germs.cpp)
  void Build_Chore_88(const Chore_Row&);
  void Arrive_88(const Chore_Row&);
  void chores_88_process(const Chore_Row&);
  void Release_88(const Chore_Row&);

  // --- item drop chores 58, 61 and 65 (morvask_drops.cpp)
  void Build_Chore_58(const Chore_Row&);
  void Arrive_58(const Chore_Row&);
  void chores_58_process(const Chore_Row&);
  void Release_58(const Chore_Row&);
  // chore 61, three batches of four fruits into the cutter
  void Build_Chore_61(const Chore_Row&);
  void Arrive_61(const Chore_Row&);
  void chores_61_1_process(const Chore_Row&);
  void chores_61_2_process(const Chore_Row&);
  void chores_61_3_process(const Chore_Row&);
  void Move_61(const Chore_Row&);
  // chore 65, four eggs broken into the bowl
  void Build_Chore_65(const Chore_Row&);
  void Arrive_65(const Chore_Row&);
  void chores_65_process(const Chore_Row&);

  // --- colour picture chore 59 (morvask_colour.cpp)
  void Build_Chore_59(const Chore_Row&);
  void Arrive_59(const Chore_Row&);
  void Get_Picture_Data();
  void HiddenInClrPg();
  void Pick_Up_59(const Chore_Row&);
  void chores_59_process(const Chore_Row&);

  // --- fence nails chore 62 (morvask_hammer.cpp)
  void Build_Chore_62(const Chore_Row&);
  void Arrive_62(const Chore_Row&);
  void chores_62_process(const Chore_Row&);

  // --- cake cream chore 63 (morvask_cream.cpp)
  void Build_Chore_63(const Chore_Row&);
  void Arrive_63(const Chore_Row&);
  void chores_63_process(const Chore_Row&);

  // --- fish cutting chore 64 (morvask_fish_cut.cpp)
  void Build_Chore_64(const Chore_Row&);
  void Arrive_64(const Chore_Row&);
  void Pick_Up_64(const Chore_Row&);
  void chores_64_process(const Chore_Row&);
  void Rehint_64(const Chore_Row&);

  // --- cake cutting chore 66 (morvask_cake_cut.cpp)
  void Build_Chore_66(const Chore_Row&);
  void Arrive_66(const Chore_Row&);
  void Pick_Up_66(const Chore_Row&);
  void chores_66_process(const Chore_Row&);
  void Release_66(const Chore_Row&);
  void Knife_Home_66(const Chore_Row&);
  void Rehint_66(const Chore_Row&);

  // --- plugging chores 67 and 73 (morvask_plugging.cpp)
  void Build_Chore_67(const Chore_Row&);
  void Arrive_67(const Chore_Row&);
  void chores_67_process(const Chore_Row&);
  void Build_Chore_73(const Chore_Row&);
  void Arrive_73(const Chore_Row&);
  void chores_73_process(const Chore_Row&);

  // --- packing drag chores 68, 69, 77 and 78 (morvask_packing.cpp)
  void Build_Chore_69(const Chore_Row&);
  void Arrive_69(const Chore_Row&);
  void chores_69_process(const Chore_Row&);
  void Rehint_69(const Chore_Row&);
  void Build_Chore_78(const Chore_Row&);
  void Arrive_78(const Chore_Row&);
  void chores_78_process(const Chore_Row&);
  void Build_Chore_68(const Chore_Row&);
  void Arrive_68(const Chore_Row&);
  void chores_68_process(const Chore_Row&);
  void Close_Kit_68(const Chore_Row&);
  void Release_68(const Chore_Row&);
  void Build_Chore_77(const Chore_Row&);
  void Arrive_77(const Chore_Row&);
  void chores_77_process(const Chore_Row&);
  void Rehint_77(const Chore_Row&);

  // --- hanging and skewer chores 70 and 71 (morvask_hanging.cpp)
  void Build_Chore_70(const Chore_Row&);
  void chores_70_process(const Chore_Row&);
  void Build_Chore_71(const Chore_Row&);
  void Arrive_71(const Chore_Row&);
  void Pick_Up_71(const Chore_Row&);
  void chores_71_1_process(const Chore_Row&);
  void chores_71_2_process(const Chore_Row&);
  void Move_71(const Chore_Row&);
  void chores_71_3_process(const Chore_Row&);
  void Release_71(const Chore_Row&);

  // --- coffee machine chore 72 (morvask_coffee.cpp)
  void Build_Chore_72(const Chore_Row&);
  void Arrive_72(const Chore_Row&);
  void chores_72_process(const Chore_Row&);
  void CoffePer(float elapsed);

  // --- fruit and fish drag chores 79, 81 and 82 (morvask_fruit_fish.cpp)
  void Build_Chore_79(const Chore_Row&);
  void Arrive_79(const Chore_Row&);
  void chores_79_process(const Chore_Row&);
  void Release_79(const Chore_Row&);
  void Rehint_79(const Chore_Row&);
  void Build_Chore_81(const Chore_Row&);
  void FishAnimation();
  void Arrive_81(const Chore_Row&);
  void chores_81_process(const Chore_Row&);
  void Build_Chore_82(const Chore_Row&);
  void Arrive_82(const Chore_Row&);
  void chores_82_process(const Chore_Row&);
  void Rehint_82(const Chore_Row&);

  // --- frame members
  eng::Vec2 Touch_Pos{};
  eng::Vec2 Tool_Home_Pos{};
  int Stage = kLocked;
  int Done_Count = 0;
  int Loop_Sound_Id = eng::kInvalidAudioId;
  int Dragged_Index = 0, Dragged_Index_M61 = 0, Dragged_Index_M67 = 0, Item_Index = 0;
  int Rub_Sound_Id = eng::kInvalidAudioId;
  int Marker_Hits = 0;
  int Chosen_Color = 0;
  eng::ParticleSystem* Last_Sparkle = nullptr;
  eng::ParticleSystem* End_Particle[4] = {};
  eng::Label* Percent_Label = nullptr;
  eng::ProgressSprite* Progress_Bar = nullptr;
  eng::Sprite* Progress_Back = nullptr;
  eng::Sprite* Progress_Box = nullptr;
  eng::Sprite* Tool_Probe = nullptr;
  eng::Sprite* Second_Tool_Probe = nullptr;
  eng::Sprite* Third_Tool_Probe = nullptr;
  eng::Sprite* Fourth_Tool_Probe = nullptr;
  eng::Sprite* Fifth_Tool_Probe = nullptr;
  eng::Sprite* Background = nullptr;
  eng::Vec2 Cur_Touch_Pos{}, Prev_Touch_Pos{};
  // Set with the full bar at a chore's end: no later call-back of the chore re-arms it.
  bool Chore_Complete = false;

  // --- chore 56
  eng::Sprite* Mirror_Water_M56 = nullptr;
  eng::Sprite* Drops_M56[11] = {};
  eng::Sprite* Tool_M56 = nullptr;
  // --- chore 57
  eng::Sprite* Plates_M57[3] = {};
  eng::Sprite* Breads_M57[3] = {};
  eng::Sprite* Jams_M57[3] = {};
  eng::Sprite* Tool_M57 = nullptr;
  // --- chore 58
  eng::Sprite* Floor_Books_M58[6] = {};
  eng::Sprite* Held_Books_M58[6] = {};
  eng::Sprite* Shelf_Slots_M58[6] = {};
  // --- chore 59
  eng::Sprite* Picture_Parts_M59[6] = {};
  eng::Sprite* Color_Images_M59[6] = {};
  eng::DrawNode* Scratch_Stencils_M59[6] = {};
  eng::ClippingNode* Scratch_Clips_M59[6] = {};
  eng::Sprite* Brushes_M59[6] = {};
  eng::Label* Brush_Labels_M59[6] = {};
  // --- chore 61
  eng::Sprite* Bowl_Shadow_M61 = nullptr;
  eng::Sprite* Fruit_Bowl_M61 = nullptr;
  eng::Sprite* Mix_Bowl_M61 = nullptr;
  eng::Sprite* Fruit_Mix_M61 = nullptr;
  eng::Sprite* Mix_Fall_M61 = nullptr;
  eng::Sprite* Walnuts_M61[5] = {};
  eng::Sprite* Drop_Pieces_M61[5] = {};
  eng::Sprite* Almonds_M61[5] = {};
  eng::Sprite* Fruit_Bowl_Top_M61 = nullptr;
  eng::Sprite* Mix_Bowl_Top_M61 = nullptr;
  // --- chore 65
  eng::Sprite* Egg_Plate_M65 = nullptr;
  eng::Sprite* Plate_Eggs_M65[5] = {};
  eng::Sprite* Held_Eggs_M65[5] = {};
  eng::Sprite* Yolks_M65[5] = {};
  bool Broken_Eggs_M65[5] = {};
  // --- chore 60
  eng::Sprite* Table_Dust_M60 = nullptr;
  eng::Sprite* Tool_M60 = nullptr;
  eng::ParticleSystem* Dust_Burst_M60 = nullptr;
  // --- chore 62
  eng::Sprite* Nails_M62[11] = {};
  eng::Sprite* Tool_M62 = nullptr;
  // --- chore 63
  eng::Sprite* Cream_Rosettes_M63[9] = {};
  eng::Sprite* Tool_M63 = nullptr;
  // --- chore 64
  eng::Sprite* Fish_M64 = nullptr;
  eng::Sprite* Tool_M64 = nullptr;
  eng::Sprite* Fish_Pieces_M64[7] = {};
  // --- chore 66
  eng::Sprite* Cake_Pieces_M66[5] = {};
  eng::Sprite* First_Cut_Line_M66 = nullptr;
  eng::Sprite* Second_Cut_Line_M66 = nullptr;
  eng::Sprite* Knife_M66 = nullptr;
  int Cut_State_M66 = 0;
  // --- chore 67
  eng::Sprite* Phones_M67[5] = {};
  eng::Sprite* Charge_Icons_M67[5] = {};
  eng::Sprite* Cables_M67[5] = {};
  eng::Sprite* Sockets_M67[5] = {};
  // --- chore 68
  eng::Sprite* Kit_Box_M68 = nullptr;
  eng::Sprite* Kit_Items_M68[6] = {};
  eng::Sprite* Kit_Shadows_M68[6] = {};
  // --- chore 69
  eng::Sprite* Bag_Items_M69[5] = {};
  // --- chore 70
  eng::Sprite* Clothes_Basket_M70 = nullptr;
  eng::Sprite* Hanger_Places_M70[11] = {};
  eng::Sprite* Basket_Clothes_M70[11] = {};
  // --- chore 71
  eng::ParticleSystem* Grill_Fire_M71 = nullptr;
  eng::Sprite* Empty_Sticks_M71[3] = {};
  eng::Sprite* Paneer_Pieces_M71[6] = {};
  eng::Sprite* Chicken_Pieces_M71[6] = {};
  eng::Sprite* Grill_Slots_M71[3] = {};
  eng::Sprite* Loaded_Sticks_M71[3] = {};
  int Paneer_Count_M71 = 0;
  int Piece_Count_M71 = 0;
  // --- chore 72
  eng::Sprite* Cup_M72 = nullptr;
  eng::Sprite* Handle_M72 = nullptr;
  eng::Sprite* Coffee_Streams_M72[3] = {};
  int Coffee_Ticks_M72 = 0;
  // --- chore 73
  eng::Sprite* Battery_Slot_M73 = nullptr;
  eng::Sprite* Open_Case_M73 = nullptr;
  eng::Sprite* Battery_M73 = nullptr;
  // --- chore 74
  eng::Sprite* Fan_M74 = nullptr;
  eng::Sprite* Fan_Dust_M74 = nullptr;
  eng::ParticleSystem* Dust_Burst_M74 = nullptr;
  eng::Sprite* Tool_M74 = nullptr;
  eng::ParticleSystem* Blow_Burst_M74 = nullptr;
  // --- chore 75
  eng::Sprite* Potato_M75 = nullptr;
  eng::DrawNode* Scratch_Stencil_M75 = nullptr;
  eng::ClippingNode* Scratch_Clip_M75 = nullptr;
  eng::Sprite* Peel_Reveal_M75 = nullptr;
  eng::Sprite* Peeled_Potato_M75 = nullptr;
  eng::Sprite* Tool_M75 = nullptr;
  eng::Sprite* Checkpoint_Markers_M75[31] = {};
  // --- chore 76
  eng::DrawNode* Scratch_Stencil_M76 = nullptr;
  eng::Sprite* Polish_Reveal_M76 = nullptr;
  eng::Sprite* Polished_Nails_M76 = nullptr;
  eng::Sprite* Tool_M76 = nullptr;
  eng::Sprite* Brush_M76 = nullptr;
  // --- chore 77
  eng::Sprite* Uninstall_Icon_M77 = nullptr;
  eng::Sprite* Apps_M77[6] = {};
  eng::ParticleSystem* Uninstall_Burst_M77 = nullptr;
  // --- chore 78
  eng::Sprite* Plate_Diamonds_M78[4] = {};
  eng::Sprite* Loose_Diamonds_M78[4] = {};
  eng::Sprite* Ring_Slots_M78[4] = {};
  eng::ParticleSystem* Shine_Burst_M78 = nullptr;
  // --- chore 79
  eng::Sprite* Basket_M79 = nullptr;
  eng::Sprite* Fruits_M79[6] = {};
  eng::Sprite* Fruit_Spots_M79[6] = {};
  eng::Sprite* Basket_Top_M79 = nullptr;
  // --- chore 80
  eng::Sprite* Wounds_M80[3] = {};
  eng::Sprite* Creams_M80[3] = {};
  eng::Sprite* Tool_M80 = nullptr;
  // --- chore 81
  eng::Sprite* Net_M81 = nullptr;
  eng::Sprite* Fish_M81[9] = {};
  eng::Sprite* Caught_Fish_M81[9] = {};
  // --- chore 82
  eng::Sprite* Dirty_Fruits_M82[7] = {};
  eng::Sprite* Dustbin_M82 = nullptr;
  // --- chore 83
  eng::Sprite* Ice_Layer_M83 = nullptr;
  eng::DrawNode* Scratch_Stencil_M83 = nullptr;
  eng::ClippingNode* Scratch_Clip_M83 = nullptr;
  eng::Sprite* Tool_M83 = nullptr;
  eng::ParticleSystem* Tool_Particle_M83 = nullptr;
  // --- chore 84
  eng::Sprite* Wall_Paint_M84 = nullptr;
  eng::DrawNode* Scratch_Stencil_M84 = nullptr;
  eng::ClippingNode* Scratch_Clip_M84 = nullptr;
  eng::Sprite* Tool_M84 = nullptr;
  // --- chore 85
  eng::Sprite* Leg_Dirt_M85[3] = {};
  eng::Sprite* Water_M85 = nullptr;
  eng::Sprite* Tool_M85 = nullptr;
  // --- chore 86
  eng::Sprite* Shirt_M86 = nullptr;
  eng::Sprite* Rain_M86 = nullptr;
  eng::Sprite* Tool_M86 = nullptr;
  // --- chore 87
  eng::Sprite* Pool_Dirt_M87 = nullptr;
  eng::DrawNode* Scratch_Stencil_M87 = nullptr;
  eng::ClippingNode* Scratch_Clip_M87 = nullptr;
  eng::Sprite* Tool_M87 = nullptr;
  // --- chore 88
  eng::Sprite* Germs_M88[9] = {};
  eng::Sprite* Tool_M88 = nullptr;
  eng::ParticleSystem* Tool_Particle_M88 = nullptr;

  // --- shared markers, last in member order
  eng::Sprite* Checkpoint_Markers[kMarkerCount + 1] = {};
  eng::Sprite* Checkpoint_Marker_Groups[kMarkerGroups + 1][kGroupSlots + 1] = {};
  int Color_Hits[kMarkerGroups + 1] = {};

  // The loops this scene starts, stopped when it is left (the music plays on).
  kit::Loop_Sounds Loops;
  kit::Overlays Overlays{&coin_Chores_Morvask, &Hand_Chores_Morvask};
};
