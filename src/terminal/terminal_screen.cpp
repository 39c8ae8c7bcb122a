// The page on the terminal: changed cells only, the cursor, the size check and full redraws.
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "terminal/terminal_impl.hpp"
#include "terminal/terminal_layout.hpp"
#include "terminal/tmux_client.hpp"

namespace terminal {

using console::Cell;
using console::kCells;
using console::kColumns;
using console::kRows;
using console::Page;

namespace {

constexpr std::uint8_t kBlackOnBlack = 0x00;
constexpr std::uint8_t kLightGreyOnBlack = 0x07;

attr_t attributes_of(const CellStyle& style) {
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  if (style.underline) attributes |= A_UNDERLINE;
  if (style.blink) attributes |= A_BLINK;
  return attributes;
}

}  // namespace

void Terminal::Impl::paint_background() {
  const CellStyle style = cell_style(kBlackOnBlack, depth);
  wbkgdset(stdscr, static_cast<chtype>(' ') | COLOR_PAIR(style.pair));
  wattr_set(stdscr, A_NORMAL, static_cast<short>(style.pair), nullptr);
}

void Terminal::Impl::take_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    // A terminal beyond the bound is laid out as its top-left corner of the bounded size.
    const int rows = std::min<int>(size.ws_row, kMaxTerminalRows);
    const int columns = std::min<int>(size.ws_col, kMaxTerminalColumns);
    if (rows != LINES || columns != COLS) resizeterm(rows, columns);
  }
  height = LINES;
  width = COLS;
  const PagePlacement placement = place_page(height, width);
  too_small = !placement.fits;
  if (too_small) forget_keys = true;  // nothing acts on a game the player cannot see
  // Asked again at every size: the player may have turned the status line off meanwhile.
  if (too_small && notice_context.in_tmux && height < kRows) {
    notice_context.tmux_client = ask_tmux();
  }
  top = placement.top;
  left = placement.left;
}

void Terminal::Impl::redraw() {
  werase(stdscr);
  clearok(curscr, TRUE);  // the terminal's own idea of the screen can no longer be trusted
  shown_valid = false;
  shown_cursor.reset();
  notice_shown = too_small;
  if (too_small) {
    draw_notice();
  } else if (have_page) {
    draw_changes();
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void Terminal::Impl::draw_notice() {
  const std::vector<std::string> lines = size_notice(height, width, notice_context);
  const CellStyle style = cell_style(kLightGreyOnBlack, depth);
  wattr_set(stdscr, attributes_of(style), static_cast<short>(style.pair), nullptr);
  const int count = static_cast<int>(lines.size());
  const int first = (height - count) / 2;
  for (int i = 0; i < count; ++i) {
    const int length = static_cast<int>(lines[i].size());
    mvwaddnstr(stdscr, first + i, (width - length) / 2, lines[i].c_str(), length);
  }
  paint_background();
  place_cursor({height - 1, 0, false});
}

void Terminal::Impl::draw_cell(int index, const Cell& cell) {
  const int row = top + index / kColumns;
  const int column = left + index % kColumns;
  const CellStyle style = cell_style(cell.attr, depth);
  const attr_t attributes = attributes_of(style);
  const Glyph glyph =
      style.blank ? Glyph{Glyph::Kind::kAscii, U' '} : glyph_for(cell.ch, glyphs, line_drawing);
  // The bottom-right cell reports ERR although it is drawn.
  if (glyph.kind == Glyph::Kind::kLineDrawing) {
    const chtype line = NCURSES_ACS(static_cast<unsigned char>(glyph.value));
    (void)mvwaddch(stdscr, row, column, line | attributes | COLOR_PAIR(style.pair));
    return;
  }
  const wchar_t text[] = {static_cast<wchar_t>(glyph.value), L'\0'};
  cchar_t wide{};
  setcchar(&wide, text, attributes, static_cast<short>(style.pair), nullptr);
  (void)mvwadd_wch(stdscr, row, column, &wide);
}

bool Terminal::Impl::place_cursor(CursorState state) {
  const bool changed = shown_cursor != state;
  if (changed && state.visible) {
    curs_set(1);
  } else if (changed && cursor_can_hide) {
    cursor_can_hide = curs_set(0) != ERR;
  }
  shown_cursor = state;
  if (!state.visible && !cursor_can_hide) {
    // It stays in sight: park it on the page's last cell, which the program never writes.
    state.row = too_small ? height - 1 : top + kRows - 1;
    state.column = too_small ? 0 : left + kColumns - 1;
  }
  // Drawing cells moved the window's cursor: put it back wherever the terminal shows it.
  const bool in_sight = state.visible || !cursor_can_hide;
  leaveok(stdscr, in_sight ? FALSE : TRUE);
  if (in_sight) wmove(stdscr, state.row, state.column);
  return changed;
}

bool Terminal::Impl::draw_changes() {
  bool changed = false;
  for (int k = 0; k < kCells; ++k) {
    if (shown_valid && shown[k] == wanted.cells[k]) continue;
    draw_cell(k, wanted.cells[k]);
    shown[k] = wanted.cells[k];
    changed = true;
  }
  shown_valid = true;
  const CursorState cursor{top + wanted.cursor_row - 1, left + wanted.cursor_column - 1,
                           wanted.cursor_visible};
  if (place_cursor(cursor)) changed = true;
  return changed;
}

void Terminal::show(const Page& page) {
  Impl& impl = *impl_;
  impl.wanted = page;
  impl.have_page = true;
  impl.handle_events();
  if (impl.too_small) {
    // A terminal too small from the start has had no resize to bring up the notice.
    if (!impl.notice_shown) impl.redraw();
    return;
  }
  if (impl.draw_changes()) {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

}  // namespace terminal
