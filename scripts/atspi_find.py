#!/usr/bin/env python3
"""Finds a control of the running program by its name through AT-SPI.

    scripts/atspi_check <control-name> [program args...]   (starts everything)
    python3 scripts/atspi_find.py <control-name> [expected-text]
                        (or the expected text in ATSPI_EXPECT)
                        (inside a session bus with the program running)

Prints the role, name and shown text (the description; a combo box's value)
of the control and exits 0 when found, and when an expected text is given,
only when the control shows it (a label's caption, a button's caption, a
combo box's text); 1 otherwise.
"""
import os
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


def shown_text(node):
    """What a screen reader reads besides the name: the description, else the
    text interface's content."""
    try:
        if node.description:
            return node.description
    except Exception:
        pass
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return ""


def main():
    name = sys.argv[1]
    expected = sys.argv[2] if len(sys.argv) > 2 else os.environ.get("ATSPI_EXPECT")
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "tavrin" and "test" not in (app.name or ""):
                continue
            hit = find(app, name)
            if hit is not None:
                text = shown_text(hit)
                print(f"found {name}: role {hit.getRoleName()}, shows \"{text}\", in application {app.name}")
                if expected is None or text == expected:
                    return 0
                print(f"{name} shows \"{text}\", not \"{expected}\"", file=sys.stderr)
                return 1
        time.sleep(0.2)
    print(f"not found: {name}", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
