// Shared by the pager tests: the two display kinds with their colours, and opening the pager.
#pragma once

#include <string>
#include <vector>

#include "help/instructions.hpp"
#include "support/keys.hpp"
#include "support/screen.hpp"
#include "widgets/colour_roles.hpp"

namespace pager_support {

using testing_support::keys::kPgDn;
using testing_support::keys::kPgUp;

struct Colour {
  int foreground, background;
};

// The colours the pager's screen shows on each kind of display.
struct Display {
  const char* name;
  bool monochrome;
  Colour panel;    // the page area
  Colour heading;  // the header and footer bars
  Colour border;   // the shaded border and the double-line frame
};

inline const Display kDisplays[] = {
    {"colour", false, {15, 4}, {15, 7}, {15, 1}},
    {"monochrome", true, {15, 0}, {0, 7}, {15, 0}},
};

// A fresh console of one display kind with its colour roles.
struct Pager {
  explicit Pager(const Display& display)
      : t(display.monochrome), roles(widgets::colour_roles_for(display.monochrome)) {}

  // Each key is typed on its own, once the pager waits, so none is drained.
  void type_one_by_one(const std::vector<console::Key>& keys) {
    for (const console::Key& key : keys) t.front_end.type({key});
  }
  // Runs the pager until it waits for a key nobody types; false if it returned instead.
  bool run_until_idle() {
    return testing_support::run_until_idle([&] { help::show_instructions(t.console, roles); });
  }
  const console::Page& page() const { return t.console.page(); }

  testing_support::TestConsole t;
  widgets::ColourRoles roles;
};

}  // namespace pager_support
