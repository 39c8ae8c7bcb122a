// Asks tmux for the size of the terminal its client runs in: a child process, whose output is
// read through a pipe, with nothing of it on the player's screen.
#include "terminal/tmux_client.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace terminal {

namespace {

constexpr int kAnswerTimeoutMs = 1000;
constexpr std::size_t kAnswerLimit = 256;

// Starts the program with its output into a pipe and its input and errors on /dev/null; the
// pipe's end to read, or -1.
int spawn_reading(std::vector<std::string> arguments, pid_t& child) {
  std::array<int, 2> pipe_ends{};
  if (pipe2(pipe_ends.data(), O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The terminal's signals are blocked in this program; the child starts with none blocked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(pipe_ends[1]);
  if (spawned == 0) return pipe_ends[0];
  close(pipe_ends[0]);
  return -1;
}

// Everything up to the pipe's end; nothing where a read waits too long or it runs too long.
std::optional<std::string> read_to_end(int fd) {
  std::string text;
  pollfd readable{fd, POLLIN, 0};
  while (text.size() < kAnswerLimit && poll(&readable, 1, kAnswerTimeoutMs) > 0) {
    std::array<char, kAnswerLimit> chunk{};
    const ssize_t n = read(fd, chunk.data(), chunk.size());
    if (n == 0) return text;
    if (n < 0) break;
    text.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

// The program's output, or nothing where it fails, cannot start or takes too long.
std::optional<std::string> command_output(std::vector<std::string> arguments) {
  pid_t child = 0;
  const int fd = spawn_reading(std::move(arguments), child);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> output = read_to_end(fd);
  close(fd);
  if (!output) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace

std::optional<TmuxClient> parse_tmux_client(std::string_view answer) {
  const std::size_t space = answer.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  int rows = 0;
  const std::string_view number = answer.substr(0, space);
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), rows);
  if (error != std::errc{} || end != number.data() + number.size() || rows <= 0) {
    return std::nullopt;
  }
  std::string_view status = answer.substr(space + 1);
  while (!status.empty() && (status.back() == '\n' || status.back() == '\r')) {
    status.remove_suffix(1);
  }
  if (status.empty()) return std::nullopt;
  return TmuxClient{.rows = rows, .status_on = status != "off"};
}

std::optional<TmuxClient> ask_tmux() {
  // Without TMUX (TERM=tmux over ssh, say) the tmux here would be another one, or none.
  const char* server = std::getenv("TMUX");
  if (server == nullptr || server[0] == '\0') return std::nullopt;
  std::vector<std::string> command = {"tmux", "display-message", "-p"};
  // The pane this program runs in; the client is then the one that last used its session.
  if (const char* pane = std::getenv("TMUX_PANE"); pane != nullptr && pane[0] != '\0') {
    command.insert(command.end(), {"-t", pane});
  }
  command.emplace_back("#{client_height} #{status}");
  const std::optional<std::string> answer = command_output(std::move(command));
  if (!answer) return std::nullopt;
  return parse_tmux_client(*answer);
}

}  // namespace terminal
