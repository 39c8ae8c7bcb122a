"""Prints, as JSON, the accessible objects of the web documents a browser shows, as a screen
reader finds them on the accessibility bus (AT-SPI, python3-pyatspi): for each its role, name,
description, states, attributes and, for a table or a grid, its rows and columns; a table's
cells with where they stand in it.

Run with Debian's python3 (where pyatspi is) on the desktop of harness.orca (its environment
names the session bus, where the accessibility bus is found):
    atspi_tree.py APPLICATION-NAME-PART
"""

import json
import sys

import pyatspi

TABLES = {"table", "tree table", "grid"}


def attributes(node):
    try:
        return dict(a.split(":", 1) for a in node.getAttributes() if ":" in a)
    except Exception:  # an object gone meanwhile
        return {}


def states(node):
    return sorted(pyatspi.stateToString(s) for s in node.getState().getStates())


def describe(node, depth):
    role = node.getRoleName()
    out = {"role": role, "name": node.name or "", "description": node.description or "",
           "states": states(node),
           "attributes": attributes(node), "depth": depth}
    if role in TABLES:
        try:
            table = node.queryTable()
            out["rows"], out["columns"] = table.nRows, table.nColumns
            cells = []
            for r in range(table.nRows):
                for c in range(table.nColumns):
                    cell = table.getAccessibleAt(r, c)
                    if cell is not None:
                        cells.append({"row": r, "column": c, "role": cell.getRoleName(),
                                      "name": cell.name or "", "states": states(cell),
                                      "attributes": attributes(cell)})
            out["cells"] = cells
        except NotImplementedError:
            out["rows"] = out["columns"] = None
    return out


def walk(node, depth, out, limit=5000):
    if node is None or len(out) >= limit:
        return
    out.append(describe(node, depth))
    for i in range(node.childCount):
        try:
            walk(node.getChildAtIndex(i), depth + 1, out, limit)
        except Exception:
            continue


def documents(node, found):
    """The web documents under node (a browser's window holds its own interface besides)."""
    if node is None:
        return
    role = node.getRoleName()
    if role in ("document web", "document frame"):
        found.append(node)
        return
    for i in range(node.childCount):
        try:
            documents(node.getChildAtIndex(i), found)
        except Exception:
            continue


def main():
    wanted = sys.argv[1].lower()
    desktop = pyatspi.Registry.getDesktop(0)
    out = []
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or wanted not in (app.name or "").lower():
            continue
        found = []
        documents(app, found)
        for document in found:
            walk(document, 0, out)
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main()
