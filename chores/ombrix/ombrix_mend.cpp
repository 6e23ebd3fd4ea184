// The mending chores. Chore 95, sewing: the needle's point on an open tear (opacity 255, then 253) sews it by
// itself, hopping to the seam and running its fixed zigzag while the tear steps through its stitch pictures;
// each seam adds a third to the bar, the third ends the chore. Chore 96, a broken pot: the glue bottle's nozzle
// fills both broken edges (the bar passes 99 only when both are full), then the two missing pieces slide in one
// after the other and are dragged onto their outlines (opacity 255, then 254); the second ends the chore.
// Relies on the kit's carry step, rub and drag rows, loop sounds and eased moves, and the frame's pick-up, release
// and completion.
#include <cstdio>
#include <iterator>
#include <vector>

#include "chores/kit/carry.h"
#include "chores/kit/completion.h"
#include "chores/kit/drag_row.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/rub_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/ombrix/chores_ombrix.h"
#include "engine/actions/actions.h"

using namespace eng;
using namespace ombrix_stage;

namespace {

using C = Chores_ombrix;

// --- chore 95
struct Seam {
  Vec2 tear;
  Vec2 jump_to;
  Vec2 moves[12];
};

constexpr Seam kSeamsP95[] = {
    {.tear = {375, 842},
     .jump_to = {600, 956},
     .moves = {{584, 968}, {588, 951}, {559, 957}, {562, 939}, {538, 947}, {544, 931}, {525, 943}, {517, 921},
               {502, 934}, {503, 913}, {484, 922}, {487, 905}}},
    {.tear = {388, 373},
     .jump_to = {559, 522},
     .moves = {{536, 515}, {555, 506}, {534, 494}, {555, 484}, {538, 472}, {557, 455}, {533, 438}, {551, 429},
               {529, 414}, {549, 404}, {530, 390}, {550, 382}}},
    {.tear = {495, 189},
     .jump_to = {697, 241},
     .moves = {{697, 255}, {686, 248}, {684, 263}, {672, 258}, {668, 273}, {657, 273}, {656, 290}, {637, 289},
               {643, 305}, {628, 296}, {629, 315}, {617, 307}}},
};
constexpr int kTearCount = static_cast<int>(std::size(kSeamsP95));
static_assert(kTearCount + 1 == sizeof(C::Tears_P95) / sizeof(Sprite*));

// The stitch picture that follows each of these moves (counted from 1): frames 2 to 6, the last one sewn.
constexpr int kFrameAfterMove[] = {2, 4, 8, 10, 12};
constexpr Vec2 kNeedlePoint{-144, -90};
constexpr float kSeamSeconds = 3.5f;
constexpr int kSewHint = 7;
constexpr int kNeedleOut = 24;
constexpr kit::Mark kSewnTear = kit::Mark::Placed;

// --- chore 96
constexpr int kPieceCount = 2;
static_assert(kPieceCount + 1 == sizeof(C::Pieces_P96) / sizeof(Sprite*));
constexpr Vec2 kGlueAt[] = {{402, 358}, {492, 562}};  // edge 1 takes piece 2, edge 2 piece 1
constexpr Vec2 kShadowAt[] = {{486, 563}, {422, 357}};
constexpr Vec2 kNozzle{-49, -61};
constexpr Vec2 kBottleHome{690, 200};
constexpr int kGlueHint = 17;
constexpr int kBottleOut = 18;
constexpr uint8_t kOpenShadow = 255, kFilledShadow = 254;

// The glue fills both broken edges: each move over an edge whose spread is not yet full fills it by 0.4 and the
// bar by 0.2; the edges themselves keep their look.
const kit::Rub_Row<C> kGlueP96{
    .tool = &C::Tool_Use_P96,
    .probe = &C::Tool_Probe,
    .probe_offset = kNozzle,
    .targets = [](const C& c) { return kit::oneBased(c.Glue_Targets_P96); },
    .fade = kit::kCountOnly,
    .share = 0.2,
    .touched = [](C& c, int) {
      c.Glue_Particle_P96->setVisible(true);
      kit::throttledSound(c.Sound_Throttle_Node, c.Rub_Sound_Id, "BB_Cream.mp3", 1.06f);
    },
    .stepped = [](C& c, int k) {
      ProgressSprite* spread = c.Glue_Spreads_P96[k];
      spread->setPercentage(static_cast<float>(static_cast<double>(spread->percentage()) + 0.4));
    },
};

// A piece is taken from its thumb in its own turn and carried to its outline; the probe at the finger meets it.
const kit::Drag_Row<C> kPiecesP96{
    .items = [](const C& c) { return kit::oneBased(c.Piece_Thumbs_P96); },
    .free = kit::Free_When::Always,
    .takes = [](const C& c, int k) { return c.Stage == pieceWaitingP96(k); },
    .held = [](const C& c, int k) { return c.Pieces_P96[k]; },
    .to_finger = false,
    .home = [](const C& c, int k) { return c.Piece_Thumbs_P96[k]->position(); },
    .reached = [](const C& c, int k, const Sprite&) {
      const Sprite* shadow = c.Shadows_P96[k];
      return shadow->opacity() == kOpenShadow && c.Tool_Probe->boundingBox().intersectsRect(shadow->boundingBox());
    },
    .picked = [](C& c, int k) {
      c.Piece_Thumbs_P96[k]->setVisible(false);
      c.Pieces_P96[k]->setVisible(true);
      c.Shadows_P96[k]->setVisible(true);
    },
};

// The piece held at `stage`; 0 when none is.
int pieceHeldAt(int stage) {
  for (int k = 1; k <= kPieceCount; ++k)
    if (stage == pieceHeldP96(k)) return k;
  return 0;
}

}  // namespace

void Chores_ombrix::Sew_Build(int) {
  for (int j = 1; j <= kTearCount; ++j) {
    Tears_P95[j] = Sprite::create(kit::numbered("silai_%d_1_p95.png", j));
    Tears_P95[j]->setScale(1);
    addChild(Tears_P95[j]);
  }
  for (int j = 1; j <= kTearCount; ++j) Tears_P95[j]->setPosition(kSeamsP95[j - 1].tear);
  Needle_P95 = kit::sprite("Needle_p95.png", {705, 150});
  Needle_P95->setAnchorPoint({0.85f, 0.85f});
  addChild(Needle_P95);
  OneWayHand(kSewHint);
}

void Chores_ombrix::Sew_Move(int) {
  if (Stage != kHeld) return;
  // The first open tear under the needle's point is marked sewn.
  const int j = kit::carryStep(*this, Needle_P95, Tool_Probe, Touch_Pos, kit::oneBased(Tears_P95),
                               {.probe_offset = kNeedlePoint, .area = kit::Hit_Area::Scene_Box, .taken = kSewnTear});
  if (j == 0) return;

  // The needle sews the whole seam by itself; until it is home the moves reach nothing.
  Sprite* tear = Tears_P95[j];
  const int sewn = ++Sewn_Count_P95;
  Stage = kWorking;
  Intersects_Sound();

  // The sewing sound from 0.5 s to 3.5 s.
  Sound_Throttle_Node->runAction(Sequence::create(
      DelayTime::create(0.5f), CallFunc::create([this] { Loops.start(Rub_Sound_Id, "taka_levena.mp3"); }),
      DelayTime::create(3.0f), CallFunc::create([this] { kit::Loop_Sounds::stop(Rub_Sound_Id); })));

  const Seam& seam = kSeamsP95[j - 1];
  std::vector<Action*> path{JumpTo::create(0.5f, seam.jump_to, 25, 1)};
  std::size_t frame = 0;
  for (int m = 1; m <= static_cast<int>(std::size(seam.moves)); ++m) {
    path.push_back(MoveTo::create(0.25f, seam.moves[m - 1]));
    if (frame < std::size(kFrameAfterMove) && kFrameAfterMove[frame] == m) {
      const int picture = static_cast<int>(++frame) + 1;
      path.push_back(CallFunc::create([tear, j, picture] {
        char name[32];
        std::snprintf(name, sizeof name, "silai_%d_%d_p95.png", j, picture);
        tear->setPicture(name);
      }));
    }
  }
  path.push_back(CallFunc::create([this, tear, sewn] {
    Progress_Bar->setPercentage(static_cast<float>(sewn * 33.34));
    kit::writePercent(Percent_Label, Progress_Bar->percentage());
    ToolEnd(tear->position());
  }));
  Needle_P95->runAction(Sequence::create(path));

  Action* home = Spawn::create(MoveTo::create(0.5f, Tool_Home_Pos), kit::soundStep("ToolsBack.mp3"));
  if (sewn < kTearCount) {
    kit::runToolMotion(Needle_P95, Sequence::create(DelayTime::create(kSeamSeconds), home,
                                           kit::unlessComplete(Chore_Complete, [this] {
                                             OneWayHand(kSewHint);
                                             Busy_Flag = 0;
                                             Stage = kWaiting;
                                           })));
    return;
  }
  Sewn_Count_P95 = kTearCount + 1;
  Chore_Complete = true;
  kit::runToolMotion(Needle_P95, Sequence::create(DelayTime::create(kSeamSeconds), home));
  Finish_After(kSeamSeconds + 0.6f, kNeedleOut, true);
}

void Chores_ombrix::Sew_Release(int) {
  if (Stage != kHeld || Busy_Flag != 1) return;
  Send_Home(Needle_P95, kSewHint);
}

void Chores_ombrix::Glue_Build(int) {
  Whole_Pot_P96 = kit::sprite("Pot_p96.png", {384, 450});
  Whole_Pot_P96->setVisible(false);
  addChild(Whole_Pot_P96);
  Broken_Pot_P96 = kit::sprite("Pot_1_p96.png", {359, 453});
  addChild(Broken_Pot_P96);
  for (int k = 1; k <= kPieceCount; ++k) {
    Shadows_P96[k] = kit::sprite(kit::numbered("Shadow_%d_p96.png", k), kShadowAt[k - 1]);
    Shadows_P96[k]->setVisible(false);
    addChild(Shadows_P96[k]);
  }
  for (int k = 1; k <= kPieceCount; ++k) {
    ProgressSprite* spread = ProgressSprite::create(Sprite::create(kit::numbered("glue_spread_%d_p96.png", k)));
    spread->setType(ProgressType::Bar);
    spread->setMidpoint({0, 1});
    spread->setBarChangeRate({0, 1});
    spread->setPercentage(0);
    spread->setPosition(kGlueAt[k - 1]);
    spread->setScale(1);
    addChild(spread);
    Glue_Spreads_P96[k] = spread;
  }
  for (int k = 1; k <= kPieceCount; ++k) {
    Glue_Targets_P96[k] = kit::sprite(kit::numbered("glue_spread_%d_p96.png", k), kGlueAt[k - 1]);
    Glue_Targets_P96[k]->setVisible(false);
    addChild(Glue_Targets_P96[k]);
  }
  Tool_Thumb_P96 = kit::sprite("Glue_p96.png", kBottleHome);
  Tool_Thumb_P96->setRotation(145);
  addChild(Tool_Thumb_P96);
  Tool_Use_P96 = kit::sprite("Glue_p96.png", kBottleHome);
  Tool_Use_P96->setVisible(false);
  addChild(Tool_Use_P96);
  Glue_Particle_P96 = kit::hiddenEndless("glue_p96.plist", {5, 2}, false);
  Tool_Use_P96->addChild(Glue_Particle_P96);
  for (int k = 1; k <= kPieceCount; ++k) {
    Piece_Thumbs_P96[k] = kit::sprite(kit::numbered("Crack_%d_thumb_p96.png", k), {1133, 200});
    addChild(Piece_Thumbs_P96[k]);
  }
  for (int k = 1; k <= kPieceCount; ++k) {
    Pieces_P96[k] = kit::sprite(kit::numbered("Crack_%d_Use_p96.png", k), {633, 200});
    Pieces_P96[k]->setVisible(false);
    addChild(Pieces_P96[k]);
  }
  OneWayHand(kGlueHint);
}

void Chores_ombrix::Glue_Pick_Up(int) {
  if (Pick_Up(Tool_Thumb_P96, true, Tool_Use_P96) || Busy_Flag != 0) return;
  int held = 0;
  kit::dragPick(*this, kPiecesP96, {.touch = Touch_Pos, .held = held, .home = Tool_Home_Pos, .taken = [this](int k) {
                                      Tap_Sound();
                                      Busy_Flag = 1;
                                      Stage = pieceHeldP96(k);
                                    }});
}

void Chores_ombrix::Glue_Move(int) {
  if (Stage == kGluingP96) {
    const kit::Rub_Frame frame{
        .touch = Touch_Pos,
        .hit = [this](const Sprite* edge, int k) {
          return Glue_Spreads_P96[k]->percentage() < 99 &&
                 Tool_Probe->boundingBox().intersectsRect(edge->boundingBox());
        },
        // The glue done within the move stops the rest of it.
        .working = [this] { return Stage == kGluingP96; },
        .progress = [this](double share) { kit::addProgress(Progress_Bar, Percent_Label, share); },
        .stepped = [this](Sprite*, int) {
          if (Progress_Bar->percentage() > 99) Glue_Done();
        },
    };
    int counter = 0;
    kit::rubMove(*this, kGlueP96, frame, counter);
    return;
  }
  int held = pieceHeldAt(Stage);
  if (held == 0) return;
  Tool_Probe->setPosition(Touch_Pos);
  const int k = kit::dragMove(*this, kPiecesP96, {.touch = Touch_Pos, .held = held, .home = Tool_Home_Pos});
  if (k == 0) return;
  Sprite* piece = Pieces_P96[k];
  Sprite* shadow = Shadows_P96[k];
  shadow->setOpacity(kFilledShadow);
  Intersects_Sound();
  shadow->runAction(Sequence::create(DelayTime::create(0.5f), Hide::create()));
  if (k < kPieceCount) {
    Stage = pieceWaitingP96(k + 1);
    piece->runAction(Sequence::create(JumpTo::create(0.5f, shadow->position() - Vec2{5, 0}, 100, 1),
                                      CallFunc::create([this] { Broken_Pot_P96->setPicture("Pot_2_p96.png"); })));
    kit::runTimedSteps(this, {{0.5f, [this, piece] { ToolEnd(piece->position()); }},
                              {1.5f, [this] { ToolCome(5); }}});
    return;
  }
  Stage = kMendedP96;
  Chore_Complete = true;
  piece->runAction(Sequence::create(JumpTo::create(0.5f, shadow->position(), 100, 1), CallFunc::create([this] {
                                      Broken_Pot_P96->setPicture("Pot_3_p96.png");
                                      for (int j = 1; j <= kPieceCount; ++j) Glue_Spreads_P96[j]->setVisible(false);
                                      Pieces_P96[1]->setPosition(Shadows_P96[1]->position());
                                    }),
                                    DelayTime::create(0.1f), CallFunc::create([this] {
                                      Broken_Pot_P96->setVisible(false);
                                      for (int j = 1; j <= kPieceCount; ++j) Pieces_P96[j]->setVisible(false);
                                      Whole_Pot_P96->setVisible(true);
                                    })));
  Finish_After(0.5f, 0, true);  // the pot stays: no exit move
}

void Chores_ombrix::Glue_Done() {
  Stop_Work(Glue_Particle_P96);
  Stage = kGluedP96;
  for (int k = 1; k <= kPieceCount; ++k) Glue_Spreads_P96[k]->setPercentage(100);
  Progress_Bar->setPercentage(100);
  Percent_Label->setString("100%");
  Return_Tool(Tool_Use_P96, Tool_Thumb_P96);
  // The busy gate stays shut until the first piece has slid in.
  kit::runTimedSteps(this, {{0.5f,
                             [this] {
                               Put_Panel_Away();
                               ToolEnd(Whole_Pot_P96->position());
                               ToolOut(kBottleOut);
                             }},
                            {1.5f, [this] { ToolCome(4); }}});
}

void Chores_ombrix::Glue_Release(int) {
  if (Busy_Flag != 1) return;
  if (Stage == kGluingP96) {
    Stop_Work(Glue_Particle_P96);
    Send_Home(Tool_Use_P96, kGlueHint, Tool_Thumb_P96);
    return;
  }
  if (const int k = pieceHeldAt(Stage)) Send_Home(Pieces_P96[k], kGlueHint, Piece_Thumbs_P96[k], pieceWaitingP96(k));
}
