// Where the page goes in the window: the largest whole factor that fits, centred.
#include "window/window_layout.hpp"

#include <gtest/gtest.h>

namespace window {
namespace {

TEST(WindowLayout, TheLargestWholeFactorThatFitsCentred) {
  struct Case {
    int width, height;
    WindowPlace want;
  };
  const Case cases[] = {
      {720, 400, {0, 0, 720, 400, 1}},
      {1439, 799, {359, 199, 720, 400, 1}},  // just short of twice: once, centred
      {1440, 800, {0, 0, 1440, 800, 2}},
      {1920, 1080, {240, 140, 1440, 800, 2}},
      {3840, 2160, {120, 80, 3600, 2000, 5}},
      {2000, 400, {640, 0, 720, 400, 1}},    // the height decides
      {500, 300, {-110, -50, 720, 400, 1}},  // smaller than the page: its middle shows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(place_in_window(c.width, c.height), c.want) << c.width << " x " << c.height;
  }
}

TEST(WindowLayout, OpensAtTheLargestFactorWithinNinetyPercentOfTheDesktop) {
  EXPECT_EQ(opening_scale(1280, 1024), 1);  // 1152 x 921: twice 720 does not fit
  EXPECT_EQ(opening_scale(1600, 1000), 2);  // 1440 x 900
  EXPECT_EQ(opening_scale(1920, 1080), 2);
  EXPECT_EQ(opening_scale(2560, 1440), 3);  // 2304 x 1296
  EXPECT_EQ(opening_scale(3840, 2160), 4);  // 3456 x 1944: five times 400 would not fit
  EXPECT_EQ(opening_scale(640, 480), 1);
}

}  // namespace
}  // namespace window
