// Where the page goes: the largest 4:3 rectangle, or the largest whole factor, centred.
#include "pixels/fit.hpp"

#include <gtest/gtest.h>

namespace pixels {
namespace {

TEST(Fit, TheLargestFourByThreeRectangleCentred) {
  struct Case {
    int width, height;
    Place want;
  };
  const Case cases[] = {
      {1366, 768, {171, 0, 1024, 768}},  // the school laptop: the height decides
      {1920, 1080, {240, 0, 1440, 1080}}, {1024, 768, {0, 0, 1024, 768}},
      {800, 1280, {0, 340, 800, 600}},  // upright: the width decides
      {921, 691, {0, 0, 921, 691}},     // 921.33: the nearest pixel
      {1000, 1000, {0, 125, 1000, 750}},
  };
  for (const Case& c : cases) {
    const Place got = place_page(c.width, c.height, Fit::kMonitor);
    EXPECT_EQ(got, c.want) << c.width << " x " << c.height;
    // The shape within a pixel of 4:3, and inside the screen.
    EXPECT_LE(std::abs(got.width * 3 - got.height * 4), 4) << c.width << " x " << c.height;
    EXPECT_LE(got.x + got.width, c.width);
    EXPECT_LE(got.y + got.height, c.height);
  }
}

TEST(Fit, SquarePixelsAtTheLargestWholeFactorCentred) {
  struct Case {
    int width, height;
    Place want;
  };
  const Case cases[] = {
      {720, 400, {0, 0, 720, 400}},        {1366, 768, {323, 184, 720, 400}},
      {1439, 799, {359, 199, 720, 400}},  // just short of twice: once, centred
      {1440, 800, {0, 0, 1440, 800}},      {1920, 1080, {240, 140, 1440, 800}},
      {3840, 2160, {120, 80, 3600, 2000}}, {2000, 400, {640, 0, 720, 400}},  // the height decides
      {500, 300, {-110, -50, 720, 400}},  // smaller than the page: its middle shows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(place_page(c.width, c.height, Fit::kSquarePixels), c.want)
        << c.width << " x " << c.height;
  }
}

TEST(Fit, OpensAsLargeAsFitsInNinetyPercentOfTheDesktop) {
  struct Case {
    int width, height;
    Size monitor, square;
  };
  const Case cases[] = {
      {1366, 768, {921, 691}, {720, 400}},  // 1229 x 691
      {1920, 1080, {1296, 972}, {1440, 800}},
      {1280, 1024, {1152, 864}, {720, 400}},  // 1152 x 921: twice 720 does not fit
      {1600, 1000, {1200, 900}, {1440, 800}},
      {2560, 1440, {1728, 1296}, {2160, 1200}},
      {3840, 2160, {2592, 1944}, {2880, 1600}},  // five times 400 would not fit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(opening_size(c.width, c.height, Fit::kMonitor), c.monitor) << c.width;
    EXPECT_EQ(opening_size(c.width, c.height, Fit::kSquarePixels), c.square) << c.width;
  }
}

TEST(Fit, TheSmallestWindowShowsEveryPagePixel) {
  EXPECT_EQ(smallest_window(Fit::kSquarePixels), (Size{720, 400}));
  const Size monitor = smallest_window(Fit::kMonitor);
  EXPECT_EQ(monitor, (Size{720, 540}));
  EXPECT_EQ(page_size_in(monitor.width, monitor.height, Fit::kMonitor), monitor);
}

}  // namespace
}  // namespace pixels
