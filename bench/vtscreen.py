"""A small model of an xterm screen: enough of the VT/ECMA-48 control set to follow what
full-screen programs (ncurses, S-Lang, our own writer) send for xterm-256color, so that the
benchmark can tell which cells a key changed. Cells hold a character and the attributes it was
drawn with; the cursor keys' mode (DECCKM) is kept because it decides what a key sends. Erasing
fills with the current background where the terminal type has bce (xterm, the Linux console),
with the default colours otherwise (screen, tmux as their terminfo entries describe them)."""

# DEC special graphics (ESC ( 0) as the characters they show.
DEC_GRAPHICS = dict(zip("`abcdefghijklmnopqrstuvwxyz{|}~",
                        "◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))

DEFAULT_ATTR = (None, None, frozenset())   # foreground, background, flags
SGR_FLAGS = {1: "bold", 2: "dim", 3: "italic", 4: "underline", 5: "blink", 7: "reverse",
             8: "hidden", 9: "strike"}
SGR_FLAG_RESETS = {22: ("bold", "dim"), 23: ("italic",), 24: ("underline",), 25: ("blink",),
                   27: ("reverse",), 28: ("hidden",), 29: ("strike",)}


class VtScreen:
    def __init__(self, rows, cols, bce=True):
        self.rows, self.cols, self.bce = rows, cols, bce
        self.attr = DEFAULT_ATTR
        self.cells = self._blank_screen()
        self.row = self.col = 0
        self.wrap_pending = False
        self.top, self.bottom = 0, rows - 1
        self.saved = (0, 0, DEFAULT_ATTR)
        self.charsets = ["B", "B"]      # G0, G1
        self.shift = 0                  # SO selects G1, SI G0
        self.app_cursor_keys = False
        self.replies = bytearray()      # answers to the program's queries, to be written back
        self._state = self._ground
        self._params = ""
        self._utf8 = bytearray()
        self._utf8_left = 0
        self._last_char = None          # what REP repeats

    # --- what the benchmark reads

    def snapshot(self):
        return [row[:] for row in self.cells]

    def cursor(self):
        """(row, column, whether the cursor waits to wrap) and the attributes set."""
        return (self.row, self.col, self.wrap_pending), self.attr

    def text(self):
        return "\n".join("".join(ch for ch, _ in row).rstrip() for row in self.cells)

    def take_replies(self):
        out = bytes(self.replies)
        self.replies.clear()
        return out

    # --- feeding

    def feed(self, data):
        for byte in data:
            self._state(byte)

    def _ground(self, b):
        if self._utf8_left:
            if 0x80 <= b < 0xC0:
                self._utf8.append(b)
                self._utf8_left -= 1
                if not self._utf8_left:
                    self._put(self._utf8.decode("utf-8", "replace"))
                return
            self._utf8_left = 0
            self._put("\ufffd")
        if b == 0x1B:
            self._state = self._escape
        elif b < 0x20 or b == 0x7F:
            self._control(b)
        elif b < 0x80:
            ch = chr(b)
            if self.charsets[self.shift] == "0":
                ch = DEC_GRAPHICS.get(ch, ch)
            self._put(ch)
        elif 0xC0 <= b < 0xF8:
            self._utf8 = bytearray([b])
            self._utf8_left = 1 if b < 0xE0 else 2 if b < 0xF0 else 3
        else:
            self._put("\ufffd")

    def _control(self, b):
        if b == 0x08:
            self.col = max(0, self.col - 1)
            self.wrap_pending = False
        elif b == 0x09:
            self.col = min(self.cols - 1, (self.col // 8 + 1) * 8)
            self.wrap_pending = False
        elif b in (0x0A, 0x0B, 0x0C):
            self._line_feed()
        elif b == 0x0D:
            self.col = 0
            self.wrap_pending = False
        elif b == 0x0E:
            self.shift = 1
        elif b == 0x0F:
            self.shift = 0

    def _escape(self, b):
        ch = chr(b)
        self._state = self._ground
        if ch == "[":
            self._params = ""
            self._state = self._csi
        elif ch == "]":
            self._state = self._osc
        elif ch in "PX^_":
            self._state = self._string
        elif ch in "()":
            self._designate = 0 if ch == "(" else 1
            self._state = self._charset
        elif ch in "*+-./#%":
            self._state = self._skip_one
        elif ch == "7":
            self.saved = (self.row, self.col, self.attr)
        elif ch == "8":
            self.row, self.col, self.attr = self.saved
            self.wrap_pending = False
        elif ch == "D":
            self._line_feed()
        elif ch == "E":
            self.col = 0
            self._line_feed()
        elif ch == "M":
            self._reverse_index()
        elif ch == "c":
            self.__init__(self.rows, self.cols, self.bce)

    def _charset(self, b):
        self.charsets[self._designate] = chr(b)
        self._state = self._ground

    def _skip_one(self, _b):
        self._state = self._ground

    def _osc(self, b):
        # The Linux console's own: ESC ] R resets the palette, ESC ] P and seven hex digits sets
        # a colour of it; no other terminal has an OSC that starts so.
        if b == ord("R"):
            self._state = self._ground
        elif b == ord("P"):
            self._skip = 7
            self._state = self._skip_palette
        else:
            self._string(b)
            if self._state == self._osc:
                self._state = self._string

    def _skip_palette(self, _b):
        self._skip -= 1
        if not self._skip:
            self._state = self._ground

    def _string(self, b):
        # OSC, DCS, SOS, PM and APC run to BEL or ST (ESC \); their content is not shown.
        if b == 0x07:
            self._state = self._ground
        elif b == 0x1B:
            self._state = self._string_escape

    def _string_escape(self, b):
        self._state = self._ground if b == ord("\\") else self._string

    def _csi(self, b):
        if 0x20 <= b < 0x40:
            self._params += chr(b)
            return
        self._state = self._ground
        if 0x40 <= b < 0x7F:
            self._dispatch(chr(b), self._params)

    # --- CSI sequences

    def _dispatch(self, final, raw):
        private = raw[:1] if raw[:1] in ("?", ">", "<", "=") else ""
        body = raw[len(private):].rstrip(" !\"#$%&'*+-./")
        intermediate = raw[len(private) + len(body):]
        nums = [int(p) if p.isdigit() else None for p in body.replace(":", ";").split(";")] \
            if body else []

        def arg(i, default=1):
            v = nums[i] if i < len(nums) else None
            return default if v is None or v == 0 else v

        if intermediate:
            return                      # DECSTR, DECSCUSR and the like change no cell
        if private == "?":
            if final in "hl":
                for mode in nums:
                    if mode == 1:
                        self.app_cursor_keys = final == "h"
                    elif mode in (47, 1047, 1049) and final == "h":
                        self.cells = self._blank_screen()
            return
        if private:
            if private == ">" and final == "c":
                self.replies += b"\x1b[>41;354;0c"
            return
        if final != "m":
            self.wrap_pending = False    # xterm: a move or an edit cancels a pending wrap
        if final in "Hf":
            self.row = min(arg(0), self.rows) - 1
            self.col = min(arg(1), self.cols) - 1
        elif final == "A":
            self.row = max(self.top if self.row >= self.top else 0, self.row - arg(0))
        elif final in "Be":
            self.row = min(self.bottom if self.row <= self.bottom else self.rows - 1,
                           self.row + arg(0))
        elif final in "Ca":
            self.col = min(self.cols - 1, self.col + arg(0))
        elif final == "D":
            self.col = max(0, self.col - arg(0))
        elif final == "E":
            self.row, self.col = min(self.rows - 1, self.row + arg(0)), 0
        elif final == "F":
            self.row, self.col = max(0, self.row - arg(0)), 0
        elif final in "G`":
            self.col = min(arg(0), self.cols) - 1
        elif final == "d":
            self.row = min(arg(0), self.rows) - 1
        elif final == "J":
            self._erase_display(arg(0, 0))
        elif final == "K":
            self._erase_line(arg(0, 0))
        elif final == "X":
            self._fill(self.row, self.col, min(self.cols, self.col + arg(0)))
        elif final == "@":
            self._insert_chars(arg(0))
        elif final == "P":
            self._delete_chars(arg(0))
        elif final == "L":
            self._insert_lines(arg(0))
        elif final == "M":
            self._delete_lines(arg(0))
        elif final == "S":
            self._scroll_up(self.top, self.bottom, arg(0))
        elif final == "T":
            self._scroll_down(self.top, self.bottom, arg(0))
        elif final == "b":
            if self._last_char is not None:
                for _ in range(arg(0)):
                    self._put(self._last_char)
        elif final == "m":
            self._sgr(nums or [0])
        elif final == "r":
            self.top = arg(0) - 1
            self.bottom = min(arg(1, self.rows), self.rows) - 1
            self.row = self.col = 0
        elif final == "s":
            self.saved = (self.row, self.col, self.attr)
        elif final == "u":
            self.row, self.col, self.attr = self.saved
        elif final == "n" and arg(0, 0) == 6:
            self.replies += b"\x1b[%d;%dR" % (self.row + 1, self.col + 1)
        elif final == "c":
            self.replies += b"\x1b[?62;22c"

    def _sgr(self, nums):
        fg, bg, flags = self.attr
        flags = set(flags)
        i = 0
        while i < len(nums):
            n = nums[i] or 0
            if n == 0:
                fg, bg, flags = None, None, set()
            elif n in SGR_FLAGS:
                flags.add(SGR_FLAGS[n])
            elif n in SGR_FLAG_RESETS:
                flags.difference_update(SGR_FLAG_RESETS[n])
            elif 30 <= n <= 37 or 90 <= n <= 97:
                fg = n - 30 if n < 90 else n - 82
            elif 40 <= n <= 47 or 100 <= n <= 107:
                bg = n - 40 if n < 100 else n - 92
            elif n == 39:
                fg = None
            elif n == 49:
                bg = None
            elif n in (38, 48) and i + 1 < len(nums):
                if nums[i + 1] == 5 and i + 2 < len(nums):
                    colour, i = nums[i + 2], i + 2
                elif nums[i + 1] == 2 and i + 4 < len(nums):
                    colour, i = ("rgb",) + tuple(nums[i + 2:i + 5]), i + 4
                else:
                    colour = None
                if n == 38:
                    fg = colour
                else:
                    bg = colour
            i += 1
        self.attr = (fg, bg, frozenset(flags))

    # --- cells

    def _blank_cell(self):
        # Erasing takes the current background (bce), nothing else of the attributes.
        return (" ", (None, self.attr[1] if self.bce else None, frozenset()))

    def _blank_screen(self):
        return [[(" ", DEFAULT_ATTR)] * self.cols for _ in range(self.rows)]

    def _put(self, ch):
        if self.wrap_pending:
            self.col = 0
            self._line_feed()
        self.cells[self.row][self.col] = (ch, self.attr)
        self._last_char = ch
        if self.col == self.cols - 1:
            self.wrap_pending = True
        else:
            self.col += 1

    def _line_feed(self):
        self.wrap_pending = False
        if self.row == self.bottom:
            self._scroll_up(self.top, self.bottom, 1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _reverse_index(self):
        if self.row == self.top:
            self._scroll_down(self.top, self.bottom, 1)
        elif self.row > 0:
            self.row -= 1

    def _fill(self, row, start, end):
        blank = self._blank_cell()
        for c in range(start, end):
            self.cells[row][c] = blank

    def _erase_line(self, how):
        start, end = {0: (self.col, self.cols), 1: (0, self.col + 1)}.get(how, (0, self.cols))
        self._fill(self.row, start, end)

    def _erase_display(self, how):
        if how == 0:
            self._erase_line(0)
            rows = range(self.row + 1, self.rows)
        elif how == 1:
            self._erase_line(1)
            rows = range(0, self.row)
        else:
            rows = range(self.rows)
        for r in rows:
            self._fill(r, 0, self.cols)

    def _blank_row(self):
        return [self._blank_cell()] * self.cols

    def _scroll_up(self, top, bottom, n):
        for _ in range(min(n, bottom - top + 1)):
            del self.cells[top]
            self.cells.insert(bottom, self._blank_row())

    def _scroll_down(self, top, bottom, n):
        for _ in range(min(n, bottom - top + 1)):
            del self.cells[bottom]
            self.cells.insert(top, self._blank_row())

    def _insert_lines(self, n):
        if self.top <= self.row <= self.bottom:
            self._scroll_down(self.row, self.bottom, n)
            self.col = 0

    def _delete_lines(self, n):
        if self.top <= self.row <= self.bottom:
            self._scroll_up(self.row, self.bottom, n)
            self.col = 0

    def _insert_chars(self, n):
        row = self.cells[self.row]
        n = min(n, self.cols - self.col)
        row[self.col:self.col] = [self._blank_cell()] * n
        del row[self.cols:]

    def _delete_chars(self, n):
        row = self.cells[self.row]
        n = min(n, self.cols - self.col)
        del row[self.col:self.col + n]
        row.extend([self._blank_cell()] * n)
