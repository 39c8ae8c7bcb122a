// The reason no display could be reached: the names in the environment, and what their sockets
// say when we knock ourselves.
#include "window/window_display.hpp"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace console {

namespace {

// Display number n is served on TCP port 6000 + n, so display 1 is on 6001.
constexpr int kXTcpPortBase = 6000;
constexpr const char* kXSocketFolder = "/tmp/.X11-unix/X";
constexpr int kConnectTimeoutMs = 2000;

// An unset variable and an empty one both come back as "", so callers need only test empty().
std::string from_env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Stricter than std::from_chars, which would take a leading minus sign; an empty text is refused
// too.
bool digits_only(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The outcome of knocking on a socket: 0 where something answered the connection, else errno.
int connect_unix(const std::string& path, bool abstract) {
  // Zeroed, which supplies both the NUL that ends a path and the NUL that begins an abstract name.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  // Keeps one byte free for the terminating NUL, and one more for the leading NUL of an abstract
  // name.
  if (path.size() + offset >= sizeof address.sun_path) return ENAMETOOLONG;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  // Counts only the bytes used: in an abstract name every byte within the length belongs to the
  // name, so trailing zeros would make it a different one.
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  // errno is saved before close(), which may change it.
  const int result =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 ? 0 : errno;
  close(fd);
  return result;
}

// 0 where the port took the connection; else errno, ETIMEDOUT where nothing came back in time.
int connect_tcp(const addrinfo& where) {
  // Non-blocking, so that connect() returns at once with EINPROGRESS and poll() below can limit
  // the wait to kConnectTimeoutMs for each address.
  const int fd =
      socket(where.ai_family, where.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, where.ai_protocol);
  if (fd < 0) return errno;
  int result = 0;
  if (connect(fd, where.ai_addr, where.ai_addrlen) != 0) {
    result = errno;
    if (result == EINPROGRESS) {
      pollfd waiting{fd, POLLOUT, 0};
      // Anything but one ready descriptor, a failed poll() included, counts as a time-out.
      if (poll(&waiting, 1, kConnectTimeoutMs) != 1) {
        result = ETIMEDOUT;
      } else {
        socklen_t size = sizeof result;
        // Writable means only that the attempt has ended. SO_ERROR overwrites the EINPROGRESS in
        // `result` with the outcome, 0 where the connection was made.
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &size) != 0) result = errno;
      }
    }
  }
  close(fd);
  return result;
}

// A local socket that did not take the connection: missing, or left behind by a server that is
// gone.
std::string unanswered(const std::string& path, int error) {
  return error == ENOENT ? path + " bestaat niet" : path + " neemt niet op";
}

// Knocks on the socket the name leads to and words the outcome. A server that answers is there, so
// the refusal is put down to access.
std::string x_failure(const std::string& value) {
  const std::string shown = "DISPLAY=" + value;
  const std::optional<XDisplayName> name = parse_x_display(value);
  if (!name) return "DISPLAY=\"" + value + "\" is geen naam van een X-scherm (zoals :0)";
  if (name->local()) {
    const std::string path = kXSocketFolder + std::to_string(name->number);
    // The abstract socket is tried first, then the one in the file system; the second error is the
    // one kept, which suits messages that name the path.
    int error = connect_unix(path, true);
    if (error != 0) error = connect_unix(path, false);
    if (error == 0) return "de X-server op " + shown + " weigert de verbinding (geen toegang)";
    if (error == EACCES) return shown + ": geen toegang tot " + path;
    return "op " + shown + " draait geen X-server (" + unanswered(path, error) + ")";
  }
  const int port = kXTcpPortBase + name->number;
  addrinfo hints{};
  // "inet" and "inet6" restrict the lookup to one address family; "tcp" or no protocol takes
  // either.
  hints.ai_family = name->protocol == "inet"    ? AF_INET
                    : name->protocol == "inet6" ? AF_INET6
                                                : AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name->host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 ||
      found == nullptr) {
    return shown + ": de computer " + name->host + " is onbekend";
  }
  int error = ECONNREFUSED;
  // Stops at the first address that answers. If none does, the last address decides the message:
  // refused and then timed out is reported as unreachable.
  for (const addrinfo* each = found; each != nullptr && error != 0; each = each->ai_next) {
    error = connect_tcp(*each);
  }
  freeaddrinfo(found);
  const std::string port_text = std::to_string(port);
  if (error == 0) return "de X-server op " + shown + " weigert de verbinding (geen toegang)";
  if (error == ECONNREFUSED) {
    return shown + ": niets luistert op poort " + port_text + " van " + name->host;
  }
  return shown + ": " + name->host + " is onbereikbaar (poort " + port_text + ")";
}

// Needs a non-empty wayland_display, as front() below has no meaning on an empty string;
// display_failure checks this before it calls.
std::string wayland_failure(const DisplayEnvironment& environment) {
  const std::string shown = "WAYLAND_DISPLAY=" + environment.wayland_display;
  std::string path = environment.wayland_display;
  // An absolute path is used as it is; a bare name is looked up in the runtime folder, so
  // "wayland-0" with "/run/user/1000" gives "/run/user/1000/wayland-0".
  if (path.front() != '/') {
    if (environment.runtime_dir.empty()) return shown + " is gezet, maar XDG_RUNTIME_DIR niet";
    path = environment.runtime_dir + "/" + path;
  }
  const int error = connect_unix(path, false);
  if (error == 0) return "de Wayland-compositor op " + shown + " weigert de verbinding";
  if (error == EACCES) return shown + ": geen toegang tot " + path;
  return "op " + shown + " draait geen Wayland-compositor (" + unanswered(path, error) + ")";
}

}  // namespace

// Splits from the right, so that colons inside an IPv6 host stay with the host. "tcp/[::1]:1.0"
// gives protocol "tcp", host "::1" and number 1; the screen is checked for digits and then
// dropped.
std::optional<XDisplayName> parse_x_display(std::string_view name) {
  XDisplayName parsed;
  const std::size_t slash = name.find('/');
  const std::size_t colon = name.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // A slash counts as the end of a protocol only when it stands before the last colon.
  if (slash != std::string_view::npos && slash < colon) {
    parsed.protocol = std::string(name.substr(0, slash));
    if (parsed.protocol != "unix" && parsed.protocol != "tcp" && parsed.protocol != "inet" &&
        parsed.protocol != "inet6") {
      return std::nullopt;
    }
    name.remove_prefix(slash + 1);
  }
  // Searched again, because removing the protocol has shifted the positions.
  const std::size_t split = name.rfind(':');
  std::string_view host = name.substr(0, split);
  std::string_view rest = name.substr(split + 1);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::size_t dot = rest.find('.');
  const std::string_view number = rest.substr(0, dot);
  if (!digits_only(number)) return std::nullopt;
  if (dot != std::string_view::npos && !digits_only(rest.substr(dot + 1))) return std::nullopt;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), parsed.number);
  // Overflow of the int is reported in `error`. The largest number taken is 65535 - 6000 = 59535,
  // which keeps the port computed in x_failure within 16 bits.
  if (error != std::errc{} || parsed.number > 0xFFFF - kXTcpPortBase) return std::nullopt;
  parsed.host = std::string(host);
  return parsed;
}

DisplayEnvironment DisplayEnvironment::current() {
  return {from_env("DISPLAY"), from_env("WAYLAND_DISPLAY"), from_env("XDG_RUNTIME_DIR"),
          from_env("SDL_VIDEODRIVER")};
}

std::string display_failure(const DisplayEnvironment& environment, std::string_view sdl_error) {
  if (!environment.video_driver.empty()) {
    return "SDL_VIDEODRIVER=" + environment.video_driver + ": " + std::string(sdl_error);
  }
  // Both variables may be set, so each one set adds its own reason, X first.
  std::vector<std::string> reasons;
  if (!environment.display.empty()) reasons.push_back(x_failure(environment.display));
  if (!environment.wayland_display.empty()) reasons.push_back(wayland_failure(environment));
  if (reasons.empty()) return "er is geen scherm: DISPLAY en WAYLAND_DISPLAY zijn niet gezet";
  std::string joined = reasons.front();
  for (std::size_t i = 1; i < reasons.size(); ++i) joined += "; " + reasons[i];
  return joined;
}

}  // namespace console
