/*
 * Keeps two generators apart, so draws from one do not shift the other's sequence; fixed starting
 * seeds make even an unseeded run repeatable.
 */
#include "engine/base/random.h"

#include <cstdlib>
#include <random>
#include <utility>

namespace eng {
namespace {

std::mt19937& engine() {
  static std::mt19937 e(5489u);
  return e;
}
std::mt19937& arcEngine() {
  static std::mt19937 e(1u);
  return e;
}

}  // namespace

void seedRandom(uint32_t seed) {
  engine().seed(seed);
  // Altered so that the two generators do not run through the same numbers.
  arcEngine().seed(seed ^ 0x9e3779b9u);
  std::srand(seed);
}

int randomInt(int low, int high) {
  // The distribution requires low <= high.
  if (low > high) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(engine());
}

float randomFloat(float low, float high) {
  if (low > high) std::swap(low, high);
  return std::uniform_real_distribution<float>(low, high)(engine());
}

uint32_t randomU32() { return arcEngine()(); }

int randomC() { return std::rand(); }

}  // namespace eng
