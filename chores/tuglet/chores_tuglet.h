// The Tuglet chore scene: one of its chores, chosen by `whichChores`, built on a common frame (background, markers,
// progress panel, probe, the scene's own hint hand, arrows) and played through one stage int per chore.
// The frame (tuglet_frame.cpp, tuglet_hints.cpp, tuglet_touch.cpp) reads the chore's row of the chore table
// (tuglet_table.cpp): how the tool arrives and leaves, whether the panel shows, the hint, and the touch routes
// {stage, chore, handler} of each phase. Each family of chores lives in its own file with its values as tables.
// Relies on the chore kit, the coin panel and the engine's nodes, actions and audio.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "chores/kit/drag_row.h"
#include "chores/kit/joystick.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/overlays.h"
#include "chores/kit/touch_routes.h"
#include "chores/tuglet/tuglet_stages.h"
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
class chores_Tuglet;

// The scene's coin panel while it runs.
extern coin_panal* chores_TugletCoin;

namespace tuglet {

// How a chore's tool comes in, and how the chore leaves.
enum class Arrival { Slide_In, At_Once, Wait };
enum class Departure { Slide_Out, Slide_Down, At_Once };

using Route = kit::Route<chores_Tuglet>;

// The stage values every chore shares; the values from 3 on are each chore's own.
inline constexpr int kArriving = 0;     // built, its tool not yet arrived
inline constexpr int kWaiting = 1;      // the tool at rest or the tap zone live: a touch may start
inline constexpr int kHeld = 2;         // the first pick-up's drag
inline constexpr int kTapped = 2;       // a tap chore's tap runs its animation
inline constexpr int kReturning = 100;  // the common release sends the tool home

// One chore of the scene as the frame sees it. Unused route slots stay empty (no handler).
struct Chore {
  int chore = 0;
  int chores_Tuglet::*stage = nullptr;
  void (chores_Tuglet::*build)(int chore) = nullptr;
  Arrival arrival = Arrival::Wait;
  eng::Sprite* chores_Tuglet::*tool = nullptr;  // what slides in and out
  bool panel = false;                             // the progress panel shows at arrival
  void (chores_Tuglet::*arrive)(int chore) = nullptr;  // what the chore starts before its arrival wait
  float wait = 0.5f;                                    // the wait before the arrival callback
  void (chores_Tuglet::*hint)(int chore) = nullptr;  // the arrival hint, started again by an early release
  Route began[3]{};                               // tested in order, each against the stage read afresh
  Route moved[2]{};
  Route ended[2]{};
  Departure departure = Departure::At_Once;
  bool show_on_departure = false;  // the tool shows again as it leaves
  void (chores_Tuglet::*depart)(int chore) = nullptr;  // runs as the chore leaves, beside its departure
};

// The row of `chore`, or null for a number the scene does not play.
const Chore* choreRow(int chore);

inline constexpr eng::Vec2 kParked{10000, 10000};
inline constexpr int kMarkerCount = 68;
inline constexpr int kArrowCount = 15;
// A repeat count of -1 loops the hint until a pick-up stops it.
inline constexpr int kForever = -1;

}  // namespace tuglet

class chores_Tuglet : public eng::Layer {
 public:
  static eng::Scene* createScene();
  static chores_Tuglet* create();
  ~chores_Tuglet() override;

  bool init() override;
  void onExit() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  void onTouchMoved(eng::Touch* touch, eng::Event* event);
  void onTouchEnded(eng::Touch* touch, eng::Event* event);
  void onKeyReleased(eng::KeyCode, eng::Event*) {}

  // Hints, sparkle and completion.
  void OneWayMove(eng::Vec2 from, eng::Vec2 to, int rotation, float delay, float scale, int repeat);
  void TapEffect(eng::Vec2 pos, float delay, float scale, int repeat, int rotation);
  void TapSound();
  void progressbar_Come();
  void progressbar_go();
  void toolEndParticle(eng::Vec2 p);
  void ViewEndParticle(float ignored);

  // Arrival and departure of the chore `whichChores` names.
  void toolCome(float chore);
  void toolGo(float chore);
  // The completion's flight: `tool` straight home in 0.5 s without a sound, then toolGo for this chore.
  void Fly_Home_Then_Go(eng::Node* tool, eng::Vec2 home);

  // The common release: stage 100, the return sound, `tool` back to `home` in 0.5 s; there `at_home` runs (may be
  // empty), the arrival hint starts again (unless `rehint` is false) and the stage is 1 once more, unless the
  // chore has completed meanwhile.
  void Send_Home(eng::Node* tool, eng::Vec2 home, std::function<void()> at_home, bool rehint = true);
  // After `delay` s the chore leaves when `last`; else its stage is 1 again, for the next touch.
  void Rearm_Or_Leave(float delay, bool last);
  // The probe at the finger plus `offset`, and its box in the layer's space.
  eng::Rect Probe_At(eng::Vec2 offset);
  // The running chore's stage (0 when none is built).
  int& Stage();
  // A touch on `node`: the running chore's stage becomes `stage` and the touch sound plays. False on a miss.
  bool Touch_On(eng::Node* node, int stage);
  // `file` at `at` on the layer at z `z`.
  eng::Sprite* Add_Sprite(const std::string& file, eng::Vec2 at, int z = 0);
  eng::ParticleSystem* Add_Particles(const std::string& file, eng::Vec2 at, int z = 0);
  // The drag rows' frame: the finger, the item in hand as Dragged_Index, and at a take the held stage and the
  // touch sound. Each chore flies its own item home.
  kit::Drag_Frame Drag_Touch();

  // Chores 11 and 12: mopping a floor, washing a plate.
  void Build_T11(int chore);
  void Hint_T11(int chore);
  void Pick_Up_11(int chore);
  void choresCall_11(int chore);
  void Release_11(int chore);
  void Build_T12(int chore);
  void Hint_T12(int chore);
  void Pick_Up_12(int chore);
  void First_Tap_12(int chore);
  void Second_Tap_12(int chore);
  void choresCall_12(int chore);
  void Release_12(int chore);
  // Chores 16 and 151: sewing, held to run.
  void Build_Sewing(int chore);
  void Hint_Sewing(int chore);
  void Sewing_Pick_Up(int chore);
  void Sewing_Move(int chore);
  void Sewing_Release(int chore);

  // Chore 17: cutting paper with scissors.
  void Build_T17(int chore);
  void Hint_T17(int chore);
  void Tap_Hint_T17();
  void Pick_Up_17(int chore);
  void choresCall_17(int chore);
  void Press_17(int chore);
  void Release_17(int chore);
  void choresCall_17_1(int chore);
  // Chore 13: making a smoothie in a blender.
  void Build_T13(int chore);
  void Arrive_T13(int chore);
  void Hint_T13(int chore);
  void Pick_Up_13(int chore);
  void choresCall_13(int chore);
  void Release_13(int chore);
  void Blender_Touch_13(int chore);
  void Depart_T13(int chore);
  // Chore 14: cutting wheat; chore 18: pouring oil.
  void Build_T14(int chore);
  void Hint_T14(int chore);
  void Pick_Up_14(int chore);
  void choresCall_14(int chore);
  void Release_14(int chore);
  void Build_T18(int chore);
  void Hint_T18(int chore);
  void Pick_Up_18(int chore);
  void choresCall_18(int chore);
  void Release_18(int chore);
  // The scratch chores: 15, cleaning a toilet, and 20, painting a roof.
  void Build_T15(int chore);
  void Build_T20(int chore);
  void Hint_Scratch(int chore);
  void Scratch_Pick_Up(int chore);
  void Scratch_Move(int chore);
  void Scratch_Release(int chore);
  // Chore 21: mopping puddles; chore 22: spraying flies.
  void Build_T21(int chore);
  void Hint_T21(int chore);
  void Pick_Up_21(int chore);
  void choresCall_21(int chore);
  void Release_21(int chore);
  void Build_T22(int chore);
  void Hint_T22(int chore);
  void Pick_Up_22(int chore);
  void choresCall_22(int chore);
  void Release_22(int chore);
  // Chore 23: picking dust with tweezers and rinsing.
  void Build_T23(int chore);
  void Hint_T23(int chore);
  void Pick_Up_23(int chore);
  void choresCall_23(int chore);
  void Release_23(int chore);
  void First_Tap_23(int chore);
  void Second_Tap_23(int chore);
  // Chore 24: sowing seeds.
  void Build_T24(int chore);
  void Hint_T24(int chore);
  void Pick_Up_24(int chore);
  void choresCall_24(int chore);
  void Release_24(int chore);
  // Chore 25: perfuming a dress.
  void Build_T25(int chore);
  void Hint_T25(int chore);
  void Pick_Up_25(int chore);
  void choresCall_25(int chore);
  void Release_25(int chore);

  // Chore 136: fitting pieces into the picture panel; chore 137: putting the piano keys back.
  void Build_T136(int chore);
  void Hint_T136(int chore);
  void Pick_Up_136(int chore);
  void choresCall_136(int chore);
  void Release_136(int chore);
  void Build_T137(int chore);
  void Hint_T137(int chore);
  void Pick_Up_137(int chore);
  void choresCall_137(int chore);
  void Release_137(int chore);
  // Chore 138: cutting the extra wood off a chair.
  void Build_T138(int chore);
  void Hint_T138(int chore);
  void Pick_Up_138(int chore);
  void choresCall_138(int chore);
  void Release_138(int chore);
  // Chore 139: packing ten items into a bag.
  void Build_T139(int chore);
  void Hint_T139(int chore);
  void Pick_Up_139(int chore);
  void choresCall_139(int chore);
  void Release_139(int chore);
  // Chores 140 and 153: catching falling items.
  void Build_T140(int chore);
  void Hint_T140(int chore);
  void Pick_Up_140(int chore);
  void choresCall_140(int chore);
  void Release_140(int chore);
  void Build_T153(int chore);
  void Hint_T153(int chore);
  void Pick_Up_153(int chore);
  void choresCall_153(int chore);
  // Chore 142: tearing off three strips; chore 143: making a sandwich by recipe.
  void Build_T142(int chore);
  void Hint_T142(int chore);
  void Tap_142(int chore);
  void Build_T143(int chore);
  void Arrive_T143(int chore);
  void Hint_T143(int chore);
  void Tap_143(int chore);

  // Chore 147: sprinkling spice.
  void Build_T147(int chore);
  void Hint_T147(int chore);
  void Pick_Up_147(int chore);
  void choresCall_147(int chore);
  void Release_147(int chore);

  // Two-picture tools: a resting thumb, and the picture that shows in the hand while the thumb hides.
  // The in-hand picture, hidden on the layer until a pick-up places it.
  eng::Sprite* Add_In_Hand(const std::string& file);
  // The pick-up from the thumb (false when the touch is not on it).
  bool Take_Thumb(eng::Sprite* thumb, eng::Sprite* use);
  // The early release: the in-hand picture flies to the thumb and hides there (where `at_home` runs, if given),
  // the thumb shows again after 0.5 s.
  void Send_Thumb_Home(eng::Sprite* use, eng::Sprite* thumb, bool rehint, std::function<void()> at_home = nullptr);
  // The end of the chore's work: the in-hand picture flies to the thumb in 0.5 s, hides, and the chore leaves.
  void Thumb_Finish(eng::Sprite* use, eng::Sprite* thumb);
  // Chore 144: shovelling sand into a trolley.
  void Build_T144(int chore);
  void Hint_T144(int chore);
  void Pick_Up_144(int chore);
  void choresCall_144(int chore);
  void Tap_144(int chore);
  void choresCall_144_1(int chore);
  void Release_144(int chore);
  // Chore 145: sawing logs.
  void Build_T145(int chore);
  void Hint_T145(int chore);
  void Pick_Up_145(int chore);
  void choresCall_145(int chore);
  void Release_145(int chore);
  // Chore 146: drilling screws.
  void Build_T146(int chore);
  void Arrive_T146(int chore);
  void Hint_T146(int chore);
  void Pick_Up_146(int chore);
  void choresCall_146(int chore);
  void Release_146(int chore);
  // Chores 148, 149 and 185, dusting with a towel, 152, drawing a glue line, and 141, shaving with a razor: strokes
  // drawn into a stencil.
  void Build_Stroke(int chore);
  void Hint_Stroke(int chore);
  void Stroke_Pick_Up(int chore);
  void Stroke_Move(int chore);
  void Stroke_Release(int chore);
  // Chores 154, brushing away a spider web, and 187, scrubbing oil: one target rubbed out.
  void Build_Rub(int chore);
  void Hint_Rub(int chore);
  void Rub_Pick_Up(int chore);
  void Rub_Move(int chore);
  void Rub_Release(int chore);

  // Chore 150: mowing a lawn with a joystick.
  void Build_T150(int chore);
  void Hint_T150(int chore);
  void Pick_Up_150(int chore);
  void choresCall_150(int chore);
  void Release_150(int chore);

  // Chore 155: trimming grass with scissors.
  void Build_T155(int chore);
  void Hint_T155(int chore);
  void Pick_Up_155(int chore);
  void choresCall_155(int chore);
  void Release_155(int chore);

  // Chore 184: baking a pizza with a heat gauge.
  void Build_T184(int chore);
  void Hint_T184(int chore);
  void Pick_Up_184(int chore);
  void choresCall_184(int chore);
  void Release_184(int chore);
  void Press_184(int chore);
  void Let_Go_184(int chore);
  void ArrowTap(float dt);
  void ArrowRunAction();
  void Depart_T184(int chore);

  // Chore 186: moving fish from a bowl to a tank.
  void Build_T186(int chore);
  void Hint_T186(int chore);
  void Tap_186(int chore);

  // Chore 188: wiping water spots, the last chore of the sequence.
  void Build_T188(int chore);
  void Hint_T188(int chore);
  void Pick_Up_188(int chore);
  void choresCall_188(int chore);
  void Release_188(int chore);

  // The frame.
  eng::Vec2 Touch_Pos{};
  eng::Vec2 Tool_Home_Pos[4]{};  // 1-3: the bowls' homes
  eng::ParticleSystem* Last_Sparkle = nullptr;
  eng::ParticleSystem* End_Particle = nullptr;
  eng::Sprite* Hint_Hand = nullptr;
  eng::Sprite* Tool_Probe = nullptr;
  eng::Sprite* Hint_Arrows[tuglet::kArrowCount + 1]{};
  eng::Sprite* Background = nullptr;
  eng::Sprite* Checkpoint_Markers[tuglet::kMarkerCount]{};
  eng::Sprite* Progress_Back = nullptr;
  eng::Sprite* Progress_Box = nullptr;
  eng::ProgressSprite* Progress_Bar = nullptr;
  eng::Label* Percent_Label = nullptr;

  // Chore 11.
  eng::Sprite* Dust_T11 = nullptr;
  eng::Sprite* Mop_T11 = nullptr;
  int Stage_T11 = 0;
  // Chore 12.
  eng::Sprite* Tap_T12 = nullptr;
  eng::Sprite* Plate_T12 = nullptr;
  eng::Sprite* Plate_Dust_T12 = nullptr;
  eng::ParticleSystem* Tap_Water_Particle = nullptr;
  int Stage_T12 = 0;

  // Chore 13.
  eng::Layer* Blender_Layer_T13 = nullptr;
  eng::Sprite* Blender_Down_T13 = nullptr;
  eng::Sprite* Blender_Back_T13 = nullptr;
  eng::Sprite* Blender_Up_T13 = nullptr;
  eng::Sprite* Blender_Lid_T13 = nullptr;
  eng::Sprite* Milk_T13 = nullptr;
  eng::Sprite* Fruit_Pieces_T13[4]{};  // 1-3
  eng::Sprite* Mixer_Button_T13 = nullptr;
  eng::Sprite* Bowls_T13[4]{};  // 1-3
  int Stage_T13 = 0;
  int Blender_Stage_T13 = 0;
  // Chore 14.
  eng::Sprite* Wheat_T14[80]{};
  eng::Sprite* Sickle_T14 = nullptr;
  int Stage_T14 = 0;
  // Chore 15.
  eng::Sprite* Toilet_T15 = nullptr;
  eng::Sprite* Toilet_Dust_T15 = nullptr;
  eng::Sprite* Dust_Tool_T15 = nullptr;
  eng::DrawNode* Scratch_Stencil_T15 = nullptr;
  eng::ClippingNode* Scratch_Clip_T15 = nullptr;
  int Stage_T15 = 0;
  // Chore 147.
  eng::Sprite* Spice_Layer_T147 = nullptr;
  eng::Sprite* Tool_Thumb_T147 = nullptr;
  eng::ParticleSystem* Powder_Particle_T147 = nullptr;
  eng::Sprite* Tool_Use_T147 = nullptr;
  int Stage_T147 = 0;
  // Chore 144.
  eng::Sprite* Sand_Heaps_T144[4]{};  // 1-3
  eng::Sprite* Trolley_T144[3]{};     // 1 the back, 2 the front
  eng::ParticleSystem* Sand_Particle_T144 = nullptr;
  eng::Sprite* Tool_Thumb_T144 = nullptr;
  eng::Sprite* Tool_Use_T144 = nullptr;
  eng::Sprite* Tool_Loaded_T144 = nullptr;
  int Stage_T144 = 0;
  // Chore 145.
  eng::Sprite* Cut_Piles_T145[3]{};  // 1-2
  eng::Sprite* Logs_T145[3]{};       // 1-2
  eng::Sprite* Tool_Thumb_T145 = nullptr;
  eng::Sprite* Tool_Use_T145 = nullptr;
  eng::ParticleSystem* Sawdust_Particle_T145 = nullptr;
  int Stage_T145 = 0;
  // Chore 146.
  eng::Sprite* Screw_Holes_T146[5]{};  // 1-4
  eng::Sprite* Screws_T146[5]{};       // 1-4
  eng::Sprite* Tool_Thumb_T146 = nullptr;
  eng::Sprite* Tool_Use_T146 = nullptr;
  int Stage_T146 = 0;
  // Chore 148 (chore 185 builds its towel into these too).
  eng::Sprite* Dust_T148 = nullptr;
  eng::DrawNode* Scratch_Stencil_T148 = nullptr;
  eng::ClippingNode* Scratch_Clip_T148 = nullptr;
  eng::Sprite* Tool_Thumb_T148 = nullptr;
  eng::Sprite* Tool_Use_T148 = nullptr;
  int Stage_T148 = 0;
  // Chore 149.
  eng::Sprite* Dust_T149 = nullptr;
  eng::DrawNode* Scratch_Stencil_T149 = nullptr;
  eng::ClippingNode* Scratch_Clip_T149 = nullptr;
  eng::Sprite* Tool_Thumb_T149 = nullptr;
  eng::Sprite* Tool_Use_T149 = nullptr;
  int Stage_T149 = 0;
  // Chore 152.
  eng::DrawNode* Scratch_Stencil_T152 = nullptr;
  eng::ClippingNode* Scratch_Clip_T152 = nullptr;
  eng::Sprite* Glue_Picture_T152 = nullptr;
  eng::Sprite* Tool_Thumb_T152 = nullptr;
  eng::Sprite* Tool_Use_T152 = nullptr;
  int Stage_T152 = 0;
  // Chore 154.
  eng::Sprite* Web_T154 = nullptr;
  eng::Sprite* Tool_Thumb_T154 = nullptr;
  eng::Sprite* Tool_Use_T154 = nullptr;
  eng::ParticleSystem* Web_Particle_T154 = nullptr;
  int Stage_T154 = 0;
  // Chore 185.
  eng::Sprite* Dirt_T185 = nullptr;
  eng::DrawNode* Scratch_Stencil_T185 = nullptr;
  eng::ClippingNode* Scratch_Clip_T185 = nullptr;
  int Stage_T185 = 0;
  // Chore 187.
  eng::Sprite* Oil_T187 = nullptr;
  eng::Sprite* Tool_Thumb_T187 = nullptr;
  eng::Sprite* Tool_Use_T187 = nullptr;
  int Stage_T187 = 0;
  // Chores 16 and 151.
  eng::Sprite* Shirt_T16 = nullptr;
  eng::ProgressSprite* Shirt_Line_T16 = nullptr;
  int Stage_T16 = 0;
  eng::Sprite* Slipper_T151 = nullptr;
  eng::ProgressSprite* Slipper_Line_T151 = nullptr;
  int Stage_T151 = 0;
  eng::Sprite* Sewing_Machine = nullptr;
  // Chore 17.
  eng::Sprite* Page_T17 = nullptr;
  eng::Sprite* Cut_Page_T17 = nullptr;
  eng::ParticleSystem* Cut_Particle_T17 = nullptr;
  eng::Sprite* Scissors_T17 = nullptr;
  int Stage_T17 = 0;
  // Chore 18.
  eng::Sprite* Pan_T18 = nullptr;
  eng::Sprite* Oil_T18 = nullptr;
  eng::Sprite* Tool_Thumb_T18 = nullptr;
  eng::Sprite* Tool_Use_T18 = nullptr;
  eng::ParticleSystem* Oil_Particle_T18 = nullptr;
  int Stage_T18 = 0;
  // Chore 20.
  eng::Sprite* Black_Roof_T20 = nullptr;
  eng::DrawNode* Scratch_Stencil_T20 = nullptr;
  eng::ClippingNode* Scratch_Clip_T20 = nullptr;
  eng::Sprite* Colour_Roof_T20 = nullptr;
  eng::Sprite* Brush_T20 = nullptr;
  int Stage_T20 = 0;
  // Chore 21.
  eng::Sprite* Puddles_T21[7]{};  // 1-6
  eng::Sprite* Mop_T21 = nullptr;
  int Stage_T21 = 0;
  // Chore 22.
  eng::Sprite* Spray_T22 = nullptr;
  eng::ParticleSystem* Spray_Particle_T22 = nullptr;
  eng::Sprite* Flies_T22[4]{};  // 1-3
  int Stage_T22 = 0;
  // Chore 23 (its running water is Tap_Water_Particle, chore 12's).
  eng::Sprite* Tweezers_T23 = nullptr;
  eng::Sprite* Dusty_Background_T23 = nullptr;
  eng::Sprite* Dust_T23[9]{};  // 1-8
  int Stage_T23 = 0;
  // Chore 24.
  eng::Sprite* Seeds_T24[92]{};
  eng::Sprite* Seed_Box_T24 = nullptr;
  eng::ParticleSystem* Seed_Particle_T24 = nullptr;
  int Stage_T24 = 0;
  // Chore 25.
  eng::Sprite* Dress_T25 = nullptr;
  eng::ParticleSystem* Smell_Particle_T25 = nullptr;
  eng::Sprite* Perfume_T25 = nullptr;
  eng::ParticleSystem* Spray_Particle_T25 = nullptr;
  int Stage_T25 = 0;
  // Chore 136 (pieces, slots and covers numbered 1-12).
  eng::Sprite* Panel_T136 = nullptr;
  eng::Sprite* Thumbs_T136[13]{};
  eng::Sprite* Thumb_Covers_T136[13]{};
  eng::Sprite* Pieces_T136[13]{};
  int Piece_Angles_T136[13]{};
  eng::Vec2 Piece_Home_Pos_T136[13]{};
  eng::Vec2 Thumb_Home_Pos_T136[13]{};
  int Stage_T136 = 0;
  // Chore 137 (pictures 1-6, keys 1-5).
  eng::Sprite* Piano_Pictures_T137[7]{};
  eng::Sprite* Key_Panels_T137[6]{};
  eng::Sprite* Key_In_Hand_T137 = nullptr;
  int Stage_T137 = 0;
  // Chore 138.
  eng::Sprite* Chair_T138 = nullptr;
  eng::Sprite* Wood_Pieces_T138[5]{};
  eng::Sprite* Tool_Thumb_T138 = nullptr;
  eng::Sprite* Tool_Use_T138 = nullptr;
  eng::ParticleSystem* Cut_Particle_T138 = nullptr;
  int Stage_T138 = 0;
  // Chore 139.
  eng::Sprite* Bags_T139[2]{};
  eng::Sprite* Item_Panel_T139 = nullptr;
  eng::Sprite* Item_Thumbs_T139[10]{};
  eng::Sprite* Held_Item_T139 = nullptr;
  int Stage_T139 = 0;
  // Chore 140.
  eng::Sprite* Boxes_T140[2]{};
  eng::Sprite* Toys_T140[7]{};
  int Stage_T140 = 0;
  // Chore 141.
  eng::Sprite* Hair_T141 = nullptr;
  eng::DrawNode* Scratch_Stencil_T141 = nullptr;
  eng::ClippingNode* Scratch_Clip_T141 = nullptr;
  eng::Sprite* Tool_Thumb_T141 = nullptr;
  eng::Sprite* Tool_Use_T141 = nullptr;
  int Stage_T141 = 0;
  // Chore 142.
  eng::Sprite* Hair_Patches_T142[3]{};
  eng::Sprite* Strips_T142[3]{};
  int Stage_T142 = 0;
  // Chore 143.
  eng::Sprite* Plate_T143 = nullptr;
  eng::Sprite* Sandwich_Layers_T143[10]{};
  eng::Sprite* Ingredients_T143[5]{};
  eng::Sprite* Recipe_Panel_T143 = nullptr;
  eng::Sprite* Recipe_Buttons_T143[8]{};
  int Stage_T143 = 0;
  // Chore 153.
  eng::Sprite* Flower_T153 = nullptr;
  eng::Sprite* Fertiliser_Bags_T153[9]{};
  eng::Sprite* Flies_T153[4]{};
  int Stage_T153 = 0;
  // Chore 150.
  eng::DrawNode* Scratch_Stencil_T150 = nullptr;
  eng::ClippingNode* Scratch_Clip_T150 = nullptr;
  eng::Sprite* Grass_T150 = nullptr;
  eng::ParticleSystem* Grass_Particle_T150 = nullptr;
  eng::Sprite* Cutter_T150 = nullptr;
  eng::Sprite* Stick_Base_T150 = nullptr;
  eng::Sprite* Stick_Knob_T150 = nullptr;
  kit::Stick_Offset Knob_Offset_T150{};
  int Stage_T150 = 0;
  // Chore 155.
  eng::DrawNode* Scratch_Stencil_T155 = nullptr;
  eng::ClippingNode* Scratch_Clips_T155[5]{};  // 1-4
  eng::Sprite* Grass_Patches_T155[5]{};        // 1-4
  eng::Sprite* Tool_Thumb_T155 = nullptr;
  eng::Sprite* Tool_Use_T155 = nullptr;
  eng::ParticleSystem* Cut_Particle_T155 = nullptr;
  int Stage_T155 = 0;
  // Chore 184.
  eng::Sprite* Gauge_T184 = nullptr;
  eng::Sprite* Gauge_Needle_T184 = nullptr;
  eng::ParticleSystem* Stove_Fire_T184 = nullptr;
  eng::Sprite* Dish_Base_T184 = nullptr;
  eng::Sprite* Dish_Top_T184 = nullptr;
  eng::ParticleSystem* Oven_Fire_T184 = nullptr;
  eng::Sprite* Pizza_T184 = nullptr;
  int Stage_T184 = 0;
  // Chore 186.
  eng::Sprite* Bowl_Back_T186 = nullptr;
  eng::Sprite* Bowl_Front_T186 = nullptr;
  eng::Sprite* Tank_T186 = nullptr;
  eng::Sprite* Tank_Glass_T186 = nullptr;
  eng::ParticleSystem* Splash_T186 = nullptr;
  eng::Sprite* Fish_T186[4]{};  // 1-3
  int Stage_T186 = 0;
  // Chore 188.
  eng::Sprite* Water_Spots_T188[5]{};  // 1-4
  eng::Sprite* Tool_Thumb_T188 = nullptr;
  eng::Sprite* Tool_Use_T188 = nullptr;
  int Stage_T188 = 0;

  eng::Vec2 Cur_Touch_Pos{};
  eng::Vec2 Prev_Touch_Pos{};

  int Done_Count = 0;
  int Dragged_Index = 0;
  eng::Vec2 Drag_Home{};  // the drag rows name no home: their chores' own flights read theirs
  // Audio ids start invalid: 0 is a real id.
  int Loop_Sound_Id = -1;
  int Rub_Sound_Id = -1;
  int Shower_Sound_Id = -1;
  int Machine_Sound_Id = -1;
  int Fly_Sound_Id = -1;
  int Spray_Sound_Id = -1;
  int Pour_Sound_Id = -1;
  int Seed_Sound_Id = -1;
  int Cut_Sound_Id = -1;
  // Set when the chore leaves: no later call-back of its own re-arms it.
  bool Chore_Complete = false;

  const tuglet::Chore* Row = nullptr;

 private:
  void Record_Touch(kit::Touch_Phase phase, eng::Touch* touch);
  void Route_Touch(kit::Touch_Phase phase);
  void Arrived();

  int No_Stage = 0;  // what Stage() names while no chore is built
  kit::Loop_Sounds Loops;
  kit::Overlays Overlays{&chores_TugletCoin, nullptr};
};
