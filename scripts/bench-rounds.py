#!/usr/bin/env python3
"""Measures benchmarks against their baselines in alternating rounds.

Each round runs the bench program once over the named benchmarks, so that a
measure and its baseline run one after the other, round after round, on the
machine as it is at that moment. Prints, per pair, the median of the rounds'
ratios and their range, and the median times (never the best run).

  scripts/bench-rounds.py [--rounds N] [--min-time S] [--counter NAME] PROGRAM WORK=BASELINE ...

WORK and BASELINE are full benchmark names as --benchmark_list_tests prints
them (BM_DxfImportDesigner/1000=BM_DxfPlainPairsDesigner/1000). A pair
written WORK alone is reported by its time only. --counter adds the median
of that user counter of each side (resident_MB, say) and their ratio.
"""
import argparse
import json
import re
import statistics
import subprocess
import sys
import tempfile


def run_round(program, names, min_time, counter):
    pattern = "^(" + "|".join(re.escape(n) for n in names) + ")$"
    # The report goes to a file of its own: what the program prints stays out of it.
    with tempfile.NamedTemporaryFile(suffix=".json") as out_file:
        command = [program, "--benchmark_filter=" + pattern, "--benchmark_out_format=json",
                   "--benchmark_out=" + out_file.name]
        if min_time:
            command.append("--benchmark_min_time=" + min_time)
        run = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        try:
            report = json.load(open(out_file.name))
        except json.JSONDecodeError:
            sys.exit("no report from " + program + " (exit status %d)" % run.returncode)
    times = {}
    for row in report.get("benchmarks", []):
        if row.get("error_occurred"):
            sys.exit(row["name"] + ": " + row.get("error_message", "error"))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[row.get("time_unit", "ns")]
        # Manual and real-time benchmarks report their time as real_time.
        name = row["run_name"] if "run_name" in row else row["name"]
        times[name] = row["real_time"] * scale
        if counter:
            times[name + "@" + counter] = float(row.get(counter, 0))
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--min-time", default="")
    parser.add_argument("--counter", default="")
    parser.add_argument("program")
    parser.add_argument("pairs", nargs="+")
    args = parser.parse_args()
    pairs = [tuple(p.split("=", 1)) if "=" in p else (p, None) for p in args.pairs]
    names = sorted({n for pair in pairs for n in pair if n})
    rounds = [run_round(args.program, names, args.min_time, args.counter) for _ in range(args.rounds)]
    for work, baseline in pairs:
        missing = [n for n in (work, baseline) if n and any(n not in r for r in rounds)]
        if missing:
            sys.exit("not measured: " + ", ".join(missing))
        work_ms = [r[work] for r in rounds]
        if not baseline:
            print("%-60s %10.2f ms (%.2f-%.2f)" % (work, statistics.median(work_ms), min(work_ms), max(work_ms)))
            continue
        base_ms = [r[baseline] for r in rounds]
        ratios = [w / b for w, b in zip(work_ms, base_ms)]
        print("%-60s %6.2fx (%.2f-%.2f)  %10.2f ms against %10.2f ms" %
              (work, statistics.median(ratios), min(ratios), max(ratios), statistics.median(work_ms),
               statistics.median(base_ms)))
        if args.counter:
            work_c = [r[work + "@" + args.counter] for r in rounds]
            base_c = [r[baseline + "@" + args.counter] for r in rounds]
            c_ratios = [w / b for w, b in zip(work_c, base_c) if b]
            if c_ratios:
                print("%-60s %6.2fx (%.2f-%.2f)  %10.2f against %10.2f %s" %
                      ("", statistics.median(c_ratios), min(c_ratios), max(c_ratios), statistics.median(work_c),
                       statistics.median(base_c), args.counter))


if __name__ == "__main__":
    main()
