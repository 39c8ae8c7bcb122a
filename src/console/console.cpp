// The console's operations: argument checks and faults first, then the page, keys and tones.
#include "console/console.hpp"

#include <algorithm>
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

Console::Console(FrontEnd& front_end) : front_end_(front_end) {}

// Hands `ok` back so that a caller can stop. When a trap is installed and returns, raise_fault
// returns too, and the caller must then leave without acting: a false result means the operation
// has no effect.
bool Console::check(bool ok, int number, const Where& where) {
  if (!ok) raise_fault(number, where);
  return ok;
}

// Returns only if the installed handler returns. A fault raised while the handler itself runs, for
// example by a write in its report, does not enter it again but ends the program.
void Console::raise_fault(int number, Where where) {
  const int location = where.line();
  if (fault_handler_ && !in_fault_handler_) {
    in_fault_handler_ = true;
    try {
      fault_handler_(number, location);
    } catch (...) {
      // Cleared on this way out too; otherwise a later fault would count as one inside the trap
      // and end the program.
      in_fault_handler_ = false;
      throw;
    }
    in_fault_handler_ = false;
    return;
  }
  // Untrapped: before the trap is installed, or inside the trap itself.
  front_end_.close();
  throw ProgramEnd{
      1, "sommen-raster: fout " + std::to_string(number) + " op regel " + std::to_string(location)};
}

// An empty handler takes the trap away again, as raise_fault tests for one.
void Console::install_fault_handler(FaultHandler handler) {
  fault_handler_ = std::move(handler);
}

// Here and in the other operations, the reset marks that the program did something between two
// polls, so that read() sleeps only in a loop that does nothing but poll.
void Console::clear(Where) {
  reset_idle_polls();
  page_.clear();
}

void Console::set_colour(int foreground, int background, Where where) {
  reset_idle_polls();
  if (!check(in_range(foreground, 0, kMaxForeground) && in_range(background, 0, kMaxBackground),
             fault::kArgument, where)) {
    return;
  }
  page_.attr = make_attribute(foreground, background);
}

void Console::move_cursor(int row, int column, Cursor visibility, Where where) {
  reset_idle_polls();
  if (!check(in_range(row, 1, kRows) && in_range(column, 1, kColumns), fault::kArgument, where)) {
    return;
  }
  page_.cursor_row = row;
  page_.cursor_column = column;
  if (visibility != Cursor::kKeep) page_.cursor_visible = visibility == Cursor::kShow;
}

// The text is encoded and checked whole before the first character is put, so a fault leaves the
// page as it was. The limit counts the encoded characters, not the bytes of `text`.
void Console::write(std::string_view text, Where where) {
  reset_idle_polls();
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
  reset_idle_polls();
  page_.end_line();
}

// A space stands in for the sign of a number that is not negative, and one more follows: 5 gives "
// 5 " and -5 gives "-5 ".
void Console::write_number(int value, Where where) {
  if (!check(is_int16(value), fault::kOverflow, where)) return;
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string here.
  std::string text(value < 0 ? "" : " ");
  text += std::to_string(value);
  text += ' ';
  write(text, where);
}

// The format is a run of # signs, one for each place, and the minus sign takes a place too. In
// "###", 42 becomes " 42" and 1234 becomes "%1234": a number too wide is written in full behind a
// percent sign.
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
  reset_idle_polls();
  if (!check(in_range(row, 1, kRows) && in_range(column, 1, kColumns), fault::kArgument, where)) {
    return 0;
  }
  return page_.at(row, column).ch;
}

int Console::attribute_at(int row, int column, Where where) {
  reset_idle_polls();
  if (!check(in_range(row, 1, kRows) && in_range(column, 1, kColumns), fault::kArgument, where)) {
    return 0;
  }
  return page_.at(row, column).attr;
}

// Each cell becomes one word, with the character in the low byte and the attribute in the high
// byte: character 0x41 with attribute 0x07 gives 0x0741. Only the segment that belongs to the
// display's kind is accepted; otherwise the buffer is left alone.
void Console::copy_page_out(std::uint16_t segment, ScreenBuffer& buffer, Where where) {
  reset_idle_polls();
  const std::uint16_t own = front_end_.monochrome() ? kMonoSegment : kColourSegment;
  if (!check(segment == own, fault::kArgument, where)) return;
  for (int k = 0; k < kCells; ++k) {
    buffer[k] = static_cast<std::uint16_t>(page_.cells[k].ch | (page_.cells[k].attr << 8));
  }
}

// The reverse of copy_page_out. The cursor and the current colour stay as they are, and the player
// sees the cells at the next flush.
void Console::copy_page_in(std::uint16_t segment, const ScreenBuffer& buffer, Where where) {
  reset_idle_polls();
  const std::uint16_t own = front_end_.monochrome() ? kMonoSegment : kColourSegment;
  if (!check(segment == own, fault::kArgument, where)) return;
  for (int k = 0; k < kCells; ++k) {
    page_.cells[k] = Cell{static_cast<std::uint8_t>(buffer[k] & 0xFF),
                          static_cast<std::uint8_t>(buffer[k] >> 8)};
  }
}

int Console::peek_mono_page() {
  reset_idle_polls();
  // A monochrome display's page is this page; a colour display has none, and its first byte
  // never matches the probe's character.
  return front_end_.monochrome() ? page_.cells[0].ch : 0;
}

// Words for a whole screen replace those not yet spoken, so only the last survive until the flush.
// Changes pile up instead, here without a topic.
void Console::say(Speech speech) {
  reset_idle_polls();
  if (speech.kind != Speech::Kind::kChange) {
    screen_words_ = std::move(speech);
    return;
  }
  change_words_.push_back({{}, std::move(speech.text)});
}

void Console::say_change(std::string_view line) {
  reset_idle_polls();
  Speech words;
  words.add_line(line);
  change_words_.push_back({{}, std::move(words.text)});
}

// Lines still waiting under the same topic are dropped first and the new ones join the end, so a
// topic changed twice before a flush is spoken once, in its last state. An empty list only
// withdraws what was waiting.
void Console::say_changes(std::string_view topic, const std::vector<std::string>& lines) {
  reset_idle_polls();
  std::erase_if(change_words_, [topic](const ChangeLines& said) { return said.topic == topic; });
  if (lines.empty()) return;
  Speech words;
  for (const std::string& line : lines) words.add_line(line);
  change_words_.push_back({std::string(topic), std::move(words.text)});
}

// True only until the next flush, which empties the list.
bool Console::change_pending(std::string_view topic) const {
  return std::any_of(change_words_.begin(), change_words_.end(),
                     [topic](const ChangeLines& said) { return said.topic == topic; });
}

void Console::show_square(std::optional<Square> square) {
  reset_idle_polls();
  if (square == square_) return;
  square_ = std::move(square);
  square_told_ = false;
}

// Hands the front end what has changed since the last flush, and the page each time. The screen's
// words go before the changes, which are joined into one speech in the order they were given.
void Console::flush() {
  if (!square_told_) {
    front_end_.square_changed(square_);
    square_told_ = true;
  }
  if (screen_words_) {
    front_end_.say(*screen_words_);
    screen_words_.reset();
  }
  Speech changes;
  for (const ChangeLines& lines : change_words_) changes.text += lines.text;
  change_words_.clear();
  if (!changes.text.empty()) front_end_.say(changes);
  // Relies on read_input setting keys_read_ before it clears this flag. The prompt is captured by
  // copy, so the function handed over stays usable after keys_read_ is replaced.
  if (!keys_read_told_) {
    front_end_.keys_read_changed(
        [prompt = *keys_read_](const Key& key) { return prompt.reads(key); });
    keys_read_told_ = true;
  }
  front_end_.show(page_);
}

// Takes inputs off the queue until one means something. Pointer events that hit no target are
// dropped, and without a prompt all of them are. An empty Key says that nothing was left.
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

// A deadline of now takes in what has come without waiting. The page is flushed only when no input
// is there, so keys typed ahead are handled without a redraw between them, and the screen is up to
// date before any sleep.
Input Console::read(const Prompt* prompt) {
  front_end_.wait_for_input(keys_, front_end_.now());
  Input input = next_input(prompt);
  if (!is_nothing(input)) {
    reset_idle_polls();
    return input;
  }
  flush();
  // The first empty poll answers at once; a loop that keeps polling sleeps until input.
  if (++idle_polls_ > 1) {
    while (keys_.empty()) front_end_.wait_for_input(keys_, std::nullopt);
    // What woke the loop may be a click outside the targets. The result is then still nothing and
    // the count stays, so the next read sleeps again.
    input = next_input(prompt);
    if (!is_nothing(input)) reset_idle_polls();
  }
  return input;
}

// The get cannot fail: without a prompt, next_input returns nothing but keys.
Key Console::read_key() {
  return std::get<Key>(read(nullptr));
}

// The new keys must be noted before read() is called, since its flush is what tells the front end
// about them before the wait.
Input Console::read_input(const Prompt& prompt) {
  // Told when the keys change, not with every poll: the targets and words are not the front end's.
  if (!keys_read_ || !keys_read_->reads_as(prompt)) {
    keys_read_ = Prompt{prompt.keys, prompt.reading, {}, std::nullopt};
    keys_read_told_ = false;
  }
  return read(&prompt);
}

void Console::drain_keys() {
  reset_idle_polls();
  // What has come so far, but not a flood that keeps coming.
  for (int round = 0; round < kMaxDrainRounds; ++round) {
    keys_.clear();
    if (!front_end_.wait_for_input(keys_, front_end_.now())) break;
  }
  // A key held back is waited out: whatever it turns out to be (Esc, or the start of a key's
  // sequence) goes with the rest, and not to the next screen.
  if (const std::optional<Nanos> held = front_end_.held_key_deadline()) {
    // The deadline is the one found at the start, so a key held back later cannot stretch the
    // wait.
    while (front_end_.held_key_deadline() && front_end_.now() < *held)
      front_end_.wait_for_input(keys_, *held);
  }
  // Whatever is still held is dropped, and the queue is cleared last because the waits above may
  // have filled it.
  front_end_.drop_held_key();
  keys_.clear();
}

// A wait may end early when input comes, hence the loop. That input stays in keys_ for a later
// read.
void Console::sleep_until(Nanos deadline) {
  while (front_end_.now() < deadline) front_end_.wait_for_input(keys_, deadline);
}

// Returns without waiting for the tone to end; it waits only while tones_ has no room. NaN fails
// the comparisons and so raises the fault too.
void Console::tone(int hz, double ticks, Where where) {
  reset_idle_polls();
  if (!check(in_range(hz, kMinToneHz, kMaxToneHz) && ticks >= 0.0 && ticks <= kMaxToneTicks,
             fault::kArgument, where)) {
    return;
  }
  const auto sub_ticks = static_cast<std::int64_t>(std::llround(ticks * kSubTicks));
  const Nanos room = tones_.when_room(front_end_.now());
  if (room > front_end_.now()) {
    // Shown before the wait, or the player would look at an old page while the earlier tones play.
    flush();
    sleep_until(room);
  }
  // The time is read again, since the sleep above may have moved it on.
  tones_.add(front_end_.now(), sub_ticks);
  front_end_.play(hz, sub_ticks);
}

// The length is rounded to whole clock ticks, so less than half a tick only flushes. Keys pressed
// meanwhile do not cut it short; they stay queued.
void Console::pause(double seconds, Where where) {
  reset_idle_polls();
  if (!check(seconds >= 0.0 && seconds <= kMaxPauseSeconds, fault::kArgument, where)) return;
  flush();
  const auto ticks = static_cast<std::int64_t>(std::llround(seconds * kClockTicksPerSecond));
  sleep_until(front_end_.now() + ticks_to_nanos(ticks));
}

// Rounded down to a tick and turned back into seconds, so the answer lags the real time by less
// than one tick.
double Console::time_of_day() {
  reset_idle_polls();
  const double seconds = front_end_.seconds_since_midnight();
  // The clock only moves in whole ticks.
  const double ticks = std::floor(seconds * kTimerHz / kTimerCountsPerTick);
  return ticks * kTimerCountsPerTick / kTimerHz;
}

double Console::random() {
  reset_idle_polls();
  return random_.next();
}

void Console::reseed(double seed) {
  reset_idle_polls();
  random_.reseed(seed);
}

// The last page is shown and the tones are left to finish before the front end closes. It ends by
// throwing, so a caller's next line does not run.
void Console::close_console() {
  flush();
  sleep_until(tones_.end(front_end_.now()));
  front_end_.close();
  throw ProgramEnd{0, {}};
}

}  // namespace console
