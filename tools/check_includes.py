#!/usr/bin/env python3
"""Checks that every quoted #include follows tools/include_rules: a file may include only
headers of the folders its rule names, so each layer looks only down.

    tools/check_includes.py [--root DIR] [--rules FILE] [--count]

Prints every include that breaks a rule as "file:line: includes HEADER (FOLDER may not
include FOLDER)" and exits 1 when there is one; exits 2 when the rules or a header cannot
be read. --count prints the number of breaking lines by layer instead, and exits 0.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc")
# Generated schema classes: "config.pb.h" and the like, built from proto/*.proto.
GENERATED = re.compile(r"^[A-Za-z0-9_]+\.pb\.h$")


def read_rules(path):
    rules = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, sep, allowed = line.partition(":")
            if not sep or not folder.strip():
                raise ValueError("%s:%d: expected 'FOLDER: ALLOWED...'" % (path, number))
            allow, deny = [], []
            for name in allowed.split():
                (deny if name.startswith("!") else allow).append(name.lstrip("!").rstrip("/"))
            rules[folder.strip().rstrip("/")] = (allow, deny)
    return rules


def inside(path, folder):
    return path == folder or path.startswith(folder + "/")


def rule_for(rules, path):
    """The rule of the longest folder that holds path, or None."""
    best = None
    for folder in rules:
        if inside(path, folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def allowed(rule, target):
    allow, deny = rule
    # The longest matching name decides, so "!A/B" inside an allowed "A" excludes it.
    best, verdict = -1, False
    for name in allow:
        if inside(target, name) and len(name) > best:
            best, verdict = len(name), True
    for name in deny:
        if inside(target, name) and len(name) >= best:
            best, verdict = len(name), False
    return verdict


def resolve(root, source, header):
    """The repository path of the header a quoted include names, "proto" for the generated
    schema classes, or None when it is no file of the repository."""
    if GENERATED.match(os.path.basename(header)) and "/" not in header:
        return "proto"
    here = os.path.dirname(source)
    for base in (here, "Classes", "", "tests", "launcher"):
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def sources(root, rules):
    tops = sorted({folder.split("/", 1)[0] for folder in rules})
    for top in tops:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--rules", default=os.path.join(here, "include_rules"))
    parser.add_argument("--count", action="store_true")
    args = parser.parse_args()
    try:
        rules = read_rules(args.rules)
    except (OSError, ValueError) as error:
        print("check_includes: %s" % error, file=sys.stderr)
        return 2

    broken, unknown = [], []
    for source in sources(args.root, rules):
        folder = rule_for(rules, source)
        if folder is None:
            continue
        with open(os.path.join(args.root, source), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(args.root, source, match.group(1))
                if target is None:
                    unknown.append("%s:%d: includes %s, which is no file of the repository"
                                   % (source, number, match.group(1)))
                    continue
                if not allowed(rules[folder], target):
                    to = rule_for(rules, target) or os.path.dirname(target)
                    broken.append((source, number, match.group(1), folder, to))

    if args.count:
        counts = {}
        for _, _, _, folder, to in broken:
            counts[(folder, to)] = counts.get((folder, to), 0) + 1
        for (folder, to), n in sorted(counts.items()):
            print("%5d  %s -> %s" % (n, folder, to))
        print("%5d  include lines in %d files" % (len(broken), len({b[0] for b in broken})))
        return 0
    for line in unknown:
        print(line)
    for source, number, header, folder, to in broken:
        print("%s:%d: includes %s (%s may not include %s)" % (source, number, header, folder, to))
    if unknown:
        return 2
    if broken:
        print("check_includes: %d include lines break tools/include_rules" % len(broken))
        return 1
    print("check_includes: every include follows tools/include_rules")
    return 0


if __name__ == "__main__":
    sys.exit(main())
