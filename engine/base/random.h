// The random source: the engine's uniform integer draw (both bounds included) and the C library's generators,
// all seeded together so that tests and the runner's --seed replay the same choices.
#pragma once

#include <cstdint>

namespace eng {

void seedRandom(uint32_t seed);       // seeds the engine's engine, rand() and randomU32()
int randomInt(int low, int high);     // uniform in [low, high]; low > high draws from [high, low]
float randomFloat(float low, float high);
uint32_t randomU32();                 // stands in for arc4random
int randomC();                        // the C library's rand()

}  // namespace eng
