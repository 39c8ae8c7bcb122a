"""What a running process costs, read from /proc and (where it is installed) strace."""

import glob
import os
import shutil
import signal
import subprocess
import tempfile
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def _thread_cpu_ns(task_dir):
    """CPU time of one thread in nanoseconds: schedstat where the kernel has it, else stat."""
    try:
        with open(os.path.join(task_dir, "schedstat")) as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        pass
    with open(os.path.join(task_dir, "stat")) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1_000_000_000 // CLOCK_TICKS


def _thread_name(task_dir):
    try:
        with open(os.path.join(task_dir, "comm")) as f:
            return f.read().strip()
    except OSError:
        return "?"


def _thread_switches(task_dir):
    """Voluntary context switches: how often the thread went to sleep and was woken."""
    try:
        with open(os.path.join(task_dir, "status")) as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def threads(pid):
    """{tid: (name, cpu_ns, voluntary switches)} for every thread of the process."""
    result = {}
    for task_dir in glob.glob(f"/proc/{pid}/task/*"):
        try:
            tid = int(os.path.basename(task_dir))
            result[tid] = (_thread_name(task_dir), _thread_cpu_ns(task_dir),
                           _thread_switches(task_dir))
        except (OSError, ValueError):
            continue  # a thread that ended while we looked
    return result


class CpuWindow:
    """CPU used and wake-ups per second over a stretch of wall-clock time."""

    def __init__(self, pid, seconds):
        before = threads(pid)
        start = time.perf_counter()
        time.sleep(seconds)
        after = threads(pid)
        self.seconds = time.perf_counter() - start
        self.per_thread = []
        for tid, (name, cpu, switches) in after.items():
            old_cpu, old_switches = before.get(tid, (name, 0, 0))[1:]
            self.per_thread.append((name, tid, cpu - old_cpu, switches - old_switches))
        self.cpu_ns = sum(entry[2] for entry in self.per_thread)
        self.switches = sum(entry[3] for entry in self.per_thread)

    @property
    def percent_of_core(self):
        return 100.0 * self.cpu_ns / (self.seconds * 1e9)

    @property
    def wakeups_per_second(self):
        return self.switches / self.seconds


def memory_kib(pid):
    """VmHWM (the peak), VmRSS and its parts RssAnon and RssFile, in KiB; and, where the kernel
    has smaps_rollup, Pss (shared pages divided among their users)."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS", "RssAnon", "RssFile"):
                values[key] = int(rest.split()[0])
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key == "Pss":
                    values[key] = int(rest.split()[0])
    except OSError:
        pass
    return values


class SyscallCount:
    """System calls of every thread over `seconds`, counted by strace -c -f; or why not."""

    def __init__(self, pid, seconds):
        self.calls = None
        self.by_name = []
        self.seconds = seconds
        self.reason = None
        if shutil.which("strace") is None:
            self.reason = "strace is not installed (Debian package: strace)"
            return
        with tempfile.NamedTemporaryFile("r", suffix=".strace") as report:
            tracer = subprocess.Popen(
                ["strace", "-c", "-f", "-qq", "-o", report.name, "-p", str(pid)],
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            time.sleep(seconds)
            tracer.send_signal(signal.SIGINT)
            try:
                _, err = tracer.communicate(timeout=5)
            except subprocess.TimeoutExpired:
                tracer.kill()
                _, err = tracer.communicate()
            self._parse(report.read())
            if self.calls is None:
                self.reason = "strace could not attach: " + err.decode(errors="replace").strip()

    def _parse(self, text):
        for line in text.splitlines():
            fields = line.split()
            if len(fields) < 5 or not fields[3].isdigit():
                continue
            name, calls = fields[-1], int(fields[3])
            if name == "total":
                self.calls = calls
            else:
                self.by_name.append((calls, name))
        self.by_name.sort(reverse=True)
        if self.calls is None and text.strip() and not self.by_name:
            return
        if self.calls is None:
            self.calls = sum(calls for calls, _ in self.by_name)

    @property
    def per_second(self):
        return None if self.calls is None else self.calls / self.seconds
