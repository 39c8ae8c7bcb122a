// The screen frame: shaded border, double-line frame, blank interior.
#include "widgets/frame.hpp"

#include "console/colours.hpp"

namespace widgets {

namespace {
using console::colour::kBlack;
using console::colour::kBrightWhite;
// Three shades and one frame glyph on each side of the 71-column interior: 4 + 71 + 4 = 79.
constexpr int kShadeWidth = 79;
// The first column right of the interior: kInteriorLeft 5 + kInteriorWidth 71 = 76.
constexpr int kRightEdgeColumn = 76;
constexpr int kFrameTop = 2;
constexpr int kFrameBottom = 23;
constexpr int kShadeBottom = 24;
}  // namespace

// Appends whole strings, because a box-drawing glyph takes several bytes in UTF-8; a count of zero
// or less gives an empty string.
std::string repeated(std::string_view glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

void write_at(console::Console& console, int row, int column, std::string_view text) {
  console.move_cursor(row, column, console::Cursor::kHide);
  console.write(text);
}

void blank_interior_rows(console::Console& console, int first, int last) {
  const std::string blanks(kInteriorWidth, ' ');
  for (int row = first; row <= last; ++row) write_at(console, row, kInteriorLeft, blanks);
}

void draw_screen_frame(console::Console& console, const ColourRoles& roles) {
  console.set_colour(kBrightWhite, kBlack);
  console.clear();
  // A monochrome display gets its border in bright white on black; its kBox pair, black on light
  // grey, is not used here.
  if (roles.monochrome()) {
    console.set_colour(kBrightWhite, kBlack);
  } else {
    select_colour_role(console, roles, role::kBox);
  }
  const std::string shade_row = repeated("░", kShadeWidth);
  const std::string rule = repeated("═", kInteriorWidth);
  write_at(console, 1, 1, shade_row);
  write_at(console, kFrameTop, 1, "░░░╔" + rule + "╗░░░");
  for (int row = kInteriorTop; row <= kInteriorBottom; ++row) {
    write_at(console, row, 1, "░░░║");
    write_at(console, row, kRightEdgeColumn, "║░░░");
  }
  write_at(console, kFrameBottom, 1, "░░░╚" + rule + "╝░░░");
  write_at(console, kShadeBottom, 1, shade_row);
  // The panel pair is still selected on return, so text the caller writes next takes it.
  select_colour_role(console, roles, role::kPanel);
  blank_interior_rows(console, kInteriorTop, kInteriorBottom);
}

}  // namespace widgets
