"""What each of the sixteen LED fonts is made from and the metrics it must
keep. Heights in `drop_rows` bands count rows above the baseline (0 is the
baseline row, negative rows are descenders)."""

X11 = "/usr/share/fonts/X11"


def source(folder, name):
    return f"{X11}/{folder}/{name}.pcf.gz"


# Upright faces: a source font, rows to drop per band, widths to give some
# glyphs before emboldening (room for their counters), optional emboldening.
COURIER = dict(source=source("75dpi", "courR12"), drop_rows=[(-3, -1)])
COURIER_100 = dict(source=source("100dpi", "courR12"), drop_rows=[])
COURIER_BOLD_100 = dict(source=source("100dpi", "courB12"), drop_rows=[])
SANS_SMALL = dict(source=source("100dpi", "helvR10"), drop_rows=[(1, 6)])
SANS_SMALL_BOLD = dict(source=source("100dpi", "helvB10"), drop_rows=[(1, 6)])
SANS_SMALL_OBLIQUE = dict(source=source("100dpi", "helvO10"), drop_rows=[(1, 6)])
SANS_SMALL_BOLD_OBLIQUE = dict(source=source("100dpi", "helvBO10"), drop_rows=[(1, 6)])
SANS_LARGE_OBLIQUE = dict(source=source("100dpi", "helvO12"), drop_rows=[])
SANS_LARGE_BOLD_OBLIQUE = dict(source=source("100dpi", "helvBO12"), drop_rows=[])
SANS_LARGE = dict(source=source("100dpi", "helvR12"), drop_rows=[])
SANS_LARGE_BOLD = dict(source=source("100dpi", "helvB12"), drop_rows=[])
TERMINAL = dict(source=source("misc", "6x13"), drop_rows=[])
BLOCK = dict(
    source=source("misc", "7x13"), drop_rows=[(1, 6)], widen_first={"m": 8, "w": 8}, embolden=True
)
SLAB = dict(source=source("100dpi", "ncenR12"), drop_rows=[])
SLAB_BOLD = dict(source=source("100dpi", "ncenB12"), drop_rows=[])


def font(number, name, face, baseline, cap, widths, widest, height, slant=0, blanks=()):
    return dict(
        number=number,
        name=name,
        face=face,
        baseline=baseline,  # cell row of the baseline (last row of H)
        cap=cap,  # rows of capital H
        widths=widths,  # exact widths of H, i and W
        widest=widest,
        height=height,
        slant=slant,  # columns the cap height leans to the right
        blanks=(0xA0,) + tuple(blanks),
    )


def hiw(h, i, w):
    return {"H": h, "i": i, "W": w}


FONTS = [
    font(0, "Courier", COURIER, 11, 8, hiw(7, 5, 7), 7, 11),
    font(1, "Courier Bold", COURIER_BOLD_100, 12, 10, hiw(10, 6, 10), 10, 13),
    font(2, "Courier Italic", COURIER_100, 12, 10, hiw(14, 8, 12), 14, 13, slant=4),
    font(3, "Courier Italic Bold", COURIER_BOLD_100, 12, 10, hiw(15, 9, 13), 15, 13, slant=4),
    font(4, "Sans Serif 7", SANS_SMALL, 12, 10, hiw(8, 1, 13), 13, 13),
    font(5, "Sans Serif 7 Bold", SANS_SMALL_BOLD, 12, 10, hiw(9, 2, 14), 14, 13),
    font(6, "Sans Serif 7 Italic", SANS_SMALL_OBLIQUE, 12, 10, hiw(13, 6, 14), 16, 13),
    font(7, "Sans Serif 7 Italic Bold", SANS_SMALL_BOLD_OBLIQUE, 12, 10, hiw(14, 7, 15), 16, 13),
    font(8, "Sans Serif 14", SANS_LARGE, 12, 12, hiw(8, 1, 15), 15, 16, blanks=[0xAF]),
    font(9, "Sans Serif 14 Bold", SANS_LARGE_BOLD, 12, 12, hiw(9, 2, 15), 15, 16, blanks=[0xAF]),
    font(10, "Sans Serif 14 Italic", SANS_LARGE_OBLIQUE, 12, 12, hiw(13, 6, 14), 16, 16, blanks=[0xAF]),
    font(11, "Sans Serif 14 Italic Bold", SANS_LARGE_BOLD_OBLIQUE, 12, 12, hiw(14, 7, 15), 16, 16, blanks=[0xAF]),
    font(12, "Terminal", TERMINAL, 9, 9, hiw(4, 3, 4), 5, 12, blanks=[0xFF]),
    font(13, "Block Out", BLOCK, 8, 8, hiw(8, 6, 8), 9, 10),
    font(14, "Rock Well", SLAB, 11, 12, hiw(11, 4, 15), 16, 16, blanks=[0xAF]),
    font(15, "Rock Well Bold", SLAB_BOLD, 11, 12, hiw(11, 5, 16), 16, 16, blanks=[0xAF]),
]

# Upright widths that italic variants start from, so that the slant alone
# gives the italic H and i (an italic H is the upright H plus the slant).
UPRIGHT_WIDTHS = {
    6: hiw(8, 1, 9),
    7: hiw(9, 2, 10),
    10: hiw(8, 1, 9),
    11: hiw(9, 2, 10),
    3: hiw(10, 6, 9),
}

# Glyphs drawn here because the source cannot be squeezed to the font's
# width legibly: rows from the top of the capitals down to the baseline.
OVERRIDES = {
    12: {"W": ["#..#"] * 5 + ["####"] * 2 + ["#..#"] * 2},
}
