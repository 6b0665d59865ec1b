#!/usr/bin/env python3
"""The balance report's arithmetic: on summaries written by hand, and on a small run of the game
whose table must read the same figures as its JSON summaries. Run as
  balance_report_test.py CRYSTALKEEP_EXECUTABLE"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import balance_report  # noqa: E402

EXE = sys.argv.pop(1) if len(sys.argv) > 1 else None


def run(seed, profile, wave_figures, won=False, **fields):
    r = {"seed": seed, "profile": profile, "won": won, "wave_reached": 10, "kills": 100,
         "hero_level": 20, "coins": 0, "skill_points": 0, "awakening_points": 0,
         "talents_learned": 0, "town_seconds": 0, "training_seconds": 0, "forest_seconds": 0,
         "lair_seconds": 0, "damage": {}, "wave_figures": wave_figures}
    r.update(fields)
    return r


class FixtureTest(unittest.TestCase):
    def test_figures_of_hand_written_runs(self):
        runs = [
            run(1, "full", [[1, 100, 1000, 500]], won=True, wave_reached=31, kills=400,
                damage={"arrows": 300, "towers": 100}, forest_seconds=50, lair_seconds=20),
            run(2, "full", [[1, 100, 3000, 1500]], won=True, wave_reached=31, kills=200,
                damage={"arrows": 100, "clones": 300}, forest_seconds=10, lair_seconds=0),
            run(3, "full", [[1, 50, 1000, 1000]], wave_reached=12, kills=100),
            run(4, "full", [[1, 0, 1000, 1000]], wave_reached=20, kills=300),
            run(1, "careless", [], wave_reached=7, kills=30),
        ]
        groups = balance_report.by_profile(runs)
        self.assertEqual(list(groups), ["full", "careless"])
        f = balance_report.figures(groups["full"])
        self.assertEqual(f["runs"], 4)
        self.assertEqual(f["wins"], 2)
        self.assertEqual(f["end_wave"], (12, 25.5, 31))  # even count: mean of the middle two
        self.assertEqual(f["kills"], (100, 250, 400))
        # Forest without the lairs' part; medians over all four runs.
        self.assertEqual(f["zone_seconds"]["forest"], 5)
        self.assertEqual(f["zone_seconds"]["lairs"], 0)
        # Shares over the damage of all runs together, not the mean of each run's shares.
        self.assertAlmostEqual(f["damage_share"]["arrows"], 400 / 800)
        self.assertAlmostEqual(f["damage_share"]["clones"], 300 / 800)
        self.assertAlmostEqual(sum(f["damage_share"].values()), 1)
        # Per wave, per second, median over the runs; a wave of no seconds is left out.
        self.assertEqual(balance_report.wave_curves(groups["full"]), [(1, 20.0, 15.0)])
        text = balance_report.table("full", f)
        self.assertIn("4 runs, 2 won", text)
        self.assertIn("arrows 50.0%", text)
        self.assertNotIn("void_flame", text)  # no damage, no column

    def test_no_damage_at_all(self):
        f = balance_report.figures([run(1, "careless", [])])
        self.assertEqual(sum(f["damage_share"].values()), 0)


@unittest.skipIf(not EXE, "no executable given")
class SmallRunTest(unittest.TestCase):
    def test_the_table_reads_the_summaries(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "runs.json")
            lines = []
            for seed, flags in [(3, ["--autoplay-profile", "full"]),
                                (4, ["--autoplay-profile", "full"]),
                                (3, ["--autoplay-without", "skills,clones"])]:
                out = subprocess.run([EXE, "--headless", "--autoplay", "--seed", str(seed),
                                      "--waves", "3", *flags],
                                     check=True, capture_output=True, text=True).stdout
                lines.append(out.strip())
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines) + "\n")
            summaries = [json.loads(line) for line in lines]
            report = subprocess.run([sys.executable, os.path.join(HERE, "..", "..", "scripts",
                                                                  "balance_report.py"),
                                     "--json", "--svg-dir", tmp, path],
                                    check=True, capture_output=True, text=True).stdout
            figures = json.loads(report)
            self.assertEqual(sorted(figures), ["full", "without:skills,clones"])
            full = [s for s in summaries if s["profile"] == "full"]
            f = figures["full"]
            self.assertEqual(f["runs"], 2)
            kills = sorted(s["kills"] for s in full)
            self.assertEqual(f["kills"], [kills[0], sum(kills) / 2, kills[1]])
            self.assertEqual(f["end_wave"][2], max(s["wave_reached"] for s in full))
            self.assertEqual(f["coins_left"][0], min(s["coins"] for s in full))
            arrows = sum(s["damage"]["arrows"] for s in full)
            whole = sum(sum(s["damage"].values()) for s in full)
            self.assertGreater(whole, 0)
            self.assertAlmostEqual(f["damage_share"]["arrows"], arrows / whole)
            one = figures["without:skills,clones"]
            self.assertEqual(one["kills"], [summaries[2]["kills"]] * 3)
            self.assertEqual(one["damage_share"]["thunderstorm"], 0)
            # One picture per profile, with a pair of bars per wave met.
            with open(os.path.join(tmp, "full.svg"), encoding="utf-8") as svg:
                bars = svg.read().count('class="delivered"')
            waves = {w[0] for s in full for w in s["wave_figures"] if w[1] > 0}
            self.assertEqual(bars, len(waves))


if __name__ == "__main__":
    unittest.main()
