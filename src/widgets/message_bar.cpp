// The message bar: a framed line in the message colours.
#include "widgets/message_bar.hpp"

#include <string>

#include "widgets/frame.hpp"

namespace widgets {

namespace {
constexpr int kBarRuleWidth = 75;
}  // namespace

void draw_message_bar(console::Console& console, const ColourRoles& roles,
                      std::string_view message) {
  select_colour_role(console, roles, role::kMessage);
  const std::string rule = repeated("═", kBarRuleWidth);
  write_at(console, kMessageBarTop, kMessageBarColumn, "╔" + rule + "╗");
  write_at(console, kMessageBarTop + 1, kMessageBarColumn, message);
  write_at(console, kMessageBarTop + 2, kMessageBarColumn, "╚" + rule + "╝");
}

}  // namespace widgets
