// The director: owns the action manager, scheduler and event dispatcher, runs and replaces scenes, and steps the
// frame loop in its fixed order. One thread runs it; only the two input queueing calls and the two functions that
// queue work for the loop may be called from others. Relies on scene/, actions/, scheduler/, events/ and the recorder.
//
// A frame, stepFrame(dt): (1) deliver queued input (touches, keys), (2) run functions queued from other threads,
// (3) unless paused: actions, then every-frame updates, then timers, (4) switch to a scene set by replace,
// (5) drain the autorelease pool, (6) call the draw hook, if one is set, with the running scene.
// Input queued while a frame runs waits for the next one; functions are taken at step 2, so one queued by a
// touch handler runs in the same frame and one queued later waits. While the animation is stopped a step does
// nothing at all (frame count and time stand still), so nothing catches up when it starts again; after end() the
// same, until a start begins the game again (restartAfterEnd), so no timer, action or queued function of the
// ended game runs. A read of the settings store that failed stops the game at the end of its frame, or before the
// next frame runs anything when it failed between frames (engine/director/game_start.h holds that rule).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/director/view.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scheduler/scheduler.h"

namespace eng {

class Scene;

// The step of tests and the headless runner; time is counted in these, so 36 frames are exactly 0.6 s.
constexpr double kFrameStep = 1.0 / 60;

class Director {
 public:
  // Made on first use and never destroyed, so that nodes released at exit can still reach it.
  static Director& instance();

  ActionManager& actionManager() { return actions_; }
  Scheduler& scheduler() { return scheduler_; }
  EventDispatcher& eventDispatcher() { return dispatcher_; }

  // With no scene running (or on its way), the scene runs at once (recorded as "scene", then its onEnter);
  // otherwise it is the same as replaceScene.
  void runWithScene(Scene* scene);
  // Retains the scene and switches to it at step 4 of the frame. The old scene's onExit and cleanup run, its
  // listeners are removed, and it is released. A second replace in the same frame wins; the first is released
  // unseen. Null, or the running scene itself, is refused with a log line.
  void replaceScene(Scene* scene);
  Scene* runningScene() const { return running_.get(); }
  Scene* nextScene() const { return next_.get(); }

  // Halts actions, updates and timers; input is still delivered.
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool isPaused() const { return paused_; }
  // Halts the whole loop (the app is in the background); the sync a settings flush asked for happens now.
  void stopAnimation();
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // The app quits: the runner and runPaced stop when they see it, and no step runs until restartAfterEnd. Syncs
  // the settings a flush asked for.
  void end();
  bool hasEnded() const { return ended_; }
  // A new start of the app in the same process after end(): nothing of the ended game stays behind. Its scenes
  // leave and are released, its timers, actions, listeners, fingers down and queued input and functions go with
  // them, and the loop runs again, not paused and animating. The clock and the draw hook stay.
  void restartAfterEnd();

  // The view, or null before the platform or the game has opened one.
  View* openGLView() const { return View::instance().isOpen() ? &View::instance() : nullptr; }
  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double animationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool displayStats() const { return displayStats_; }

  // Thread-safe: run at step 2 of the next frame, on the loop's thread, in the order queued. At most
  // kMaxQueuedFunctions wait: beyond them a function is dropped, with one log line, so a host calling without
  // pause can neither grow the queue without end nor stretch a frame.
  static constexpr size_t kMaxQueuedFunctions = 1024;
  void performFunctionInMainThread(std::function<void()> function);
  // Thread-safe, for host events that may come faster than frames: while a function of the same kind waits, a
  // later one is merged into it instead of queued. The waiting one runs once, in its place in the queue, told
  // how many arrivals it stands for (1 when none was merged).
  void performMergedInMainThread(std::string_view kind, std::function<void(uint64_t arrivals)> function);
  // Frame step 2 on its own, for code that drives the queue without a whole frame (host tests).
  void runQueuedFunctions();
  // Thread-safe: delivered at step 1 of the next frame, in the order queued.
  void queueTouches(TouchPhase phase, std::vector<TouchPoint> points);
  void queueKey(KeyCode key, bool pressed);

  // One frame. A step within 1e-7 s of 1/60 counts as exactly kFrameStep. Negative steps read as 0, and so do
  // infinite and NaN ones, with a log line.
  void stepFrame(double dt = kFrameStep);
  // Real time: steps of kFrameStep, sleeping to 60 frames a second, for round(seconds * 60) ticks (a tick with
  // the animation stopped steps nothing), or until end(); seconds <= 0 runs until end(). Falling far behind
  // drops the lost ticks instead of running them in a burst. Returns the frames stepped.
  uint64_t runPaced(double seconds);

  // Frames stepped so far; time() is their total time (T of the current frame).
  uint64_t frameIndex() const { return frame_; }
  double time() const { return timeBase_ + static_cast<double>(stepsAtStep_) * step_; }
  Size winSize() const;  // the design size
  Size visibleSize() const { return winSize(); }  // exact fit shows the whole design size
  Vec2 visibleOrigin() const { return {0, 0}; }

  void setDrawHook(std::function<void(Scene*)> hook) { drawHook_ = std::move(hook); }

  // Tests: removes the running and the next scene, every listener, timer, action, queued input and function and
  // finger down; resumes, starts the animation, clears the end flag and the draw hook, and sets the clock to 0.
  void reset();

  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

 private:
  struct QueuedInput {
    bool isKey = false;
    TouchPhase phase = TouchPhase::Began;
    std::vector<TouchPoint> points;
    KeyCode key = KeyCode::None;
    bool pressed = false;
  };

  struct QueuedFunction {
    std::function<void(uint64_t)> function;
    std::string kind;  // empty: never merged
    uint64_t arrivals = 1;
  };

  Director() = default;
  enum class Queued { Yes, FirstDrop, Dropped };
  Queued queueLocked(QueuedFunction entry);
  static void reportDrop(Queued queued);
  void advanceClock(double dt);
  // Leaves the running scene and drops the next one, every listener, timer, action, queued input and function.
  void dropEverything();
  void switchScene();
  void leave(Scene* scene);

  ActionManager actions_;
  Scheduler scheduler_;
  EventDispatcher dispatcher_;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  std::function<void(Scene*)> drawHook_;

  std::mutex queueMutex_;
  std::vector<QueuedInput> input_;
  std::vector<QueuedFunction> functions_;
  std::vector<size_t> mergeable_;  // where the merged kinds that wait are in functions_
  bool dropLogged_ = false;

  std::atomic<bool> paused_{false};
  std::atomic<bool> animating_{true};
  std::atomic<bool> ended_{false};
  double animationInterval_ = 1.0 / 60;
  bool displayStats_ = false;
  bool inFrame_ = false;

  uint64_t frame_ = 0;
  // time = timeBase_ + stepsAtStep_ * step_: runs of equal steps are counted, not summed, so they do not drift.
  double timeBase_ = 0;
  double step_ = kFrameStep;
  uint64_t stepsAtStep_ = 0;
};

}  // namespace eng
