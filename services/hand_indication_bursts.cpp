// The hint overlay's particle bursts and praise: the voice lines of `app_cnt` behind a 1.6 s guard, and the
// praise picture.
#include <cstdio>
#include <iterator>

#include "game/globals.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "services/hand_indication.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::Sequence;

namespace {

// The praise voice lines, in the order of `app_cnt` 1 to 10.
constexpr const char* kPraiseLines[] = {
    "amazing.mp3",  "awesome.mp3",   "perfect.mp3",               "fantastic.mp3",           "great.mp3",
    "welldone.mp3", "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3", "excellent.mp3",
};
constexpr int kPraiseLineCount = static_cast<int>(std::size(kPraiseLines));

void Play_Once(const char* file) { eng::AudioEngine::instance().play(file, false, 1.0f); }

}  // namespace

eng::RefPtr<eng::ParticleSystem>& Hand_Indication::Burst_Slot(Burst_Kind kind) {
  switch (kind) {
    case Burst_Kind::Full_Screen:
      return Full_Screen_Burst;
    case Burst_Kind::Second:
      return Second_Burst;
    case Burst_Kind::Single:
      break;
  }
  return Particle_Burst;
}

void Hand_Indication::Make_Burst(Burst_Kind kind, eng::Vec2 pos, float scale, const std::string& plist) {
  eng::ParticleSystem* burst = eng::ParticleSystem::create(plist);
  if (burst) {
    burst->setScale(scale);
    burst->setPosition(pos);
    burst->stopSystem();
    // Stopped and empty, a system that removes itself when finished would go before it ever burst.
    burst->setAutoRemoveOnFinish(false);
    addChild(burst, 0);
  }
  // The older burst stays in the overlay, no longer current.
  Burst_Slot(kind) = burst;
}

void Hand_Indication::Start_Burst(Burst_Kind kind) {
  // The burst current when the delay ends, which is the latest one made.
  eng::ParticleSystem* burst = Burst_Slot(kind).get();
  if (!burst) return;
  burst->resetSystem();
  burst->setAutoRemoveOnFinish(burst->description().autoRemoveOnFinish);
}

void Hand_Indication::Tool_Burst(Burst_Kind kind, eng::Vec2 pos, float scale, float delay, const std::string& plist) {
  Make_Burst(kind, pos, scale, plist);
  runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this, kind] {
                               Start_Burst(kind);
                               Play_Once("tool_complete.mp3");
                               Appriciation();
                             })));
}

void Hand_Indication::Particle(eng::Vec2 pos, float scale, float delay, const std::string& plist) {
  Tool_Burst(Burst_Kind::Single, pos, scale, delay, plist);
}

void Hand_Indication::Particle1(eng::Vec2 pos, float scale, float delay, const std::string& plist) {
  Tool_Burst(Burst_Kind::Second, pos, scale, delay, plist);
}

void Hand_Indication::Full_Screen_Particle(eng::Vec2 pos, float scale, float delay, const std::string& plist) {
  Make_Burst(Burst_Kind::Full_Screen, pos, scale, plist);
  runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this] {
                               Start_Burst(Burst_Kind::Full_Screen);
                               Play_Once("NB_Full_Screen.mp3");
                               Appriciation();
                             }),
                             DelayTime::create(1.0f), CallFunc::create([] { Play_Once("cheer.mp3"); })));
}

void Hand_Indication::Appriciation() {
  // The wrap happens even when the guard then keeps the line back.
  if (app_cnt >= kPraiseLineCount || app_cnt < 0) app_cnt = 0;
  if (Debounce_Hand->numberOfRunningActions() > 0) return;
  ++app_cnt;
  Debounce_Hand->runAction(DelayTime::create(kPraiseGuard));
  Play_Once(kPraiseLines[app_cnt - 1]);
}

void Hand_Indication::ViewCompleteText() {
  // The coin panel's praise on this overlay's picture, without the dimming; the count is shared with the panel.
  if (ViewCompleteText_Count > 4 || ViewCompleteText_Count < 0) ViewCompleteText_Count = 0;
  ++ViewCompleteText_Count;
  eng::logf("Hand_Indication", "ViewCompleteText_Count-->%d", ViewCompleteText_Count);

  char name[48];
  std::snprintf(name, sizeof name, "ViewEndIMage_%d_Quasp.png", ViewCompleteText_Count);
  Praise_Image->setPicture(name);
  using eng::ScaleTo;
  Praise_Image->runAction(Sequence::create(
      eng::Show::create(), eng::EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)), ScaleTo::create(0.1f, 0.8f, 1.0f),
      ScaleTo::create(0.1f, 1.0f, 0.8f), ScaleTo::create(0.1f, 1.0f, 1.0f), ScaleTo::create(0.1f, 1.1f, 0.9f),
      ScaleTo::create(0.1f, 0.9f, 1.0f), ScaleTo::create(0.1f, 1.0f, 1.0f), DelayTime::create(1.0f),
      eng::Hide::create(), ScaleTo::create(0.1f, 0)));

  std::snprintf(name, sizeof name, "ViewEndSD_%d_Quasp.mp3", ViewCompleteText_Count);
  Play_Once(name);
}
