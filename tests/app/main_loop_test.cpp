// Start-up, the main loop and the error trap, driven through the in-memory console.
#include "app/main_loop.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/app_state.hpp"
#include "app/error_trap.hpp"
#include "support/screen.hpp"

namespace {

using testing_support::colours;
using testing_support::row_colours;
using testing_support::row_text;
using testing_support::TestConsole;

// A result comes back only by way of a thrown ProgramEnd. Other exceptions, such as the one the
// in-memory front end throws when its keys run out, pass through and fail the calling test.
console::ProgramEnd run_main_loop(TestConsole& t) {
  try {
    app::main_loop(t.console);
  } catch (const console::ProgramEnd& end) {
    return end;
  }
}

TEST(StartUp, TheDisplayProbeChoosesTheRoleTables) {
  struct Case {
    bool monochrome;
    std::uint16_t segment;
    int fg1, bg1, fg3, bg3, fg4, bg4, fg7, bg7;
  };
  // After the segment come the expected foreground and background of roles 1, 3, 4 and 7. Role 1
  // is 15 on 1 on the colour display and 0 on 7 on the monochrome one.
  const Case cases[] = {{false, 0xB800, 15, 1, 15, 4, 15, 4, 15, 7},
                        {true, 0xB000, 0, 7, 15, 0, 0, 7, 0, 7}};
  for (const Case& c : cases) {
    TestConsole t(c.monochrome);
    t.front_end.type_ahead({"x", "9"});  // typed while the program loads: lost
    const widgets::ColourRoles roles = app::start_up(t.console);
    EXPECT_EQ(roles.display_segment, c.segment);
    EXPECT_EQ(roles.role_foreground[1], c.fg1);
    EXPECT_EQ(roles.role_background[1], c.bg1);
    EXPECT_EQ(roles.role_foreground[3], c.fg3);
    EXPECT_EQ(roles.role_background[3], c.bg3);
    EXPECT_EQ(roles.role_foreground[4], c.fg4);
    EXPECT_EQ(roles.role_background[4], c.bg4);
    EXPECT_EQ(roles.role_foreground[7], c.fg7);
    EXPECT_EQ(roles.role_background[7], c.bg7);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(row_text(t.console.page(), row), std::string(80, ' '));  // the "H" is gone
      EXPECT_EQ(row_colours(t.console.page(), row), colours(7, 0, 80));
    }
    // Had start_up left the queue alone, this read would return "x".
    EXPECT_EQ(t.console.read_key(), "");
  }
}

TEST(MainLoop, QuitClearsTheScreenPlaysOutTheClicksAndEnds) {
  TestConsole t;
  // "x" is no choice on the main menu, so it accounts for the single click counted below; "9"
  // quits without one.
  t.front_end.type({"x"});
  t.front_end.type({"9"});
  const console::ProgramEnd end = run_main_loop(t);
  EXPECT_EQ(end.status, 0);
  EXPECT_TRUE(end.report.empty());
  EXPECT_TRUE(t.front_end.closed);
  EXPECT_EQ(testing_support::clicks(t.front_end), 1);
  EXPECT_GE(t.front_end.clock, console::ticks_to_nanos(2));  // the click sounded to its end
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(row_text(t.console.page(), row), std::string(80, ' '));
    EXPECT_EQ(row_colours(t.console.page(), row), colours(7, 0, 80));
  }
}

TEST(MainLoop, TheTitleScreenIsRedrawnAfterEveryActivity) {
  TestConsole t;
  t.front_end.type({"2"});
  t.front_end.type({"\x1b"});  // leaves the instructions
  // After Esc the keys run out while the main menu waits, which ends the run with the redrawn menu
  // still on the page.
  EXPECT_TRUE(testing_support::run_until_idle([&] { app::main_loop(t.console); }));
  EXPECT_NE(row_text(t.console.page(), 5).find("▓"), std::string::npos);
  EXPECT_NE(row_text(t.console.page(), 20).find("Kies een mogelijkheid"), std::string::npos);
}

TEST(ErrorTrap, AFaultLeavesItsReportOnRow25AndTheProgramGoesOn) {
  TestConsole t;
  app::AppState state;
  app::install_error_trap(t.console, state);
  t.console.set_colour(15, 4);
  t.console.move_cursor(1, 1, console::Cursor::kHide);
  // This must stay directly above the failing call, because the report prints that call's source
  // line.
  const int line = __LINE__ + 1;
  t.console.set_colour(40, 0);
  EXPECT_EQ(state.last_fault, 5);
  const std::string report = "Fout 5  op adres " + std::to_string(line) + " ";
  // The cursor stood on row 1 when the fault came, yet the report starts at column 1 of row 25,
  // with blanks behind it.
  EXPECT_EQ(row_text(t.console.page(), 25, 1, 81 - 1),
            report + std::string(80 - report.size(), ' '));
  EXPECT_EQ(row_colours(t.console.page(), 25, 1, static_cast<int>(report.size())),
            colours(15, 4, static_cast<int>(report.size())));
  EXPECT_FALSE(t.front_end.closed);
  t.console.write("on");  // the program continues
  // The cursor is left just behind the report's trailing space, so "on" lands there.
  EXPECT_EQ(row_text(t.console.page(), 25, static_cast<int>(report.size()) + 1,
                     static_cast<int>(report.size()) + 2),
            "on");
}

TEST(ErrorTrap, Fault242ClearsTheScreenAndEndsTheProgram) {
  TestConsole t;
  app::AppState state;
  app::install_error_trap(t.console, state);
  t.console.write("game");
  try {
    // Unlike fault 5, this one must not return to the caller: the handler ends the program, and
    // FAIL catches a return.
    t.console.raise_fault(console::fault::kTextCorrupt);
    FAIL() << "the program went on";
  } catch (const console::ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  // The number has to be stored before the program ends, as control does not come back from the
  // handler.
  EXPECT_EQ(state.last_fault, 242);
  EXPECT_TRUE(t.front_end.closed);
  EXPECT_EQ(row_text(t.console.page(), 1), std::string(80, ' '));
  EXPECT_EQ(row_colours(t.console.page(), 1), colours(7, 0, 80));
}

}  // namespace
