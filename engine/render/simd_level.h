// The vector level the canvas draws with: the widest its rows may use, chosen at run time (the build targets plain
// x86-64) and narrowed for tests and CI, so that every path is exercised on any processor. Every level lays the
// same bytes. Kept by the canvas, which reads it on every row.
#pragma once

namespace eng {

// The processor's own level, narrowed once by the environment variable "CHORES_SIMD" (scalar, sse2, avx2 or
// avx512) and by tests through pinSimdLevel.
enum class SimdLevel { Scalar, Sse2, Avx2, Avx512 };
inline constexpr SimdLevel kSimdLevels[] = {SimdLevel::Scalar, SimdLevel::Sse2, SimdLevel::Avx2, SimdLevel::Avx512};

// As CHORES_SIMD names it.
const char* simdLevelName(SimdLevel level);
// The widest the processor runs (Scalar off x86-64).
SimdLevel processorSimdLevel();
// The level `asked` names (as CHORES_SIMD does), held to `widest`; `widest` itself when `asked` is null or empty,
// and, with one log line, when it names no level or one wider than `widest`.
SimdLevel narrowSimdLevel(const char* asked, SimdLevel widest);
// The widest the draw may use: the processor's, narrowed by CHORES_SIMD (read on first use).
SimdLevel allowedSimdLevel();
// The level the draw uses now.
SimdLevel simdLevel();
// Holds the draw to `level`, or, with one log line, to the allowed level when that is narrower; returns the level
// in force.
SimdLevel pinSimdLevel(SimdLevel level);

}  // namespace eng
