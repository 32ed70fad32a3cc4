"""Shared pieces of the picture generators: folders, fonts, the ivory tile
and a PNG writer whose output depends only on the pixels."""

import math
from pathlib import Path

import cairo
from PIL import Image, ImageFont

ROOT = Path(__file__).resolve().parents[2]
RES = ROOT / "assets" / "Resources"
FONT_DIR = RES / "Fonts"
BUILD = ROOT / "build" / "art"

FACE = 256

# Glyphs drawn on the tiles come from the system's Noto Serif CJK (Traditional
# forms: 萬, 發); texts of the interface use the subset that ships with the game.
SERIF_BOLD = ("/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", 3)
SANS_BOLD = ("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2)


def bundled_font(weight, size):
    return ImageFont.truetype(str(FONT_DIR / f"NotoSansCJKsc-{weight}-subset.ttf"), size)


def system_font(face, size):
    path, index = face
    return ImageFont.truetype(path, size, index=index)


IVORY_LIGHT = (1.0, 0.985, 0.94)
IVORY = (0.985, 0.955, 0.875)
IVORY_EDGE = (0.90, 0.84, 0.71)


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def tile_surface():
    """The common face background: ivory, a little lighter in the middle,
    with a thin warm rim so a face reads as a tile even when flat on screen."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, FACE, FACE)
    ctx = cairo.Context(surf)
    grad = cairo.RadialGradient(FACE * 0.45, FACE * 0.4, FACE * 0.1, FACE / 2, FACE / 2, FACE * 0.75)
    grad.add_color_stop_rgb(0, *IVORY_LIGHT)
    grad.add_color_stop_rgb(1, *IVORY)
    ctx.set_source(grad)
    ctx.paint()
    ctx.set_line_width(4)
    ctx.set_source_rgb(*IVORY_EDGE)
    rounded_rect(ctx, 9, 9, FACE - 18, FACE - 18, 22)
    ctx.stroke()
    return surf, ctx


def surface_to_image(surf):
    """cairo keeps premultiplied BGRA; PIL wants straight RGBA."""
    surf.flush()
    w, h = surf.get_width(), surf.get_height()
    img = Image.frombuffer("RGBA", (w, h), bytes(surf.get_data()), "raw", "BGRa", surf.get_stride(), 1)
    return img.copy()


def save_png(img, path, colors=256, opaque=False):
    """Palette PNG through libimagequant: a quarter of the size of truecolour
    and still clean on soft gradients.  No text chunks, so same pixels give
    the same bytes."""
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    if opaque:
        img = img.convert("RGB")
    else:
        img = img.convert("RGBA")
    q = img.quantize(colors=colors, method=Image.Quantize.LIBIMAGEQUANT, dither=Image.Dither.FLOYDSTEINBERG)
    q.save(path, format="PNG", optimize=True)
    return path
