// The instructions pager: three pages of help inside the screen frame.
#pragma once

#include <vector>

#include "console/console.hpp"
#include "widgets/colour_roles.hpp"

namespace help {

// Returns when the player presses Esc; the caller redraws the title screen. On return colour
// role 3 is in force, the cursor is hidden and the last page is still on display.
void show_instructions(console::Console& console, const widgets::ColourRoles& roles);

// Writes the lines of `page` (1 to 3) in the colour pair in force. Text only: the caller
// blanks the page area first.
void draw_instruction_page(console::Console& console, int page);

// The keys the pager reads: Esc, PgUp and PgDn (PgUp refused on the first page, PgDn on the
// last).
const std::vector<console::Key>& instructions_keys();

}  // namespace help
