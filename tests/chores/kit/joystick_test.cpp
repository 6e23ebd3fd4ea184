// The joystick: inside the ring the knob follows the finger and steers by its offset over the gearing, cut toward
// zero on both sides of the centre; on or beyond the ring nothing moves; the reach comes from the base picture's
// own width, whatever its scale.
#include <optional>

#include "chores/kit/joystick.h"
#include "tests/chores/kit/kit_fixture.h"

namespace {

using eng::Vec2;
using KitJoystickTest = KitTest;

struct Steer_Case {
  Vec2 finger;
  std::optional<kit::Stick_Offset> offset;  // none: the move is beyond the ring
  Vec2 travel;
};

TEST_F(KitJoystickTest, AMoveInsideTheRingPutsTheKnobThereAndSteersByTheOffsetOverFive) {
  // A 100-wide base: the ring's radius is 46.
  const kit::Joystick stick{.base = sprite({100, 100}), .knob = sprite({100, 100})};
  ASSERT_DOUBLE_EQ(kit::ringRadius(stick), 46.0);
  const Steer_Case cases[] = {
      {{100, 100}, kit::Stick_Offset{0, 0}, {0, 0}},
      {{104, 96}, kit::Stick_Offset{-4, 4}, {0, 0}},       // under five on an axis: nothing on it
      {{105, 91}, kit::Stick_Offset{-5, 9}, {1, -1}},
      {{92.1f, 107.9f}, kit::Stick_Offset{7, -7}, {-1, 1}},  // cut toward zero on either side of the centre
      {{140, 100}, kit::Stick_Offset{-40, 0}, {8, 0}},
      {{145.9f, 100}, kit::Stick_Offset{-45, 0}, {9, 0}},
      {{146, 100}, std::nullopt, {}},                      // on the ring
      {{100, 40}, std::nullopt, {}},
      {{300, 300}, std::nullopt, {}},
  };
  for (const Steer_Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "finger at " << c.finger.x << ", " << c.finger.y);
    stick.knob->setPosition({110, 110});
    kit::Stick_Offset offset{3, 3};
    std::optional<Vec2> travel;
    const bool steered = kit::steer(stick, c.finger, offset, [&](Vec2 t) { travel = t; });
    EXPECT_EQ(steered, c.offset.has_value());
    if (c.offset) {
      EXPECT_TRUE(near(stick.knob->position(), c.finger, 0.001f));
      EXPECT_EQ(offset, *c.offset);
      ASSERT_TRUE(travel);
      EXPECT_TRUE(near(*travel, c.travel, 0)) << travel->x << ", " << travel->y;
    } else {
      EXPECT_TRUE(near(stick.knob->position(), {110, 110}, 0));
      EXPECT_EQ(offset, (kit::Stick_Offset{3, 3}));
      EXPECT_FALSE(travel);
    }
  }
}

TEST_F(KitJoystickTest, TheReachComesFromTheBasePicturesOwnWidth) {
  eng::Sprite* base = sprite({100, 100});
  base->setScale(3);  // a scaled base keeps its reach
  kit::Joystick stick{.base = base, .knob = sprite({100, 100})};
  EXPECT_DOUBLE_EQ(kit::ringRadius(stick), 46.0);
  kit::Stick_Offset offset;
  EXPECT_FALSE(kit::steer(stick, {150, 100}, offset, nullptr));
  base->setContentSize({200, 50});
  EXPECT_DOUBLE_EQ(kit::ringRadius(stick), 92.0);
  EXPECT_TRUE(kit::steer(stick, {150, 100}, offset, nullptr));
  EXPECT_EQ(offset, (kit::Stick_Offset{-50, 0}));

  // Without a base the stick never steers; without a knob nothing can be taken.
  const kit::Joystick bare{.knob = sprite({100, 100})};
  EXPECT_EQ(kit::ringRadius(bare), 0.0);
  EXPECT_FALSE(kit::steer(bare, {100, 100}, offset, [](Vec2) { ADD_FAILURE(); }));
  EXPECT_FALSE(kit::grabsKnob({.base = base}, {100, 100}));
  EXPECT_FALSE(kit::steer({.base = base}, {100, 100}, offset, nullptr));
}

TEST_F(KitJoystickTest, TheKnobIsTakenWithinItsBoxAndGoesBackOnTheBase) {
  const kit::Joystick stick{.base = sprite({100, 100}), .knob = sprite({100, 100})};
  EXPECT_TRUE(kit::grabsKnob(stick, {140, 60}));
  EXPECT_FALSE(kit::grabsKnob(stick, {151, 100}));
  kit::Stick_Offset offset;
  ASSERT_TRUE(kit::steer(stick, {120, 80}, offset, nullptr));
  EXPECT_FALSE(kit::grabsKnob(stick, {60, 140}));  // the box went with the knob
  kit::centreKnob(stick);
  EXPECT_TRUE(near(stick.knob->position(), {100, 100}, 0));
}

}  // namespace
