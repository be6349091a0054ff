#!/usr/bin/env python3
"""Plays the long game of tests/cost/long_game.keys on the real binary in a pseudo-terminal and
prints what it costs: bytes sent to the terminal and write calls for the opening, per arrow key
and per stone; the time until the menu is on the screen; CPU time and peak memory of a whole
game, and of an opening alone (new game, then q) for comparison. The pseudo-terminal answers
cursor position requests as a terminal that draws East Asian ambiguous characters ("─", "○"...)
one column wide, or two with --ambiguous-wide.

usage: terminal_costs.py BINARY [--term NAME] [--ambiguous-wide] [--runs N] [--dump]
"""

import argparse
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from pty_session import PtySession  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
LONG_GAME = ROOT / "tests" / "cost" / "long_game.keys"
COLUMNS, ROWS = 80, 30

# What the front end should cost at most; printed beside the figures, never a failure. On
# xterm-256color the averages of another game of this kind on a widely used terminal library; on
# screen what this front end cost before it sent each key in one write.
TARGETS = {
    "xterm-256color": {"opening": 3159, "arrow": 45.0, "stone": 75.0},
    "screen": {"opening": 3010, "arrow": 45.7, "stone": 68.0},
}
DEFAULT_TARGETS = {"opening": 4096, "arrow": 64.0, "stone": 160.0}
ANY_ARROW_TARGET = 64  # bytes for any arrow key
WRITES_TARGET = 1  # write calls for any key after the opening

ARROWS = {"up": "kcuu1", "down": "kcud1", "right": "kcuf1", "left": "kcub1"}
# What the arrow keys send while the terminal is not in keypad-transmit mode.
PLAIN_ARROWS = {"up": b"\x1b[A", "down": b"\x1b[B", "right": b"\x1b[C", "left": b"\x1b[D"}


def terminfo(term, capability):
    found = subprocess.run(["tput", "-T", term, capability], capture_output=True)
    return found.stdout if found.returncode == 0 else b""


def long_game_keys():
    keys = []
    for line in LONG_GAME.read_text().splitlines():
        if not line.startswith("#"):
            keys += line.split()
    return keys


def key_bytes(name, term, keypad_transmit):
    """The bytes a terminal sends for the key, in the mode the program has put it in."""
    if name in ARROWS:
        return terminfo(term, ARROWS[name]) if keypad_transmit else PLAIN_ARROWS[name]
    if name == "enter":
        return b"\r"
    return name.encode()


def play(binary, term, keys, ambiguous_wide=False):
    """Runs the game once on `keys`: the menu's bytes, each key's answer, and the costs."""
    env = {"PATH": "/usr/bin:/bin", "HOME": os.environ.get("HOME", "/"), "TERM": term,
           "LANG": "C.UTF-8"}
    with tempfile.TemporaryDirectory(prefix="quelmora-bench-") as directory:
        game = PtySession([binary], env, directory, COLUMNS, ROWS, ambiguous_wide)
        menu = game.wait_for_key()
        menu_writes = game.last_writes
        menu_seconds = game.last_output_at - game.started
        smkx = terminfo(term, "smkx")
        keypad_transmit = smkx != b"" and smkx in menu
        answers = []  # (key name, bytes the program sent in answer, its write calls or None)
        for name in keys:
            game.type(key_bytes(name, term, keypad_transmit))
            answers.append((name, game.wait_for_key(), game.last_writes))
        status, usage = game.finish()
    return {"menu": menu, "menu_writes": menu_writes, "menu_ms": menu_seconds * 1000,
            "answers": answers, "status": status,
            "cpu_ms": (usage.ru_utime + usage.ru_stime) * 1000, "peak_kib": game.peak_rss_kib,
            "keypad_transmit": keypad_transmit}


_NAMED_CONTROLS = {"\x1b": "\\e", "\r": "\\r", "\n": "\\n", "\b": "\\b", "\t": "\\t"}


def escaped(data, limit=600):
    """Control bytes as escapes, text as it is: what the terminal was sent, readably."""
    text = data.decode("utf-8", "backslashreplace")
    shown = "".join(
        _NAMED_CONTROLS.get(c) or (f"\\x{ord(c):02x}" if ord(c) < 0x20 or c == "\x7f" else c)
        for c in text[:limit])
    return shown + (" ..." if len(text) > limit else "")


def spread(values, unit):
    values = sorted(values)
    return f"{statistics.median(values):.1f} {unit} median ({values[0]:.1f} to {values[-1]:.1f})"


def spawn_cost(runs):
    """CPU milliseconds of /bin/true spawned the same way: what any program pays on this machine."""
    costs = []
    with tempfile.TemporaryDirectory(prefix="quelmora-bench-") as directory:
        for _ in range(runs):
            _, usage = PtySession(["/bin/true"], {}, directory, COLUMNS, ROWS).finish()
            costs.append((usage.ru_utime + usage.ru_stime) * 1000)
    return costs


def writes_of(answers, wanted):
    """The write calls of the answers to the keys `wanted` accepts (where they could be read)."""
    return [w for name, _, w in answers if wanted(name) and w is not None]


def report(term, ambiguous_wide, games, openings, baseline, dump):
    first = games[0]
    answers = first["answers"]
    board = answers[0][1]  # the answer to "1": the first board
    arrows = [len(out) for name, out, _ in answers if name in ARROWS]
    stones = [len(out) for name, out, _ in answers if name == "enter"]
    saves = [len(out) for name, out, _ in answers if name == "s"]
    opening = len(first["menu"]) + len(board)
    repeatable = all([len(o) for _, o, _ in g["answers"]] == [len(o) for _, o, _ in answers]
                     for g in games)
    targets = TARGETS.get(term, DEFAULT_TARGETS)

    def against(value, target):
        return f"(target <= {target}: {'met' if value <= target else 'MISSED'})"

    def writes(values):
        return f"{statistics.mean(values):.2f} on average, {max(values)} at most" if values else "-"

    mode = "" if first["keypad_transmit"] else ", arrow keys in normal cursor mode"
    widths = ", ambiguous characters 2 columns wide" if ambiguous_wide else ""
    print(f"== TERM={term}, {COLUMNS}x{ROWS}{widths}{mode}: the long game, {len(stones)} stones, "
          f"{len(arrows)} arrow keys, {len(saves)} saves; {len(games)} runs")
    print(f"  opening: {opening} bytes (menu {len(first['menu'])}, first board {len(board)}) "
          f"{against(opening, targets['opening'])}")
    print(f"  arrow key: {statistics.mean(arrows):.1f} bytes on average "
          f"{against(round(statistics.mean(arrows), 1), targets['arrow'])}, {max(arrows)} at most "
          f"{against(max(arrows), ANY_ARROW_TARGET)}")
    print(f"  stone: {statistics.mean(stones):.1f} bytes on average "
          f"{against(round(statistics.mean(stones), 1), targets['stone'])}, {max(stones)} at most")
    print(f"  save key: {statistics.mean(saves):.1f} bytes on average")
    after_opening = writes_of(answers[1:], lambda name: name != "s")
    print(f"  write calls: opening {first['menu_writes'] + answers[0][2]} (menu "
          f"{first['menu_writes']}, first board {answers[0][2]}); arrow key "
          f"{writes(writes_of(answers, lambda name: name in ARROWS))}; stone "
          f"{writes(writes_of(answers, lambda name: name == 'enter'))}; save key "
          f"{writes(writes_of(answers, lambda name: name == 's'))} (the save file's among them) "
          f"{against(max(after_opening, default=0), WRITES_TARGET)}")
    print(f"  whole game: {len(first['menu']) + sum(len(o) for _, o, _ in answers)} bytes, "
          f"{len(answers[-1][1])} of them after the last key"
          f"{'' if repeatable else ' (byte counts differ between runs)'}")
    print(f"  start to menu on screen: {spread([g['menu_ms'] for g in games], 'ms')}")
    print(f"  CPU time (user + system), whole game: {spread([g['cpu_ms'] for g in games], 'ms')}")
    print(f"  CPU time, opening and q alone: {spread([g['cpu_ms'] for g in openings], 'ms')}")
    print(f"  CPU time of /bin/true started the same way, for scale: {spread(baseline, 'ms')}")
    print(f"  peak memory (VmHWM), whole game: {max(g['peak_kib'] for g in games)} KiB; "
          f"opening alone: {max(g['peak_kib'] for g in openings)} KiB")
    if any(g["status"] != 0 for g in games + openings):
        print(f"  exit statuses: {[g['status'] for g in games + openings]}")

    missed = (opening > targets["opening"] or max(arrows) > ANY_ARROW_TARGET
              or statistics.mean(arrows) > targets["arrow"]
              or statistics.mean(stones) > targets["stone"])
    if dump or missed:
        largest_arrow = max((a for a in answers if a[0] in ARROWS), key=lambda a: len(a[1]))
        largest_stone = max((a for a in answers if a[0] == "enter"), key=lambda a: len(a[1]))
        for label, data in (("menu", first["menu"]), ("first board", board),
                            (f"largest arrow key ({largest_arrow[0]})", largest_arrow[1]),
                            ("largest stone", largest_stone[1])):
            print(f"  -- {label}, {len(data)} bytes: {escaped(data)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--ambiguous-wide", action="store_true",
                        help="answer as a terminal that draws ambiguous characters 2 wide")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--dump", action="store_true", help="print escaped samples of the output")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    keys = long_game_keys()
    games = [play(binary, args.term, keys, args.ambiguous_wide) for _ in range(args.runs)]
    openings = [play(binary, args.term, ["1", "q"], args.ambiguous_wide)
                for _ in range(args.runs)]
    report(args.term, args.ambiguous_wide, games, openings, spawn_cost(args.runs), args.dump)


if __name__ == "__main__":
    main()
