"""Polling with a time-out, and the one failure check."""

import time

POLL_INTERVAL = 0.02


def wait_until(condition, timeout, what, interval=POLL_INTERVAL, describe=None):
    """Polls condition() until it returns something true, and returns that; fails with `what`
    (and describe(), where given: the last screen, say) after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            detail = f"; {describe()}" if describe else ""
            raise AssertionError(f"timed out waiting for {what}{detail}")
        time.sleep(interval)


def wait_for(what, check, timeout=20.0, interval=0.05):
    """wait_until in the page tests' order: what is awaited first."""
    return wait_until(check, timeout, what, interval)


def wait_screen(read, predicate, timeout, what, interval=POLL_INTERVAL, still_running=None):
    """Reads screens with read() until predicate(screen) holds, and returns that screen; fails
    with the last one after `timeout`, or at once when still_running() says the program ended."""
    last = [None]

    def probe():
        last[0] = read()
        if predicate(last[0]):
            return True
        if still_running is not None and not still_running():
            raise AssertionError(f"the program ended waiting for {what}; screen was:\n{last[0]}")
        return False

    wait_until(probe, timeout, what, interval, lambda: f"screen was:\n{last[0]}")
    return last[0]


class Closing:
    """A driver used in a with statement: close() at its end, however it ends."""

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def expect(condition, message):
    if not condition:
        raise AssertionError(message)

