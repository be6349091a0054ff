"""Where a terminal's cursor stands after what a program writes, to answer the program's cursor
position requests (ESC [ 6 n) as a terminal would: absolute and relative moves, carriage return,
line feed, backspace, tabs, and printed characters by the columns the terminal gives them. A
terminal that draws East Asian "ambiguous" characters ("─", "│", "○", "×"...) two columns wide is
one choice; the usual one draws them one wide. Everything else a program writes is passed over.
"""

import codecs
import unicodedata

_ESC, _CSI_FINAL = "\x1b", range(0x40, 0x7F)


def character_width(char, ambiguous_wide):
    if unicodedata.combining(char) or unicodedata.category(char) in ("Mn", "Me", "Cf"):
        return 0
    kind = unicodedata.east_asian_width(char)
    return 2 if kind in ("W", "F") or (kind == "A" and ambiguous_wide) else 1


class TerminalCursor:
    def __init__(self, columns, rows, ambiguous_wide=False):
        self.columns, self.rows = columns, rows
        self.ambiguous_wide = ambiguous_wide
        self.row, self.column = 1, 1
        self._decoder = codecs.getincrementaldecoder("utf-8")("replace")
        self._state = "text"  # text, escape, csi, osc, charset
        self._parameters = ""

    def feed(self, data):
        """Follows `data`; returns the bytes the terminal answers with."""
        replies = []
        for char in self._decoder.decode(data):
            reply = self._take(char)
            if reply:
                replies.append(reply)
        return "".join(replies).encode()

    def _take(self, char):
        if self._state == "escape":
            self._state = {"[": "csi", "]": "osc", "(": "charset", ")": "charset"}.get(char, "text")
            self._parameters = ""
        elif self._state == "charset":
            self._state = "text"
        elif self._state == "osc":
            if char in ("\x07", _ESC):  # BEL, or the ESC of ESC \
                self._state = "escape" if char == _ESC else "text"
        elif self._state == "csi":
            if ord(char) in _CSI_FINAL:
                self._state = "text"
                return self._control(char, self._parameters)
            self._parameters += char
        elif char == _ESC:
            self._state = "escape"
        else:
            self._print(char)
        return None

    def _numbers(self, parameters, count):
        values = [int(p) if p.isdigit() else 0 for p in parameters.lstrip("?>").split(";")]
        values += [0] * (count - len(values))
        return [v if v > 0 else 1 for v in values[:count]]

    def _control(self, final, parameters):
        if final in "Hf":
            self.row, self.column = self._numbers(parameters, 2)
        elif final == "d":
            self.row = self._numbers(parameters, 1)[0]
        elif final in "G`":
            self.column = self._numbers(parameters, 1)[0]
        elif final in "ABCD":
            step = self._numbers(parameters, 1)[0]
            self.row += {"A": -step, "B": step}.get(final, 0)
            self.column += {"C": step, "D": -step}.get(final, 0)
        elif final == "n" and parameters == "6":
            return f"\x1b[{self.row};{self.column}R"
        self.row = min(max(self.row, 1), self.rows)
        self.column = min(max(self.column, 1), self.columns)
        return None

    def _print(self, char):
        if char == "\r":
            self.column = 1
        elif char == "\n":
            self.row = min(self.row + 1, self.rows)
        elif char == "\b":
            self.column = max(self.column - 1, 1)
        elif char == "\t":
            self.column = min((self.column - 1) // 8 * 8 + 9, self.columns)
        elif char >= " ":
            self.column = min(self.column + character_width(char, self.ambiguous_wide),
                              self.columns)
