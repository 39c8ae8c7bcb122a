// Test helpers for the screen's words: readable in a failure, and short to write down.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "console/device.hpp"

namespace console {

// How GoogleTest prints Words: the kind, then each line quoted on a line of its own.
inline void PrintTo(const Words& words, std::ostream* out) {
  const char* kinds[] = {"menu", "text", "change"};
  *out << kinds[static_cast<int>(words.kind)] << " {";
  for (const std::string& line : words.lines) *out << "\n  \"" << line << '"';
  *out << "\n}";
}

}  // namespace console

namespace words_support {

inline console::Words menu(std::vector<std::string> lines) {
  return {console::Words::Kind::kMenu, std::move(lines)};
}
inline console::Words text(std::vector<std::string> lines) {
  return {console::Words::Kind::kText, std::move(lines)};
}
inline console::Words change(std::vector<std::string> lines) {
  return {console::Words::Kind::kChange, std::move(lines)};
}

// What was said from the `first`-th say() on.
inline std::vector<console::Words> said_from(const std::vector<console::Words>& said,
                                             std::size_t first) {
  if (first >= said.size()) return {};
  return {said.begin() + static_cast<std::ptrdiff_t>(first), said.end()};
}

}  // namespace words_support
