// The page's rows as VT sequences, for a host that keeps no palette of its own (Windows
// Terminal): there the console's 16 colours are the host's scheme, whose colour 6 is some
// yellow, so each cell's colours are named in 24 bits, as the PC showed them (brown #AA5500).
#pragma once

#include <cstdint>
#include <string>

#include "console/page.hpp"

namespace wincon {

// The select-graphic-rendition sequence for an attribute byte: its foreground and background as
// 24-bit colours. The blink bit is left out, as the console shows it.
std::string vt_colours(std::uint8_t attr);

// Row `row` (1-based) of the page at the host's window row `y` and column `x` (0-based): the
// cursor moved there, each run of cells in one colour pair after its colours, the glyphs in
// UTF-8, and the colours reset at the end.
std::string vt_row(const console::Page& page, int row, int y, int x);

}  // namespace wincon
