// Shared by the terminal's key tests: the decoder fed as the terminal feeds it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_decoder.hpp"

namespace decoding {

using Keys = std::vector<console::Key>;

// Every key the decoder has ready.
inline Keys drain(terminal::KeyDecoder& decoder) {
  Keys keys;
  for (console::Key key = decoder.next(); !key.empty(); key = decoder.next()) {
    keys.push_back(key);
  }
  return keys;
}

// Feeds the pieces one by one, taking the keys after each as the terminal does, then lets the
// Esc delay pass. `before_delay` gets the keys that came without waiting for it.
inline Keys decode_pieces(const std::vector<std::string>& pieces, Keys* before_delay = nullptr) {
  terminal::KeyDecoder decoder;
  Keys keys;
  for (const std::string& piece : pieces) {
    decoder.feed(piece);
    for (console::Key& key : drain(decoder)) keys.push_back(std::move(key));
  }
  if (before_delay != nullptr) *before_delay = keys;
  decoder.flush();
  for (console::Key& key : drain(decoder)) keys.push_back(std::move(key));
  EXPECT_FALSE(decoder.pending());
  return keys;
}

}  // namespace decoding
