// Where the 80 x 25 page stands in a terminal of any size, and the notice when it does not fit.
#pragma once

#include <string>
#include <vector>

namespace console {

// The largest terminal the page is laid out in: beyond it ncurses' screens would take gigabytes
// (no real window is that large), so a larger one counts as this size, its top-left corner.
constexpr int kMaxTerminalColumns = 1000;
constexpr int kMaxTerminalRows = 1000;

struct PagePlacement {
  bool fits = false;
  int top = 0;  // 0-based terminal row and column of the page's first cell
  int left = 0;
  bool operator==(const PagePlacement&) const = default;
};

// Centred where the terminal is larger than the page.
PagePlacement place_page(int height, int width);

// Where the game runs, for advice that only fits there.
struct NoticeContext {
  bool in_tmux = false;   // its status line costs a row
  bool in_xterm = false;  // it does not grow when asked unless told to allow it
};

// The notice lines for a terminal too small for the page: the size needed and the size there
// is, what to do, how to leave meanwhile (the game's own keys are dropped then), and advice for
// tmux or xterm; each line at most `width` long, broken between words, no more than `height`.
std::vector<std::string> size_notice(int height, int width, NoticeContext context);

}  // namespace console
