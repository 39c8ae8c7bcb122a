// Display names read as Xlib reads them, and the Dutch reason for a display that cannot be
// reached where the reason follows from the names alone (the sockets' answers are tried
// end to end, against real servers and ports).
#include "window/window_display.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace window {
namespace {

// When valid is false the other three results are only fillers: the test returns before it
// compares them.
struct NameCase {
  const char* name;
  bool valid;
  const char* host;
  int number;
  bool local;
};

class ParseXDisplay : public ::testing::TestWithParam<NameCase> {};

TEST_P(ParseXDisplay, ReadsHostAndNumber) {
  const NameCase c = GetParam();
  const std::optional<XDisplayName> parsed = parse_x_display(c.name);
  ASSERT_EQ(parsed.has_value(), c.valid) << c.name;
  // A refused name ends here, since reading through an empty optional is undefined.
  if (!parsed) return;
  EXPECT_EQ(parsed->host, c.host) << c.name;
  EXPECT_EQ(parsed->number, c.number) << c.name;
  EXPECT_EQ(parsed->local(), c.local) << c.name;
}

// The screen after the dot is checked, then dropped: ":12.3" gives 12, while ":1." and ":1.x" are
// refused. A protocol before the slash is taken off, so "unix/:5" has an empty host yet is local.
// Brackets go too: "[::1]:3" gives host "::1". Digits alone are not enough, as ":99999" shows.
INSTANTIATE_TEST_SUITE_P(
    Names, ParseXDisplay,
    ::testing::Values(NameCase{":0", true, "", 0, true}, NameCase{":12.3", true, "", 12, true},
                      NameCase{"unix:7", true, "unix", 7, true},
                      NameCase{"unix/:5", true, "", 5, true},
                      NameCase{"localhost:10.0", true, "localhost", 10, false},
                      NameCase{"127.0.0.1:4", true, "127.0.0.1", 4, false},
                      NameCase{"tcp/example.org:2", true, "example.org", 2, false},
                      NameCase{"[::1]:3", true, "::1", 3, false}, NameCase{"", false, "", 0, false},
                      NameCase{"nonsense", false, "", 0, false}, NameCase{":", false, "", 0, false},
                      NameCase{":x", false, "", 0, false}, NameCase{":1.x", false, "", 0, false},
                      NameCase{":1.", false, "", 0, false},
                      NameCase{"ftp/host:1", false, "", 0, false},
                      NameCase{":99999", false, "", 0, false}));

// The environment is filled by position: DISPLAY first, WAYLAND_DISPLAY second, the
// SDL_VIDEODRIVER choice last.
struct FailureCase {
  DisplayEnvironment environment;
  const char* reason;
};

class DisplayFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DisplayFailure, SaysWhichDisplayAndWhy) {
  const FailureCase c = GetParam();
  // The same SDL message goes in for every row, so a reason without it was built from the names
  // alone.
  EXPECT_EQ(display_failure(c.environment, "x11,wayland not available"), c.reason);
}

// An empty name counts as not set and gets no complaint of its own; two bad names are both
// reported, X first, joined by "; ". An absolute WAYLAND_DISPLAY needs no XDG_RUNTIME_DIR, so that
// row fails on the missing path and relies on /nergens not existing.
INSTANTIATE_TEST_SUITE_P(
    FromTheNames, DisplayFailure,
    ::testing::Values(
        FailureCase{{}, "er is geen scherm: DISPLAY en WAYLAND_DISPLAY zijn niet gezet"},
        FailureCase{{"scherm", "", "", ""},
                    "DISPLAY=\"scherm\" is geen naam van een X-scherm (zoals :0)"},
        FailureCase{{"", "wayland-1", "", ""},
                    "WAYLAND_DISPLAY=wayland-1 is gezet, maar XDG_RUNTIME_DIR niet"},
        FailureCase{{":x", "wayland-1", "", ""},
                    "DISPLAY=\":x\" is geen naam van een X-scherm (zoals :0); "
                    "WAYLAND_DISPLAY=wayland-1 is gezet, maar XDG_RUNTIME_DIR niet"},
        FailureCase{{"", "/nergens/wayland-1", "", ""},
                    "op WAYLAND_DISPLAY=/nergens/wayland-1 draait geen Wayland-compositor "
                    "(/nergens/wayland-1 bestaat niet)"},
        // The player's own choice of driver: SDL's word for it.
        FailureCase{{":0", "", "", "kmsdrm"},
                    "SDL_VIDEODRIVER=kmsdrm: x11,wayland not available"}));

}  // namespace
}  // namespace window
