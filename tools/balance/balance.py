#!/usr/bin/env python3
"""The balance report: the computer plays every scenario against itself, Expert against
High with each side in turn and Expert against Expert, and the results go into a table.

usage: balance.py RUNDIR [--seeds N] [--first-seed S] [--jobs J] [--pairs LIST]
                         [--scenarios LIST] [--out FILE]

RUNDIR is the game's run directory (build/run). Each pairing of a scenario is one run of
`vestmark --headless --autoplay MAP --ai-us X --ai-sov Y --games N --seed S`; the runs go
J at a time. The table (Markdown) is printed and, with --out, written to FILE."""

import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

SCENARIOS = ["tutor1", "first", "tutor2", "small", "contact", "charge", "rdf", "baltic", "test"]
TUTORIALS = {"tutor1", "tutor2"}
LEVELS = {"m": "Medium", "h": "High", "e": "Expert"}
LINE = re.compile(r"seed (\d+): turn (\d+), (\d+) ([A-Z ]+), objectives US (\d+) Sov (\d+) of (\d+)")


def play(rundir, scn, us, sov, games, seed):
    cmd = ["./vestmark", "--headless", "--autoplay", scn + ".map", "--ai-us", us, "--ai-sov", sov,
           "--games", str(games), "--seed", str(seed)]
    out = subprocess.run(cmd, cwd=rundir, capture_output=True, text=True).stdout
    rows = []
    failed = 0
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            rows.append((int(m.group(2)), int(m.group(3)), int(m.group(5)), int(m.group(6))))
        elif line.startswith("seed "):
            failed += 1
    return scn, us, sov, rows, failed


def winner(code):
    """The side a victory code names (102..104 Vestmark, 110..112 Kordavia), else None."""
    if 102 <= code <= 104:
        return "u"
    if 110 <= code <= 112:
        return "s"
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("rundir")
    ap.add_argument("--seeds", type=int, default=20)
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--pairs", default="eh,he,ee", help="US and Sov levels of each pairing")
    ap.add_argument("--scenarios", default=",".join(SCENARIOS),
                    help="the scenarios to play, by file name without .map")
    ap.add_argument("--out")
    a = ap.parse_args()
    pairs = [tuple(p) for p in a.pairs.split(",")]
    for p in pairs:
        if len(p) != 2 or p[0] not in LEVELS or p[1] not in LEVELS:
            ap.error("a pairing is two of m, h, e: " + "".join(p))
    chosen = [s for s in SCENARIOS if s in a.scenarios.split(",")]
    runs = [(s, us, sov) for s in chosen for us, sov in pairs]
    results = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futs = [pool.submit(play, a.rundir, s, us, sov, a.seeds, a.first_seed) for s, us, sov in runs]
        for f in futs:
            scn, us, sov, rows, failed = f.result()
            results[(scn, us, sov)] = (rows, failed)

    out = []
    out.append("| Scenario | US | Sov | US wins | Sov wins | No clear victory | Failed | Mean final turn | Mean objectives US | Mean objectives Sov |")
    out.append("|---|---|---|---|---|---|---|---|---|---|")
    side_tally = {}  # level pairing -> [wins, losses, games] of the Expert side
    for s, us, sov in runs:
        rows, failed = results[(s, us, sov)]
        n = len(rows)
        uw = sum(1 for r in rows if winner(r[1]) == "u")
        sw = sum(1 for r in rows if winner(r[1]) == "s")
        nc = n - uw - sw
        mt = sum(r[0] for r in rows) / n if n else 0
        mu = sum(r[2] for r in rows) / n if n else 0
        ms = sum(r[3] for r in rows) / n if n else 0
        out.append(f"| {s} | {LEVELS[us]} | {LEVELS[sov]} | {uw} | {sw} | {nc} | {failed} | {mt:.1f} | {mu:.1f} | {ms:.1f} |")
        if s in TUTORIALS or us == sov:
            continue
        for lv, wins, losses in ((us, uw, sw), (sov, sw, uw)):
            if lv == "e":
                t = side_tally.setdefault(("e", "h" if us == "h" or sov == "h" else "m"), [0, 0, 0])
                t[0] += wins
                t[1] += losses
                t[2] += n
    out.append("")
    for (lv, other), (w, l, n) in side_tally.items():
        if n:
            out.append(f"Expert against {LEVELS[other]} over the battle scenarios, each side in turn: "
                       f"{n} games, Expert wins {w} ({100 * w / n:.0f} %), loses {l} ({100 * l / n:.0f} %)")
    ee = [(s, results[(s, 'e', 'e')][0]) for s in chosen if s not in TUTORIALS and (s, 'e', 'e') in results]
    if ee:
        undecided = [s for s, rows in ee if rows and sum(1 for r in rows if winner(r[1]) is None) * 2 > len(rows)]
        lopsided = [s for s, rows in ee if rows and max(sum(1 for r in rows if winner(r[1]) == w) for w in "us") * 5 > 4 * len(rows)]
        out.append(f"Expert against Expert: no clear victory in more than half the games: {', '.join(undecided) or 'none'}; "
                   f"one side wins more than 80 %: {', '.join(lopsided) or 'none'}")
    text = "\n".join(out) + "\n"
    sys.stdout.write(text)
    if a.out:
        with open(a.out, "w") as f:
            f.write(text)
    return 1 if any(results[k][1] for k in results) else 0


if __name__ == "__main__":
    sys.exit(main())
