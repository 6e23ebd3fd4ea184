// What runs by itself in the Process chore scene: the attention pulse that swells and sparkles the free items of
// chores 1, 111 and 113 every 9 s, and the runs of chore 182's five rats.
#include "chores/process/chores_process.h"
#include "chores/process/process_layouts.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"

using namespace eng;

namespace {

// Tags of the endless actions a pulse or a run starts, so that a new one replaces the old.
constexpr int kPulseLoopTag = 9101;
constexpr int kSparkleTag = 9102;
constexpr int kRatRunTag = 9103;

constexpr float kPulsePeriod = 9.0f;
constexpr float kSparkleTime = 4.08f;

// A pulse started again replaces the item's swelling loop instead of stacking a second one on it.
void swell(Node* node) {
  node->stopActionByTag(kPulseLoopTag);
  Action* loop = RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 0.9f), ScaleTo::create(0.5f, 1.0f)));
  loop->setTag(kPulseLoopTag);
  node->runAction(loop);
}

void sparkle(ParticleSystem* emitter) {
  emitter->stopActionByTag(kSparkleTag);
  emitter->setVisible(true);
  Action* fade = Sequence::create(DelayTime::create(kSparkleTime), Hide::create());
  fade->setTag(kSparkleTag);
  emitter->runAction(fade);
}

// One run over an item set: the sound, every free item (opacity 255) swells and sparkles.
template <std::size_t N>
void pulse(int& magicSoundId, Sprite* (&items)[N], ParticleSystem* (&sparkles)[N], Sprite* (*shadows)[N] = nullptr) {
  magicSoundId = AudioEngine::instance().play("magical_stars.mp3", false, 1.0f);
  for (std::size_t k = 1; k < N; ++k) {
    if (!items[k] || items[k]->opacity() != 255) continue;
    if (sparkles[k]) sparkle(sparkles[k]);
    swell(items[k]);
    if (shadows && (*shadows)[k]) swell((*shadows)[k]);
  }
}

}  // namespace

void Chores_Process::Stop_Pulse(Node* item) {
  if (item) item->stopActionByTag(kPulseLoopTag);
}

void Chores_Process::object_scalling(float) {
  pulse(Magic_Sound_Id, Toys_P1, Toy_Sparkles_P1, &Toy_Shadows_P1);
  scheduleOnce([this](float dt) { object_scalling(dt); }, kPulsePeriod, "object_scalling");
}

void Chores_Process::object_scalling2(float) {
  pulse(Magic_Sound_Id, Item_Thumbs_P111, Item_Sparkles_P111);
  scheduleOnce([this](float dt) { object_scalling2(dt); }, kPulsePeriod, "object_scalling2");
}

void Chores_Process::object_scalling3(float) {
  pulse(Magic_Sound_Id, Garbage_P113, Garbage_Sparkles_P113);
  scheduleOnce([this](float dt) { object_scalling3(dt); }, kPulsePeriod, "object_scalling3");
}

void Chores_Process::RatRunAction(int k) {
  if (k < 1 || k > 5 || !Rats_P182[k]) return;
  // Drawn anew for every call; the endless run reuses them.
  const float out = static_cast<float>(randomInt(2, 3));
  const float back = static_cast<float>(randomInt(2, 3));
  Sprite* rat = Rats_P182[k];
  rat->stopActionByTag(kRatRunTag);
  Action* run = RepeatForever::create(Sequence::create(FlipX::create(false), MoveTo::create(out, Rat_Run_End_P182[k]),
                                                       FlipX::create(true), MoveTo::create(back, Rat_Home_P182[k])));
  run->setTag(kRatRunTag);
  rat->runAction(run);
}
