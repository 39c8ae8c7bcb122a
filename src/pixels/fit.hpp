// Where the 720 x 400 page goes on a screen of any size: the PC's 4:3 picture or square pixels.
#pragma once

#include <algorithm>

#include "pixels/renderer.hpp"

namespace pixels {

// The PC showed its 720 x 400 text mode on a 4:3 monitor, its pixels 1.35 times as tall as
// wide; square pixels at a whole factor are the other way, sharp for reading cells back.
enum class Fit { kMonitor, kSquarePixels };

constexpr int kMonitorWidthShare = 4;
constexpr int kMonitorHeightShare = 3;

struct Place {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Place&) const = default;
};

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

// The largest whole factor at which the page fits in `width` x `height`; at least 1 (a screen
// smaller than the page shows its middle).
constexpr int whole_scale_to_fit(int width, int height) {
  return std::max(1, std::min(width / kWidth, height / kHeight));
}

// The largest 4:3 rectangle in `width` x `height`, to the nearest pixel.
constexpr Size monitor_size_in(int width, int height) {
  if (width * kMonitorHeightShare >= height * kMonitorWidthShare) {
    return {(2 * kMonitorWidthShare * height + kMonitorHeightShare) / (2 * kMonitorHeightShare),
            height};
  }
  return {width, (2 * kMonitorHeightShare * width + kMonitorWidthShare) / (2 * kMonitorWidthShare)};
}

// The page's size on a screen of `width` x `height` pixels.
constexpr Size page_size_in(int width, int height, Fit fit) {
  if (fit == Fit::kMonitor) return monitor_size_in(width, height);
  const int scale = whole_scale_to_fit(width, height);
  return {kWidth * scale, kHeight * scale};
}

// The page centred on a screen of `width` x `height` pixels, black around it.
constexpr Place place_page(int width, int height, Fit fit) {
  const Size size = page_size_in(width, height, fit);
  return {(width - size.width) / 2, (height - size.height) / 2, size.width, size.height};
}

// A window opens this large a part of the desktop at most.
constexpr double kOpeningShareOfDesktop = 0.9;

// The size a window opens at: the page as large as it fits in 90 % of the desktop.
constexpr Size opening_size(int desktop_width, int desktop_height, Fit fit) {
  return page_size_in(static_cast<int>(desktop_width * kOpeningShareOfDesktop),
                      static_cast<int>(desktop_height * kOpeningShareOfDesktop), fit);
}

// The smallest window: one screen pixel at least for every pixel of the page, either way.
constexpr Size smallest_window(Fit fit) {
  if (fit == Fit::kSquarePixels) return {kWidth, kHeight};
  return {kWidth, (kWidth * kMonitorHeightShare + kMonitorWidthShare - 1) / kMonitorWidthShare};
}

}  // namespace pixels
