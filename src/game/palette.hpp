// The game board's fixed colours come straight from the text palette.
#pragma once

#include "console/colours.hpp"

namespace game {
namespace colour = console::colour;
}  // namespace game
