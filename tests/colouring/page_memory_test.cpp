// What the colouring page gives back once it has gone: its engine objects, the heap its pictures and buffers took,
// and the memory the process holds from the system, back where they were before it opened.
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/resident_memory.h"
#include "engine/director/director.h"
#include "tests/colouring/page_fixture.h"

namespace {

// The heap and what the system counts are the C library's to tell; a sanitizer's allocator holds freed blocks back
// on purpose.
#if defined(__SANITIZE_ADDRESS__)
#define CHORES_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHORES_SANITIZED_HEAP 1
#endif
#endif

#if defined(__GLIBC__) && !defined(CHORES_SANITIZED_HEAP)
constexpr bool kHeapTells = true;
long heapInUseKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }
// Whether pages the heap hands back leave the system's count here: an emulator may take the hint and keep them,
// and what it translates and caches as it runs counts as the process's own.
bool handedBackPagesLeave() {
#if defined(CHORES_UNDER_EMULATOR)
  return false;
#else
  constexpr size_t kPiece = 64 << 10, kPieces = 128;  // 8 MB in pieces the heap itself serves
  std::vector<char*> pieces;
  for (size_t i = 0; i <= kPieces; ++i) {
    pieces.push_back(static_cast<char*>(std::malloc(kPiece)));
    if (pieces.back()) std::memset(pieces.back(), 1, kPiece);
  }
  const long held = eng::residentMemory().now_kb;
  // The last piece stays, so that the others are freed inside the heap rather than off its top.
  for (size_t i = 0; i < kPieces; ++i) std::free(pieces[i]);
  malloc_trim(0);
  const long left = eng::residentMemory().now_kb;
  std::free(pieces.back());
  return held - left > 4096;
#endif
}
#else
constexpr bool kHeapTells = false;
long heapInUseKb() { return 0; }
bool handedBackPagesLeave() { return false; }
#endif

struct Held {
  size_t objects = 0;
  long heap_kb = 0;
  long resident_kb = 0;
};

Held heldNow() { return {eng::Ref::liveObjects(), heapInUseKb(), eng::residentMemory().now_kb}; }

TEST_F(PageTest, OnceThePageHasGoneItsObjectsAndBuffersAreGivenBack) {
  const bool resident = handedBackPagesLeave();
  Held open;
  // The child opens the page, picks a colour, paints a region and pinches; then the page is replaced.
  const auto visit = [&] {
    openAndEnter();
    press(1);
    tap(seed(1, 1));
    driver_.touches(eng::TouchPhase::Began, {{0, {300, 500}}, {1, {400, 500}}});
    driver_.advance();
    driver_.touches(eng::TouchPhase::Moved, {{0, {250, 500}}, {1, {450, 500}}});
    driver_.advance();
    driver_.touches(eng::TouchPhase::Ended, {{0, {250, 500}}, {1, {450, 500}}});
    driver_.advance();
    open = heldNow();
    eng::Director::instance().replaceScene(eng::Scene::create());
    driver_.advance(2);
    page_ = nullptr;
    recorder_.clear();
  };
  visit();  // the caches of sounds, particles and shared pictures fill on the first visit
  const Held before = heldNow();
  visit();
  const Held after = heldNow();
  EXPECT_EQ(after.objects, before.objects);
  if (!kHeapTells) return;
  // The page holds megabytes while it runs, so the measures can tell.
  ASSERT_GT(open.heap_kb - before.heap_kb, 4096);
  EXPECT_LE(after.heap_kb - before.heap_kb, 256);
  if (resident) {
    EXPECT_LE(after.resident_kb - before.resident_kb, 1024);
  }
}

}  // namespace
