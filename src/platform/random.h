// The game's one random generator: seeded once per run, or by a test. A test may also put a
// generator of its own in its place, to make the draws it wants to see.
#pragma once

#include <cstdint>
#include <random>

namespace ql {

class Random {
 public:
  explicit Random(uint64_t seed) : engine_(seed) {}
  virtual ~Random() = default;
  Random(const Random&) = default;
  Random& operator=(const Random&) = default;
  static Random from_entropy() { return Random(std::random_device{}()); }

  // A uniform number in [0, 1).
  double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
  // A uniform whole number in [lo, hi].
  virtual int64_t between(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(engine_); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace ql
