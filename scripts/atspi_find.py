#!/usr/bin/env python3
"""Finds a control of the running program by its name through AT-SPI.

    scripts/atspi_check <program> <control-name>   (starts everything itself)
    python3 scripts/atspi_find.py <control-name>   (inside a session bus with
                                                    the program running)

Prints the role and name of the control and exits 0 when found, 1 when not.
"""
import sys
import time

import pyatspi


def find(node, name, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if node.name == name:
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), name, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def main():
    name = sys.argv[1]
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "tavrin" and "test" not in (app.name or ""):
                continue
            hit = find(app, name)
            if hit is not None:
                print(f"found {name}: role {hit.getRoleName()} in application {app.name}")
                return 0
        time.sleep(0.2)
    print(f"not found: {name}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
