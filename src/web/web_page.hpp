// The page's side of the edge: the functions of web_library.js as the C++ code calls them.
#pragma once

#include <cstdint>

extern "C" {
// Each is defined in web_library.js under the same name.
void web_attach(void* device);
void web_draw(const std::uint32_t* pixels, int x, int y, int width, int height);
int web_wait(double timeout_ms);
void web_sleep(double milliseconds);
int web_start_audio();
int web_audio_running();
void web_rest_audio();
double web_audio_frame();
void web_queue_samples(const float* samples, int frames, double start_frame);
void web_call_back_audio(int milliseconds);
void web_show_end(const char* report);
void web_hide_end();
void web_say(int kind, const char* lines);
int web_steady();
void web_keys_read(const char* names);
}

namespace console::web_page {

// Listens for the page's keys and touches and passes them to `device` (a WebDevice).
inline void attach(void* device) {
  web_attach(device);
}
// Copies the rectangle of the 720 x 400 picture (bytes R, G, B, A) onto the canvas.
inline void draw(const std::uint32_t* pixels, int x, int y, int width, int height) {
  web_draw(pixels, x, y, width, height);
}
// Gives the browser the thread until a key or a touch arrives, or `timeout_ms` passes (never
// where it is negative). True if input woke it.
inline bool wait(double timeout_ms) {
  return web_wait(timeout_ms) != 0;
}
// Gives the browser the thread for this long; keys and touches are taken meanwhile.
inline void sleep(double milliseconds) {
  web_sleep(milliseconds);
}
// Starts (or resumes) the page's audio; its sample rate, or 0 where the browser has none.
inline int start_audio() {
  return web_start_audio();
}
// True while the page's audio clock runs.
inline bool audio_running() {
  return web_audio_running() != 0;
}
// Suspends the page's audio until start_audio().
inline void rest_audio() {
  web_rest_audio();
}
// The audio clock, in samples since the audio started.
inline std::int64_t audio_frame() {
  return static_cast<std::int64_t>(web_audio_frame());
}
// Schedules `frames` samples to sound from sample `start_frame` on the audio clock.
inline void queue_samples(const float* samples, int frames, std::int64_t start_frame) {
  web_queue_samples(samples, frames, static_cast<double>(start_frame));
}
// Has the page call web_pump_audio once, after `milliseconds`.
inline void call_back_audio(int milliseconds) {
  web_call_back_audio(milliseconds);
}
// Says below the screen that the program has ended (with `report`, when there is one).
inline void show_end(const char* report) {
  web_show_end(report);
}
inline void hide_end() {
  web_hide_end();
}
// The screen's words for the page's text and its live region: `kind` is a Words::Kind, `lines`
// its lines, each ended by a newline.
inline void say(int kind, const char* lines) {
  web_say(kind, lines);
}
// True while the player has asked the browser for less motion (prefers-reduced-motion): the
// cursor is then shown steady.
// The names (key event names, each followed by a space) of the buttons the screen reads.
inline void keys_read(const char* names) {
  web_keys_read(names);
}
inline bool steady() {
  return web_steady() != 0;
}

}  // namespace console::web_page
