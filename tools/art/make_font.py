"""Cuts the bundled font out of Debian's Noto Sans CJK: only the characters
the game draws, with TrueType outlines so that any font loader reads it."""

import sys
from pathlib import Path

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

import artlib
import ui_texts

NOTO_DIR = Path("/usr/share/fonts/opentype/noto")
SC_INDEX = 2  # face number of "Noto Sans CJK SC" inside the collection

EXTRA = (
    "".join(chr(c) for c in range(0x20, 0x7F))
    + "".join(chr(c) for c in range(0xA0, 0x100))
    + "–—‘’“”…•·×←→↑↓"
    + "、。，：；！？（）《》「」【】～￥"
)


def wanted_text():
    return "".join(sorted(set(EXTRA + ui_texts.all_text())))


def to_quadratic(font):
    """Replaces the CFF outlines by glyf outlines."""
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        tt_pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(tt_pen, 1.0, reverse_direction=True))
        glyphs[name] = tt_pen.glyph()
    font["loca"] = newTable("loca")
    glyf = font["glyf"] = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    del font["CFF "]
    for tag in ("VORG",):
        if tag in font:
            del font[tag]
    glyf.compile(font)
    hmtx = font["hmtx"]
    for name, glyph in glyf.glyphs.items():
        width = hmtx[name][0]
        hmtx[name] = (width, getattr(glyph, "xMin", 0))
    maxp = font["maxp"] = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    maxp.maxTwilightPoints = 0
    maxp.maxStorage = 0
    maxp.maxFunctionDefs = 0
    maxp.maxInstructionDefs = 0
    maxp.maxStackElements = 0
    maxp.maxSizeOfInstructions = 0
    maxp.maxComponentElements = 0
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = order
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


def make(weight):
    src = NOTO_DIR / f"NotoSansCJK-{weight}.ttc"
    options = subset.Options()
    options.font_number = SC_INDEX
    options.layout_features = ["kern", "liga", "vert", "locl", "palt"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    options.recalc_bounds = True
    options.recalc_timestamp = False
    font = subset.load_font(str(src), options)
    # Keep the source's dates so that a rerun gives the same bytes.
    font.recalcTimestamp = False
    sub = subset.Subsetter(options)
    sub.populate(text=wanted_text())
    sub.subset(font)
    to_quadratic(font)
    out = artlib.FONT_DIR / f"NotoSansCJKsc-{weight}-subset.ttf"
    out.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(out), reorderTables=True)
    return out


def main():
    for weight in ("Regular", "Bold"):
        out = make(weight)
        print(f"font {out.relative_to(artlib.ROOT)} {out.stat().st_size} bytes")


if __name__ == "__main__":
    sys.exit(main())
