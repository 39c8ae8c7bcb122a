// The title screen: shaded border, double-line frame, block-letter title and credit line.
#pragma once

#include "console/console.hpp"
#include "widgets/colour_roles.hpp"

namespace menu {

void show_title_screen(console::Console& console, const widgets::ColourRoles& roles);
void draw_title_logo(console::Console& console, const widgets::ColourRoles& roles);
void draw_credit_line(console::Console& console);

}  // namespace menu
