// The two role tables and role selection.
#include "widgets/colour_roles.hpp"

#include "console/colours.hpp"

namespace widgets {

namespace {

using console::colour::kBlack;
using console::colour::kBlue;
using console::colour::kBrightWhite;
using console::colour::kLightGrey;
using console::colour::kRed;

// One table row. `role` becomes an index into the eight-entry arrays of ColourRoles, so it must
// stay within 0 to 7.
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
  // Both tables must have the same number of rows: the conditional yields an array to loop over
  // only while its two arrays have one type. Roles in neither table, such as 2, keep the zeros the
  // arrays start with.
  for (const Pair& pair : monochrome ? kMonoTable : kColourTable) {
    roles.role_foreground[pair.role] = pair.foreground;
    roles.role_background[pair.role] = pair.background;
  }
  return roles;
}

void select_colour_role(console::Console& console, const ColourRoles& roles, int role) {
  // The arrays are indexed without a range check, so `role` must be 0 to 7.
  console.set_colour(roles.role_foreground[role], roles.role_background[role]);
}

}  // namespace widgets
