// The page's pixels scaled to the size it is shown at, "sharp bilinear": every page pixel first
// repeated a whole number of times (no smoothing), then that picture smoothly scaled to the
// final size, so edges stay crisp and every column of the page comes out equally wide. At a
// whole factor this is plain repetition, square pixels stay exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pixels/renderer.hpp"

namespace pixels {

class Scaler {
 public:
  // The output's size; the next reach() is all of it.
  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // The output's rectangle to draw again where the page's pixels changed inside `changed`: all
  // of it once after a resize.
  Rect reach(const Rect& changed);
  // Draws the output's pixels of `area` from the page's pixels `source` (kWidth x kHeight), in
  // the source's pixel format, into `out`: output pixel (x, y) at out[(y - area.y) * pitch + x].
  // The output itself is never held here, so that a caller can draw it a strip at a time
  // wherever it is to go, however large it is.
  void draw(const std::vector<std::uint32_t>& source, const Rect& area, std::uint32_t* out,
            std::size_t pitch) const;

  // One output pixel along an axis: the page pixels `first` and `second` mixed, `weight` 256ths
  // of `second` (0 where the output pixel lies wholly in `first`).
  struct Tap {
    int first = 0, second = 0, weight = 0;
    bool operator==(const Tap&) const = default;
  };
  static constexpr int kWeightOne = 256;
  // The taps of `out` output pixels over `in` page pixels.
  static std::vector<Tap> taps(int in, int out);

 private:
  int width_ = 0, height_ = 0;
  std::vector<Tap> columns_, rows_;
  bool whole_due_ = true;
};

}  // namespace pixels
