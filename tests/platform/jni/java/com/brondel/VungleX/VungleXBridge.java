package com.brondel.VungleX;

import java.util.ArrayList;
import java.util.List;

// Test stand-in for the ad bridge: records the calls it receives, answers adIsAvailable as
// told, and "shows" an ad on a thread of its own that reports its start and end through the
// two native callbacks, as the ad network's SDK does.
public final class VungleXBridge {
    private static final List<String> calls = new ArrayList<>();
    private static boolean adReady;
    private static Thread adThread;
    private static volatile Throwable adFailure;

    private VungleXBridge() {}

    public static native void onVungleAdStart();

    public static native void onVungleAdEnd();

    public static synchronized boolean adIsAvailable() {
        calls.add("adIsAvailable");
        return adReady;
    }

    public static synchronized void playModalAd() {
        calls.add("playModalAd");
        adThread = new Thread(() -> {
            onVungleAdStart();
            onVungleAdEnd();
        }, "ad");
        adThread.setUncaughtExceptionHandler((thread, failure) -> adFailure = failure);
        adThread.start();
    }

    public static synchronized void updateVungleConsentStatus(boolean consent) {
        calls.add("updateVungleConsentStatus(" + consent + ")");
    }

    // Controls for the test.

    public static synchronized void setAdReady(boolean ready) {
        adReady = ready;
    }

    // The calls received since the last take, joined by spaces.
    public static synchronized String takeCalls() {
        final String joined = String.join(" ", calls);
        calls.clear();
        return joined;
    }

    // Waits for the last ad to end; true when it ended without an exception escaping.
    public static boolean awaitAd() throws InterruptedException {
        final Thread thread;
        synchronized (VungleXBridge.class) {
            thread = adThread;
        }
        if (thread == null) {
            return false;
        }
        thread.join(10_000);
        return !thread.isAlive() && adFailure == null;
    }
}
