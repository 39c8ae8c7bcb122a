// The window's events: keys into the key buffer, the close button, exposure and resizes, and
// sleeping in SDL's event wait, woken only by an event or the next blink.
#include <algorithm>

#include "console/fault.hpp"
#include "posix/end_signals.hpp"
#include "window/window_impl.hpp"
#include "window/window_keys.hpp"
#include "window/window_x11.hpp"

namespace window {

using console::Gesture;
using console::kColumns;
using console::Key;
using console::kRows;
using console::Nanos;
using console::ProgramEnd;

namespace {

constexpr Nanos kMilli = std::chrono::milliseconds(1);

}  // namespace

void Window::Impl::end_now() {
  // The player closed the window, or a signal came: no tone is played out.
  const int signal_number = signals.signal();
  if (speaker) speaker->stop();
  if (signal_number != 0) throw posix::end_by(signal_number);
  throw ProgramEnd{0, ""};
}

void Window::Impl::take_key_press(const SDL_KeyboardEvent& press, console::KeyQueue& keys) {
  const SDL_Keysym& key = press.keysym;
  if (is_full_screen_toggle(key.sym, key.mod)) {
    if (press.repeat == 0) toggle_full_screen();
    text_taken = true;
    return;
  }
  Key pc = key_of_press(key.sym, key.scancode, key.mod);
  text_taken = !pc.empty();
  if (!pc.empty()) keys.push(std::move(pc));  // dropped while the buffer is full, as on the PC
}

std::optional<std::pair<int, int>> Window::Impl::cell_at(int x, int y) {
  SDL_Surface* screen = sdl.get_window_surface(window);
  if (screen == nullptr) return std::nullopt;
  const pixels::Place place = place_on(*screen);
  if (place.width <= 0 || place.height <= 0) return std::nullopt;
  if (x < place.x || y < place.y || x >= place.x + place.width || y >= place.y + place.height) {
    return std::nullopt;  // on the black around the page
  }
  const auto across = static_cast<long long>(x - place.x) * kColumns / place.width;
  const auto down = static_cast<long long>(y - place.y) * kRows / place.height;
  return std::pair<int, int>{static_cast<int>(down) + 1, static_cast<int>(across) + 1};
}

void Window::Impl::take_pointer(Gesture gesture, int x, int y, console::KeyQueue& keys) {
  if (const std::optional<std::pair<int, int>> cell = cell_at(x, y)) {
    keys.push(console::PointerEvent{gesture, cell->first, cell->second});
  }
}

void Window::Impl::handle(const SDL_Event& event, console::KeyQueue& keys) {
  switch (event.type) {
    case SDL_QUIT:
      end_now();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          end_now();
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          whole_due = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      take_key_press(event.key, keys);
      break;
    case SDL_SYSWMEVENT:
      // Destroyed by another program (`xdotool windowclose`): as the close button.
      if (destroyed(event.syswm.msg, x11_window)) end_now();
      if (const std::optional<XSize> size = configured(event.syswm.msg, x11_window)) {
        x11_size = size;
        whole_due = true;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A tap on a touch screen comes as the left button too.
      if (event.button.button == SDL_BUTTON_LEFT) {
        take_pointer(Gesture::kClick, event.button.x, event.button.y, keys);
      }
      break;
    case SDL_MOUSEWHEEL: {
      int turned = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) turned = -turned;
      if (turned != 0) {
        take_pointer(turned > 0 ? Gesture::kWheelUp : Gesture::kWheelDown, event.wheel.mouseX,
                     event.wheel.mouseY, keys);
      }
      break;
    }
    case SDL_TEXTINPUT:
      if (!text_taken) {
        for (Key& key : keys_of_text(event.text.text)) keys.push(std::move(key));
      }
      break;
    default:
      break;
  }
}

bool Window::Impl::take_events(console::KeyQueue& keys, bool block, std::optional<Nanos> until) {
  SDL_Event event;
  bool have = false;
  if (!block) {
    have = sdl.poll_event(&event) != 0;
  } else if (until) {
    const Nanos left = std::max(*until - now(), Nanos{0});
    const auto milliseconds = static_cast<int>((left + kMilli - Nanos{1}) / kMilli);
    have = sdl.wait_event_timeout(&event, milliseconds) != 0;
  } else {
    have = sdl.wait_event(&event) != 0;
  }
  const bool came = have;
  while (have) {
    handle(event, keys);
    have = sdl.poll_event(&event) != 0;
  }
  refresh();
  return came;
}

bool Window::wait_for_input(console::KeyQueue& keys, std::optional<Nanos> deadline) {
  Impl& impl = *impl_;
  if (impl.take_events(keys, false, std::nullopt)) return true;
  // Woken by the next blink too, to draw the picture in its next phase.
  while (!deadline || impl.now() < *deadline) {
    std::optional<Nanos> until = impl.blink_deadline();
    if (deadline) until = until ? std::min(*until, *deadline) : *deadline;
    if (impl.take_events(keys, true, until)) return true;
  }
  return false;
}

}  // namespace window
