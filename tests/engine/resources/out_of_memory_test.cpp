// Memory running out inside the engine: every large allocation a test refuses becomes one log line and a fallback
// (a placeholder, a smaller texture, no bytes), never an exception into the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "engine/base/ref.h"
#include "engine/resources/image.h"
#include "engine/resources/texture.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "tests/engine/resources/fixture.h"

// Allocations above this size fail, as on a phone whose memory has run out; off unless a test lowers it.
static std::atomic<size_t> refuseAbove{SIZE_MAX};

// Common path of the replaced operators. Returns null when the request is over the limit or the
// system has no memory; the plain forms pass alignment 0, which leads to malloc.
static void* allocate(size_t n, size_t alignment) {
  if (n > refuseAbove.load(std::memory_order_relaxed)) return nullptr;
  // malloc(0) may return null, which the throwing forms would take for a lack of memory.
  if (n == 0) n = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(n);
  // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100 bytes
  // at alignment 64 become 128.
  return std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
}
static void* allocateOrThrow(size_t n, size_t alignment) {
  if (void* p = allocate(n, alignment)) return p;
  throw std::bad_alloc();
}

// Every form, so that no part of the default allocator (or a sanitizer's) pairs with these.
void* operator new(size_t n) { return allocateOrThrow(n, 0); }
void* operator new[](size_t n) { return allocateOrThrow(n, 0); }
// The nothrow forms hand the null back to the caller instead of throwing.
void* operator new(size_t n, const std::nothrow_t&) noexcept { return allocate(n, 0); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return allocate(n, 0); }
void* operator new(size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<size_t>(a)); }
void* operator new[](size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<size_t>(a)); }
void* operator new(size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<size_t>(a));
}
void* operator new[](size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<size_t>(a));
}
// Memory from malloc and from aligned_alloc is both released with free, so every delete form does
// the same and ignores the size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace eng {
namespace {

// Adds a switch for refusing large allocations to the resource fixture. Preparation belongs
// outside withoutMemory, since test data over the limit would be refused as well.
class OutOfMemoryTest : public testing::ResourceTest {
 protected:
  void TearDown() override {
    // Lifted before any cleanup. withoutMemory catches bad_alloc alone, so another exception
    // leaving a step would skip its own reset.
    refuseAbove = SIZE_MAX;
    // The cache and the pool are shared through instance(), so what this test left in them is
    // cleared before the base class restores the log sink and the asset root.
    TextureCache::instance().removeAllTextures();
    AutoreleasePool::instance().drain();
    ResourceTest::TearDown();
  }
  // Runs `step` with allocations over 1 MiB refused; true when nothing was thrown out of it.
  static bool withoutMemory(const std::function<void()>& step) {
    // The limit is 1048576 bytes, and a request of exactly that size still succeeds. It applies to
    // the whole process, not just to the calling thread.
    refuseAbove = size_t{1} << 20;
    bool threw = false;
    try {
      step();
    } catch (const std::bad_alloc&) {
      threw = true;
    }
    // Reached both after a normal return and after a caught bad_alloc, so the checks that follow
    // run with memory available again.
    refuseAbove = SIZE_MAX;
    return !threw;
  }
};

TEST_F(OutOfMemoryTest, APictureWithoutRoomForItsPixelsBecomesAPlaceholderSprite) {
  Image big;
  big.width = 1500;
  big.height = 1000;
  // 1500 x 1000 x 4 is 6000000 bytes, well over the limit, yet a single repeated value compresses
  // to a small file. Reading the file therefore fits, and the decoded pixels are what gets
  // refused.
  big.rgba.assign(static_cast<size_t>(big.width) * big.height * 4, 200);
  ASSERT_TRUE(savePng(path("big.png"), big));
  useFolderAsRoot();
  Sprite* sprite = nullptr;
  EXPECT_TRUE(withoutMemory([&] { sprite = Sprite::create("big.png"); }));
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture(), nullptr);
  EXPECT_TRUE(sprite->texture()->isPlaceholder());
  EXPECT_EQ(logsContaining("picture \"big.png\": out of memory"), 1u);
}

TEST_F(OutOfMemoryTest, EachLargeEngineAllocationFallsBackWithOneLogLine) {
  struct Case {
    const char* name;
    std::function<void()> step;
    const char* logged;
  };
  useFolderAsRoot();
  // 3145728 bytes, written while allocations are still unrestricted.
  write("long.bin", std::string(3 << 20, 'x'));
  // 4000000 bytes, allocated here and captured by reference, so the steps can pass them on without
  // needing a large block of their own.
  const std::vector<uint8_t> pixels(size_t{1000} * 1000 * 4, 7);
  const Case cases[] = {
      {"asset bytes", [] { EXPECT_FALSE(Assets::readFile("long.bin")); }, "cannot read \"long.bin\": out of memory"},
      {"texture pixels",
       [&] { EXPECT_EQ(Texture::createWithData(pixels.data(), PixelFormat::RGBA8888, 1000, 1000, "raw"), nullptr); },
       "ignored pixels for \"raw\": out of memory"},
      {"texture upload",
       [&] {
         // 2 x 2 pixels take 16 bytes and fit under the limit, so the texture exists before the
         // 1000 x 1000 upload is refused.
         Texture* small = Texture::createWithData(pixels.data(), PixelFormat::RGBA8888, 2, 2, "small");
         small->upload(pixels.data(), PixelFormat::RGBA8888, 1000, 1000);
         EXPECT_EQ(small->width(), 2);  // what it had, whole
         EXPECT_EQ(small->pixels().rgba, std::vector<uint8_t>(16, 7));
       },
       "ignored pixels for \"small\": out of memory"},
      {"placeholder painting",
       [] {
         // At four bytes a pixel the requested 2000 x 1000 would need 8000000 bytes. The test
         // leaves the fallback's size open and requires the buffer to match the size it reports.
         const Image& painted = Texture::createPlaceholder("box.png", {2000, 1000})->pixels();
         EXPECT_EQ(painted.rgba.size(), static_cast<size_t>(painted.width) * painted.height * 4);
       },
       "placeholder for \"box.png\": out of memory"},
      {"render texture",
       [] {
         // 1024 x 1024 x 4 is 4194304 bytes; the target must still be created, with a texture one
         // pixel wide in place of the full one.
         RenderTexture* target = RenderTexture::create(1024, 1024);
         ASSERT_NE(target, nullptr);
         EXPECT_EQ(target->texture()->width(), 1);
       },
       "render texture of 1024x1024: out of memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty log, so the count below belongs to this step alone.
    logs_.clear();
    EXPECT_TRUE(withoutMemory(c.step));
    EXPECT_EQ(logsContaining(c.logged), 1u);
  }
}

}  // namespace
}  // namespace eng
