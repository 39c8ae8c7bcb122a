// Where the 720 x 400 page goes in the window: a whole scale factor, the largest that fits,
// centred on black, so that every pixel of the page is a sharp square of screen pixels.
#pragma once

#include <algorithm>

#include "pixels/renderer.hpp"

namespace window {

// The window opens this large a part of the desktop at most.
constexpr double kOpeningShareOfDesktop = 0.9;

struct WindowPlace {
  int x = 0, y = 0, width = 0, height = 0;
  int scale = 1;
  bool operator==(const WindowPlace&) const = default;
};

// The largest whole factor at which the page fits in `width` x `height`; at least 1 (a window
// made smaller than the page shows its middle).
constexpr int scale_to_fit(int width, int height) {
  return std::max(1, std::min(width / pixels::kWidth, height / pixels::kHeight));
}

// The page at its factor, centred in an output of `width` x `height` pixels.
constexpr WindowPlace place_in_window(int width, int height) {
  const int scale = scale_to_fit(width, height);
  const int page_width = pixels::kWidth * scale;
  const int page_height = pixels::kHeight * scale;
  return {(width - page_width) / 2, (height - page_height) / 2, page_width, page_height, scale};
}

// The factor the window opens at: the largest that fits in 90 % of the desktop.
constexpr int opening_scale(int desktop_width, int desktop_height) {
  return scale_to_fit(static_cast<int>(desktop_width * kOpeningShareOfDesktop),
                      static_cast<int>(desktop_height * kOpeningShareOfDesktop));
}

}  // namespace window
