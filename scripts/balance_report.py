#!/usr/bin/env python3
"""The balance report: reads the headless runs' JSON summaries (one per line, in any number of
files) and prints a table per profile; with --svg-dir it also draws, per profile, the damage per
second each wave demanded against what the runs delivered (medians over the runs).

The table's figures come straight from the summaries' fields (README, "Headless runs"):
wins = runs with "won"; end wave = "wave_reached"; kills, hero level, coins, skill and awakening
points as they are; time per zone = town_seconds, training_seconds, forest_seconds - lair_seconds,
lair_seconds; damage share = a source's "damage" over the sum of all sources, over all runs.
"""
import argparse
import json
import statistics
import sys
from collections import OrderedDict

SOURCES = ["arrows", "towers", "thunderstorm", "shockwave", "purple_meteor", "void_flame",
           "talents", "passives", "clones", "other"]


def read_runs(paths):
    runs = []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if line.startswith("{"):
                    runs.append(json.loads(line))
    return runs


def spread(values):
    """min, median, max of the values (the median of an even count is the mean of the middle two)."""
    if not values:
        return (0, 0, 0)
    return (min(values), statistics.median(values), max(values))


def zone_seconds(run):
    lairs = run.get("lair_seconds", 0)
    return OrderedDict([("town", run.get("town_seconds", 0)),
                        ("training", run.get("training_seconds", 0)),
                        ("forest", run.get("forest_seconds", 0) - lairs),
                        ("lairs", lairs)])


def figures(runs):
    """The table's figures for the runs of one profile, as a dictionary."""
    out = OrderedDict()
    out["runs"] = len(runs)
    out["wins"] = sum(1 for r in runs if r.get("won"))
    out["end_wave"] = spread([r["wave_reached"] for r in runs])
    out["endless_waves"] = spread([r.get("endless_waves", 0) for r in runs])
    out["kills"] = spread([r["kills"] for r in runs])
    out["hero_level"] = spread([r["hero_level"] for r in runs])
    out["coins_left"] = spread([r["coins"] for r in runs])
    out["skill_points_left"] = spread([r.get("skill_points", 0) for r in runs])
    out["awakening_points_left"] = spread([r.get("awakening_points", 0) for r in runs])
    out["talents_learned"] = spread([r.get("talents_learned", 0) for r in runs])
    zones = [zone_seconds(r) for r in runs]
    out["zone_seconds"] = OrderedDict(
        (z, statistics.median([zs[z] for zs in zones]) if zones else 0)
        for z in ["town", "training", "forest", "lairs"])
    totals = OrderedDict((s, sum(r.get("damage", {}).get(s, 0) for r in runs)) for s in SOURCES)
    whole = sum(totals.values())
    out["damage_share"] = OrderedDict(
        (s, (totals[s] / whole if whole > 0 else 0)) for s in SOURCES)
    return out


def by_profile(runs):
    groups = OrderedDict()
    for r in runs:
        groups.setdefault(r.get("profile", "full"), []).append(r)
    return groups


def fmt(v):
    if isinstance(v, float) and not v.is_integer():
        return f"{v:.1f}"
    return str(int(v))


def table(name, f):
    lines = [f"== {name}: {f['runs']} runs, {f['wins']} won =="]
    for key, label in [("end_wave", "end wave"), ("endless_waves", "endless waves"),
                       ("kills", "kills"), ("hero_level", "hero level"),
                       ("coins_left", "coins left"), ("skill_points_left", "skill points left"),
                       ("awakening_points_left", "awakening points left"),
                       ("talents_learned", "talents learned")]:
        lo, mid, hi = f[key]
        lines.append(f"  {label:<24} min {fmt(lo):>8}  median {fmt(mid):>8}  max {fmt(hi):>8}")
    zs = f["zone_seconds"]
    lines.append("  seconds (median)         " +
                 "  ".join(f"{z} {fmt(float(round(s)))}" for z, s in zs.items()))
    shares = [(s, v) for s, v in f["damage_share"].items() if v > 0]
    lines.append("  damage share             " +
                 "  ".join(f"{s} {100 * v:.1f}%" for s, v in shares))
    return "\n".join(lines)


def wave_curves(runs):
    """Per wave number: the median over the runs of demanded and delivered damage per second."""
    per_wave = OrderedDict()
    for r in runs:
        for wave, seconds, demanded, delivered in r.get("wave_figures", []):
            if seconds <= 0:
                continue
            d = per_wave.setdefault(wave, ([], []))
            d[0].append(demanded / seconds)
            d[1].append(delivered / seconds)
    return [(w, statistics.median(d[0]), statistics.median(d[1]))
            for w, d in sorted(per_wave.items())]


def svg(name, curves):
    width, height, pad = 900, 420, 60
    if not curves:
        return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}"/>\n'
    top = max(max(c[1], c[2]) for c in curves) or 1
    n = len(curves)
    step = (width - 2 * pad) / n

    def y(v):
        return height - pad - (height - 2 * pad) * v / top

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="sans-serif" font-size="12">',
             f'<rect width="{width}" height="{height}" fill="white"/>',
             f'<text x="{pad}" y="24" font-size="16">{name}: damage per second by wave '
             f'(median over the runs)</text>',
             f'<line x1="{pad}" y1="{height - pad}" x2="{width - pad}" y2="{height - pad}" '
             f'stroke="black"/>',
             f'<line x1="{pad}" y1="{pad}" x2="{pad}" y2="{height - pad}" stroke="black"/>',
             f'<text x="{pad - 4}" y="{pad}" text-anchor="end">{top:.0f}</text>',
             f'<text x="{pad - 4}" y="{height - pad}" text-anchor="end">0</text>']
    for i, (wave, demanded, delivered) in enumerate(curves):
        x = pad + i * step
        bw = max(step / 2 - 1, 1)
        parts.append(f'<rect x="{x:.1f}" y="{y(demanded):.1f}" width="{bw:.1f}" '
                     f'height="{height - pad - y(demanded):.1f}" fill="#d9534f"/>')
        parts.append(f'<rect x="{x + bw:.1f}" y="{y(delivered):.1f}" width="{bw:.1f}" '
                     f'height="{height - pad - y(delivered):.1f}" fill="#337ab7" class="delivered"/>')
        if n <= 40 or i % 5 == 0:
            parts.append(f'<text x="{x + bw:.1f}" y="{height - pad + 14}" '
                         f'text-anchor="middle">{wave}</text>')
    parts.append(f'<rect x="{width - 230}" y="34" width="12" height="12" fill="#d9534f"/>'
                 f'<text x="{width - 214}" y="45">demanded (wave health / s)</text>')
    parts.append(f'<rect x="{width - 230}" y="52" width="12" height="12" fill="#337ab7"/>'
                 f'<text x="{width - 214}" y="63">delivered (damage taken / s)</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("summaries", nargs="+", help="files of JSON summaries, one per line")
    ap.add_argument("--svg-dir", help="write <profile>.svg here")
    ap.add_argument("--json", action="store_true", help="print the figures as JSON instead")
    args = ap.parse_args(argv)
    runs = read_runs(args.summaries)
    groups = by_profile(runs)
    if args.json:
        print(json.dumps({p: figures(rs) for p, rs in groups.items()}, ensure_ascii=False))
    else:
        print("\n\n".join(table(p, figures(rs)) for p, rs in groups.items()))
    if args.svg_dir:
        for p, rs in groups.items():
            safe = p.replace(":", "-").replace(",", "-")
            with open(f"{args.svg_dir}/{safe}.svg", "w", encoding="utf-8") as f:
                f.write(svg(p, wave_curves(rs)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
