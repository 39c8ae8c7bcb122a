// The VGA's 16 text colours, and how a colour is packed into a 32-bit pixel.
#pragma once

#include <array>
#include <cstdint>

namespace pixels {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// By text colour number: 0 black, 1 blue, ... 6 brown (the dimmed green), ... 15 bright white.
constexpr std::array<Rgb, 16> kPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// How a pixel's bytes are laid out, as a 32-bit value with the top byte opaque:
// kXrgb is 0xFFRRGGBB (SDL's XRGB8888 texture), kAbgr is 0xFFBBGGRR, which on a little-endian
// machine is the bytes R, G, B, A of a canvas's ImageData.
enum class PixelFormat { kXrgb, kAbgr };

constexpr std::uint32_t kOpaque = 0xFF000000U;

constexpr std::uint32_t pack(Rgb colour, PixelFormat format) {
  const std::uint32_t first = format == PixelFormat::kXrgb ? colour.r : colour.b;
  const std::uint32_t last = format == PixelFormat::kXrgb ? colour.b : colour.r;
  return kOpaque | (first << 16) | (std::uint32_t{colour.g} << 8) | last;
}

}  // namespace pixels
