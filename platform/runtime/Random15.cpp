/*
 * Keeps one generator for the whole process. Until a seed call it runs from seed 1, so its first
 * draw is 41.
 */
#include "platform/runtime/Random15.h"

#include <ctime>

namespace vsys {

namespace {
Random15& processGenerator()
{
    static Random15 generator;
    return generator;
}
} // namespace

void seedRandomFromClock() { processGenerator().seed(static_cast<uint32_t>(std::time(nullptr))); }
void seedRandom(uint32_t seed) { processGenerator().seed(seed); }
int nextRandom() { return processGenerator().next(); }

} // namespace vsys
