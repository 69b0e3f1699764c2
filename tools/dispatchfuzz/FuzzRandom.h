#pragma once
// The fuzzer's random source: SplitMix64, small and the same on every
// platform, so one seed gives the same calls everywhere.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dispatchfuzz {

class FuzzRandom {
public:
    explicit FuzzRandom(uint64_t seed) : state_(seed) { }

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; 0 for n 0.
    uint64_t below(uint64_t n) { return n ? next() % n : 0; }
    int64_t range(int64_t lo, int64_t hi)
    {
        return lo + static_cast<int64_t>(below(static_cast<uint64_t>(hi - lo) + 1));
    }
    // [0, 1)
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }
    template <class T> const T& pick(const std::vector<T>& items) { return items[below(items.size())]; }

private:
    uint64_t state_;
};

// The seed of one episode of a campaign: episodes are independent streams.
inline uint64_t episodeSeed(uint64_t campaignSeed, uint64_t episode)
{
    FuzzRandom mix(campaignSeed * 0x100000001B3ull ^ (episode + 1) * 0x9E3779B97F4A7C15ull);
    mix.next();
    return mix.next();
}

} // namespace dispatchfuzz
