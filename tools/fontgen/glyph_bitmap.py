"""A glyph as rows of pixels placed against a baseline, and the edits that
reshape it: trimming, dropping or repeating rows and columns, slanting."""


class Bitmap:
    """`rows[0]` is the top row; `y_top` is its height above the baseline
    (0 is the baseline row itself, negative rows lie below it)."""

    def __init__(self, rows, y_top):
        self.rows = [list(row) for row in rows]
        self.y_top = y_top
        self.trim()

    @classmethod
    def blank(cls):
        return cls([], 0)

    def copy(self):
        return Bitmap(self.rows, self.y_top)

    # -- shape --------------------------------------------------------------
    def width(self):
        return max((len(row) for row in self.rows), default=0)

    def is_blank(self):
        return not self.rows

    def lit_row_count(self):
        return sum(1 for row in self.rows if any(row))

    def y_of(self, index):
        return self.y_top - index

    def index_of(self, y):
        return self.y_top - y

    def trim(self):
        """Drops blank rows at top and bottom and blank columns at both sides,
        so the first lit column is column 0."""
        while self.rows and not any(self.rows[0]):
            self.rows.pop(0)
            self.y_top -= 1
        while self.rows and not any(self.rows[-1]):
            self.rows.pop()
        if not self.rows:
            self.y_top = 0
            return
        width = max(len(row) for row in self.rows)
        self.rows = [row + [0] * (width - len(row)) for row in self.rows]
        lit = [j for j in range(width) if any(row[j] for row in self.rows)]
        first, last = lit[0], lit[-1]
        self.rows = [row[first : last + 1] for row in self.rows]

    def columns(self):
        width = self.width()
        return [[row[j] for row in self.rows] for j in range(width)]

    def set_columns(self, columns):
        height = len(self.rows)
        self.rows = [[column[i] for column in columns] for i in range(height)]
        self.trim()

    # -- rows ---------------------------------------------------------------
    def _row_cost(self, index):
        """How much the picture changes when the row goes: 0 for a row equal
        to a neighbour, so gaps between parts (the dot of an i) survive."""
        row = self.rows[index]
        costs = []
        for other in (index - 1, index + 1):
            if 0 <= other < len(self.rows):
                costs.append(sum(a != b for a, b in zip(row, self.rows[other])))
        return min(costs, default=sum(row)) * 2 + 1

    def drop_row_in_band(self, y_low, y_high, lit_only=False, blank_first=False):
        """Removes the cheapest row whose height lies in [y_low, y_high] and
        closes the hole from the side away from the baseline. A glyph lying
        wholly beyond the band moves one row toward the baseline. With
        blank_first a blank row goes before any lit one (an accent then
        touches its letter rather than vanishing)."""
        above = y_low > 0 or (y_low >= 0 and y_high > 0)
        candidates = [
            i
            for i in range(len(self.rows))
            if y_low <= self.y_of(i) <= y_high and (any(self.rows[i]) or not lit_only)
        ]
        if len(self.rows) == 1 and candidates and not lit_only:
            candidates = []  # a one-row glyph (a rule) moves rather than vanishes
        if not candidates:
            if self.rows and above and self.y_of(len(self.rows) - 1) >= y_low:
                self.y_top -= 1
            elif self.rows and not above and self.y_top <= y_high:
                self.y_top += 1
            return False
        middle = (candidates[0] + candidates[-1]) / 2

        def order(i):
            lit = any(self.rows[i]) if blank_first else False
            return (lit, self._row_cost(i), abs(i - middle))

        victim = min(candidates, key=order)
        del self.rows[victim]
        if above:
            self.y_top -= 1
        # Below the baseline the rows under the victim simply move up.
        self.trim()
        return True

    def repeat_row_in_band(self, y_low, y_high):
        """Repeats the cheapest row in the band, growing away from the baseline."""
        candidates = [i for i in range(len(self.rows)) if y_low <= self.y_of(i) <= y_high]
        if not candidates:
            if self.rows and y_low > 0 and self.y_of(len(self.rows) - 1) > y_high:
                self.y_top += 1
            return
        victim = min(candidates, key=lambda i: (self._row_cost(i), abs(i - candidates[len(candidates) // 2])))
        self.rows.insert(victim, list(self.rows[victim]))
        if y_low > 0:
            self.y_top += 1

    # -- columns ------------------------------------------------------------
    def narrow_by_one(self):
        """Merges the two neighbouring columns that differ least."""
        columns = self.columns()
        if len(columns) < 2:
            return
        middle = (len(columns) - 2) / 2

        def cost(j):
            return (sum(a != b for a, b in zip(columns[j], columns[j + 1])), abs(j - middle))

        j = min(range(len(columns) - 1), key=cost)
        merged = [a | b for a, b in zip(columns[j], columns[j + 1])]
        self.set_columns(columns[:j] + [merged] + columns[j + 2 :])

    def widen_by_one(self):
        """Repeats the inner column with the fewest lit pixels (a crossbar, a
        gap), so stems and bowls keep their weight."""
        columns = self.columns()
        if not columns:
            return
        inner = list(range(1, len(columns) - 1)) or [len(columns) - 1]
        middle = (len(columns) - 1) / 2
        j = min(inner, key=lambda k: (sum(columns[k]), abs(k - middle)))
        self.set_columns(columns[: j + 1] + [list(columns[j])] + columns[j + 1 :])

    def fit_width(self, width):
        while self.width() > width:
            self.narrow_by_one()
        while 0 < self.width() < width:
            self.widen_by_one()

    # -- whole glyph --------------------------------------------------------
    def embolden(self):
        """Doubles every stroke one column to the right."""
        self.rows = [[a | b for a, b in zip(row + [0], [0] + row)] for row in self.rows]
        self.trim()

    def slant(self, shift_of_y):
        """Moves each row right by shift_of_y(y) columns (an italic slant)."""
        shifts = [shift_of_y(self.y_of(i)) for i in range(len(self.rows))]
        if not shifts:
            return
        base = min(shifts)
        width = self.width() + max(shifts) - base
        new_rows = []
        for row, shift in zip(self.rows, shifts):
            offset = shift - base
            new_rows.append(([0] * offset + row + [0] * width)[:width])
        self.rows = new_rows
        self.trim()

    def words(self, baseline_row):
        """The 16 stored rows: row r holds the pixels at height baseline_row - r,
        bit 15 the leftmost column."""
        result = [0] * 16
        for i, row in enumerate(self.rows):
            r = baseline_row - self.y_of(i)
            if not 0 <= r < 16:
                raise ValueError(f"row {r} outside the cell")
            if len(row) > 16:
                raise ValueError("glyph wider than 16 columns")
            word = 0
            for j, pixel in enumerate(row):
                if pixel:
                    word |= 0x8000 >> j
            result[r] = word
        return result
