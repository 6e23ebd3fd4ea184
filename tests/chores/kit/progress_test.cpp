// The progress panel: how a share lands on the bar and the label under each rule, and the panel's slide in and
// out.
#include "chores/kit/progress_panel.h"

#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::Vec2;

class KitProgressTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    panel_ = kit::buildProgressPanel(layer_, {.at = {370, 1488}});
  }
  kit::Progress_Nodes panel_;
};

struct Share_Case {
  const char* name;
  double share;
  int times;
  kit::Progress_Rule rule;
  const char* label;
};

TEST_F(KitProgressTest, SharesLandOnTheBarAndTheLabelAsTheRuleSays) {
  const Share_Case cases[] = {
      // 31 shares of 3.22 stop short of full: the label never reads 100.
      {"short of full", 3.22, 31, {}, "99%"},
      {"clamped", 40, 3, {}, "100%"},
      {"cut toward zero", 42.7, 1, {}, "42%"},
      {"label before adding", 0.4048, 3, {.label = kit::Label_Moment::Before_Adding}, "0%"},
      {"label before adding, later", 20, 3, {.label = kit::Label_Moment::Before_Adding}, "40%"},
      {"float sum", 5, 20, {.sum = kit::Share_Sum::Float}, "100%"},
  };
  for (const Share_Case& c : cases) {
    panel_.bar->setPercentage(0);
    for (int i = 0; i < c.times; ++i) kit::addProgress(panel_.bar, panel_.label, c.share, c.rule);
    EXPECT_EQ(panel_.label->string(), c.label) << c.name;
  }
}

TEST_F(KitProgressTest, DoubleSumStoresEachStepBackAsTheBarsFloat) {
  // Three thirds of 0.41 summed in double precision land on the float nearest 0.41; summed as floats they
  // overshoot it by a unit of the last place, so a float sum fails here.
  const double third = 0.41 / 3;
  for (int i = 0; i < 3; ++i) kit::addProgress(panel_.bar, panel_.label, third);
  EXPECT_EQ(panel_.bar->percentage(), 0.41f);

  float asFloats = 0;
  for (int i = 0; i < 3; ++i) asFloats += static_cast<float>(third);
  ASSERT_NE(asFloats, 0.41f) << "the fixture no longer tells the two sums apart";
  panel_.bar->setPercentage(0);
  for (int i = 0; i < 3; ++i) kit::addProgress(panel_.bar, panel_.label, third, {.sum = kit::Share_Sum::Float});
  EXPECT_EQ(panel_.bar->percentage(), asFloats);
}

TEST_F(KitProgressTest, PanelComesOnceAndIsEmptiedWhenItGoes) {
  EXPECT_EQ(panel_.label->string(), "0%");
  EXPECT_EQ(panel_.bar->percentage(), 0);
  kit::panelCome(panel_, 0);
  driver_.advance(20);
  EXPECT_TRUE(near(panel_.back->position(), {370, 988}));
  // Already shown: a second pick-up does not move it again.
  kit::panelCome(panel_, 0);
  driver_.advance(20);
  EXPECT_TRUE(near(panel_.back->position(), {370, 988}));

  kit::addProgress(panel_.bar, panel_.label, 80);
  kit::panelGo(panel_, 0.5f);
  driver_.advance(25);
  EXPECT_EQ(panel_.label->string(), "80%");  // still on its way up
  driver_.advance(30);
  EXPECT_TRUE(near(panel_.back->position(), {370, 1488}));
  EXPECT_EQ(panel_.label->string(), "0%");
  EXPECT_EQ(panel_.bar->percentage(), 0);
  // Parked: going again does nothing.
  kit::panelGo(panel_, 0);
  driver_.advance(30);
  EXPECT_TRUE(near(panel_.back->position(), {370, 1488}));
}

TEST_F(KitProgressTest, PanelIsBuiltFromTheScenesLook) {
  const kit::Progress_Nodes other = kit::buildProgressPanel(
      layer_, {.back = "Back_Prosses_Prog_Morvask.png", .at = {358, 967}, .hidden = true, .label_at = {68, 250},
               .label_rotation = -90});
  EXPECT_FALSE(other.back->isVisible());
  EXPECT_EQ(other.back->position(), Vec2(358, 967));
  EXPECT_EQ(other.label->position(), Vec2(68, 250));
  EXPECT_EQ(other.label->rotation(), -90);
  EXPECT_EQ(other.bar->type(), eng::ProgressType::Bar);
  EXPECT_EQ(other.bar->midpoint(), Vec2(0, 1));
  EXPECT_EQ(other.bar->barChangeRate(), Vec2(1, 0));
  EXPECT_EQ(other.box->position(), Vec2(255, -15));
  EXPECT_EQ(other.label->color(), (eng::Color3B{152, 70, 66}));
}

}  // namespace
