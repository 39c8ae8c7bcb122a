// libFuzzer target for the key decoder: any bytes, cut into pieces with Esc delays between some
// of them, must give well-formed keys only, hold little, and not depend on where reads split.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.hpp"

namespace {

using console::Key;
using terminal::KeyDecoder;

// The first bytes of an input seed the choice of pieces; the rest is what the terminal sent.
constexpr std::size_t kSeedBytes = 2;
constexpr std::uint32_t kMaxPiece = 16;
constexpr std::uint32_t kFlushOneIn = 8;
constexpr std::uint32_t kSeedMix = 0x9E3779B9u;

// xorshift32: enough to spread split points and flushes over the input.
class Choices {
 public:
  explicit Choices(std::uint32_t seed) : state_(seed * kSeedMix + 1) {}
  std::uint32_t next(std::uint32_t bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ % bound;
  }

 private:
  std::uint32_t state_;
};

[[noreturn]] void fail(const char* what, const Key& key = {}) {
  std::fprintf(stderr, "key decoder: %s (key of %zu chars:", what, key.size());
  for (unsigned char c : key) std::fprintf(stderr, " %u", c);
  std::fprintf(stderr, ")\n");
  std::abort();
}

void check_key(const Key& key) {
  if (key.size() == 1 && key[0] == '\0') fail("a one-character key of code 0", key);
  // Scan code 0 only as the key that stands for a character outside the code page.
  if (key.size() == 2 && (key[0] != '\0' || (key[1] == '\0' && key != console::kUnknownKey))) {
    fail("a malformed extended key", key);
  }
  if (key.empty() || key.size() > 2) fail("a key of the wrong length", key);
}

void drain(KeyDecoder& decoder, std::vector<Key>& keys) {
  for (Key key = decoder.next(); !key.empty(); key = decoder.next()) {
    check_key(key);
    keys.push_back(key);
  }
  if (decoder.queued_keys() != 0) fail("keys left queued after next() said none");
}

// One burst of input: the pieces that arrive before the Esc delay passes.
struct Burst {
  std::vector<std::string_view> pieces;
  std::string whole;
};

std::vector<Burst> split(std::string_view bytes, Choices& choices) {
  std::vector<Burst> bursts(1);
  while (!bytes.empty()) {
    const std::size_t length = std::min<std::size_t>(bytes.size(), 1 + choices.next(kMaxPiece));
    bursts.back().pieces.push_back(bytes.substr(0, length));
    bursts.back().whole += bytes.substr(0, length);
    bytes.remove_prefix(length);
    if (choices.next(kFlushOneIn) == 0) bursts.emplace_back();
  }
  return bursts;
}

std::vector<Key> decode(const std::vector<Burst>& bursts, bool whole_bursts) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  std::size_t bytes_fed = 0;
  for (const Burst& burst : bursts) {
    const std::vector<std::string_view> pieces =
        whole_bursts ? std::vector<std::string_view>{burst.whole} : burst.pieces;
    for (std::string_view piece : pieces) {
      decoder.feed(piece);
      bytes_fed += piece.size();
      if (decoder.held_bytes() > KeyDecoder::kMaxSequenceBytes) fail("too many bytes held");
      drain(decoder, keys);
    }
    decoder.flush();
    if (decoder.pending() || decoder.held_bytes() != 0) fail("bytes still held after flush()");
    drain(decoder, keys);
    if (keys.size() > bytes_fed) fail("more keys than bytes");
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSeedBytes) return 0;
  Choices choices(static_cast<std::uint32_t>(data[0]) << 8 | data[1]);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + kSeedBytes, size - kSeedBytes);
  const std::vector<Burst> bursts = split(bytes, choices);
  // A read may end anywhere: only the Esc delays may change what the keys are.
  if (decode(bursts, false) != decode(bursts, true)) fail("the keys depend on where reads split");
  return 0;
}
