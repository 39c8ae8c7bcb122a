"""The table of layers in doc/architecture.md says what the CMake files link: every library of
src/, the libraries it uses, nothing more and nothing less."""

import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LIBRARY = re.compile(r"sommen_library\((\w+)(.*?)\)\s*$", re.S | re.M)


def linked():
    """{library: set of the sommen libraries it USES}, from every src/*/CMakeLists.txt."""
    found = {}
    src = os.path.join(ROOT, "src")
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder, "CMakeLists.txt")
        if not os.path.exists(path):
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for name, body in LIBRARY.findall(text):
            uses = body.split("USES", 1)[1].split() if "USES" in body else []
            found[name] = {u.removeprefix("sommen_") for u in uses if u.startswith("sommen_")}
    return found


def documented():
    """{library: set of the libraries it uses}, from the table of layers in doc/architecture.md."""
    with open(os.path.join(ROOT, "doc", "architecture.md"), encoding="utf-8") as f:
        rows = [line for line in f if line.startswith("| `sommen_")]
    table = {}
    for row in rows:
        cells = [c.strip() for c in row.strip().strip("|").split("|")]
        uses = cells[-1]
        table[cells[0].strip("`")] = (set() if uses.startswith("(") else
                                      {u.strip() for u in uses.split(",")})
    return table


def test_layers():
    want, have = linked(), documented()
    problems = [f"{name}: doc/architecture.md says {sorted(have.get(name, []))}, CMake links "
                f"{sorted(uses)}" for name, uses in want.items() if have.get(name) != uses]
    problems += [f"{name}: in doc/architecture.md, not in CMake" for name in have
                 if name not in want]
    if not want:
        problems.append("no sommen_library found in src/*/CMakeLists.txt")
    assert not problems, "\n".join(problems)
