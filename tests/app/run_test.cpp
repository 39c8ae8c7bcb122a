// One run of the program, as both entry points start it: how each kind of end comes back.
#include "app/run.hpp"

#include <gtest/gtest.h>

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

}  // namespace
