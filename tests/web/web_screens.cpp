// For the browser tests: the page's cells read back from the canvas's pixels, and the same screen
// as the in-memory console draws it after the same keys, both in one form to compare row by row.
//
//   web_screens decode FILE     FILE: the canvas's 720 x 400 pixels, bytes R, G, B, A
//   web_screens expect [--time-of-day SECONDS] KEY...
//                               KEY: a character, or Esc, Enter, Space, F1, Up, Down, Left,
//                               Right, PgUp, PgDn; each typed when the program waits.
//                               --time-of-day: the clock on the wall stands still at SECONDS
//                               since midnight, as for a program run with its clock frozen;
//                               without it the day starts at 12:00 and runs with the
//                               console's virtual clock
//
// Prints 25 rows of glyphs ("?" where a cell shows no glyph of the font), 25 rows of colours
// ("fb" per cell: foreground and background digit; a cell without ink shows its background as
// both), and "cursor ROW COLUMN" or "cursor none".
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_loop.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/memory_front_end.hpp"
#include "pixels/renderer.hpp"

namespace {

using pixels::kCellHeight;
using pixels::kCellWidth;
constexpr int kCursorRows = pixels::kCursorLastLine - pixels::kCursorFirstLine + 1;
constexpr char kUnknown = '?';
constexpr int kNoColour = -1;
constexpr double kSecondsPerDay = 24 * 3600.0;

struct SeenCell {
  std::optional<std::uint8_t> ch;  // nothing where no glyph fits
  int ink = kNoColour;
  int paper = kNoColour;
  bool cursor = false;
};

using Picture = std::vector<std::uint32_t>;  // 720 x 400, as kAbgr

int colour_number(std::uint32_t pixel) {
  for (int i = 0; i < static_cast<int>(pixels::kPalette.size()); ++i) {
    if (pixels::pack(pixels::kPalette[i], pixels::PixelFormat::kAbgr) == pixel) return i;
  }
  return kNoColour;
}

// The lowest code whose glyph has ink exactly where `is_ink` says, over the first `rows` rows.
template <typename IsInk>
std::optional<std::uint8_t> glyph_code(IsInk is_ink, int rows) {
  for (int code = 0; code < pixels::kCodes; ++code) {
    bool same = true;
    for (int y = 0; y < rows && same; ++y) {
      for (int x = 0; x < kCellWidth && same; ++x) {
        same = pixels::ink(pixels::kFont[code], code, x, y) == is_ink(x, y);
      }
    }
    if (same) return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

// Reads one cell: its colours, then the glyph in either colour as ink (the lower code wins, so
// that a glyph and its inverse read the same whichever way they were drawn), then the same
// again without the two cursor lines.
SeenCell read_cell(const Picture& picture, int index) {
  const int left = (index % console::kColumns) * kCellWidth;
  const int top = (index / console::kColumns) * kCellHeight;
  std::array<std::array<int, kCellWidth>, kCellHeight> colours{};
  std::map<int, int> counts;
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      colours[y][x] = colour_number(picture[(top + y) * pixels::kWidth + left + x]);
      if (colours[y][x] == kNoColour) return {};
      ++counts[colours[y][x]];
    }
  }
  SeenCell best;
  auto consider = [&](int rows, bool cursor) {
    for (const auto& [ink, count] : counts) {
      const auto code = glyph_code([&](int x, int y) { return colours[y][x] == ink; }, rows);
      if (!code || (best.ch && *best.ch <= *code)) continue;
      int paper = ink;
      for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
          if (colours[y][x] != ink) paper = colours[y][x];
        }
      }
      best = {code, ink, paper, cursor};
    }
  };
  consider(kCellHeight, false);
  if (!best.ch) consider(kCellHeight - kCursorRows, true);
  // A cell without ink shows only its background: its glyph reads as a blank.
  if (best.ch && best.ink == best.paper) best.ch = ' ';
  return best;
}

void print_cells(const Picture& picture) {
  std::array<SeenCell, console::kCells> cells;
  for (int i = 0; i < console::kCells; ++i) cells[i] = read_cell(picture, i);
  std::string cursor = "cursor none";
  for (int row = 0; row < console::kRows; ++row) {
    std::string text;
    for (int column = 0; column < console::kColumns; ++column) {
      const SeenCell& cell = cells[row * console::kColumns + column];
      text += cell.ch ? console::utf8_of(console::cp437_to_unicode(*cell.ch))
                      : std::string(1, kUnknown);
      if (cell.cursor)
        cursor = "cursor " + std::to_string(row + 1) + " " + std::to_string(column + 1);
    }
    std::cout << text << '\n';
  }
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (int row = 0; row < console::kRows; ++row) {
    std::string text;
    for (int column = 0; column < console::kColumns; ++column) {
      const SeenCell& cell = cells[row * console::kColumns + column];
      text += cell.ch ? kDigits[cell.ink] : kUnknown;
      text += cell.ch ? kDigits[cell.paper] : kUnknown;
    }
    std::cout << text << '\n';
  }
  std::cout << cursor << '\n';
}

int decode(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  Picture picture(static_cast<std::size_t>(pixels::kWidth * pixels::kHeight));
  if (bytes.size() != picture.size() * sizeof(std::uint32_t)) {
    std::cerr << "web_screens: " << path << " is not a 720 x 400 picture\n";
    return 2;
  }
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(bytes[i * 4 + k]); };
    picture[i] = std::uint32_t{byte(0)} | (std::uint32_t{byte(1)} << 8) |
                 (std::uint32_t{byte(2)} << 16) | (std::uint32_t{byte(3)} << 24);
  }
  print_cells(picture);
  return 0;
}

console::Key key_of(const std::string& token) {
  static const std::map<std::string, console::Key> kNamed = {
      {"Esc", console::kEsc},
      {"Enter", console::Key{console::kEnterChar}},
      {"Space", console::Key{" "}},
      {"F1", console::extended_key(console::scan::kF1)},
      {"Up", console::extended_key(console::scan::kUp)},
      {"Down", console::extended_key(console::scan::kDown)},
      {"Left", console::extended_key(console::scan::kLeft)},
      {"Right", console::extended_key(console::scan::kRight)},
      {"PgUp", console::extended_key(console::scan::kPgUp)},
      {"PgDn", console::extended_key(console::scan::kPgDn)},
  };
  const auto named = kNamed.find(token);
  return named != kNamed.end() ? named->second : console::Key{token};
}

// The in-memory front end with the time of day standing still, so that every game is seeded as a
// real program's is while its wall clock is frozen (pauses and tones still run on the virtual
// clock).
class FrozenDayFrontEnd : public console::MemoryFrontEnd {
 public:
  explicit FrozenDayFrontEnd(double seconds_since_midnight)
      : seconds_since_midnight_(seconds_since_midnight) {}
  double seconds_since_midnight() override { return seconds_since_midnight_; }

 private:
  double seconds_since_midnight_;
};

int expect(const std::vector<std::string>& tokens, std::optional<double> time_of_day) {
  std::unique_ptr<console::MemoryFrontEnd> owned =
      time_of_day ? std::make_unique<FrozenDayFrontEnd>(*time_of_day)
                  : std::make_unique<console::MemoryFrontEnd>();
  console::MemoryFrontEnd& front_end = *owned;
  console::Console console(front_end);
  for (const std::string& token : tokens) front_end.type({key_of(token)});
  try {
    app::main_loop(console);
  } catch (const console::ScriptEnded&) {
  } catch (const console::ProgramEnd&) {
  }
  pixels::Renderer renderer(pixels::PixelFormat::kAbgr);
  renderer.render(console.page(), pixels::BlinkPhases{});
  print_cells(renderer.pixels());
  return 0;
}

int usage() {
  std::cerr << "usage: web_screens decode FILE | "
               "web_screens expect [--time-of-day SECONDS] KEY...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 2 && arguments[0] == "decode") return decode(argv[2]);
  if (!arguments.empty() && arguments[0] == "expect") {
    auto keys = arguments.begin() + 1;
    std::optional<double> time_of_day;
    if (keys != arguments.end() && *keys == "--time-of-day") {
      if (keys + 1 == arguments.end()) return usage();
      char* end = nullptr;
      time_of_day = std::strtod(keys[1].c_str(), &end);
      if (keys[1].empty() || *end != '\0' || *time_of_day < 0 || *time_of_day >= kSecondsPerDay)
        return usage();
      keys += 2;
    }
    return expect(std::vector<std::string>(keys, arguments.end()), time_of_day);
  }
  return usage();
}
