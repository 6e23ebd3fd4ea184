// Actions made of actions: sequence (steps one after another, total = sum), spawn (members together, as long as
// the longest), repeat n times (counts runs) and repeat for ever. Every step is placed by the sum of the durations
// before it, so nothing drifts however long it runs.
// Relies on: Action (actions/action.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/actions/action.h"

namespace eng {

class Sequence : public Action {
 public:
  // Null steps are skipped. The same action may appear more than once: it restarts for each appearance.
  static Sequence* create(const std::vector<Action*>& steps) { return make(steps); }
  template <class... Steps>
  static Sequence* create(Steps*... steps) {
    const std::array<Action*, sizeof...(Steps)> list{steps...};
    return make(list);
  }
  Sequence* clone() const override;
  std::span<const RefPtr<Action>> members() const override;
  void stepTo(double elapsed) override;
  void update(float t) override;  // under an ease

 protected:
  Sequence() = default;
  void onStart() override;
  void onStop() override;
  static Sequence* make(std::span<Action* const> steps);
  std::vector<RefPtr<Action>> steps_;
  std::vector<double> begins_;  // start time of each step: the sum of the durations before it
  std::size_t current_ = 0;
};

// Starts every member at once; a call-back member fires when the spawn starts.
class Spawn : public Action {
 public:
  // Null members are skipped; an action listed twice runs as a copy the second time.
  static Spawn* create(const std::vector<Action*>& members);
  template <class... Members>
  static Spawn* create(Members*... members) {
    return create(std::vector<Action*>{members...});
  }
  Spawn* clone() const override;
  std::span<const RefPtr<Action>> members() const override;
  void stepTo(double elapsed) override;
  void update(float t) override;

 protected:
  Spawn() = default;
  void onStart() override;
  void onStop() override;
  std::vector<RefPtr<Action>> members_;
};

// Runs the inner action `times` times, restarting it for each run. Runs are counted, so 4,294,967,295 runs of
// anything are just a long loop. An inner action taking no time runs at most kMaxRunsPerStep times a frame.
class Repeat : public Action {
 public:
  static constexpr unsigned kMaxRunsPerStep = 10000;

  static Repeat* create(Action* inner, unsigned times);
  Repeat* clone() const override;
  std::span<const RefPtr<Action>> members() const override { return {&inner_, 1}; }
  void stepTo(double elapsed) override;
  void update(float t) override;
  uint64_t completedRuns() const { return runs_; }

 protected:
  Repeat(Action* inner, uint64_t times);
  void onStart() override;
  void onStop() override;
  RefPtr<Action> inner_;
  uint64_t times_;  // UINT64_MAX: for ever
  uint64_t runs_ = 0;
};

// Repeats until stopped. An inner action taking no time runs once a frame.
class RepeatForever : public Repeat {
 public:
  static RepeatForever* create(Action* inner);
  RepeatForever* clone() const override;
  void update(float /*t*/) override {}

 protected:
  using Repeat::Repeat;
};

}  // namespace eng
