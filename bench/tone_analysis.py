"""Checks the congratulation tune, as the speaker rendered it, against its ticks and pitches.

The speaker averages its square wave over each sample's span, so a sample that holds an edge
has a value between the two levels from which the edge's place within the sample follows; and
the wave's phase runs on from one tone into the next, so the place where one tone gives way to
the next is where the two tones' phases meet.
"""

import array
import os
import statistics
import subprocess
import tempfile

import report

FULL_SCALE_TOLERANCE = 1e-6


def read_settings(text):
    settings = {}
    for word in text.split():
        key, _, value = word.partition("=")
        settings[key] = value
    return settings


def timer_divisor(hz, timer_hz):
    return (timer_hz + hz // 2) // hz


def boundary_frame(sub_ticks, rate, timer_hz, counts_per_tick, sub_ticks_per_tick=32):
    """The sample on which a tone ends: the ticks added up since the tune began, rounded once."""
    divisor = timer_hz * sub_ticks_per_tick
    return (sub_ticks * rate * counts_per_tick + divisor // 2) // divisor


def find_edges(samples, first, last, amplitude):
    """Edges between samples `first` and `last`: (time in samples, rising?)."""
    edges = []
    full = amplitude * (1 - FULL_SCALE_TOLERANCE)
    n = first
    while n < last:
        value = samples[n]
        if abs(value) < full:  # the edge lies inside this sample
            before, after = samples[n - 1], samples[n + 1]
            if before < 0 < after:
                edges.append((n + (1 - value / amplitude) / 2, True))
            elif before > 0 > after:
                edges.append((n + (1 + value / amplitude) / 2, False))
        elif n > first and (samples[n - 1] > 0) != (value > 0) and abs(samples[n - 1]) >= full:
            edges.append((float(n), value > 0))  # the edge falls exactly between two samples
        n += 1
    return edges


class ToneFit:
    """A straight line through a tone's edges: edge j at start + j * half_period."""

    def __init__(self, edges):
        times = [t for t, _ in edges]
        spacing = statistics.median(b - a for a, b in zip(times, times[1:]))
        indices = [round((t - times[0]) / spacing) for t in times]
        mean_i, mean_t = statistics.fmean(indices), statistics.fmean(times)
        slope = (sum((i - mean_i) * (t - mean_t) for i, t in zip(indices, times)) /
                 sum((i - mean_i) ** 2 for i in indices))
        self.half_period = slope
        origin = mean_t - slope * mean_i
        self.residual = max(abs(t - (origin + slope * i)) for i, t in zip(indices, times))
        # Where a cycle starts (a rising edge): the wave is high for the first half.
        self.cycle_start = origin if edges[0][1] else origin - slope
        self.first_edge, self.last_edge = times[0], times[-1]
        self.count = len(edges)

    @property
    def period(self):
        return 2 * self.half_period

    def cycles(self, t):
        return (t - self.cycle_start) / self.period


def meeting_point(before, after, expected):
    """Where `after`'s phase takes over from `before`'s with no jump, nearest `expected`."""
    rate_gap = 1 / before.period - 1 / after.period
    base = before.cycle_start / before.period - after.cycle_start / after.period
    n = round(expected * rate_gap - base)
    return (n + base) / rate_gap


def analyse(samples, settings):
    rate = int(settings["rate"])
    amplitude = float(settings["amplitude"])
    tones, step_hz, ticks = int(settings["tones"]), int(settings["step_hz"]), int(settings["ticks"])
    timer_hz, counts = int(settings["timer_hz"]), int(settings["counts_per_tick"])
    ramp = max(1, round(rate * float(settings["ramp_seconds"])))
    sounding = [i for i, value in enumerate(samples) if value != 0.0]
    if not sounding:
        return None
    start, end = sounding[0], sounding[-1] + 1
    expected = [start + boundary_frame(k * ticks * 32, rate, timer_hz, counts)
                for k in range(tones + 1)]
    fits = []
    for k in range(tones):
        # Keep clear of the neighbours and of the fades at the tune's two ends.
        first = expected[k] + (ramp + 2 if k == 0 else 2)
        last = expected[k + 1] - (ramp + 2 if k == tones - 1 else 2)
        fits.append(ToneFit(find_edges(samples, first, last, amplitude)))
    measured = [float(start)]
    for k in range(tones - 1):
        measured.append(meeting_point(fits[k], fits[k + 1], expected[k + 1]))
    measured.append(float(end))
    rows = []
    for k, fit in enumerate(fits):
        hz = step_hz * (k + 1)
        speaker_hz = timer_hz / timer_divisor(hz, timer_hz)
        rows.append({
            "hz": hz,
            "speaker_hz": speaker_hz,
            "measured_hz": rate / fit.period,
            "expected_length": expected[k + 1] - expected[k],
            "measured_length": measured[k + 1] - measured[k],
            "boundary_error": measured[k + 1] - expected[k + 1],
            "residual": fit.residual,
        })
    return {"rate": rate, "start": start, "end": end, "rows": rows,
            "tick_samples": rate * counts / timer_hz,
            "phase_at_start": fits[0].cycles(start) % 1.0}


def run_tone_bench(tone_bench):
    """The tune played straight through the speaker: (samples, settings) or (None, why not)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "tune.f32")
        run = subprocess.run([tone_bench, path], capture_output=True, text=True, timeout=60)
        if run.returncode != 0 or not os.path.exists(path):
            return None, run.stderr.strip() or "tone_bench failed"
        samples = array.array("f")
        with open(path, "rb") as f:
            samples.frombytes(f.read())
    return samples, read_settings(run.stdout)


def print_analysis(label, samples, settings):
    result = analyse(samples, settings)
    if result is None:
        report.figure(f"{label}: tone lengths and pitches", None, "")
        report.note("the file holds no sound")
        return
    rows = result["rows"]
    report.note(f"{label}: {result['rate']} Hz samples, a clock tick is "
                f"{result['tick_samples']:.2f} samples, the tune is samples {result['start']} "
                f"to {result['end']}")
    report.note(" tone   speaker Hz  measured Hz   error %   length: expected  measured   "
                "end off by")
    for row in rows:
        error = 100 * (row["measured_hz"] / row["speaker_hz"] - 1)
        report.note(f"{row['hz']:5d} {row['speaker_hz']:12.3f} {row['measured_hz']:12.3f} "
                    f"{error:+9.4f}   {row['expected_length']:17d} {row['measured_length']:9.2f} "
                    f"{row['boundary_error']:+11.3f}")
    worst_length = max(abs(r["measured_length"] - r["expected_length"]) for r in rows)
    worst_drift = max(abs(r["boundary_error"]) for r in rows)
    worst_pitch = max(abs(r["measured_hz"] / r["speaker_hz"] - 1) * 100 for r in rows)
    worst_nominal = max(abs(r["measured_hz"] / r["hz"] - 1) * 100 for r in rows)
    report.figure(f"{label}: tone length against its ticks, worst", worst_length, "samples",
                  "within 1 sample", lambda v: v < 1)
    report.figure(f"{label}: tone end against the ticks added up, worst", worst_drift,
                  "samples", "within 1 sample", lambda v: v < 1)
    report.figure(f"{label}: pitch against 1193182 / divisor Hz, worst", worst_pitch, "%",
                  "within 0.5 %", lambda v: v < 0.5)
    report.note(f"against the nominal 100..1000 Hz: worst {worst_nominal:.4f} %; edges fit a "
                f"steady wave to {max(r['residual'] for r in rows):.4f} samples")


def section(tone_bench, game=None):
    report.heading("Tones (the congratulation tune, SDL disk audio driver, 10 x 3 ticks)")
    samples, settings = run_tone_bench(tone_bench)
    if samples is None:
        report.figure("tone lengths and pitches", None, "")
        report.note(f"skipped: {settings}")
        return
    print_analysis("speaker", samples, settings)
    if game is None:
        return
    import game_tune  # only here: it needs tmux and the end-to-end harness

    samples, why_not = game_tune.play_to_congratulation(game, int(settings["rate"]))
    if samples is None:
        report.figure("game: tone lengths and pitches", None, "")
        report.note(f"skipped: {why_not}")
        return
    print_analysis("game", samples, settings)
