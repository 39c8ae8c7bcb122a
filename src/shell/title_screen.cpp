// Draws the title screen; the frame alone is also the background of the instructions.
#include "shell/title_screen.hpp"

#include <string>

#include "console/colours.hpp"

namespace shell {

namespace {

using console::colour::kBlack;
using console::colour::kBrightWhite;

using console::Console;
using console::Cursor;

constexpr int kLogoTop = 5;
constexpr int kLogoColumn = 7;
constexpr int kCreditRow = 24;
constexpr int kCreditColumn = 27;

// SOMMEN-RASTER in letters of "▓": five rows, strokes two columns wide, one blank column
// between letters; 67 columns, so it ends in column 73. M and N differ from an H and from each
// other by their middle column: M's notch is at the top, between its peaks, and the column
// below it filled; N's middle is filled in the top row only, where its diagonal starts.
constexpr const char* kLogo[] = {
    "▓▓▓▓ ▓▓▓▓▓ ▓▓ ▓▓ ▓▓ ▓▓ ▓▓▓ ▓▓▓▓▓   ▓▓▓▓  ▓▓▓▓▓ ▓▓▓▓ ▓▓▓▓ ▓▓▓▓ ▓▓▓▓ ",
    "▓▓   ▓▓ ▓▓ ▓▓▓▓▓ ▓▓▓▓▓ ▓▓  ▓▓ ▓▓   ▓▓ ▓▓ ▓▓ ▓▓ ▓▓    ▓▓  ▓▓   ▓▓ ▓▓",
    "▓▓▓▓ ▓▓ ▓▓ ▓▓▓▓▓ ▓▓▓▓▓ ▓▓▓ ▓▓ ▓▓ ▓ ▓▓▓▓  ▓▓▓▓▓ ▓▓▓▓  ▓▓  ▓▓▓  ▓▓▓▓ ",
    "  ▓▓ ▓▓ ▓▓ ▓▓▓▓▓ ▓▓▓▓▓ ▓▓  ▓▓ ▓▓   ▓▓ ▓▓ ▓▓ ▓▓   ▓▓  ▓▓  ▓▓   ▓▓ ▓▓",
    "▓▓▓▓ ▓▓▓▓▓ ▓▓▓▓▓ ▓▓▓▓▓ ▓▓▓ ▓▓ ▓▓   ▓▓ ▓▓ ▓▓ ▓▓ ▓▓▓▓  ▓▓  ▓▓▓▓ ▓▓ ▓▓",
};

// Who made this version, in words that fit every screen it runs on.
constexpr const char* kCreditLine = " Opnieuw gebouwd in C++20 ";

std::string repeat(const char* glyph, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += glyph;
  return out;
}

void write_at(Console& console, int row, int column, const std::string& text) {
  console.move_cursor(row, column, Cursor::kHide);
  console.write(text);
}

}  // namespace

void blank_interior_rows(Console& console, int first, int last) {
  const std::string blanks(kInteriorWidth, ' ');
  for (int row = first; row <= last; ++row) write_at(console, row, kInteriorLeft, blanks);
}

void draw_screen_frame(Console& console, const ColourRoles& roles) {
  console.set_colour(kBrightWhite, kBlack);
  console.clear();
  if (roles.monochrome()) {
    console.set_colour(kBrightWhite, kBlack);
  } else {
    select_colour_role(console, roles, role::kBox);
  }
  const std::string shade_row = repeat("░", 79);
  const std::string rule = repeat("═", kInteriorWidth);
  write_at(console, 1, 1, shade_row);
  write_at(console, 2, 1, "░░░╔" + rule + "╗░░░");
  for (int row = kInteriorTop; row <= kInteriorBottom; ++row) {
    write_at(console, row, 1, "░░░║");
    write_at(console, row, 76, "║░░░");
  }
  write_at(console, 23, 1, "░░░╚" + rule + "╝░░░");
  write_at(console, 24, 1, shade_row);
  select_colour_role(console, roles, role::kPanel);
  blank_interior_rows(console, kInteriorTop, kInteriorBottom);
}

void draw_title_logo(Console& console, const ColourRoles& roles) {
  select_colour_role(console, roles, role::kPanel);
  int row = kLogoTop;
  for (const char* line : kLogo) write_at(console, row++, kLogoColumn, line);
}

void draw_credit_line(Console& console) {
  console.set_colour(kBrightWhite, kBlack);
  write_at(console, kCreditRow, kCreditColumn, kCreditLine);
}

void show_title_screen(Console& console, const ColourRoles& roles) {
  draw_screen_frame(console, roles);
  draw_title_logo(console, roles);
  draw_credit_line(console);
}

}  // namespace shell
