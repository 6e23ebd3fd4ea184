#include "engine/render/canvas_avx512.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

// GCC's AVX-512 intrinsics start their results from a self-initialised "undefined" value, which its own
// uninitialised-use check then reports wherever they are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace eng::avx512 {

#if defined(__x86_64__)

#define WIDE __attribute__((target("avx512f,avx512bw,avx512vl")))

namespace {

// The alpha lane of each pixel held as four 16-bit lanes.
constexpr __mmask32 kAlphaLanes = 0x88888888u;

// x * f / 255 a 16-bit lane, rounded as the scalar mul255 does: (t * 257) >> 16 equals (t + (t >> 8)) >> 8.
WIDE inline __m512i mul255(__m512i x, __m512i f) {
  __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(x, f), _mm512_set1_epi16(128));
  return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

WIDE inline __m512i spreadAlpha(__m512i x) {
  return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

WIDE inline __m512i premultiply(__m512i x) {
  return mul255(x, _mm512_mask_mov_epi16(spreadAlpha(x), kAlphaLanes, _mm512_set1_epi16(255)));
}

// Premultiplied source over destination, both in 16-bit lanes, the source scaled by the factors first.
WIDE inline __m512i over(__m512i s, __m512i d, bool identity, __m512i factors) {
  if (!identity) s = mul255(s, factors);
  return _mm512_add_epi16(s, mul255(d, _mm512_sub_epi16(_mm512_set1_epi16(255), spreadAlpha(s))));
}

// (a * (256 - f) + b * f) >> 8 a channel, as the scalar lerp does; no sum passes 16 bits.
WIDE inline __m512i mix(__m512i a, __m512i b, __m512i f) {
  return _mm512_srli_epi16(
      _mm512_add_epi16(_mm512_mullo_epi16(a, _mm512_sub_epi16(_mm512_set1_epi16(256), f)), _mm512_mullo_epi16(b, f)),
      8);
}

WIDE inline __m512i factorLanes(const Factors& f) {
  return _mm512_set1_epi64(static_cast<long long>(uint64_t{f.r} | uint64_t{f.g} << 16 | uint64_t{f.b} << 32 |
                                                  uint64_t{f.a} << 48));
}

// The texels of eight pixel pairs (left in the low half of each 64-bit lane), as two sets of eight pixels in
// 16-bit lanes, pixel k in the k-th 64 bits.
WIDE inline void widenPairs(__m512i pairs, __m512i& left, __m512i& right) {
  left = _mm512_cvtepu8_epi16(_mm512_cvtepi64_epi32(pairs));
  right = _mm512_cvtepu8_epi16(_mm512_cvtepi64_epi32(_mm512_srli_epi64(pairs, 32)));
}

bool allowed = true;

// The upright rows hold pixels two channels a 32-bit word, one in the low byte of each 16-bit half: R and B in
// one word, G and A in another, so that no step widens them to 16-bit lanes and packs them back (shuffles, the
// scarce port).
constexpr int kLowBytes = 0x00FF00FF;

// Each pixel's alpha, byte 3 of its word (or, from a G and A pair, byte 2), in bytes 0 and 2, zero in 1 and 3.
WIDE inline __m512i alphaPairs(__m512i p, int from = 3) {
  const uint32_t at = 0x80008000u | 0x00010001u * static_cast<uint32_t>(from);
  const __m512i alphaBytes = _mm512_set4_epi32(static_cast<int>(at + 0x000C000Cu), static_cast<int>(at + 0x00080008u),
                                               static_cast<int>(at + 0x00040004u), static_cast<int>(at));
  return _mm512_shuffle_epi8(p, alphaBytes);
}

WIDE inline __m512i pairFactors(uint32_t low, uint32_t high) {
  return _mm512_set1_epi32(static_cast<int>(low | high << 16));
}

// Sixteen source pixels over sixteen destination ones. Byte sums saturate as the 16-bit ones packed back did.
WIDE inline __m512i blend16(__m512i s, __m512i d, bool premultiplied, bool identity, __m512i fRB, __m512i fGA) {
  const __m512i low = _mm512_set1_epi32(kLowBytes);
  const __m512i dRB = _mm512_and_si512(d, low), dGA = _mm512_srli_epi16(d, 8);
  if (premultiplied && identity) {
    const __m512i inverse = _mm512_xor_si512(alphaPairs(s), low);
    return _mm512_adds_epu8(s, _mm512_or_si512(mul255(dRB, inverse), _mm512_slli_epi16(mul255(dGA, inverse), 8)));
  }
  __m512i rb = _mm512_and_si512(s, low), ga = _mm512_srli_epi16(s, 8), alpha;
  if (!premultiplied) {
    alpha = alphaPairs(s);
    rb = mul255(rb, alpha);
    ga = mul255(ga, _mm512_or_si512(alpha, _mm512_set1_epi32(0x00FF0000)));  // alpha stays
  }
  if (!identity) {
    rb = mul255(rb, fRB);
    ga = mul255(ga, fGA);
    alpha = alphaPairs(ga, 2);
  }
  const __m512i inverse = _mm512_xor_si512(alpha, low);
  rb = _mm512_adds_epu8(rb, mul255(dRB, inverse));
  ga = _mm512_adds_epu8(ga, mul255(dGA, inverse));
  return _mm512_or_si512(rb, _mm512_slli_epi16(ga, 8));
}

// A picture's rows are read once a frame, and a frame reads more of them than the caches hold: without asking for
// its texels this far ahead (and for the destination's rows a few rows ahead), the rows wait on memory most of
// their time.
constexpr size_t kTexelsAhead = 2048;
constexpr int kRowsAhead = 2;

template <bool kPremultiplied, bool kIdentity>
WIDE void blendRowsAs(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int n, int rows,
                      __m512i fRB, __m512i fGA) {
  const __m512i colourBits = _mm512_set1_epi32(0x00FFFFFF), ones = _mm512_set1_epi32(-1);
  const int last = n - 16;
  for (int row = 0; row < rows; ++row, dst += dstStride, src += srcStride) {
    // The last sixteen pixels, read before any is written: blended after the rest, the ones they share with the
    // last whole step come out as that step wrote them.
    const __m512i lastSource = _mm512_loadu_si512(src + static_cast<size_t>(last) * 4);
    const __m512i lastDestination = _mm512_loadu_si512(dst + last);
    const uint32_t* later = row + kRowsAhead < rows ? dst + kRowsAhead * dstStride : dst;
    for (int i = 0; i + 16 <= n; i += 16) {
      _mm_prefetch(reinterpret_cast<const char*>(src + static_cast<size_t>(i) * 4 + kTexelsAhead), _MM_HINT_T0);
      _mm_prefetch(reinterpret_cast<const char*>(later + i), _MM_HINT_T0);
      __m512i s = _mm512_loadu_si512(src + static_cast<size_t>(i) * 4);
      if (kIdentity && _mm512_cmpeq_epi32_mask(_mm512_or_si512(s, colourBits), ones) == 0xFFFF) {
        _mm512_storeu_si512(dst + i, s);  // all opaque
        continue;
      }
      _mm512_storeu_si512(dst + i, blend16(s, _mm512_loadu_si512(dst + i), kPremultiplied, kIdentity, fRB, fGA));
    }
    if (n % 16)
      _mm512_storeu_si512(dst + last, blend16(lastSource, lastDestination, kPremultiplied, kIdentity, fRB, fGA));
  }
}

WIDE inline __m512i premultiply16(__m512i s) {
  const __m512i zero = _mm512_setzero_si512();
  return _mm512_packus_epi16(premultiply(_mm512_unpacklo_epi8(s, zero)), premultiply(_mm512_unpackhi_epi8(s, zero)));
}

// The two texels side by side at each of eight offsets, one pair a 64-bit lane (gathers are slower on some
// processors than these plain loads).
WIDE inline __m128i twoPairs(const uint8_t* p, const uint8_t* q) {
  return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))),
                                       reinterpret_cast<const double*>(q)));
}
WIDE inline __m512i eightPairs(const uint8_t* base, const int64_t* offset) {
  __m256i low = _mm256_inserti128_si256(_mm256_castsi128_si256(twoPairs(base + offset[0], base + offset[1])),
                                        twoPairs(base + offset[2], base + offset[3]), 1);
  __m256i high = _mm256_inserti128_si256(_mm256_castsi128_si256(twoPairs(base + offset[4], base + offset[5])),
                                         twoPairs(base + offset[6], base + offset[7]), 1);
  return _mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1);
}

}  // namespace

bool available() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl");
  return has && allowed;
}

void allow(bool on) { allowed = on; }

WIDE int blendRows(uint32_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int n, int rows,
                   bool premultiplied, const Factors& f) {
  if (n < 16) return 0;
  const __m512i fRB = pairFactors(f.r, f.b), fGA = pairFactors(f.g, f.a);
  if (premultiplied && f.identity)
    blendRowsAs<true, true>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else if (premultiplied)
    blendRowsAs<true, false>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else if (f.identity)
    blendRowsAs<false, true>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  else
    blendRowsAs<false, false>(dst, dstStride, src, srcStride, n, rows, fRB, fGA);
  return n;
}

WIDE int blendRow(uint32_t* dst, const uint8_t* src, int n, bool premultiplied, const Factors& f) {
  return blendRows(dst, 0, src, 0, n, 1, premultiplied, f);
}

WIDE int premultiplyRow(const uint8_t* src, uint32_t* out, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16)
    _mm512_storeu_si512(out + i, premultiply16(_mm512_loadu_si512(src + static_cast<size_t>(i) * 4)));
  return i;
}

WIDE int bilinearRow(uint32_t* dst, const uint8_t* base, size_t stride, bool premultiplied, int64_t su, int64_t sv,
                     int64_t du, int64_t dv, int n, const Factors& f) {
  const __m512i factors = factorLanes(f);
  // Bits 8-15 of each pixel's coordinate (its weight) spread over its four channels.
  const __m512i weightBytes = _mm512_set4_epi32(static_cast<int>(0xFF09FF09u), static_cast<int>(0xFF09FF09u),
                                                static_cast<int>(0xFF01FF01u), static_cast<int>(0xFF01FF01u));
  __m512i u = _mm512_setr_epi64(su, su + du, su + 2 * du, su + 3 * du, su + 4 * du, su + 5 * du, su + 6 * du,
                                su + 7 * du);
  __m512i v = _mm512_setr_epi64(sv, sv + dv, sv + 2 * dv, sv + 3 * dv, sv + 4 * dv, sv + 5 * dv, sv + 6 * dv,
                                sv + 7 * dv);
  const __m512i stepU = _mm512_set1_epi64(8 * du), stepV = _mm512_set1_epi64(8 * dv);
  const __m512i rowBytes = _mm512_set1_epi64(static_cast<long long>(stride));
  const uint8_t* below = base + stride;
  for (int i = 0; i < n; i += 8) {
    const int count = std::min(8, n - i);
    // Inside the picture a texel row fits 32 bits, as the multiply wants.
    __m512i where = _mm512_add_epi64(_mm512_mul_epi32(_mm512_srai_epi64(v, 16), rowBytes),
                                     _mm512_slli_epi64(_mm512_srai_epi64(u, 16), 2));
    // Past the row's end the coordinates may leave the picture: those lanes read the first pixel's texels.
    if (count < 8)
      where = _mm512_mask_mov_epi64(_mm512_broadcastq_epi64(_mm512_castsi512_si128(where)),
                                    static_cast<__mmask8>((1u << count) - 1), where);
    alignas(64) int64_t offset[8];
    _mm512_store_si512(offset, where);
    __m512i p00, p01, p10, p11;
    widenPairs(eightPairs(base, offset), p00, p01);
    widenPairs(eightPairs(below, offset), p10, p11);
    if (!premultiplied) {
      p00 = premultiply(p00), p01 = premultiply(p01), p10 = premultiply(p10), p11 = premultiply(p11);
    }
    const __m512i fx = _mm512_shuffle_epi8(u, weightBytes), fy = _mm512_shuffle_epi8(v, weightBytes);
    const __m512i s = mix(mix(p00, p01, fx), mix(p10, p11, fx), fy);
    // The row's last few pixels go through a copy, as masked moves would.
    alignas(32) uint32_t tail[8] = {};
    uint32_t* out = count == 8 ? dst + i : tail;
    if (count < 8) std::memcpy(tail, dst + i, count * sizeof(uint32_t));
    auto* at = reinterpret_cast<__m256i*>(out);
    const __m512i d = _mm512_cvtepu8_epi16(_mm256_loadu_si256(at));
    _mm256_storeu_si256(at, _mm512_cvtusepi16_epi8(over(s, d, f.identity, factors)));
    if (count < 8) std::memcpy(dst + i, tail, count * sizeof(uint32_t));
    u = _mm512_add_epi64(u, stepU);
    v = _mm512_add_epi64(v, stepV);
  }
  return n;
}

#undef WIDE

#else

bool available() { return false; }
void allow(bool) {}
int blendRows(uint32_t*, size_t, const uint8_t*, size_t, int, int, bool, const Factors&) { return 0; }
int blendRow(uint32_t*, const uint8_t*, int, bool, const Factors&) { return 0; }
int premultiplyRow(const uint8_t*, uint32_t*, int) { return 0; }
int bilinearRow(uint32_t*, const uint8_t*, size_t, bool, int64_t, int64_t, int64_t, int64_t, int, const Factors&) {
  return 0;
}

#endif

}  // namespace eng::avx512
