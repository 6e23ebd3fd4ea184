#include "engine/actions/action.h"

#include <atomic>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace eng {
namespace {

// Slots for actions, carved out of 64 KB blocks that are never given back: making one costs a pop from its size's
// free list instead of a search of a heap strewn with thousands of other small blocks, and the actions of one
// scene lie together in memory. Larger actions, and every action under AddressSanitizer (so that it still sees a
// use after free), come from the general heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Actions are made on the game's thread; a lock that costs two instructions when nobody else holds it is enough.
class Spin_Lock {
 public:
  void lock() {
    while (held_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { held_.clear(std::memory_order_release); }

 private:
  std::atomic_flag held_ = ATOMIC_FLAG_INIT;
};

class Action_Pool {
 public:
  static constexpr std::size_t kStep = 16;
  static constexpr std::size_t kLargest = 256;

  static bool pooled(std::size_t size) { return kPooled && size <= kLargest; }

  void* take(std::size_t size) {
    const std::size_t k = sizeClass(size);
    std::lock_guard<Spin_Lock> lock(lock_);
    if (Free* slot = free_[k]) {
      free_[k] = slot->next;
      return slot;
    }
    const std::size_t bytes = (k + 1) * kStep;
    if (left_ < bytes) {
      blocks_.push_back(static_cast<char*>(::operator new(kBlockBytes)));
      next_ = blocks_.back();
      left_ = kBlockBytes;
    }
    void* slot = next_;
    next_ += bytes;
    left_ -= bytes;
    return slot;
  }

  void give(void* block, std::size_t size) {
    const std::size_t k = sizeClass(size);
    std::lock_guard<Spin_Lock> lock(lock_);
    free_[k] = new (block) Free{free_[k]};
  }

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  struct Free {
    Free* next;
  };
  static std::size_t sizeClass(std::size_t size) { return (size + kStep - 1) / kStep - 1; }

  Spin_Lock lock_;
  Free* free_[kLargest / kStep] = {};
  std::vector<char*> blocks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

Action_Pool& pool() {
  // Never destroyed: actions still alive at exit are freed into it.
  static Action_Pool* kept = new Action_Pool();
  return *kept;
}

}  // namespace

void* Action::operator new(std::size_t size) {
  return Action_Pool::pooled(size) ? pool().take(size) : ::operator new(size);
}

void Action::operator delete(void* block, std::size_t size) {
  if (!block) return;
  if (Action_Pool::pooled(size)) {
    pool().give(block, size);
  } else {
    ::operator delete(block);
  }
}

Action::Action(double duration) : duration_(duration) {}

double saneDuration(float seconds) { return seconds > 0 ? static_cast<double>(seconds) : 0.0; }

void Action::start(Node* target) {
  target_ = target;
  done_ = false;
  ++generation_;
  onStart();
}

void Action::stepTo(double elapsed) {
  if (done_) return;
  if (duration_ <= 0 || reached(elapsed, duration_)) {
    unsigned generation = generation_;
    update(1);
    if (generation == generation_) done_ = true;
    return;
  }
  update(elapsed > 0 ? static_cast<float>(elapsed / duration_) : 0.0f);
}

void Action::stop() {
  ++generation_;
  onStop();
}

}  // namespace eng
