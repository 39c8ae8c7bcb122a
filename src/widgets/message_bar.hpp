// The message bar at the foot of the game screen and its endings.
#pragma once

#include <string_view>

#include "console/console.hpp"
#include "widgets/colour_roles.hpp"

namespace widgets {

constexpr int kMessageBarColumn = 2;
constexpr int kMessageBarTop = 23;

// Rows 23 to 25 in the message colours, with `message` (77 characters, frame included) on 24.
void draw_message_bar(console::Console& console, const ColourRoles& roles,
                      std::string_view message);

}  // namespace widgets
