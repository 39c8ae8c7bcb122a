// The instructions pager: three pages of help inside the screen frame.
#pragma once

#include "console/console.hpp"
#include "console/prompt.hpp"
#include "widgets/colour_roles.hpp"

namespace help {

// Returns when the player presses Esc; the caller redraws the title screen. On return colour
// role 3 is in force, the cursor is hidden and the last page is still on display.
void show_instructions(console::Console& console, const widgets::ColourRoles& roles);

// Writes the lines of `page` (1 to 3) in the colour pair in force. Text only: the caller
// blanks the page area first.
void draw_instruction_page(console::Console& console, int page);

// What the pager reads on `page`: Esc, and PgUp and PgDn where they turn a page (PgUp is refused
// on the first page, PgDn on the last), typed or pointed at; the page in words.
console::Prompt pager_prompt(int page);

}  // namespace help
