// The screen frame every full-screen page is drawn in, and writing a text at a place.
#pragma once

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "widgets/colour_roles.hpp"

namespace widgets {

// The interior of the screen frame, where menus and pages are drawn.
constexpr int kInteriorTop = 3;
constexpr int kInteriorBottom = 22;
constexpr int kInteriorLeft = 5;
constexpr int kInteriorWidth = 71;

// The shaded border and double-line frame over a cleared screen, its interior blank in the
// panel colours.
void draw_screen_frame(console::Console& console, const ColourRoles& roles);

// Blanks rows `first` to `last` of the frame interior in the colour pair in force.
void blank_interior_rows(console::Console& console, int first, int last);

// Positions the cursor hidden and writes `text` there in the colour pair in force.
void write_at(console::Console& console, int row, int column, std::string_view text);

// `count` copies of `glyph`.
std::string repeated(std::string_view glyph, int count);

}  // namespace widgets
