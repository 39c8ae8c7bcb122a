// The stderr guard: descriptor 2 on /dev/null while any guard lives and given back when the
// last one ends, in whatever order they end; a closed descriptor 2 held with /dev/null so that
// nothing opened meanwhile takes its number and is then replaced; the real standard error
// reachable while the guard holds it. Each case runs in a child process of its own (a death
// test that must exit with 0), since the guard's state and descriptor 2 are the process's.
#include "posix/quiet_stderr.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace posix {
namespace {

struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool operator==(const FileId&) const = default;
};

FileId id_of(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return {};
  return {st.st_dev, st.st_ino};
}

FileId id_of(const char* path) {
  struct stat st {};
  if (stat(path, &st) != 0) return {};
  return {st.st_dev, st.st_ino};
}

std::string temp_file() {
  std::string path = ::testing::TempDir() + "quiet-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  return path;
}

std::string contents(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY);
  char buffer[256];
  for (ssize_t n; fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  if (fd >= 0) close(fd);
  return text;
}

// The child's verdict: exit status 0 when every condition held, else the first that did not
// (its temporary file then stays behind, to be looked at).
#define CHILD_CHECK(condition, code) \
  if (!(condition)) _exit(code)

void guards_ending_out_of_order() {
  const std::string path = temp_file();
  const int file = open(path.c_str(), O_WRONLY);
  dup2(file, 2);
  close(file);
  const FileId before = id_of(2);
  auto first = std::make_unique<QuietStderr>();
  CHILD_CHECK(id_of(2) == id_of("/dev/null"), 1);
  auto second = std::make_unique<QuietStderr>();  // as in another thread
  first.reset();
  CHILD_CHECK(id_of(2) == id_of("/dev/null"), 2);  // the second still wants quiet
  second.reset();
  CHILD_CHECK(id_of(2) == before, 3);
  unlink(path.c_str());
  _exit(0);
}

void closed_stderr_keeps_what_opens_meanwhile() {
  const std::string path = temp_file();
  close(2);
  int opened = -1;
  {
    const QuietStderr quiet;
    opened = open(path.c_str(), O_WRONLY);  // as the X connection or the disk driver's file
  }
  CHILD_CHECK(opened >= 0 && opened != 2, 1);
  CHILD_CHECK(id_of(opened) == id_of(path.c_str()), 2);
  CHILD_CHECK(write(opened, "x", 1) == 1, 3);
  CHILD_CHECK(contents(path) == "x", 4);
  {
    const QuietStderr again;  // and later guards leave it alone too
    CHILD_CHECK(id_of(opened) == id_of(path.c_str()), 5);
  }
  CHILD_CHECK(id_of(opened) == id_of(path.c_str()), 6);
  write_to_stderr("nobody reads this\n");  // no standard error: nothing happens
  unlink(path.c_str());
  _exit(0);
}

void written_while_quiet() {
  const std::string path = temp_file();
  const int file = open(path.c_str(), O_WRONLY);
  dup2(file, 2);
  close(file);
  {
    const QuietStderr quiet;
    CHILD_CHECK(write(2, "lost\n", 5) == 5, 1);
    write_to_stderr("reached\n");
  }
  write_to_stderr("after\n");
  CHILD_CHECK(contents(path) == "reached\nafter\n", 2);
  unlink(path.c_str());
  _exit(0);
}

TEST(QuietStderr, GuardsThatEndOutOfOrderGiveStandardErrorBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(guards_ending_out_of_order(), ::testing::ExitedWithCode(0), "");
}

TEST(QuietStderr, AClosedStandardErrorIsHeldAndNothingOpenedMeanwhileIsReplaced) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(closed_stderr_keeps_what_opens_meanwhile(), ::testing::ExitedWithCode(0), "");
}

TEST(QuietStderr, WriteToStderrReachesTheRealStandardErrorWhileQuiet) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(written_while_quiet(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace posix
