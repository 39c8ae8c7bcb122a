// Placeholder speaker: silent.
#include "console/speaker.hpp"

namespace console {

// Accepts every tone and drops it, keeps no state and always reports itself inaudible.
struct Speaker::Impl {};
Speaker::Speaker() = default;
Speaker::~Speaker() = default;
void Speaker::play(int, std::int64_t) {}
void Speaker::close() {}
bool Speaker::audible() const { return false; }

}  // namespace console
