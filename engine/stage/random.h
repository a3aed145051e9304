#pragma once
// The one source of randomness: uniform numbers in [0, 1), seedable, or scripted by tests.
#include <cstdint>
#include <deque>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 0x5eed) : engine_(seed) {}
    void seed(uint64_t s) {
        engine_.seed(s);
        script_.clear();
    }
    // The next values to hand out, before the generator is asked again.
    void script(std::initializer_list<double> values) { script_.insert(script_.end(), values); }
    double next() {
        if (!script_.empty()) {
            const double v = script_.front();
            script_.pop_front();
            return v;
        }
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    }

  private:
    std::mt19937_64 engine_;
    std::deque<double> script_;
};

}  // namespace engine
