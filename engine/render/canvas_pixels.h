// What the canvas's own sources share: a paint's factors, the pixel layout constant of the upright rows and the
// small pixel helpers behind them, one copy for canvas.cpp and its AVX2 rows. Relies on the canvas's Paint and the
// AVX-512 rows' factors. Internal to the canvas.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/render/canvas.h"
#include "engine/render/canvas_avx512.h"

namespace eng::pixels {

// Asks for the cache lines of `bytes` bytes from p: a request every 64 bytes meets every line but perhaps the
// last, asked for apart.
inline void prefetchBytes(const void* p, size_t bytes) {
  const auto* at = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < bytes; i += 64) __builtin_prefetch(at + i);
  __builtin_prefetch(at + bytes - 1);
}

// x * f / 255, rounded, for x, f in 0..255.
inline uint32_t mul255(uint32_t x, uint32_t f) {
  uint32_t t = x * f + 128;
  return (t + (t >> 8)) >> 8;
}

// Per-channel factors of a paint over premultiplied colour: the tint scaled by opacity, and the opacity.
struct Factors {
  uint32_t r = 255, g = 255, b = 255, a = 255;
  bool identity = true;

  explicit Factors(const Paint& paint) {
    a = paint.opacity;
    r = mul255(paint.tint.r, a);
    g = mul255(paint.tint.g, a);
    b = mul255(paint.tint.b, a);
    identity = r == 255 && g == 255 && b == 255 && a == 255;
  }
  avx512::Factors wide() const { return {r, g, b, a, identity}; }
  uint32_t apply(uint32_t p) const {
    return mul255(p & 0xFF, r) | mul255((p >> 8) & 0xFF, g) << 8 | mul255((p >> 16) & 0xFF, b) << 16 |
           mul255(p >> 24, a) << 24;
  }
};

// Upright rows hold pixels two channels a 32-bit word, one in the low byte of each 16-bit half: R and B in one
// word, G and A in another, so that no step widens them to 16-bit lanes and packs them back. Sums of bytes
// saturate as the 16-bit ones packed back did.
inline constexpr int kLowBytes = 0x00FF00FF;

// The low 32 bits of a coordinate, as a lane holds it.
inline int low32(int64_t c) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(c))); }

}  // namespace eng::pixels
