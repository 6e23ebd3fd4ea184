// The dog wash (chore 47): the gesture of the playthrough table, with an early release half way.
#include "chores/kit/layout.h"
#include "engine/scene/label.h"
#include "tests/chores/zestrel/playthrough.h"

using eng::AudioState;
using eng::Vec2;

namespace {

constexpr Vec2 kSoapHome{608.399048f, 82.028427f};
constexpr Vec2 kShowerHome{682.79895f, 212.73259f};

// The soap onto each marker still fresh, in order, until `until` have counted or the wash is done; returns the
// label before the last move.
std::string washMarkers(ZestrelPlaythrough& t, Zestrel& z, int until) {
  std::string before = z.Percent_Label->string();
  for (eng::Sprite* marker : kit::oneBased(z.Checkpoint_Markers_P47)) {
    if (z.Done_Count_P47 >= until || z.stageOf(2) != 1) break;
    if (marker->opacity() != 255) continue;
    before = z.Percent_Label->string();
    t.move(marker->position());
  }
  return before;
}

int bubblesShown(const Zestrel& z) {
  int n = 0;
  for (const eng::Sprite* b : kit::oneBased(z.Bubbles_P47)) n += b->isVisible();
  return n;
}

}  // namespace

void Play_Dog(ZestrelPlaythrough& t, Zestrel& z, Zestrel_Played& played) {
  played.tools = {z.Soap_P47, z.Shower_P47, z.Progress_Back, z.Progress_Bar[1], z.Dog_Dust_P47};
  t.at(1.05);
  EXPECT_EQ(z.stageOf(2), 0);
  EXPECT_TRUE(near(z.Soap_P47->position(), kSoapHome));
  EXPECT_TRUE(near(z.Shower_P47->position(), kShowerHome));
  t.at(1.35);
  ASSERT_EQ(z.Busy_Flag, 0);

  // The shower head alone picks nothing up.
  t.press(z.Shower_P47->position() + Vec2{40, -40});
  t.lift(z.Shower_P47->position() + Vec2{40, -40});
  EXPECT_EQ(z.stageOf(2), 0);
  EXPECT_EQ(z.Busy_Flag, 0);

  // The soap: the shower plays at once, the rubbing waits for the first marker.
  t.press(kSoapHome);
  ASSERT_EQ(z.stageOf(2), 1);
  const int shower = t.lastIdOf("CR_Shower.mp3"), rub = t.lastIdOf("Gorvel_soap_rubbing.mp3");
  EXPECT_EQ(t.soundState(shower), AudioState::kPlaying);
  EXPECT_EQ(t.soundState(rub), AudioState::kPaused);
  t.move({700, 950});
  EXPECT_EQ(t.soundState(rub), AudioState::kPaused);
  EXPECT_TRUE(near(z.Shower_P47->position(), Vec2{830, 1100}));
  washMarkers(t, z, 10);
  EXPECT_EQ(t.soundState(rub), AudioState::kPlaying);
  const int half = z.Done_Count_P47, bubbles = bubblesShown(z);
  EXPECT_GT(bubbles, 0);
  EXPECT_EQ(z.Percent_Label->string(), std::to_string(half * 5) + "%");

  // Let go: both loops stop, both tools go home, the work stays.
  t.lift({300, 400});
  EXPECT_EQ(z.stageOf(2), 0);
  EXPECT_EQ(t.soundState(shower), AudioState::kEnded);
  EXPECT_EQ(t.soundState(rub), AudioState::kEnded);
  t.frames(31);
  EXPECT_TRUE(near(z.Soap_P47->position(), kSoapHome));
  EXPECT_TRUE(near(z.Shower_P47->position(), kShowerHome));
  t.frames(6);
  ASSERT_EQ(z.Busy_Flag, 0);
  EXPECT_EQ(bubblesShown(z), bubbles);

  t.press(kSoapHome);
  ASSERT_EQ(z.stageOf(2), 1);
  EXPECT_EQ(z.Done_Count_P47, half);
  const int shower2 = t.lastIdOf("CR_Shower.mp3"), rub2 = t.lastIdOf("Gorvel_soap_rubbing.mp3");
  played.label_before = washMarkers(t, z, 20);
  ASSERT_EQ(z.stageOf(2), 2);
  played.completed = t.frame() - 1;
  played.label_done = z.Percent_Label->string();
  EXPECT_EQ(bubblesShown(z), Zestrel::kBubbles) << "every bubble shows at the end";
  EXPECT_EQ(t.soundState(shower2), AudioState::kEnded);
  EXPECT_EQ(t.soundState(rub2), AudioState::kEnded);
  t.frames(62);
  EXPECT_EQ(z.Dog_Dust_P47->opacity(), 0);
}

void After_Dog(ZestrelPlaythrough& t, Zestrel& z) {
  // Both tools went home and then off the screen, and the panel went up.
  EXPECT_TRUE(near(z.Soap_P47->position(), kSoapHome + Vec2{1000, 0}));
  EXPECT_TRUE(near(z.Shower_P47->position(), kShowerHome + Vec2{1000, 0}));
  EXPECT_TRUE(near(z.Progress_Back->position(), {369, 1970}));
  t.press(kSoapHome);  // where the soap rested; it is off the screen now
  t.move({300, 400});
  t.lift({300, 400});
}
