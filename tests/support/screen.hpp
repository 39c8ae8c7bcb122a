// Test helpers: an in-memory console, and whole screen rows read back as text and colours.
#pragma once

#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/memory_front_end.hpp"

namespace testing_support {

struct TestConsole {
  explicit TestConsole(bool monochrome = false) : front_end(monochrome), console(front_end) {}
  console::MemoryFrontEnd front_end;
  console::Console console;
};

// Row `row` (1-based), columns `first` to `last`, as UTF-8 glyphs.
std::string row_text(const console::Page& page, int row, int first = 1, int last = 80);
// The attribute bytes of the same cells, one letter each from "0123456789abcdef" per
// foreground and background: "f4" is bright white on red. Separated by nothing; 2 letters a cell.
std::string row_colours(const console::Page& page, int row, int first = 1, int last = 80);
// `count` times the colour pair "fb" (for comparing with row_colours).
std::string colours(int foreground, int background, int count);
std::string repeat(const std::string& glyph, int count);

// Runs `body` until the key script runs out (the program waits for a key nobody types).
// Returns true if that is how it ended, false if the program ended itself (ProgramEnd).
template <typename Body>
bool run_until_idle(Body&& body) {
  try {
    body();
  } catch (const console::ScriptEnded&) {
    return true;
  } catch (const console::ProgramEnd&) {
    return false;
  }
  return false;
}

// Tones of the log at 200 Hz for 2 ticks: the key clicks.
int clicks(const console::MemoryFrontEnd& front_end);

}  // namespace testing_support
