#pragma once
#include <cstdint>

namespace vsys {

// The 15-bit linear congruential generator of the reference C runtime:
// state = state * 214013 + 2531011, result (state >> 16) & 0x7FFF.
class Random15 {
public:
    explicit Random15(uint32_t seed = 1) : state_(seed) { }
    void seed(uint32_t s) { state_ = s; }
    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }
    static constexpr int kMax = 32767;

private:
    uint32_t state_;
};

// The process-wide generator, as srand/rand are process-wide.
void seedRandomFromClock();
void seedRandom(uint32_t seed);
int nextRandom();

} // namespace vsys
