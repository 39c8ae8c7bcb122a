// Where the 80 x 25 page stands in a terminal of any size, and the notice when it does not fit.
#pragma once

#include <string>
#include <vector>

namespace console {

struct PagePlacement {
  bool fits = false;
  int top = 0;  // 0-based terminal row and column of the page's first cell
  int left = 0;
  bool operator==(const PagePlacement&) const = default;
};

// Centred where the terminal is larger than the page.
PagePlacement place_page(int height, int width);
// The notice lines for a terminal too small for the page, each at most `width` long and no more
// lines than `height`.
std::vector<std::string> size_notice(int height, int width);

}  // namespace console
