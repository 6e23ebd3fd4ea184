// The drop, bubble and fire chores played through by touch: the dryers over every drop as the drops drip, the
// soapy hand over the liquid, the extinguisher (after the oven door) and the water can on the fire, at one move a
// frame until the praise and the coin pop-up, then touches that change nothing. Besides: the fires against the
// end sizes of the project's stand-in descriptions, an early release, the door, the drops' and the soap's edges.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <filesystem>

#include "game/globals.h"
#include "chores/process/process_stages.h"
#include "engine/audio/audio_engine.h"
#include "engine/resources/assets.h"
#include "engine/scene/label.h"
#include "tests/chores/process/playthrough.h"

namespace {

using C = Chores_Process;
using eng::ParticleSystem;
using eng::Sprite;
using eng::Vec2;
using namespace process_stage;

// The stand-in fire descriptions under assets/ end their particles at these sizes ("finishParticleSize"): the
// oven's lower flames (DRWSteamParticle_2.plist) at 75, the machine's (StoveParticle_2_QJ.plist) at 45.
constexpr float kOvenFireEnd = 75;
constexpr float kMachineFireEnd = 45;

Vec2 onScreen(Vec2 p) { return {std::fmin(std::fmax(p.x, 0.0f), 768.0f), std::fmin(std::fmax(p.y, 0.0f), 1024.0f)}; }

// The finger point that puts the dryer's probe on the first drop not yet cleared, where that drop is now.
template <std::size_t N>
std::optional<Vec2> nextDrop(Sprite* const (&drops)[N], Vec2 probe_offset) {
  for (std::size_t k = 1; k < N; ++k)
    if (drops[k]->scale() > 0) return onScreen(drops[k]->position() - probe_offset);
  return std::nullopt;
}

struct Drop_Case {
  int chore;
  int waiting, held, done;
  Sprite* (*tool)(C&);
  Vec2 (*aim)(C&);  // where the finger works now
  int events;       // move events to completion; 0 where several drops shrink together
  int full_at;      // the event after which the label first reads 100% before completion; 0: never
  double bar_at_done;
  const char* sound;
  Vec2 home;
};

void PrintTo(const Drop_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Drop_Case kCases[] = {
    {4, kWaitingP4, kHeldP4, kDoneP4, [](C& c) { return c.Tool_P4; },
     [](C& c) { return nextDrop(c.Drops_P4, {-214, 205}).value_or(Vec2{}); }, 0, 0, 100,
     "CF_Hair_dryer.mp3", {630, 75}},
    // 42 shares of 2.38 make 99.96: the label ends at 99%.
    {120, kWaitingP120, kHeldP120, kDoneP120, [](C& c) { return c.Tool_P120; },
     [](C& c) { return nextDrop(c.Drops_P120, {-197, -40}).value_or(Vec2{}); }, 0, 0, 99.96,
     "CF_Hair_dryer.mp3", {685, 70}},
    // 240 steps of the liquid, one per two events; the bar stays near 98.4 and the completion writes 100% over
    // the 98% of the finishing event, so the child sees 97% last.
    {171, kWaitingP171, kHeldP171, kDoneP171, [](C& c) { return c.Tool_P171; },
     [](C& c) { return c.Liquid_P171->position() - Vec2(0, 100); }, 480, 0, 98.4,
     "soap_rubbing.mp3", {630, 110}},
    // From 75 down to 15 by 0.5 every second event: 240 events; the bar is full after 200.
    {121, kExtinguisherWaitingP121, kExtinguisherHeldP121, kDoneP121, [](C& c) { return c.Tool_P121; },
     [](C& c) { return c.Tool_Probe->position() - Vec2(0, 50); }, 240, 200, 100,
     "Zestrel_spray.mp3", {610, 220}},
    // From 45 by 0.3 an event (the float steps leave 15.00003 after 100): 101 events, the bar at 50.
    {183, kWaitingP183, kHeldP183, kDoneP183, [](C& c) { return c.Tool_P183; },
     [](C& c) { return c.Tool_Probe->position() + Vec2(212, 134); }, 101, 0, 50,
     "BV_pipe_water.mp3", {590, 140}},
};

// Opens the door of chore 121; the other chores' tools can be picked up once they have arrived.
void openDoor(PlaythroughTest& t, C& c) {
  if (whichChores != 121) return;
  t.press(c.Tool_Probe->position());
  t.lift(c.Tool_Probe->position());
}

class DropsPlayTest : public PlaythroughTest {
 protected:
  // Opens the chore and waits until its tool can be picked up (chore 121: after the tap on the oven door).
  C* ready(int chore, int waiting) {
    C* c = open(chore);
    if (!c) return nullptr;
    openDoor(*this, *c);
    return waitFor(*c, waiting) ? c : nullptr;
  }
  // The hint hand has just started its slide from `from` towards `to`.
  static bool hintStarted(Vec2 from, Vec2 to) {
    Sprite* h = overlay().Hint_Hand;
    const Vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const Vec2 p = h->position() - from;
    const float along = (p.x * d.x + p.y * d.y) / len;
    return h->numberOfRunningActions() > 0 && along >= -1 && along <= len / 4 &&
           std::fabs(p.x * d.y - p.y * d.x) / len < 1;
  }
};

class DropsChoreTest : public DropsPlayTest, public testing::WithParamInterface<Drop_Case> {};

// What the chore has done so far, for a check that a late touch changes nothing.
double progressOf(C& c, int chore) {
  double sum = 0;
  switch (chore) {
    case 4: for (int k = 1; k <= 20; ++k) sum += c.Drops_P4[k]->scale(); break;
    case 120: for (int k = 1; k <= 42; ++k) sum += c.Drops_P120[k]->scale(); break;
    case 171: sum = c.Liquid_P171->opacity(); break;
    case 121: sum = c.Fires_P121[2]->endSize(); break;
    case 183: sum = c.Fires_P183[2]->endSize(); break;
  }
  return sum + c.Done_Count + c.Progress_Bar->percentage();
}

}  // namespace

void Play_Drops(PlaythroughTest& t, C& c, Played& played) {
  const Drop_Case& row = rowFor(kCases, whichChores);
  openDoor(t, c);
  ASSERT_TRUE(t.waitFor(c, row.waiting));
  const int touchesBefore = t.timesPlayed("button_touch.mp3");
  const int fireLoop = c.Loop_Sound_Id_P183;
  t.press(row.tool(c)->position());
  ASSERT_EQ(c.Stage, row.held);
  EXPECT_EQ(t.timesPlayed("button_touch.mp3"), touchesBefore + 1);
  EXPECT_TRUE(near(c.Tool_Home_Pos, row.home));
  if (row.chore == 183) {
    EXPECT_EQ(c.Tool_P183->rotation(), -60);
  }

  int events = 0, fullAt = 0;
  bool bubblesFull = false;
  for (int guard = 0; guard < 3000 && !played.completed; ++guard) {
    played.label_before = c.Percent_Label->text();
    if (!fullAt && played.label_before == "100%") fullAt = events;
    if (row.chore == 171) {
      bubblesFull = true;
      for (int k = 1; k <= C::kBubbleCountP171; ++k) bubblesFull &= c.Bubbles_P171[k]->opacity() == 245;
    }
    t.move(row.aim(c));
    ++events;
    if (c.Stage == row.done) {
      played.completed = t.frame();
    } else {
      ASSERT_EQ(c.Stage, row.held) << "event " << events;
    }
    if (!played.completed && (row.chore == 4 || row.chore == 120)) {
      // The bar shows one share for each drop dried away so far (5 each; 2.38 summed in double precision).
      Sprite* const* drops = row.chore == 4 ? c.Drops_P4 : c.Drops_P120;
      int cleared = 0;
      for (int k = 1; k <= (row.chore == 4 ? 20 : 42); ++k) cleared += drops[k]->scale() == 0;
      float bar = 0;
      for (int i = 0; i < cleared; ++i) bar = static_cast<float>(bar + (row.chore == 4 ? 5.0 : 2.38));
      ASSERT_EQ(c.Done_Count, cleared) << "event " << events;
      ASSERT_EQ(c.Percent_Label->text(), std::to_string(static_cast<int>(bar)) + "%") << "event " << events;
    }
  }
  ASSERT_NE(played.completed, 0u);
  played.label_done = c.Percent_Label->text();
  EXPECT_TRUE(c.Chore_Complete);
  EXPECT_EQ(c.Done_Count, 0);
  if (row.events) {
    EXPECT_EQ(events, row.events);
  }
  EXPECT_EQ(fullAt, row.full_at);
  EXPECT_NEAR(c.Progress_Bar->percentage(), row.bar_at_done, 1e-3);
  EXPECT_GE(t.timesPlayed(row.sound), 1);
  EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(t.timesPlayed("tool_complete.mp3"), 1);

  switch (row.chore) {
    case 4:
    case 120: {
      Sprite* const* drops = row.chore == 4 ? c.Drops_P4 : c.Drops_P120;
      for (int k = 1; k <= (row.chore == 4 ? 20 : 42); ++k) EXPECT_EQ(drops[k]->scale(), 0) << "drop " << k;
      EXPECT_EQ(c.Tool_Probe->scale(), 1);
      EXPECT_FALSE((row.chore == 4 ? c.Tool_Particle_P4 : c.Tool_Particle_P120)->isVisible());
      break;
    }
    case 171:
      EXPECT_TRUE(bubblesFull);  // risen to 245 and held there
      EXPECT_EQ(c.Liquid_P171->opacity(), 0);
      for (int k = 1; k <= C::kBubbleCountP171; ++k) ASSERT_GE(c.Bubbles_P171[k]->opacity(), 250) << k;
      EXPECT_FALSE(c.Tool_Particle_P171->isVisible());
      break;
    case 121:
    case 183: {
      ParticleSystem* const* fires = row.chore == 121 ? c.Fires_P121 : c.Fires_P183;
      EXPECT_EQ(fires[2]->endSize(), 0);
      EXPECT_FALSE(fires[1]->isVisible());
      EXPECT_FALSE(fires[2]->isVisible());
      EXPECT_FALSE((row.chore == 121 ? c.Tool_Particle_P121 : c.Tool_Particle_P183)->isVisible());
      break;
    }
  }
  if (row.chore == 183) {
    EXPECT_EQ(c.Loop_Sound_Id_P183, eng::kInvalidAudioId);
    EXPECT_EQ(t.timesPlayed("gorvel_fire_burning.mp3"), 1);
    EXPECT_EQ(eng::AudioEngine::instance().state(fireLoop), eng::AudioState::kEnded);
    EXPECT_EQ(c.Tool_P183->rotation(), 0);
    EXPECT_EQ(c.Tool_Probe->scale(), 1);
    EXPECT_EQ(c.Second_Tool_Probe->scale(), 1);
  }
  if (row.chore == 171) {
    // The bubbles have faded before the praise.
    t.frames(90);
    for (int k = 1; k <= C::kBubbleCountP171; ++k) ASSERT_EQ(c.Bubbles_P171[k]->opacity(), 0) << k;
  }
}

void After_Drops(PlaythroughTest& t, C& c) {
  const Drop_Case& row = rowFor(kCases, whichChores);
  EXPECT_EQ(t.timesPlayed("cheer.mp3"), 1);
  EXPECT_EQ(c.Percent_Label->text(), "0%");  // the panel has gone
  EXPECT_TRUE(near(row.tool(c)->position(), row.home + Vec2(1000, 0)));  // home, then off to the right

  // A touch, a move over the work and a release.
  const int rubs = t.timesPlayed(row.sound);
  const double progress = progressOf(c, row.chore);
  t.press(nearestOnTheScreen(row.tool(c)->position()));  // where a finger looks for the tool that left
  t.lift(nearestOnTheScreen(row.tool(c)->position()));
  t.press(row.home);
  for (int i = 0; i < 20; ++i) t.move(row.aim(c));
  t.lift(row.aim(c));
  t.frames(3 * 60);
  EXPECT_EQ(t.timesPlayed(row.sound), rubs);
  EXPECT_EQ(progressOf(c, row.chore), progress);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
}

namespace {

// Let go early: the tool flies home and the hint comes back; nothing of the progress is undone, and the next
// pick-up goes on from there without moving the panel again.
TEST_P(DropsChoreTest, EarlyReleaseSendsTheToolHomeAndRearms) {
  const Drop_Case& row = GetParam();
  C* scene = ready(row.chore, row.waiting);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  const Vec2 arrived = row.tool(c)->position();
  press(arrived);
  ASSERT_EQ(c.Stage, row.held);
  for (int i = 0; i < 9; ++i) move(row.aim(c));
  ParticleSystem* particle = c.Tool_Particle_P4;
  switch (row.chore) {
    case 120: particle = c.Tool_Particle_P120; break;
    case 171: particle = c.Tool_Particle_P171; break;
    case 121: particle = c.Tool_Particle_P121; break;
    case 183: particle = c.Tool_Particle_P183; break;
  }
  EXPECT_TRUE(particle->isVisible());
  const int rub = c.Rub_Sound_Id;
  ASSERT_NE(rub, eng::kInvalidAudioId);
  const double progress = progressOf(c, row.chore);
  const int count = c.Done_Count;
  const std::vector<int> live = eng::AudioEngine::instance().liveIds();

  lift(row.aim(c));
  EXPECT_EQ(c.Stage, row.waiting);
  EXPECT_EQ(c.Busy_Flag, 1);  // until the tool is home
  EXPECT_FALSE(particle->isVisible());
  EXPECT_EQ(c.Rub_Sound_Id, eng::kInvalidAudioId);
  EXPECT_EQ(eng::AudioEngine::instance().state(rub), eng::AudioState::kEnded);
  EXPECT_EQ(c.Sound_Throttle_Node->numberOfRunningActions(), 0);
  EXPECT_EQ(timesPlayed("ToolsBack.mp3"), 1);
  if (row.chore == 121) {  // the extinguisher's release silences every sound
    for (int id : live) EXPECT_EQ(eng::AudioEngine::instance().state(id), eng::AudioState::kEnded) << id;
  }
  if (row.chore == 183) {
    EXPECT_EQ(c.Tool_P183->rotation(), 0);
    EXPECT_EQ(eng::AudioEngine::instance().state(c.Loop_Sound_Id_P183), eng::AudioState::kPlaying);
  }
  press(row.tool(c)->position());  // on its way home: ignored
  EXPECT_EQ(c.Stage, row.waiting);
  lift(row.tool(c)->position());

  ASSERT_TRUE(waitFor(c, row.waiting, 1));
  EXPECT_TRUE(near(row.tool(c)->position(), row.home));
  const Vec2 hintTo = row.chore == 121 ? Vec2{370, 237} : row.chore == 171 ? Vec2{433, 521}
                      : row.chore == 183                 ? Vec2{420, 460}
                                                         : Vec2{442, 596};
  const Vec2 hintFrom = row.chore == 171 ? Vec2{690, 100} : row.chore == 183 ? Vec2{710, 80} : Vec2{702, 135};
  EXPECT_TRUE(hintStarted(hintFrom, hintTo))
      << overlay().Hint_Hand->position().x << ", " << overlay().Hint_Hand->position().y;
  EXPECT_EQ(progressOf(c, row.chore), progress);
  EXPECT_EQ(c.Done_Count, count);

  press(row.tool(c)->position());
  ASSERT_EQ(c.Stage, row.held);
  move(row.aim(c));
  EXPECT_TRUE(particle->isVisible());
  EXPECT_NE(progressOf(c, row.chore), progress);
  driver_.advance(20);
  EXPECT_TRUE(near(c.Progress_Back->position(), {370, 988}));  // where the first pick-up brought it
  if (row.chore == 183) {
    EXPECT_EQ(eng::AudioEngine::instance().state(c.Loop_Sound_Id_P183), eng::AudioState::kPlaying);
  }
}

INSTANTIATE_TEST_SUITE_P(DropChores, DropsChoreTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Drop_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// --- the fires against the stand-in descriptions' end sizes

struct Fire_Case {
  int chore;
  int waiting;
  float start;  // the second fire's end size as its description sets it
  Vec2 (*aim)(C&);
  ParticleSystem* (*fire)(C&, int k);
  Sprite* (*tool)(C&);
  // The end size after 10 events on the fire: the extinguisher lowers it 0.5 on every second one, the can 0.3 on
  // every one.
  float after_ten;
  int out_at;
};

void PrintTo(const Fire_Case& c, std::ostream* out) { *out << "chore " << c.chore; }

const Fire_Case kFires[] = {
    {121, kExtinguisherWaitingP121, kOvenFireEnd, [](C& c) { return c.Tool_Probe->position() - Vec2(0, 50); },
     [](C& c, int k) { return c.Fires_P121[k]; }, [](C& c) { return c.Tool_P121; }, 72.5f, 240},
    {183, kWaitingP183, kMachineFireEnd, [](C& c) { return c.Tool_Probe->position() + Vec2(212, 134); },
     [](C& c, int k) { return c.Fires_P183[k]; }, [](C& c) { return c.Tool_P183; }, 42.0f, 101},
};

class FireTest : public DropsPlayTest, public testing::WithParamInterface<Fire_Case> {};

TEST_P(FireTest, SprayingShrinksTheSecondFireUntilItIsOutAtFifteen) {
  const Fire_Case& row = GetParam();
  C* scene = ready(row.chore, row.waiting);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  ParticleSystem* first = row.fire(c, 1);
  ParticleSystem* second = row.fire(c, 2);
  ASSERT_EQ(second->endSize(), row.start);
  const float firstEnd = first->endSize();
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(second->isVisible());

  press(row.tool(c)->position());
  move(row.aim(c));
  EXPECT_EQ(c.Done_Count, 1);
  EXPECT_EQ(c.Percent_Label->text(), "0%");
  for (int i = 1; i < 10; ++i) move(row.aim(c));
  EXPECT_NEAR(second->endSize(), row.after_ten, 1e-4);
  EXPECT_EQ(c.Percent_Label->text(), "5%");

  if (row.chore == 121) {
    // Off the fire: the spray stops showing and nothing counts; back on it, it shows and counts again.
    move({370, 900});
    EXPECT_FALSE(c.Tool_Particle_P121->isVisible());
    EXPECT_EQ(c.Done_Count, 10);
    EXPECT_EQ(second->endSize(), row.after_ten);
    move(row.aim(c));
    EXPECT_TRUE(c.Tool_Particle_P121->isVisible());
    EXPECT_EQ(c.Done_Count, 11);
  }

  int events = c.Done_Count;
  bool burningAtFullBar = false;
  while (c.Stage != kDoneP121 && c.Stage != kDoneP183 && events < 1000) {
    if (c.Percent_Label->text() == "100%" && second->isVisible()) burningAtFullBar = true;
    move(row.aim(c));
    ++events;
  }
  EXPECT_EQ(events, row.out_at);
  // The oven's bar clamps at 100 forty events before its fire is out; the machine's reaches only 50.
  EXPECT_EQ(burningAtFullBar, row.chore == 121);
  EXPECT_EQ(second->endSize(), 0);
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(first->endSize(), firstEnd);  // the first emitter is never changed
}

// Without the fire descriptions the fires would start out, and the spray would never count.
TEST_P(FireTest, AFireWhoseDescriptionIsMissingIsLitAtItsOwnStrengthAndCanBePutOut) {
  const Fire_Case& row = GetParam();
  const std::filesystem::path bare = dataDir_ / "bare-assets";
  std::filesystem::create_directories(bare);
  const std::filesystem::path root = eng::Assets::root();
  eng::Assets::setRoot(bare);
  struct Restore {
    std::filesystem::path root;
    ~Restore() { eng::Assets::setRoot(root); }
  } restore{root};

  C* scene = ready(row.chore, row.waiting);
  ASSERT_NE(scene, nullptr);
  C& c = *scene;
  EXPECT_EQ(row.fire(c, 2)->endSize(), row.start);
  const std::string file = row.chore == 121 ? "DRWSteamParticle_2.plist" : "StoveParticle_2_QJ.plist";
  int lines = 0;
  for (const eng::TraceEvent& e : recorder_.eventsOf("log")) {
    const std::string text = e.str("text");
    lines += text.find(file) != std::string::npos && text.find("not above 15: lit at") != std::string::npos;
  }
  EXPECT_EQ(lines, 1);

  press(row.tool(c)->position());
  int events = 0;
  while (c.Stage != kDoneP121 && c.Stage != kDoneP183 && events < 1000) {
    move(row.aim(c));
    ++events;
  }
  EXPECT_EQ(events, row.out_at);
}

INSTANTIATE_TEST_SUITE_P(Fires, FireTest, testing::ValuesIn(kFires),
                         [](const testing::TestParamInfo<Fire_Case>& info) {
                           return "Chore" + std::to_string(info.param.chore);
                         });

// --- chore 121's oven door

// Letting go of the extinguisher silences everything, the music too; the scene's music watch brings it back.
TEST_F(DropsPlayTest, ExtinguisherReleaseStopsTheMusicAndItIsBackWithinASecond) {
  eng::AudioEngine& audio = eng::AudioEngine::instance();
  soundbg = audio.play("BG_FV_Fountain_View_Finish.mp3", true, 0.2f);
  C* c = ready(121, kExtinguisherWaitingP121);
  ASSERT_NE(c, nullptr);
  press(c->Tool_P121->position());
  move({700, 950});
  lift({700, 950});
  EXPECT_FALSE(audio.isLoop(soundbg));
  driver_.advance(61);
  EXPECT_TRUE(audio.isLoop(soundbg));
  EXPECT_EQ(audio.file(soundbg), "BG_FV_Fountain_View_Finish.mp3");
}

TEST_F(DropsPlayTest, TapOnTheDoorOpensItAndBringsTheExtinguisher) {
  C* c = open(121);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Stage, kWaitingP121);
  const Vec2 door = c->Tool_Probe->position();
  press({700, 950});  // beside the door
  lift({700, 950});
  EXPECT_EQ(c->Stage, kWaitingP121);
  EXPECT_EQ(timesPlayed("doorOpen.mp3"), 0);

  const uint64_t tapped = driver_.frame();
  press(door);
  EXPECT_EQ(c->Stage, kDoorOpeningP121);
  EXPECT_EQ(c->Busy_Flag, 1);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);
  EXPECT_EQ(timesPlayed("doorOpen.mp3"), 1);
  EXPECT_EQ(c->Background->picture(), "process_01212_bg_Quasp.png");
  EXPECT_TRUE(c->Fires_P121[1]->isVisible());
  EXPECT_TRUE(c->Fires_P121[2]->isVisible());
  EXPECT_EQ(overlay().Hint_Hand->numberOfRunningActions(), 0);
  lift(door);  // an end at 81 does nothing
  EXPECT_EQ(c->Stage, kDoorOpeningP121);

  // While the extinguisher comes in, a tap on the door or on the extinguisher does nothing.
  driver_.advance(70);
  EXPECT_EQ(timesPlayed("ToolCome.mp3"), 1);
  press(door);
  lift(door);
  // It is still off the screen: the finger goes to the edge nearest to it.
  const Vec2 coming = nearestOnTheScreen(c->Tool_P121->position());
  press(coming);
  move(coming + Vec2(-20, 0));
  lift(coming);
  EXPECT_EQ(c->Stage, kDoorOpeningP121);
  EXPECT_EQ(timesPlayed("button_touch.mp3"), 1);
  EXPECT_EQ(timesPlayed("doorOpen.mp3"), 1);

  ASSERT_TRUE(waitFor(*c, kExtinguisherWaitingP121, 2));
  EXPECT_NEAR(static_cast<double>(driver_.frame() - tapped), 121, 2);  // 1 s pause, 1 s slide
  EXPECT_TRUE(near(c->Tool_P121->position(), {610, 220}));
  EXPECT_TRUE(hintStarted({702, 135}, {370, 237}));
  lift(c->Tool_P121->position());  // an end at 82 does nothing
  EXPECT_EQ(c->Stage, kExtinguisherWaitingP121);
  EXPECT_EQ(c->Busy_Flag, 0);
  press(c->Tool_P121->position());
  EXPECT_EQ(c->Stage, kExtinguisherHeldP121);
  EXPECT_EQ(c->Progress_Back->opacity(), 254);  // the panel comes with the extinguisher, not the door
}

// --- the drops

class DryingTest : public DropsPlayTest {
 protected:
  // The finger that puts chore 4's probe (200 wide, offset (-214, 205)) at `probe`.
  static Vec2 probeAt(Vec2 probe) { return probe - Vec2(-214, 205); }
};

TEST_F(DryingTest, ADropClearsOnItsEighthDryingAndNeverCountsAgain) {
  C* c = ready(4, kWaitingP4);
  ASSERT_NE(c, nullptr);
  press(c->Tool_P4->position());
  // Left of drop 1, clear of every other drop wherever the drip has them.
  const Vec2 finger = probeAt({150, 900});
  const float scales[] = {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f};
  for (float expected : scales) {
    move(finger);
    EXPECT_NEAR(c->Drops_P4[1]->scale(), expected, 1e-6);
    EXPECT_EQ(c->Done_Count, 0);
  }
  for (int k = 2; k <= 20; ++k) EXPECT_EQ(c->Drops_P4[k]->scale(), 1) << "drop " << k;
  EXPECT_TRUE(c->Tool_Particle_P4->isVisible());
  move(finger);
  EXPECT_EQ(c->Drops_P4[1]->scale(), 0);
  EXPECT_EQ(c->Done_Count, 1);
  EXPECT_EQ(c->Percent_Label->text(), "5%");
  for (int i = 0; i < 10; ++i) move(finger);
  EXPECT_EQ(c->Done_Count, 1);
  EXPECT_FLOAT_EQ(c->Progress_Bar->percentage(), 5);
  move({700, 950});  // away from every drop: the dryer's air still shows
  EXPECT_TRUE(c->Tool_Particle_P4->isVisible());
}

TEST_F(DryingTest, TwoLastDropsUnderTheProbeClearTogetherAndEndTheChoreInTheirEvent) {
  C* c = ready(4, kWaitingP4);
  ASSERT_NE(c, nullptr);
  // Every drop but 1 and 20 already dried.
  for (int k = 2; k <= 19; ++k) c->Drops_P4[k]->setScale(0);
  c->Done_Count = 18;
  c->Progress_Bar->setPercentage(90);
  press(c->Tool_P4->position());
  const Vec2 finger = probeAt({249, 900});  // over drops 1 and 20 only
  for (int i = 0; i < 7; ++i) move(finger);
  EXPECT_NEAR(c->Drops_P4[1]->scale(), 0.3f, 1e-6);
  EXPECT_NEAR(c->Drops_P4[20]->scale(), 0.3f, 1e-6);
  EXPECT_EQ(c->Stage, kHeldP4);
  move(finger);
  EXPECT_EQ(c->Drops_P4[1]->scale(), 0);
  EXPECT_EQ(c->Drops_P4[20]->scale(), 0);
  EXPECT_EQ(c->Stage, kDoneP4);
  EXPECT_EQ(c->Done_Count, 0);
  EXPECT_FLOAT_EQ(c->Progress_Bar->percentage(), 100);
  EXPECT_EQ(c->Percent_Label->text(), "100%");
}

// --- the soap

TEST_F(DropsPlayTest, SoapCountsOnlyOnTheLiquidAndKeepsItsParityAcrossARelease) {
  C* c = ready(171, kWaitingP171);
  ASSERT_NE(c, nullptr);
  const Vec2 onLiquid = c->Liquid_P171->position() - Vec2(0, 100);
  press(c->Tool_P171->position());
  move(onLiquid);
  EXPECT_EQ(c->Done_Count, 1);
  EXPECT_EQ(c->Liquid_P171->opacity(), 255);
  EXPECT_EQ(c->Bubbles_P171[1]->opacity(), 1);
  EXPECT_TRUE(c->Tool_Particle_P171->isVisible());
  move({700, 950});  // the hand away from the liquid
  EXPECT_FALSE(c->Tool_Particle_P171->isVisible());
  EXPECT_EQ(c->Done_Count, 1);
  EXPECT_EQ(c->Bubbles_P171[300]->opacity(), 1);
  lift({700, 950});
  ASSERT_TRUE(waitFor(*c, kWaitingP171, 1));

  // The first event after the pick-up is the second active one: the liquid loses its first point.
  press(c->Tool_P171->position());
  move(onLiquid);
  EXPECT_EQ(c->Done_Count, 2);
  EXPECT_EQ(c->Liquid_P171->opacity(), 254);
  EXPECT_NEAR(c->Progress_Bar->percentage(), 0.41, 1e-5);
  EXPECT_EQ(c->Bubbles_P171[150]->opacity(), 2);
}

}  // namespace
