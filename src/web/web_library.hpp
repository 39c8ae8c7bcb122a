// The browser's side of the web front end: the functions of web_library.js, as the C++ code calls
// them.
#pragma once

#include <cstdint>

extern "C" {
// Each is defined in web_library.js under the same name.

// Listens for the page's keys and touches and passes them to `front_end` (a WebFrontEnd).
void web_attach(void* front_end);
// Copies the rectangle of the 720 x 400 picture (bytes R, G, B, A) onto the canvas.
void web_draw(const std::uint32_t* pixels, int x, int y, int width, int height);
// Gives the browser the thread until a key or a touch arrives, or `timeout_ms` passes (never
// where it is negative). Non-zero if input woke it.
int web_wait(double timeout_ms);
// Gives the browser the thread for this long; keys and touches are taken meanwhile.
void web_sleep(double milliseconds);
// Starts (or resumes) the page's audio; its sample rate, or 0 where the browser has none.
int web_start_audio();
// Non-zero while the page's audio clock runs.
int web_audio_running();
// Suspends the page's audio until web_start_audio().
void web_rest_audio();
// The audio clock, in samples since the audio started.
double web_audio_frame();
// Schedules `frames` samples to sound from sample `start_frame` on the audio clock.
void web_queue_samples(const float* samples, int frames, double start_frame);
// Has the page call web_pump_audio once, after `milliseconds`.
void web_call_back_audio(int milliseconds);
// Says below the screen that the program has ended (with `report`, when there is one).
void web_show_end(const char* report);
void web_hide_end();
// The screen's words for the page's text and its live region: `kind` is a Speech::Kind, `role`
// a Speech::Role (what waits: the page offers a control of that kind to a screen reader),
// `lines` its lines, each ended by a newline.
void web_say(int kind, int role, const char* lines);
// A key the screen does not read: with the sound off, where its click is not heard, the page
// says so.
void web_refused();
// Non-zero while the player has asked the browser for less motion (prefers-reduced-motion):
// the cursor is then shown steady.
int web_steady();
// The square of the game on the screen (none where `count` is 0), as `count` numbers: n, top,
// left, bottom, right, cursor row, cursor column, diagonal target and total, then n each of the
// cell rows, cell columns, row targets, column targets, row totals, column totals, and the n × n
// digits row by row.
void web_square(const int* numbers, int count);
// The names (key event names, each followed by a space) of the buttons the screen reads.
void web_keys_read(const char* names);
}
