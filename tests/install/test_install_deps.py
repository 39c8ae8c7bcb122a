"""What the install script asks apt-get for, per purpose, with apt-get and dpkg-query stood in
for; and that the game configures where GoogleTest is missing, as on a player's machine."""

import os
import shlex
import shutil
import stat
import subprocess
import tempfile

from harness.waiting import expect

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(SOURCE_DIR, "scripts", "install-deps.sh")
TEST_TOOLS = {"libgtest-dev", "tmux", "faketime", "clang", "libclang-rt-14-dev", "xvfb", "xdotool",
              "x11-apps", "x11-xkb-utils"}
GAME_NEEDS = {"g++", "make", "cmake", "libncurses-dev", "libsdl2-dev", "console-data",
              "python3"}
TEST_TOOLS |= {"desktop-file-utils", "appstream"}  # the desktop entry's and AppStream validators


def write_tool(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as tool:
        tool.write("#!/bin/sh\n" + body)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def link_script_tools(folder):
    """The commands the script runs itself, beside any stand-ins already in the folder, for a
    PATH that holds nothing else."""
    for name in ("bash", "env", "grep", "dirname", "cat", "mkdir", "awk", "id"):
        if not os.path.exists(os.path.join(folder, name)):
            os.symlink(shutil.which(name), os.path.join(folder, name))


def requested_packages(*arguments, npm=False):
    """The packages the script would install on a machine that has none of them; `npm` puts
    an npm of its own on the PATH, as a node from elsewhere than Debian brings."""
    with tempfile.TemporaryDirectory() as tools:
        log = os.path.join(tools, "apt.log")
        write_tool(tools, "dpkg-query", "exit 1\n")
        write_tool(tools, "apt-get", f'[ "$1" = install ] && echo "$@" >> {log}\nexit 0\n')
        write_tool(tools, "sudo", '"$@"\n')
        if npm:
            write_tool(tools, "npm", "exit 0\n")
        link_script_tools(tools)
        env = {"PATH": tools, "SOMMEN_LOG_DIR": os.path.join(tools, "logs")}
        done = subprocess.run([SCRIPT, *arguments], env=env, capture_output=True, text=True)
        expect(done.returncode == 0, f"install-deps.sh {arguments}: {done.stderr}")
        if not os.path.exists(log):
            return set()
        with open(log, encoding="utf-8") as asked:
            words = asked.read().split()
        return {w for w in words if not w.startswith("-") and w != "install"}


def without_root_or_sudo():
    """The script's output and status for a user who is not root, on a machine without sudo:
    only the tools the script itself uses are on the PATH."""
    with tempfile.TemporaryDirectory() as tools:
        write_tool(tools, "dpkg-query", "exit 1\n")
        write_tool(tools, "id", "echo 1000\n")
        # Asking what a download would fetch needs no root; anything else does.
        write_tool(tools, "apt-get", 'case " $* " in *" --print-uris "*) exit 0 ;; esac\n'
                   f"echo called >> {tools}/apt.log\nexit 0\n")
        link_script_tools(tools)
        env = {"PATH": tools, "SOMMEN_LOG_DIR": os.path.join(tools, "logs")}
        done = subprocess.run([SCRIPT, "play"], env=env, capture_output=True, text=True)
        expect(not os.path.exists(os.path.join(tools, "apt.log")),
               "apt-get ran without root")
        return done


def test_install_deps():
    done = without_root_or_sudo()
    expect(done.returncode != 0, "the script went on without root or sudo")
    lines = [line.strip() for line in (done.stdout + done.stderr).splitlines()]
    line = next((line for line in lines if line.startswith("su -c ")), None)
    expect(line is not None, f"no su -c line to run as root in {lines}")
    words = shlex.split(line)
    expect(len(words) == 3, f"not one quoted command: {line}")
    command = words[2].split()
    expect(command[:3] == ["apt-get", "install", "--no-install-recommends"],
           f"not an apt-get install line: {line}")
    expect(set(command[3:]) == GAME_NEEDS, f"the line asks for {command[3:]}")
    expect("sudo: " not in done.stderr, f"sudo was still tried: {done.stderr}")

    play = requested_packages("play")
    expect(GAME_NEEDS <= play, f"play lacks {GAME_NEEDS - play}")
    expect(not play & TEST_TOOLS, f"play installs test tools: {play & TEST_TOOLS}")
    test = requested_packages("test")
    expect(GAME_NEEDS | TEST_TOOLS <= test, f"test lacks {(GAME_NEEDS | TEST_TOOLS) - test}")
    expect("strace" in requested_packages("test", "strace"), "a named extra package is left out")
    # Debian's npm where no npm is found (Debian's node has none); none where node came from
    # elsewhere with its own, which Debian's would conflict with.
    expect("npm" in test, "test does not ask for npm on a machine without one")
    expect("npm" not in requested_packages("test", npm=True),
           "test asks for Debian's npm beside the npm that is there")
    expect("npm" not in play, "play asks for npm")
    # The web page's compiler and browser come only with the web build and the tests.
    web = requested_packages("web")
    expect({"emscripten", "console-data", "python3"} <= web, f"web asks for {web}")
    expect({"emscripten", "chromium"} <= test, f"test lacks the web page's {test}")
    expect(not play & {"emscripten", "chromium"}, "play installs the web page's tools")
    # The benchmarks: what they measure with, and none of the tests' own tools.
    bench = requested_packages("bench")
    bench_tools = {"strace", "tmux", "xvfb", "xdotool", "x11-apps"}
    expect(GAME_NEEDS | bench_tools <= bench, f"bench lacks {(GAME_NEEDS | bench_tools) - bench}")
    test_only = {"libgtest-dev", "clang", "libclang-rt-14-dev", "emscripten", "chromium"}
    expect(not bench & test_only, f"bench installs test tools: {bench & test_only}")

    # Without GoogleTest the game still configures, just without its tests.
    with tempfile.TemporaryDirectory() as build:
        done = subprocess.run(["cmake", "-S", SOURCE_DIR, "-B", build,
                               "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"],
                              capture_output=True, text=True)
        expect(done.returncode == 0, f"configure without GoogleTest failed:\n{done.stderr}")
        targets = subprocess.run(["cmake", "--build", build, "--target", "help"],
                                 capture_output=True, text=True).stdout
        expect("sommen-raster" in targets, "no game target without GoogleTest")
        expect("sommen_tests" not in targets, "the tests are configured without GoogleTest")
        # make bench builds every program its figures need in any build folder, the stand-in
        # libSDL2 of the tests too.
        expect("bench_programs" in targets and "sdl_stand_in" in targets,
               "a build without tests lacks the benchmarks' programs")
