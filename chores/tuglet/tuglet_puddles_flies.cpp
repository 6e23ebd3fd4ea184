// Chore 21: a mop rubbed over six puddles pushes each one towards the bottom right until the bar is full and they
// slide into the corner. Chore 22: a spray can chased onto three circling flies sprays each one away.
#include <cmath>
#include <iterator>
#include <type_traits>
#include <vector>

#include "game/globals.h"
#include "chores/kit/carry.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/tuglet/chores_tuglet.h"
#include "chores/tuglet/tuglet_rub.h"
#include "engine/actions/actions.h"
#include "engine/audio/audio_engine.h"

using namespace eng;

namespace {

constexpr Vec2 kPuddles_T21[] = {{613, 365}, {549, 224}, {174, 484}, {269, 696}, {570, 569}, {233, 309}};
static_assert(std::size(kPuddles_T21) + 1 == std::extent_v<decltype(chores_Tuglet::Puddles_T21)>);
constexpr Vec2 kMopHome_T21{497, 265};
constexpr Vec2 kMopHead_T21{60, -198};
constexpr Vec2 kCorner_T21{715, 59};
constexpr Vec2 kPush_T21{5, -5};
constexpr double kShare_T21 = 0.3921;
constexpr float kMopHold_T21 = 0.79f;

// A puddle pushed up to the right or bottom border no longer counts.
bool pushable(const Node* puddle) { return puddle->position().x < 750 && puddle->position().y > 30; }

// The probe is the mop's head; a puddle keeps its look and moves on with every step.
constexpr tuglet::Rub kMop_T21{
    .row = {.tool = &chores_Tuglet::Mop_T21, .probe = &chores_Tuglet::Tool_Probe, .probe_offset = kMopHead_T21,
            .targets = [](const chores_Tuglet& t) { return kit::oneBased(t.Puddles_T21); }, .fade = kit::kCountOnly,
            .share = kShare_T21, .open = [](const chores_Tuglet&, const Sprite* puddle) { return pushable(puddle); },
            // Pushes of successive hits run side by side and add up.
            .stepped = [](chores_Tuglet& t, int k) { t.Puddles_T21[k]->runAction(MoveBy::create(1.0f, kPush_T21)); }},
    .sound = "mop.mp3",
    .hold = kMopHold_T21};

struct Fly_Leg {
  Vec2 to;
  float seconds;
};
constexpr Fly_Leg kFlights_T22[3][4] = {
    {{{489, 682}, 4}, {{280, 679}, 2}, {{385, 572}, 2}, {{386, 463}, 4}},
    {{{386, 463}, 3}, {{280, 679}, 2}, {{489, 682}, 2}, {{385, 572}, 3}},
    {{{385, 572}, 1}, {{386, 463}, 2}, {{280, 679}, 2}, {{489, 682}, 1}},
};
constexpr Vec2 kSprayHome_T22{667, 141};
constexpr Vec2 kSprayHint_T22{386, 517};
constexpr float kShrink_T22 = 0.84f;
constexpr double kShare_T22 = 33.33;
constexpr float kLabelTick_T22 = 0.024f;

}  // namespace

void chores_Tuglet::Build_T21(int) {
  for (std::size_t k = 0; k < std::size(kPuddles_T21); ++k) {
    Puddles_T21[k + 1] = Add_Sprite(kit::numbered("water_0%d_tg.png", static_cast<int>(k) + 1), kPuddles_T21[k]);
  }
  Mop_T21 = Add_Sprite("water_mop_tg.png", kMopHome_T21);
}

void chores_Tuglet::Hint_T21(int) { TapEffect({683, 104}, 0, 1, tuglet::kForever, -140); }

void chores_Tuglet::Pick_Up_21(int) {
  Touch_On(Mop_T21, tuglet::kHeld);
}

void chores_Tuglet::choresCall_21(int) {
  kit::Rub_Frame frame = tuglet::rubFrame(*this, kMop_T21);
  // The finish runs once: later puddles of this move are not counted.
  frame.working = [this] { return Stage_T21 != tuglet::kDoneT21; };
  frame.stepped = [this, sound = frame.stepped](Sprite* puddle, int k) {
    sound(puddle, k);
    if (Progress_Bar->percentage() < 100) return;
    Stage_T21 = tuglet::kDoneT21;
    for (Sprite* p : kit::oneBased(Puddles_T21))
      p->runAction(Spawn::create(MoveTo::create(1.0f, kCorner_T21), ScaleTo::create(1.0f, 0)));
    toolEndParticle({710, 60});
    Fly_Home_Then_Go(Mop_T21, kMopHome_T21);
  };
  kit::rubMove(*this, kMop_T21.row, frame, Done_Count);
}

void chores_Tuglet::Release_21(int) { Send_Home(Mop_T21, kMopHome_T21, nullptr, /*rehint=*/false); }

void chores_Tuglet::Build_T22(int) {
  Spray_T22 = Add_Sprite("Germs_spray_tg.png", {660, 144});
  Spray_Particle_T22 = kit::particles("TV_Spray.plist", {-200, 100});
  Spray_Particle_T22->setVisible(false);
  addChild(Spray_Particle_T22, 0);
  Loops.start(Fly_Sound_Id, "fly.mp3");
  for (int k = 1; k <= 3; ++k) {
    Sprite* fly = kit::sprite("fly_anim_1_tg.png", {371, 539});
    addChild(fly, 0);
    fly->runAction(RepeatForever::create(Animate::create({"fly_anim_1_tg.png", "fly_anim_2_tg.png"}, 0.1f)));
    std::vector<Action*> legs;
    for (const Fly_Leg& leg : kFlights_T22[k - 1]) legs.push_back(MoveTo::create(leg.seconds, leg.to));
    fly->runAction(RepeatForever::create(Sequence::create(legs)));
    Flies_T22[k] = fly;
  }
}

void chores_Tuglet::Hint_T22(int) { OneWayMove(Spray_T22->position(), kSprayHint_T22, 0, 0, 1, tuglet::kForever); }

void chores_Tuglet::Pick_Up_22(int) {
  Touch_On(Spray_T22, tuglet::kHeld);
}

void chores_Tuglet::choresCall_22(int) {
  Spray_T22->setPosition(Touch_Pos);
  // A fly still at full size under the spray; a sprayed one shrinks away.
  const int k = kit::itemMeeting(kit::oneBased(Flies_T22), Spray_T22->boundingBox(),
                                 [](const Sprite& f) { return f.scale() == 1.0f; });
  if (k == 0) return;
  Sprite* fly = Flies_T22[k];
  Stage_T22 = tuglet::kBusyT22;
  ++Done_Count;
  const float p = Progress_Bar->percentage();
  Progress_Bar->runAction(ProgressTo::create(0.8f, static_cast<float>(p + kShare_T22)));
  // The label counts along the bar, one number every 0.024 s.
  const int from = static_cast<int>(p);
  const int to = static_cast<int>(std::floor(p + 33));
  for (int i = from; i <= to; ++i)
    runAction(Sequence::create(DelayTime::create(static_cast<float>(i - from) * kLabelTick_T22),
                               CallFunc::create([this, i] { kit::writePercent(Percent_Label, static_cast<float>(i)); })));
  kit::playOnce("cleaningSpray.mp3");
  fly->stopAllActions();
  Spray_Particle_T22->setVisible(true);
  Spray_T22->setPosition(fly->position() + Vec2{50, -100});
  Spray_Particle_T22->setPosition(Spray_T22->position() + Vec2{0, 87});
  fly->runAction(Sequence::create(ScaleTo::create(kShrink_T22, 0), CallFunc::create([this, fly] {
                                    kit::playOnce("germs_out_3.mp3");
                                    toolEndParticle(fly->position());
                                  })));
  // The can may be taken again before its own flight home: a release's flight then replaces that one.
  Spray_T22->runAction(Sequence::create(DelayTime::create(1.0f),
                                        CallFunc::create([this] { Spray_Particle_T22->setVisible(false); })));
  kit::runToolMotion(Spray_T22, Sequence::create(DelayTime::create(1.0f), MoveTo::create(0.5f, kSprayHome_T22)));
  const bool last = Done_Count > 2;
  if (last) Done_Count = 0;
  runAction(Sequence::create(DelayTime::create(kShrink_T22), CallFunc::create([this, last] {
                               if (!last) {
                                 Stage_T22 = tuglet::kWaiting;
                                 return;
                               }
                               kit::Loop_Sounds::stop(Fly_Sound_Id);
                               AudioEngine::instance().stopAll();
                               toolGo(static_cast<float>(whichChores));
                             })));
}

void chores_Tuglet::Release_22(int) { Send_Home(Spray_T22, kSprayHome_T22, nullptr); }
