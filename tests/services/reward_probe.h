// A reward listener that notes each call-back and the thread it came on, and the frame loop's main-thread step
// that delivers them. Relies on the ads bridge and the director.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "engine/director/director.h"
#include "services/vantaro.h"

// Runs the functions queued for the main thread, as the frame loop's step 2 does.
inline void pumpMainThread() { eng::Director::instance().runQueuedFunctions(); }

struct Received {
  std::string operation;
  std::thread::id thread;
  bool operator==(const Received&) const = default;
};

class Probe final : public VantaroRewardListener {
 public:
  void onRewardAdLoaded() override { note("loaded"); }
  void onRewardAdFailedToLoad() override { note("failed"); }
  void onUserEarnedReward() override { note("earned"); }

  std::vector<std::string> operations() const {
    std::vector<std::string> out;
    for (const Received& r : received) out.push_back(r.operation);
    return out;
  }
  std::vector<Received> received;

 private:
  void note(const char* operation) { received.push_back({operation, std::this_thread::get_id()}); }
};
