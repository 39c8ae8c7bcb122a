// The page's place in the terminal and the notice for a terminal too small to hold it.
#include "terminal/terminal_layout.hpp"

#include <algorithm>

#include "console/page.hpp"

namespace console {

PagePlacement place_page(int height, int width) {
  if (height < kRows || width < kColumns) return {};
  return {true, (height - kRows) / 2, (width - kColumns) / 2};
}

std::vector<std::string> size_notice(int height, int width) {
  const std::string start = "Het venster is te klein:";
  const std::string rest = "nodig " + std::to_string(kColumns) + " x " + std::to_string(kRows) +
                           ", nu " + std::to_string(width) + " x " + std::to_string(height);
  std::vector<std::string> lines;
  const std::string whole = start + " " + rest;
  if (static_cast<int>(whole.size()) <= width || height < 2) {
    lines = {whole};
  } else {
    lines = {start, rest};
  }
  for (std::string& line : lines)
    line.resize(std::min<std::size_t>(line.size(), std::max(width, 0)));
  if (static_cast<int>(lines.size()) > height) lines.resize(std::max(height, 0));
  return lines;
}

}  // namespace console
