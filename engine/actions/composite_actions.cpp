/*
 * Runs actions inside other actions by handing each child its own share of the elapsed time. A
 * sequence subtracts the start of the current step, a spawn passes the time unchanged, and a
 * repeat subtracts the runs already counted. Parents start their children on the same target and
 * read isDone to move on. A child may stop or restart its parent while it is stepped, so each
 * stepTo compares generation_ before touching its state again.
 */
#include "engine/actions/composite_actions.h"

#include <algorithm>

#include "engine/base/log.h"

namespace eng {
namespace {

// Cannot clash with a finite count: Repeat::create takes an unsigned, which is widened to 64 bits.
constexpr uint64_t kEndless = UINT64_MAX;

}  // namespace

// --- sequence

Sequence* Sequence::make(std::span<Action* const> steps) {
  auto* sequence = new Sequence();
  sequence->steps_.reserve(steps.size());
  sequence->begins_.reserve(steps.size());
  double total = 0;
  for (Action* step : steps) {
    // Skipped before either push, so steps_ and begins_ keep matching indexes. It also lets a
    // Repeat::create that returned null drop out of the sequence.
    if (!step) continue;
    sequence->steps_.emplace_back(step);
    sequence->begins_.push_back(total);
    total += step->duration();
  }
  sequence->duration_ = total;
  return handOver(sequence);
}

Sequence* Sequence::clone() const {
  std::vector<Action*> copies;
  copies.reserve(steps_.size());
  for (const auto& step : steps_) copies.push_back(step->clone());
  auto* copy = create(copies);
  copy->setTag(tag());
  return copy;
}

std::span<const RefPtr<Action>> Sequence::members() const { return steps_; }

void Sequence::onStart() {
  current_ = 0;
  if (!steps_.empty()) steps_[0]->start(target_);
}

void Sequence::onStop() {
  // Only the current step is running: earlier ones are finished and later ones not yet started.
  // After the last step current_ equals the size and nothing is left to stop.
  if (current_ < steps_.size()) steps_[current_]->stop();
}

// Time left over by one step goes to the next in the same call. With steps of 1 s and 2 s, an
// elapsed 1.5 finishes the first, starts the second and gives it 0.5. current_ only moves forward,
// so an ease that runs backwards does not undo finished steps.
void Sequence::stepTo(double elapsed) {
  if (done_) return;
  unsigned generation = generation_;
  while (current_ < steps_.size()) {
    Action* step = steps_[current_].get();
    // A step may finish a little early, as Animate does within kTimeEpsilon, so the next start can
    // still lie ahead; the clamp keeps its time from going negative.
    step->stepTo(std::max(0.0, elapsed - begins_[current_]));
    if (generation != generation_) return;  // stopped or restarted from inside the step
    if (!step->isDone()) return;
    if (++current_ < steps_.size()) steps_[current_]->start(target_);
  }
  done_ = true;
}

void Sequence::update(float t) { stepTo(std::max(0.0, static_cast<double>(t)) * duration_); }

// --- spawn

Spawn* Spawn::create(const std::vector<Action*>& members) {
  auto* spawn = new Spawn();
  double longest = 0;
  for (Action* member : members) {
    if (!member) continue;
    // The search compares pointers, so two separate actions with equal settings both stay as they
    // are.
    bool listed = std::any_of(spawn->members_.begin(), spawn->members_.end(),
                              [member](const RefPtr<Action>& m) { return m.get() == member; });
    // One object cannot run twice at once.
    spawn->members_.emplace_back(listed ? member->clone() : member);
    longest = std::max(longest, member->duration());
  }
  spawn->duration_ = longest;
  return handOver(spawn);
}

Spawn* Spawn::clone() const {
  std::vector<Action*> copies;
  copies.reserve(members_.size());
  for (const auto& member : members_) copies.push_back(member->clone());
  auto* copy = create(copies);
  copy->setTag(tag());
  return copy;
}

std::span<const RefPtr<Action>> Spawn::members() const { return members_; }

void Spawn::onStart() {
  for (auto& member : members_) member->start(target_);
}

void Spawn::onStop() {
  for (auto& member : members_)
    if (!member->isDone()) member->stop();
}

void Spawn::stepTo(double elapsed) {
  if (done_) return;
  unsigned generation = generation_;
  // Stays true when there are no members, so an empty spawn is done at its first step.
  bool all = true;
  for (auto& member : members_) {
    if (member->isDone()) continue;
    member->stepTo(elapsed);
    // Members after this one are not stepped and done_ is not written, since both now belong to
    // another run or to none.
    if (generation != generation_) return;
    all = all && member->isDone();
  }
  done_ = all;
}

void Spawn::update(float t) { stepTo(std::max(0.0, static_cast<double>(t)) * duration_); }

// --- repeat

Repeat::Repeat(Action* inner, uint64_t times) : inner_(inner), times_(times) {
  double once = inner->duration();
  // The total only places what follows in a sequence; the end itself is found by counting runs.
  duration_ = times == kEndless ? kForever : (times == 0 ? 0 : once * static_cast<double>(times));
}

Repeat* Repeat::create(Action* inner, unsigned times) {
  if (!inner) {
    logf("actions", "repeat of no action ignored");
    return nullptr;
  }
  return handOver(new Repeat(inner, times));
}

// The inner action is cloned too, because it holds running state that two repeats must not share.
Repeat* Repeat::clone() const { return finishClone(new Repeat(inner_->clone(), times_)); }

void Repeat::onStart() {
  runs_ = 0;
  inner_->start(target_);
}

void Repeat::onStop() { inner_->stop(); }

// With an inner action of 0.5 s and an elapsed 1.2, run 0 gets 1.2 and ends, run 1 gets 0.7 and
// ends, run 2 gets 0.2 and stays open for the next call.
void Repeat::stepTo(double elapsed) {
  if (done_) return;
  if (runs_ >= times_) {
    done_ = true;
    return;
  }
  unsigned generation = generation_;
  double once = inner_->duration();
  // An endless repeat of something instant would never leave the frame: once a frame is its natural pace.
  unsigned limit = (times_ == kEndless && once <= 0) ? 1 : kMaxRunsPerStep;
  for (unsigned runsThisStep = 0;;) {
    // Run r starts at r x once: placed by its count, never by adding up, so it cannot drift.
    double runStart = once * static_cast<double>(runs_);
    inner_->stepTo(std::max(0.0, elapsed - runStart));
    if (generation != generation_) return;
    if (!inner_->isDone()) return;
    if (++runs_ >= times_) {
      done_ = true;
      return;
    }
    inner_->start(target_);
    // The next run is already started here, so the following call goes on from it without losing
    // count.
    if (++runsThisStep >= limit) return;
  }
}

void Repeat::update(float t) { stepTo(std::max(0.0, static_cast<double>(t)) * duration_); }

RepeatForever* RepeatForever::create(Action* inner) {
  if (!inner) {
    logf("actions", "repeat of no action ignored");
    return nullptr;
  }
  return handOver(new RepeatForever(inner, kEndless));
}

RepeatForever* RepeatForever::clone() const { return finishClone(new RepeatForever(inner_->clone(), times_)); }

}  // namespace eng
