#!/usr/bin/python3
"""Checks ZAVODO's accessibility tree on the AT-SPI bus: the status read-outs with their
labels and values, the info line, the diagram and the track buttons in their order."""
import sys
import time

import pyatspi


def nodes(a, depth=0):
    if a is None or depth > 10:
        return
    yield a
    for i in range(a.childCount):
        try:
            yield from nodes(a.getChildAtIndex(i), depth + 1)
        except Exception:  # a child that went away meanwhile
            pass


def find_app():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and (app.name or "").lower() == "zavodo":
                return app
        time.sleep(0.1)
    return None


def main():
    app = find_app()
    if app is None:
        print("FAIL: zavodo is not on the accessibility bus")
        return 1
    labels, buttons, fillers = {}, [], {}
    for _ in range(50):  # the tree fills in as the windows are shown
        labels, buttons, fillers = {}, [], {}
        for n in nodes(app):
            role = n.getRoleName()
            if role == "label":
                labels[n.name] = n.description
            elif role == "push button":
                buttons.append(n.name)
            elif role == "filler" and n.name:
                fillers[n.name] = n.description
        if "Range" in labels and "1..16" in buttons:
            break
        time.sleep(0.1)
    expected = {"Absolute pos.": "--", "Grid pos.": "--", "Track bits 1234 5678 90AB CDEF": "0000 0000 0000 0000",
                "Zero point": "1", "Code rise": "right (CW)", "Width": "100", "Range": "1 - 100"}
    fail = 0
    for name, value in expected.items():
        if labels.get(name) != value:
            print("FAIL: read-out %r is %r, not %r" % (name, labels.get(name), value))
            fail = 1
    track_buttons = [b for b in buttons if b in [str(t) for t in range(1, 17)] + ["1..16"]]
    if track_buttons != [str(t) for t in range(1, 17)] + ["1..16"]:
        print("FAIL: track buttons %r" % track_buttons)
        fail = 1
    for name, value in {"Track diagram": "no position", "Info line": ""}.items():
        if fillers.get(name) != value:
            print("FAIL: %r is %r, not %r" % (name, fillers.get(name), value))
            fail = 1
    if not fail:
        print("accessibility tree checked: %d read-outs, %d track buttons" % (len(labels), len(track_buttons)))
    return fail


if __name__ == "__main__":
    sys.exit(main())
