#include "engine/base/ref.h"

#include <cassert>

namespace eng {

std::atomic<std::size_t> Ref::live_{0};

Ref::~Ref() { live_.fetch_sub(1, std::memory_order_relaxed); }

void Ref::release() {
  assert(references_ > 0);
  if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  // Never destroyed: objects still in it at exit stay reachable instead of being dropped unreleased, and nodes
  // released late can still reach it.
  static AutoreleasePool* pool = new AutoreleasePool();
  return *pool;
}

void AutoreleasePool::drain() {
  // Releasing may destroy objects whose destructors autorelease others: drain until empty.
  std::vector<Ref*> batch;
  while (!objects_.empty()) {
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
    batch.clear();
  }
  // The emptied list keeps its room: a scene's set-up hands the pool thousands of objects, and growing the list
  // again through every size each time costs as much as the pushes.
  if (batch.capacity() > objects_.capacity()) batch.swap(objects_);
}

}  // namespace eng
