#!/usr/bin/python3
"""Samples a clock label of a running program through the accessibility bus (AT-SPI) and
prints how long after each true second the label changed.

usage: rowsampler.py APP DESCRIPTION SECONDS RATE
  APP          the application's accessible name (tamotime, leastclock)
  DESCRIPTION  the label's accessible description ("" takes the first label)
  SECONDS      how long to sample
  RATE         samples per second

The label's seconds digits say which second it shows. A change is placed between the request of
the last sample that still read the old text and the answer of the first that read the new one;
the delay is the middle of that span minus the start of the shown second. The last line is
"name median_ms worst_ms changes samples_per_s resolution_ms".
"""
import re
import statistics
import sys
import time

import pyatspi


def find_label(app_name, description):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != app_name:
            continue
        found = pyatspi.findDescendant(
            app,
            lambda a: a.getRole() == pyatspi.ROLE_LABEL
            and (not description or a.description == description),
        )
        if found is not None:
            return found
    return None


def main():
    app_name, description = sys.argv[1], sys.argv[2]
    seconds, rate = float(sys.argv[3]), float(sys.argv[4])
    label = None
    deadline = time.time() + 20
    while label is None and time.time() < deadline:
        label = find_label(app_name, description)
        if label is None:
            time.sleep(0.5)
    if label is None:
        sys.exit(f"{app_name}: no clock label on the accessibility bus")

    def read():
        label.clear_cache()  # ask the program every time, never libatspi's copy
        return label.name

    step = 1.0 / rate
    delays, spans = [], []
    samples = 0
    last_text = read()
    last_request = time.time()
    start = time.time()
    slot = start
    while True:
        slot += step
        pause = slot - time.time()
        if pause > 0:
            time.sleep(pause)
        request = time.time()
        if request - start >= seconds:
            break
        text = read()
        answer = time.time()
        samples += 1
        if text != last_text:
            shown = re.search(r"(\d\d)\D*$", text)
            if shown:
                low, high = last_request, answer
                changed = (low + high) / 2
                second = int(changed)
                # The latest true second whose seconds digits are the ones shown.
                while second % 60 != int(shown.group(1)):
                    second -= 1
                delay = changed - second
                if delay > 30:  # the text changed before its second began
                    delay -= 60
                delays.append(delay * 1000)
                spans.append((high - low) * 1000)
            last_text = text
        last_request = request
    if not delays:
        sys.exit(f"{app_name}: the label never changed")
    # The first change may come from a program that is still starting; it counts like the rest.
    print(
        f"{app_name} {statistics.median(delays):.1f} {max(delays):.1f} {len(delays)} "
        f"{samples / seconds:.0f} {statistics.median(spans) / 2:.1f}"
    )


if __name__ == "__main__":
    main()
