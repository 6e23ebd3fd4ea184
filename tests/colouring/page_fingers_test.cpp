// What the child's fingers hold on the colouring page, wherever the picture stands and whether or not a banner
// squashes the page: the page's point between two pinching fingers stays between them, and one finger carries the
// page exactly as far as it goes. Where the picture meets its largest or smallest scale or an edge of its bounds,
// each row says what holds there.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/colouring/page_fixture.h"

namespace {

using eng::Vec2;

// The limit a gesture reaches: none, the largest scale, or an edge of the bounds at the view's edge.
enum class Limit { None, Largest, Edge };

struct Hold_Case {
  const char* name;
  float scale;   // the picture's scale at the start
  Vec2 offset;   // and its position (where the clamp lets it be)
  int fingers;   // 1: a drag; 2: a pinch
  Vec2 centre;   // the finger, or the point between the two, at the start
  float spread, spread_to;  // the two fingers' distance at the start and at the end
  Vec2 travel;   // the centre's way over the gesture
  int banner;    // pixels of a banner over the 1024 pixel frame; 0 for none
  Limit limit;
};

constexpr Hold_Case kCases[] = {
    {.name = "zoom in from the whole picture", .scale = 1, .offset = {384, 512}, .fingers = 2, .centre = {300, 640},
     .spread = 100, .spread_to = 180, .travel = {0, 0}, .banner = 0, .limit = Limit::None},
    {.name = "zoom in while the fingers wander", .scale = 1.4f, .offset = {420, 560}, .fingers = 2,
     .centre = {350, 520}, .spread = 120, .spread_to = 160, .travel = {30, -25}, .banner = 0, .limit = Limit::None},
    {.name = "zoom out off the middle", .scale = 1.9f, .offset = {384, 512}, .fingers = 2, .centre = {420, 500},
     .spread = 240, .spread_to = 180, .travel = {-15, 10}, .banner = 0, .limit = Limit::None},
    {.name = "two fingers pan without zooming", .scale = 1.5f, .offset = {380, 500}, .fingers = 2,
     .centre = {380, 500}, .spread = 150, .spread_to = 150, .travel = {50, 40}, .banner = 0, .limit = Limit::None},
    {.name = "pinch past the largest scale", .scale = 1.6f, .offset = {400, 520}, .fingers = 2,
     .centre = {390, 530}, .spread = 100, .spread_to = 300, .travel = {10, 5}, .banner = 0, .limit = Limit::Largest},
    {.name = "pinch below the smallest scale", .scale = 1.3f, .offset = {400, 540}, .fingers = 2,
     .centre = {400, 560}, .spread = 260, .spread_to = 100, .travel = {0, 0}, .banner = 0, .limit = Limit::Edge},
    {.name = "pinch that pulls the picture off its left edge", .scale = 1.5f, .offset = {560, 512}, .fingers = 2,
     .centre = {300, 512}, .spread = 150, .spread_to = 170, .travel = {80, 0}, .banner = 0, .limit = Limit::Edge},
    {.name = "drag about the middle", .scale = 1.5f, .offset = {384, 512}, .fingers = 1, .centre = {384, 512},
     .spread = 0, .spread_to = 0, .travel = {-70, 90}, .banner = 0, .limit = Limit::None},
    {.name = "drag at the largest scale", .scale = 2, .offset = {300, 700}, .fingers = 1, .centre = {200, 300},
     .spread = 0, .spread_to = 0, .travel = {120, -80}, .banner = 0, .limit = Limit::None},
    {.name = "drag past the bottom edge", .scale = 1.5f, .offset = {384, 300}, .fingers = 1, .centre = {384, 400},
     .spread = 0, .spread_to = 0, .travel = {40, -120}, .banner = 0, .limit = Limit::Edge},
    {.name = "drag at the whole picture", .scale = 1, .offset = {384, 512}, .fingers = 1, .centre = {384, 512},
     .spread = 0, .spread_to = 0, .travel = {60, 60}, .banner = 0, .limit = Limit::Edge},
    {.name = "zoom in under a banner", .scale = 1.2f, .offset = {384, 512}, .fingers = 2, .centre = {330, 560},
     .spread = 120, .spread_to = 190, .travel = {20, 30}, .banner = 150, .limit = Limit::None},
    {.name = "drag under a banner", .scale = 1.6f, .offset = {384, 512}, .fingers = 1, .centre = {400, 500},
     .spread = 0, .spread_to = 0, .travel = {-60, 100}, .banner = 150, .limit = Limit::None},
};

constexpr int kMoves = 10;
constexpr float kNear = 0.05f;  // design points

class PageFingersTest : public PageTest, public testing::WithParamInterface<Hold_Case> {
 protected:
  // Where the fingers are after `step` of the gesture's moves.
  static std::vector<std::pair<int, Vec2>> fingersAt(const Hold_Case& c, int step) {
    const float t = static_cast<float>(step) / kMoves;
    const Vec2 centre = c.centre + c.travel * t;
    if (c.fingers == 1) return {{0, centre}};
    const Vec2 half((c.spread + (c.spread_to - c.spread) * t) / 2, 0);
    return {{0, centre - half}, {1, centre + half}};
  }
  static Vec2 centreOf(const std::vector<std::pair<int, Vec2>>& fingers) {
    Vec2 sum;
    for (const auto& f : fingers) sum = sum + f.second;
    return sum * (1.0f / static_cast<float>(fingers.size()));
  }
  // The picture's lower-left and upper-right corners in the page's space, whose 768 x 1024 the view shows.
  std::pair<Vec2, Vec2> pictureCorners() const {
    const eng::Rect art = page_->Line_Art->boundingBox();
    const auto inPage = [&](Vec2 p) { return page_->convertToNodeSpace(page_->Pan_Layer->convertToWorldSpace(p)); };
    return {inPage({art.minX(), art.minY()}), inPage({art.maxX(), art.maxY()})};
  }
};

TEST_P(PageFingersTest, ThePagePointUnderTheFingersStaysUnderThem) {
  const Hold_Case& c = GetParam();
  if (c.banner > 0) {
    Device_Resosultion_Height = 1024;
    eng::host::DesktopHostSettings settings = host_.settings();
    settings.bannerHeight = std::to_string(c.banner);
    host_.setSettings(settings);
  }
  chores_tug_19_color& page = openAndEnter();
  ASSERT_EQ(page.scaleY() < 1.0f, c.banner > 0);
  PanZoomLayer& pan = *page.Pan_Layer;
  pan.setScale(c.scale);
  pan.setPosition(c.offset);

  std::vector<std::pair<int, Vec2>> fingers = fingersAt(c, 0);
  driver_.touches(eng::TouchPhase::Began, fingers);
  driver_.advance();
  const Vec2 held = pan.convertToNodeSpace(centreOf(fingers));  // the page's point the fingers hold
  const float startScale = pan.scale();
  bool reachedLargest = false, reachedEdge = false;
  for (int step = 1; step <= kMoves; ++step) {
    SCOPED_TRACE("move " + std::to_string(step));
    fingers = fingersAt(c, step);
    driver_.touches(eng::TouchPhase::Moved, fingers);
    driver_.advance();
    const Vec2 centre = centreOf(fingers), now = pan.convertToWorldSpace(held);
    const auto [low, high] = pictureCorners();
    // The picture covers the whole view at every move.
    EXPECT_LE(low.x, kNear);
    EXPECT_LE(low.y, kNear);
    EXPECT_GE(high.x, 768 - kNear);
    EXPECT_GE(high.y, 1024 - kNear);
    // Along each axis the held point is under the fingers, unless the picture's edge stands at the view's there.
    const bool edgeX = std::fabs(low.x) < kNear || std::fabs(high.x - 768) < kNear;
    const bool edgeY = std::fabs(low.y) < kNear || std::fabs(high.y - 1024) < kNear;
    if (!edgeX) {
      EXPECT_NEAR(now.x, centre.x, kNear);
    }
    if (!edgeY) {
      EXPECT_NEAR(now.y, centre.y, kNear);
    }
    reachedEdge = reachedEdge || edgeX || edgeY;
    // The picture grows as the fingers part, between its smallest and largest scale.
    if (c.fingers == 2) {
      const float wanted = startScale * (fingers[1].second - fingers[0].second).length() / c.spread;
      EXPECT_NEAR(pan.scale(), std::clamp(wanted, pan.GetMinScale(), pan.GetMaxScale()), 1e-4f);
      reachedLargest = reachedLargest || wanted > pan.GetMaxScale();
    } else {
      EXPECT_FLOAT_EQ(pan.scale(), startScale);
    }
  }
  driver_.touches(eng::TouchPhase::Ended, fingers);
  driver_.advance();
  EXPECT_EQ(reachedLargest, c.limit == Limit::Largest);
  EXPECT_EQ(reachedEdge, c.limit == Limit::Edge);
  EXPECT_EQ(partsCount, 0);
}

void PrintTo(const Hold_Case& c, std::ostream* out) { *out << c.name; }

INSTANTIATE_TEST_SUITE_P(Gestures, PageFingersTest, testing::ValuesIn(kCases));

}  // namespace
