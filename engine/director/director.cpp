#include "engine/director/director.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/director/game_start.h"
#include "engine/director/view.h"
#include "engine/resources/texture.h"
#include "engine/scene/scene.h"
#include "engine/settings/settings_store.h"
#include "engine/testing/recorder.h"

namespace eng {

Director& Director::instance() {
  static Director* director = new Director();
  return *director;
}

Size Director::winSize() const { return designSize(); }

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    logf("director", "runWithScene refused: the scene is null");
    return;
  }
  if (running_ || next_) {
    replaceScene(scene);
    return;
  }
  running_ = scene;
  trace("scene", {{"class", scene->className()}});
  scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene || scene == running_.get()) {
    logf("director", "replaceScene refused: %s", scene ? "the scene is already running" : "the scene is null");
    return;
  }
  next_ = scene;
}

void Director::leave(Scene* scene) {
  if (scene->isRunning()) scene->onExit();
  scene->cleanup();
  dispatcher_.removeListenersForTree(scene);
}

void Director::switchScene() {
  RefPtr<Scene> old = std::move(running_);
  running_ = std::move(next_);
  next_ = nullptr;
  if (old) leave(old.get());
  trace("scene", {{"class", running_->className()}});
  running_->onEnter();
  // old goes out of scope here: the scene and every node it alone holds are released.
}

void Director::end() {
  ended_ = true;
  trace("quit");
  SettingsStore::instance().sync();
}

void Director::stopAnimation() {
  animating_ = false;
  SettingsStore::instance().sync();
}

Director::Queued Director::queueLocked(QueuedFunction entry) {
  if (functions_.size() >= kMaxQueuedFunctions) {
    const bool first = !dropLogged_;
    dropLogged_ = true;
    return first ? Queued::FirstDrop : Queued::Dropped;
  }
  functions_.push_back(std::move(entry));
  return Queued::Yes;
}

// Logged outside the queue's lock, so that a log sink may queue work of its own.
void Director::reportDrop(Queued queued) {
  if (queued == Queued::FirstDrop)
    logAt(LogLevel::kWarning, "director", "functions for the frame loop are dropped: %zu wait already",
          kMaxQueuedFunctions);
}

void Director::performFunctionInMainThread(std::function<void()> function) {
  if (!function) return;
  Queued queued;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued = queueLocked({[f = std::move(function)](uint64_t) { f(); }, {}, 1});
  }
  reportDrop(queued);
}

void Director::performMergedInMainThread(std::string_view kind, std::function<void(uint64_t)> function) {
  if (!function) return;
  Queued queued;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    for (size_t index : mergeable_)
      if (functions_[index].kind == kind) {
        ++functions_[index].arrivals;
        return;
      }
    queued = queueLocked({std::move(function), std::string(kind), 1});
    if (queued == Queued::Yes) mergeable_.push_back(functions_.size() - 1);
  }
  reportDrop(queued);
}

void Director::runQueuedFunctions() {
  std::vector<QueuedFunction> functions;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    functions.swap(functions_);
    mergeable_.clear();
    // A flood that fills the queue frame after frame is one drop, logged once; it ends when a frame finds room.
    if (functions.size() < kMaxQueuedFunctions) dropLogged_ = false;
  }
  // Outside the lock: a function may queue another, which waits for the next frame.
  for (QueuedFunction& f : functions) f.function(f.arrivals);
}

void Director::queueTouches(TouchPhase phase, std::vector<TouchPoint> points) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  QueuedInput input;
  input.phase = phase;
  input.points = std::move(points);
  input_.push_back(std::move(input));
}

void Director::queueKey(KeyCode key, bool pressed) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  QueuedInput input;
  input.isKey = true;
  input.key = key;
  input.pressed = pressed;
  input_.push_back(std::move(input));
}

void Director::advanceClock(double dt) {
  // An infinite step would leave the clock infinite for good, and every timer due for ever.
  if (!std::isfinite(dt)) {
    logf("director", "frame step %g refused: the frame takes no time", dt);
    dt = 0;
  }
  if (!(dt > 0)) dt = 0;
  if (std::abs(dt - kFrameStep) < 1e-7) dt = kFrameStep;
  if (dt != step_) {
    timeBase_ = time();
    step_ = dt;
    stepsAtStep_ = 0;
  }
  ++stepsAtStep_;
  ++frame_;
  setCurrentFrame({frame_, time()});
}

void Director::stepFrame(double dt) {
  // An ended game runs nothing until a start begins it again; a read of the store that failed since the last frame
  // stops it before this one runs anything from the fallback.
  if (!animating_ || ended_ || stopOnFailedRead()) return;
  if (inFrame_) {
    logf("director", "stepFrame called from inside a frame: ignored");
    return;
  }
  inFrame_ = true;
  advanceClock(dt);
  double step = step_;

  std::vector<QueuedInput> input;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    input.swap(input_);
  }
  // (1) The scene is looked up per event: a handler may have replaced it (deferred) or reset everything.
  for (const QueuedInput& in : input) {
    if (in.isKey) dispatcher_.dispatchKey(in.key, in.pressed, running_.get());
    else dispatcher_.dispatchTouches(in.phase, in.points, running_.get());
  }
  // (2) Taken after the input, so that a function queued by a touch handler runs in the same frame.
  runQueuedFunctions();
  // (3)
  if (!paused_) {
    actions_.update(static_cast<float>(step));
    scheduler_.update(step);
  }
  // (4)
  std::vector<std::string> shownBefore;
  if (next_) {
    shownBefore = TextureCache::instance().namesInUse();
    switchScene();
  }
  // (5)
  AutoreleasePool::instance().drain();
  // Pictures only the old scene showed are freed with it, or a long run would keep every picture it ever drew.
  if (!shownBefore.empty()) TextureCache::instance().removeUnusedTextures(shownBefore);
  // (6)
  if (drawHook_ && running_) drawHook_(running_.get());
  // (7) The frame's flushes share one sync of the settings log, and the next frame may wait on the store again. A
  // store that failed to read saves nothing more, and what the game shows may come from the fallback: the game
  // stops rather than play on what it cannot keep.
  SettingsStore::instance().endFrame();
  stopOnFailedRead();
  inFrame_ = false;
}

uint64_t Director::runPaced(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameStep));
  const bool bounded = seconds > 0;
  const uint64_t ticks = bounded ? static_cast<uint64_t>(std::llround(seconds / kFrameStep)) : 0;
  const uint64_t firstFrame = frame_;
  auto next = Clock::now();
  for (uint64_t tick = 0; !ended_ && (!bounded || tick < ticks); ++tick) {
    stepFrame(kFrameStep);
    if (ended_) break;
    next += period;
    auto now = Clock::now();
    if (now > next + 15 * period) next = now;
    std::this_thread::sleep_until(next);
  }
  return frame_ - firstFrame;
}

void Director::dropEverything() {
  next_ = nullptr;
  if (RefPtr<Scene> old = std::move(running_)) leave(old.get());
  dispatcher_.removeAllListeners();
  dispatcher_.forgetTouches();
  scheduler_.unscheduleAll();
  actions_.removeAllActions();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    input_.clear();
    functions_.clear();
    mergeable_.clear();
    dropLogged_ = false;
  }
  AutoreleasePool::instance().drain();
  // Objects the pool released may have scheduled or listened on their way out.
  scheduler_.unscheduleAll();
  dispatcher_.removeAllListeners();
}

void Director::restartAfterEnd() {
  dropEverything();
  paused_ = false;
  animating_ = true;
  ended_ = false;
}

void Director::reset() {
  dropEverything();
  drawHook_ = nullptr;
  paused_ = false;
  animating_ = true;
  ended_ = false;
  inFrame_ = false;
  frame_ = 0;
  timeBase_ = 0;
  step_ = kFrameStep;
  stepsAtStep_ = 0;
  setCurrentFrame({0, 0});
}

}  // namespace eng
