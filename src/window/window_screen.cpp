// The window's picture: the page's pixels scaled to their place on the window's framebuffer,
// the changed cells only, and nothing at all when nothing changed.
#include <algorithm>
#include <vector>

#include "window/window_impl.hpp"

namespace window {

using console::Nanos;
using console::Page;

namespace {

// Draws the console page on the window through SDL's window surface. A page handed over is stored,
// rendered at the current blink phases, and then sent through the scaler either whole or as its
// changed parts. Both paths fetch the window surface and work out the page's place anew, and must
// have the scaler sized by scale_for before they scale. The whole_due flag chooses between them
// and stays set until a whole redraw gets through.
constexpr int kBitsPerPixel = 32;

}  // namespace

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
  // Rendered before the choice below, so a whole redraw also shows the newest page.
  const pixels::Rect changed = pixels.render(page, pixels::blink_phases(now()));
  if (whole_due) {
    present_whole();
  } else if (!changed.empty()) {
    present_area();
  }
}

pixels::Place Window::Impl::place_on(const SDL_Surface& screen) const {
  // With an X size known, the smaller measure counts: a 1920 x 1080 surface over a 1440 x 800
  // window places the page within 1440 x 800.
  if (!x11_size) return pixels::place_page(screen.w, screen.h, fit);
  return pixels::place_page(std::min(screen.w, x11_size->width),
                            std::min(screen.h, x11_size->height), fit);
}

bool Window::Impl::scale_for(const pixels::Place& place) {
  if (scaled_surface != nullptr && scaled.width() == place.width &&
      scaled.height() == place.height) {
    return true;
  }
  // Freed before the resize, because the surface points into the buffer that the resize may move.
  if (scaled_surface != nullptr) sdl.free_surface(scaled_surface);
  scaled.resize(place.width, place.height);
  // The scaler's own buffer, which moves only when resized; SDL only reads it.
  scaled_surface = sdl.create_surface_from(const_cast<std::uint32_t*>(scaled.pixels().data()),
                                           scaled.width(), scaled.height(), kBitsPerPixel,
                                           scaled.width() * static_cast<int>(sizeof(std::uint32_t)),
                                           SDL_PIXELFORMAT_RGB888);
  return scaled_surface != nullptr;
}

void Window::Impl::present_whole() {
  SDL_Surface* screen = sdl.get_window_surface(window);
  if (screen == nullptr) return;
  const pixels::Place place = place_on(*screen);
  if (!scale_for(place)) return;
  // Cleared only past both early returns, so a failed attempt stays due for the next refresh.
  whole_due = false;
  scaled.scale(pixels.pixels(), {0, 0, pixels::kWidth, pixels::kHeight});
  SDL_Rect target{place.x, place.y, place.width, place.height};
  sdl.fill_rect(screen, nullptr, 0);  // black around the page
  sdl.blit(scaled_surface, nullptr, screen, &target);
  sdl.update_window_surface(window);
}

void Window::Impl::present_area() {
  SDL_Surface* screen = sdl.get_window_surface(window);
  if (screen == nullptr) return;
  const pixels::Place place = place_on(*screen);
  if (!scale_for(place)) return;
  std::vector<SDL_Rect> drawn;
  for (const pixels::Rect& part : pixels.changed_parts()) {
    const pixels::Rect area = scaled.scale(pixels.pixels(), part);
    if (area.empty()) continue;
    SDL_Rect source{area.x, area.y, area.width, area.height};
    SDL_Rect target{place.x + area.x, place.y + area.y, area.width, area.height};
    sdl.blit(scaled_surface, &source, screen, &target);  // clips `target` to the window
    if (target.w > 0 && target.h > 0) drawn.push_back(target);
  }
  if (!drawn.empty()) {
    sdl.update_window_surface_rects(window, drawn.data(), static_cast<int>(drawn.size()));
  }
}

void Window::Impl::toggle_full_screen() {
  // The desktop flag is two bits (0x1001) that include plain full screen (0x1), so the whole mask
  // is compared.
  const bool full = (sdl.get_window_flags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                    SDL_WINDOW_FULLSCREEN_DESKTOP;
  sdl.set_window_fullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  whole_due = true;
}

}  // namespace window
