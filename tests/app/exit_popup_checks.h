// Where a finger lands to open the exit pop-up (the coin panel's location button) and on its buttons, in design
// units; the check that nothing of a pop-up that has gone stays behind; and what the host shows of the
// advertisements, as its calls left them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/geometry.h"
#include "engine/director/director.h"
#include "engine/host/desktop_host.h"
#include "game/globals.h"

namespace exit_popup_points {

inline constexpr eng::Vec2 kLevel{74, 964};
inline constexpr eng::Vec2 kYes{132, 250};
inline constexpr eng::Vec2 kNo{387, 250};
inline constexpr eng::Vec2 kMore{636, 250};

}  // namespace exit_popup_points

// No pop-up is open: open_check is 0, the scene manager runs and no sound stands paused.
inline void ExpectNoPopupsPauseLeft() {
  EXPECT_EQ(open_check, 0);
  EXPECT_FALSE(eng::Director::instance().isPaused());
  for (int id : eng::AudioEngine::instance().liveIds())
    EXPECT_NE(eng::AudioEngine::instance().state(id), eng::AudioState::kPaused) << "sound " << id;
}

struct Ads_Shown {
  std::string banner;     // "bannerAdTop", "bannerAdBottom" or "hideBanner"
  std::vector<int> icon;  // the frame rectangle of the last showIconAd; an empty one hides it
  std::string rectangle;  // "showRectangleBanner" or "rectangleBannerHide"
  bool operator==(const Ads_Shown&) const = default;
};

inline void PrintTo(const Ads_Shown& a, std::ostream* os) {
  *os << "banner " << a.banner << ", icon";
  for (int v : a.icon) *os << " " << v;
  *os << ", rectangle " << a.rectangle;
}

// The empty box that hides the icon advertisement, in frame pixels.
inline const std::vector<int> kNoIconAd{0, 1024, 0, 0};

// As each screen's set-up asks (with an icon loaded): a chore its top banner and no icon, the decoration screen and
// the location chooser no banner and the icon in the box about (205, 948); no rectangle.
inline const Ads_Shown kChoreAds{"bannerAdTop", kNoIconAd, "rectangleBannerHide"};
inline const Ads_Shown kDecorationAds{"hideBanner", {155, 26, 100, 100}, "rectangleBannerHide"};
inline const Ads_Shown kChooserAds = kDecorationAds;

// The last call of each advertisement among the host's calls.
inline Ads_Shown AdsShown(const std::vector<eng::host::HostCall>& calls) {
  Ads_Shown shown;
  for (const eng::host::HostCall& call : calls) {
    const std::string& m = call.method;
    if (m == "bannerAdTop" || m == "bannerAdBottom" || m == "hideBanner") shown.banner = m;
    if (m == "showIconAd") shown.icon = call.args;
    if (m == "showRectangleBanner" || m == "rectangleBannerHide") shown.rectangle = m;
  }
  return shown;
}
