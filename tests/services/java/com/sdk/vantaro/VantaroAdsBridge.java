package com.sdk.vantaro;

// A stand-in for the SDK's ads-bridge class: every static method the game calls notes its name and arguments;
// the queries answer the fields the test sets; a video request pays out from a thread of its own.
public final class VantaroAdsBridge {
  public static String iconAnswer = "YES";
  public static String alertAnswer = "NO";
  public static String bannerAnswer = "0";
  // False: a video request is noted and never answered, as a video still playing when the app goes.
  public static boolean videoAnswers = true;
  private static final StringBuilder calls = new StringBuilder();

  private VantaroAdsBridge() {}

  public static synchronized void note(String call) {
    calls.append(call).append(';');
  }

  public static synchronized String takeCalls() {
    String taken = calls.toString();
    calls.setLength(0);
    return taken;
  }

  public static String isIconLoaded() { note("isIconLoaded"); return iconAnswer; }
  public static void ShowAlertAD() { note("ShowAlertAD"); }
  public static String isAlertLoaded() { note("isAlertLoaded"); return alertAnswer; }
  public static void moreApps() { note("moreApps"); }
  public static void bannerAdTop() { note("bannerAdTop"); }
  public static String bannerHeight() { note("bannerHeight"); return bannerAnswer; }
  public static void bannerAdBottom() { note("bannerAdBottom"); }
  public static void hideBanner() { note("hideBanner"); }
  public static void interstitialAd() { note("interstitialAd"); }
  public static void showRectangleBanner(int position) { note("showRectangleBanner " + position); }
  public static void rectangleBannerHide() { note("rectangleBannerHide"); }

  public static void showIconAd(int left, int top, int width, int height) {
    note("showIconAd " + left + " " + top + " " + width + " " + height);
  }

  public static void RewardVideoAD() throws InterruptedException {
    note("RewardVideoAD");
    if (!videoAnswers) return;
    Thread thread = new Thread(() -> {
      VantaroRewardedAdmob.deliver(0);
      VantaroRewardedAdmob.deliver(2);
    }, "rewarded-video");
    thread.start();
    thread.join();
  }
}
