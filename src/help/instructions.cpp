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

bool is_page_up(const Key& key) {
  return console::is_extended(key, console::scan::kPgUp);
}
bool is_page_down(const Key& key) {
  return console::is_extended(key, console::scan::kPgDn);
}

// The pages never wrap: PgUp is refused on the first page and PgDn on the last.
bool accepted_on(int current_page, const Key& key) {
  if (!console::is_among(key, instructions_keys())) return false;
  return !(current_page == kFirstPage && is_page_up(key)) &&
         !(current_page == kPageCount && is_page_down(key));
}

// Pointing at the pager: a click on a key's name in the footer is that key; otherwise a click
// on the left half turns back a page and on the right half on, as does the wheel. Only where
// the key would be taken, so that pointing never clicks.
console::PointerTargets pager_targets(int current_page) {
  const std::string_view footer = kFooter;
  const Key page_up = console::extended_key(console::scan::kPgUp);
  const Key page_down = console::extended_key(console::scan::kPgDn);
  struct Named {
    std::string_view name;
    Key key;
  };
  const Named names[] = {{"[Esc] Hoofdmenu", console::kEsc},
                         {"[PgUp] Vorige pagina", page_up},
                         {"[PgDn] Volgende pagina", page_down}};
  console::PointerTargets targets;
  for (const Named& named : names) {
    if (!accepted_on(current_page, named.key)) continue;
    const int column = widgets::kInteriorLeft + static_cast<int>(footer.find(named.name));
    targets.push_back(console::click_on_text(kFooterRow, column, named.name, named.key));
  }
  constexpr int kHalf = console::kColumns / 2;
  if (accepted_on(current_page, page_up)) {
    targets.push_back(console::click_on_area(1, console::kRows, 1, kHalf, page_up));
    targets.push_back(console::wheel(console::Gesture::kWheelUp, page_up));
  }
  if (accepted_on(current_page, page_down)) {
    targets.push_back(
        console::click_on_area(1, console::kRows, kHalf + 1, console::kColumns, page_down));
    targets.push_back(console::wheel(console::Gesture::kWheelDown, page_down));
  }
  return targets;
}

// The page as a text: the header with the page's number, its paragraphs (lines on rows next
// to each other make one; a blank row ends it), the footer's keys.
console::Words page_words(int page) {
  widgets::Sentence text;
  text << widgets::plain_words(kHeader) << ", pagina " << page << " van " << kPageCount;
  int last_row = -1;  // no row: the first line starts a paragraph
  for (const PageLine& line : instruction_lines()) {
    if (line.page != page) continue;
    text << (line.row == last_row + 1 ? " " : "\n") << line.text;
    last_row = line.row;
  }
  text << "\n" << widgets::plain_words(kFooter) << "\n";
  return console::Words{console::Words::Kind::kText, text.text()};
}

}  // namespace

const std::vector<Key>& instructions_keys() {
  static const std::vector<Key> keys = {console::kEsc, console::extended_key(console::scan::kPgUp),
                                        console::extended_key(console::scan::kPgDn)};
  return keys;
}

void draw_instruction_page(Console& console, int page) {
  for (const PageLine& line : instruction_lines()) {
    if (line.page == page) write_at(console, line.row, kPageColumn, line.text);
  }
  console.say(page_words(page));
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
    const Key key = widgets::wait_for_accepted_key(
        console, [current_page](const Key& k) { return accepted_on(current_page, k); },
        pager_targets(current_page));
    if (key == console::kEsc) return;
    current_page += is_page_down(key) ? 1 : -1;
  }
}

}  // namespace help
