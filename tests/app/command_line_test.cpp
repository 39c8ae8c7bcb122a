// The command line: --help and --version end at once with status 0, anything unknown with 2;
// --terminal and --window choose the front end, and the surroundings choose where neither does.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs the command line's handler against two temporary files and compares the exit status and the
// text it left on each stream. The questions about sound, square pixels and front end take only
// the arguments, or plain values, so their tests call them directly and walk through tables of
// cases. In both kinds the first argument stands for the program's own name, so an option under
// test comes after it.
struct Outcome {
  // Empty when the handler lets the game start; otherwise the status the program is to end with.
  std::optional<int> status;
  std::string out;
  std::string err;
};

// Takes over the file and closes it, so it can be read only once. The rewind is needed because
// writing left the position at the end, and C also asks for a repositioning between writing and
// reading. `c` is an int so that a byte 0xFF stays distinct from EOF.
std::string read_all(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

Outcome run(std::vector<const char*> arguments) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Outcome outcome;
  outcome.status = app::handle_command_line(arguments, out, err);
  outcome.out = read_all(out);
  outcome.err = read_all(err);
  return outcome;
}

// Counts newline characters, so text after the last newline does not count: "a\nb" gives 1. An
// expected count of 1 therefore also demands that the message ends its line.
int lines(const std::string& text) {
  int count = 0;
  for (char c : text) count += c == '\n';
  return count;
}

TEST(CommandLine, NoArgumentsStartsTheGame) {
  const Outcome outcome = run({"sommen-raster"});
  EXPECT_FALSE(outcome.status.has_value());
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, HelpPrintsDutchUsageWithTheKeys) {
  const Outcome outcome = run({"sommen-raster", "--help"});
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  // rfind from position 0 can match only at the very start, so this checks a prefix: the usage
  // must be the first thing printed.
  EXPECT_EQ(outcome.out.rfind("Gebruik: sommen-raster", 0), 0u);
  for (const char* part :
       {"pijltjestoetsen", "F1", "Esc", "0 of spatie", "80 x 25", "--version", "--terminal",
        "--window", "--stil", "--square-pixels", "DISPLAY", "WAYLAND_DISPLAY"}) {
    EXPECT_NE(outcome.out.find(part), std::string::npos) << part;
  }
  // Short enough to read without scrolling on the smallest terminal the game accepts.
  EXPECT_LE(lines(outcome.out), 24);
}

// Where each description in a block of "  name  description" lines starts.
std::vector<std::size_t> description_columns(const std::string& text, const std::string& heading) {
  std::vector<std::size_t> columns;
  // The newline belongs to the search, so the heading's words inside a sentence do not match. A
  // heading that is not found gives an empty list.
  std::size_t at = text.find(heading + "\n");
  if (at == std::string::npos) return columns;
  // The block lasts as long as lines begin with two spaces; a blank line or the next heading ends
  // it.
  for (at += heading.size() + 1; text.compare(at, 2, "  ") == 0;) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    // The search starts behind the indent, and single spaces inside a name do not end it. In "
    // --stil  Geen" the gap is found at 8 and the description at 10. A continuation line of spaces
    // alone before its text yields the column of that text.
    columns.push_back(line.find_first_not_of(' ', line.find("  ", 2)));
    at = end + 1;
  }
  return columns;
}

TEST(CommandLine, HelpLinesUpItsDescriptionsAndFitsEightyColumns) {
  const std::string out = run({"sommen-raster", "--help"}).out;
  for (const std::string heading : {"Opties:", "Toetsen in het spel:"}) {
    const std::vector<std::size_t> columns = description_columns(out, heading);
    // Without this a missing or misspelt heading would pass, since the loop below would have
    // nothing to compare.
    ASSERT_GE(columns.size(), 4u) << heading;
    for (std::size_t column : columns) EXPECT_EQ(column, columns.front()) << heading;
  }
  // `end` is set in the condition and excludes the newline, so a line of exactly 80 passes. The
  // length is in bytes: a letter that takes two in UTF-8 counts twice, which makes the check
  // stricter, never looser.
  for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 80u) << out.substr(start, end - start);
  }
}

TEST(CommandLine, VersionPrintsNameAndVersion) {
  const Outcome outcome = run({"sommen-raster", "--version"});
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "sommen-raster 1.0.0\n");
  EXPECT_EQ(outcome.err, "");
}

TEST(CommandLine, UnknownArgumentIsOneLineOnStderrAndStatusTwo) {
  // A short option, a bare word and an empty argument are refused just like a misspelt option.
  for (const char* argument : {"--bogus", "-h", "3", ""}) {
    const Outcome outcome = run({"sommen-raster", argument});
    EXPECT_EQ(outcome.status, app::kExitBadArgument) << argument;
    EXPECT_EQ(outcome.out, "") << argument;
    EXPECT_EQ(lines(outcome.err), 1) << argument;
    // The message quotes the argument as typed; for the empty one this looks for two quotes side
    // by side.
    EXPECT_NE(outcome.err.find(std::string("'") + argument + "'"), std::string::npos);
  }
}

// The unknown argument comes last here, yet no help text may reach standard output: the refusal
// has to win over an answer that was already asked for.
TEST(CommandLine, AnUnknownArgumentBesideAKnownOneIsStillRefused) {
  const Outcome outcome = run({"sommen-raster", "--help", "--bogus"});
  EXPECT_EQ(outcome.status, app::kExitBadArgument);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(lines(outcome.err), 1);
}

TEST(CommandLine, TheFirstKnownArgumentDecides) {
  EXPECT_EQ(run({"sommen-raster", "--version", "--help"}).out, "sommen-raster 1.0.0\n");
}

TEST(CommandLine, AFrontEndAloneStartsTheGame) {
  for (const char* argument : {"--terminal", "--window"}) {
    const Outcome outcome = run({"sommen-raster", argument});
    EXPECT_FALSE(outcome.status.has_value()) << argument;
    EXPECT_EQ(outcome.out + outcome.err, "") << argument;
  }
  // Beside --help or --version, those still answer, whichever comes first.
  EXPECT_EQ(run({"sommen-raster", "--window", "--version"}).out, "sommen-raster 1.0.0\n");
  EXPECT_EQ(run({"sommen-raster", "--terminal", "--help"}).status, 0);
}

TEST(CommandLine, QuietPlaysWithEitherFrontEndAndAsksForNoSound) {
  struct Case {
    std::vector<const char*> arguments;
    bool sound;
  };
  const Case cases[] = {
      {{"sommen-raster"}, true},
      {{"sommen-raster", "--stil"}, false},
      {{"sommen-raster", "--terminal", "--stil"}, false},
      {{"sommen-raster", "--stil", "--window"}, false},
      {{"sommen-raster", "--window"}, true},
      {{}, true},
  };
  for (const Case& c : cases) {
    // The empty list, without even a program name, goes only to sound_asked, which must cope with
    // it and answer that sound is wanted.
    if (!c.arguments.empty()) {
      const Outcome outcome = run(c.arguments);
      EXPECT_FALSE(outcome.status.has_value()) << c.arguments.size();
      EXPECT_EQ(outcome.out + outcome.err, "");
    }
    EXPECT_EQ(app::sound_asked(c.arguments), c.sound) << c.arguments.size();
  }
  // Not a prefix, not another spelling.
  for (const char* argument : {"--sti", "--stille", "-stil", "--STIL"}) {
    EXPECT_EQ(run({"sommen-raster", argument}).status, app::kExitBadArgument) << argument;
  }
}

TEST(CommandLine, SquarePixelsAreAskedForByTheirOption) {
  EXPECT_FALSE(run({"sommen-raster", "--window", "--square-pixels"}).status.has_value());
  // The third case has no --window: the answer reports only whether the option was given, not
  // whether a window will open.
  const std::vector<std::pair<std::vector<const char*>, bool>> cases = {
      {{"sommen-raster", "--window"}, false},
      {{"sommen-raster", "--window", "--square-pixels"}, true},
      {{"sommen-raster", "--square-pixels", "--stil"}, true},
      {{"--square-pixels"}, false},  // the program's own name
      {{}, false},
  };
  for (const auto& [arguments, want] : cases) {
    EXPECT_EQ(app::square_pixels_asked(arguments), want) << arguments.size();
  }
}

TEST(CommandLine, BothFrontEndsAtOnceAreRefused) {
  const Outcome outcome = run({"sommen-raster", "--window", "--terminal"});
  EXPECT_EQ(outcome.status, app::kExitBadArgument);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(lines(outcome.err), 1);
}

// Without either option the answer is kEither, which leaves the choice to choose_front_end.
TEST(CommandLine, FrontEndAsked) {
  using app::FrontEnd;
  const std::vector<std::pair<std::vector<const char*>, FrontEnd>> cases = {
      {{"sommen-raster"}, FrontEnd::kEither},
      {{"sommen-raster", "--window"}, FrontEnd::kWindow},
      {{"sommen-raster", "--terminal"}, FrontEnd::kTerminal},
      {{}, FrontEnd::kEither},
  };
  for (const auto& [arguments, want] : cases) {
    EXPECT_EQ(app::front_end_asked(arguments), want) << arguments.size();
  }
}

TEST(CommandLine, TheFrontEndFollowsTheAskOrElseTheSurroundings) {
  using app::FrontEnd;
  struct Case {
    FrontEnd asked;
    bool on_terminal, display;
    FrontEnd want;
  };
  // An explicit ask wins even where the surroundings speak against it, as with kWindow without a
  // display. For kEither a terminal goes before a display, so the window is chosen only when there
  // is a display and no terminal. The Windows program always passes true for the display, so there
  // kEither comes down to whether a console exists.
  const Case cases[] = {
      {FrontEnd::kEither, true, true, FrontEnd::kTerminal},
      {FrontEnd::kEither, true, false, FrontEnd::kTerminal},
      {FrontEnd::kEither, false, true, FrontEnd::kWindow},
      // Neither: the terminal, which then says what it misses.
      {FrontEnd::kEither, false, false, FrontEnd::kTerminal},
      {FrontEnd::kWindow, true, false, FrontEnd::kWindow},
      {FrontEnd::kTerminal, false, true, FrontEnd::kTerminal},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::choose_front_end(c.asked, c.on_terminal, c.display), c.want)
        << static_cast<int>(c.asked) << " " << c.on_terminal << " " << c.display;
  }
}

}  // namespace
