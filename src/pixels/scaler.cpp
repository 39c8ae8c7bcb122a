// Sharp bilinear scaling of the changed part of the page, one axis's taps worked out once.
#include "pixels/scaler.hpp"

#include <algorithm>
#include <cmath>

namespace pixels {

namespace {

constexpr std::uint32_t kRedBlue = 0x00FF00FFU;
constexpr std::uint32_t kGreen = 0x0000FF00U;

// Mixes two pixels byte by byte, `weight` 256ths of `q`; the top byte stays opaque. Equal
// pixels come out unchanged, whatever the weight.
std::uint32_t mix(std::uint32_t p, std::uint32_t q, int weight) {
  if (weight == 0 || p == q) return p;
  const auto w = static_cast<std::uint32_t>(weight);
  const std::uint32_t v = Scaler::kWeightOne - w;
  const std::uint32_t red_blue = (((p & kRedBlue) * v + (q & kRedBlue) * w) >> 8) & kRedBlue;
  const std::uint32_t green = (((p & kGreen) * v + (q & kGreen) * w) >> 8) & kGreen;
  return kOpaque | red_blue | green;
}

// The first output pixel that reads page pixel `from` or a later one, and the first that reads
// only pixels after `to`.
std::pair<int, int> output_span(const std::vector<Scaler::Tap>& taps, int from, int to) {
  const auto first = std::partition_point(taps.begin(), taps.end(),
                                          [from](const Scaler::Tap& t) { return t.second < from; });
  const auto last =
      std::partition_point(first, taps.end(), [to](const Scaler::Tap& t) { return t.first <= to; });
  return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

}  // namespace

std::vector<Scaler::Tap> Scaler::taps(int in, int out) {
  std::vector<Tap> result(static_cast<std::size_t>(std::max(out, 0)));
  if (in <= 0 || out <= 0) return result;
  // The whole factor that first brings the page to at least the output's size.
  const int factor = std::max(1, (out + in - 1) / in);
  const int repeated = in * factor;
  const double step = static_cast<double>(repeated) / out;
  for (int i = 0; i < out; ++i) {
    // The output pixel's middle among the repeated pixels, and the two nearest of them.
    const double middle = std::clamp((i + 0.5) * step - 0.5, 0.0, repeated - 1.0);
    const int left = static_cast<int>(std::floor(middle));
    const int right = std::min(left + 1, repeated - 1);
    Tap& tap = result[static_cast<std::size_t>(i)];
    tap.first = left / factor;
    tap.second = right / factor;
    tap.weight = static_cast<int>(std::lround((middle - left) * kWeightOne));
    if (tap.first == tap.second || tap.weight == 0) {
      tap.second = tap.first;
      tap.weight = 0;
    } else if (tap.weight == kWeightOne) {
      tap.first = tap.second;
      tap.weight = 0;
    }
  }
  return result;
}

void Scaler::resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  columns_ = taps(kWidth, width_);
  rows_ = taps(kHeight, height_);
  whole_due_ = true;
}

Rect Scaler::reach(const Rect& changed) {
  if (width_ == 0 || height_ == 0) return {};
  Rect area = changed;
  if (whole_due_) area = {0, 0, kWidth, kHeight};
  if (area.empty()) return {};
  whole_due_ = false;
  const auto [x0, x1] = output_span(columns_, area.x, area.x + area.width - 1);
  const auto [y0, y1] = output_span(rows_, area.y, area.y + area.height - 1);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Scaler::draw(const std::vector<std::uint32_t>& source, const Rect& area, std::uint32_t* out,
                  std::size_t pitch) const {
  const int x0 = area.x, x1 = area.x + area.width;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const Tap& row = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* line = out + static_cast<std::size_t>(y - area.y) * pitch;
    // Most output rows repeat the one above them: copied, not mixed again.
    if (y > area.y && row == rows_[static_cast<std::size_t>(y) - 1]) {
      std::copy_n(line - pitch + x0, x1 - x0, line + x0);
      continue;
    }
    const std::uint32_t* upper = &source[static_cast<std::size_t>(row.first) * kWidth];
    const std::uint32_t* lower = &source[static_cast<std::size_t>(row.second) * kWidth];
    for (int x = x0; x < x1; ++x) {
      const Tap& column = columns_[static_cast<std::size_t>(x)];
      const std::uint32_t top = mix(upper[column.first], upper[column.second], column.weight);
      if (row.weight == 0) {
        line[x] = top;
      } else {
        line[x] =
            mix(top, mix(lower[column.first], lower[column.second], column.weight), row.weight);
      }
    }
  }
}

}  // namespace pixels
