"""Draws the 34 mahjong faces, the blank tile body and the unknown face."""

import math

import cairo

from PIL import ImageDraw

import artlib
from artlib import FACE

INK = (31, 42, 68)
RED = (200, 30, 45)
GREEN = (34, 139, 70)
BLUE = (36, 98, 176)

NUMERALS = "一二三四五六七八九"


def rgb(c):
    return tuple(v / 255 for v in c)


def darker(c, f=0.6):
    return tuple(int(v * f) for v in c)


def lighter(c, f=0.45):
    return tuple(int(v + (255 - v) * f) for v in c)


def glyph(img, text, face, size, center, fill, stroke=0):
    draw = ImageDraw.Draw(img)
    font = artlib.system_font(face, size)
    draw.text(center, text, font=font, fill=fill, anchor="mm",
              stroke_width=stroke, stroke_fill=fill)


def corner_index(img, text):
    glyph(img, text, artlib.SANS_BOLD, 30, (40, 40), (150, 120, 80))


# --- bamboo -----------------------------------------------------------------

def stick(ctx, cx, cy, w, h, color, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle))
    x, y = -w / 2, -h / 2
    grad = cairo.LinearGradient(x, 0, x + w, 0)
    grad.add_color_stop_rgb(0, *rgb(darker(color, 0.8)))
    grad.add_color_stop_rgb(0.35, *rgb(lighter(color, 0.35)))
    grad.add_color_stop_rgb(1, *rgb(darker(color, 0.7)))
    artlib.rounded_rect(ctx, x, y, w, h, w / 2.2)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb(darker(color, 0.45)))
    ctx.set_line_width(2.5)
    ctx.stroke()
    # Nodes: the ring marks that make a stick read as bamboo.
    ctx.set_line_width(3)
    for t in (0.5,):
        ny = y + h * t
        ctx.move_to(x + 1.5, ny)
        ctx.line_to(x + w - 1.5, ny)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(2)
    ctx.move_to(x + w * 0.33, y + h * 0.12)
    ctx.line_to(x + w * 0.33, y + h * 0.42)
    ctx.move_to(x + w * 0.33, y + h * 0.60)
    ctx.line_to(x + w * 0.33, y + h * 0.88)
    ctx.stroke()
    ctx.restore()


def bamboo_one(ctx):
    # One ornate stick: wide, with red caps and a gold band.
    stick(ctx, 128, 132, 54, 178, GREEN)
    for y in (52, 212):
        ctx.set_source_rgb(*rgb(RED))
        artlib.rounded_rect(ctx, 96, y - 9, 64, 18, 8)
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb(darker(RED, 0.5)))
        ctx.set_line_width(2.5)
        ctx.stroke()
    ctx.set_source_rgb(0.93, 0.72, 0.2)
    ctx.arc(128, 132, 17, 0, 2 * math.pi)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.55, 0.38, 0.05)
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.set_source_rgb(*rgb(RED))
    ctx.arc(128, 132, 7, 0, 2 * math.pi)
    ctx.fill()


def bamboo(ctx, n):
    G, R = GREEN, RED
    if n == 1:
        bamboo_one(ctx)
        return
    if n == 2:
        sticks = [(128, 84, 32, 86, G, 0), (128, 174, 32, 86, G, 0)]
    elif n == 3:
        sticks = [(128, 84, 32, 86, G, 0), (90, 174, 32, 86, G, 0), (166, 174, 32, 86, G, 0)]
    elif n == 4:
        sticks = [(x, y, 32, 86, G, 0) for y in (84, 174) for x in (86, 170)]
    elif n == 5:
        sticks = [(x, y, 28, 80, G, 0) for y in (80, 178) for x in (72, 184)]
        sticks.append((128, 129, 28, 80, R, 0))
    elif n == 6:
        sticks = [(x, y, 28, 86, G, 0) for y in (84, 174) for x in (76, 128, 180)]
    elif n == 7:
        sticks = [(128, 62, 26, 58, R, 0)]
        sticks += [(x, y, 26, 58, G, 0) for y in (132, 196) for x in (76, 128, 180)]
    elif n == 8:
        sticks = []
        for y, sign in ((84, 1), (174, -1)):
            sticks += [(60, y, 23, 82, G, 0), (196, y, 23, 82, G, 0),
                       (106, y, 23, 82, BLUE, -18 * sign), (150, y, 23, 82, BLUE, 18 * sign)]
    else:
        sticks = [(x, y, 26, 58, R if x == 128 else G, 0) for y in (64, 129, 194) for x in (76, 128, 180)]
    for cx, cy, w, h, color, angle in sticks:
        stick(ctx, cx, cy, w, h, color, angle)


# --- circles ----------------------------------------------------------------

def dot(ctx, cx, cy, r, color):
    ctx.set_source_rgb(*rgb(darker(color, 0.55)))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(*rgb(color))
    ctx.arc(cx, cy, r * 0.86, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(1, 0.98, 0.93)
    ctx.arc(cx, cy, r * 0.62, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(*rgb(color))
    ctx.arc(cx, cy, r * 0.46, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(1, 0.98, 0.93)
    ctx.arc(cx, cy, r * 0.16, 0, 2 * math.pi)
    ctx.fill()


def circle_one(ctx):
    dot(ctx, 128, 128, 92, BLUE)
    ctx.set_source_rgb(*rgb(GREEN))
    for k in range(12):
        a = k * math.pi / 6
        ctx.arc(128 + 62 * math.cos(a), 128 + 62 * math.sin(a), 9, 0, 2 * math.pi)
        ctx.fill()
    dot(ctx, 128, 128, 36, RED)


def circles(ctx, n):
    B, G, R = BLUE, GREEN, RED
    if n == 1:
        circle_one(ctx)
        return
    if n == 2:
        dots = [(128, 80, 42, G), (128, 176, 42, B)]
    elif n == 3:
        dots = [(68, 68, 36, B), (128, 128, 36, R), (188, 188, 36, G)]
    elif n == 4:
        dots = [(x, y, 40, B if (x == y) else G) for y in (82, 174) for x in (82, 174)]
    elif n == 5:
        dots = [(x, y, 34, B if (x == y) else G) for y in (70, 186) for x in (70, 186)]
        dots.append((128, 128, 34, R))
    elif n == 6:
        dots = [(x, 62, 30, G) for x in (86, 170)]
        dots += [(x, y, 30, R) for y in (132, 196) for x in (86, 170)]
    elif n == 7:
        dots = [(62, 52, 25, G), (128, 74, 25, G), (194, 96, 25, G)]
        dots += [(x, y, 26, R) for y in (152, 208) for x in (98, 158)]
    elif n == 8:
        dots = [(x, y, 24, B) for y in (54, 103, 152, 201) for x in (92, 164)]
    else:
        dots = [(x, y, 27, c) for y, c in ((66, B), (128, R), (190, G)) for x in (66, 128, 190)]
    for cx, cy, r, c in dots:
        dot(ctx, cx, cy, r, c)


# --- faces ------------------------------------------------------------------

def face_characters(n):
    surf, ctx = artlib.tile_surface()
    img = artlib.surface_to_image(surf)
    glyph(img, NUMERALS[n - 1], artlib.SERIF_BOLD, 92, (130, 70), INK, 1)
    glyph(img, "萬", artlib.SERIF_BOLD, 108, (128, 180), RED, 1)
    corner_index(img, str(n))
    return img


def face_drawn(draw_fn, n):
    surf, ctx = artlib.tile_surface()
    draw_fn(ctx, n)
    return artlib.surface_to_image(surf)


WINDS = [("ee", "東", "E"), ("ss", "南", "S"), ("ww", "西", "W"), ("nn", "北", "N")]


def face_wind(char, letter):
    surf, ctx = artlib.tile_surface()
    img = artlib.surface_to_image(surf)
    glyph(img, char, artlib.SERIF_BOLD, 156, (132, 134), INK, 2)
    glyph(img, letter, artlib.SANS_BOLD, 30, (40, 40), RED)
    return img


def face_dragon(kind):
    surf, ctx = artlib.tile_surface()
    if kind == "bb":
        ctx.set_source_rgb(*rgb(BLUE))
        ctx.set_line_width(11)
        artlib.rounded_rect(ctx, 52, 44, 152, 168, 10)
        ctx.stroke()
        ctx.set_line_width(4)
        artlib.rounded_rect(ctx, 72, 64, 112, 128, 4)
        ctx.stroke()
        return artlib.surface_to_image(surf)
    img = artlib.surface_to_image(surf)
    if kind == "cc":
        glyph(img, "中", artlib.SERIF_BOLD, 176, (128, 130), RED, 2)
    else:
        glyph(img, "發", artlib.SERIF_BOLD, 164, (128, 130), GREEN, 2)
    return img


def face_unknown():
    surf, ctx = artlib.tile_surface()
    ctx.set_source_rgb(0.62, 0.6, 0.58)
    ctx.set_line_width(8)
    ctx.set_dash([18, 12])
    ctx.arc(128, 128, 84, 0, 2 * math.pi)
    ctx.stroke()
    img = artlib.surface_to_image(surf)
    glyph(img, "?", artlib.SANS_BOLD, 130, (128, 124), (120, 116, 112))
    return img


def all_faces():
    """(resource path without extension, picture) in face-table order."""
    out = []
    for n in range(1, 10):
        out.append((f"Mahjong/mjpng_w{n}", face_characters(n)))
    for n in range(1, 10):
        out.append((f"Mahjong/mjpng_c{n}", face_drawn(bamboo, n)))
    for n in range(1, 10):
        out.append((f"Mahjong/mjpng_t{n}", face_drawn(circles, n)))
    for code, char, letter in WINDS:
        out.append((f"Mahjong/mjpng_{code}", face_wind(char, letter)))
    for code in ("cc", "ff", "bb"):
        out.append((f"Mahjong/mjpng_{code}", face_dragon(code)))
    return out


def main():
    for name, img in all_faces():
        artlib.save_png(img, artlib.RES / f"{name}.png", opaque=True)
    surf, _ = artlib.tile_surface()
    artlib.save_png(artlib.surface_to_image(surf), artlib.RES / "Mahjong/mjpng_xx.png", opaque=True)
    artlib.save_png(face_unknown(), artlib.RES / "Faces/unknown_face.png", opaque=True)


if __name__ == "__main__":
    main()
