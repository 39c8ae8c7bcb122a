// The window's picture: the page's pixels scaled to their place on the window's framebuffer a
// strip at a time, the changed cells only, and nothing at all when nothing changed.
#include <algorithm>
#include <vector>

#include "window/window_impl.hpp"

namespace window {

using console::Nanos;
using console::Page;

namespace {

constexpr int kBitsPerPixel = 32;
// A strip of 1 MiB: small enough to stay in the processor's cache between the scaling and the
// copy to the framebuffer, and a whole frame of 1920 x 1080 in a handful of strips.
constexpr std::size_t kStripPixels = std::size_t{1} << 18;

// `rect` cut to the surface `screen`.
SDL_Rect clipped(const SDL_Rect& rect, const SDL_Surface& screen) {
  const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.w, screen.w);
  const int bottom = std::min(rect.y + rect.h, screen.h);
  return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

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
  if (strip_surface != nullptr && scaled.width() == place.width &&
      scaled.height() == place.height) {
    return true;
  }
  if (strip_surface != nullptr) sdl.free_surface(strip_surface);
  scaled.resize(place.width, place.height);
  // As many whole rows as the strip holds, at least one; it moves only when it grows, and SDL
  // only reads it.
  const int width = std::max(place.width, 1);
  strip.resize(std::max(kStripPixels, static_cast<std::size_t>(width)));
  strip_surface = sdl.create_surface_from(
      strip.data(), width, static_cast<int>(strip.size() / width), kBitsPerPixel,
      width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_RGB888);
  return strip_surface != nullptr;
}

SDL_Rect Window::Impl::draw_scaled(const pixels::Rect& area, const pixels::Place& place,
                                   SDL_Surface& screen) {
  const int rows = strip_surface->h;
  for (int y = area.y; y < area.y + area.height; y += rows) {
    const pixels::Rect part{area.x, y, area.width, std::min(rows, area.y + area.height - y)};
    scaled.draw(pixels.pixels(), part, strip.data(), static_cast<std::size_t>(strip_surface->w));
    SDL_Rect source{part.x, 0, part.width, part.height};
    SDL_Rect target{place.x + part.x, place.y + part.y, part.width, part.height};
    sdl.blit(strip_surface, &source, &screen, &target);  // clips `target` to the window
  }
  return clipped({place.x + area.x, place.y + area.y, area.width, area.height}, screen);
}

void Window::Impl::present_whole() {
  SDL_Surface* screen = sdl.get_window_surface(window);
  if (screen == nullptr) return;
  const pixels::Place place = place_on(*screen);
  if (!scale_for(place)) return;
  whole_due = false;
  sdl.fill_rect(screen, nullptr, 0);  // black around the page
  draw_scaled(scaled.reach({0, 0, pixels::kWidth, pixels::kHeight}), place, *screen);
  sdl.update_window_surface(window);
}

void Window::Impl::present_area() {
  SDL_Surface* screen = sdl.get_window_surface(window);
  if (screen == nullptr) return;
  const pixels::Place place = place_on(*screen);
  if (!scale_for(place)) return;
  std::vector<SDL_Rect> drawn;
  for (const pixels::Rect& part : pixels.changed_parts()) {
    const pixels::Rect area = scaled.reach(part);
    if (area.empty()) continue;
    const SDL_Rect target = draw_scaled(area, place, *screen);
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
