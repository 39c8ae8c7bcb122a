// The instructions pager: header and footer bars, one page at a time, PgUp/PgDn and Esc.
#include "help/instructions.hpp"

#include <string>
#include <string_view>

#include "help/instruction_pages.hpp"
#include "widgets/frame.hpp"
#include "widgets/key_input.hpp"
#include "widgets/plain_words.hpp"

namespace help {

namespace {

using widgets::write_at;

using console::Console;
using console::Cursor;
using console::Key;

constexpr int kHeaderRow = widgets::kInteriorTop;
constexpr int kFooterRow = widgets::kInteriorBottom;
constexpr int kPageAreaTop = kHeaderRow + 1;
constexpr int kPageAreaBottom = kFooterRow - 1;
constexpr int kFirstPage = 1;

// Both bars fill the frame interior exactly (71 columns). The footer always names all three
// keys, even where one of them is refused.
constexpr const char* kHeader =
    " INSTRUKTIES SOMMEN-RASTER                                             ";
constexpr const char* kFooter =
    " [Esc] Hoofdmenu     [PgUp] Vorige pagina     [PgDn] Volgende pagina   ";

void draw_bars(Console& console, const widgets::ColourRoles& roles) {
  widgets::select_colour_role(console, roles, widgets::role::kHeading);
  write_at(console, kHeaderRow, widgets::kInteriorLeft, kHeader);
  write_at(console, kFooterRow, widgets::kInteriorLeft, kFooter);
}

bool is_page_down(const Key& key) {
  return console::is_extended(key, console::scan::kPgDn);
}

// The page as a text: the header with the page's number, its paragraphs (lines on rows next
// to each other make one; a blank row ends it), the footer's keys.
console::Speech page_words(int page) {
  widgets::Sentence text;
  text << widgets::plain_words(kHeader) << ", pagina " << page << " van " << kPageCount;
  int last_row = -1;  // no row: the first line starts a paragraph
  for (const PageLine& line : instruction_lines()) {
    if (line.page != page) continue;
    text << (line.row == last_row + 1 ? " " : "\n") << line.text;
    last_row = line.row;
  }
  text << "\n" << widgets::plain_words(kFooter) << "\n";
  return console::Speech{console::Speech::Kind::kText, text.text(), console::Speech::Role::kPages};
}

}  // namespace

console::Prompt pager_prompt(int page) {
  const Key page_up = console::extended_key(console::scan::kPgUp);
  const Key page_down = console::extended_key(console::scan::kPgDn);
  // The pages never wrap: PgUp is refused on the first page and PgDn on the last.
  console::Prompt prompt;
  prompt.keys = {console::kEsc};
  if (page > kFirstPage) prompt.keys.push_back(page_up);
  if (page < kPageCount) prompt.keys.push_back(page_down);
  // Pointing at the pager: a click on a key's name in the footer is that key; otherwise a click
  // on the left half turns back a page and on the right half on, as does the wheel. Only where
  // the key is read, so that pointing never clicks.
  const std::string_view footer = kFooter;
  struct Named {
    std::string_view name;
    Key key;
  };
  const Named names[] = {{"[Esc] Hoofdmenu", console::kEsc},
                         {"[PgUp] Vorige pagina", page_up},
                         {"[PgDn] Volgende pagina", page_down}};
  for (const Named& named : names) {
    if (!prompt.reads(named.key)) continue;
    const int column = widgets::kInteriorLeft + static_cast<int>(footer.find(named.name));
    prompt.targets.push_back(console::click_on_text(kFooterRow, column, named.name, named.key));
  }
  constexpr int kHalf = console::kColumns / 2;
  if (prompt.reads(page_up)) {
    prompt.targets.push_back(console::click_on_area(1, console::kRows, 1, kHalf, page_up));
    prompt.targets.push_back(console::wheel(console::Gesture::kWheelUp, page_up));
  }
  if (prompt.reads(page_down)) {
    prompt.targets.push_back(
        console::click_on_area(1, console::kRows, kHalf + 1, console::kColumns, page_down));
    prompt.targets.push_back(console::wheel(console::Gesture::kWheelDown, page_down));
  }
  prompt.words = page_words(page);
  return prompt;
}

void draw_instruction_page(Console& console, int page) {
  for (const PageLine& line : instruction_lines()) {
    if (line.page == page) write_at(console, line.row, kPageColumn, line.text);
  }
}

void show_instructions(Console& console, const widgets::ColourRoles& roles) {
  widgets::draw_screen_frame(console, roles);
  draw_bars(console, roles);
  widgets::select_colour_role(console, roles, widgets::role::kPanel);
  int current_page = kFirstPage;
  for (;;) {
    widgets::blank_interior_rows(console, kPageAreaTop, kPageAreaBottom);
    draw_instruction_page(console, current_page);
    // Keys typed while the page was being drawn are drained silently before polling.
    const Key key = widgets::wait_for_key(console, pager_prompt(current_page));
    if (key == console::kEsc) return;
    current_page += is_page_down(key) ? 1 : -1;
  }
}

}  // namespace help
