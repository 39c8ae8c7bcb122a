// One run of the program, as both entry points start it: how each kind of end comes back.
#include "app/run.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/memory_front_end.hpp"

namespace {

TEST(Run, TheQuitChoiceEndsWithStatusZeroAndNoReport) {
  console::MemoryFrontEnd front_end(false);
  front_end.type({"9"});
  const console::ProgramEnd end = app::run(front_end);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.report, "");
  EXPECT_EQ(end.signal, 0);
  EXPECT_TRUE(front_end.closed);
}

TEST(Run, AnythingElseThrownEndsAsAnInternalError) {
  console::MemoryFrontEnd front_end(false);  // no keys: the front end throws at the first wait
  const console::ProgramEnd end = app::run(front_end);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.report, "sommen-raster: interne fout");
}

std::string read_all(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

// A native entry's whole run: the command line answered before any front end opens, a front end
// that cannot open told in one line, and a game played to "9".
TEST(RunProgram, AnswersTheCommandLineThenOpensRunsAndClosesTheFrontEnd) {
  struct Case {
    std::vector<const char*> arguments;
    bool opens;
    int status;
    bool opened;
    std::string out, err;
  };
  for (const Case& c : {
           Case{{"sommen-raster", "--version"}, true, 0, false, "sommen-raster 1.0.0\n", ""},
           Case{{"sommen-raster"}, false, 1, true, "", "sommen-raster: geen scherm\n"},
           Case{{"sommen-raster"}, true, 0, true, "", ""},
       }) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    bool opened = false;
    const console::ProgramEnd end = app::run_program(
        c.arguments,
        [&](std::string& error) -> std::unique_ptr<console::FrontEnd> {
          opened = true;
          if (!c.opens) {
            error = "geen scherm";
            return nullptr;
          }
          auto front_end = std::make_unique<console::MemoryFrontEnd>(false);
          front_end->type({"9"});
          return front_end;
        },
        out, err);
    EXPECT_EQ(end.status, c.status) << c.err;
    EXPECT_EQ(opened, c.opened) << c.err;
    EXPECT_EQ(read_all(out), c.out) << c.err;
    EXPECT_EQ(read_all(err), c.err);
  }
}

}  // namespace
