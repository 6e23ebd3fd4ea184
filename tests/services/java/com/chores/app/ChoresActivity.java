package com.chores.app;

import com.sdk.vantaro.VantaroAdsBridge;

// A stand-in for the app's main activity: its three static methods note themselves in the ads bridge's log.
public final class ChoresActivity {
  private ChoresActivity() {}

  public static String Show_Level_call(int level) {
    VantaroAdsBridge.note("Show_Level_call " + level);
    return "level " + level;
  }

  public static void showVideoSponsorAdsMethod() { VantaroAdsBridge.note("showVideoSponsorAdsMethod"); }

  public static void showSponsorAdsMethod() { VantaroAdsBridge.note("showSponsorAdsMethod"); }
}
