// The ads bridge: static calls into the Java host's ads-bridge and main-activity classes, and the one registered
// receiver of the rewarded video's events, which the host's three native callbacks feed through the frame loop.
// Relies on the engine's host bridge (engine/host) and its view (frame and design size).
#pragma once

#include <jni.h>

#include <string>

// The receiver of a rewarded video's events, implemented by the screens that offer a video. Events always reach
// it on the frame loop.
class VantaroRewardListener {
 public:
  virtual void onRewardAdLoaded() = 0;
  virtual void onRewardAdFailedToLoad() = 0;
  virtual void onUserEarnedReward() = 0;

 protected:
  VantaroRewardListener() = default;
  VantaroRewardListener(const VantaroRewardListener&) = default;
  VantaroRewardListener& operator=(const VantaroRewardListener&) = default;
  // Never deleted through this interface. A listener that goes away while registered takes its registration with
  // it, so a late reward reaches nobody instead of a freed screen.
  ~VantaroRewardListener();
};

// The rewarded videos a listener is owed for. Each pays once, whenever its reward comes; a reward with none owed
// (one video reported twice, a late one, one nobody asked for) changes nothing and says so in one line.
class Owed_Videos {
 public:
  void ask() { ++owed_; }         // one more video asked for
  void offerOne() { owed_ = 1; }  // an offer of one video: one reward, however often it is asked for
  void cancel() { owed_ = 0; }    // the offer is gone
  // True when the reward settles one owed video; otherwise logs under the listener's tag and answers false.
  bool settle(const char* tag);

 private:
  int owed_ = 0;
};

// What the game last asked of the banner and the icon advertisement, each ask counted: what hides them for a while
// puts back what stood before, for an advertisement nobody asked for since.
struct Ads_Asked {
  enum class Banner { Unasked, Top, Bottom, Hidden };
  Banner banner = Banner::Unasked;
  // The icon's design box, as showIconAd takes it; an empty one hides it. Unasked while icon_asks is 0.
  float icon_x = 0, icon_y = 0, icon_w = 0, icon_h = 0;
  unsigned banner_asks = 0;
  unsigned icon_asks = 0;
};

// The registered listener, not owned; null when none.
extern VantaroRewardListener* vantaroRewardListener;

class Vantaro {
 public:
  // Passed to the host as its int; what a position means is the host's choice.
  enum rectangleBannerPostion { Rectangle_Banner_Position_1 = 1 };

  Vantaro() = delete;

  // Queries: a missing host method or an answer that does not read reads as "not loaded" or 0.
  static bool isIconADLoaded();
  static bool isOverlayADLoaded();
  static int getBannerHeight();  // frame pixels
  static std::string Show_Level_No(int n);

  static void ShowOverlayAD();
  static void showMoreApps();
  static void showRewardAds();
  static void showBannerAdsTop();
  static void showBannerAdsBottom();
  static void hideBannerAds();
  static void showInterstitialAds();
  static void showRectangleBanner(rectangleBannerPostion p);
  static void hideRectangleBanner();
  // The w x h design box centred on design point (x, y), sent to the host as a frame-pixel rectangle.
  static void showIconAd(float x, float y, float w, float h);
  static void hideIconAd();

  // What has been asked so far.
  static Ads_Asked adsAsked();
  // Asks again for what `before` showed of an advertisement whose last ask is still the one of `hidden`, taken
  // just after the hider's own asks.
  static void putBack(const Ads_Asked& before, const Ads_Asked& hidden);
  // A new game's bridge: nothing asked yet (tests start clean).
  static void forgetAdsAsked();

  // Replaces any earlier registration.
  static void setVantaroRewardListener(VantaroRewardListener* listener);
  static void removeVantaroRewardListener();
};

// Called by the host's rewarded-video class on any thread; each event is handed to the frame loop, where the
// listener registered at that moment receives it. Events of one kind that come before a frame takes them are one
// event, and none reaches a listener once the game has ended. A static native passes its class, an instance one
// its object.
extern "C" {
JNIEXPORT void JNICALL Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnRewardADLoaded(JNIEnv* env, jclass cls);
JNIEXPORT void JNICALL Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnRewardAdFailedToLoad(JNIEnv* env,
                                                                                             jclass cls);
JNIEXPORT void JNICALL Java_com_sdk_vantaro_VantaroRewardedAdmob_VantaroOnUserEarnedReward(JNIEnv* env, jclass cls);
}
