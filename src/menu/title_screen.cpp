// Draws the title screen: the screen frame, the block-letter title and the credit line.
#include "menu/title_screen.hpp"

#include "console/colours.hpp"
#include "widgets/frame.hpp"

namespace menu {

namespace {

using console::colour::kBlack;
using console::colour::kBrightWhite;

using console::Console;
using widgets::ColourRoles;
using widgets::select_colour_role;
using widgets::write_at;
namespace role = widgets::role;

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

}  // namespace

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

}  // namespace menu
