"""make test runs every stage even after one has failed, names the failed stages and tests at
its end, and fails then; it passes only when every stage passed. Run on a copy of the Makefile
whose tools (the install script, cmake, ctest, the fuzz run) are stand-ins that note each call
and fail as a case asks."""

import os
import stat
import subprocess
import tempfile

from harness.waiting import expect

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Each stand-in appends its name and arguments to calls.log, and fails where FAIL names it.
NOTE = 'echo "$(basename "$0") $*" >> "$CALLS"\n'
STAND_INS = {
    "scripts/install-deps.sh": NOTE + 'case " $FAIL " in *" install-deps-$1 "*) exit 1 ;; esac\n',
    "fuzz/run.sh": NOTE + 'case " $FAIL " in *" fuzz "*) exit 1 ;; esac\n',
    "bin/cmake": NOTE + 'case " $FAIL " in *" cmake-$2 "*) exit 2 ;; esac\n',
    # A failing ctest lists its failed tests where the real one does.
    "bin/ctest": NOTE + 'case " $FAIL " in *" ctest-$2 "*)\n'
                 '  mkdir -p "build-$2/Testing/Temporary"\n'
                 '  printf "7:%s.one\\n9:%s.two\\n" "$2" "$2" '
                 '> "build-$2/Testing/Temporary/LastTestsFailed.log"\n'
                 '  exit 8 ;; esac\n',
}

# (what fails, the stages named at the end, the failed tests named there); every stage runs.
CASES = [
    ((), (), ()),
    (("ctest-test",), ("test-run",), ("test.one", "test.two")),
    (("install-deps-test", "ctest-test", "fuzz"), ("test-tools", "test-run", "test-fuzz"),
     ("test.one", "test.two")),
    (("cmake-test", "cmake-asan"), ("test-build", "test-asan"), ()),
    (("cmake-web", "ctest-asan"), ("web", "test-asan"), ("asan.one", "asan.two")),
]
# What each stage starts with, as the stand-ins note it (the sanitizers' tests run after their
# build, in the same stage; the failing ctest of a case shows that they ran).
EVERY_STAGE = ["install-deps.sh test", "cmake --preset test", "install-deps.sh web",
               "cmake --preset web", "ctest --preset test", "run.sh 60", "cmake --preset asan"]


def make_test(work, failing):
    """make test's status, output and the stand-ins' calls, in a fresh copy."""
    tree = os.path.join(work, "-".join(failing) or "none")
    for name, body in STAND_INS.items():
        path = os.path.join(tree, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as tool:
            tool.write("#!/bin/sh\n" + body)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    for name in ("Makefile", "scripts/quiet-build.sh"):
        with open(os.path.join(SOURCE_DIR, name), encoding="utf-8") as source, \
                open(os.path.join(tree, name), "w", encoding="utf-8") as copy:
            copy.write(source.read())
    os.chmod(os.path.join(tree, "scripts/quiet-build.sh"), 0o755)
    calls = os.path.join(tree, "calls.log")
    env = {k: v for k, v in os.environ.items() if not k.startswith("MAKE")}
    env.update(PATH=os.path.join(tree, "bin") + os.pathsep + os.environ["PATH"], CALLS=calls,
               FAIL=" ".join(failing))
    done = subprocess.run(["make", "--no-print-directory", "test", "JOBS=2"], cwd=tree, env=env,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, timeout=60)
    with open(calls, encoding="utf-8") as noted:
        ran = [line.strip() for line in noted]
    return done.returncode, done.stdout, ran


def summary(output):
    """The lines after make test's closing words about failed stages, but for make's own."""
    lines = output.splitlines()
    starts = [i for i, line in enumerate(lines) if line.startswith("make test: ")]
    return [line.strip() for line in lines[starts[-1] + 1:] if not line.startswith("make: ")
            ] if starts else []


def test_make_test():
    with tempfile.TemporaryDirectory(prefix="sommen-make-test-") as work:
        for failing, stages, tests in CASES:
            status, output, ran = make_test(work, failing)
            missed = [step for step in EVERY_STAGE
                      if not any(call.startswith(step) for call in ran)]
            expect(not missed, f"with {failing} failing, these never ran: {missed}\n{output}")
            if not failing:
                expect(status == 0, f"make test failed with nothing failing:\n{output}")
                expect(not summary(output), f"a failure named with none:\n{output}")
                continue
            expect(status != 0, f"make test passed with {failing} failing:\n{output}")
            expect(summary(output) == expected_lines(stages, tests),
                   f"with {failing} failing, the end does not name {stages} {tests}:\n{output}")


def expected_lines(stages, tests):
    """The closing lines: each failed stage, its failed tests under it."""
    lines = []
    for stage in stages:
        lines.append(stage)
        prefix = {"test-run": "test.", "test-asan": "asan."}.get(stage)
        lines += [test for test in tests if prefix and test.startswith(prefix)]
    return lines
