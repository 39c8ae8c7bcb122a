// A stand-in for libSDL2 whose audio never answers, as with a hung sound server: the step it is
// told to hang in (SDL_InitSubSystem, SDL_OpenAudioDevice or SDL_CloseAudioDevice) blocks until
// a test lets it go.
//
// Built for the speaker's tests only, never installed. The step comes from the test through
// sdl_stand_in_hang_in(), or, for a whole program started with this library in front of the
// real one on LD_LIBRARY_PATH, from SOMMEN_SDL_STAND_IN_HANG ("init", "open" or "close") read
// as the library loads. Its device never asks for a sample.
#include <SDL.h>
#include <pthread.h>

#include <cstdlib>
#include <cstring>

namespace {

enum class Step { kNone, kInit, kOpen, kClose };

constexpr SDL_AudioDeviceID kDevice = 1;
constexpr const char* kHangVariable = "SOMMEN_SDL_STAND_IN_HANG";

// Plain C objects with constant initialisers: nothing here is ever destroyed, so a process may
// end while a thread still waits in this library.
pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t let_go = PTHREAD_COND_INITIALIZER;
Step hanging_step = Step::kNone;
int passing = 0;  // calls of that step still to let through before one hangs
bool released = false;
int waiting = 0;
int subsystems = 0;    // initialised and not yet quit
int open_devices = 0;  // opened and not yet closed
int opened = 0;        // devices opened in all
int threads_done = 0;  // calls of SDL_TLSCleanup: a thread of the caller's is finished with SDL

Step step_named(const char* name) {
  if (name == nullptr) return Step::kNone;
  if (std::strcmp(name, "init") == 0) return Step::kInit;
  if (std::strcmp(name, "open") == 0) return Step::kOpen;
  if (std::strcmp(name, "close") == 0) return Step::kClose;
  return Step::kNone;
}

__attribute__((constructor)) void read_hang_variable() {
  hanging_step = step_named(std::getenv(kHangVariable));
}

// Blocks while `step` is the one that hangs and the test has not let go; the caller holds the
// mutex.
void hang_if(Step step) {
  if (step != hanging_step) return;
  if (passing > 0) {
    --passing;
    return;
  }
  ++waiting;
  while (!released) pthread_cond_wait(&let_go, &mutex);
  --waiting;
}

int read_locked(const int& value) {
  pthread_mutex_lock(&mutex);
  const int copy = value;
  pthread_mutex_unlock(&mutex);
  return copy;
}

}  // namespace

extern "C" {

int SDL_InitSubSystem(Uint32 /*flags*/) {
  pthread_mutex_lock(&mutex);
  hang_if(Step::kInit);
  ++subsystems;
  pthread_mutex_unlock(&mutex);
  return 0;
}

void SDL_QuitSubSystem(Uint32 /*flags*/) {
  pthread_mutex_lock(&mutex);
  --subsystems;
  pthread_mutex_unlock(&mutex);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* /*device*/, int /*iscapture*/,
                                      const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int /*allowed_changes*/) {
  pthread_mutex_lock(&mutex);
  hang_if(Step::kOpen);
  ++open_devices;
  ++opened;
  pthread_mutex_unlock(&mutex);
  if (obtained != nullptr) *obtained = *desired;
  return kDevice;
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID /*device*/, int /*pause_on*/) {}

void SDL_CloseAudioDevice(SDL_AudioDeviceID /*device*/) {
  pthread_mutex_lock(&mutex);
  hang_if(Step::kClose);
  --open_devices;
  pthread_mutex_unlock(&mutex);
}

void SDL_LogSetOutputFunction(SDL_LogOutputFunction /*callback*/, void* /*userdata*/) {}

void SDL_TLSCleanup(void) {
  pthread_mutex_lock(&mutex);
  ++threads_done;
  pthread_mutex_unlock(&mutex);
}

// The test's controls, found with dlsym.

// "init", "open", "close", or anything else for no hang, after `calls_passing` calls of that
// step have gone through. Takes effect for calls that start later.
void sdl_stand_in_hang_in(const char* step, int calls_passing) {
  pthread_mutex_lock(&mutex);
  hanging_step = step_named(step);
  passing = calls_passing;
  released = false;
  pthread_mutex_unlock(&mutex);
}

// Lets every hanging call go on, as a sound server that answers at last.
void sdl_stand_in_release(void) {
  pthread_mutex_lock(&mutex);
  released = true;
  pthread_cond_broadcast(&let_go);
  pthread_mutex_unlock(&mutex);
}

int sdl_stand_in_waiting(void) {
  return read_locked(waiting);
}
int sdl_stand_in_subsystems(void) {
  return read_locked(subsystems);
}
int sdl_stand_in_open_devices(void) {
  return read_locked(open_devices);
}
int sdl_stand_in_opened(void) {
  return read_locked(opened);
}
int sdl_stand_in_threads_done(void) {
  return read_locked(threads_done);
}

}  // extern "C"
