// Test helpers for the screen's words: readable in a failure, and short to write down.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "console/front_end.hpp"

namespace console {

// How GoogleTest prints Speech: the kind and what waits, then each line quoted on a line of
// its own.
inline void PrintTo(const Speech& words, std::ostream* out) {
  const char* kinds[] = {"menu", "text", "change", "revised"};
  const char* roles[] = {"",        " (a menu)", " (the board)", " (a question)", " (a game over)",
                         " (pages)"};
  *out << kinds[static_cast<int>(words.kind)] << roles[static_cast<int>(words.role)] << " {";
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

using Role = console::Speech::Role;

// Speech of `kind` with these lines, of a screen where `role` waits.
inline console::Speech words(console::Speech::Kind kind, const std::vector<std::string>& lines,
                             Role role = Role::kNone) {
  console::Speech out{kind, {}, role};
  for (const std::string& line : lines) out.add_line(line);
  return out;
}

inline console::Speech menu(const std::vector<std::string>& lines) {
  return words(console::Speech::Kind::kMenu, lines, Role::kMenu);
}
inline console::Speech text(const std::vector<std::string>& lines, Role role) {
  return words(console::Speech::Kind::kText, lines, role);
}
inline console::Speech change(const std::vector<std::string>& lines) {
  return words(console::Speech::Kind::kChange, lines);
}
inline console::Speech revised(const std::vector<std::string>& lines, Role role) {
  return words(console::Speech::Kind::kRevised, lines, role);
}

// What was said from the `first`-th say() on.
inline std::vector<console::Speech> said_from(const std::vector<console::Speech>& said,
                                              std::size_t first) {
  if (first >= said.size()) return {};
  return {said.begin() + static_cast<std::ptrdiff_t>(first), said.end()};
}

}  // namespace words_support
