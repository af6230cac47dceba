#!/usr/bin/env python3
"""Prints the benchmark results (Google Benchmark's JSON) as one table: each figure next to its
baseline or budget, the ratio of the two and a verdict.

    bench/table.py results.json

Budgets: a frame of play without rendering 1 ms; a rendered frame 8.3 ms (120 fps); boot to an
interactive home screen 200 ms; peak memory 100 MB. A figure measured against a baseline (the bare
physics, a plain write + fsync, real time) gets no verdict of its own: the ratio is the result.
Benchmarks the table does not know are listed at the end with their figure alone."""

import json
import re
import sys

FRAME_MS = 1.0
RENDER_MS = 1000.0 / 120
BOOT_MS = 200.0
MEMORY_MB = 100.0
SAVE_FRAME_MS = 0.5  # what an autosave may add to its frame


def load(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        # "BM_X/w:540/h:1170/iterations:5/manual_time" -> "BM_X/w:540/h:1170"
        name = re.sub(r"/(manual_time|real_time|iterations:\d+)", "", b["name"])
        runs[name] = b
    return data.get("context", {}), runs


UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def ms(run):
    return run["real_time"] * UNIT_MS[run.get("time_unit", "ns")]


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
        run = self.runs.get(name)
        if run is not None:
            self.used.add(name)
        return run

    def error(self, label, run):
        self.rows.append((label, "ERROR", "", "", run.get("error_message", "").splitlines()[0][:60]))

    def budget(self, label, name, budget_ms, value=None, unit="ms"):
        """A figure against a budget; `value` picks a counter instead of the time."""
        run = self.get(name)
        if run is None:
            return None
        if run.get("error_occurred"):
            self.error(label, run)
            return None
        figure = value(run) if value else ms(run)
        shown = f"{figure:.1f} MB" if unit == "MB" else duration(figure)
        allowed = f"{budget_ms:.0f} MB" if unit == "MB" else limit(budget_ms)
        ratio = figure / budget_ms
        self.rows.append((label, shown, "budget " + allowed, f"{ratio:.2f}", "met" if ratio < 1 else "MISSED"))
        return run

    def baseline(self, label, name, base_label, base_name):
        run, base = self.get(name), self.get(base_name)
        if run is None or base is None:
            return
        for r in (run, base):
            if r.get("error_occurred"):
                self.error(label, r)
                return
        ratio = ms(run) / ms(base)
        self.rows.append((label, duration(ms(run)), f"{base_label} {duration(ms(base))}", f"{ratio:.2f}×", "—"))

    def share(self, label, value_ms, total_ms):
        self.rows.append((label, duration(value_ms), f"of {duration(total_ms)}", f"{value_ms / total_ms:.0%}", "share"))

    def plain(self, label, figure, base="", ratio="", verdict="—"):
        self.rows.append((label, figure, base, ratio, verdict))

    def section(self, title):
        self.rows.append((title,))


def build(runs):
    t = Table(runs)
    c = lambda run, key, default=0: run.get(key, default)  # noqa: E731

    t.section("Play, no rendering")
    play = t.get("BM_PlayFrameNoRender")
    where = f"map {c(play, 'map'):.0f} toss" if play else "toss"
    t.budget(f"frame of play ({where})", "BM_PlayFrameNoRender", FRAME_MS)
    t.baseline("  the same frame vs the physics limit", "BM_PlayFrameNoRender", "bare Box2D step", "BM_PlayFrameBareBox2DStep")
    if play and not play.get("error_occurred"):
        t.notes.append(f"play: {c(play, 'bodies'):.0f} bodies, {c(play, 'steps_per_frame'):.2f} physics steps per 60 fps frame")
    t.budget("frame with physics, synthetic level", "BM_LevelFrameWithPhysics", FRAME_MS)
    t.budget("box overlap on the meat layer", "BM_OverlapBoxOnTheMeatLayer", FRAME_MS)

    t.section("Play, software rendering (120 fps)")
    for w, h in ((540, 1170), (1080, 2340)):
        t.budget(f"rendered frame of play {w}×{h} ({where})", f"BM_PlayFrameRendered/w:{w}/h:{h}", RENDER_MS)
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

    t.section("Boot (the executable, offscreen, fixed 60 fps)")
    home = t.budget("boot to the home screen drawn", "BM_BootToHomeShown", BOOT_MS)
    if home and not home.get("error_occurred"):
        total = ms(home)
        parts = [
            ("  decoding the configuration", c(home, "decode_ms")),
            ("  loading the saves", c(home, "saves_ms")),
            ("  loading content", c(home, "content_ms")),
            ("  first render (loading + home frames)", c(home, "first_render_ms")),
        ]
        for label, value in parts:
            t.share(label, value, total)
        t.share("  the rest (process, platform, audio, frame logic)", max(0.0, total - sum(v for _, v in parts)), total)
        floor = t.get("BM_ProcessStartFloor")
        if floor and not floor.get("error_occurred"):
            t.share("  of which starting the process (--help)", ms(floor), total)
    inter = t.budget("boot to the home screen taking input", "BM_BootToInteractive", BOOT_MS)
    if inter and not inter.get("error_occurred"):
        how = "the app's mark" if c(inter, "marked_by_app") >= 1 else "the script's quit"
        t.notes.append(
            f"boot: {c(home, 'frames') if home else 0:.0f} frames to the home screen, {c(inter, 'frames'):.0f} until it "
            f"takes input (measured to {how}; the loading bar fills for 1.5 s of game time)")

    t.section("Saving")
    t.budget("a save's cost to its frame (both records)", "BM_SaveFrameCost", SAVE_FRAME_MS)
    t.baseline("save both records, to the disk", "BM_SaveBothRecords", "plain write + 4 fsyncs", "BM_SavePlainWriteFsync")
    save = t.get("BM_SaveBothRecords")
    if save and not save.get("error_occurred"):
        t.notes.append(f"save: {c(save, 'bytes'):.0f} bytes" + (" on tmpfs: fsync costs nothing there" if c(save, "tmpfs") else ""))

    t.section("Headless simulation")
    sim = t.get("BM_HeadlessLevel")
    if sim:
        if sim.get("error_occurred"):
            t.error("whole level, map 1 plan", sim)
        else:
            speed = c(sim, "times_real_time")
            t.plain(f"whole level, map 1 plan ({c(sim, 'game_seconds'):.1f} game s)", f"{speed:.0f}× real time",
                    "real time 1×", f"{speed:.0f}", "faster" if speed > 1 else "SLOWER")

    t.section("Peak memory (resident)")
    mb = lambda run: c(run, "peak_rss_mb")  # noqa: E731
    t.budget("during boot (to the home screen taking input)", "BM_BootToInteractive", MEMORY_MB, value=mb, unit="MB")
    level = t.get("BM_LevelPeakMemory")
    t.budget(f"during a level (map {c(level, 'map'):.0f} toss)" if level else "during a level", "BM_LevelPeakMemory",
             MEMORY_MB, value=mb, unit="MB")

    others = [n for n in runs if n not in t.used]
    if others:
        t.section("Other benchmarks")
        for n in others:
            r = runs[n]
            if r.get("error_occurred"):
                t.error(n, r)
            else:
                t.plain(n, duration(ms(r)))
    return t


def render(t, context):
    header = ("benchmark", "figure", "baseline / budget", "ratio", "verdict")
    body = [r for r in t.rows if len(r) == 5]
    widths = [max(len(header[i]), *(len(r[i]) for r in body)) for i in range(5)]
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
