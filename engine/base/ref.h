// Reference counting for engine objects, with an autorelease pool drained at the end of each frame.
// A new object starts with one reference; create() functions hand it to the pool, and whoever keeps it retains it.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace eng {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++references_; }
  void release();
  Ref* autorelease();
  unsigned referenceCount() const { return references_; }
  // Engine objects alive now, in every thread: what leak checks compare before and after.
  static std::size_t liveObjects() { return live_.load(std::memory_order_relaxed); }

 protected:
  Ref() { live_.fetch_add(1, std::memory_order_relaxed); }
  virtual ~Ref();

 private:
  unsigned references_ = 1;
  static std::atomic<std::size_t> live_;
};

class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object) { objects_.push_back(object); }
  void drain();  // releases every object once, in the order they were added
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

// Makes an object, runs its init(args...) and hands it to the pool; a failed init, or memory running out, yields
// null: no allocation failure leaves the engine as an exception.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new (std::nothrow) T();
  bool made = false;
  if (object) {
    try {
      made = object->init(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
      logf("memory", "out of memory for a new object");
    }
  } else {
    logf("memory", "out of memory for a new object");
  }
  if (!made) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

// A retaining handle, for members that must keep an object alive.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) {  // NOLINT: implicit by design
    if (object_) object_->retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~RefPtr() {
    if (object_) object_->release();
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const RefPtr& other) const { return object_ == other.object_; }

 private:
  T* object_ = nullptr;
};

}  // namespace eng
