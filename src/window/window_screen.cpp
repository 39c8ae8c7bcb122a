// The window's picture: the page's pixels blitted onto the window's framebuffer at a whole
// scale factor, the changed cells only, and nothing at all when nothing changed.
#include <algorithm>

#include "window/window_impl.hpp"
#include "window/window_layout.hpp"

namespace console {

void Window::show(const Page& page) {
  Impl& impl = *impl_;
  impl.page = page;
  impl.have_page = true;
  impl.refresh();
}

std::optional<Nanos> Window::Impl::blink_deadline() const {
  if (!have_page || !pixels::page_blinks(page)) return std::nullopt;
  return pixels::next_blink_change(now());
}

void Window::Impl::refresh() {
  if (!have_page) return;
  const pixels::Rect changed = pixels.render(page, pixels::blink_phases(now()));
  if (whole_due) {
    present_whole();
  } else if (!changed.empty()) {
    present_area(changed);
  }
}

WindowPlace Window::Impl::place_on(const SDL_Surface& screen) const {
  if (!x11_size) return place_in_window(screen.w, screen.h);
  return place_in_window(std::min(screen.w, x11_size->width), std::min(screen.h, x11_size->height));
}

void Window::Impl::present_whole() {
  SDL_Surface* screen = sdl.get_window_surface(window);
  if (screen == nullptr) return;
  whole_due = false;
  const WindowPlace place = place_on(*screen);
  SDL_Rect target{place.x, place.y, place.width, place.height};
  sdl.fill_rect(screen, nullptr, 0);  // black around the page
  sdl.blit_scaled(page_surface, nullptr, screen, &target);
  sdl.update_window_surface(window);
}

void Window::Impl::present_area(const pixels::Rect& changed) {
  SDL_Surface* screen = sdl.get_window_surface(window);
  if (screen == nullptr) return;
  const WindowPlace place = place_on(*screen);
  SDL_Rect source{changed.x, changed.y, changed.width, changed.height};
  SDL_Rect target{place.x + changed.x * place.scale, place.y + changed.y * place.scale,
                  changed.width * place.scale, changed.height * place.scale};
  sdl.blit_scaled(page_surface, &source, screen, &target);
  sdl.update_window_surface_rects(window, &target, 1);
}

void Window::Impl::toggle_full_screen() {
  const bool full = (sdl.get_window_flags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                    SDL_WINDOW_FULLSCREEN_DESKTOP;
  sdl.set_window_fullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  whole_due = true;
}

}  // namespace console
