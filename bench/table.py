#!/usr/bin/env python3
"""Prints the benchmark results (Google Benchmark's JSON) as one table: each figure next to its
baseline or budget, the ratio of the two and a verdict.

    bench/table.py results.json

Every figure is the median of the repetitions (scripts/bench.sh runs each benchmark several
times), followed by the spread: the lowest and the highest repetition. Verdicts are on the
median: `met` or `MISSED` against a budget, and against a baseline whose ratio has a limit (the
physics step may take 1.3 times a bare Box2D step; the two are timed in lockstep, and the ratio
is the median over the step pairs of each repetition). A ratio to a baseline without a limit is the
result itself (—).

Budgets: one physics step 1.3× the bare step; a frame of play without rendering 1 ms; a rendered
frame 8.3 ms (120 fps) at 450 × 975 and 540 × 1170, 16 ms at 1080 × 2340; boot work beyond the
loading bar's designed 1.5 s 80 ms; peak memory 100 MiB at every size, the game's own heap at
boot 60 MiB. Benchmarks the table does not know are listed at the end with their figure alone."""

import json
import re
import statistics
import sys

PHYSICS_RATIO = 1.3
FRAME_MS = 1.0
RENDER_MS = 1000.0 / 120
RENDER_LARGE_MS = 16.0
BOOT_BEYOND_BAR_MS = 80.0
MEMORY_MB = 100.0
SAVE_FRAME_MS = 0.5  # what an autosave may add to its frame
HEAP_MB = 60.0
SIZES = ((450, 975), (540, 1170), (1080, 2340))


def render_budget(w):
    return RENDER_LARGE_MS if w >= 1080 else RENDER_MS


def load(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        # "BM_X/w:540/h:1170/iterations:5/manual_time" -> "BM_X/w:540/h:1170"
        name = re.sub(r"/(manual_time|real_time|iterations:\d+)", "", b["name"])
        runs.setdefault(name, []).append(b)
    return data.get("context", {}), runs


UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def ms(run):
    return run["real_time"] * UNIT_MS[run.get("time_unit", "ns")]


class Figure:
    """The repetitions of one figure: their median and their spread."""

    def __init__(self, values):
        self.values = sorted(values)
        self.median = statistics.median(self.values)
        self.low, self.high = self.values[0], self.values[-1]

    def spread(self, fmt):
        return "" if len(self.values) < 2 else f" ({fmt(self.low)}–{fmt(self.high)})"


def duration(value_ms):
    if value_ms < 0.1:
        return f"{value_ms * 1000:.2f} µs"
    if value_ms < 10:
        return f"{value_ms:.2f} ms"
    return f"{value_ms:.0f} ms" if value_ms >= 100 else f"{value_ms:.1f} ms"


def limit(value_ms):
    return f"{value_ms:.0f} ms" if float(value_ms).is_integer() else f"{value_ms:.1f} ms"


class Table:
    def __init__(self, runs):
        self.runs = runs
        self.rows = []
        self.used = set()
        self.notes = []

    def get(self, name):
        """The repetitions of a benchmark, or None; the first one that failed stands for all."""
        reps = self.runs.get(name)
        if not reps:
            return None
        self.used.add(name)
        failed = [r for r in reps if r.get("error_occurred")]
        return failed[:1] or reps

    def first(self, name):
        reps = self.get(name)
        return reps[0] if reps else None

    def error(self, label, run):
        self.rows.append((label, "ERROR", "", "", run.get("error_message", "").splitlines()[0][:60]))

    def figure(self, label, name, value):
        reps = self.get(name)
        if reps is None:
            return None
        if reps[0].get("error_occurred"):
            self.error(label, reps[0])
            return None
        return Figure([value(r) for r in reps])

    def budget(self, label, name, budget, value=None, unit="ms"):
        """A figure against a budget; `value` picks a counter instead of the time."""
        fig = self.figure(label, name, value or ms)
        if fig is None:
            return None
        fmt = (lambda v: f"{v:.1f}") if unit == "MiB" else duration
        shown = (f"{fig.median:.1f} MiB" if unit == "MiB" else duration(fig.median)) + fig.spread(fmt)
        allowed = f"{budget:.0f} MiB" if unit == "MiB" else limit(budget)
        ratio = fig.median / budget
        self.rows.append((label, shown, "budget " + allowed, f"{ratio:.2f}", "met" if ratio <= 1 else "MISSED"))
        return fig

    def baseline(self, label, name, base_label, base_name, limit_ratio=None, value=None, base_value=None):
        run = self.figure(label, name, value or ms)
        base = self.figure(label, base_name, base_value or ms)
        if run is None or base is None:
            return
        ratio = run.median / base.median
        verdict = "—" if limit_ratio is None else ("met" if ratio <= limit_ratio else "MISSED")
        against = f"{base_label} {duration(base.median)}{base.spread(duration)}"
        if limit_ratio is not None:
            against += f", limit {limit_ratio:.1f}×"
        self.rows.append((label, duration(run.median) + run.spread(duration), against, f"{ratio:.2f}×", verdict))

    def paired(self, label, name, base_label, base_value, ratio_value, limit_ratio):
        """A figure timed in lockstep with its baseline in the same benchmark: the ratio is each
        repetition's own (counter `ratio_value`), and the verdict is on their median."""
        run = self.figure(label, name, ms)
        if run is None:
            return
        base = Figure([base_value(r) for r in self.get(name)])
        ratio = Figure([ratio_value(r) for r in self.get(name)])
        verdict = "met" if ratio.median <= limit_ratio else "MISSED"
        against = f"{base_label} {duration(base.median)}{base.spread(duration)}, limit {limit_ratio:.1f}×"
        shown_ratio = f"{ratio.median:.2f}×" + ratio.spread(lambda v: f"{v:.2f}")
        self.rows.append((label, duration(run.median) + run.spread(duration), against, shown_ratio, verdict))

    def info(self, label, name, value, unit):
        """A figure shown without a verdict."""
        fig = self.figure(label, name, value)
        if fig is None:
            return None
        self.rows.append((label, f"{fig.median:.1f} {unit}" + fig.spread(lambda v: f"{v:.1f}"), "", "", "—"))
        return fig

    def share(self, label, value_ms, total_ms):
        self.rows.append((label, duration(value_ms), f"of {duration(total_ms)}", f"{value_ms / total_ms:.0%}", "share"))

    def plain(self, label, figure, base="", ratio="", verdict="—"):
        self.rows.append((label, figure, base, ratio, verdict))

    def section(self, title):
        self.rows.append((title,))


def counter(key):
    return lambda run: run.get(key, 0)


def build(runs):
    t = Table(runs)
    c = lambda run, key, default=0: run.get(key, default)  # noqa: E731

    t.section("Physics and play, no rendering")
    step = t.first("BM_PlayPhysicsStep")
    where = f"map {c(step, 'map'):.0f}, {c(step, 'contacts'):.0f} contacts" if step else "toss"
    t.paired(f"one physics step ({where})", "BM_PlayPhysicsStep", "bare Box2D step, same moments",
             lambda r: r.get("bare_us", 0) / 1000, counter("ratio"), PHYSICS_RATIO)
    t.budget("frame of play (the same toss)", "BM_PlayFrameNoRender", FRAME_MS)
    play = t.first("BM_PlayFrameNoRender")
    if play and not play.get("error_occurred"):
        t.notes.append(f"play: {c(play, 'bodies'):.0f} bodies, {c(play, 'steps_per_frame'):.2f} physics steps per 60 fps frame")
    t.budget("frame with physics, synthetic level", "BM_LevelFrameWithPhysics", FRAME_MS)
    t.budget("box overlap on the meat layer", "BM_OverlapBoxOnTheMeatLayer", FRAME_MS)

    t.section("The game's frames, software rendering offscreen (a stored plan played in the game)")
    run = t.first("BM_GameRun/w:450/h:975")
    if run and not run.get("error_occurred"):
        t.notes.append(f"game frames: map {c(run, 'map'):.0f}'s plan; the median frame of each screen per run")
    for w, h in SIZES:
        name = f"BM_GameRun/w:{w}/h:{h}"
        for key, label in (("loading_ms", "loading screen"), ("level_ms", "level with its bar"),
                           ("finish_ms", "finish screen")):
            t.budget(f"{label} {w}×{h}", name, render_budget(w), value=counter(key))
    for w, h in ((540, 1170), (1080, 2340)):
        t.budget(f"level scene alone {w}×{h} (no UI)", f"BM_PlayFrameRendered/w:{w}/h:{h}", render_budget(w))
    for name, label in (
        ("BM_BusyLevelFrame", "busy level scene 540×1170"),
        ("BM_LevelBackgrounds", "  its backgrounds"),
        ("BM_LevelMap", "  its map"),
        ("BM_LevelMeatAndPan", "  its meat and pan"),
        ("BM_LevelProps", "  its 160 props"),
        ("BM_LevelCameraOnly", "  camera only"),
        ("BM_TypicalFrame", "typical frame, sprites + labels 540×1170"),
        ("BM_UprightSprites200", "  200 upright sprites"),
        ("BM_RotatedSprites200", "  200 rotated sprites"),
        ("BM_TintedSprites200", "  200 tinted sprites"),
        ("BM_FadingSprites200", "  200 fading sprites"),
        ("BM_Labels30", "  30 labels"),
        ("BM_WorldGeometry", "  world geometry"),
        ("BM_EmptyFrame", "  empty frame"),
    ):
        t.budget(label, name, RENDER_MS)

    t.section("Boot")
    t.budget("windowed boot (Xvfb), work beyond the 1.5 s bar", "BM_WindowedBoot", BOOT_BEYOND_BAR_MS)
    home = t.figure("offscreen boot to the home screen drawn", "BM_BootToHomeShown", ms)
    if home is not None:
        t.plain("offscreen boot to the home screen drawn", duration(home.median) + home.spread(duration),
                "bar frames drawn at once")
        first = t.first("BM_BootToHomeShown")
        total = home.median
        parts = [
            ("  decoding the configuration", c(first, "decode_ms")),
            ("  loading the saves", c(first, "saves_ms")),
            ("  loading content", c(first, "content_ms")),
            ("  first render (loading + home frames)", c(first, "first_render_ms")),
        ]
        for label, value in parts:
            t.share(label, value, total)
        t.share("  the rest (process, platform, audio, frame logic)", max(0.0, total - sum(v for _, v in parts)), total)
        floor = t.figure("process start", "BM_ProcessStartFloor", ms)
        if floor is not None:
            t.share("  of which starting the process (--help)", floor.median, total)
    inter = t.figure("offscreen boot to the home screen taking input", "BM_BootToInteractive", ms)
    if inter is not None:
        t.plain("offscreen boot to the home screen taking input", duration(inter.median) + inter.spread(duration),
                "bar frames drawn at once")
        first = t.first("BM_BootToInteractive")
        how = "the app's mark" if c(first, "marked_by_app") >= 1 else "the script's quit"
        t.notes.append(
            f"boot: {c(first, 'frames'):.0f} frames until the home screen takes input (measured to {how}); offscreen "
            f"runs draw the loading bar's 1.5 s of frames without waiting, so their time is work, bar frames included")

    t.section("Saving")
    t.budget("a save's cost to its frame (both records)", "BM_SaveFrameCost", SAVE_FRAME_MS)
    t.baseline("save both records, to the disk", "BM_SaveBothRecords", "plain write + 4 fsyncs", "BM_SavePlainWriteFsync")
    save = t.first("BM_SaveBothRecords")
    if save and not save.get("error_occurred"):
        t.notes.append(f"save: {c(save, 'bytes'):.0f} bytes" + (" on tmpfs: fsync costs nothing there" if c(save, "tmpfs") else ""))

    t.section("Headless simulation")
    sim = t.first("BM_HeadlessLevel")
    if sim:
        if sim.get("error_occurred"):
            t.error("whole level, map 1 plan", sim)
        else:
            speed = Figure([c(r, "times_real_time") for r in t.get("BM_HeadlessLevel")])
            t.plain(f"whole level, map 1 plan ({c(sim, 'game_seconds'):.1f} game s)", f"{speed.median:.0f}× real time",
                    "real time 1×", f"{speed.median:.0f}", "faster" if speed.median > 1 else "SLOWER")

    t.section("Peak memory (resident)")
    mb = counter("peak_rss_mb")
    for w, h in SIZES:
        t.budget(f"a won level and its finish screen, {w}×{h}", f"BM_GameRun/w:{w}/h:{h}", MEMORY_MB, value=mb, unit="MiB")
    t.info("windowed boot (Xvfb, Mesa GL), whole process", "BM_WindowedBoot", mb, "MiB")
    t.budget("  the game's own heap (anonymous memory)", "BM_WindowedBoot", HEAP_MB, value=counter("anonymous_mb"),
             unit="MiB")
    t.info("  mapped files: the program's and the libraries' code, the GL driver's", "BM_WindowedBoot",
           counter("files_mb"), "MiB")
    t.budget("offscreen boot (to the home screen taking input)", "BM_BootToInteractive", MEMORY_MB, value=mb, unit="MiB")
    level = t.first("BM_LevelPeakMemory")
    t.budget(f"offscreen level (map {c(level, 'map'):.0f} toss)" if level else "offscreen level", "BM_LevelPeakMemory",
             MEMORY_MB, value=mb, unit="MiB")

    others = [n for n in runs if n not in t.used]
    if others:
        t.section("Other benchmarks")
        for n in others:
            r = runs[n][0]
            if r.get("error_occurred"):
                t.error(n, r)
            else:
                fig = Figure([ms(x) for x in runs[n]])
                t.plain(n, duration(fig.median) + fig.spread(duration))
    return t


def render(t, context):
    header = ("benchmark", "figure", "baseline / budget", "ratio", "verdict")
    body = [r for r in t.rows if len(r) == 5]
    widths = [max([len(header[i])] + [len(r[i]) for r in body]) for i in range(5)]
    line = "  ".join("-" * w for w in widths)
    out = []
    host = context.get("host_name", "")
    cpus = context.get("num_cpus", "?")
    out.append(f"Pan Flip benchmarks — {host}, {cpus} CPUs, {context.get('date', '')}")
    out.append("")
    out.append("  ".join(h.ljust(w) for h, w in zip(header, widths)))
    out.append(line)
    for i, r in enumerate(t.rows):
        if len(r) == 1:
            # A section with nothing measured in it (a filtered run) is left out.
            if i + 1 < len(t.rows) and len(t.rows[i + 1]) == 5:
                out.append(f"[{r[0]}]")
            continue
        out.append("  ".join([r[0].ljust(widths[0]), r[1].rjust(widths[1]), r[2].ljust(widths[2]),
                              r[3].rjust(widths[3]), r[4]]))
    if t.notes:
        out.append("")
        out.extend(t.notes)
    missed = sum(1 for r in body if r[4] == "MISSED")
    met = sum(1 for r in body if r[4] == "met")
    out.append("")
    out.append(f"budgets: {met} met, {missed} missed")
    return "\n".join(out)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    context, runs = load(sys.argv[1])
    print(render(build(runs), context))
    return 0


if __name__ == "__main__":
    sys.exit(main())
