package com.sdk.vantaro;

// A stand-in for the SDK's rewarded-video class: it loads the native core with the VM's own library loading, which
// binds its three natives by their exported names, and calls them from threads of its own.
public final class VantaroRewardedAdmob {
  private VantaroRewardedAdmob() {}

  static native void VantaroOnRewardADLoaded();

  static native void VantaroOnRewardAdFailedToLoad();

  static native void VantaroOnUserEarnedReward();

  public static void loadCore() {
    System.load(System.getProperty("chores.core.library"));
  }

  // 0 loaded, 1 failed to load, 2 earned.
  static void deliver(int kind) {
    switch (kind) {
      case 0: VantaroOnRewardADLoaded(); break;
      case 1: VantaroOnRewardAdFailedToLoad(); break;
      default: VantaroOnUserEarnedReward(); break;
    }
  }

  // Returns once the thread has made its calls, so the test knows the events are on their way.
  public static void deliverFromThread(int kind) throws InterruptedException {
    Thread thread = new Thread(() -> deliver(kind), "rewarded-video");
    thread.start();
    thread.join();
  }

  // `count` calls of one kind without pause, as an SDK that reports one video again and again.
  public static void deliverManyFromThread(int kind, int count) throws InterruptedException {
    Thread thread = new Thread(() -> {
      for (int i = 0; i < count; ++i) deliver(kind);
    }, "rewarded-video");
    thread.start();
    thread.join();
  }
}
