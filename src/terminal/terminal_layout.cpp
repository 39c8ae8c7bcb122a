// The page's place in the terminal and the notice for a terminal too small to hold it.
#include "terminal/terminal_layout.hpp"

#include <algorithm>
#include <string_view>

#include "console/page.hpp"

namespace terminal {

using console::kColumns;
using console::kRows;

namespace {

// `text` in lines of at most `width`, broken at spaces; a word longer than a line is cut.
void wrap(std::string_view text, int width, std::vector<std::string>& lines) {
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  while (!text.empty()) {
    std::size_t cut = text.size() <= limit ? text.size() : text.rfind(' ', limit);
    if (cut == std::string_view::npos || cut == 0) cut = std::min(limit, text.size());
    lines.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
}

// Turning the status line off helps only where it takes a row of the terminal tmux runs in;
// where that terminal is itself too low, it must grow. Without tmux's word, the status line.
void tmux_advice(int height, int width, const std::optional<TmuxClient>& client,
                 std::vector<std::string>& lines) {
  if (!client || (client->status_on && client->rows > height)) {
    wrap("In tmux kost de statusregel een regel: tmux set status off", width, lines);
  }
  if (client && client->rows < kRows) {
    const int missing = kRows - client->rows;
    const std::string rows = missing == 1 ? "een regel" : std::to_string(missing) + " regels";
    wrap("Maak het venster waarin tmux draait " + rows + " hoger.", width, lines);
  }
}

}  // namespace

PagePlacement place_page(int height, int width) {
  if (height < kRows || width < kColumns) return {};
  return {true, (height - kRows) / 2, (width - kColumns) / 2};
}

std::vector<std::string> size_notice(int height, int width, NoticeContext context) {
  const std::string start = "Het venster is te klein:";
  const std::string rest = "nodig " + std::to_string(kColumns) + " x " + std::to_string(kRows) +
                           ", nu " + std::to_string(width) + " x " + std::to_string(height);
  std::vector<std::string> lines;
  const std::string whole = start + " " + rest;
  if (static_cast<int>(whole.size()) <= width) {
    lines.push_back(whole);
  } else {
    wrap(start, width, lines);
    wrap(rest, width, lines);
  }
  wrap("Maak het venster groter, dan gaat het spel verder.", width, lines);
  wrap("Met Ctrl+C stopt het spel.", width, lines);
  if (context.in_tmux && height < kRows) tmux_advice(height, width, context.tmux_client, lines);
  if (context.in_xterm) {
    wrap(
        "xterm groeit niet vanzelf: start het met xterm -geometry 80x25, of zet de resource "
        "allowWindowOps aan.",
        width, lines);
  }
  if (static_cast<int>(lines.size()) > height) lines.resize(std::max(height, 0));
  return lines;
}

}  // namespace terminal
