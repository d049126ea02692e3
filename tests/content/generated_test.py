#!/usr/bin/env python3
"""Runs the generators of content/ into a temporary folder and compares what they write, byte for
byte, with the committed files beside each generator: an edit to one side alone fails.

    python3 tests/content/generated_test.py CONTENT_FOLDER

The sounds are left out: make_sounds.py needs oggenc, whose bytes depend on its version.
"""

import difflib
import pathlib
import subprocess
import sys
import tempfile

GENERATORS = ["symbols/make_game.py", "symbols/make_rain.py", "symbols/make_logo.py", "art/make_svgs.py"]


def check(content, generator, out):
    """The problems with one generator's files, as lines of text."""
    script = content / generator
    run = subprocess.run([sys.executable, str(script), str(out)], capture_output=True, text=True)
    if run.returncode != 0:
        return [f"{generator} failed:", run.stderr.rstrip()]
    written = sorted(out.iterdir())
    if not written:
        return [f"{generator} wrote nothing"]
    problems = []
    for made in written:
        committed = script.parent / made.name
        if not committed.exists():
            problems.append(f"{generator} writes {made.name}, which is not committed")
        elif committed.read_bytes() != made.read_bytes():
            problems.append(f"{committed.relative_to(content)} is not what {generator} writes:")
            diff = difflib.unified_diff(committed.read_text(encoding="utf-8").splitlines(),
                                        made.read_text(encoding="utf-8").splitlines(),
                                        "committed", "generated", lineterm="", n=1)
            problems += list(diff)[:40]
    return problems


def main():
    content = pathlib.Path(sys.argv[1]).resolve()
    problems = []
    for generator in GENERATORS:
        with tempfile.TemporaryDirectory() as out:
            problems += check(content, generator, pathlib.Path(out))
    if problems:
        print("\n".join(problems))
        print("Run the generator and commit what it writes, or change the generator instead.")
        return 1
    print(f"{len(GENERATORS)} generators write exactly the committed files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
