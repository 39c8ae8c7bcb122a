// The page's cells as the Windows console's: code page 437 through the project's own table, the
// attribute byte as the console's colour bits.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/page.hpp"

namespace wincon {

using Row = std::array<CHAR_INFO, console::kColumns>;

// The console numbers its 16 colours as the PC did (blue 1, green 2, red 4, bright 8), so the
// colours carry over bit for bit. It has no blinking: the blink bit is left out, as the
// terminal shows it, so it never turns into a bright background.
WORD console_attribute(std::uint8_t attr);
CHAR_INFO char_info_of(const console::Cell& cell);
// Row `row` (1-based) of the page.
Row row_of(const console::Page& page, int row);
// A line of `width` cells, light grey on black, with `text` (ASCII) centred in it.
std::vector<CHAR_INFO> notice_line(std::string_view text, int width);

}  // namespace wincon
