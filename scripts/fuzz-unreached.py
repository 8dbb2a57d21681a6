#!/usr/bin/env python3
"""Writes cmake/fuzz-unreached.txt: the library files that no fuzz target or
seed writer links, which the fuzz build then leaves out (cmake/Zol.cmake).

Usage: fuzz-unreached.py <fuzz build folder>

The folder must hold a whole fuzz build of every file (configured with
-DZOL_FUZZ_EVERY_SOURCE=ON, as scripts/fuzz-unreached.sh does). Each program
of target zol_fuzz is linked once more with the linker's trace of its inputs;
an archive member none of them takes is a file the fuzz build need not
compile.
"""
import json
import os
import re
import subprocess
import sys


def programs(build):
    query = subprocess.run(["ninja", "-C", build, "-t", "query", "zol_fuzz"],
                           capture_output=True, text=True, check=True).stdout
    names, inputs = [], False
    for line in query.splitlines():
        if line.strip().startswith("input:"):
            inputs = True
        elif line.strip().startswith("outputs:"):
            inputs = False
        elif inputs and line.strip() != "||":
            names.append(line.strip())
    return names


def link_command(build, program):
    commands = subprocess.run(["ninja", "-C", build, "-t", "commands", program],
                              capture_output=True, text=True, check=True).stdout
    last = commands.rstrip("\n").splitlines()[-1]
    if "-fuse-ld" not in last:
        return None  # a script, not a program
    last = last.removeprefix(": && ").removesuffix(" && :")
    return re.sub(r" -o \S+", " -o /dev/null -Wl,--trace", last, count=1)


def main():
    build = os.path.abspath(sys.argv[1])
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    modeling = os.path.join(root, "modeling")
    taken = set()
    for program in programs(build):
        command = link_command(build, program)
        if command is None:
            continue
        trace = subprocess.run(command, shell=True, cwd=build, capture_output=True,
                               text=True)
        if trace.returncode != 0:
            sys.exit(f"linking {program} again failed:\n{trace.stderr}")
        for line in trace.stdout.splitlines():
            member = re.match(r"(\S+\.a)\((\S+)\)$", line.strip())
            if member:
                archive = os.path.normpath(os.path.join(build, member.group(1)))
                taken.add((archive, member.group(2)))
    # Each library file's object, from the compile commands.
    entries = json.load(open(os.path.join(build, "compile_commands.json")))
    unreached = []
    for entry in entries:
        source = entry["file"]
        output = re.search(r" -o (\S+)", entry["command"])
        output = output.group(1) if output else ""
        match = re.match(r"(.*)/CMakeFiles/(zol_\w+)\.dir/(.+)$", output)
        if not match or not source.startswith(modeling + "/"):
            continue
        folder, library = match.group(1), match.group(2)
        archive = os.path.normpath(os.path.join(build, folder, f"lib{library}.a"))
        if not os.path.exists(archive):
            continue
        if (archive, os.path.basename(output)) not in taken:
            unreached.append(os.path.relpath(source, modeling))
    with open(os.path.join(root, "cmake", "fuzz-unreached.txt"), "w") as out:
        out.write("# Library files no fuzz target or seed writer links: the fuzz build\n"
                  "# leaves them out. Written by scripts/fuzz-unreached.sh.\n")
        for path in sorted(set(unreached)):
            out.write(path + "\n")
    print(f"{len(set(unreached))} files no fuzz program links")


main()
