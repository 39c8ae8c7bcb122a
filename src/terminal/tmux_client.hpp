// What tmux tells of the terminal it runs in, for the advice in the size notice.
#pragma once

#include <optional>
#include <string_view>

#include "terminal/terminal_layout.hpp"

namespace terminal {

// tmux's answer to "#{client_height} #{status}": the rows of the terminal it is attached to
// and its status option ("on", "off" or a number of lines).
std::optional<TmuxClient> parse_tmux_client(std::string_view answer);

// Asks the tmux this program runs in (TMUX); nothing where it does not answer within a second.
std::optional<TmuxClient> ask_tmux();

}  // namespace terminal
