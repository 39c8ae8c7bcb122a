// The console's operations: argument checks and faults first, then the page, keys and tones.
#include "console/console.hpp"

#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "console/cp437.hpp"

namespace console {

namespace {

constexpr int kMaxForeground = 31;
constexpr int kMaxBackground = 15;
constexpr std::size_t kMaxTextLength = 32767;
constexpr double kMaxPauseSeconds = 86400.0;
// A drain takes what has come, but stops after this many reads of a flood that keeps coming.
constexpr int kMaxDrainRounds = 64;

bool in_range(int value, int low, int high) {
  return value >= low && value <= high;
}
bool is_int16(int value) {
  return in_range(value, std::numeric_limits<std::int16_t>::min(),
                  std::numeric_limits<std::int16_t>::max());
}

}  // namespace

Console::Console(Device& device) : device_(device) {}

bool Console::check(bool ok, int number, const Where& where) {
  if (!ok) raise_fault(number, where);
  return ok;
}

void Console::raise_fault(int number, Where where) {
  const int location = where.line();
  if (fault_handler_ && !in_fault_handler_) {
    in_fault_handler_ = true;
    try {
      fault_handler_(number, location);
    } catch (...) {
      in_fault_handler_ = false;
      throw;
    }
    in_fault_handler_ = false;
    return;
  }
  // Untrapped: before the trap is installed, or inside the trap itself.
  device_.close();
  throw ProgramEnd{
      1, "sommen-raster: fout " + std::to_string(number) + " op regel " + std::to_string(location)};
}

void Console::install_fault_handler(FaultHandler handler) {
  fault_handler_ = std::move(handler);
}

void Console::clear(Where) {
  touch();
  page_.clear();
}

void Console::set_colour(int foreground, int background, Where where) {
  touch();
  if (!check(in_range(foreground, 0, kMaxForeground) && in_range(background, 0, kMaxBackground),
             fault::kArgument, where)) {
    return;
  }
  page_.attr = make_attribute(foreground, background);
}

void Console::move_cursor(int row, int column, Cursor visibility, Where where) {
  touch();
  if (!check(in_range(row, 1, kRows) && in_range(column, 1, kColumns), fault::kArgument, where)) {
    return;
  }
  page_.cursor_row = row;
  page_.cursor_column = column;
  if (visibility != Cursor::kKeep) page_.cursor_visible = visibility == Cursor::kShow;
}

void Console::write(std::string_view text, Where where) {
  touch();
  std::optional<std::vector<std::uint8_t>> codes;
  try {
    codes = encode_cp437(text);
  } catch (const std::bad_alloc&) {
    raise_fault(fault::kTextStorage, where);
    return;
  }
  if (!check(codes.has_value(), fault::kArgument, where)) return;
  if (!check(codes->size() <= kMaxTextLength, fault::kTextTooLong, where)) return;
  for (std::uint8_t code : *codes) page_.put(code);
}

void Console::end_line(Where) {
  touch();
  page_.end_line();
}

void Console::write_number(int value, Where where) {
  if (!check(is_int16(value), fault::kOverflow, where)) return;
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string here.
  std::string text(value < 0 ? "" : " ");
  text += std::to_string(value);
  text += ' ';
  write(text, where);
}

void Console::write_number(int value, std::string_view format, Where where) {
  const bool known = !format.empty() && format.find_first_not_of('#') == std::string_view::npos;
  if (!check(known, fault::kArgument, where)) return;
  if (!check(is_int16(value), fault::kOverflow, where)) return;
  std::string digits = std::to_string(value);
  if (digits.size() > format.size()) {
    digits.insert(0, 1, '%');
  } else {
    digits.insert(0, format.size() - digits.size(), ' ');
  }
  write(digits, where);
}

int Console::character_at(int row, int column, Where where) {
  touch();
  if (!check(in_range(row, 1, kRows) && in_range(column, 1, kColumns), fault::kArgument, where)) {
    return 0;
  }
  return page_.at(row, column).ch;
}

int Console::attribute_at(int row, int column, Where where) {
  touch();
  if (!check(in_range(row, 1, kRows) && in_range(column, 1, kColumns), fault::kArgument, where)) {
    return 0;
  }
  return page_.at(row, column).attr;
}

void Console::copy_page_out(std::uint16_t segment, ScreenBuffer& buffer, Where where) {
  touch();
  const std::uint16_t own = device_.monochrome() ? kMonoSegment : kColourSegment;
  if (!check(segment == own, fault::kArgument, where)) return;
  for (int k = 0; k < kCells; ++k) {
    buffer[k] = static_cast<std::uint16_t>(page_.cells[k].ch | (page_.cells[k].attr << 8));
  }
}

void Console::copy_page_in(std::uint16_t segment, const ScreenBuffer& buffer, Where where) {
  touch();
  const std::uint16_t own = device_.monochrome() ? kMonoSegment : kColourSegment;
  if (!check(segment == own, fault::kArgument, where)) return;
  for (int k = 0; k < kCells; ++k) {
    page_.cells[k] = Cell{static_cast<std::uint8_t>(buffer[k] & 0xFF),
                          static_cast<std::uint8_t>(buffer[k] >> 8)};
  }
}

int Console::peek_mono_page() {
  touch();
  // A monochrome display's page is this page; a colour display has none, and its first byte
  // never matches the probe's character.
  return device_.monochrome() ? page_.cells[0].ch : 0;
}

void Console::say(Words words) {
  touch();
  if (words.kind != Words::Kind::kChange) {
    screen_words_ = std::move(words);
    return;
  }
  change_words_.text += words.text;
}

void Console::say_change(std::string_view line) {
  touch();
  change_words_.add_line(line);
}

void Console::flush() {
  if (screen_words_) {
    device_.say(*screen_words_);
    screen_words_.reset();
  }
  if (!change_words_.text.empty()) {
    device_.say(change_words_);
    change_words_.text.clear();
  }
  if (!reading_told_) {
    device_.reading([prompt = *reading_](const Key& key) { return prompt.reads(key); });
    reading_told_ = true;
  }
  device_.show(page_);
}

Input Console::next_input(const Prompt* prompt) {
  for (std::optional<Input> input = keys_.pop(); input; input = keys_.pop()) {
    if (std::holds_alternative<Key>(*input)) return std::move(*input);
    if (prompt == nullptr) continue;
    if (std::optional<Input> meant = pointed_at(prompt->targets, std::get<PointerEvent>(*input))) {
      return std::move(*meant);
    }
  }
  return Key{};
}

Input Console::read(const Prompt* prompt) {
  device_.wait_for_input(keys_, device_.now());
  Input input = next_input(prompt);
  if (!is_nothing(input)) {
    empty_polls_ = 0;
    return input;
  }
  flush();
  // The first empty poll answers at once; a loop that keeps polling sleeps until input.
  if (++empty_polls_ > 1) {
    while (keys_.empty()) device_.wait_for_input(keys_, std::nullopt);
    input = next_input(prompt);
    if (!is_nothing(input)) empty_polls_ = 0;
  }
  return input;
}

Key Console::read_key() {
  return std::get<Key>(read(nullptr));
}

Input Console::read_input(const Prompt& prompt) {
  // Told when the keys change, not with every poll: the targets and words are not the device's.
  if (!reading_ || !reading_->reads_as(prompt)) {
    reading_ = Prompt{prompt.keys, prompt.reading, {}, std::nullopt};
    reading_told_ = false;
  }
  return read(&prompt);
}

void Console::drain_keys() {
  touch();
  // What has come so far, but not a flood that keeps coming.
  for (int round = 0; round < kMaxDrainRounds; ++round) {
    keys_.clear();
    if (!device_.wait_for_input(keys_, device_.now())) break;
  }
  // A key held back is waited out: whatever it turns out to be (Esc, or the start of a key's
  // sequence) goes with the rest, and not to the next screen.
  if (const std::optional<Nanos> held = device_.held_until()) {
    while (device_.held_until() && device_.now() < *held) device_.wait_for_input(keys_, *held);
  }
  device_.drop_held();
  keys_.clear();
}

void Console::sleep_until(Nanos deadline) {
  while (device_.now() < deadline) device_.wait_for_input(keys_, deadline);
}

void Console::tone(int hz, double ticks, Where where) {
  touch();
  if (!check(in_range(hz, kMinToneHz, kMaxToneHz) && ticks >= 0.0 && ticks <= kMaxToneTicks,
             fault::kArgument, where)) {
    return;
  }
  const auto sub_ticks = static_cast<std::int64_t>(std::llround(ticks * kSubTicks));
  const Nanos room = tones_.when_room(device_.now());
  if (room > device_.now()) {
    flush();
    sleep_until(room);
  }
  tones_.add(device_.now(), sub_ticks);
  device_.play(hz, sub_ticks);
}

void Console::pause(double seconds, Where where) {
  touch();
  if (!check(seconds >= 0.0 && seconds <= kMaxPauseSeconds, fault::kArgument, where)) return;
  flush();
  const auto ticks = static_cast<std::int64_t>(std::llround(seconds * kClockTicksPerSecond));
  sleep_until(device_.now() + ticks_to_nanos(ticks));
}

double Console::time_of_day() {
  touch();
  const double seconds = device_.seconds_since_midnight();
  // The clock only moves in whole ticks.
  const double ticks = std::floor(seconds * kTimerHz / kTimerCountsPerTick);
  return ticks * kTimerCountsPerTick / kTimerHz;
}

double Console::random() {
  touch();
  return random_.next();
}

void Console::reseed(double seed) {
  touch();
  random_.reseed(seed);
}

void Console::close_console() {
  flush();
  sleep_until(tones_.end(device_.now()));
  device_.close();
  throw ProgramEnd{0, {}};
}

}  // namespace console
