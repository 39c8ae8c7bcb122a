// Placeholder terminal edge.
#include "console/terminal.hpp"

namespace console {

// Stands in for a terminal that cannot be opened: open always sets a Dutch message in `error` and
// returns null, while the members draw nothing, never wait and answer with empty or zero values.
struct Terminal::Impl {};
Terminal::Terminal() = default;
Terminal::~Terminal() = default;
std::unique_ptr<Terminal> Terminal::open(std::string& error) {
  error = "nog geen terminal";
  return nullptr;
}
bool Terminal::monochrome() const { return false; }
void Terminal::show(const Page&) {}
Key Terminal::poll_key() { return {}; }
void Terminal::wait_for_key() {}
Nanos Terminal::now() { return Nanos{0}; }
void Terminal::sleep_until(Nanos) {}
double Terminal::seconds_since_midnight() { return 0; }
void Terminal::play(int, std::int64_t) {}
void Terminal::close() {}

}  // namespace console
