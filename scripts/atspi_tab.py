#!/usr/bin/env python3
"""Chooses a tab of a running window through AT-SPI, as a screen reader
user does, after putting the focus into a box, and checks that no error box
came up and the tab's page shows (a box on it is showing):

    python3 scripts/atspi_tab.py "<box> <tab-strip> <tab-index> <box-on-that-page>"
                        (inside a session bus with the program running;
                         scripts/atspi_check starts everything:
                         ATSPI_SCRIPT=atspi_tab.py scripts/atspi_check "txtfirst sstab 1 txtother" program args)

Exits 0 when the page shows and no error box came up, 1 otherwise.
"""
import sys
import time

import pyatspi

from atspi_find import find


def ours(app):
    return app is not None and (app.name == "tavrin" or "test" in (app.name or ""))


def find_once(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if ours(app):
            hit = find(app, name)
            if hit is not None:
                return app, hit
    return None, None


def until(done, seconds=20):
    """Asks again until `done` holds; false when it never did (a bound, not
    a wait: it returns as soon as the state is there)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if done():
                return True
        except Exception:
            pass
        time.sleep(0.05)
    return False


def wait_for(name, seconds=20):
    found = [None, None]

    def there():
        found[0], found[1] = find_once(name)
        return found[1] is not None

    until(there, seconds)
    return found[0], found[1]


def first(node, test, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if test(node):
            return node
        for i in range(node.childCount):
            hit = first(node.getChildAtIndex(i), test, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def text_of(node):
    parts = [node.name or ""]
    try:
        parts.append(node.description or "")
    except Exception:
        pass
    try:
        t = node.queryText()
        parts.append(t.getText(0, t.characterCount))
    except Exception:
        pass
    return " ".join(parts)


def main():
    box_name, strip_name, index, page_box_name = sys.argv[1].split()
    app, box = wait_for(box_name)
    if box is None:
        print(f"not found: {box_name}", file=sys.stderr)
        return 1
    box.queryComponent().grabFocus()
    if not until(lambda: box.getState().contains(pyatspi.STATE_FOCUSED)):
        print(f"{box_name} did not take the focus", file=sys.stderr)
        return 1
    _, strip = wait_for(strip_name)
    bar = first(strip, lambda n: n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST)
    if bar is None or bar.childCount <= int(index):
        print(f"{strip_name} has no tab {index}", file=sys.stderr)
        return 1
    tab = bar.getChildAtIndex(int(index))
    action = tab.queryAction()
    print(f"tab {index}: {tab.name}, actions {[action.getName(i) for i in range(action.nActions)]}, "
          f"states {[str(s) for s in tab.getState().getStates()]}")
    try:
        action.doAction(0)
    except Exception as e:  # a modal error box keeps the action from returning
        print(f"the action did not return: {e}", file=sys.stderr)
    # Either the page shows (the old box's LostFocus ran before the tab
    # changed, so an error box of it would already be up) or an error box
    # came up: wait for whichever comes, not for a time.
    def error_box():
        return first(app, lambda n: n.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
                     or "Error" in text_of(n))

    def page_shows():
        _, hit = find_once(page_box_name)
        return hit is not None and hit.getState().contains(pyatspi.STATE_SHOWING)

    until(lambda: error_box() is not None or page_shows())
    error = error_box()
    if error is not None:
        print(f"an error box came up: {text_of(error).strip()}", file=sys.stderr)
        return 1
    _, page_box = wait_for(page_box_name)
    if page_box is None or not page_box.getState().contains(pyatspi.STATE_SHOWING):
        print(f"tab {index} of {strip_name} is not chosen: {page_box_name} does not show", file=sys.stderr)
        return 1
    print(f"tab {index} of {strip_name} chosen from {box_name}, no error")
    return 0


if __name__ == "__main__":
    sys.exit(main())
