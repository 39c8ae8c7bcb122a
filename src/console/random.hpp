// A random generator uniform in [0, 1) that gives the same sequence for the same seed on every
// machine: a fixed integer algorithm, no standard-library distribution.
#pragma once

#include <cstdint>

namespace console {

class Random {
 public:
  explicit Random(double seed = 0.0) { reseed(seed); }
  // Restarts the sequence; equal seeds give equal sequences.
  void reseed(double seed);
  double next();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace console
