// The frame of the Process chore scene: what init reports and builds, what shows before and after an opener,
// the order things draw in, chore numbers the scene does not serve, and the faults it guards against.
#include <algorithm>
#include <set>
#include <string>

#include "chores/process/process_touch.h"
#include "chores/process/process_stages.h"
#include "services/coin_panal.h"
#include "tests/chores/process/process_fixture.h"

namespace {

using eng::Node;
using eng::Vec2;

// Whether anything of the node can be seen: a drawing node, shown, not transparent, whose box in the world has
// an area and overlaps the screen.
bool seen(const Node& node) {
  // Layers and clipping nodes draw nothing themselves, so they never count here; collectSeen still
  // goes down into them to judge what they hold.
  const std::string kind = node.kind();
  if (kind != "sprite" && kind != "progress" && kind != "particles" && kind != "label") return false;
  if (!node.isShown() || node.opacity() == 0) return false;
  // A bar at 0 percent keeps its full content size but paints none of it, so the box test below
  // would wrongly count it.
  if (kind == "progress" && node.percentage() <= 0) return false;
  if (kind == "particles" && static_cast<const eng::ParticleSystem&>(node).particleCount() == 0) return false;
  const eng::Size s = node.contentSize();
  const eng::AffineTransform t = node.nodeToWorldTransform();
  // The box starts inside out, so the first corner sets all four limits.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  // All four corners are needed because a rotated or mirrored node no longer has its lower left
  // corner at the minimum of both axes.
  for (Vec2 corner : {Vec2(0, 0), Vec2(s.width, 0), Vec2(0, s.height), Vec2(s.width, s.height)}) {
    const Vec2 w = t.apply(corner);
    minX = std::min(minX, w.x), maxX = std::max(maxX, w.x), minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
  }
  // Particles are not held to an area: once one is alive, a box of no size that merely touches the
  // screen is enough.
  if (kind == "particles") return minX <= 768 && maxX >= 0 && minY <= 1024 && maxY >= 0;
  // A node under a layer parked at scale 0 collapses to a box of no width or height and fails the
  // half point minimum, even if that point lies on the screen.
  return maxX - minX > 0.5f && maxY - minY > 0.5f && minX < 768 && maxX > 0 && minY < 1024 && maxY > 0;
}

// Every node under `root` that can be seen, leaving out the subtrees in `skip`.
// A plain clip whose stencil holds no dot shows nothing of what it holds.
bool clipsEverything(const Node& node) {
  auto* clip = dynamic_cast<const eng::ClippingNode*>(&node);
  // An inverted clip shows its content where the stencil is empty, so an empty stencil hides
  // nothing there.
  if (!clip || clip->isInverted()) return false;
  auto* dots = dynamic_cast<const eng::DrawNode*>(clip->stencil());
  // Both the shapes and the raster must be empty, as either can let content through. A stencil
  // that is not a DrawNode is never taken for empty.
  return dots && dots->shapeCount() == 0 && dots->rasterBounds().size.width <= 0;
}

// Walks depth first and appends to `out`, parents before their children. The root itself is not
// judged, and a child that is not seen is still searched, because a plain layer may hold drawing
// nodes.
void collectSeen(const Node* root, const std::set<const Node*>& skip, std::vector<const Node*>& out) {
  for (const Node* child : root->children()) {
    if (skip.count(child) || clipsEverything(*child)) continue;
    if (seen(*child)) out.push_back(child);
    collectSeen(child, skip, out);
  }
}

// Climbs the parent chain starting with the node itself, so a root counts as lying within its own
// set.
bool within(const Node* node, const std::set<const Node*>& roots) {
  for (const Node* n = node; n; n = n->parent())
    if (roots.count(n)) return true;
  return false;
}

// Keeps the order of the calls, which lets a test compare when two of them were made.
std::vector<std::string> hostMethods(const eng::host::DesktopHost& host) {
  std::vector<std::string> out;
  for (const auto& call : host.calls()) out.push_back(call.method);
  return out;
}

using FrameTest = ProcessTest;

TEST_F(FrameTest, BackgroundNamesTheChoreAfterAFixedZero) {
  // Chore 1 alone would also fit padding to two digits; 10 giving 010 and 105 giving 0105 show
  // that the zero is put in front of every number.
  const std::pair<int, const char*> cases[] = {{1, "process_01_bg_Quasp.png"},
                                               {10, "process_010_bg_Quasp.png"},
                                               {105, "process_0105_bg_Quasp.png"},
                                               {183, "process_0183_bg_Quasp.png"}};
  for (const auto& [chore, picture] : cases) {
    Chores_Process* scene = open(chore);
    EXPECT_EQ(scene->Background->picture(), picture);
    EXPECT_EQ(scene->Background->position(), Vec2(384, 512));
    eng::Director::instance().reset();
  }
}

TEST_F(FrameTest, ReportsTheChoreAndSetsItsExitNameBeforeAnythingElse) {
  // Chore 11 is one the scene does not serve, yet it reports in the same way as the others.
  for (int chore : {3, 105, 183, 11}) {
    // Both records are emptied each round, because the checks below compare with lists of exactly
    // one entry and would otherwise see the previous chore too. That exact comparison also catches
    // a report sent twice.
    recorder_.clear();
    host_.clearCalls();
    open(chore);
    const std::string n = std::to_string(chore);
    EXPECT_EQ(namesOf("screen"), std::vector<std::string>{"ProcessNumber" + n});
    EXPECT_EQ(namesOf("event"), std::vector<std::string>{"ProcessNumber" + n + "Start"});
    EXPECT_EQ(ExitName, "ProcessNumber" + n + "Exit");
    // The top banner, then the icon ad taken away (a rectangle of nothing).
    const std::vector<std::string> calls = hostMethods(host_);
    auto banner = std::find(calls.begin(), calls.end(), "bannerAdTop");
    auto icon = std::find(calls.begin(), calls.end(), "showIconAd");
    ASSERT_NE(banner, calls.end());
    ASSERT_NE(icon, calls.end());
    // Both iterators point at the first call of their name in the same vector, so comparing them
    // compares the order of the calls.
    EXPECT_LT(banner, icon);
    eng::Director::instance().reset();
  }
}

TEST_F(FrameTest, ProgressPanelWaitsEmptyAboveTheScreen) {
  Chores_Process* scene = open(3);
  // The screen is 1024 high, so the panel waits 464 points above its top edge.
  EXPECT_EQ(scene->Progress_Back->position(), Vec2(370, 1488));
  EXPECT_EQ(scene->Progress_Bar->percentage(), 0);
  EXPECT_EQ(scene->Progress_Bar->type(), eng::ProgressType::Bar);
  // With the midpoint at x 0 and a change rate of (1, 0), the bar grows from its left edge in
  // width only.
  EXPECT_EQ(scene->Progress_Bar->midpoint(), Vec2(0, 1));
  EXPECT_EQ(scene->Progress_Bar->barChangeRate(), Vec2(1, 0));
  EXPECT_EQ(scene->Percent_Label->string(), "0%");
  EXPECT_EQ(scene->Percent_Label->position(), Vec2(255, -12));
  EXPECT_EQ(scene->Percent_Label->color(), (eng::Color3B{152, 70, 66}));
  EXPECT_EQ(scene->Progress_Box->position(), Vec2(255, -15));
  EXPECT_FALSE(scene->End_Particle->isActive());
  EXPECT_EQ(scene->White_Flash->opacity(), 0);
  EXPECT_EQ(scene->White_Flash->position(), Vec2(512, 384));
}

TEST_F(FrameTest, FrameAndChoresDrawInBuildOrder) {
  Chores_Process* scene = open(3);
  const std::vector<Node*> order = scene->sortedChildren();
  // A node that is not a child of the scene gets the size of the list as its rank, behind every
  // real child.
  auto rank = [&](const Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  // At z 0: the background, then chore by chore, the hint arrows right after chore 2.
  EXPECT_EQ(order.front(), scene->Background);
  // Only the first and the last arrow are compared with the neighbouring layers: arrow 1 must come
  // after chore 2 and arrow 15 before chore 3.
  EXPECT_LT(rank(scene->Chore_Layer_P2), rank(scene->Hint_Arrows[1]));
  EXPECT_LT(rank(scene->Hint_Arrows[15]), rank(scene->Chore_Layer_P3));
  const Node* layers[] = {scene->Chore_Layer_P1,   scene->Chore_Layer_P10,  scene->Chore_Layer_P105,
                          scene->Chore_Layer_P121, scene->Chore_Layer_P168, scene->Chore_Layer_P183};
  // Comparing neighbours is enough, since the order carries over from pair to pair.
  for (size_t i = 1; i < std::size(layers); ++i) EXPECT_LT(rank(layers[i - 1]), rank(layers[i]));
  // Above the chores at z 100, in this order, and the coin panel at z 200 on top.
  const Node* top[] = {HandIndication_Chores_Process, scene->Progress_Back,     scene->End_Particle,
                       scene->White_Flash,           scene->Tool_Probe,        scene->Second_Tool_Probe,
                       scene->Sound_Throttle_Node,   CoinPanal_Chores_Process};
  EXPECT_GT(rank(top[0]), rank(scene->Chore_Layer_P183));
  for (size_t i = 1; i < std::size(top); ++i) EXPECT_LT(rank(top[i - 1]), rank(top[i]));
  EXPECT_EQ(order.back(), CoinPanal_Chores_Process);
}

TEST_F(FrameTest, UnservedChoreNumberBuildsEverythingAndShowsNothingOfAnyChore) {
  // 0 and -3 lie below the served numbers and 184 above them; the others fall in gaps, such as 104
  // just before 105 and 122 just after 121.
  for (int chore : {0, 11, 19, 104, 122, 167, 184, -3}) {
    Chores_Process* scene = open(chore);
    at(3.0);
    // Stage 0 belongs to no chore, as the first block of the stage table starts at 1. The busy
    // flag must also still be set after three seconds, so nothing has opened the scene to touches.
    EXPECT_EQ(scene->Stage, 0) << chore;
    EXPECT_EQ(scene->Busy_Flag, 1) << chore;
    // Built all the same, down to the last node of the last chore.
    ASSERT_NE(scene->Tool_Particle_P183, nullptr);
    ASSERT_NE(scene->Bubbles_P171[300], nullptr);
    std::vector<const Node*> visible;
    // The hand and coin overlays are separate from the chores, so their subtrees are left out and
    // only the background may remain.
    collectSeen(scene, {HandIndication_Chores_Process, CoinPanal_Chores_Process}, visible);
    ASSERT_EQ(visible.size(), 1u) << "chore " << chore << ": " << visible.back()->resourceName();
    EXPECT_EQ(visible.front(), scene->Background);
    eng::Director::instance().reset();
  }
}

TEST_F(FrameTest, UnservedChoreNumberAcceptsNoTouch) {
  Chores_Process* scene = open(11);
  for (Vec2 p : {Vec2(665, 120), Vec2(384, 512), Vec2(120, 380), Vec2(1, 1)}) {
    // Some drags would leave the screen: (1, 1) leads to (-199, 151), so the end point is first
    // brought back to the nearest place a finger can reach.
    driver_.drag(p, nearestOnTheScreen(p + Vec2(-200, 150)), 0.5);
    driver_.advance();
  }
  EXPECT_EQ(scene->Stage, 0);
  EXPECT_EQ(scene->Busy_Flag, 1);
  // This is the sound of an accepted press, so a count of zero shows that no touch was taken.
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 0);
}

TEST_F(FrameTest, OpenedChoreIsTheOnlyOneThatShows) {
  struct Case {
    int chore;
    // The roots are read through a function because the nodes exist only once the scene is open.
    std::vector<const Node*> (*roots)(const Chores_Process&);
  };
  const Case cases[] = {
      {3, [](const Chores_Process& s) -> std::vector<const Node*> {
         // The clip and the tool are listed beside the layer because `within` accepts only nodes
         // that have a listed root among their ancestors.
         return {s.Chore_Layer_P3, s.Scratch_Clip_P3, s.Tool_P3};
       }},
      {111, [](const Chores_Process& s) -> std::vector<const Node*> {
         std::vector<const Node*> r{s.Chore_Layer_P111};
         for (int k = 1; k <= 2; ++k) r.insert(r.end(), {s.Bins_P111[k], s.Bins_Back_P111[k]});
         for (int k = 1; k <= 10; ++k) r.push_back(s.Item_Sparkles_P111[k]);
         return r;
       }},
      {121, [](const Chores_Process& s) -> std::vector<const Node*> { return {s.Fires_P121[1]}; }},
      {171, [](const Chores_Process& s) -> std::vector<const Node*> {
         return {s.Chore_Layer_P171, s.Tool_P171};
       }},
  };
  for (const Case& c : cases) {
    Chores_Process* scene = open(c.chore);
    at(2.0);
    std::vector<const Node*> visible;
    collectSeen(scene, {HandIndication_Chores_Process, CoinPanal_Chores_Process}, visible);
    const std::vector<const Node*> list = c.roots(*scene);
    const std::set<const Node*> roots(list.begin(), list.end());
    // Without this flag a chore that shows nothing at all would pass, since the loop would find no
    // stray node.
    bool someOfTheChore = false;
    for (const Node* n : visible) {
      if (n == scene->Background) continue;
      EXPECT_TRUE(within(n, roots)) << "chore " << c.chore << " shows " << n->resourceName();
      someOfTheChore = true;
    }
    EXPECT_TRUE(someOfTheChore) << "chore " << c.chore;
    eng::Director::instance().reset();
  }
}

TEST_F(FrameTest, StageBlocksFollowEachOtherInChoreOrder) {
  using namespace process_stage;
  // The first stage the next row must start with. Chore 1 waits at stage 1 and its block ends at
  // 3, so chore 2 has to wait at 4. A gap or an overlap between two blocks fails at the row after
  // it.
  int next = 1;
  for (const Chore_Stages& row : kStageTable) {
    EXPECT_EQ(row.waiting, next) << "chore " << row.chore;
    for (int s : {row.held, row.done}) {
      // A chore may lack a held or a done stage; those that exist must lie inside its own block,
      // after the waiting stage.
      if (s != kNone) {
        EXPECT_TRUE(s > row.waiting && s <= row.last) << "chore " << row.chore;
      }
    }
    next = row.last + 1;
  }
  // `next` ends one past the last stage, so the 43 rows cover stages 1 to 149 without a hole.
  EXPECT_EQ(next, 150);
  EXPECT_EQ(std::size(kStageTable), 43u);
}

TEST_F(FrameTest, TouchesActOnlyAtWaitingAndHeldStagesNeverWhenDone) {
  using namespace process_stage;
  using kit::Touch_Phase;
  const auto began = Touch_Routes(Touch_Phase::Began);
  const auto moved = Touch_Routes(Touch_Phase::Moved);
  const auto ended = Touch_Routes(Touch_Phase::Ended);
  // The counts pin the route tables, so adding or removing a route means changing them here. There
  // are more began routes than chores, so some chores take a press at more than one stage.
  EXPECT_EQ(began.size(), 54u);
  EXPECT_EQ(moved.size(), 46u);
  EXPECT_EQ(ended.size(), 48u);
  for (const Chore_Stages& row : kStageTable) {
    // `routeOf` gives null for a stage without a route, which is how this test asks whether a
    // stage reacts to a phase.
    const kit::Route<Chores_Process>* waiting = kit::routeOf<Chores_Process>(began, row.waiting);
    ASSERT_NE(waiting, nullptr) << "chore " << row.chore;
    EXPECT_EQ(waiting->chore, row.chore);
    // A finger that moves while the chore waits must do nothing; a press has to change the stage
    // first.
    EXPECT_EQ(kit::routeOf<Chores_Process>(moved, row.waiting), nullptr) << "chore " << row.chore;
    if (row.done != kNone) {
      for (Touch_Phase phase : {Touch_Phase::Began, Touch_Phase::Moved, Touch_Phase::Ended})
        EXPECT_EQ(kit::routeOf<Chores_Process>(Touch_Routes(phase), row.done), nullptr) << "chore " << row.chore;
    }
  }
  // Every moved stage also ends; the two timing bars end without moving.
  for (const auto& r : moved) EXPECT_NE(kit::routeOf<Chores_Process>(ended, r.stage), nullptr) << r.stage;
  for (const auto& r : ended) {
    if (!kit::routeOf<Chores_Process>(moved, r.stage)) {
      // The 48 ended routes against 46 moved ones leave exactly these two over.
      EXPECT_TRUE(r.chore == 173 || r.chore == 178) << r.stage;
    }
  }
  EXPECT_EQ(kit::routeOf<Chores_Process>(began, kOpening), nullptr);
  EXPECT_EQ(kit::routeOf<Chores_Process>(began, kSpotCleanedP107), nullptr);
}

// --- faults the scene guards against

TEST_F(FrameTest, TouchPointsOfTheOpenChoreLayerMatchTheSceneAndParkedOnesLieNowhere) {
  Chores_Process* scene = open(182);
  driver_.touchBegan(0, {198, 704});
  // The touch is looked at only after a frame has been played.
  driver_.advance();
  EXPECT_EQ(scene->Touch_Pos_P182, Vec2(198, 704));
  EXPECT_EQ(scene->Touch_Pos, Vec2(198, 704));
  // A parked layer at scale 0 has no inverse: its point must lie in no box of the screen.
  EXPECT_FALSE(scene->Rats_P182[1]->boundingBox().containsPoint(scene->Touch_Pos_P1));
  // The whole screen is checked besides the one rat box, so that no other box on the screen can
  // contain the point of a parked layer either.
  EXPECT_FALSE(eng::Rect(0, 0, 768, 1024).containsPoint(scene->Touch_Pos_P1));
}

TEST_F(FrameTest, AudioIdsStartInvalidSoNoStopCanSilenceTheMusic) {
  Chores_Process* scene = open(3);
  at(1.0);
  // Nothing has started these sounds in chore 3. If an id began as an ordinary number, a stop with
  // it could hit whatever sound holds that number, such as the music.
  EXPECT_EQ(scene->Rub_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(scene->Magic_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(scene->Loop_Sound_Id_P182, eng::kInvalidAudioId);
  EXPECT_EQ(scene->Loop_Sound_Id_P183, eng::kInvalidAudioId);
  eng::Director::instance().reset();

  scene = open(1);
  at(1.0);
  // The counterpart: once the pulse of chore 1 has played, the id names a real sound.
  EXPECT_EQ(eng::AudioEngine::instance().file(scene->Magic_Sound_Id), "magical_stars.mp3");
}

TEST_F(FrameTest, CountersNoOpenerWritesStartAtZero) {
  // Openers may set these fields themselves, as chore 9 starts with a done count of 1, so the
  // defaults are read in chores whose openers leave them alone.
  for (int chore : {173, 174}) {
    Chores_Process* scene = open(chore);
    EXPECT_EQ(scene->Done_Count, 0);
    EXPECT_EQ(scene->Current_Dirt_P107, 0);
    EXPECT_EQ(scene->Pump_Count_P178, 0);
    EXPECT_EQ(scene->Tool_Home_Pos, Vec2());
    eng::Director::instance().reset();
  }
}

}  // namespace
