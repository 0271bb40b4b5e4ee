"""Reads the running game's board through AT-SPI, as a screen reader does, and plays one move
by the keyboard while it listens: the application, the board's table, a cell's name, the focus
on the cursor's cell and the announcement of the move.

usage: ReadBoardByAtSpi.py PID WINDOW STRINGS-JSON THEME-JSON VALUE
  the game (PID, its main WINDOW) shows a 9 x 9 board with one marble of cell VALUE at (1, 1);
  STRINGS-JSON is the string table of the module it speaks, THEME-JSON the description of the
  theme it shows, which names the looks.
Every wait is bounded, so that a hang fails; none is a measure of speed."""

import json
import re
import subprocess
import sys
import time

import pyatspi

EMPTY_CELL = 206
BOARD_NAME = 207
MOVED = 209
STATUS = 57689


def wait_for(what, probe, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree changes under the probe while the game starts
            found = None
        if found:
            return found
        time.sleep(0.2)
    sys.exit(f"no {what} within {seconds} s")


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def keys(window, *names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=20)
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True, timeout=20)
        time.sleep(0.1)


def main():
    pid, window, value = int(sys.argv[1]), sys.argv[2], int(sys.argv[5])
    with open(sys.argv[3], encoding="utf-8") as f:
        strings = json.load(f)
    with open(sys.argv[4], encoding="utf-8") as f:
        look = json.load(f)["looks"][value - 1]["en"]
    text = lambda key: strings[str(key)]

    app = wait_for("application of the game", lambda: application(pid))
    board = wait_for(
        "board",
        lambda: pyatspi.findDescendant(
            app, lambda a: a.getRole() == pyatspi.ROLE_TABLE and a.name == text(BOARD_NAME)))
    table = board.queryTable()
    failures = []

    # Told at once as well, so that a later wait that gives up does not hide them.
    def expect(what, got, wanted):
        if got != wanted:
            failures.append(f"{what}: {got!r}, not {wanted!r}")
            print(failures[-1], file=sys.stderr)

    expect("rows", table.nRows, 9)
    expect("columns", table.nColumns, 9)
    expect("cell (1, 1)", table.getAccessibleAt(1, 1).name, look)
    expect("cell (1, 1)'s role", table.getAccessibleAt(1, 1).getRole(), pyatspi.ROLE_TABLE_CELL)
    expect("cell (0, 0)", table.getAccessibleAt(0, 0).name, text(EMPTY_CELL))
    expect("row of child 10", table.getRowAtIndex(10), 1)
    expect("column of child 10", table.getColumnAtIndex(10), 1)
    # The status line as the board shows it, its lines and wide gaps read as commas.
    parts = re.split(r"\s*\n\s*|\s{2,}", text(STATUS).strip())
    shown = ", ".join(re.escape(p).replace("%i", r"\d+") for p in parts)
    status = board.getChildAtIndex(81).name
    if not re.fullmatch(shown, status):
        failures.append(f"the status reads {status!r}, not as {shown!r}")
        print(failures[-1], file=sys.stderr)

    def focused(x, y):
        return table.getAccessibleAt(y, x).getState().contains(pyatspi.STATE_FOCUSED)

    # The first key shows the cursor in the board's centre; the next moves it one row up.
    keys(window, "Right")
    wait_for("focus on the centre cell", lambda: focused(4, 4), 10)
    keys(window, "Up")
    wait_for("focus on the cell above the centre", lambda: focused(4, 3), 10)
    if focused(4, 4):
        failures.append("the centre cell kept the focus")

    # To the marble, up with it, to (6, 6) and down there.
    keys(window, "Left", "Left", "Left", "Up", "Up", "space")
    wait_for("the picked-up marble's cell selected",
             lambda: table.getAccessibleAt(1, 1).getState().contains(pyatspi.STATE_SELECTED), 10)
    keys(window, *["Right"] * 5, *["Down"] * 5, "Return")
    news = board.getChildAtIndex(83)
    moved = text(MOVED).replace("%1", look).replace("%2", "7").replace("%3", "7")
    wait_for(f"announcement {moved!r}", lambda: news.name == moved, 10)
    expect("the announcement's role", news.getRole(), pyatspi.ROLE_NOTIFICATION)
    wait_for("the marble at (6, 6)", lambda: table.getAccessibleAt(6, 6).name == look, 10)

    if failures:
        sys.exit("\n".join(failures))
    print(f"read the board through AT-SPI: {look!r} at (1, 1), the cursor's focus, and {moved!r}")


main()
