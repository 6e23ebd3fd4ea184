// Chore 144: a shovel scoops three heaps of sand one at a time; each full shovel is tapped, carried onto the
// trolley and tipped, the sand falls between the trolley's back and front, and the empty shovel flies home.
#include <iterator>
#include <type_traits>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/sounds.h"
#include "chores/tuglet/chores_tuglet.h"
#include "engine/actions/actions.h"

using namespace eng;

namespace {

constexpr Vec2 kHeaps_T144[] = {{244, 658}, {387, 625}, {553, 563}};
// The heap array is one-based, hence one element more than the table; index 0 is left free to mean
// "no heap".
static_assert(std::size(kHeaps_T144) + 1 == std::extent_v<decltype(chores_Tuglet::Sand_Heaps_T144)>);
constexpr int kLoads_T144 = static_cast<int>(std::size(kHeaps_T144));
constexpr Vec2 kTrolley_T144{365, 282};
constexpr Vec2 kDropZone_T144{456, 421};
constexpr Vec2 kBlade_T144{-80, -51};
// Added to the blade's offset this gives (0, -21), so the blade rests just under the heap's own
// position. For the first heap the shovel goes to (324, 688) and its blade to (244, 637).
constexpr Vec2 kOnHeap_T144{80, 30};
constexpr Vec2 kTipAt_T144{563, 533};
// Straight below the tipping point, so the load drops 178 without drifting sideways.
constexpr Vec2 kSandLands_T144{563, 355};

// Rocking to -10, +10 and back, 0.2 s each way (`first` the sign of the first swing).
Action* rock(float first) {
  return Sequence::create(RotateTo::create(0.2f, first * 10), RotateTo::create(0.2f, -first * 10),
                          RotateTo::create(0.2f, 0));
}

}  // namespace

void chores_Tuglet::Build_T144(int) {
  for (int k = 1; k <= kLoads_T144; ++k) {
    Sand_Heaps_T144[k] = Add_Sprite(kit::numbered("Sand_%d_tg_144.png", k), kHeaps_T144[k - 1]);
  }
  for (int k = 1; k <= 2; ++k) {
    Trolley_T144[k] = Add_Sprite(kit::numbered("Trolly_%d_tg_144.png", k), kTrolley_T144);
  }
  Sand_Particle_T144 = kit::particles("sand_particle.plist", {437, 396});
  Sand_Particle_T144->setVisible(false);
  addChild(Sand_Particle_T144, 0);
  Tool_Thumb_T144 = Add_Sprite("Shovel_Thumb_tg_144.png", {682, 101});
  Tool_Use_T144 = Add_In_Hand("Shovel_Use_1_tg_144.png");
  Tool_Loaded_T144 = Add_In_Hand("Shovel_Use_2_tg_144.png");
  // The trolley's drop zone: a wide, flat marker.
  Checkpoint_Markers[0]->setPosition(kDropZone_T144);
  // Only the marker's bounding box matters, as the area the blade must touch in choresCall_144_1.
  Checkpoint_Markers[0]->setScaleX(7);
  Checkpoint_Markers[0]->setScaleY(0.5f);
}

void chores_Tuglet::Hint_T144(int) {
  OneWayMove(Tool_Thumb_T144->position(), Sand_Heaps_T144[1]->position(), 0, 0, 1, tuglet::kForever);
}

void chores_Tuglet::Pick_Up_144(int) {
  // The empty shovel may still be on its last 0.1 s home from a dump: that flight would hide it in the hand.
  if (Tool_Thumb_T144->boundingBox().containsPoint(Touch_Pos)) Tool_Use_T144->stopAllActions();
  if (!Take_Thumb(Tool_Thumb_T144, Tool_Use_T144)) return;
  // Above the scene's resting 0 but below the 2 a heap gets when scooped, so the sand covers the
  // shovel while it digs.
  Tool_Use_T144->setGlobalZOrder(1);
}

void chores_Tuglet::choresCall_144(int) {
  Tool_Use_T144->setPosition(Touch_Pos);
  // Only a heap at full scale can be met. A scooped one ends at scale 0 and is passed over from
  // then on.
  const int k = kit::itemMeeting(kit::oneBased(Sand_Heaps_T144), Probe_At(kBlade_T144),
                                 [](const Sprite& h) { return h.scale() == 1.0f; });
  if (k == 0) return;
  Sprite* heap = Sand_Heaps_T144[k];
  // The stage changes before the animation starts, so the same scoop is not begun again by the
  // next move. It becomes kTapWaitingT144 after the rocking, three turns of 0.2 s.
  Stage_T144 = tuglet::kPlacedT144;
  heap->setGlobalZOrder(2);
  Tool_Use_T144->setPosition(heap->position() + kOnHeap_T144);
  // The loaded shovel is placed while still hidden, so that it appears exactly over the empty one.
  Tool_Loaded_T144->setPosition(heap->position() + kOnHeap_T144);
  kit::playOnce("FV_Shovel.mp3");
  Tool_Use_T144->runAction(Sequence::create(rock(-1), CallFunc::create([this] {
                                              Tool_Loaded_T144->setGlobalZOrder(2);
                                              Tool_Loaded_T144->setVisible(true);
                                              Stage_T144 = tuglet::kTapWaitingT144;
                                            })));
  // Six squeezes and the final shrink take 0.7 s, so the heap vanishes 0.1 s after the full shovel
  // shows.
  heap->runAction(Sequence::create(ScaleTo::create(0.1f, 0.8f, 1.0f), ScaleTo::create(0.1f, 1.0f, 0.8f),
                                   ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.1f, 1.1f, 0.9f),
                                   ScaleTo::create(0.1f, 0.9f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f),
                                   ScaleTo::create(0.1f, 0)));
}

void chores_Tuglet::Tap_144(int) {
  // The result is not needed, since the tap does nothing but ask for the stage in which
  // choresCall_144_1 carries the load.
  Touch_On(Tool_Use_T144, tuglet::kTappedT144);
}

void chores_Tuglet::choresCall_144_1(int) {
  Tool_Use_T144->setPosition(Touch_Pos);
  Tool_Loaded_T144->setPosition(Touch_Pos);
  // The blade decides, not the finger: a finger at (536, 472) has the blade in the middle of the
  // drop zone.
  if (!Probe_At(kBlade_T144).intersectsRect(Checkpoint_Markers[0]->boundingBox())) return;
  Stage_T144 = tuglet::kDoneT144;
  // Counts loads tipped, not heaps scooped.
  ++Done_Count;
  // The sand falls between the trolley's back and front.
  Trolley_T144[1]->setGlobalZOrder(1);
  // The loaded shovel already has order 2 from the scoop, so it too falls in front of the back and
  // behind the front.
  Sand_Particle_T144->setGlobalZOrder(2);
  Trolley_T144[2]->setGlobalZOrder(3);
  Tool_Use_T144->setPosition(kTipAt_T144);
  kit::playOnce("FV_Shovel.mp3");
  // Rocking and waiting take 1.1 s before the orders return to 0, and the flight home ends at 1.6
  // s. The reset must not come sooner, because the sand is still showing between the trolley's
  // halves until 0.9 s.
  Tool_Use_T144->runAction(Sequence::create(
      rock(1), DelayTime::create(0.5f), CallFunc::create([this] {
        for (Node* n : {static_cast<Node*>(Trolley_T144[1]), static_cast<Node*>(Trolley_T144[2]),
                        static_cast<Node*>(Sand_Particle_T144), static_cast<Node*>(Tool_Loaded_T144),
                        static_cast<Node*>(Tool_Use_T144)})
          n->setGlobalZOrder(0);
      }),
      MoveTo::create(0.5f, Tool_Thumb_T144->position()), Hide::create(),
      CallFunc::create([this] { Tool_Thumb_T144->setVisible(true); })));
  // The load falls for 0.6 s and is then replaced by the sand particles for 0.3 s.
  Tool_Loaded_T144->setPosition(kTipAt_T144);
  Tool_Loaded_T144->runAction(Sequence::create(MoveTo::create(0.6f, kSandLands_T144), Hide::create(),
                                               CallFunc::create([this] { Sand_Particle_T144->setVisible(true); }),
                                               DelayTime::create(0.3f),
                                               CallFunc::create([this] { Sand_Particle_T144->setVisible(false); })));
  // After the third load the second argument is true and the chore can end. The 1.5 s runs out 0.1
  // s before the shovel is home, the overlap Pick_Up_144 deals with.
  Rearm_Or_Leave(1.5f, Done_Count >= kLoads_T144);
}

// The last argument holds only until the first load has been tipped.
void chores_Tuglet::Release_144(int) { Send_Thumb_Home(Tool_Use_T144, Tool_Thumb_T144, Done_Count == 0); }
