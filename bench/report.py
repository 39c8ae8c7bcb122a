"""Prints figures beside their targets; one over its target is marked, never fatal."""

import statistics

WIDTH = 58


def heading(title):
    print()
    print(title)
    print("-" * len(title))


def figure(what, value, unit, target=None, within=None, note=None):
    """One line: what was measured, the value, and the target with how it compares."""
    if value is None:
        shown = "not measured"
    elif isinstance(value, float):
        shown = f"{value:.3f}".rstrip("0").rstrip(".") if abs(value) < 10 else f"{value:.1f}"
        shown = f"{shown} {unit}".strip()
    else:
        shown = f"{value} {unit}".strip()
    line = f"  {what:<{WIDTH}} {shown:>14}"
    if target is not None:
        verdict = "" if within is None or value is None else ("  ok" if within(value) else "  OVER")
        line += f"   (target: {target}){verdict}"
    print(line)
    if note:
        print(f"  {'':<4}{note}")


def note(text):
    print(f"    {text}")


def percentile(values, fraction):
    """The nearest-rank percentile: the smallest value with `fraction` of the values at or below."""
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * fraction // 1))
    return ordered[int(rank) - 1]


def summary(values):
    """median / p99 / max of a list, for a note line."""
    return (f"median {statistics.median(values):.3f}, p99 {percentile(values, 0.99):.3f}, "
            f"max {max(values):.3f} (n = {len(values)})")


def syscall_figures(calls, what):
    """A proc_stats.SyscallCount as a figure a second, with the five most frequent calls."""
    figure(what, calls.per_second, "/s")
    if calls.reason:
        note(f"skipped: {calls.reason}")
    elif calls.by_name:
        note(", ".join(f"{name} {count}" for count, name in calls.by_name[:5]) +
             f" in {calls.seconds:.0f} s")
