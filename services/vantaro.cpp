#include "services/vantaro.h"

#include <climits>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/director/view.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "engine/host/reward_events.h"

VantaroRewardListener* vantaroRewardListener = nullptr;

namespace {

using eng::host::RewardEvent;

constexpr const char* kTextAnswer = "()Ljava/lang/String;";

Ads_Asked asked;  // by the whole game, pop-ups included

void askBanner(Ads_Asked::Banner banner) {
  asked.banner = banner;
  ++asked.banner_asks;
}

void callAdsBridge(const char* method, const char* signature = "()V", const std::vector<int>& args = {}) {
  eng::host::callStaticVoid(eng::host::kAdsBridgeClass, method, signature, args);
}

bool answersYes(const char* method) {
  return eng::host::callStaticString(eng::host::kAdsBridgeClass, method, kTextAnswer) == "YES";
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What `stream >> int` leaves in the int: leading blanks skipped, an optional sign, the digits up to the first
// other character, saturated at the int limits; 0 when no digit follows.
int readLeadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return 0;
  long long magnitude = 0;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude >= limit) return negative ? INT_MIN : INT_MAX;
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// Truncation toward zero, kept inside the int range so that a wild design box cannot overflow the conversion.
int truncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

bool deliverToListener(RewardEvent event) {
  // Read at delivery: whoever is registered when the frame loop runs the event receives it.
  VantaroRewardListener* listener = vantaroRewardListener;
  if (!listener) return false;
  switch (event) {
    case RewardEvent::Loaded: listener->onRewardAdLoaded(); break;
    case RewardEvent::FailedToLoad: listener->onRewardAdFailedToLoad(); break;
    case RewardEvent::Earned: listener->onUserEarnedReward(); break;
  }
  return true;
}

// Reward events (from our native callbacks or the desktop host) reach the registered listener on the frame loop.
void routeRewardEvents() { eng::host::setRewardHandler(&deliverToListener); }

void postFromHost(RewardEvent event) {
  routeRewardEvents();
  eng::host::postRewardEvent(event);
}

}  // namespace

bool Owed_Videos::settle(const char* tag) {
  if (owed_ <= 0) {
    eng::logf(tag, "a reward with no video on offer changes nothing");
    return false;
  }
  --owed_;
  return true;
}

VantaroRewardListener::~VantaroRewardListener() {
  if (vantaroRewardListener == this) vantaroRewardListener = nullptr;
}

bool Vantaro::isIconADLoaded() { return answersYes("isIconLoaded"); }

bool Vantaro::isOverlayADLoaded() { return answersYes("isAlertLoaded"); }

int Vantaro::getBannerHeight() {
  return readLeadingInt(eng::host::callStaticString(eng::host::kAdsBridgeClass, "bannerHeight", kTextAnswer));
}

std::string Vantaro::Show_Level_No(int n) {
  return eng::host::callStaticString(eng::host::kMainActivityClass, "Show_Level_call", "(I)Ljava/lang/String;", {n});
}

void Vantaro::ShowOverlayAD() { callAdsBridge("ShowAlertAD"); }
void Vantaro::showMoreApps() { callAdsBridge("moreApps"); }
void Vantaro::showRewardAds() { callAdsBridge("RewardVideoAD"); }
void Vantaro::showBannerAdsTop() {
  askBanner(Ads_Asked::Banner::Top);
  callAdsBridge("bannerAdTop");
}
void Vantaro::showBannerAdsBottom() {
  askBanner(Ads_Asked::Banner::Bottom);
  callAdsBridge("bannerAdBottom");
}
void Vantaro::hideBannerAds() {
  askBanner(Ads_Asked::Banner::Hidden);
  callAdsBridge("hideBanner");
}
void Vantaro::showInterstitialAds() { callAdsBridge("interstitialAd"); }
void Vantaro::showRectangleBanner(rectangleBannerPostion p) { callAdsBridge("showRectangleBanner", "(I)V", {p}); }
void Vantaro::hideRectangleBanner() { callAdsBridge("rectangleBannerHide"); }

void Vantaro::showIconAd(float x, float y, float w, float h) {
  asked.icon_x = x;
  asked.icon_y = y;
  asked.icon_w = w;
  asked.icon_h = h;
  ++asked.icon_asks;
  const eng::View& view = eng::View::instance();
  const eng::Size frame = view.frameSize();
  const eng::Size design = view.designResolutionSize();
  const double sx = view.scaleX();
  const double sy = view.scaleY();
  // Design space has y up from the bottom; the host measures its top edge down from the top of the frame.
  const double left = frame.width / 2.0 + (double{x} - w / 2.0 - design.width / 2.0) * sx;
  const double top = frame.height / 2.0 - (double{y} + h / 2.0 - design.height / 2.0) * sy;
  callAdsBridge("showIconAd", "(IIII)V",
                {truncateToInt(left), truncateToInt(top), truncateToInt(w * sx), truncateToInt(h * sy)});
}

// The host takes an empty rectangle as "hide".
void Vantaro::hideIconAd() { showIconAd(0, 0, 0, 0); }

Ads_Asked Vantaro::adsAsked() { return asked; }

void Vantaro::putBack(const Ads_Asked& before, const Ads_Asked& hidden) {
  const Ads_Asked now = asked;
  if (now.banner_asks == hidden.banner_asks && before.banner != hidden.banner) {
    switch (before.banner) {
      case Ads_Asked::Banner::Top: showBannerAdsTop(); break;
      case Ads_Asked::Banner::Bottom: showBannerAdsBottom(); break;
      case Ads_Asked::Banner::Hidden:
      case Ads_Asked::Banner::Unasked: break;  // the hider left it hidden
    }
  }
  const bool iconWasShown = before.icon_asks > 0 && before.icon_w > 0 && before.icon_h > 0;
  if (now.icon_asks == hidden.icon_asks && iconWasShown)
    showIconAd(before.icon_x, before.icon_y, before.icon_w, before.icon_h);
}

void Vantaro::forgetAdsAsked() { asked = {}; }

void Vantaro::setVantaroRewardListener(VantaroRewardListener* listener) {
  routeRewardEvents();
  vantaroRewardListener = listener;
}

void Vantaro::removeVantaroRewardListener() { vantaroRewardListener = nullptr; }

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnRewardADLoaded(JNIEnv*, jclass) {
  postFromHost(RewardEvent::Loaded);
}

JNIEXPORT void JNICALL Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnRewardAdFailedToLoad(JNIEnv*, jclass) {
  postFromHost(RewardEvent::FailedToLoad);
}

JNIEXPORT void JNICALL Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(JNIEnv*, jclass) {
  postFromHost(RewardEvent::Earned);
}

}  // extern "C"
