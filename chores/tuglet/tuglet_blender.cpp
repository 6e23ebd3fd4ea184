// Chore 13: three bowls of fruit dragged over the blender's mouth pour in one after another; then the lid is tapped
// on, the button starts the mixing and, once the hint is back, stops it. The bowls keep Stage_T13, the lid and the
// button Blender_Stage_T13.
#include <iterator>
#include <vector>

#include "game/globals.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

// One bowl of fruit and the pieces it leaves in the blender. Row 0 describes bowl 1: the arrays on
// the scene count from 1, so the code reads kBowls_T13[k - 1] beside Bowls_T13[k].
struct Bowl_Row {
  const char* bowl;
  const char* pieces;
  const char* pours;  // the pouring frames, numbered 1-7
  Vec2 start;         // 1000 left of its home
  Vec2 home;
  // In Blender_Layer_T13's space, while start and home are in the scene layer's.
  Vec2 piece_at;
};
constexpr Bowl_Row kBowls_T13[] = {
    {"strawberry_bowl_tg.png", "strawberry_peace_tg.png", "strawberry_bowl_ani_no_%d_tg.png", {-639, 390},
     {361, 390}, {605, 491}},
    {"banana_bowl_tg.png", "banana_peace_tg.png", "banana_bowl_ani_no_%d_tg.png", {-768, 253}, {232, 253}, {606, 494}},
    {"mango_bowl_tg.png", "mango_peace_tg.png", "mango_bowl_ani_no_%d_tg.png", {-907, 387}, {93, 387}, {607, 497}},
};
constexpr int kBowlCount_T13 = static_cast<int>(std::size(kBowls_T13));
// Slot 0 stays unused, so 3 bowls need 4 slots. Only Bowls_T13 is checked here; Fruit_Pieces_T13
// and Tool_Home_Pos are indexed by the same k and must grow along with it.
static_assert(kBowlCount_T13 + 1 == std::extent_v<decltype(chores_Tuglet::Bowls_T13)>);
// Nearly a point, 3 by 3, so a bowl's picture has to cover the mouth itself before it pours.
constexpr Rect kMouth_T13{595, 666, 3, 3};
constexpr Vec2 kPouring_T13{528, 656};
constexpr Vec2 kButtonHint_T13{653, 313};
// A poured bowl keeps this opacity and cannot be taken again.
constexpr uint8_t kPoured_T13 = 250;
// Equals the bowl's own run in choresCall_13: 1.7 pouring + 0.5 home + 0.5 rest + 0.5 off to the
// left = 3.2 s. Change them together, or the next bowl is let in while this one is still moving.
constexpr float kPour_T13 = 3.2f;

// A full bowl is taken where it stands, the lowest-numbered under the finger, and pours over the blender's mouth.
constexpr kit::Drag_Row<chores_Tuglet> kBowlDrag_T13{
    .items = [](const chores_Tuglet& t) { return kit::oneBased(t.Bowls_T13); },
    .free = kit::Free_When::Always,
    .takes = [](const chores_Tuglet& t, int k) { return t.Bowls_T13[k]->opacity() == 255; },
    .to_finger = false,
    .reached = [](const chores_Tuglet&, int, const Sprite& bowl) { return kit::meets(bowl, kMouth_T13); }};
// The shortest mixing time, not its length: the mixer runs on until the button is tapped again
// after this.
constexpr float kMix_T13 = 3.2f;

// Shaking for ever around where the node stands.
void shake(Node* node) {
  // The sway uses absolute targets one unit either side of this spot, so it cannot drift however
  // long it runs. Both actions are endless and must be stopped by the caller.
  const Vec2 at = node->position();
  node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.1f, 1, 0.97f), ScaleTo::create(0.1f, 1, 1))));
  node->runAction(RepeatForever::create(
      Sequence::create(MoveTo::create(0.1f, {at.x - 1, at.y}), MoveTo::create(0.1f, {at.x + 1, at.y}))));
}

// The names for 1 to n in order; `format` needs one %d for the number.
std::vector<std::string> numberedFrames(const char* format, int n) {
  std::vector<std::string> frames;
  for (int k = 1; k <= n; ++k) frames.push_back(kit::numbered(format, k));
  return frames;
}

}  // namespace

void chores_Tuglet::Build_T13(int) {
  Blender_Layer_T13 = Layer::create();
  Blender_Layer_T13->setScale(1);
  // Built 1000 to the right; Arrive_T13 brings it to 0, where its space lines up with the scene
  // layer's. Later hints and sparkles rely on that when they use the lid's position unconverted.
  Blender_Layer_T13->setPosition(1000, 0);
  addChild(Blender_Layer_T13, 0);
  auto part = [this](const char* file, Vec2 at) {
    Sprite* s = kit::sprite(file, at);
    Blender_Layer_T13->addChild(s, 0);
    return s;
  };
  // The parts share z 0, so the order of adding stacks them: milk and fruit go between the back
  // and the front of the jar.
  Blender_Down_T13 = part("blender-down-part_tg.png", {703, 392});
  Blender_Back_T13 = part("blender-back-part_tg.png", {703, 392});
  Milk_T13 = part("milk_in_mixer.png", {603, 544});
  for (int k = 1; k <= kBowlCount_T13; ++k) {
    Fruit_Pieces_T13[k] = part(kBowls_T13[k - 1].pieces, kBowls_T13[k - 1].piece_at);
    Fruit_Pieces_T13[k]->setVisible(false);
  }
  Blender_Up_T13 = part("blender-up-part_tg.png", {703, 392});
  Blender_Lid_T13 = part("blender-top-part_tg.png", {669, 229});
  Mixer_Button_T13 = part("mixer_btn_tg.png", {603, 347});
  for (int k = 1; k <= kBowlCount_T13; ++k) {
    Bowls_T13[k] = Add_Sprite(kBowls_T13[k - 1].bowl, kBowls_T13[k - 1].start);
    Tool_Home_Pos[k] = kBowls_T13[k - 1].home;
  }
}

void chores_Tuglet::Arrive_T13(int) {
  const kit::Slide in{.by = {-1000, 0}, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = "MacroTool_Come.mp3"};
  kit::slideIn(Blender_Layer_T13, nullptr, in);
  for (int k = 1; k <= kBowlCount_T13; ++k)
    Bowls_T13[k]->runAction(Sequence::create(
        DelayTime::create(0.5f * static_cast<float>(k)),
        Spawn::create(kit::eased(MoveBy::create(1.0f, {1000, 0}), kit::Ease::Back_In_Out),
                      kit::soundStep("MacroTool_Come.mp3"))));
}

// Starts from where bowl 1 stands at the call, so it points at the bowl's home only once the bowl
// has arrived.
void chores_Tuglet::Hint_T13(int) { OneWayMove(Bowls_T13[1]->position(), {626, 628}, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_13(int) {
  kit::dragPick(*this, kBowlDrag_T13, Drag_Touch());
}

void chores_Tuglet::choresCall_13(int) {
  const int k = kit::dragMove(*this, kBowlDrag_T13, Drag_Touch());
  // 0 means that no bowl has reached the mouth on this move.
  if (k == 0) return;
  Sprite* bowl = Bowls_T13[k];
  const Bowl_Row& row = kBowls_T13[k - 1];
  // Ends the drag. The stage stays here until the delayed step below, and for good after the last
  // bowl, when Blender_Stage_T13 takes over.
  Stage_T13 = tuglet::kBowlInT13;
  ++Done_Count;
  bowl->setPosition(kPouring_T13);
  kit::playOnce("pour_fruits.mp3");
  // Lifts the jar's front over the pouring bowl; the bowl is raised too once it is empty, and both
  // drop back to 0 when it has left.
  Blender_Up_T13->setGlobalZOrder(1);
  bowl->runAction(Animate::create(numberedFrames(row.pours, 7), 0.23f));
  // Any value but 255 fails the row's takes test, so this marks the bowl as used.
  bowl->setOpacity(kPoured_T13);
  bowl->runAction(Sequence::create(DelayTime::create(1.7f), CallFunc::create([this, k, bowl] {
                                     Fruit_Pieces_T13[k]->setVisible(true);
                                     // The piece's position is in the blender layer's space, the
                                     // sparkle's in this layer's, hence the way through world
                                     // space.
                                     toolEndParticle(convertToNodeSpace(Blender_Layer_T13->convertToWorldSpace(
                                         Fruit_Pieces_T13[k]->position())));
                                     bowl->setGlobalZOrder(1);
                                     bowl->setPicture("empty_bowl_tg.png");
                                   }),
                                   MoveTo::create(0.5f, Tool_Home_Pos[k]), DelayTime::create(0.5f),
                                   MoveTo::create(0.5f, {-1000, 390}), CallFunc::create([this, bowl] {
                                     bowl->setGlobalZOrder(0);
                                     Blender_Up_T13->setGlobalZOrder(0);
                                   })));
  runAction(Sequence::create(DelayTime::create(kPour_T13), CallFunc::create([this] {
                               if (Done_Count < kBowlCount_T13) {
                                 Stage_T13 = tuglet::kWaiting;  // the next bowl, unaided
                                 return;
                               }
                               TapEffect(Blender_Lid_T13->position(), 0, 1, tuglet::kForever, 0);
                               Blender_Stage_T13 = tuglet::kLidWaitingT13;
                             })));
}

void chores_Tuglet::Release_13(int) {
  // Slot 0 of Bowls_T13 is null, so an index that names no bowl must not get past here.
  if (!kit::inRange(Dragged_Index, kBowlCount_T13)) return;
  Sprite* bowl = Bowls_T13[Dragged_Index];
  // The hint starts again from the bowl that was let go.
  Send_Home(bowl, Tool_Home_Pos[Dragged_Index], [this, bowl] {
    OneWayMove(bowl->position(), {626, 628}, 0, 0, 1, tuglet::kForever);
  }, /*rehint=*/false);
}

void chores_Tuglet::Blender_Touch_13(int) {
  // The lid's and button's boxes are in the blender layer's space, so the touch is brought there
  // first.
  const Vec2 at = Blender_Layer_T13->convertToNodeSpace(convertToWorldSpace(Touch_Pos));
  if (Blender_Stage_T13 == tuglet::kLidWaitingT13 && Blender_Lid_T13->boundingBox().containsPoint(at)) {
    // Set at once, so further taps do nothing until the lid has landed and the button goes live.
    Blender_Stage_T13 = tuglet::kLidClosingT13;
    TapSound();
    Blender_Lid_T13->runAction(Sequence::create(MoveTo::create(1.0f, {602, 658}), CallFunc::create([this] {
                                                  toolEndParticle(Blender_Lid_T13->position());
                                                  TapEffect(kButtonHint_T13, 0, 1, tuglet::kForever, 0);
                                                  Blender_Stage_T13 = tuglet::kStartWaitingT13;
                                                })));
  }
  if (Blender_Stage_T13 == tuglet::kStartWaitingT13 && Mixer_Button_T13->boundingBox().containsPoint(at)) {
    TapSound();
    // The stop test further down needs kStopWaitingT13, set only after kMix_T13, so the tap that
    // starts the mixer cannot also stop it.
    Blender_Stage_T13 = tuglet::kMixingT13;
    Mixer_Button_T13->setRotation(-90);
    Loops.start(Loop_Sound_Id, "mixer.mp3");
    for (Node* node : {static_cast<Node*>(Blender_Back_T13), static_cast<Node*>(Blender_Up_T13),
                       static_cast<Node*>(Blender_Lid_T13), static_cast<Node*>(Milk_T13)})
      shake(node);
    // The fruit vanishes into the milk, whose looping frames now show the mixture.
    for (Sprite* piece : kit::oneBased(Fruit_Pieces_T13)) piece->setVisible(false);
    Milk_T13->runAction(RepeatForever::create(Animate::create(numberedFrames("strawberry_mixer_ani_no_%d.png", 5), 0.2f)));
    runAction(Sequence::create(DelayTime::create(kMix_T13), CallFunc::create([this] {
                                 TapEffect(kButtonHint_T13, 0, 1, tuglet::kForever, 0);
                                 Blender_Stage_T13 = tuglet::kStopWaitingT13;
                               })));
  }
  if (Blender_Stage_T13 == tuglet::kStopWaitingT13 && Mixer_Button_T13->boundingBox().containsPoint(at)) {
    TapSound();
    Blender_Stage_T13 = tuglet::kMixedT13;
    toolEndParticle({605, 535});
    Mixer_Button_T13->setRotation(0);
    kit::Loop_Sounds::stop(Loop_Sound_Id);
    // Ends the endless shakes and the milk's frame loop. This has to come before the final picture
    // is set, or the loop would replace it.
    for (Node* node : {static_cast<Node*>(Blender_Back_T13), static_cast<Node*>(Blender_Up_T13),
                       static_cast<Node*>(Blender_Lid_T13), static_cast<Node*>(Milk_T13),
                       static_cast<Node*>(Blender_Layer_T13)})
      node->stopAllActions();
    Blender_Layer_T13->setRotation(0);
    Milk_T13->setPicture("strawberry_mixer_ani_no_5.png");
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                 toolGo(static_cast<float>(whichChores));
                               })));
  }
}

void chores_Tuglet::Depart_T13(int) {
  // Undoes the arrival, taking the layer from 0 back to x 1000. The bowls need no exit, as each
  // left the screen after pouring.
  kit::slideIn(Blender_Layer_T13, nullptr,
               {.by = {1000, 0}, .seconds = 1.0f, .ease = kit::Ease::Back_In_Out, .sound = "MacroTool_Come.mp3"});
}
