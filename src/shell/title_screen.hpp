// The title screen: shaded border, double-line frame, block-letter title and credit line.
#pragma once

#include "console/console.hpp"
#include "shell/colour_roles.hpp"

namespace shell {

// The interior of the screen frame, where menus and pages are drawn.
constexpr int kInteriorTop = 3;
constexpr int kInteriorBottom = 22;
constexpr int kInteriorLeft = 5;
constexpr int kInteriorWidth = 71;

void show_title_screen(console::Console& console, const ColourRoles& roles);
void draw_screen_frame(console::Console& console, const ColourRoles& roles);
void draw_title_logo(console::Console& console, const ColourRoles& roles);
void draw_credit_line(console::Console& console);

// Blanks rows `first` to `last` of the frame interior in the colour pair in force.
void blank_interior_rows(console::Console& console, int first, int last);

}  // namespace shell
