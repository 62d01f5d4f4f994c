#!/usr/bin/env python3
"""Check that the generated files in the repository are what the generators write.

Runs tools/gen_catalogue.py and tools/gen_talents.py on their default input
(tools/reference/) into a temporary folder and compares the result, file by
file, with assets/, the talent tables in core/calc/ and the character and
weapon ids in core/catalogue/. Lists every file that
differs, is missing or is extra; exit status 1 when there is any.

Usage: tools/check_generated.py          compare
       tools/check_generated.py --list   print the generated C++ files, one a line
                                         (paths from the repository root)
"""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
TALENT_FILES = ["talent_tables.h", "talent_tables.cpp"]
ID_FILES = ["character_ids.h", "weapon_ids.h"]
TALENT_DIR = os.path.join("core", "calc")
ID_DIR = os.path.join("core", "catalogue")


def generated_sources():
    return [os.path.join(TALENT_DIR, f) for f in TALENT_FILES] + [os.path.join(ID_DIR, f) for f in ID_FILES]


def files_under(root):
    found = set()
    for dirpath, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(dirpath, name), root))
    return found


def compare(fresh, committed, names, label):
    problems = []
    for rel in sorted(names):
        a = os.path.join(fresh, rel)
        b = os.path.join(committed, rel)
        where = os.path.join(label, rel)
        if not os.path.isfile(b):
            problems.append("missing from the repository: " + where)
        elif not os.path.isfile(a):
            problems.append("not generated: " + where)
        elif not filecmp.cmp(a, b, shallow=False):
            problems.append("differs from the generated file: " + where)
    return problems


def run(args):
    done = subprocess.run([sys.executable] + args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.stdout.write(done.stdout)
        sys.stderr.write(done.stderr)
        raise SystemExit("failed: " + " ".join(os.path.basename(a) for a in args[:1]))


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(generated_sources()))
        return 0
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, "assets")
        calc = os.path.join(tmp, "calc")
        run([os.path.join(HERE, "gen_catalogue.py"), "--out", assets])
        ids = os.path.join(tmp, "catalogue")
        run([os.path.join(HERE, "gen_talents.py"), "--out", calc, "--ids-out", ids])
        run([os.path.join(HERE, "gen_weapon_ids.py"), os.path.join(assets, "weaponlist.json"),
             "--out", ids])
        committed_assets = os.path.join(REPO, "assets")
        problems = compare(assets, committed_assets,
                           files_under(assets) | files_under(committed_assets), "assets")
        problems += compare(calc, os.path.join(REPO, TALENT_DIR), TALENT_FILES, TALENT_DIR)
        problems += compare(ids, os.path.join(REPO, ID_DIR), ID_FILES, ID_DIR)
    for p in problems:
        print(p)
    if problems:
        print("%d generated files are out of date: run the generators (tools/README.md)"
              % len(problems))
        return 1
    print("generated files up to date")
    return 0


if __name__ == "__main__":
    sys.exit(main())
