#!/usr/bin/python3
"""What a screen reader finds in a running program, through the accessibility bus (AT-SPI).

usage: a11yprobe.py APP focus            the focused object: "role<TAB>name<TAB>description"
       a11yprobe.py APP current LIST     the selected row of the table named LIST: what a
                                         screen reader reads of each cell, tab-separated
       a11yprobe.py APP labels           every label's name, one per line
       a11yprobe.py APP windows          every top-level window's name, one per line

APP is the application's accessible name. Exits with 1 when the program or the object is not
on the bus.
"""
import sys

import pyatspi

# Tables can hold hundreds of rows; their cells are asked for only by "current".
LEAVES = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST}


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node):
    """The node and what of it is on the screen: each object asked is a call to the program,
    and the settings window's hidden pages alone hold hundreds."""
    yield node
    if node.getRole() in LEAVES:
        return
    for child in node:
        if child is not None and showing(child):
            yield from walk(child)


def main():
    app = application(sys.argv[1])
    if app is None:
        sys.exit(1)
    command = sys.argv[2]
    if command == "windows":
        for window in app:
            if window is not None and showing(window):
                print(window.name)
        return
    if command == "labels":
        for node in walk(app):
            if node.getRole() == pyatspi.ROLE_LABEL and showing(node):
                print(node.name)
        return
    if command == "focus":
        # Other windows may keep a focused child; the keyboard is in the active one.
        active = [w for w in app if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE)]
        for node in (n for w in active for n in walk(w)):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                print(f"{node.getRoleName()}\t{node.name}\t{node.description}")
                return
        sys.exit(1)
    if command == "typed":
        # The text in the focused box, as a screen reader reads it back.
        active = [w for w in app if w is not None and w.getState().contains(pyatspi.STATE_ACTIVE)]
        for node in (n for w in active for n in walk(w)):
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                text = node.queryText()
                print(text.getText(0, text.characterCount))
                return
        sys.exit(1)
    if command == "current":
        for node in walk(app):
            if node.getRole() in LEAVES and node.name == sys.argv[3] and showing(node):
                # The cells themselves: the table's row numbers count the hidden rows too.
                cells = [c for c in node if c is not None and c.getRole() == pyatspi.ROLE_TABLE_CELL
                         and c.getState().contains(pyatspi.STATE_SELECTED)]
                if not cells:
                    sys.exit(1)
                print("\t".join(cell.name for cell in cells))
                return
        sys.exit(1)
    sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
