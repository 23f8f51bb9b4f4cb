#!/usr/bin/env python3
"""Draws Quorel's own pictures and icon into data/.

Everything is drawn from simple shapes here, so the artwork is ours and
can be regenerated: python3 tools/artwork/make_artwork.py [OUTPUT_DIR]
"""
import os
import struct
import sys

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREEN = (0, 160, 0)
RED = (220, 30, 30)
DARK = (40, 44, 52)
KIND_COLOURS = {
    "Dialog": (46, 125, 196),
    "Sequence": (56, 150, 80),
    "Panel": (200, 130, 30),
    "Calendar": (150, 60, 160),
}


class Canvas:
    def __init__(self, width, height, colour=WHITE):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def circle(self, cx, cy, radius, colour):
        for y in range(int(cy - radius), int(cy + radius) + 1):
            for x in range(int(cx - radius), int(cx + radius) + 1):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.put(x, y, colour)

    def triangle_right(self, left, top, size, colour):
        for y in range(size):
            reach = size - abs(2 * y - size + 1) // 2 * 2
            for x in range(max(0, reach * 3 // 4)):
                self.put(left + x, top + y, colour)

    def gradient(self, top_colour, bottom_colour):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            colour = tuple(int(a + (b - a) * t) for a, b in zip(top_colour, bottom_colour))
            for x in range(self.width):
                self.pixels[y][x] = colour


def bmp_bytes(canvas):
    """24-bit bottom-up Windows bitmap."""
    row_size = (canvas.width * 3 + 3) & ~3
    pixel_data = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in canvas.pixels[y]:
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        pixel_data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixel_data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0,
                       len(pixel_data), 2835, 2835, 0, 0)
    return header + info + pixel_data


def ico_bytes(canvas):
    """One 32-bit image with an all-visible mask, as Windows icons hold it."""
    size = canvas.width
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for r, g, b in canvas.pixels[y]:
            alpha = 0 if (r, g, b) == (255, 0, 255) else 255
            xor += bytes((b, g, r, alpha))
    mask_row = ((size + 31) // 32) * 4
    mask = b"\0" * (mask_row * size)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask),
                       0, 0, 0, 0)
    image = info + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def plus_icon(size=32):
    """The sign itself: a plus of lit LEDs with a ring in another colour."""
    canvas = Canvas(size, size, (255, 0, 255))
    pitch = size / 8
    for row in range(8):
        for col in range(8):
            in_plus = 2 <= col <= 5 or 2 <= row <= 5
            if not in_plus:
                continue
            inner = (3 <= col <= 4 and 1 <= row <= 6) or (3 <= row <= 4 and 1 <= col <= 6)
            canvas.rect(int(col * pitch), int(row * pitch), int((col + 1) * pitch),
                        int((row + 1) * pitch), BLACK)
            canvas.circle((col + 0.5) * pitch, (row + 0.5) * pitch, pitch * 0.38,
                          RED if inner else GREEN)
    return canvas


def play_picture(pressed):
    canvas = Canvas(32, 32, DARK if pressed else WHITE)
    canvas.circle(16, 16, 14, GREEN if not pressed else (0, 110, 0))
    canvas.triangle_right(12, 8, 16, WHITE)
    return canvas


def pause_picture(pressed):
    canvas = Canvas(32, 32, DARK if pressed else WHITE)
    canvas.circle(16, 16, 14, RED if not pressed else (150, 20, 20))
    canvas.rect(10, 9, 14, 23, WHITE)
    canvas.rect(18, 9, 22, 23, WHITE)
    return canvas


def kind_glyph(canvas, kind, left, top, colour):
    """A small picture of the kind: lines of text, a chain, bands, a grid."""
    if kind == "Dialog":
        for i in range(4):
            canvas.rect(left, top + i * 7, left + 26 - (i % 2) * 8, top + i * 7 + 4, colour)
    elif kind == "Sequence":
        for i in range(3):
            canvas.rect(left + i * 10, top + 6, left + i * 10 + 7, top + 20, colour)
    elif kind == "Panel":
        for i in range(6):
            canvas.rect(left + i * 5, top + 26 - 4 * (i + 1), left + i * 5 + 4, top + 26, colour)
    else:
        for row in range(3):
            for col in range(4):
                canvas.rect(left + col * 7, top + 4 + row * 7, left + col * 7 + 5,
                            top + 9 + row * 7, colour)


def side_bar(kind, state):
    base = KIND_COLOURS[kind]
    light = tuple(min(255, c + 90) for c in base)
    dark = tuple(max(0, c - 60) for c in base)
    canvas = Canvas(273, 45)
    if state == "Selected":
        canvas.gradient(light, base)
    elif state == "Pressed":
        canvas.gradient(dark, base)
    else:
        canvas.gradient((235, 235, 235), (200, 200, 200))
    kind_glyph(canvas, kind, 12, 8, WHITE if state != "Normal" else base)
    return canvas


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
    os.makedirs(out, exist_ok=True)
    files = {
        "creu2.ico": ico_bytes(plus_icon()),
        "play32.bmp": bmp_bytes(play_picture(False)),
        "play1-32.bmp": bmp_bytes(play_picture(True)),
        "PAUSE1-32.bmp": bmp_bytes(pause_picture(True)),
        "PAUSE-32.bmp": bmp_bytes(pause_picture(False)),
    }
    for kind in KIND_COLOURS:
        for state in ("Selected", "Normal", "Pressed"):
            files[f"{state}{kind}Bar.bmp"] = bmp_bytes(side_bar(kind, state))
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as handle:
            handle.write(data)


if __name__ == "__main__":
    main()
