// What the speaker's tests share: environment variables set for one test, waiting for a
// condition with a time-out, the threads SDL runs, and the stand-in libSDL2 that never answers.
#pragma once

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace speaker_test {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Polls `condition` until it holds (true) or `limit` has passed (false).
template <typename Condition>
bool wait_until(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto give_up = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Threads of this process whose name starts with `prefix` (SDL names its audio thread
// "SDLAudioP" and the device's number).
inline int threads_named(const std::string& prefix) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.rfind(prefix, 0) == 0) ++count;
  }
  return count;
}

// The stand-in libSDL2 built beside the tests (tests/speaker/sdl_stand_in.cpp): its path for
// Speaker::Options, and the controls and counts it exports.
class StandIn {
 public:
  static constexpr const char* kPath = SOMMEN_SDL_STAND_IN;

  StandIn() {
    // Never closed: a thread left stuck in it may still be there after the test.
    void* library = dlopen(kPath, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw std::runtime_error(std::string("cannot load ") + kPath);
    look_up(library, "sdl_stand_in_hang_in", hang_in_);
    look_up(library, "sdl_stand_in_release", release_);
    look_up(library, "sdl_stand_in_waiting", waiting_);
    look_up(library, "sdl_stand_in_subsystems", subsystems_);
    look_up(library, "sdl_stand_in_open_devices", open_devices_);
    look_up(library, "sdl_stand_in_opened", opened_);
    look_up(library, "sdl_stand_in_threads_done", threads_done_);
  }

  // "init", "open", "close", or "" for none, once `calls_passing` calls of that step have gone
  // through; for the calls that start from now on.
  void hang_in(const char* step, int calls_passing = 0) const { hang_in_(step, calls_passing); }
  // Lets every hanging call go on, as a sound server that answers at last.
  void release() const { release_(); }
  // Calls hanging now.
  int waiting() const { return waiting_(); }
  // SDL's audio started and not yet stopped; devices opened and not yet closed.
  int subsystems() const { return subsystems_(); }
  int open_devices() const { return open_devices_(); }
  // Devices opened in all.
  int opened() const { return opened_(); }
  // Threads that have said they are finished with SDL.
  int threads_done() const { return threads_done_(); }

 private:
  template <typename Function>
  static void look_up(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) throw std::runtime_error(std::string("stand-in lacks ") + name);
  }

  void (*hang_in_)(const char*, int) = nullptr;
  void (*release_)() = nullptr;
  int (*waiting_)() = nullptr;
  int (*subsystems_)() = nullptr;
  int (*open_devices_)() = nullptr;
  int (*opened_)() = nullptr;
  int (*threads_done_)() = nullptr;
};

}  // namespace speaker_test
