// Placeholder decoder: every byte is its own key.
#include "console/key_decoder.hpp"

namespace console {

void KeyDecoder::feed(std::string_view bytes) { bytes_ += bytes; decode(); }
Key KeyDecoder::next() {
  if (keys_.empty()) return {};
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}
bool KeyDecoder::pending() const { return false; }
void KeyDecoder::flush() {}
void KeyDecoder::decode() {
  for (char c : bytes_) keys_.push_back(Key{c});
  bytes_.clear();
}

}  // namespace console
