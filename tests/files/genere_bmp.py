#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a corpus of odd BMP files, valid and damaged, and the table of what
reading each one must give.

    genere_bmp.py DOSSIER

Every file is built here byte by byte from a small picture whose pixels are
known, so the table says pixel for pixel what the reader must draw, or that
it must refuse the file. The table, DOSSIER/attendus.txt, has one line per
file, fields separated by tabs:

    nom  erreur
    nom  largeur  hauteur  qt  pixels

pixels: the rows top to bottom, "/" between rows, each pixel as RRGGBB.
qt: 1 when Qt's own reader is expected to agree pixel for pixel (the plain
layouts), 0 otherwise.

DOSSIER/autres/ holds a few PNG and GIF files, whole and cut short, for the
readers of other formats.
"""

import os
import struct
import sys
import zlib

BLACK = (0, 0, 0)


# --- pictures ----------------------------------------------------------------

def palette(n, seed=0):
    """n distinct colours as (r, g, b)."""
    return [((37 * i + 11 + seed) % 256, (91 * i + 50 + seed) % 256, (173 * i + 7 + seed) % 256) for i in range(n)]


def indices(w, h, n):
    """An index picture whose neighbours differ, rows top to bottom."""
    return [[(x * 3 + y * 5 + x * y) % n for x in range(w)] for y in range(h)]


def rgb_picture(w, h):
    return [[((x * 40 + y * 7) % 256, (y * 50 + x * 3 + 1) % 256, (x * 13 + y * 29 + 2) % 256)
             for x in range(w)] for y in range(h)]


def through(pal, idx):
    return [[pal[i] if i < len(pal) else BLACK for i in row] for row in idx]


# --- encoding ----------------------------------------------------------------

def file_header(size, offset):
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset)


def info_header(w, h, bits, compression=0, size_image=0, colours=0, header_size=40, masks=None, planes=1):
    """A Windows info header of 40, 52, 56, 108 or 124 bytes (masks from 52 on)."""
    data = struct.pack("<IiiHHIIiiII", header_size, w, h, planes, bits, compression, size_image,
                       2835, 2835, colours, 0)
    if header_size > 40:
        r, g, b, a = (list(masks or (0, 0, 0)) + [0])[:4]
        data += struct.pack("<III", r, g, b)
        if header_size > 52:
            data += struct.pack("<I", a)
        data += b"\0" * (header_size - len(data))
        if header_size >= 108:
            data = data[:56] + b"sRGB"[::-1] + data[60:]   # LCS_sRGB colour space
    return data


def core_header(w, h, bits):
    return struct.pack("<IHHHH", 12, w, h, 1, bits)


def os2v2_header(w, h, bits, compression=0, colours=0, header_size=64):
    data = struct.pack("<IiiHHIIiiII", header_size, w, h, 1, bits, compression, 0, 0, 0, colours, 0)
    return (data + b"\0" * 24)[:header_size]


def palette_bytes(pal, entry=4):
    return b"".join(bytes((b, g, r) + ((0,) if entry == 4 else ())) for r, g, b in pal)


def pack_rows(rows, bits, top_down=False, pixel=None):
    """Rows top to bottom as stored: bottom-up unless top_down, padded to 4 bytes."""
    out = []
    for row in (rows if top_down else rows[::-1]):
        if bits in (1, 4, 8):
            acc = 0
            nbits = 0
            data = bytearray()
            for v in row:
                acc = (acc << bits) | v
                nbits += bits
                if nbits == 8:
                    data.append(acc)
                    acc = nbits = 0
            if nbits:
                data.append(acc << (8 - nbits))
        else:
            data = b"".join(pixel(v) for v in row)
        data = bytes(data) + b"\0" * (-len(data) % 4)
        out.append(data)
    return b"".join(out)


def bgr(p):
    return bytes((p[2], p[1], p[0]))


def bmp(header, pal=b"", pixels=b"", extra=b"", gap=b""):
    offset = 14 + len(header) + len(extra) + len(pal) + len(gap)
    return file_header(offset + len(pixels), offset) + header + extra + pal + gap + pixels


def expand(v, bits):
    """An n-bit channel brought to 8 bits with rounding."""
    return 0 if bits == 0 else (v * 255 + ((1 << bits) - 1) // 2) // ((1 << bits) - 1)


def stored(c, width):
    """An 8-bit channel as a channel of width bits stores it."""
    return c >> (8 - width) if width <= 8 else (c << (width - 8) | c >> (16 - width)) & ((1 << width) - 1)


def reduce(rows, masks):
    """The picture as it reads back after storing it through these masks."""
    widths = [bin(m).count("1") for m in masks]
    return [[tuple(expand(stored(c, n), n) for c, n in zip(p, widths)) for p in row] for row in rows]


def pack_fields(rows, masks, bits, top_down=False):
    def pixel(p):
        v = 0
        for c, m in zip(p, masks):
            if m:
                shift = (m & -m).bit_length() - 1
                v |= stored(c, bin(m).count("1")) << shift
        return struct.pack("<H" if bits == 16 else "<I", v)
    return pack_rows(rows, bits, top_down, pixel)


# --- RLE ---------------------------------------------------------------------

class Rle:
    """Builds an RLE stream and, beside it, the picture it must give."""

    def __init__(self, w, h, pal, four=False):
        self.w, self.h, self.pal, self.four = w, h, pal, four
        self.data = bytearray()
        self.x = self.y = 0            # y from the bottom
        self.picture = [[BLACK] * w for _ in range(h)]

    def _put(self, values):
        for v in values:
            if self.y < self.h and self.x < self.w:
                self.picture[self.h - 1 - self.y][self.x] = self.pal[v] if v < len(self.pal) else BLACK
            self.x += 1

    def run(self, n, value, second=None):
        """n pixels of value (RLE4: alternating value and second)."""
        self.data += bytes((n, value if not self.four else (value << 4 | (value if second is None else second))))
        if self.four:
            a, b = value, value if second is None else second
            self._put([a if i % 2 == 0 else b for i in range(n)])
        else:
            self._put([value] * n)

    def literal(self, values):
        n = len(values)
        if self.four:
            packed = bytearray()
            for i in range(0, n, 2):
                packed.append(values[i] << 4 | (values[i + 1] if i + 1 < n else 0))
        else:
            packed = bytearray(values)
        if len(packed) % 2:
            packed.append(0)
        self.data += bytes((0, n)) + packed
        self._put(values)

    def eol(self):
        self.data += b"\0\0"
        self.x = 0
        self.y += 1

    def delta(self, dx, dy):
        self.data += bytes((0, 2, dx, dy))
        self.x += dx
        self.y += dy

    def eob(self):
        self.data += b"\0\x01"

    def file(self, size_image=None, header_size=40):
        pal_data = palette_bytes(self.pal)
        header = info_header(self.w, self.h, 4 if self.four else 8, 2 if self.four else 1,
                             len(self.data) if size_image is None else size_image, len(self.pal), header_size)
        return bmp(header, pal_data, bytes(self.data))


# --- the corpus --------------------------------------------------------------

def cases():
    """(name, bytes, expected picture or None for an error, Qt agrees)."""
    out = []

    def ok(name, data, picture, qt=True):
        out.append((name, data, picture, qt))

    def bad(name, data):
        out.append((name, data, None, False))

    # Palette pictures, every depth, both row orders.
    for bits, w, h in ((1, 9, 3), (4, 5, 3), (8, 7, 4)):
        pal = palette(1 << bits, bits)
        idx = indices(w, h, 1 << bits)
        for top_down in (False, True):
            order = "haut-bas" if top_down else "bas-haut"
            ok("pal%d-%s.bmp" % (bits, order),
               bmp(info_header(w, -h if top_down else h, bits), palette_bytes(pal), pack_rows(idx, bits, top_down)),
               through(pal, idx))
    # A palette shorter than the depth allows; an index past it is black.
    pal = palette(6, 3)
    idx = indices(5, 3, 16)
    ok("pal4-courte.bmp", bmp(info_header(5, 3, 4, colours=6), palette_bytes(pal), pack_rows(idx, 4)),
       through(pal, idx), qt=False)
    pal = palette(256, 4)
    idx = indices(7, 4, 256)
    # The header announces 256 colours but the pixels start after 40 of them.
    ok("pal8-coupee-par-decalage.bmp",
       bmp(info_header(7, 4, 8, colours=256), palette_bytes(pal[:40]), pack_rows(idx, 8)),
       through(pal[:40], idx), qt=False)
    # Pixels some way after the palette.
    pal = palette(16, 9)
    idx = indices(6, 2, 16)
    ok("pal4-trou-avant-pixels.bmp",
       bmp(info_header(6, 2, 4), palette_bytes(pal), pack_rows(idx, 4), gap=b"\xAA" * 26), through(pal, idx))

    # Direct colours.
    pic = rgb_picture(5, 3)
    for top_down in (False, True):
        order = "haut-bas" if top_down else "bas-haut"
        ok("rgb24-%s.bmp" % order, bmp(info_header(5, -3 if top_down else 3, 24), b"", pack_rows(pic, 24, top_down, bgr)), pic)
        ok("rgb32-%s.bmp" % order,
           bmp(info_header(5, -3 if top_down else 3, 32), b"",
               pack_rows(pic, 32, top_down, lambda p: bgr(p) + b"\x7F")), pic)
    pic = rgb_picture(3, 4)
    ok("rgb16-555.bmp", bmp(info_header(3, 4, 16), b"", pack_fields(pic, (0x7C00, 0x3E0, 0x1F), 16)),
       reduce(pic, (0x7C00, 0x3E0, 0x1F)), qt=False)
    masks = (0xF800, 0x7E0, 0x1F)
    ok("champs16-565.bmp",
       bmp(info_header(3, 4, 16, 3), b"", pack_fields(pic, masks, 16), extra=struct.pack("<III", *masks)),
       reduce(pic, (0xF800, 0x7E0, 0x1F)), qt=False)
    masks = (0xF00, 0xF0, 0xF)
    ok("champs16-444-v4.bmp",
       bmp(info_header(3, -4, 16, 3, header_size=108, masks=masks), b"", pack_fields(pic, masks, 16, True)),
       reduce(pic, masks), qt=False)
    masks = (0xFF, 0xFF00, 0xFF0000)   # red in the low byte
    ok("champs32-rvb-inverse.bmp",
       bmp(info_header(3, 4, 32, 3), b"", pack_fields(pic, masks, 32), extra=struct.pack("<III", *masks)), pic)
    masks = (0x3FF00000, 0xFFC00, 0x3FF)
    ok("champs32-10-bits.bmp",
       bmp(info_header(3, 4, 32, 3, header_size=56, masks=masks), b"", pack_fields(pic, masks, 32)),
       reduce(pic, masks), qt=False)
    masks = (0xFF0000, 0xFF00, 0xFF, 0xFF000000)
    ok("champs32-alpha-v5.bmp",
       bmp(info_header(3, 4, 32, 3, header_size=124, masks=masks), b"",
           pack_rows(pic, 32, False, lambda p: bgr(p) + b"\x00")), pic, qt=False)
    ok("champs32-alphabitfields.bmp",
       bmp(info_header(3, 4, 32, 6), b"", pack_fields(pic, masks[:3], 32), extra=struct.pack("<IIII", *masks)),
       pic, qt=False)
    ok("champs16-565-v2.bmp",
       bmp(info_header(3, 4, 16, 3, header_size=52, masks=(0xF800, 0x7E0, 0x1F)), b"",
           pack_fields(pic, (0xF800, 0x7E0, 0x1F), 16)), reduce(pic, (0xF800, 0x7E0, 0x1F)), qt=False)
    pic = rgb_picture(6, 5)
    for size in (108, 124):
        ok("rgb24-v%d.bmp" % (4 if size == 108 else 5), bmp(info_header(6, 5, 24, header_size=size), b"", pack_rows(pic, 24, False, bgr)), pic)
    # A V4 header's masks count only with bit fields.
    ok("rgb32-v4-masques-ignores.bmp",
       bmp(info_header(6, 5, 32, 0, header_size=108, masks=(0xFF, 0xFF00, 0xFF0000)), b"",
           pack_rows(pic, 32, False, lambda p: bgr(p) + b"\0")), pic, qt=False)

    # OS/2 headers.
    for bits, w, h in ((1, 10, 2), (4, 3, 3), (8, 4, 2)):
        pal = palette(1 << bits, 20 + bits)
        idx = indices(w, h, 1 << bits)
        ok("os2-pal%d.bmp" % bits, bmp(core_header(w, h, bits), palette_bytes(pal, 3), pack_rows(idx, bits)),
           through(pal, idx))
    pic = rgb_picture(4, 3)
    ok("os2-rgb24.bmp", bmp(core_header(4, 3, 24), b"", pack_rows(pic, 24, False, bgr)), pic)
    pal = palette(256, 30)
    idx = indices(5, 3, 256)
    ok("os2v2-pal8.bmp", bmp(os2v2_header(5, 3, 8), palette_bytes(pal), pack_rows(idx, 8)), through(pal, idx), qt=False)
    ok("os2v2-court-pal8.bmp", bmp(os2v2_header(5, 3, 8, header_size=16), palette_bytes(pal), pack_rows(idx, 8)),
       through(pal, idx), qt=False)

    # RLE8 and RLE4.
    pal = palette(256, 40)
    r = Rle(8, 4, pal)
    r.run(3, 10); r.literal([1, 2, 3, 4, 5]); r.eol()
    r.literal([7, 8, 9]); r.run(5, 200); r.eol()
    r.run(8, 99); r.eol()
    r.literal([11, 12, 13, 14, 15, 16, 17, 18]); r.eol()
    r.eob()
    ok("rle8.bmp", r.file(), r.picture)
    ok("rle8-sans-taille.bmp", r.file(size_image=0), r.picture)
    r = Rle(8, 4, pal)
    r.run(2, 5); r.delta(3, 1); r.run(2, 6); r.eol()          # skips the end of row 0, the start of row 1
    r.literal([20, 21, 22]); r.eob()                            # rows 3 and the rest of row 2 never written
    ok("rle8-sauts.bmp", r.file(), r.picture, qt=False)
    r = Rle(8, 3, pal)
    r.run(8, 3); r.eol(); r.run(8, 4); r.eol(); r.run(8, 5); r.eol(); r.eol(); r.eob()   # EOL past the top row
    ok("rle8-fin-de-ligne-en-trop.bmp", r.file(), r.picture, qt=False)
    pal16 = palette(16, 50)
    r = Rle(7, 3, pal16, four=True)
    r.run(5, 1, 2); r.run(2, 3); r.eol()
    r.literal([4, 5, 6, 7, 8]); r.run(2, 9, 10); r.eol()
    r.literal([11, 12, 13, 14, 15, 0, 1]); r.eol()
    r.eob()
    ok("rle4.bmp", r.file(), r.picture)
    r = Rle(7, 3, pal16, four=True)
    r.delta(2, 1); r.literal([3, 4, 5]); r.eob()
    ok("rle4-sauts.bmp", r.file(), r.picture, qt=False)

    # Damaged and lying files.
    pic = rgb_picture(5, 3)
    good24 = bmp(info_header(5, 3, 24), b"", pack_rows(pic, 24, False, bgr))
    bad("tronque-d-un-octet.bmp", good24[:-1])
    bad("tronque-entete.bmp", good24[:30])
    bad("signature-seule.bmp", b"BM")
    bad("vide.bmp", b"")
    bad("signature-fausse.bmp", b"XM" + good24[2:])
    bad("exemple-4x2-une-ligne.bmp", bytes.fromhex(
        "424d5600000000000000360000002800000004000000020000000100180000000000200000"
        "00c40e0000c40e00000000000000000000000102030405060708090a0b0c00000000"))

    def patched(data, offset, fmt, value):
        data = bytearray(data)
        struct.pack_into(fmt, data, offset, value)
        return bytes(data)

    bad("decalage-apres-la-fin.bmp", patched(good24, 10, "<I", len(good24) + 10))
    bad("decalage-dans-l-entete.bmp", patched(good24, 10, "<I", 30))
    bad("largeur-nulle.bmp", patched(good24, 18, "<i", 0))
    bad("largeur-negative.bmp", patched(good24, 18, "<i", -5))
    bad("hauteur-nulle.bmp", patched(good24, 22, "<i", 0))
    bad("hauteur-minimale.bmp", patched(good24, 22, "<i", -2 ** 31))
    bad("largeur-immense.bmp", patched(good24, 18, "<i", 60000))
    bad("hauteur-immense.bmp", patched(good24, 22, "<i", 60000))
    bad("soixante-mille-au-carre.bmp", patched(patched(good24, 18, "<i", 60000), 22, "<i", 60000))
    bad("plans-zero.bmp", patched(good24, 26, "<H", 0))
    bad("plans-deux.bmp", patched(good24, 26, "<H", 2))
    for bits in (0, 2, 3, 64):
        bad("bits-%d.bmp" % bits, patched(good24, 28, "<H", bits))
    for size in (0, 11, 39, 41, 42, 200, 0xFFFFFFFF):
        bad("entete-de-%d-octets.bmp" % size, patched(good24, 14, "<I", size))
    for compression in (4, 5, 7, 0xFFFFFFFF):
        bad("compression-%d.bmp" % compression, patched(good24, 30, "<I", compression))
    bad("rle8-en-24-bits.bmp", patched(good24, 30, "<I", 1))
    bad("champs-en-24-bits.bmp", patched(good24, 30, "<I", 3))

    pal = palette(16, 3)
    idx = indices(5, 3, 16)
    good4 = bmp(info_header(5, 3, 4), palette_bytes(pal), pack_rows(idx, 4))
    bad("couleurs-au-dela-de-la-profondeur.bmp", patched(good4, 46, "<I", 17))
    bad("couleurs-immenses.bmp", patched(good4, 46, "<I", 0xFFFFFFFF))
    bad("palette-tronquee.bmp", good4[:14 + 40 + 20])

    pic = rgb_picture(3, 4)
    for name, masks in (("masques-chevauchants", (0xF800, 0x0FE0, 0x1F)),
                        ("masque-troue", (0xF0F0, 0x0F00, 0x000F)),
                        ("masques-nuls", (0, 0, 0)),
                        ("masque-hors-des-16-bits", (0x1F0000, 0x7E0, 0x1F))):
        bad("champs16-%s.bmp" % name,
            bmp(info_header(3, 4, 16, 3), b"", pack_fields(pic, (0xF800, 0x7E0, 0x1F), 16), extra=struct.pack("<III", *masks)))
    bad("champs-masques-tronques.bmp", bmp(info_header(3, 4, 16, 3))[:14 + 40 + 6])
    bad("champs-os2v2-huffman.bmp", bmp(os2v2_header(4, 2, 8, 3), palette_bytes(palette(256)), b"\0" * 8))
    bad("os2v2-rle24.bmp", bmp(os2v2_header(4, 2, 24, 4), b"", b"\0" * 32))
    bad("os2-16-bits.bmp", bmp(core_header(4, 2, 16), b"", b"\0" * 16))

    pal = palette(256, 40)

    def rle(build, w=8, h=4, four=False, **kwargs):
        r = Rle(w, h, pal16 if four else pal, four)
        build(r)
        return r.file(**kwargs)

    bad("rle8-sans-fin.bmp", rle(lambda r: (r.run(8, 1), r.eol(), r.run(8, 2))))
    bad("rle8-vide.bmp", rle(lambda r: None))
    bad("rle8-course-au-dela-de-la-ligne.bmp", rle(lambda r: (r.run(9, 1), r.eob())))
    bad("rle8-litteral-au-dela-de-la-ligne.bmp", rle(lambda r: (r.run(4, 1), r.literal([1, 2, 3, 4, 5]), r.eob())))
    bad("rle8-au-dela-du-haut.bmp", rle(lambda r: (r.eol(), r.eol(), r.eol(), r.eol(), r.run(1, 1), r.eob())))
    bad("rle8-saut-puis-ecriture-dehors.bmp", rle(lambda r: (r.delta(6, 0), r.run(3, 1), r.eob())))
    bad("rle8-saut-au-dessus.bmp", rle(lambda r: (r.delta(0, 4), r.run(1, 1), r.eob())))
    truncated = rle(lambda r: (r.literal([1, 2, 3]), r.eob()), size_image=0)
    bad("rle8-litteral-sans-bourrage.bmp", truncated[:-3])
    bad("rle8-taille-au-dela-du-fichier.bmp", rle(lambda r: (r.run(8, 1), r.eob()), size_image=1000))
    bad("rle8-taille-avant-la-fin.bmp", rle(lambda r: (r.run(8, 1), r.eob()), size_image=2))
    bad("rle8-de-haut-en-bas.bmp", patched(rle(lambda r: (r.run(8, 1), r.eob())), 22, "<i", -4))
    bad("rle4-course-au-dela-de-la-ligne.bmp", rle(lambda r: (r.run(8, 1, 2), r.eob()), w=7, h=3, four=True))
    bad("rle4-sans-fin.bmp", rle(lambda r: (r.literal([1, 2, 3]), r.eol()), w=7, h=3, four=True))
    bad("rle4-en-8-bits.bmp", patched(rle(lambda r: (r.run(8, 1), r.eob())), 30, "<I", 2))
    return out


# --- other formats, whole and cut short (read by Qt) -----------------------------

def png(w, h):
    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in rgb_picture(w, h))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def gif(w, h):
    """Four colours; a clear code before every two pixels keeps the codes 3 bits wide."""
    codes = []
    pixels = [i for row in indices(w, h, 4) for i in row]
    for i in range(0, len(pixels), 2):
        codes += [4] + pixels[i:i + 2]
    codes.append(5)
    acc = nbits = 0
    data = bytearray()
    for code in codes:
        acc |= code << nbits
        nbits += 3
        while nbits >= 8:
            data.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8
    if nbits:
        data.append(acc)
    blocks = b"".join(bytes((len(data[i:i + 255]),)) + data[i:i + 255] for i in range(0, len(data), 255))
    colours = b"".join(bytes(p) for p in palette(4, 60))
    return (b"GIF89a" + struct.pack("<HHBBB", w, h, 0x81, 0, 0) + colours
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x02" + blocks + b"\0\x3b")


def other_formats():
    out = []
    for name, data in (("image.png", png(23, 17)), ("image.gif", gif(23, 17))):
        out.append((name, data))
        for fraction in (3, 2):
            cut = len(data) * (fraction - 1) // fraction
            out.append(("coupe-%d-%s" % (cut, name), data[:cut]))
    return out


def hex_picture(picture):
    return "/".join(" ".join("%02X%02X%02X" % p for p in row) for row in picture)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    lines = []
    names = set()
    for name, data, picture, qt in cases():
        assert name not in names, name
        names.add(name)
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        if picture is None:
            lines.append("%s\terreur" % name)
        else:
            lines.append("%s\t%d\t%d\t%d\t%s" % (name, len(picture[0]), len(picture), int(qt), hex_picture(picture)))
    with open(os.path.join(folder, "attendus.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    others = os.path.join(folder, "autres")
    os.makedirs(others, exist_ok=True)
    for name, data in other_formats():
        with open(os.path.join(others, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
