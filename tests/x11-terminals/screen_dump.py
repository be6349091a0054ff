"""The screen as xterm itself keeps it, read from its print-immediate dump, checked against the
game's screen map.

In the dump every line is a screen row, and the right half of a wide character is a placeholder
(U+FFFF), so that a character's index in its line is its column. Small grid (R, C) has its top-left
corner at column 16 C, row 8 R; its frame glyphs stand at its columns 0, 4, 8 and 12 (the line
pieces between them at 2, 6 and 10) on its rows 0, 2, 4 and 6, the vertical lines at the same
columns on rows 1, 3 and 5, and the glyph of cell (r, c) at column 4 c + 2 of row 2 r + 1. Every
glyph takes two columns: its second is the placeholder of a wide glyph, or what the game draws
after a narrow one (a line piece after the left end, a joint or a line piece, else a blank).
"""

WIDE_RIGHT_HALF = "\uffff"
FRAME_ROWS = {0: "┌┬┐", 2: "├┼┤", 4: "├┼┤", 6: "└┴┘"}
STONES = {0: "\u3000", 1: "○", 2: "×"}


def read_dump(path):
    with open(path, encoding="utf-8", errors="replace") as dump:
        return dump.read().split("\n")[:-1]


def _at(lines, row, column):
    line = lines[row] if row < len(lines) else ""
    return line[column] if column < len(line) else " "


def _second_column_faults(lines, row, column, after_narrow):
    second = _at(lines, row, column + 1)
    if second in (WIDE_RIGHT_HALF, after_narrow):
        return []
    return ["row %d column %d: %r after the glyph" % (row, column + 1, second)]


def board_faults(lines, board=None):
    """Where the nine grids' frames, and the stones of `board` (board[R][C][r][c] as the save file
    holds it; None: not checked), stand off the screen map."""
    faults = []
    for grid_row in range(3):
        for grid_column in range(3):
            top, left = 8 * grid_row, 16 * grid_column
            for offset, (start, joint, end) in FRAME_ROWS.items():
                row = top + offset
                expected = [start, "─", joint, "─", joint, "─", end]
                for index, glyph in enumerate(expected):
                    column = left + 2 * index
                    found = _at(lines, row, column)
                    if found != glyph:
                        faults.append("row %d column %d: %r, not %r" % (row, column, found, glyph))
                    faults += _second_column_faults(lines, row, column,
                                                    " " if glyph == end else "─")
            for cell_row in range(3):
                row = top + 2 * cell_row + 1
                for index in range(4):
                    column = left + 4 * index
                    if _at(lines, row, column) != "│":
                        faults.append("row %d column %d: %r, not '│'"
                                      % (row, column, _at(lines, row, column)))
                    faults += _second_column_faults(lines, row, column, " ")
                if board is None:
                    continue
                for cell_column in range(3):
                    column = left + 4 * cell_column + 2
                    stone = STONES[board[grid_row][grid_column][cell_row][cell_column]]
                    found = _at(lines, row, column)
                    # An empty cell may come out as the ideographic space or as two blanks.
                    if found != stone and not (stone == "\u3000" and found == " "):
                        faults.append("row %d column %d: %r, not %r" % (row, column, found, stone))
                    faults += _second_column_faults(lines, row, column, " ")
    return faults


def board_from_save(text):
    """board[R][C][r][c] from the save file's second line."""
    values = [int(value) for value in text.split()[6:87]]
    return [[[[values[27 * R + 9 * C + 3 * r + c] for c in range(3)] for r in range(3)]
             for C in range(3)] for R in range(3)]


def shifted_row(lines, row):
    """The dump with one row moved a column left, as a terminal that misdraws a glyph shows it."""
    moved = list(lines)
    moved[row] = moved[row][1:]
    return moved
