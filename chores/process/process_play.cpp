// The play every chore of the Process chore scene shares: the pick-up's first steps, the early release that
// sends the tool home, the completion (standard tool exit and core), the progress panel and the rub-sound
// throttle. Relies on the coin panel and hint overlay globals, the engine's actions and audio.
#include <cstdio>
#include <string>

#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"
#include "services/coin_panal.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace process_play;

namespace {

constexpr int kPanelParked = 255;
constexpr int kPanelShown = 254;
constexpr Vec2 kPanelTravel{0, 500};


void stopSound(int& id) {
  if (id != kInvalidAudioId) AudioEngine::instance().stop(id);
  id = kInvalidAudioId;
}

}  // namespace

void Chores_Process::onExit() {
  // Mend: the loops this scene started are not left running after it; the music is not ours to stop.
  stopSound(Loop_Sound_Id_P182);
  stopSound(Loop_Sound_Id_P183);
  stopSound(Rub_Sound_Id);
  Layer::onExit();
}

void Chores_Process::ProgressPanel_Come(float delay) {
  if (!Progress_Back || Progress_Back->opacity() != kPanelParked) return;
  Progress_Back->setOpacity(kPanelShown);
  Progress_Back->runAction(
      Sequence::create(DelayTime::create(delay), EaseBackOut::create(MoveBy::create(0.3f, -kPanelTravel))));
}

void Chores_Process::ProgressPanel_Go(float delay) {
  if (!Progress_Back || Progress_Back->opacity() != kPanelShown) return;
  Progress_Back->setOpacity(kPanelParked);
  Progress_Back->runAction(Sequence::create(DelayTime::create(delay),
                                            EaseBackOut::create(MoveBy::create(0.3f, kPanelTravel)),
                                            CallFunc::create([this] {
                                              Progress_Bar->setPercentage(0);
                                              Percent_Label->setString("0%");
                                            })));
}

void Chores_Process::Add_Progress(double share) {
  Progress_Bar->setPercentage(static_cast<float>(static_cast<double>(Progress_Bar->percentage()) + share));
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", static_cast<int>(Progress_Bar->percentage()));
  Percent_Label->setString(text);
}

void Chores_Process::Intersects_Sound() {
  playOnce("bubble_pop.mp3");
  playOnce("jumping.mp3");
}

void Chores_Process::Complete_Chore() {
  Chore_Complete = true;
  if (CoinPanal_Chores_Process) CoinPanal_Chores_Process->ViewCompleteText();
  scheduleOnce([this](float dt) { ViewComplete(dt); }, 1.0f, "ViewComplete");
}

void Chores_Process::ViewComplete(float) {
  End_Particle->resetSystem();
  playOnce("NB_Full_Screen.mp3");
  playOnce("cheer.mp3");
  Sound_Throttle_Node->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([] {
    if (CoinPanal_Chores_Process) CoinPanal_Chores_Process->CoinPopupOpen();
  })));
}

Action* Chores_Process::Unless_Complete(std::function<void()> step) {
  // Mend: once the chore is complete, no late call-back of it reopens it.
  return CallFunc::create([this, step = std::move(step)] {
    if (!Chore_Complete) step();
  });
}

void Chores_Process::Pick_Up(int held) {
  Busy_Flag = 1;
  Stage = held;
  playOnce("button_touch.mp3");
}

void Chores_Process::Send_Home(Node* node, int waiting, std::function<void()> rearm, bool hide_at_home) {
  Stage = waiting;
  std::vector<Action*> steps{
      Spawn::create(EaseBackInOut::create(MoveTo::create(0.5f, Tool_Home_Pos)),
                    sound("ToolsBack.mp3"))};
  if (hide_at_home) steps.push_back(Hide::create());
  steps.push_back(Unless_Complete([this, rearm = std::move(rearm)] {
    if (rearm) rearm();
    Busy_Flag = 0;
  }));
  node->runAction(Sequence::create(steps));
}

void Chores_Process::Throttled_Rub_Sound(const std::string& file, float hold) {
  if (Sound_Throttle_Node->numberOfRunningActions() > 0) return;
  Rub_Sound_Id = AudioEngine::instance().play(file, false, 1.0f);
  Sound_Throttle_Node->runAction(DelayTime::create(hold));
}

void Chores_Process::Stop_Throttle() {
  Sound_Throttle_Node->stopAllActions();
  stopSound(Rub_Sound_Id);
}

void Chores_Process::Standard_Tool_Exit(Node* tool, int done, Vec2 burst_at, bool back_in_out,
                                        std::function<void()> at_home, float home_wait) {
  Stage = done;
  Chore_Complete = true;
  Stop_Throttle();
  Safe_Hand(HandIndication_Chores_Process).Particle(burst_at, 1.0f, 0.0f, "All_tool_final_pa.plist");
  ProgressPanel_Go(0.5f);
  Action* home = MoveTo::create(0.5f, Tool_Home_Pos);
  home = back_in_out ? static_cast<Action*>(EaseBackInOut::create(home)) : EaseBackOut::create(home);
  std::vector<Action*> steps{Spawn::create(home, sound("ToolsBack.mp3"))};
  if (at_home) steps.push_back(CallFunc::create(std::move(at_home)));
  steps.push_back(DelayTime::create(home_wait));
  steps.push_back(Spawn::create(EaseBackIn::create(MoveBy::create(1.0f, {1000, 0})),
                                sound("ToolCome.mp3")));
  steps.push_back(CallFunc::create([this] { Complete_Chore(); }));
  tool->runAction(Sequence::create(steps));
}
