#!/usr/bin/env python3
"""Checks that the program's libraries depend on each other downward only.

The order of the libraries is declared once, in cmake/layers.txt. A source
file belongs to the library whose folder holds it most closely (tests/,
fuzz/ and other test folders are left out: test programs may use what they
test with).
The check fails on:
  - an #include "..." of a header that lies in a library above the file's own,
    or in no declared library at all, and any include of another library from
    a library of the bottom tier (the platform and kernel layers);
  - a library whose declared link dependencies (written by the build into
    <build>/layers/) name a library above it, or form a cycle;
  - a library whose archive uses a symbol that only a library above it
    defines (a function declared low and defined high, which some programs
    could not link);
  - a test program of a model-tier library that links Qt or the platform
    layer (from the build's record of each test program's libraries and
    from the shared libraries the built program needs);
  - a main program file that needs the exchange toolkits, which only the
    exchange module it loads on first use may link, or that lacks one of
    the kernel's functions the module takes from it.
Each failure is printed with its file and line.

Usage: check-layers.py <source root> [<build dir>]
"""
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TEST_FOLDERS = re.compile(r'(^|/)(tests[^/]*|fuzz|selftest|testing)(/|$)')
BOTTOM = "bottom"
HEADLESS_TIERS = (BOTTOM, "foundation", "values", "model")
PLATFORM = "zol_platform"


def read_layers(path):
    layers = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        if len(fields) != 3:
            sys.exit(f"{path}:{number}: expected 'library folder tier'")
        layers.append({"name": fields[0], "folder": fields[1].rstrip("/"), "tier": fields[2], "rank": len(layers)})
    return layers


class Stack:
    def __init__(self, layers):
        self.layers = layers
        self.by_name = {layer["name"]: layer for layer in layers}

    def owner(self, relative):
        """The library whose folder holds the path most closely."""
        best = None
        for layer in self.layers:
            folder = layer["folder"]
            if folder == ".":
                inside = "/" not in relative
            else:
                inside = relative == folder or relative.startswith(folder + "/")
            if inside and (best is None or len(folder) > len(best["folder"]) or best["folder"] == "."):
                best = layer
        return best


def resolve(source_dir, modeling, target):
    """The included header's path under modeling/, or None when it is not the program's."""
    local = os.path.normpath(os.path.join(source_dir, target))
    if os.path.exists(local):
        return os.path.relpath(local, modeling)
    if os.path.exists(os.path.join(modeling, target)):
        return os.path.normpath(target)
    if target.startswith("plat/") and os.path.exists(os.path.join(modeling, "platform/include", target)):
        return "platform/include/" + target
    return None


def check_includes(stack, modeling):
    failures = []
    for folder, dirs, files in os.walk(modeling):
        dirs.sort()
        relative_folder = os.path.relpath(folder, modeling)
        if relative_folder != "." and TEST_FOLDERS.search(relative_folder):
            dirs[:] = []
            continue
        for name in sorted(files):
            if not name.endswith((".cpp", ".h", ".hpp", ".c")):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, modeling)
            own = stack.owner(relative)
            if own is None:
                failures.append(f"modeling/{relative}: lies in no library of cmake/layers.txt")
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(folder, modeling, match.group(1))
                    if target is None:
                        continue
                    other = stack.owner(target)
                    if other is None:
                        failures.append(f"modeling/{relative}:{number}: includes {match.group(1)}, "
                                        "which lies in no library of cmake/layers.txt")
                    elif other["rank"] > own["rank"]:
                        failures.append(f"modeling/{relative}:{number}: {own['name']} includes "
                                        f"{match.group(1)} of {other['name']}, which lies above it")
                    elif own["tier"] == BOTTOM and other["name"] != own["name"]:
                        failures.append(f"modeling/{relative}:{number}: {own['name']} includes "
                                        f"{match.group(1)} of {other['name']}, but the bottom layers include "
                                        "nothing of the program")
    return failures


def read_records(folder, suffix):
    records = {}
    if not os.path.isdir(folder):
        return records
    for name in sorted(os.listdir(folder)):
        if name.endswith(suffix):
            with open(os.path.join(folder, name), encoding="utf-8") as text:
                records[name[: -len(suffix)]] = [item for item in text.read().split(";") if item.strip()]
    return records


def check_links(stack, build):
    failures = []
    deps = read_records(os.path.join(build, "layers"), ".deps")
    for name, needed in deps.items():
        own = stack.by_name.get(name)
        if own is None:
            failures.append(f"library {name} is not declared in cmake/layers.txt")
            continue
        for dep in needed:
            other = stack.by_name.get(dep)
            if other is not None and other["rank"] >= own["rank"] and dep != name:
                failures.append(f"library {name} links {dep}, which lies above it")
            elif other is not None and own["tier"] == BOTTOM and dep != name:
                failures.append(f"library {name} links {dep}, but the bottom layers link nothing of the program")
    # Cycles, in case two libraries were declared with each other's names.
    state = {}

    def visit(name, path):
        if state.get(name) == 1:
            failures.append("libraries depend on each other in a cycle: " + " -> ".join(path + [name]))
            return
        if state.get(name) == 2:
            return
        state[name] = 1
        for dep in deps.get(name, []):
            if dep in deps:
                visit(dep, path + [name])
        state[name] = 2

    for name in deps:
        visit(name, [])
    return failures, deps


def closure(deps, names):
    seen = []
    pending = list(names)
    while pending:
        name = pending.pop()
        if name in seen:
            continue
        seen.append(name)
        pending.extend(deps.get(name, []))
    return seen


def needed_libraries(program):
    try:
        output = subprocess.run(["readelf", "-d", program], capture_output=True, text=True, check=False).stdout
    except OSError:
        return []
    return re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", output)


def archive_symbols(archive):
    """The symbols an archive defines and those it uses without defining,
    by their mangled names (which hold no blanks)."""
    try:
        output = subprocess.run(["nm", "--format=posix", archive], capture_output=True, text=True,
                                check=False).stdout
    except OSError:
        return set(), set()
    defined, undefined = set(), set()
    for line in output.splitlines():
        parts = line.split()
        if len(parts) < 2 or line.endswith(":") or line.endswith("]:"):
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            undefined.add(name)
        elif kind in ("T", "D", "B", "R", "V", "W", "S"):
            defined.add(name)
    return defined, undefined - defined


def demangle(symbol):
    try:
        result = subprocess.run(["c++filt", symbol], capture_output=True, text=True, check=False).stdout.strip()
        return result or symbol
    except OSError:
        return symbol


def check_symbols(stack, build):
    failures = []
    archives = read_records(os.path.join(build, "layers"), ".lib")
    tables = {}
    for name, fields in archives.items():
        if name in stack.by_name and fields and os.path.exists(fields[0]):
            tables[name] = archive_symbols(fields[0])
    owner = {}
    for name, (defined, _) in sorted(tables.items(), key=lambda item: stack.by_name[item[0]]["rank"]):
        for symbol in defined:
            owner.setdefault(symbol, name)
    for name, (_, undefined) in tables.items():
        rank = stack.by_name[name]["rank"]
        above = sorted({(owner[s], s) for s in undefined if s in owner and stack.by_name[owner[s]]["rank"] > rank})
        for other, symbol in above[:5]:
            failures.append(f"library {name} uses {demangle(symbol)}, which only {other} above it defines")
    return failures


def check_headless_tests(stack, build, deps):
    failures = []
    tests = read_records(os.path.join(build, "layers"), ".test")
    for program, fields in tests.items():
        # fields: the folder, the built program's path, then its libraries.
        if len(fields) < 2:
            continue
        own = stack.owner(fields[0])
        if own is None or own["tier"] not in HEADLESS_TIERS or own["name"] == PLATFORM:
            continue
        linked = closure(deps, fields[2:])
        for forbidden in (PLATFORM,):
            if forbidden in linked:
                failures.append(f"test program {program} of {own['name']} ({own['tier']} tier) links the platform layer")
        if any(lib.startswith("Qt") for lib in linked):
            failures.append(f"test program {program} of {own['name']} ({own['tier']} tier) links Qt")
        if os.path.exists(fields[1]):
            for library in needed_libraries(fields[1]):
                if library.startswith("libQt"):
                    failures.append(f"test program {program} of {own['name']} ({own['tier']} tier) needs {library}")
    return failures


# The toolkits of the IGES and STEP translators (and the document framework
# they bring): the main program loads them with its exchange module.
EXCHANGE_TOOLKITS = re.compile(r"^libTK(XSBase|IGES|STEP\w*|XDE\w*|XCAF|VCAF|LCAF|CAF|V3d|Service)\.so")


def program_exports(program):
    try:
        output = subprocess.run(["nm", "-D", "--defined-only", program], capture_output=True, text=True,
                                check=False).stdout
    except OSError:
        return set()
    return {line.split()[-1] for line in output.splitlines() if line.strip()}


def module_imports(module):
    """The symbols the module uses that none of the libraries it needs defines."""
    try:
        output = subprocess.run(["ldd", "-r", module], capture_output=True, text=True, check=False)
    except OSError:
        return set()
    return set(re.findall(r"undefined symbol: (\S+?),?\s", output.stdout + output.stderr))


def check_program(build):
    program = os.path.join(build, "stage", "bin", "duzevuru")
    if not os.path.exists(program):
        return []
    failures = [f"the program file needs {library}, which belongs to the exchange module"
                for library in needed_libraries(program) if EXCHANGE_TOOLKITS.match(library)]
    module = os.path.join(build, "stage", "lib", "libzolexchange.so")
    if os.path.exists(module):
        exported = program_exports(program)
        for symbol in sorted(module_imports(module) - exported)[:5]:
            failures.append(f"the exchange module uses {demangle(symbol)}, which the program file does not export")
    return failures


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    root = os.path.abspath(argv[1])
    build = os.path.abspath(argv[2]) if len(argv) > 2 else None
    stack = Stack(read_layers(os.path.join(root, "cmake/layers.txt")))
    failures = check_includes(stack, os.path.join(root, "modeling"))
    if build:
        link_failures, deps = check_links(stack, build)
        failures += link_failures
        failures += check_symbols(stack, build)
        failures += check_headless_tests(stack, build, deps)
        failures += check_program(build)
    for failure in failures:
        print(failure)
    print(f"layering: {len(failures)} fault(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
