// The rub-fade chores played through by touch: the tool picked up and rubbed over every target at one move a
// frame until the praise and the coin pop-up, then touches that change nothing; the rub sound's throttle; and the
// edges of the step (every second event, misses, chore 107's lock, a release).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chores/process/process_stages.h"
#include "engine/scene/label.h"
#include "game/globals.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::Node;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

// One row describes one chore. The nodes are reached through functions because they belong to a
// chore that is opened later. k counts from 1, and rows with a single target ignore it. The grip
// lambdas spell out Node* because a lambda returning Sprite* would not convert to this pointer
// type.
struct Rub_Case {
  int chore;
  int waiting, held, done;
  int targets;
  Node* (*grip)(C&);               // where a touch picks the tool up
  Sprite* (*target)(C&, int k);    // the node whose opacity counts
  Vec2 (*aim)(C&, int k);          // a finger point that rubs target k
  bool fade_in;
  int events;  // qualifying move events to complete; 0 where targets overlap under the tool
  int full_at;  // the event after which the label first reads 100% (the bar can fill before completion)
  const char* sound;
};

// Gives the finger point from which a tool working at the given offset from the finger lands on
// the node. With {0, 50} the finger is 50 below the node; with {-209, -245} it is 209 right of it
// and 245 above.
Vec2 minus(Node* n, Vec2 offset) { return n->position() - offset; }

// The counts follow from the step size. Chore 105 changes its dirt by one on every second event,
// so 480 events make 240 steps, from 255 to 15, and the chore takes the remainder to 0 itself. Row
// 118 fits a bar growing 0.41 a step: 244 steps make 100.04, so the label is full at event 488,
// while the fade ends at 490.
const Rub_Case kCases[] = {
    {5, kWaitingP5, kHeldP5, kDoneP5, 1, [](C& c) -> Node* { return c.Tool_P5; },
     [](C& c, int) { return c.Shirts_P5[2]; }, [](C&, int) { return Vec2{384, 512} - Vec2{0, 80}; }, false, 480,
     480, "soap_rubbing.mp3"},
    {105, kWaitingP105, kHeldP105, kDoneP105, 1, [](C& c) -> Node* { return c.Tool_P105; },
     [](C& c, int) { return c.Dirt_P105; }, [](C& c, int) { return minus(c.Dirt_P105, {0, 50}); }, false, 480,
     480, "Towel_Rub_Quasp.mp3"},
    {106, kWaitingP106, kHeldP106, kDoneP106, 3, [](C& c) -> Node* { return c.Tool_P106; },
     [](C& c, int k) { return c.Dirts_P106[k]; }, [](C& c, int k) { return minus(c.Dirts_P106[k], {0, 50}); }, false,
     0, 0, "Gorvel_towelGlass.mp3"},
    {107, kWaitingP107, kHeldP107, kDoneP107, 3, [](C& c) -> Node* { return c.Tool_P107; },
     [](C& c, int k) { return c.Dirts_P107[k]; }, [](C& c, int k) { return minus(c.Dirts_P107[k], {0, 80}); }, false,
     // Its dirts start at the free value 254, one step short of the others.
     717, 717, "BB_Cream.mp3"},
    {109, kWaitingP109, kHeldP109, kDoneP109, 3, [](C& c) -> Node* { return c.Tool_P109; },
     [](C& c, int k) { return c.Ro_Parts_P109[k]; },
     [](C& c, int k) { return minus(c.Ro_Parts_P109[k], {-209, -245}); }, true, 735, 732,
     "DrippC9.mp3"},
    {112, kWaitingP112, kHeldP112, kDoneP112, 3, [](C& c) -> Node* { return c.Tool_P112; },
     [](C& c, int k) { return c.Dirts_P112[k]; }, [](C& c, int k) { return minus(c.Dirts_P112[k], {-5, -160}); },
     false, 720, 720, "mop2.mp3"},
    {114, kWaitingP114, kHeldP114, kDoneP114, 5, [](C& c) -> Node* { return c.Tool_P114; },
     [](C& c, int k) { return c.Hairs_P114[k]; }, [](C& c, int k) { return minus(c.Hairs_P114[k], {0, 100}); }, false,
     0, 0, "Trimmer.mp3"},
    {118, kWaitingP118, kHeldP118, kDoneP118, 1, [](C& c) -> Node* { return c.Tool_P118; },
     [](C& c, int) { return c.Chilli_Powder_P118; },
     [](C& c, int) { return minus(c.Chilli_Powder_P118, {-198, -496}); }, true, 490, 488,
     "SaltSound.mp3"},
    {119, kWaitingP119, kHeldP119, kDoneP119, 1, [](C& c) -> Node* { return c.Tool_P119; },
     [](C& c, int) { return c.Tool_Probe; }, [](C&, int) { return Vec2{371, 669} - Vec2{-110, -255}; }, false, 120,
     120, "drop.mp3"},
    {176, kWaitingP176, kHeldP176, kDoneP176, 1, [](C& c) -> Node* { return c.Tool_Thumb_P176; },
     [](C& c, int) { return c.Dirt_P176; }, [](C& c, int) { return minus(c.Dirt_P176, {198, 25}); }, false, 480,
     480, "brushing_teeth.mp3"},
    {181, kWaitingP181, kHeldP181, kDoneP181, 10, [](C& c) -> Node* { return c.Tool_P181; },
     [](C& c, int k) { return c.Cloths_P181[k]; }, [](C& c, int k) { return minus(c.Cloths_P181[k], {-117, 128}); },
     false, 0, 0, "vacuumCleaner.mp3"},
};

class RubFadePlayTest : public PlaythroughTest {
 protected:
  // The x alternates between 0 and 1 so that successive moves within a call differ. A call with
  // one move sends exactly the given point.
  void rub(Vec2 at, int moves) {
    for (int i = 0; i < moves; ++i) move(at + Vec2(static_cast<float>(i % 2), 0));
  }
};

// Chore 119 keeps its count in the opacity of Tool_Probe and is done at 15 or below. The other
// rows must reach the exact end of their fade, so a target left one step short keeps the play loop
// going.
bool finished(const Rub_Case& row, Sprite* target) {
  if (row.chore == 119) return target->opacity() <= 15;
  return target->opacity() == (row.fade_in ? 255 : 0);
}

}  // namespace

// Expects the chore named by whichChores to be open already. A failed ASSERT returns from this
// function alone, leaving played.completed unset if the chore had not finished, so the caller has
// to look at it.
void Play_Rub_Fade(PlaythroughTest& t, C& c, Played& played) {
  const Rub_Case& row = rowFor(kCases, whichChores);
  ASSERT_TRUE(t.waitFor(c, row.waiting));
  t.press(row.grip(c)->position());
  ASSERT_EQ(c.Stage, row.held);
  EXPECT_EQ(t.timesPlayed("button_touch.mp3"), 1);

  int events = 0;
  int fullAt = 0;
  // Where targets overlap under the tool, rubbing one also fades its neighbours. A later target
  // may therefore be finished already, and the inner loop then sends no moves for it.
  for (int k = 1; k <= row.targets && !played.completed; ++k) {
    // The guard ends the loop if a target stops responding; the largest count in the table needs
    // 490 events for one target. Its parity also supplies the one-unit wobble.
    for (int guard = 0; guard < 2000 && !finished(row, row.target(c, k)) && !played.completed; ++guard) {
      if (c.Stage != row.held) {
        // Chore 107's cotton leaves after each dirt and comes back by itself.
        t.lift(row.aim(c, k));
        ASSERT_TRUE(t.waitFor(c, row.waiting)) << "target " << k;
        t.press(row.grip(c)->position());
        ASSERT_EQ(c.Stage, row.held);
      }
      // Read before the move, so that after the completing move it still holds the last text shown
      // before completion.
      played.label_before = c.Percent_Label->text();
      // The label is seen one event late, so the events counted so far give the move that filled
      // it. For row 118 this stores 488 just before event 489 is sent.
      if (!fullAt && played.label_before == "100%") fullAt = events;
      // At the screen's edge the finger stops, a unit in for the jiggle.
      Vec2 aim = nearestOnTheScreen(row.aim(c, k));
      // With 767 as the upper limit, the wobble takes the finger no further than 768.
      aim.x = std::clamp(aim.x, 1.0f, 767.0f);
      t.move(aim + Vec2(static_cast<float>(guard % 2), 0));
      ++events;
      if (c.Stage == row.done) played.completed = t.frame();
    }
    // Fails here when the guard ran out, naming the stuck target before the loop moves on to the
    // next one.
    ASSERT_TRUE(finished(row, row.target(c, k))) << "target " << k;
  }
  played.label_done = c.Percent_Label->text();
  // Rows with 0 are not counted, because one event can advance several overlapping targets and the
  // total depends on how they lie.
  if (row.events) {
    EXPECT_EQ(events, row.events);
    // If the label filled on the completing move itself, no later pass saw it and fullAt is still
    // 0, so the total stands in for it. That is the case for row 105, where both numbers are 480.
    EXPECT_EQ(fullAt ? fullAt : events, row.full_at);
  }
  // Looks at all targets again after the last move, since work on a later target must not have
  // altered one finished earlier.
  for (int k = 1; k <= row.targets; ++k) EXPECT_TRUE(finished(row, row.target(c, k))) << "target " << k;
}

// Runs after the coin pop-up of a finished play. It repeats the whole gesture of press, rub and
// lift, and expects neither a new sound nor a change of the label.
void After_Rub_Fade(PlaythroughTest& t, C& c) {
  const Rub_Case& row = rowFor(kCases, whichChores);
  EXPECT_EQ(t.timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Percent_Label->text(), "0%");  // the panel has gone
  // The tool has left to the right of where it rested.
  EXPECT_TRUE(near(row.grip(c)->position(), c.Tool_Home_Pos + Vec2(1000, 0)));
  // Taken before the stray touches, so the later comparison does not depend on how often the sound
  // played during the chore.
  const int rubs = t.timesPlayed(row.sound);
  t.press(nearestOnTheScreen(row.grip(c)->position()));  // it has left the screen: the edge nearest to it
  Vec2 aim = nearestOnTheScreen(row.aim(c, 1));
  aim.x = std::clamp(aim.x, 1.0f, 767.0f);
  for (int i = 0; i < 20; ++i) t.move(aim + Vec2(static_cast<float>(i % 2), 0));
  t.lift(aim);
  // Three seconds at 60 frames a second give a delayed reaction time to show itself.
  t.frames(3 * 60);
  EXPECT_EQ(t.timesPlayed(row.sound), rubs);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
}

namespace {

TEST_F(RubFadePlayTest, RubSoundReplaysAtMostOncePerThrottleAndReleaseStopsIt) {
  C* c = open(105);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP105));
  press(c->Tool_P105->position());
  rub(c->Dirt_P105->position() - Vec2(0, 50), 100);
  const auto frames = playFrames("Towel_Rub_Quasp.mp3");
  // The throttle spans 30 frames, so plays at about frames 0, 30, 60 and 90 fit into the 100 moves
  // and a fifth does not.
  ASSERT_EQ(frames.size(), 4u);  // 0.5 s throttle over 100 frames
  for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_GE(frames[i] - frames[i - 1], 30u);
  lift(c->Dirt_P105->position());
  EXPECT_EQ(c->Rub_Sound_Id, eng::kInvalidAudioId);
  // The throttle's timer must stop along with the sound, or a quick new pick-up would rub in
  // silence until it ran out.
  EXPECT_EQ(c->Sound_Throttle_Node->numberOfRunningActions(), 0);
}

// The tool is released between the first and the second event. If the release reset the count, the
// event after the new pick-up would again be a first one and the dirt would stay at 255.
TEST_F(RubFadePlayTest, EverySecondEventChangesTheTargetAndTheCountSurvivesARelease) {
  C* c = open(105);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP105));
  const Vec2 home = c->Tool_P105->position();
  const Vec2 aim = c->Dirt_P105->position() - Vec2(0, 50);
  press(home);
  rub(aim, 1);
  EXPECT_EQ(c->Dirt_P105->opacity(), 255);
  EXPECT_EQ(timesPlayed("Towel_Rub_Quasp.mp3"), 1);  // the first event sounds but changes nothing
  EXPECT_TRUE(c->Tool_Particle_P105->isVisible());
  lift(aim);
  EXPECT_EQ(c->Stage, kWaitingP105);
  EXPECT_FALSE(c->Tool_Particle_P105->isVisible());
  // The stage returns to waiting at once, as checked above, but the tool still has to travel; its
  // position is compared only after this wait.
  ASSERT_TRUE(waitFor(*c, kWaitingP105, 1));
  EXPECT_TRUE(near(c->Tool_P105->position(), home));
  press(home);
  rub(aim, 1);
  EXPECT_EQ(c->Dirt_P105->opacity(), 254);
  // One step of the fade is worth 0.41 of the bar in a chore with one target.
  EXPECT_NEAR(c->Progress_Bar->percentage(), 0.41f, 1e-4f);
}

TEST_F(RubFadePlayTest, MissHidesTheParticleOnlyInSingleTargetChores) {
  C* c = open(105);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP105));
  press(c->Tool_P105->position());
  // Four events make two steps, 255 to 253. The miss that follows must leave that value alone.
  rub(c->Dirt_P105->position() - Vec2(0, 50), 4);
  EXPECT_TRUE(c->Tool_Particle_P105->isVisible());
  rub({700, 900}, 1);
  EXPECT_FALSE(c->Tool_Particle_P105->isVisible());
  EXPECT_EQ(c->Dirt_P105->opacity(), 253);

  C* t = open(114);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(waitFor(*t, kWaitingP114));
  press(t->Tool_P114->position());
  // Chore 114 fades on each event, so three moves give 252 here, where chore 105 would have made a
  // single step.
  rub(t->Hairs_P114[5]->position() - Vec2(0, 100), 3);
  EXPECT_TRUE(t->Tool_Particle_P114->isVisible());
  EXPECT_EQ(t->Hairs_P114[5]->opacity(), 252);
  // The bar is compared for exact equality later, which works because a miss adds nothing to it.
  const float bar = t->Progress_Bar->percentage();
  rub({700, 900}, 1);
  EXPECT_TRUE(t->Tool_Particle_P114->isVisible());
  EXPECT_EQ(t->Progress_Bar->percentage(), bar);
  lift({700, 900});
  EXPECT_FALSE(t->Tool_Particle_P114->isVisible());
}

TEST_F(RubFadePlayTest, OneMoveOverTwoTargetsChangesBothWithOneSound) {
  C* c = open(106);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP106));
  press(c->Tool_P106->position());
  // The midpoint of dirts 2 and 3, less the tool's offset, puts both under the tool at once while
  // dirt 1 stays out of reach.
  const Vec2 between = (c->Dirts_P106[2]->position() + c->Dirts_P106[3]->position()) * 0.5f - Vec2(0, 50);
  rub(between, 1);
  EXPECT_EQ(c->Dirts_P106[1]->opacity(), 255);
  EXPECT_EQ(c->Dirts_P106[2]->opacity(), 254);
  EXPECT_EQ(c->Dirts_P106[3]->opacity(), 254);
  EXPECT_EQ(timesPlayed("Gorvel_towelGlass.mp3"), 1);
  // With three targets a step is worth a third of 0.41. Two targets each moved one step, giving 2
  // * 0.41 / 3, about 0.273.
  EXPECT_NEAR(c->Progress_Bar->percentage(), 0.82 / 3, 1e-4);
}

// The first dirt touched becomes the current one and locks the others until it is clean. Opacity
// carries the lock: 254 marks a dirt that is free to start and 255 one that is locked.
TEST_F(RubFadePlayTest, CottonCleansOneDirtAtATimeAndComesBackAfterEach) {
  C* c = open(107);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP107));
  const Vec2 home = c->Tool_P107->position();
  const auto aim = [c](int k) { return c->Dirts_P107[k]->position() - Vec2(0, 80); };
  press(home);
  rub(aim(2), 1);
  EXPECT_EQ(c->Current_Dirt_P107, 2);
  // One step down from the free value 254; in the same event the two other dirts went up to 255.
  EXPECT_EQ(c->Dirts_P107[2]->opacity(), 253);
  EXPECT_EQ(c->Dirts_P107[1]->opacity(), 255);
  EXPECT_EQ(c->Dirts_P107[3]->opacity(), 255);
  EXPECT_EQ(c->Tool_Dirt_P107->opacity(), 2);
  lift(aim(2));
  ASSERT_TRUE(waitFor(*c, kWaitingP107, 1));

  // Still locked after a release and a new pick-up.
  press(home);
  rub(aim(1), 5);
  EXPECT_EQ(c->Dirts_P107[1]->opacity(), 255);
  // The five moves over the locked dirt added nothing, so the bar still shows the single step made
  // on dirt 2.
  EXPECT_NEAR(c->Progress_Bar->percentage(), 0.41 / 3, 1e-4);

  // A dirt takes 239 moves (717 / 3) and one is already spent, so 238 remain. The limit of 400
  // keeps a stuck chore from looping forever.
  int moves = 0;
  while (c->Stage == kHeldP107 && moves++ < 400) rub(aim(2), 1);
  ASSERT_EQ(c->Stage, kSpotCleanedP107);
  const uint64_t drop = driver_.frame();
  EXPECT_EQ(c->Dirts_P107[2]->opacity(), 0);
  // Back at 254, the remaining dirts can be chosen again.
  EXPECT_EQ(c->Dirts_P107[1]->opacity(), 254);
  EXPECT_EQ(c->Dirts_P107[3]->opacity(), 254);
  EXPECT_EQ(c->Done_Count, 1);
  lift(aim(2));
  press(home);  // ignored while the cotton is away
  lift(home);
  // These are the two real pick-ups from before; a third would mean the press during the cotton's
  // absence had been accepted.
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 2);
  // The touches above used up some frames, so the wait is measured from the drop. It stops at
  // frame 88 after it, and four more frames reach 92, which pins the return to about 1.5 seconds.
  driver_.advance(static_cast<int>(drop + 90 - driver_.frame()) - 2);
  EXPECT_EQ(c->Busy_Flag, 1);
  driver_.advance(4);
  EXPECT_EQ(c->Busy_Flag, 0);
  EXPECT_EQ(c->Stage, kWaitingP107);
  EXPECT_TRUE(near(c->Tool_P107->position(), home));
  EXPECT_EQ(c->Tool_Dirt_P107->opacity(), 0);
}

TEST_F(RubFadePlayTest, DrillRunsFromTheFirstHitUntilRelease) {
  C* c = open(109);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP109));
  press(c->Tool_P109->position());
  const Vec2 aim = c->Ro_Parts_P109[1]->position() - Vec2(-209, -245);
  // Moving the drill while held is not enough to start it; it has to touch a part.
  rub(aim + Vec2(280, 100), 2);  // beside the part, on the screen
  EXPECT_EQ(c->Drill_On_P109, 0);
  rub(aim, 20);
  EXPECT_EQ(c->Drill_On_P109, 1);
  EXPECT_EQ(c->Tool_P109->picture(), "Drill_2_P109_QJ.png");
  // The part fades in from 0 by one on each hit. The two moves beside it did not count, so 20 hits
  // give exactly 20.
  EXPECT_EQ(c->Ro_Parts_P109[1]->opacity(), 20);
  lift(aim);
  EXPECT_EQ(c->Drill_On_P109, 0);
  ASSERT_TRUE(waitFor(*c, kWaitingP109, 1));
  // The picture is noted after the drill is home, then compared 40 frames later; a running
  // animation would have had time to change it.
  const std::string resting = c->Tool_P109->picture();
  driver_.advance(40);
  EXPECT_EQ(c->Tool_P109->picture(), resting);  // the animation has stopped
}

TEST_F(RubFadePlayTest, HeldShakerShowsItsHeldPictureUntilItIsHome) {
  C* c = open(118);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP118));
  const Vec2 home = c->Tool_P118->position();
  press(home);
  EXPECT_EQ(c->Tool_P118->picture(), "Chilli_P118_QJ.png");
  // Takes the shaker 60 units from home so that its way back lasts long enough to be observed
  // halfway.
  rub(home + Vec2(-60, 0), 3);
  lift(home + Vec2(-60, 0));
  driver_.advance(20);
  EXPECT_EQ(c->Tool_P118->picture(), "Chilli_P118_QJ.png");
  ASSERT_TRUE(waitFor(*c, kWaitingP118, 1));
  EXPECT_EQ(c->Tool_P118->picture(), "Chilli_Thumb_P118_QJ.png");
  EXPECT_TRUE(near(c->Tool_P118->position(), home));
}

// Two sprites share the role of the tool: Tool_Thumb_P176 shows at rest and Tool_Use_P176 while
// held. A cancelled touch has to stop the sound, hide the particle and swap the sprites back, just
// as a lift would.
TEST_F(RubFadePlayTest, CancelledTouchSendsTheToothbrushHomeLikeARelease) {
  C* c = open(176);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(waitFor(*c, kWaitingP176));
  const Vec2 home = c->Tool_Thumb_P176->position();
  press(home);
  EXPECT_FALSE(c->Tool_Thumb_P176->isVisible());
  EXPECT_TRUE(c->Tool_Use_P176->isVisible());
  const Vec2 aim = c->Dirt_P176->position() - Vec2(198, 25);
  rub(aim, 4);
  EXPECT_EQ(c->Dirt_P176->opacity(), 253);
  ASSERT_NE(c->Rub_Sound_Id, eng::kInvalidAudioId);
  driver_.touchCancelled(0, aim);
  driver_.advance();
  EXPECT_EQ(c->Stage, kWaitingP176);
  EXPECT_EQ(c->Rub_Sound_Id, eng::kInvalidAudioId);
  EXPECT_FALSE(c->Tool_Particle_P176->isVisible());
  ASSERT_TRUE(waitFor(*c, kWaitingP176, 1));
  EXPECT_TRUE(c->Tool_Thumb_P176->isVisible());
  EXPECT_FALSE(c->Tool_Use_P176->isVisible());
  // The hidden sprite must be home as well, or the next pick-up would show it where it was let go.
  EXPECT_TRUE(near(c->Tool_Use_P176->position(), home));
}

}  // namespace
