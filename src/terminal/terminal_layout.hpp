// Where the 80 x 25 page stands in a terminal of any size, and the notice when it does not fit.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace terminal {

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

// What tmux says of the terminal its client runs in.
struct TmuxClient {
  int rows = 0;
  bool status_on = true;  // its status line takes a row of those
  bool operator==(const TmuxClient&) const = default;
};

// Where the game runs, for advice that only fits there.
struct NoticeContext {
  bool in_tmux = false;
  std::optional<TmuxClient> tmux_client = {};  // where tmux told
  bool in_xterm = false;  // it does not grow when asked unless told to allow it
};

// The notice lines for a terminal too small for the page: the size needed and the size there
// is, what to do, how to leave meanwhile (the game's own keys are dropped then), and advice for
// tmux (its status line, or the terminal around it that is itself too low) or xterm; each line
// at most `width` long, broken between words, no more than `height`.
std::vector<std::string> size_notice(int height, int width, NoticeContext context);

}  // namespace terminal
