// Sharp bilinear scaling: repetition at whole factors, one mixed pixel at most between two page
// pixels otherwise, every page column equally wide, only the changed part redrawn, and the same
// picture however it is cut into strips.
#include "pixels/scaler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pixels {
namespace {

using Taps = std::vector<Scaler::Tap>;

TEST(Scaler, AtAWholeFactorEveryPixelIsRepeatedUnmixed) {
  for (int factor : {1, 2, 3}) {
    const Taps taps = Scaler::taps(kWidth, kWidth * factor);
    for (int i = 0; i < kWidth * factor; ++i) {
      EXPECT_EQ(taps[static_cast<std::size_t>(i)], (Scaler::Tap{i / factor, i / factor, 0}))
          << factor << ": " << i;
    }
  }
}

// How much of the output each page pixel covers, in output pixels.
std::vector<double> coverage(const Taps& taps, int in) {
  std::vector<double> covered(static_cast<std::size_t>(in));
  for (const Scaler::Tap& tap : taps) {
    const double second = static_cast<double>(tap.weight) / Scaler::kWeightOne;
    covered[static_cast<std::size_t>(tap.first)] += 1.0 - second;
    covered[static_cast<std::size_t>(tap.second)] += second;
  }
  return covered;
}

TEST(Scaler, BetweenWholeFactorsTheEdgesStaySharpAndTheColumnsEven) {
  // The 4:3 picture on the school laptop and on a full HD screen, and a window smaller than
  // the page; across and down.
  struct Case {
    int in, out;
  };
  for (const Case c : {Case{kWidth, 1024}, Case{kHeight, 768}, Case{kWidth, 1440},
                       Case{kHeight, 1080}, Case{kWidth, 921}, Case{kHeight, 691}}) {
    const Taps taps = Scaler::taps(c.in, c.out);
    const double share = static_cast<double>(c.out) / c.in;
    int mixed = 0;
    for (std::size_t i = 0; i < taps.size(); ++i) {
      const Scaler::Tap& tap = taps[i];
      // Never two pixels apart: a mix only at the edge between neighbours.
      EXPECT_TRUE(tap.second == tap.first || tap.second == tap.first + 1) << c.out << ": " << i;
      if (tap.weight != 0) ++mixed;
      // Every output pixel next to its neighbour: no page pixel skipped, none read twice apart.
      if (i > 0) {
        EXPECT_LE(tap.first - taps[i - 1].second, 1) << c.out << ": " << i;
      }
    }
    // Sharp: no more than one mixed output pixel per edge between page pixels.
    EXPECT_LE(mixed, c.in) << c.out;
    // Even: every page pixel covers its share of the output, within a third of a pixel.
    const std::vector<double> covered = coverage(taps, c.in);
    for (int j = 1; j + 1 < c.in; ++j) {
      EXPECT_NEAR(covered[static_cast<std::size_t>(j)], share, 1.0 / 3) << c.out << ": " << j;
    }
  }
}

std::vector<std::uint32_t> page_of(std::uint32_t colour) {
  return std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, colour);
}

constexpr std::uint32_t kBlue = 0xFF0000AAU;
constexpr std::uint32_t kWhite = 0xFFFFFFFFU;

// The whole output drawn at once, as one picture.
std::vector<std::uint32_t> whole_picture(const Scaler& scaler,
                                         const std::vector<std::uint32_t>& page) {
  const auto width = static_cast<std::size_t>(scaler.width());
  std::vector<std::uint32_t> out(width * static_cast<std::size_t>(scaler.height()));
  scaler.draw(page, {0, 0, scaler.width(), scaler.height()}, out.data(), width);
  return out;
}

TEST(Scaler, AreasOfOneColourKeepItExactly) {
  Scaler scaler;
  scaler.resize(1024, 768);
  std::vector<std::uint32_t> page = page_of(kBlue);
  // A white block of one cell (9 x 16) in the middle.
  for (int y = 192; y < 208; ++y) {
    for (int x = 360; x < 369; ++x) page[static_cast<std::size_t>(y) * kWidth + x] = kWhite;
  }
  EXPECT_EQ(scaler.reach({0, 0, kWidth, kHeight}), (Rect{0, 0, 1024, 768}));
  const std::vector<std::uint32_t> out = whole_picture(scaler, page);
  auto at = [&](double page_x, double page_y) {
    const auto x = static_cast<int>(page_x * 1024 / kWidth);
    const auto y = static_cast<int>(page_y * 768 / kHeight);
    return out[static_cast<std::size_t>(y) * 1024 + x];
  };
  EXPECT_EQ(at(364.5, 200), kWhite);  // the block's middle
  EXPECT_EQ(at(100, 100), kBlue);
  EXPECT_EQ(at(719.5, 399.5), kBlue);
  // Every pixel is blue, white or one mix of them on the block's edge; nothing else.
  int mixes = 0;
  for (std::uint32_t pixel : out) {
    EXPECT_EQ(pixel >> 24, 0xFFU);
    if (pixel != kBlue && pixel != kWhite) ++mixes;
  }
  EXPECT_GT(mixes, 0);
  EXPECT_LE(mixes, 2 * (13 + 23) + 4);  // one ring round the block, about 13 x 23 pixels
}

TEST(Scaler, OnlyTheChangedPartIsDrawnAgainAndComesOutAsAWholeRedraw) {
  Scaler part, whole;
  part.resize(1024, 768);
  whole.resize(1024, 768);
  std::vector<std::uint32_t> page = page_of(kBlue);
  EXPECT_EQ(part.reach({0, 0, kWidth, kHeight}), (Rect{0, 0, 1024, 768}));
  std::vector<std::uint32_t> out = whole_picture(part, page);
  // One cell changes: row 10, column 40.
  const Rect cell{39 * 9, 9 * 16, 9, 16};
  for (int y = cell.y; y < cell.y + cell.height; ++y) {
    for (int x = cell.x + 2; x < cell.x + 6; ++x)
      page[static_cast<std::size_t>(y) * kWidth + x] = kWhite;
  }
  const Rect drawn = part.reach(cell);
  part.draw(page, drawn, &out[static_cast<std::size_t>(drawn.y) * 1024], 1024);
  // The cell's own output pixels and at most the one mixed pixel beyond each edge.
  EXPECT_GE(drawn.x, static_cast<int>(cell.x * 1024 / kWidth) - 1);
  EXPECT_LE(drawn.x + drawn.width, static_cast<int>(std::ceil((cell.x + 9) * 1024.0 / kWidth)) + 1);
  EXPECT_GE(drawn.y, static_cast<int>(cell.y * 768 / kHeight) - 1);
  EXPECT_LE(drawn.y + drawn.height,
            static_cast<int>(std::ceil((cell.y + 16) * 768.0 / kHeight)) + 1);
  EXPECT_EQ(out, whole_picture(whole, page));
  // Nothing changed: nothing drawn.
  EXPECT_TRUE(part.reach({}).empty());
}

TEST(Scaler, AResizeDrawsEverythingAgain) {
  Scaler scaler;
  scaler.resize(1440, 800);
  const std::vector<std::uint32_t> page = page_of(kWhite);
  scaler.reach({0, 0, kWidth, kHeight});
  scaler.resize(1024, 768);
  EXPECT_EQ(scaler.reach({0, 0, 9, 16}), (Rect{0, 0, 1024, 768}));
  for (std::uint32_t pixel : whole_picture(scaler, page)) ASSERT_EQ(pixel, kWhite);
  // The same size again is no resize: only the cell is drawn, as by a scaler set up once.
  scaler.resize(1024, 768);
  Scaler once;
  once.resize(1024, 768);
  once.reach({0, 0, kWidth, kHeight});
  EXPECT_EQ(scaler.reach({0, 0, 9, 16}), once.reach({0, 0, 9, 16}));
  EXPECT_LT(once.reach({0, 0, 9, 16}).width, 1024);
}

TEST(Scaler, AnyStripsMakeTheSamePictureAsOneWholeDrawing) {
  // Every page pixel of its own colour, so that every mix and every repeated row shows.
  std::vector<std::uint32_t> page(static_cast<std::size_t>(kWidth) * kHeight);
  for (std::size_t i = 0; i < page.size(); ++i) {
    page[i] = kOpaque | static_cast<std::uint32_t>((i * 2654435761U) & 0xFFFFFFU);
  }
  // The 4:3 picture on the school laptop and on full HD, the page at three times its size, a
  // window smaller than the page; strips of one row up to more rows than the picture has.
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{1024, 768}, Case{1440, 1080}, Case{2160, 1200}, Case{921, 691}}) {
    Scaler scaler;
    scaler.resize(c.width, c.height);
    const std::vector<std::uint32_t> whole = whole_picture(scaler, page);
    const auto width = static_cast<std::size_t>(c.width);
    for (int rows : {1, 2, 7, 182, c.height + 1}) {
      std::vector<std::uint32_t> strip(width * static_cast<std::size_t>(rows));
      std::vector<std::uint32_t> joined(whole.size());
      // A part of the page's width, as a changed row of cells is.
      const int left = c.width / 5, right = c.width - c.width / 7;
      for (int y = 0; y < c.height; y += rows) {
        const Rect part{left, y, right - left, std::min(rows, c.height - y)};
        scaler.draw(page, part, strip.data(), width);
        for (int r = 0; r < part.height; ++r) {
          std::copy_n(&strip[static_cast<std::size_t>(r) * width + left], right - left,
                      &joined[static_cast<std::size_t>(y + r) * width + left]);
        }
      }
      for (int y = 0; y < c.height; ++y) {
        for (int x = left; x < right; ++x) {
          const std::size_t at = static_cast<std::size_t>(y) * width + x;
          ASSERT_EQ(joined[at], whole[at])
              << c.width << " x " << c.height << " in strips of " << rows << ": " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pixels
