// splitmix64 over the seed's bit pattern; 53 random bits make each double.
#include "console/random.hpp"

#include <cstring>

namespace console {

namespace {
constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;
}  // namespace

void Random::reseed(double seed) {
  // -0.0 and 0.0 are the same seed.
  const double plain = seed == 0.0 ? 0.0 : seed;
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof plain);
  std::memcpy(&bits, &plain, sizeof bits);
  state_ = bits ^ kGolden;
}

double Random::next() {
  std::uint64_t z = (state_ += kGolden);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * kTwoToMinus53;
}

}  // namespace console
