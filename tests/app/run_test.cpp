// One run of the program, as both entry points start it: how each kind of end comes back.
#include "app/run.hpp"

#include <gtest/gtest.h>

#include "console/memory_device.hpp"

namespace {

TEST(Run, TheQuitChoiceEndsWithStatusZeroAndNoReport) {
  console::MemoryDevice device(false);
  device.type({"9"});
  const console::ProgramEnd end = app::run(device);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.report, "");
  EXPECT_EQ(end.signal, 0);
  EXPECT_TRUE(device.closed);
}

TEST(Run, AnythingElseThrownEndsAsAnInternalError) {
  console::MemoryDevice device(false);  // no keys: the device throws at the first wait
  const console::ProgramEnd end = app::run(device);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.report, "sommen-raster: interne fout");
}

}  // namespace
