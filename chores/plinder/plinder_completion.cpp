// How every Plinder chore ends: the completion steps in one call, then the tool home and out, the panel away,
// the coin panel's praise, the end burst with its cheer and the coin pop-up, each at its time.
#include "game/globals.h"
#include "chores/kit/completion.h"
#include "chores/kit/loop_sounds.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/plinder/chores_plinder.h"
#include "chores/plinder/plinder_rows.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "services/coin_panal.h"

using namespace eng;
using namespace plinder_tag;

// Ends a chore in timed stages built on shared scene nodes. Complete_Chore marks the chore at once
// and applies the options in `how`, then queues ToolOut and ViewComplete as timed steps. ToolOut
// moves the tool off by the offset in the chore's row or hands over to the row's own exit, and
// ViewComplete queues the final burst and the coin pop-up. Chores that finish without
// Complete_Chore queue these same steps themselves, so each step checks its own conditions.
void Chores_Plinder::Complete_Chore(const Completion& how) {
  Mark_Complete();
  if (how.write_label) Percent_Label->setString("100%");
  if (how.sparkle) ToolEnd(*how.sparkle);
  if (how.tool) {
    how.tool->setTag(how.done_tag);
    kit::flyHome(how.tool, {.home = Tool_Home_Pos, .ease = kit::Ease::None, .sound = nullptr});
  }
  if (how.stop_sound) kit::Loop_Sounds::stop(Rub_Sound_Id);
  if (how.panel_go) Progress_Go();
  // ToolOut moves nothing unless this is 1, so it is set before the steps are queued.
  Tool_Out_Flag = 1;
  kit::runTimedSteps(this, {{0.6f, [this] { ToolOut(0); }}, {1.0f, [this] { ViewComplete(0); }}});
}

void Chores_Plinder::ToolEnd(Vec2 point) {
  // Each call makes a new burst; the earlier ones end by themselves.
  Last_Sparkle = ParticleSystem::create("toolParticle_5.plist");
  Last_Sparkle->setPosition(point);
  Last_Sparkle->setScale(1);
  addChild(Last_Sparkle, 10);
  appreciate_sound(0);
  kit::playOnce("NB_Full_Screen1.mp3");
}

// The remainder picks the voice: a draw of 20 gives 20 % 9 = 2, which plays
// appreciation_sound_4.mp3.
void Chores_Plinder::appreciate_sound(float) {
  // Nine voices; there is no 3.
  static constexpr const char* kVoices[] = {
      "appreciation_sound_1.mp3", "appreciation_sound_2.mp3", "appreciation_sound_4.mp3",
      "appreciation_sound_5.mp3", "appreciation_sound_6.mp3", "appreciation_sound_7.mp3",
      "appreciation_sound_8.mp3", "appreciation_sound_9.mp3", "appreciation_sound_10.mp3",
  };
  kit::playOnce(kVoices[randomU32() % std::size(kVoices)]);
}

// The bar and label keep their final values for 0.2 s more, so a test for 100 percent still passes
// during that time.
void Chores_Plinder::Progress_Go() {
  ProgressSprite* bar = Progress_Bar;
  Label* label = Percent_Label;
  Progress_Back->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([bar, label] {
                                              bar->setPercentage(0);
                                              label->setString("0%");
                                            }),
                                            Hide::create()));
}

void Chores_Plinder::ToolOut(float) {
  kit::playOnce("ToolCome.mp3");
  if (Tool_Out_Flag != 1) return;
  const plinder::Plinder_Chore* row = plinder::rowOf(whichChores);
  if (row && row->exits) return (this->*row->exits)();
  // A zero offset means the tool stays where it is.
  if (!row || row->out == Vec2{}) return;
  if (Sprite* tool = row->out_in_use ? P(row->chore).tool_use : P(row->chore).tool)
    tool->runAction(EaseBackInOut::create(MoveBy::create(1.0f, row->out)));
}

void Chores_Plinder::ViewComplete(float) {
  // The global is tested here and again at 3.4 s, because the panel may be gone by then.
  if (coin_Chores_Plinder_Class) coin_Chores_Plinder_Class->ViewCompleteText();
  kit::runTimedSteps(this, {{2.0f,
                             [this] {
                               End_Particle->resetSystem();
                               kit::playOnce("NB_Full_Screen.mp3");
                               kit::playOnce("cheer.mp3");
                             }},
                            {3.4f, [] {
                               if (coin_Chores_Plinder_Class) coin_Chores_Plinder_Class->CoinPopupOpen();
                             }}});
}

void Chores_Plinder::Coin_Pl(Vec2 point) {
  Coin_Pl_Particle = ParticleSystem::create("coin_plinder_pl.plist");
  Coin_Pl_Particle->setPosition(point);
  Coin_Pl_Particle->setScaleX(1);
  Coin_Pl_Particle->setScaleY(0.8f);
  addChild(Coin_Pl_Particle, 1000);
  Coin_Pl_Particle->setDuration(0.5f);
}
