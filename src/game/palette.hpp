// The fixed colours of the game board, by their text-palette numbers.
#pragma once

namespace game::colour {

constexpr int kBlack = 0;
constexpr int kRed = 4;
constexpr int kLightGrey = 7;
constexpr int kLightGreen = 10;
constexpr int kBrightWhite = 15;

}  // namespace game::colour
