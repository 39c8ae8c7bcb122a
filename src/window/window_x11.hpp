// What the window needs to know of X11 beyond SDL: errors about vanished windows let pass, our
// window's id, and the X events that tell it was destroyed or what size it really has. Xlib's
// headers stay in window_x11.cpp (their macros would clash with names elsewhere).
#pragma once

#include <optional>

#include "window/window_sdl.hpp"

namespace console {

// SDL wakes its own event wait by sending the window a message over a second connection to the
// X server. When the window is destroyed before the server gets to that message (the close
// button, which ends the program at once), the server answers with BadWindow, and Xlib's
// default error handler would end the program with status 1 on the way out; a window that
// another program destroys (`xdotool windowclose`) gets BadDrawable for the picture drawn
// before the news arrives. Where a display is named (DISPLAY), this loads libX11 (the one
// SDL's X11 driver then uses) and puts a handler in place that lets BadWindow and BadDrawable
// pass and hands every other error to the handler that was there. Call it before the video
// starts: SDL keeps the handler it finds there and puts it back before it closes its
// connections, which is when that late answer is read.
void pass_over_gone_window_errors();

// The X window SDL made for `window`, or 0 where SDL does not draw through X11.
unsigned long x11_window_of(const SdlVideoApi& sdl, SDL_Window* window);

// The bits a pixel of the X window SDL made for `window`, or 0 where that cannot be told.
int x11_depth_of(const SdlVideoApi& sdl, SDL_Window* window);

// Whether an SDL_SYSWMEVENT's message says that X window `id` was destroyed.
bool destroyed(const SDL_SysWMmsg* message, unsigned long id);

// The size the X server gave window `id`, where the message says it changed.
struct XSize {
  int width = 0, height = 0;
};
std::optional<XSize> configured(const SDL_SysWMmsg* message, unsigned long id);

}  // namespace console
