// Colour roles: numbered colour pairs chosen once at start-up for the kind of display.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.hpp"

namespace widgets {

namespace role {
constexpr int kBox = 1;      // the title screen's border, the game's side-panel boxes
constexpr int kPanel = 3;    // the title screen's interior, menus, instruction pages
constexpr int kMessage = 4;  // the game's message bar, the abort box
constexpr int kHeading = 7;  // the instructions header and footer
}  // namespace role

struct ColourRoles {
  std::uint16_t display_segment = console::kColourSegment;
  std::array<std::int16_t, 8> role_foreground{};
  std::array<std::int16_t, 8> role_background{};

  bool monochrome() const { return display_segment == console::kMonoSegment; }
};

// The role tables of a colour display (`monochrome` false) or a monochrome one.
ColourRoles colour_roles_for(bool monochrome);

void select_colour_role(console::Console& console, const ColourRoles& roles, int role);

}  // namespace widgets
