"""Reads X11 PCF bitmap fonts (.pcf or .pcf.gz) into plain glyph bitmaps."""

import gzip
import struct

PCF_PROPERTIES = 1
PCF_METRICS = 4
PCF_BITMAPS = 8
PCF_BDF_ENCODINGS = 32
PCF_COMPRESSED_METRICS = 0x100


class Glyph:
    """One glyph: rows of pixels (lists of 0/1) placed against the baseline.

    `left` is the column of the first pixel relative to the pen position,
    `ascent` the number of rows above the baseline, `advance` the pen step.
    """

    def __init__(self, left, ascent, advance, rows):
        self.left = left
        self.ascent = ascent
        self.advance = advance
        self.rows = rows


class PcfFont:
    def __init__(self, path):
        opener = gzip.open if path.endswith(".gz") else open
        with opener(path, "rb") as handle:
            self._data = handle.read()
        if self._data[:4] != b"\x01fcp":
            raise ValueError(f"{path}: not a PCF font")
        (count,) = struct.unpack_from("<i", self._data, 4)
        self._tables = {}
        for index in range(count):
            kind, fmt, size, offset = struct.unpack_from("<iiii", self._data, 8 + 16 * index)
            self._tables[kind] = (fmt, size, offset)
        self.properties = self._read_properties()
        self._metrics = self._read_metrics()
        self._bitmaps = self._read_bitmaps()
        self._encoding = self._read_encoding()

    def _table(self, kind):
        fmt, _size, offset = self._tables[kind]
        (stored_format,) = struct.unpack_from("<i", self._data, offset)
        order = ">" if stored_format & 4 else "<"
        return stored_format, order, offset + 4

    def _read_properties(self):
        fmt, order, pos = self._table(PCF_PROPERTIES)
        (count,) = struct.unpack_from(order + "i", self._data, pos)
        pos += 4
        raw = []
        for _ in range(count):
            name, is_string, value = struct.unpack_from(order + "ibi", self._data, pos)
            raw.append((name, is_string, value))
            pos += 9
        pos += (4 - (count & 3)) & 3
        (string_size,) = struct.unpack_from(order + "i", self._data, pos)
        pos += 4
        strings = self._data[pos : pos + string_size]

        def text_at(offset):
            return strings[offset : strings.index(b"\0", offset)].decode("latin-1")

        return {
            text_at(name): (text_at(value) if is_string else value)
            for name, is_string, value in raw
        }

    def _read_metrics(self):
        fmt, order, pos = self._table(PCF_METRICS)
        metrics = []
        if fmt & PCF_COMPRESSED_METRICS:
            (count,) = struct.unpack_from(order + "h", self._data, pos)
            pos += 2
            for _ in range(count):
                values = [b - 0x80 for b in self._data[pos : pos + 5]]
                metrics.append(tuple(values))
                pos += 5
        else:
            (count,) = struct.unpack_from(order + "i", self._data, pos)
            pos += 4
            for _ in range(count):
                metrics.append(struct.unpack_from(order + "hhhhh", self._data, pos))
                pos += 12
        return metrics

    def _read_bitmaps(self):
        fmt, order, pos = self._table(PCF_BITMAPS)
        (count,) = struct.unpack_from(order + "i", self._data, pos)
        pos += 4
        offsets = struct.unpack_from(order + f"{count}i", self._data, pos)
        pos += 4 * count + 16
        pad = 1 << (fmt & 3)
        msb_bits = bool(fmt & 8)
        glyphs = []
        for index, (lsb, rsb, _width, ascent, descent) in enumerate(self._metrics):
            width = rsb - lsb
            stride = ((width + 7) // 8 + pad - 1) // pad * pad
            start = pos + offsets[index]
            rows = []
            for row in range(ascent + descent):
                line = self._data[start + row * stride : start + (row + 1) * stride]
                pixels = []
                for column in range(width):
                    byte = line[column // 8]
                    bit = 7 - (column % 8) if msb_bits else column % 8
                    pixels.append((byte >> bit) & 1)
                rows.append(pixels)
            glyphs.append(rows)
        return glyphs

    def _read_encoding(self):
        fmt, order, pos = self._table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, default = struct.unpack_from(order + "hhhhh", self._data, pos)
        pos += 10
        span = max2 - min2 + 1
        count = span * (max1 - min1 + 1)
        indexes = struct.unpack_from(order + f"{count}H", self._data, pos)
        encoding = {}
        for slot, index in enumerate(indexes):
            if index != 0xFFFF:
                encoding[((slot // span) + min1) * 256 + (slot % span) + min2] = index
        return encoding

    def glyph(self, code):
        """The glyph of a character code of the font's encoding, or None."""
        index = self._encoding.get(code)
        if index is None:
            return None
        lsb, _rsb, width, ascent, _descent = self._metrics[index]
        return Glyph(lsb, ascent, width, self._bitmaps[index])
