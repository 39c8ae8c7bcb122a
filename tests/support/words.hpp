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
  std::size_t start = 0;
  for (std::size_t end; (end = words.text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    *out << "\n  \"" << words.text.substr(start, end - start) << '"';
  }
  if (start < words.text.size()) *out << "\n  unended \"" << words.text.substr(start) << '"';
  *out << "\n}";
}

}  // namespace console

namespace words_support {

// Words of `kind` with these lines.
inline console::Words words(console::Words::Kind kind, const std::vector<std::string>& lines) {
  console::Words out{kind, {}};
  for (const std::string& line : lines) out.add_line(line);
  return out;
}

inline console::Words menu(const std::vector<std::string>& lines) {
  return words(console::Words::Kind::kMenu, lines);
}
inline console::Words text(const std::vector<std::string>& lines) {
  return words(console::Words::Kind::kText, lines);
}
inline console::Words change(const std::vector<std::string>& lines) {
  return words(console::Words::Kind::kChange, lines);
}

// What was said from the `first`-th say() on.
inline std::vector<console::Words> said_from(const std::vector<console::Words>& said,
                                             std::size_t first) {
  if (first >= said.size()) return {};
  return {said.begin() + static_cast<std::ptrdiff_t>(first), said.end()};
}

}  // namespace words_support
