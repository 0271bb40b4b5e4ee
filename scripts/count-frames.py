#!/usr/bin/python3
# Counts the frames a window shows: the bursts of drawing the X server reports through its
# DAMAGE extension, from the window's first change after the last one was taken in to the next.
# A game sends all of one frame's drawing in one go, which the server carries out before it
# turns to this watcher; so what one frame draws, in however many rectangles, counts once, for
# any game alike. Prints the count when ended (SIGTERM or SIGINT).
#   count-frames.py WINDOW-ID
# The window's damage takes in what is drawn in the windows inside it too.
import os
import signal
import sys

from Xlib import X, display
from Xlib.ext import damage

window_id = int(sys.argv[1], 0)
frames = 0


# A wait for the server is taken up again after a signal: the count is given from here.
def finish(*_):
    print(frames, flush=True)
    os._exit(0)


signal.signal(signal.SIGTERM, finish)
signal.signal(signal.SIGINT, finish)

d = display.Display()
if not d.has_extension("DAMAGE"):
    sys.exit("count-frames: the X server has no DAMAGE extension")
d.damage_query_version()
watched = d.create_resource_object("window", window_id)
report = watched.damage_create(damage.DamageReportNonEmpty)
d.sync()
kind = d.extension_event.DamageNotify
kind = kind[0] if isinstance(kind, tuple) else kind
while True:
    event = d.next_event()
    if event.type == kind:
        frames += 1
        # Taken in whole: the next drawing starts the next frame.
        d.damage_subtract(report, X.NONE, X.NONE)
        d.flush()
