// The web page's front end: drawing, keys, the clock and the waits that give the browser its
// thread.
#include "web/web_front_end.hpp"

#include <emscripten.h>

#include <algorithm>
#include <chrono>

#include "console/cp437.hpp"
#include "console/pointer.hpp"
#include "pixels/palette.hpp"
#include "web/web_keys.hpp"
#include "web/web_library.hpp"

namespace web {

using console::Gesture;
using console::kColumns;
using console::Key;
using console::kRows;
using console::Nanos;
using console::Page;
using console::Speech;

namespace {

using MilliSeconds = std::chrono::duration<double, std::milli>;

// Given to web_wait in place of a delay in milliseconds when no blink is due.
constexpr double kNoTimeOut = -1.0;

}  // namespace

WebFrontEnd::WebFrontEnd(std::vector<Key> screens_read) : screens_read_(std::move(screens_read)) {
  // The page hands this pointer back to the functions at the end, which cast it to WebFrontEnd, so
  // the object must stay at this address for as long as the page calls them.
  web_attach(this);
}

void WebFrontEnd::show(const Page& page) {
  // The copy is what wait_for_input redraws and page_cells reads. wait_for_input passes shown_
  // itself, so page may refer to the very object assigned here.
  shown_ = page;
  // Where the player wants less motion, the cursor and blinking text stay on, and no timer
  // wakes the page to blink them.
  const bool steady = web_steady() != 0;
  const pixels::BlinkPhases phases = steady ? pixels::BlinkPhases{} : pixels::blink_phases(now());
  const pixels::Rect changed = renderer_.render(page, phases);
  if (!changed.empty()) {
    web_draw(renderer_.pixels().data(), changed.x, changed.y, changed.width, changed.height);
  }
  // Worked out afresh at every drawing, so a changed motion setting alters the length of the next
  // wait.
  blinks_ = !steady && pixels::page_blinks(page);
}

void WebFrontEnd::say(const Speech& speech) {
  web_say(static_cast<int>(speech.kind), static_cast<int>(speech.role), speech.text.c_str());
}

double WebFrontEnd::until_blink() {
  if (!blinks_) return kNoTimeOut;
  const Nanos elapsed = now();
  return MilliSeconds(pixels::next_blink_change(elapsed) - elapsed).count();
}

// True once any input has arrived, false when the deadline passes first. A deadline already past
// returns false without giving the browser its thread.
bool WebFrontEnd::wait_for_input(console::KeyQueue& keys, std::optional<Nanos> deadline) {
  keys_ = &keys;
  arrived_ = 0;
  // One reading of the clock serves both the test and the sleep, so the time left is above zero.
  // With the deadline 500 ms away and a blink due in 200 ms, it sleeps 200 ms, redraws, then
  // sleeps for what remains.
  for (Nanos at = now(); arrived_ == 0 && (!deadline || at < *deadline); at = now()) {
    if (deadline) {
      Nanos until = *deadline;
      if (blinks_) until = std::min(until, pixels::next_blink_change(at));
      web_sleep(MilliSeconds(until - at).count());
    } else {
      web_wait(until_blink());  // until a key, a touch, the next blink or a change of setting
    }
    // The picture in its next phase, or steady where the player now wants less motion.
    show(shown_);
  }
  // The queue is the caller's: an event after this return must not reach it through an old
  // pointer.
  keys_ = nullptr;
  return arrived_ > 0;
}

// Blinks, deadlines and the start of sounds share this clock, so a deadline for wait_for_input has
// to be measured on it.
Nanos WebFrontEnd::now() {
  const MilliSeconds since_load(emscripten_get_now());
  return std::chrono::duration_cast<Nanos>(since_load);
}

void WebFrontEnd::play(int hz, std::int64_t duration_sub_ticks) {
  speaker_.play(now(), hz, duration_sub_ticks);
}

int WebFrontEnd::PageAudio::start() {
  return web_start_audio();
}

bool WebFrontEnd::PageAudio::running() {
  return web_audio_running() != 0;
}

void WebFrontEnd::PageAudio::rest() {
  web_rest_audio();
}

std::int64_t WebFrontEnd::PageAudio::frame() {
  return static_cast<std::int64_t>(web_audio_frame());
}

void WebFrontEnd::PageAudio::queue(const float* samples, int frames, std::int64_t start_frame) {
  // The frame number crosses to the script as a double, which is exact for whole numbers up to
  // 2^53.
  web_queue_samples(samples, frames, static_cast<double>(start_frame));
}

void WebFrontEnd::PageAudio::call_back(int milliseconds) {
  web_call_back_audio(milliseconds);
}

// A name that gives no key is dropped before take, so it does not end a wait.
bool WebFrontEnd::key_event(std::string_view name, int modifiers) {
  Key key = web_key(name, modifiers);
  if (key.empty()) return false;
  const bool keep = game_reads(key, screens_read_);
  // A refused key is still taken, so it ends a wait like any other. Both checks come before take,
  // which moves the key away.
  if (reads_ && !reads_(key)) web_refused();
  take(std::move(key));
  return keep;
}

void WebFrontEnd::touch_event() {
  ++touches_;
}

void WebFrontEnd::pointer_event(int gesture, int row, int column) {
  // Rows and columns count from 1. The gesture's range is checked before the cast, and a rejected
  // event does not count as input.
  if (gesture < static_cast<int>(Gesture::kClick) ||
      gesture > static_cast<int>(Gesture::kWheelDown) || row < 1 || row > kRows || column < 1 ||
      column > kColumns) {
    return;
  }
  take(console::PointerEvent{static_cast<Gesture>(gesture), row, column});
}

// Counts the input even when no queue is waiting, which is how a key ends wait_for_restart; the
// input itself is then dropped.
void WebFrontEnd::take(console::Input input) {
  ++arrived_;
  if (keys_ == nullptr) return;
  std::visit([this](auto&& in) { (void)keys_->push(std::move(in)); }, std::move(input));
}

void WebFrontEnd::square_changed(const std::optional<console::Square>& square) {
  if (!square) {
    web_square(nullptr, 0);
    return;
  }
  const console::Square& q = *square;
  // Nine single numbers, then seven lists with no lengths between them: the receiver depends on
  // this exact order.
  std::vector<int> numbers = {q.n,
                              q.top,
                              q.left,
                              q.bottom,
                              q.right,
                              q.cursor_row,
                              q.cursor_column,
                              q.diagonal_target,
                              q.diagonal_total};
  for (const std::vector<int>* part :
       {&q.cell_rows, &q.cell_columns, &q.row_targets, &q.column_targets, &q.row_totals,
        &q.column_totals, &q.digits}) {
    numbers.insert(numbers.end(), part->begin(), part->end());
  }
  // The vector ends with this function, so the pointer is good only during the call.
  web_square(numbers.data(), static_cast<int>(numbers.size()));
}

// Palette colours first, then one number per cell. The next call refills the same vector, so an
// earlier pointer into it may no longer hold.
const std::vector<int>& WebFrontEnd::page_cells() {
  constexpr int kGlyph = 256;
  cells_.clear();
  for (const pixels::Rgb& colour : pixels::kPalette) {
    cells_.push_back((colour.r << 16) | (colour.g << 8) | colour.b);
  }
  for (const console::Cell& cell : shown_.cells) {
    // The attribute takes the low 8 bits: 'A' (65) with attribute 7 gives 65 * 256 + 7 = 16647.
    cells_.push_back(static_cast<int>(console::cp437_to_unicode(cell.ch)) * kGlyph + cell.attr);
  }
  return cells_;
}

void WebFrontEnd::keys_read_changed(const std::function<bool(const Key&)>& reads) {
  // The page's buttons by the names its key events give them.
  static constexpr const char* kButtons[] = {
      "1",  "2",      "3", "4",       "5",         "6",         "7",
      "8",  "9",      "0", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
      "F1", "Escape", "j", "n",       "PageUp",    "PageDown"};
  // Kept for key_event, which skips its refusal check when the function is empty; the list of
  // names sent below is then empty too.
  reads_ = reads;
  std::string names;
  for (const char* button : kButtons) {
    const Key key = web_key(button, 0);
    // Each name is followed by a space, as in "1 j ", and no name contains one.
    if (reads && !key.empty() && reads(key)) names += std::string(button) + " ";
  }
  web_keys_read(names.c_str());
}

void WebFrontEnd::wait_for_restart(const std::string& report) {
  web_show_end(report.c_str());
  // Cleared so that input from before the report cannot dismiss it. The loop waits again if
  // web_wait returns with neither a key nor a touch.
  touches_ = 0;
  arrived_ = 0;
  while (arrived_ == 0 && touches_ == 0) web_wait(kNoTimeOut);
  web_hide_end();
}

}  // namespace web

// What the page's script calls; `front_end` is the pointer web_attach gave it.
extern "C" {

EMSCRIPTEN_KEEPALIVE int web_key_event(void* front_end, const char* name, int modifiers) {
  return static_cast<web::WebFrontEnd*>(front_end)->key_event(name, modifiers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void web_touch_event(void* front_end) {
  static_cast<web::WebFrontEnd*>(front_end)->touch_event();
}

EMSCRIPTEN_KEEPALIVE void web_pointer_event(void* front_end, int gesture, int row, int column) {
  static_cast<web::WebFrontEnd*>(front_end)->pointer_event(gesture, row, column);
}

EMSCRIPTEN_KEEPALIVE const int* web_page_cells(void* front_end) {
  // Only the start of the numbers is returned, without their count.
  return static_cast<web::WebFrontEnd*>(front_end)->page_cells().data();
}

EMSCRIPTEN_KEEPALIVE void web_start_sound(void* front_end) {
  static_cast<web::WebFrontEnd*>(front_end)->start_sound();
}

EMSCRIPTEN_KEEPALIVE void web_pump_audio(void* front_end) {
  static_cast<web::WebFrontEnd*>(front_end)->pump_audio();
}
}
