// Keeps an X error about a window that is already gone from ending the program.
#pragma once

namespace console {

// SDL wakes its own event wait by sending the window a message over a second connection to the
// X server. When the window is destroyed before the server gets to that message (the close
// button, which ends the program at once), the server answers with BadWindow, and Xlib's
// default error handler would end the program with status 1 on the way out. Where a display is
// named (DISPLAY), this loads libX11 (the one SDL's X11 driver then uses) and puts a handler in
// place that lets BadWindow pass and hands every other error to the handler that was there.
// Call it before the video starts: SDL keeps the handler it finds there and puts it back before
// it closes its connections, which is when that late answer is read.
void pass_over_gone_window_errors();

}  // namespace console
