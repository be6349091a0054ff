#!/usr/bin/env python3
"""A stand-in for a shell inside a terminal window: it looks at the terminal, runs the game, and
looks again, so that whatever the game leaves behind shows as a difference.

Before and after the game it asks the terminal for its modes (DECRQM, where the terminal answers)
and the cursor's place (a cursor position report), and reads the bytes that a few keys send (typed
by the driver meanwhile): the cursor and keypad keys show whether the terminal's key modes came
back, and a paste shows whether pastes came back unmarked. It compares the terminal's settings
(termios) before and after, and at the end prints a prompt and waits, as a shell would, until the
window closes.

The driver follows along through the file `state` in the run directory (one word, replaced whole),
finds this process's pid in `shell.pid`, and reads `result.json` once the state is `prompt`.

Usage: window_shell.py RUN_DIR GAME LOCALE   (the terminal's encoding is the locale's)
"""

import json
import os
import select
import subprocess
import sys
import termios
import time
import tty

# Private modes a full-screen program may change: cursor keys, cursor shown, keypad, the mouse,
# focus reports, the alternate screen, the wheel on it, bracketed pastes.
MODES = (1, 25, 66, 1000, 1002, 1003, 1004, 1006, 1007, 1049, 2004)
# What the driver types last in each look at the keys.
KEYS_END = b"."
# The board's glyphs and some of the game's characters go out before the game: a terminal that
# looks for fonts the first time it draws a character (urxvt: most of a second) does so here,
# outside the game's time to its menu.
BANNER = "before the game: ─│┌┐└┘├┤┬┴┼○× 读取存档新游戏保存退出"
PROMPT = "quelmora-window$ "
ANSWER_PATIENCE = 3.0
KEYS_PATIENCE = 10.0


def set_state(run_dir, state):
    path = os.path.join(run_dir, "state")
    with open(path + ".new", "w") as out:
        out.write(state)
    os.replace(path + ".new", path)


def read_until(end, patience):
    """Bytes from the terminal up to and including `end`, or all that came within `patience`."""
    data = b""
    deadline = time.monotonic() + patience
    while not data.endswith(end):
        left = deadline - time.monotonic()
        if left <= 0:
            break
        ready, _, _ = select.select([0], [], [], left)
        if ready:
            data += os.read(0, 256)
    return data


def look(run_dir, when):
    """The terminal's answers about its modes and cursor, and the bytes of the driver's keys."""
    settings = termios.tcgetattr(0)
    tty.setraw(0)
    try:
        questions = "".join("\033[?%d$p" % mode for mode in MODES) + "\033[6n"
        os.write(1, questions.encode())
        # Every terminal answers the cursor position request, and answers in order: its answer
        # ends the others.
        answers = read_until(b"R", ANSWER_PATIENCE)
        set_state(run_dir, "keys-" + when)
        keys = read_until(KEYS_END, KEYS_PATIENCE)
    finally:
        termios.tcsetattr(0, termios.TCSANOW, settings)
    return {"answers": answers.decode("latin-1"), "keys": keys.decode("latin-1")}


def main():
    run_dir, game, locale = sys.argv[1:4]
    with open(os.path.join(run_dir, "shell.pid"), "w") as out:
        out.write(str(os.getpid()))
    encoding = "gbk" if locale.lower().endswith("gbk") else "utf-8"
    os.write(1, (BANNER + "\r\n").encode(encoding))
    before = look(run_dir, "before")
    settings = termios.tcgetattr(0)

    environment = dict(os.environ, LC_ALL=locale, LANG=locale)
    started = time.monotonic()
    process = subprocess.Popen([game], cwd=os.path.join(run_dir, "play"), env=environment)
    with open(os.path.join(run_dir, "game.json"), "w") as out:
        json.dump({"pid": process.pid, "started": started}, out)
    set_state(run_dir, "game")
    status = process.wait()

    settings_kept = termios.tcgetattr(0) == settings
    after = look(run_dir, "after")
    result = {"status": status, "settings_kept": settings_kept, "before": before, "after": after}
    with open(os.path.join(run_dir, "result.json"), "w") as out:
        json.dump(result, out)
    os.write(1, PROMPT.encode())
    set_state(run_dir, "prompt")
    # As a shell at its prompt: here until the window closes and the terminal hangs up.
    while os.read(0, 256):
        pass


if __name__ == "__main__":
    main()
