// The play every chore of the Process chore scene shares, on the chore kit: the pick-up's first steps, the early
// release that sends the tool home, the completion (standard tool exit and core), the progress panel and the
// rub-sound throttle, each bound to this scene's nodes and flags.
// Relies on the kit (tool travel, progress panel, throttle, completion, loop sounds) and the coin panel global.
#include <string>

#include "chores/kit/completion.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/tool_travel.h"
#include "chores/process/chores_process.h"
#include "chores/process/process_play_kit.h"
#include "services/coin_panal.h"

using namespace eng;
using namespace process_play;

void Chores_Process::onExit() {
  // The loops this scene started do not outlive it; the music is not ours to stop.
  Loops.stopAll();
  Layer::onExit();
}

void Chores_Process::ProgressPanel_Come(float delay) { kit::panelCome(Progress_Panel(), delay); }

void Chores_Process::ProgressPanel_Go(float delay) { kit::panelGo(Progress_Panel(), delay); }

void Chores_Process::Add_Progress(double share) { kit::addProgress(Progress_Bar, Percent_Label, share); }

void Chores_Process::Intersects_Sound() {
  playOnce("bubble_pop.mp3");
  playOnce("jumping.mp3");
}

void Chores_Process::Complete_Chore() {
  Chore_Complete = true;
  // The praise now, the bursts and cheers a second later, the coin pop-up two seconds after that.
  if (CoinPanal_Chores_Process) CoinPanal_Chores_Process->ViewCompleteText();
  kit::runTimedSteps(this, {{1, [this] { ViewComplete(0); }},
                            {3, [] {
                               if (CoinPanal_Chores_Process) CoinPanal_Chores_Process->CoinPopupOpen();
                             }}});
}

void Chores_Process::ViewComplete(float) {
  End_Particle->resetSystem();
  playOnce("NB_Full_Screen.mp3");
  playOnce("cheer.mp3");
}

Action* Chores_Process::Unless_Complete(std::function<void()> step) {
  return kit::unlessComplete(Chore_Complete, std::move(step));
}

void Chores_Process::Pick_Up(int held) {
  Busy_Flag = 1;
  Stage = held;
  playOnce("button_touch.mp3");
}

void Chores_Process::Send_Home(Node* node, int waiting, std::function<void()> rearm, bool hide_at_home) {
  Stage = waiting;
  kit::sendHome(node, {.home = Tool_Home_Pos, .hide_at_home = hide_at_home}, Chore_Complete,
                [this, rearm = std::move(rearm)] {
                  if (rearm) rearm();
                  Busy_Flag = 0;
                });
}

void Chores_Process::Throttled_Rub_Sound(const std::string& file, float hold) {
  kit::throttledSound(Sound_Throttle_Node, Rub_Sound_Id, file, hold);
}

void Chores_Process::Stop_Throttle() { kit::stopThrottled(Sound_Throttle_Node, Rub_Sound_Id); }

void Chores_Process::Standard_Tool_Exit(Node* tool, int done, Vec2 burst_at, bool back_in_out,
                                        std::function<void()> at_home, float home_wait) {
  Stage = done;
  Chore_Complete = true;
  Stop_Throttle();
  hand().Particle(burst_at, 1.0f, 0.0f, "All_tool_final_pa.plist");
  ProgressPanel_Go(0.5f);
  kit::toolExit(tool, {.home = Tool_Home_Pos,
                       .home_ease = back_in_out ? kit::Ease::Back_In_Out : kit::Ease::Back_Out,
                       .at_home = std::move(at_home),
                       .home_wait = home_wait,
                       .then = [this] { Complete_Chore(); }});
}
