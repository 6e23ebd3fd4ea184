package com.chores.testhost;

// A stand-in Java host for the bridge tests: static methods of each shape the bridge calls, and a native callback
// that a Java thread invokes.
public final class Host {
  public static int recordCalls;
  public static int lastA, lastB, lastC, lastD;
  public static String answer = "YES";

  private Host() {}

  public static String text() { return answer; }

  public static String nothing() { return null; }

  public static String level(int n) { return "level " + n; }

  public static String accented() { return "Grüße"; }

  public static int sum(int a, int b) { return a + b; }

  public static boolean positive(int a) { return a > 0; }

  public static void record(int a, int b, int c, int d) {
    recordCalls++;
    lastA = a;
    lastB = b;
    lastC = c;
    lastD = d;
  }

  public static void fail() { throw new IllegalStateException("the host failed"); }

  public static String failText() { throw new IllegalStateException("the host failed"); }

  // Registered by the test with RegisterNatives.
  static native void deliver(int kind);

  public static void deliverFromThread(int kind) throws InterruptedException {
    Thread thread = new Thread(() -> deliver(kind), "host-callback");
    thread.start();
    thread.join();
  }

  // Registered by the test: makes `count` bridge calls from inside a native method, where -Xcheck:jni counts
  // the local references left behind.
  static native void callBridge(int count);

  public static void callBridgeFromNative(int count) { callBridge(count); }

  public static void load(String path) { System.load(path); }
}
