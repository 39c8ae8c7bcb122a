// The three pages of the user manual: every line with its page and screen row.
#pragma once

#include <span>

namespace help {

constexpr int kPageCount = 3;
// Every line of every page starts in this column, one column inside the frame interior.
constexpr int kPageColumn = 6;

struct PageLine {
  int page;
  int row;
  const char* text;
};

// All lines of all pages, page by page and top to bottom within a page.
std::span<const PageLine> instruction_lines();

}  // namespace help
