// Markers counted by their scale: once each, all under the probe in one pass, invisible ones too, and a marker
// whose scale a chore has already changed never counts.
#include <vector>

#include "chores/kit/scale_markers.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using KitScaleMarkerTest = KitTest;

TEST_F(KitScaleMarkerTest, CountsEveryMarkerAtScaleOneUnderTheProbeOnce) {
  std::vector<eng::Sprite*> markers;
  for (int k = 0; k < 4; ++k) {
    markers.push_back(sprite({100.0f + 10 * k, 100}));
    markers.back()->setVisible(false);
  }
  markers.push_back(sprite({600, 600}));
  markers[3]->setScale(0.95f);  // not exactly 1: never counts
  std::vector<int> counted;
  auto pass = [&](float taken, int stopAt) {
    return kit::countScaledMarkers(markers, *layer_, {90, 90, 60, 20}, taken, [&, stopAt](int k) {
      counted.push_back(k);
      return k == stopAt;
    });
  };
  EXPECT_EQ(pass(0.2f, 1), 2);
  EXPECT_EQ(counted, (std::vector{0, 1}));
  EXPECT_EQ(markers[0]->scale(), 0.2f);
  EXPECT_EQ(pass(0.9f, -1), 1);
  EXPECT_EQ(pass(0.9f, -1), 0);
  EXPECT_EQ(counted, (std::vector{0, 1, 2}));
  EXPECT_EQ(markers[2]->scale(), 0.9f);
  EXPECT_EQ(markers[4]->scale(), 1.0f);
  EXPECT_FALSE(markers[0]->isVisible());
}

TEST_F(KitScaleMarkerTest, SpotsAtScaleZeroCountWhenTheProbeCoversTheirPointAndGrowIn) {
  std::vector<eng::Sprite*> spots{sprite({100, 100}), sprite({150, 100}), sprite({300, 100})};
  for (eng::Sprite* s : spots) s->setScale(0);
  const eng::Rect probe{100, 50, 50, 100};  // its edges touch the first two points
  EXPECT_EQ(kit::countScaledMarkers(spots, *layer_, probe, 1.0f, nullptr, 0.0f), 2);
  EXPECT_EQ(spots[0]->scale(), 1.0f);
  EXPECT_EQ(spots[2]->scale(), 0.0f);
  EXPECT_EQ(kit::countScaledMarkers(spots, *layer_, probe, 1.0f, nullptr, 0.0f), 0);
}

}  // namespace
