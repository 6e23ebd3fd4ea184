// The repair chores: the tool dragged onto a spot takes over, jumps beside the spot and works it while the child
// waits. Chore 38 breaks stones with a hammer (five hide diamonds, each worth a fifth of the bar); chore 41
// cements five cracks with a trowel and then lays a new tile on each cemented spot.
// Every spot under the probe is worked and counts in the same move, each with its own dust, sparkle and fade;
// the tool's jump, swing and flight home are those of the move's last spot, since moves run together on one node
// add up: the tool goes home once, where it can be taken again.
// Relies on the kit's tool motions, home flights and completion guard, and the frame's pick-up, sounds and
// completion steps.
#include <iterator>
#include <span>
#include <vector>

#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"
#include "services/coin_panal.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;

Action* homeMove(Vec2 home) { return kit::eased(MoveTo::create(0.5f, home), kit::Ease::Back_In_Out); }
CallFunc* mirror(Node* node, bool on) {
  return CallFunc::create([node, on] { static_cast<Sprite*>(node)->setFlippedX(on); });
}

// --- chore 38
constexpr Vec2 kDiamondsP38[] = {{156, 819}, {241, 356}, {448, 138}, {679, 638}, {508, 879}};
static_assert(std::size(kDiamondsP38) + 1 == sizeof(C::Diamonds_P38) / sizeof(Sprite*));

struct Stone {
  const char* picture;
  Vec2 at;
  bool diamond;   // hides a diamond
  bool mirrored;  // the hammer strikes from the left, drawn mirrored
};
constexpr Stone kStonesP38[] = {
    {"stone_1_p38.png", {403, 679}, false, false}, {"stone_1_p38.png", {125, 115}, false, false},
    {"stone_2_p38.png", {591, 419}, false, true},  {"stone_5_p38.png", {232, 333}, true, false},
    {"stone_2_p38.png", {161, 803}, true, false},  {"stone_2_p38.png", {120, 558}, false, false},
    {"stone_3_p38.png", {406, 488}, false, false}, {"stone_3_p38.png", {439, 130}, true, false},
    {"stone_4_p38.png", {652, 624}, true, true},   {"stone_4_p38.png", {678, 786}, false, true},
    {"stone_4_p38.png", {493, 865}, true, false},
};
constexpr int kStoneCount = static_cast<int>(std::size(kStonesP38));
static_assert(kStoneCount + 1 == sizeof(C::Stones_P38) / sizeof(Sprite*));
constexpr int kDiamondCount = static_cast<int>(std::size(kDiamondsP38));
constexpr Vec2 kHammerProbe{-45, 158};
constexpr int kHammerOut = 4;

// --- chore 41
struct Repair_Spot {
  Vec2 at;
  bool mirrored;  // the trowel works from the left, drawn mirrored
};
constexpr Repair_Spot kSpotsP41[] = {
    {{214, 509}, false}, {{366, 815}, false}, {{671, 663}, true}, {{671, 356}, true}, {{366, 204}, false},
};
constexpr int kSpotCount = static_cast<int>(std::size(kSpotsP41));
static_assert(kSpotCount + 1 == sizeof(C::Cracks_P41) / sizeof(Sprite*));
constexpr Vec2 kTrowelProbe{-50, -50};
constexpr int kTrowelHint = 2, kTileHint = 4, kTrowelOut = 1, kTileCome = 3;
// The counters once a phase is over.
constexpr int kPhaseOver = kSpotCount + 1;
constexpr uint8_t kOpen = 255, kWorked = 254;

}  // namespace

// --- chore 38: the stones

void Chores_ombrix::Stones_Build(int) {
  for (int k = 1; k <= kDiamondCount; ++k) {
    Diamonds_P38[k] = kit::sprite(kit::numbered("dimond_%d_p38.png", k), kDiamondsP38[k - 1]);
    addChild(Diamonds_P38[k]);
  }
  for (int n = 1; n <= kStoneCount; ++n) {
    Stones_P38[n] = kit::sprite(kStonesP38[n - 1].picture, kStonesP38[n - 1].at);
    addChild(Stones_P38[n]);
  }
  for (int n = 1; n <= kStoneCount; ++n) {
    Stone_Particles_P38[n] = kit::hiddenEndless("stonebreak_dessert.plist", kStonesP38[n - 1].at, false);
    addChild(Stone_Particles_P38[n]);
  }
  Hammer_P38 = kit::sprite("Hammer_p38.png", {650, 40});
  Hammer_P38->setAnchorPoint({0.45f, 0.05f});
  addChild(Hammer_P38);
}

void Chores_ombrix::Stones_Move(int) {
  if (Stage != kHeld) return;
  // Every unbroken stone under the probe is struck in the same move, in their order; a struck one fades once the
  // swing is done, and the working stage keeps the next moves off it till then. The hammer follows the finger
  // once, before the strikes: each strike puts it beside its stone.
  Hammer_P38->setPosition(Touch_Pos);
  const kit::Carry strike{.probe_offset = kHammerProbe, .area = kit::Hit_Area::Scene_Box};
  const std::span<Sprite* const> stones = kit::oneBased(Stones_P38);
  kit::carryEvery(*this, nullptr, Tool_Probe, Touch_Pos, stones, strike, [this](int n) {
    Sprite* stone = Stones_P38[n];
    const Stone& row = kStonesP38[n - 1];
    Stage = kWorking;
    if (row.diamond) {
      ++Diamonds_Found_P38;
      runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, at = row.at] {
                                   kit::addProgress(Progress_Bar, Percent_Label, 20);
                                   ToolEnd(at);
                                 })));
    }
    // A later stone of the same move takes the hammer over: its side and mirroring decide.
    Hammer_P38->setFlippedX(row.mirrored);
    Hammer_P38->setPosition(row.at + (row.mirrored ? Vec2{-165, -25} : Vec2{165, -43}));
    const float a = row.mirrored ? 60.0f : -60.0f;
    std::vector<Action*> swing{DelayTime::create(0.1f),        kit::soundStep("ice_ball_hammer.mp3"),
                               RotateTo::create(0.25f, a),     RotateTo::create(0.25f, 0),
                               kit::soundStep("ice_ball_hammer.mp3"), RotateTo::create(0.25f, a / 2),
                               RotateTo::create(0.25f, 0),     DelayTime::create(0.1f)};
    if (row.mirrored) swing.push_back(mirror(Hammer_P38, false));
    swing.push_back(Spawn::create(homeMove(Tool_Home_Pos), kit::soundStep("ToolsBack.mp3")));
    // The hammer comes home after the fifth diamond too; it must not reopen the finished chore.
    swing.push_back(kit::unlessComplete(Chore_Complete, [this] {
      Busy_Flag = 0;
      Stage = kWaiting;
    }));
    kit::runToolMotion(Hammer_P38, Sequence::create(swing));
    Stone_Particles_P38[n]->runAction(Sequence::create(DelayTime::create(0.25f), Show::create(),
                                                       DelayTime::create(0.1f), Hide::create(),
                                                       DelayTime::create(0.35f), Show::create(),
                                                       DelayTime::create(0.1f), Hide::create()));
    stone->runAction(Sequence::create(DelayTime::create(0.9f), FadeTo::create(0.2f, 0)));
  });
  if (Diamonds_Found_P38 == kDiamondCount && !Chore_Complete) {
    Chore_Complete = true;
    Finish_After(1.8f, kHammerOut, true);
  }
}

void Chores_ombrix::Stones_Release(int) {
  if (Stage != kHeld || Busy_Flag != 1) return;
  Send_Home(Hammer_P38, 0);
}

// --- chore 41: the cracks, then the tiles

void Chores_ombrix::Tiles_Build(int) {
  for (int i = 1; i <= kSpotCount; ++i) {
    Broken_Tiles_P41[i] = kit::sprite("tiles_broken_p41.png", kSpotsP41[i - 1].at);
    addChild(Broken_Tiles_P41[i]);
  }
  for (int i = 1; i <= kSpotCount; ++i) {
    Cracks_P41[i] = kit::sprite(kit::numbered("crack_%d_p41.png", i), kSpotsP41[i - 1].at);
    addChild(Cracks_P41[i]);
  }
  for (int i = 1; i <= kSpotCount; ++i) {
    Cement_Patches_P41[i] = kit::sprite("cement_use_p41.png", kSpotsP41[i - 1].at);
    Cement_Patches_P41[i]->setVisible(false);
    addChild(Cement_Patches_P41[i]);
  }
  Trowel_P41 = kit::sprite("Cement_Trowel_p41.png", {725, 150});
  Trowel_P41->setAnchorPoint({0.9f, 0.9f});
  addChild(Trowel_P41);
  Cement_P41 = kit::sprite("Cement_p41.png", {725, 150});
  Cement_P41->setAnchorPoint({0.9f, 0.9f});
  addChild(Cement_P41);
  New_Tile_P41 = kit::sprite("tiles_p41.png", {1175, 100});
  addChild(New_Tile_P41);
  OneWayHand(kTrowelHint);
}

void Chores_ombrix::Tiles_Pick_Up(int) {
  if (Pick_Up(Trowel_P41, false)) return;
  if (Stage != kTileWaitingP41 || Busy_Flag != 0 || !New_Tile_P41->boundingBox().containsPoint(Touch_Pos)) return;
  Tap_Sound();
  Busy_Flag = 1;
  Stage = kTileHeldP41;
  Tool_Home_Pos = New_Tile_P41->position();
}

void Chores_ombrix::Tiles_Move(int) {
  if (Stage == kHeld) {
    // Every open crack under the probe is cemented in the same move, in their order; a cemented one is Taken.
    Trowel_P41->setPosition(Touch_Pos);
    Cement_P41->setPosition(Touch_Pos);
    const kit::Carry cementing{.probe_offset = kTrowelProbe, .area = kit::Hit_Area::Scene_Box,
                                .taken = kit::Mark::Taken};
    const std::span<Sprite* const> cracks = kit::oneBased(Cracks_P41);
    while (const int i = kit::carryStep(*this, nullptr, Tool_Probe, Touch_Pos, cracks, cementing)) {
      Sprite* crack = Cracks_P41[i];
      Stage = kWorking;
      ++Crack_Count_P41;
      Intersects_Sound();
      const Vec2 at = crack->position();
      const bool mirrored = kSpotsP41[i - 1].mirrored;
      const Vec2 target = at + (mirrored ? Vec2{-60, 182} : Vec2{178, 182});
      Cement_Patches_P41[i]->runAction(Sequence::create(DelayTime::create(0.9f), Show::create()));
      kit::runTimedSteps(this, {{0.9f, [this, at] { ToolEnd(at); }}});

      // The trowel and its cement jump beside the crack, work it and go home; a later crack of the same move
      // takes them over, so they go home once.
      const bool last = Crack_Count_P41 == kSpotCount;
      Trowel_P41->setFlippedX(mirrored);
      Cement_P41->setFlippedX(mirrored);
      std::vector<Action*> trowel{JumpTo::create(0.5f, target, 25, 1), DelayTime::create(0.4f),
                                  mirror(Trowel_P41, false), homeMove(Tool_Home_Pos)};
      if (!last)
        trowel.push_back(CallFunc::create([this] {
          // Never re-arms a phase that is over.
          if (Crack_Count_P41 == kPhaseOver) return;
          OneWayHand(kTrowelHint);
          Busy_Flag = 0;
          Stage = kWaiting;
        }));
      kit::runToolMotion(Trowel_P41, Sequence::create(trowel));
      std::vector<Action*> cement{JumpTo::create(0.5f, target, 25, 1), DelayTime::create(0.1f),
                                  kit::soundStep("pour_fruits.mp3"), MoveTo::create(0.3f, at + Vec2{100, 100}),
                                  Hide::create(), mirror(Cement_P41, false), homeMove(Tool_Home_Pos)};
      if (!last)
        cement.push_back(CallFunc::create([this] {
          if (Crack_Count_P41 != kPhaseOver) Cement_P41->setVisible(true);
        }));
      kit::runToolMotion(Cement_P41, Sequence::create(cement));
      if (!last) continue;

      Crack_Count_P41 = kPhaseOver;
      Stage = kTileWaitingP41;
      runAction(Sequence::create(DelayTime::create(1.4f), CallFunc::create([this] { ToolOut(kTrowelOut); }),
                                 DelayTime::create(0.6f), CallFunc::create([this] { ToolCome(kTileCome); })));
    }
    return;
  }
  if (Stage != kTileHeldP41) return;
  New_Tile_P41->setPosition(Touch_Pos);
  Tool_Probe->setPosition(Touch_Pos);
  for (int i = 1; i <= kSpotCount; ++i) {
    Sprite* patch = Cement_Patches_P41[i];
    if (patch->opacity() != kOpen || !Tool_Probe->boundingBox().intersectsRect(Cracks_P41[i]->boundingBox())) continue;
    Stage = kTileLayingP41;
    patch->setOpacity(kWorked);
    ++Tile_Count_P41;
    Intersects_Sound();
    const Vec2 at = Cracks_P41[i]->position();
    patch->runAction(Sequence::create(DelayTime::create(0.5f),
                                      CallFunc::create([patch] { patch->setPicture("tiles_p41.png"); }),
                                      DelayTime::create(0.2f), Hide::create()));
    Cracks_P41[i]->runAction(Sequence::create(DelayTime::create(0.6f), Hide::create()));
    Broken_Tiles_P41[i]->runAction(Sequence::create(DelayTime::create(0.6f), Hide::create()));
    kit::runTimedSteps(this, {{0.7f, [this, at] { ToolEnd(at); }}});

    // The tile jumps onto the patch and a new one comes home; a later patch of the same move takes it over.
    const bool last = Tile_Count_P41 == kSpotCount;
    std::vector<Action*> tile{JumpTo::create(0.5f, patch->position(), 25, 1), DelayTime::create(0.1f),
                              Hide::create(), DelayTime::create(0.1f), homeMove(Tool_Home_Pos)};
    // After the fifth tile the tile stays hidden, whichever tile of the move comes home last.
    if (!last)
      tile.push_back(kit::unlessComplete(Chore_Complete, [this] {
        New_Tile_P41->setVisible(true);
        OneWayHand(kTileHint);
        Busy_Flag = 0;
        Stage = kTileWaitingP41;
      }));
    kit::runToolMotion(New_Tile_P41, Sequence::create(tile));
    if (!last) continue;

    Tile_Count_P41 = kPhaseOver;
    Stage = kTileLayingP41;
    Chore_Complete = true;
    Finish_After(1.2f, 0, false);
  }
}

void Chores_ombrix::Tiles_Release(int) {
  if (Busy_Flag != 1) return;
  if (Stage == kHeld) {
    Cement_P41->runAction(homeMove(Tool_Home_Pos));
    Send_Home(Trowel_P41, kTrowelHint);
  } else if (Stage == kTileHeldP41) {
    Stage = kTileWaitingP41;
    kit::sendHome(New_Tile_P41, {.home = Tool_Home_Pos}, Chore_Complete, [this] {
      OneWayHand(kTileHint);
      Busy_Flag = 0;
    });
  }
}
