#!/usr/bin/env python3
"""Plots of the balance lab's results.csv: win rate per night, causes of death (or of
a lost night) and their time, each as PNG and SVG in the output folder.

    python3 plot_balance.py DIR/results.csv DIR
"""
import csv
import math
import os
import sys
from collections import Counter, defaultdict

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt  # noqa: E402


# The ends that are not a win: a death in the office, or 6 AM before the village's or
# the rooms' win.
LOSSES = ("died", "lost")


def load(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def save(fig, out, name):
    for ext in ("png", "svg"):
        fig.savefig(os.path.join(out, f"{name}.{ext}"), dpi=80)
    plt.close(fig)


def win_rate(rows, out):
    by = defaultdict(lambda: [0, 0])  # (scene, player, night) -> [won, nights]
    for r in rows:
        t = by[(r["scene"], r["player"], int(r["night"]))]
        t[0] += r["outcome"] == "won"
        t[1] += 1
    fig, ax = plt.subplots(figsize=(6, 3.6))
    for scene, player in sorted({(s, p) for s, p, _ in by}):
        nights = sorted(n for s, p, n in by if (s, p) == (scene, player))
        rates = [by[(scene, player, n)][0] / by[(scene, player, n)][1] for n in nights]
        errs = [1.96 * math.sqrt(p * (1 - p) / by[(scene, player, n)][1]) for n, p in zip(nights, rates)]
        ax.errorbar(nights, [100 * p for p in rates], yerr=[100 * e for e in errs], marker="o", capsize=3,
                    label=f"scene {scene}, {player}")
    ax.set_xlabel("night")
    ax.set_ylabel("nights won (%)")
    ax.set_ylim(-2, 102)
    ax.set_xticks(sorted({n for _, _, n in by}))
    ax.set_title("Win rate per night (95% interval)")
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    fig.tight_layout()
    save(fig, out, "win_rate")


def causes(rows, out):
    dead = [r for r in rows if r["outcome"] in LOSSES]
    groups = sorted({(r["player"], int(r["night"])) for r in rows})
    kinds = sorted({r["cause"] for r in dead}) or ["none"]
    count = Counter((r["player"], int(r["night"]), r["cause"]) for r in dead)
    total = Counter((r["player"], int(r["night"])) for r in rows)
    fig, ax = plt.subplots(figsize=(max(6, 0.5 * len(groups) + 2), 3.6))
    bottom = [0.0] * len(groups)
    for kind in kinds:
        share = [100 * count[(p, n, kind)] / total[(p, n)] for p, n in groups]
        ax.bar(range(len(groups)), share, bottom=bottom, label=kind)
        bottom = [b + s for b, s in zip(bottom, share)]
    ax.set_xticks(range(len(groups)))
    ax.set_xticklabels([f"{p}\nnight {n}" for p, n in groups], fontsize=7)
    ax.set_ylabel("nights (%)")
    ax.set_title("Causes of death")
    ax.legend(fontsize=8)
    fig.tight_layout()
    save(fig, out, "causes")


def time_of_death(rows, out):
    dead = defaultdict(list)
    for r in rows:
        if r["outcome"] in LOSSES:
            dead[(r["player"], int(r["night"]))].append(float(r["end_seconds"]))
    fig, ax = plt.subplots(figsize=(6, 3.6))
    for key in sorted(dead):
        ax.hist(dead[key], bins=36, range=(0, 360), histtype="step", label=f"{key[0]}, night {key[1]}")
    ax.set_xlabel("seconds into the night")
    ax.set_ylabel("deaths")
    ax.set_title("Time of death")
    if dead:
        ax.legend(fontsize=7)
    fig.tight_layout()
    save(fig, out, "time_of_death")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    rows = load(sys.argv[1])
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    win_rate(rows, out)
    causes(rows, out)
    time_of_death(rows, out)


if __name__ == "__main__":
    main()
