#!/usr/bin/env python3
"""Shows which files of cmake/fuzz-uninstrumented.txt a fuzz target runs: the
fuzz build compiles those files without the sanitizers and coverage counters,
so none may run on the bytes a target reads.

Usage: fuzz-uninstrumented.py <fuzz build folder>

The folder must hold a fuzz build of every file with the instrumentation
(-DZOL_FUZZ_EVERY_SOURCE=ON, as scripts/fuzz-unreached.sh builds it) and the
corpora of a fuzz run in it (scripts/fuzz.sh run). Each target runs once more
over its corpora, its seeds and the inputs that once failed, and lists the
functions it ran; a listed file one of them lies in is shown, and the
program then fails.
"""
import os
import re
import subprocess
import sys
import tempfile


def targets(root):
    text = open(os.path.join(root, "scripts", "fuzz.sh")).read()
    return re.findall(r'^  "(\w+) (\S+)"$', text, re.MULTILINE)


def main():
    build = os.path.abspath(sys.argv[1])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    cache = open(os.path.join(build, "CMakeCache.txt")).read()
    if not re.search(r"^ZOL_FUZZ_EVERY_SOURCE:BOOL=ON$", cache, re.MULTILINE):
        sys.exit("The build leaves the listed files without coverage counters: "
                 "configure it with -DZOL_FUZZ_EVERY_SOURCE=ON and build it again.")
    # The functions' files are named by the checkout the build was made from.
    source = re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache, re.MULTILINE).group(1)
    modeling = os.path.join(source, "modeling") + "/"
    listed = set()
    for line in open(os.path.join(root, "cmake", "fuzz-uninstrumented.txt")):
        line = line.strip()
        if line and not line.startswith("#"):
            listed.add(line)
    ran = {}
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
    for name, folder in targets(root):
        work = os.path.join(build, "fuzz-runs", name)
        corpora = [path for path in (os.path.join(work, "new"), os.path.join(work, "seeds"),
                                     os.path.join(root, folder, "regressions")) if os.path.isdir(path)]
        with tempfile.TemporaryDirectory() as temporary:
            environment["TMPDIR"] = temporary
            run = subprocess.run([os.path.join(build, folder, f"{name}_fuzz"), "-runs=0",
                                  "-print_coverage=1", "-timeout=30", "-rss_limit_mb=4096", *corpora],
                                 capture_output=True, text=True, errors="replace", env=environment)
        if run.returncode != 0:
            sys.exit(f"{name}: the run over its corpora failed:\n{run.stderr[-2000:]}")
        for line in (run.stdout + run.stderr).splitlines():
            covered = re.match(r"COVERED_FUNC: hits: [1-9]\d* .* (\S+):\d+$", line)
            if covered:
                path = os.path.normpath(covered.group(1))
                if path.startswith(modeling) and path[len(modeling):] in listed:
                    ran.setdefault(path[len(modeling):], set()).add(name)
    for path in sorted(ran):
        print(f"{path}: run by {', '.join(sorted(ran[path]))}")
    if ran:
        sys.exit(f"{len(ran)} files of cmake/fuzz-uninstrumented.txt run on a target's bytes: "
                 "take them off the list")
    print(f"None of the {len(listed)} files of cmake/fuzz-uninstrumented.txt ran")


main()
