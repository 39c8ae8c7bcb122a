// The two role tables and role selection.
#include "shell/colour_roles.hpp"

namespace shell {

namespace {

// Gives each screen role a foreground and a background colour number, from one table for colour
// displays and one for monochrome. colour_roles_for() copies the chosen table into arrays indexed
// by role, and select_colour_role() reads them back by that same index.
constexpr std::int16_t kBlack = 0;
constexpr std::int16_t kBlue = 1;
constexpr std::int16_t kRed = 4;
constexpr std::int16_t kLightGrey = 7;
constexpr std::int16_t kBrightWhite = 15;

struct Pair {
  int role;
  std::int16_t foreground, background;
};

constexpr Pair kColourTable[] = {{role::kBox, kBrightWhite, kBlue},
                                 {role::kPanel, kBrightWhite, kRed},
                                 {role::kMessage, kBrightWhite, kRed},
                                 {role::kHeading, kBrightWhite, kLightGrey}};
constexpr Pair kMonoTable[] = {{role::kBox, kBlack, kLightGrey},
                               {role::kPanel, kBrightWhite, kBlack},
                               {role::kMessage, kBlack, kLightGrey},
                               {role::kHeading, kBlack, kLightGrey}};

}  // namespace

ColourRoles colour_roles_for(bool monochrome) {
  ColourRoles roles;
  roles.display_segment = monochrome ? console::kMonoSegment : console::kColourSegment;
  // Both tables must have the same number of entries: only then do the two branches share one
  // array type that the loop can walk.
  for (const Pair& pair : monochrome ? kMonoTable : kColourTable) {
    roles.role_foreground[pair.role] = pair.foreground;
    roles.role_background[pair.role] = pair.background;
  }
  return roles;
}

void select_colour_role(console::Console& console, const ColourRoles& roles, int role) {
  console.set_colour(roles.role_foreground[role], roles.role_background[role]);
}

}  // namespace shell
