// The dog wash (process 2): the soap is rubbed over the dog with the shower riding above it; bubbles show where
// the soap passes and 20 hidden markers count 5 % each. The shower sound plays while the soap is held, the rubbing
// sound from the first counted marker of a grab. The 20th marker ends it: the dust fades, every bubble shows, both
// tools go home and leave, and the panel goes up.
// Relies on the kit's scratch move step, loop sounds, progress and tool travel, and the frame's pick-up, flight home
// and completion.
#include <iterator>

#include "chores/kit/completion.h"
#include "chores/kit/layout.h"
#include "chores/kit/progress_panel.h"
#include "chores/kit/scratch_row.h"
#include "chores/kit/sound_throttle.h"
#include "chores/kit/sounds.h"
#include "chores/kit/tool_travel.h"
#include "chores/zestrel/zestrel.h"
#include "chores/zestrel/zestrel_stages.h"
#include "engine/actions/actions.h"
#include "services/hand_indication.h"

using namespace eng;
using namespace zestrel_stage;

namespace {

constexpr Vec2 kBubblePlaces[] = {
    {327.599213f, 731.943604f}, {380.399139f, 757.182983f}, {440.399139f, 774.309814f}, {502.799133f, 770.704163f},
    {556.799072f, 754.47876f}, {608.399048f, 726.535095f}, {638.399048f, 698.591492f}, {607.199036f, 653.521118f},
    {566.399048f, 690.478821f}, {460.799133f, 721.126709f}, {339.599213f, 676.056274f}, {401.999146f, 663.436584f},
    {463.199158f, 670.647827f}, {523.199158f, 649.014038f}, {518.399109f, 594.929504f}, {464.399139f, 612.056274f},
    {401.999146f, 612.957703f}, {385.199188f, 561.577454f}, {442.799164f, 560.676086f}, {501.599091f, 546.25354f},
    {532.799072f, 504.788757f}, {477.599091f, 498.478882f}, {416.399139f, 500.281708f}, {361.199188f, 504.788757f},
    {310.799225f, 484.056396f}, {370.799194f, 462.422577f}, {423.599152f, 446.197235f}, {488.399109f, 446.197235f},
    {545.999023f, 446.197235f}, {541.199097f, 386.704315f}, {477.599091f, 386.704315f}, {429.599121f, 403.831055f},
    {369.599182f, 404.732483f}, {308.3992f, 429.070496f}, {250.79924f, 420.056396f}, {299.999207f, 382.197296f},
    {343.199188f, 351.549408f}, {405.599152f, 348.845184f}, {466.799164f, 343.436768f}, {521.999084f, 343.436768f},
    {529.199097f, 305.577545f}, {541.199097f, 271.324036f}, {565.199097f, 229.859283f}, {603.59906f, 222.648026f},
    {382.799194f, 301.971893f}, {392.39917f, 256.901581f}, {398.39917f, 206.422699f}, {429.599121f, 187.493149f},
    {220.799255f, 365.971893f}, {269.999237f, 329.915588f}, {319.199219f, 301.971893f}, {181.19928f, 326.309998f},
    {235.199265f, 292.957886f}, {283.199249f, 266.817017f}, {333.599213f, 253.295929f}, {326.39917f, 204.619843f},
    {269.999237f, 184.78894f}, {241.199249f, 236.169159f}, {209.999268f, 197.408615f}, {179.999298f, 238.873367f},
    {171.599274f, 288.450806f}, {137.999298f, 240.676239f}, {89.999329f, 246.084671f},
};
// Ties the table to kBubbles: the builder reads entry i - 1 for bubbles 1 to kBubbles, so a
// shorter table would be read past its end.
static_assert(std::size(kBubblePlaces) == Zestrel::kBubbles);

// Offsets from the finger, not from the soap's start; Dog_Move adds them on each move so the
// shower and its water keep their distance from the soap.
constexpr Vec2 kShowerOffset{130, 150}, kWaterOffset{110, 180};
// The spot where the soap stands after its arrival: it is built at x 1608.4 and slides by -1000,
// giving 608.4. Change the soap's start and this has to follow.
constexpr Vec2 kFoamRest{608.399048f, 82.028427f};
constexpr Vec2 kWaterRest{705.598999f, 275.831116f};
// Used at completion only; a plain release takes the water back to kWaterRest, ready for the next
// grab.
constexpr Vec2 kWaterGone{643.199036f, 237.971954f};
constexpr Vec2 kAway{1000, 0}, kUp{0, 1000};
constexpr double kShare = 5;
constexpr int kBar = 1;

// Hides the particles at once and moves them unseen, so no trail shows on the way. The node stays
// in the scene and Dog_Pick_Up only has to make it visible again.
void particleTo(ParticleSystem* p, Vec2 to, float seconds) {
  p->setVisible(false);
  p->runAction(kit::eased(MoveTo::create(seconds, to), kit::Ease::Back_In_Out));
}

}  // namespace

// Runs for process 2 only, and Background must already exist because its picture is replaced here.
// The dust and the bubbles share z 0 with the tools, so init calls this before Build_Dog_Tools to
// add the tools after them.
void Zestrel::Build_Dog_Pictures(int k) {
  if (k != 2) return;
  Background->setPicture("dog_cleaning_bgdczes.png");
  Dog_Dust_P47 = kit::sprite("dog_dustdczes.png", {357.599213f, 475.943695f});
  addChild(Dog_Dust_P47, 0);
  // Bubbles count from 1 and entry 0 is not filled here. Each one starts hidden and off to the
  // side until the second loop places it.
  for (int i = 1; i <= kBubbles; ++i) {
    Sprite* bubble = kit::sprite("bubblesdczes.png", {1200, 2000});
    bubble->setVisible(false);
    // The pulse runs while the bubble is still hidden, so the bounding box that Dog_Move tests
    // also swells and shrinks by up to 10 % over each second.
    bubble->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f))));
    addChild(bubble, 0);
    Bubbles_P47[i] = bubble;
  }
  for (int i = 1; i <= kBubbles; ++i) Bubbles_P47[i]->setPosition(kBubblePlaces[i - 1]);
}

// Both tools are built 1000 to the right of their resting places, since the arrival slides them in
// by -1000. The foam and water are not in that slide, so they are built hidden at their rest
// points.
void Zestrel::Build_Dog_Tools(int k) {
  if (k != 2) return;
  Shower_P47 = kit::sprite("Showerdczes.png", {1682.79895f, 212.73259f});
  // The shower's position now means a point near the top left of its picture, so kShowerOffset
  // places that point and not the centre.
  Shower_P47->setAnchorPoint({0.1f, 0.9f});
  addChild(Shower_P47, 0);
  Shower_Water_P47 = kit::particles("hand_spa_shower_Zestrel.plist", kWaterRest);
  Shower_Water_P47->setVisible(false);
  addChild(Shower_Water_P47, 0);
  Soap_Foam_P47 = kit::particles("soap_particles_bubble_Zestrel.plist", kFoamRest);
  Soap_Foam_P47->setVisible(false);
  addChild(Soap_Foam_P47, 0);
  Soap_P47 = kit::sprite("Soapdczes.png", {1608.399048f, 82.028427f});
  addChild(Soap_P47, 0);
}

// When Hold_Tool refuses the grab, no particles show and no loop starts. The shower goes along as
// the second tool.
void Zestrel::Dog_Pick_Up(int k) {
  if (!Hold_Tool(k, Soap_P47, kHeldP47, Shower_P47)) return;
  Soap_Foam_P47->setVisible(true);
  Shower_Water_P47->setVisible(true);
  Loops.start(Shower_Sound_Id_P47, "CR_Shower.mp3");
  // Started paused so that a grab which touches no marker stays without rubbing; the marker
  // callback in Dog_Move resumes it.
  kit::startPausedLoop(Loops, Rub_Sound_Id_P47, "Gorvel_soap_rubbing.mp3");
}

// Places the tools and particles at the finger first, then lets the kit's scratch step test the
// probe and report back through the callbacks below.
void Zestrel::Dog_Move(int k) {
  Soap_P47->setPosition(Touch_Pos);
  Soap_Foam_P47->setPosition(Touch_Pos);
  Shower_P47->setPosition(Touch_Pos + kShowerOffset);
  Shower_Water_P47->setPosition(Touch_Pos + kWaterOffset);
  // The frame builds the shared probe at scale 3 by 6; without this reset the soap would reach far
  // more bubbles and markers than it covers.
  Tool_Probe->setScale(1);
  // No cover and no stencil: the bubbles the soap passes show in place of a stroke.
  static const kit::Scratch_Row<Zestrel> kRow{
      .markers = [](const Zestrel& z) { return kit::oneBased(z.Checkpoint_Markers_P47); }, .share = kShare};
  // The row holds what never changes, the markers and their share; the call passes this move's
  // touch points and the state. Bubbles and progress are separate: contact shows bubbles without
  // counting, while markers drive the percentage.
  kit::scratchMove(*this, kRow,
                   {.touch = Touch_Pos, .previous = Prev_Touch_Pos, .current = Cur_Touch_Pos, .probe = Tool_Probe,
                    .done = Done_Count_P47,
                    .contact = [this] {
                      const Rect probe = Tool_Probe->boundingBox();
                      // Bubbles already showing are skipped and are not hidden again, so going
                      // over the same spot changes nothing.
                      for (Sprite* bubble : kit::oneBased(Bubbles_P47))
                        if (!bubble->isVisible() && probe.intersectsRect(bubble->boundingBox()))
                          bubble->setVisible(true);
                    },
                    .progress = [this](double share) { kit::addProgress(Progress_Bar[kBar], Percent_Label, share); },
                    .marker = [this](Sprite*) { kit::resumeLoop(Rub_Sound_Id_P47); },
                    .complete = [this, k] { Dog_Complete(k); }});
}

// Called from inside the move step, while the soap is still held, so it has to end the grab
// itself: tools, particles and loops.
void Zestrel::Dog_Complete(int k) {
  Chore_Complete = true;
  // Label and bar are set to the full value outright, so the end does not rest on the added
  // shares.
  Percent_Label->setString("100%");
  Progress_Bar[kBar]->setPercentage(100);
  // The markers can all be counted while some bubbles were never touched; this fills those gaps.
  for (Sprite* bubble : kit::oneBased(Bubbles_P47)) bubble->setVisible(true);
  hand().HideArrow2(1);
  Dog_Dust_P47->runAction(FadeOut::create(1.0f));
  // Two legs of 1 second: first home, then 1000 to the right. The second leg is relative, so it
  // needs the soap to be exactly home when it begins; the sound starts with that leg.
  Soap_P47->runAction(Sequence::create(
      kit::eased(MoveTo::create(1.0f, Tool_Home_Pos), kit::Ease::Back_In_Out),
      Spawn::create({kit::soundStep("MacroTool_Come.mp3"),
                     kit::eased(MoveBy::create(1.0f, kAway), kit::Ease::Back_In_Out)})));
  // Same timing as the soap but without a sound, so the slide is heard once.
  Shower_P47->runAction(
      Sequence::create(kit::eased(MoveTo::create(1.0f, Second_Tool_Home_Pos), kit::Ease::Back_In_Out),
                       kit::eased(MoveBy::create(1.0f, kAway), kit::Ease::Back_In_Out)));
  particleTo(Soap_Foam_P47, kFoamRest, 1.0f);
  particleTo(Shower_Water_P47, kWaterGone, 1.0f);
  // The exit row of process 2 is empty, so panel and bar leave from here. The bar is a child of
  // the scene, not of the panel, and needs its own move.
  Progress_Back->runAction(kit::eased(MoveBy::create(1.0f, kUp), kit::Ease::Back_In_Out));
  Progress_Bar[kBar]->runAction(kit::eased(MoveBy::create(1.0f, kUp), kit::Ease::Back_In_Out));
  kit::Loop_Sounds::stop(Rub_Sound_Id_P47);
  kit::Loop_Sounds::stop(Shower_Sound_Id_P47);
  kit::runTimedSteps(this, {{1.0f, [this] { Sparkle(); }}});
  // Timeline from completion: sparkle at 1 s, praise and label reset at 2 s, coin pop-up at 3 s,
  // busy flag cleared at 4.1 s. The panel has finished its 1 second rise before the label returns
  // to 0%.
  Praise_And_Popup(2.0f, true);
  setStage(k, kDoneP47);
  Request_Touch_Manage(4.1f);
}

// The soap goes back through the frame, which gets the waiting stage for the next grab; the shower
// flies to its own home silently. Progress and shown bubbles are left as they are.
void Zestrel::Dog_Release(int k) {
  Send_Tool_Home(k, Soap_P47, kWaitingP47);
  kit::flyHome(Shower_P47, {.home = Second_Tool_Home_Pos, .sound = nullptr});
  particleTo(Soap_Foam_P47, kFoamRest, 0.5f);
  particleTo(Shower_Water_P47, kWaterRest, 0.5f);
  // Both loops end here, and the next pick-up starts them again, the rubbing one paused.
  kit::Loop_Sounds::stop(Rub_Sound_Id_P47);
  kit::Loop_Sounds::stop(Shower_Sound_Id_P47);
}
