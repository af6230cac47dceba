#!/usr/bin/env python3
"""Writes the manual page panflip(6) from the game's own option list (panflip --help), so the
page never drifts from the options the game takes.

    manpage.py PANFLIP VERSION OUT.6
"""
import re
import subprocess
import sys


def roff(text):
    # Backslashes first, then what roff reads as commands at the start of a line.
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text)


def options(help_text):
    """(flags, description) pairs from CLI11's "Options:" block: "--fps N", "what it does"."""
    found, inside = [], False
    for line in help_text.splitlines():
        if line.strip() == "Options:":
            inside = True
            continue
        if not inside or not line.strip():
            continue
        if not line.startswith("  "):
            break
        if line.startswith(" " * 8) and found:  # a description on its own line
            flags, text = found[-1]
            found[-1] = (flags, (text + " " + line.strip()).strip())
            continue
        parts = re.split(r"\s{2,}", line.strip(), maxsplit=1)
        found.append((parts[0], parts[1] if len(parts) > 1 else ""))
    return found


def main():
    exe, version, out = sys.argv[1:4]
    help_text = subprocess.run([exe, "--help"], check=True, capture_output=True, text=True).stdout
    lines = [
        '.TH PANFLIP 6 "" "panflip %s" "Games"' % roff(version),
        ".SH NAME",
        "panflip \\- toss the bacon out of the pan (翻锅大作战)",
        ".SH SYNOPSIS",
        ".B panflip",
        "[\\fIOPTIONS\\fR]",
        ".SH DESCRIPTION",
        "A one-finger physics game: a tentacle brings a limp strip of bacon over a frying pan, "
        "you press to toss it, and the level is won when the bacon comes to rest off the pan.",
        "Press with the mouse, a touch, the Space key or a gamepad's A, X or Y button; "
        "Escape, B or Back goes back.",
        ".SH OPTIONS",
    ]
    for flags, text in options(help_text):
        lines += [".TP", "\\fB" + roff(flags) + "\\fR", roff(text)]
    lines += [
        ".SH FILES",
        ".TP",
        "\\fI$XDG_DATA_HOME/panflip\\fR (else \\fI~/.local/share/panflip\\fR)",
        "The saved game: one JSON file per record, each with a .bak of its previous version.",
        ".TP",
        "\\fI/usr/share/panflip\\fR",
        "The game's content, found from the executable's install prefix.",
        ".SH EXIT STATUS",
        "0 when the run ends normally; see the README for the other codes.",
    ]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
