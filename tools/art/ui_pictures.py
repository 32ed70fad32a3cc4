"""Interface pictures: round button faces, panels, theme cards, the menu title
and help page and the play scene's message pictures.  Texts come from
ui_texts.py and are set in the bundled font, so wording changes need no
drawing."""

import math
import re

import cairo
from PIL import Image, ImageDraw

import artlib
import ui_texts
from artlib import rounded_rect

WHITE = (1, 1, 1)
INK = (0.20, 0.17, 0.14)
INK8 = (52, 44, 36)
ACCENT8 = (196, 92, 52)

COLOURS = {
    "gold": (0.96, 0.72, 0.22),
    "blue": (0.27, 0.55, 0.86),
    "teal": (0.22, 0.68, 0.64),
    "violet": (0.58, 0.45, 0.82),
    "green": (0.35, 0.72, 0.38),
    "coral": (0.93, 0.42, 0.36),
}

BUTTON = 160


def surface(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    return surf, ctx


def shade(c, f):
    return tuple(max(0.0, min(1.0, v * f)) for v in c)


def tint(c, f):
    return tuple(v + (1 - v) * f for v in c)


def round_button(ctx, colour):
    c = BUTTON / 2
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.arc(c, c + 5, c - 8, 0, 2 * math.pi)
    ctx.fill()
    grad = cairo.LinearGradient(0, 8, 0, BUTTON - 8)
    grad.add_color_stop_rgb(0, *tint(colour, 0.35))
    grad.add_color_stop_rgb(1, *shade(colour, 0.85))
    ctx.set_source(grad)
    ctx.arc(c, c, c - 10, 0, 2 * math.pi)
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(colour, 0.6))
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.save()
    ctx.translate(c, c - 30)
    ctx.scale(1.0, 0.5)
    ctx.arc(0, 0, c - 34, 0, 2 * math.pi)
    ctx.restore()
    ctx.fill()


def icon_pen(ctx, width=12):
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(width)


def icon_hint(ctx):
    icon_pen(ctx, 9)
    ctx.arc(72, 66, 28, math.radians(135), math.radians(45))
    ctx.line_to(88, 106)
    ctx.line_to(56, 106)
    ctx.close_path()
    ctx.fill()
    ctx.move_to(58, 118)
    ctx.line_to(86, 118)
    ctx.move_to(62, 130)
    ctx.line_to(82, 130)
    ctx.stroke()
    # Badge where the count text sits.
    ctx.set_source_rgb(1, 0.98, 0.92)
    ctx.arc(116, 108, 24, 0, 2 * math.pi)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.75, 0.5, 0.1)
    ctx.set_line_width(3)
    ctx.stroke()


def icon_lock(ctx, closed):
    icon_pen(ctx, 11)
    if closed:
        ctx.arc(80, 70, 22, math.pi, 0)
        ctx.line_to(102, 80)
        ctx.move_to(58, 80)
        ctx.line_to(58, 70)
    else:
        ctx.arc(104, 62, 22, math.pi, 0)
        ctx.line_to(126, 74)
    ctx.stroke()
    rounded_rect(ctx, 46, 78, 68, 52, 8)
    ctx.fill()
    colour = COLOURS["blue"] if closed else COLOURS["teal"]
    ctx.set_source_rgb(*shade(colour, 0.8))
    ctx.arc(80, 100, 7, 0, 2 * math.pi)
    ctx.fill()
    ctx.rectangle(77, 100, 6, 16)
    ctx.fill()


def icon_zoom(ctx, closer=True):
    icon_pen(ctx, 11)
    ctx.arc(70, 70, 30, 0, 2 * math.pi)
    ctx.stroke()
    ctx.set_line_width(16)
    ctx.move_to(94, 94)
    ctx.line_to(118, 118)
    ctx.stroke()
    ctx.set_line_width(8)
    ctx.move_to(56, 70)
    ctx.line_to(84, 70)
    if closer:
        ctx.move_to(70, 56)
        ctx.line_to(70, 84)
    ctx.stroke()


def icon_view_toggle(ctx):
    # Near and far in one press: arrows out to two corners and back in from the other two.
    icon_pen(ctx, 10)
    ctx.rectangle(58, 58, 44, 44)
    ctx.stroke()
    for sx, sy, out in ((1, -1, True), (-1, 1, True), (1, 1, False), (-1, -1, False)):
        x0, y0 = 80 + sx * 30, 80 + sy * 30
        x1, y1 = 80 + sx * 52, 80 + sy * 52
        ctx.move_to(x0, y0)
        ctx.line_to(x1, y1)
        ctx.stroke()
        angle = math.atan2(sy, sx) if out else math.atan2(-sy, -sx)
        tip = (x1, y1) if out else (x0, y0)
        arrow_head(ctx, tip[0], tip[1], angle, 12)


def arrow_head(ctx, x, y, angle, size=16):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    ctx.move_to(size, 0)
    ctx.line_to(-size * 0.7, -size * 0.9)
    ctx.line_to(-size * 0.7, size * 0.9)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def icon_reshuffle(ctx):
    icon_pen(ctx, 10)
    ctx.move_to(40, 56)
    ctx.curve_to(80, 56, 80, 104, 110, 104)
    ctx.move_to(40, 104)
    ctx.curve_to(80, 104, 80, 56, 110, 56)
    ctx.stroke()
    arrow_head(ctx, 114, 56, 0)
    arrow_head(ctx, 114, 104, 0)


def icon_again(ctx):
    icon_pen(ctx, 11)
    ctx.arc(80, 82, 34, math.radians(-60), math.radians(230))
    ctx.stroke()
    arrow_head(ctx, 98, 50, math.radians(30), 18)


def icon_exit(ctx):
    icon_pen(ctx, 10)
    ctx.move_to(86, 42)
    ctx.line_to(46, 42)
    ctx.line_to(46, 118)
    ctx.line_to(86, 118)
    ctx.stroke()
    ctx.move_to(68, 80)
    ctx.line_to(112, 80)
    ctx.stroke()
    arrow_head(ctx, 118, 80, 0, 18)


def icon_home(ctx):
    icon_pen(ctx, 10)
    ctx.move_to(36, 80)
    ctx.line_to(80, 40)
    ctx.line_to(124, 80)
    ctx.stroke()
    ctx.move_to(50, 76)
    ctx.line_to(50, 122)
    ctx.line_to(110, 122)
    ctx.line_to(110, 76)
    ctx.stroke()
    rounded_rect(ctx, 70, 94, 20, 28, 3)
    ctx.fill()


def icon_chevron(ctx, direction):
    icon_pen(ctx, 16)
    s = 1 if direction > 0 else -1
    ctx.move_to(80 - 14 * s, 46)
    ctx.line_to(80 + 18 * s, 80)
    ctx.line_to(80 - 14 * s, 114)
    ctx.stroke()


def icon_random(ctx):
    icon_pen(ctx, 6)
    rounded_rect(ctx, 44, 44, 72, 72, 14)
    ctx.fill()
    ctx.set_source_rgb(*shade(COLOURS["violet"], 0.8))
    for x, y in ((60, 60), (100, 60), (80, 80), (60, 100), (100, 100)):
        ctx.arc(x, y, 7, 0, 2 * math.pi)
        ctx.fill()


def icon_continue(ctx):
    icon_pen(ctx, 10)
    rounded_rect(ctx, 44, 48, 14, 64, 4)
    ctx.fill()
    ctx.move_to(72, 46)
    ctx.line_to(122, 80)
    ctx.line_to(72, 114)
    ctx.close_path()
    ctx.fill()


def icon_help(ctx, img_ops):
    img_ops.append(("?", 96, (80, 76)))


def icon_return(ctx):
    icon_pen(ctx, 11)
    ctx.move_to(50, 66)
    ctx.line_to(96, 66)
    ctx.curve_to(126, 66, 126, 114, 96, 114)
    ctx.line_to(70, 114)
    ctx.stroke()
    arrow_head(ctx, 42, 66, math.pi, 18)


def icon_pause(ctx):
    icon_pen(ctx, 6)
    rounded_rect(ctx, 52, 46, 20, 68, 5)
    ctx.fill()
    rounded_rect(ctx, 88, 46, 20, 68, 5)
    ctx.fill()


def icon_next(ctx):
    icon_pen(ctx, 10)
    ctx.move_to(44, 46)
    ctx.line_to(96, 80)
    ctx.line_to(44, 114)
    ctx.close_path()
    ctx.fill()
    rounded_rect(ctx, 102, 48, 14, 64, 4)
    ctx.fill()


def icon_settings(ctx):
    # A gear: eight teeth round a ring.
    icon_pen(ctx, 6)
    for i in range(8):
        a = i * math.pi / 4
        ctx.save()
        ctx.translate(80, 80)
        ctx.rotate(a)
        rounded_rect(ctx, -9, -50, 18, 22, 4)
        ctx.fill()
        ctx.restore()
    ctx.set_line_width(17)
    ctx.arc(80, 80, 27, 0, 2 * math.pi)
    ctx.stroke()


def button(colour, draw_icon, *args):
    surf, ctx = surface(BUTTON, BUTTON)
    round_button(ctx, COLOURS[colour])
    texts = []
    if draw_icon is icon_help:
        icon_help(ctx, texts)
    else:
        draw_icon(ctx, *args)
    img = artlib.surface_to_image(surf)
    draw = ImageDraw.Draw(img)
    for text, size, pos in texts:
        draw.text(pos, text, font=artlib.bundled_font("Bold", size), fill=(255, 255, 255), anchor="mm")
    return img


def style_button(face_path):
    """A small raised tile that shows a face of the style."""
    surf, ctx = surface(BUTTON, BUTTON)
    ctx.set_source_rgba(0, 0, 0, 0.2)
    rounded_rect(ctx, 14, 18, 132, 132, 24)
    ctx.fill()
    ctx.set_source_rgb(*artlib.IVORY_EDGE)
    rounded_rect(ctx, 12, 10, 136, 136, 24)
    ctx.fill()
    img = artlib.surface_to_image(surf)
    face = Image.open(artlib.RES / f"{face_path}.png").convert("RGBA").resize((120, 120), Image.Resampling.LANCZOS)
    mask = Image.new("L", (120, 120), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, 119, 119), 18, fill=255)
    img.paste(face, (20, 18), mask)
    return img


# --- theme cards ---------------------------------------------------------------

CARD_W, CARD_H = 320, 200


def sky(ctx, top, bottom):
    grad = cairo.LinearGradient(0, 0, 0, CARD_H)
    grad.add_color_stop_rgb(0, *top)
    grad.add_color_stop_rgb(1, *bottom)
    ctx.set_source(grad)
    ctx.paint()


def hill(ctx, colour, base, points):
    ctx.set_source_rgb(*colour)
    ctx.move_to(0, CARD_H)
    ctx.line_to(0, base)
    for ctrl, end in points:
        ctx.curve_to(*ctrl, *ctrl, *end)
    ctx.line_to(CARD_W, CARD_H)
    ctx.close_path()
    ctx.fill()


def tree(ctx, x, y, r, crown, trunk=(0.45, 0.3, 0.2)):
    ctx.set_source_rgb(*trunk)
    ctx.rectangle(x - r * 0.15, y, r * 0.3, r * 1.1)
    ctx.fill()
    ctx.set_source_rgb(*crown)
    for dx, dy, k in ((0, -r * 0.3, 1.0), (-r * 0.55, 0.1 * r, 0.75), (r * 0.55, 0.1 * r, 0.75)):
        ctx.arc(x + dx, y + dy, r * k, 0, 2 * math.pi)
        ctx.fill()


def card_garden(ctx):
    sky(ctx, (0.62, 0.84, 0.98), (0.92, 0.97, 0.95))
    hill(ctx, (0.56, 0.78, 0.45), 120, [((80, 90), (160, 118)), ((240, 140), (320, 110))])
    hill(ctx, (0.42, 0.68, 0.36), 160, [((100, 140), (180, 158)), ((260, 170), (320, 150))])
    for x, y, r in ((60, 118, 22), (250, 104, 26), (150, 128, 16)):
        tree(ctx, x, y, r, (0.25, 0.55, 0.3))
    ctx.set_source_rgb(0.97, 0.93, 0.8)
    ctx.move_to(130, 200)
    ctx.curve_to(150, 170, 190, 170, 200, 200)
    ctx.fill()


def card_mountain(ctx):
    sky(ctx, (0.72, 0.82, 0.93), (0.95, 0.93, 0.9))
    ctx.set_source_rgb(0.62, 0.62, 0.68)
    ctx.move_to(0, 170)
    ctx.line_to(70, 60)
    ctx.line_to(120, 120)
    ctx.line_to(190, 34)
    ctx.line_to(270, 130)
    ctx.line_to(320, 90)
    ctx.line_to(320, 200)
    ctx.line_to(0, 200)
    ctx.fill()
    ctx.set_source_rgb(0.97, 0.97, 1.0)
    ctx.move_to(190, 34)
    ctx.line_to(210, 58)
    ctx.line_to(196, 54)
    ctx.line_to(184, 62)
    ctx.line_to(174, 54)
    ctx.close_path()
    ctx.fill()
    hill(ctx, (0.5, 0.66, 0.42), 170, [((120, 150), (200, 168)), ((260, 176), (320, 160))])
    ctx.set_source_rgb(0.55, 0.52, 0.5)
    for x, y, rx, ry in ((80, 176, 28, 16), (230, 182, 36, 18)):
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(rx, ry)
        ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
        ctx.restore()
        ctx.fill()


def card_lake(ctx):
    sky(ctx, (0.6, 0.82, 0.96), (0.93, 0.96, 0.98))
    hill(ctx, (0.52, 0.72, 0.6), 110, [((100, 80), (180, 104)), ((250, 118), (320, 96))])
    ctx.set_source_rgb(0.45, 0.7, 0.88)
    ctx.rectangle(0, 120, CARD_W, 80)
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.set_line_width(3)
    for x, y in ((40, 150), (200, 176), (260, 140)):
        ctx.move_to(x, y)
        ctx.line_to(x + 36, y)
    ctx.stroke()
    ctx.set_source_rgb(0.82, 0.3, 0.26)
    ctx.set_line_width(9)
    ctx.arc(160, 180, 70, math.pi * 1.15, math.pi * 1.85)
    ctx.stroke()
    ctx.set_line_width(5)
    for x in (110, 135, 160, 185, 210):
        ctx.move_to(x, 180 - math.sqrt(max(0, 70 ** 2 - (x - 160) ** 2)) + 4)
        ctx.line_to(x, 150)
    ctx.stroke()


def card_blossom(ctx):
    sky(ctx, (0.98, 0.86, 0.9), (1.0, 0.97, 0.94))
    hill(ctx, (0.66, 0.8, 0.52), 160, [((120, 140), (200, 158)), ((270, 170), (320, 150))])
    for x, y, r in ((70, 110, 34), (230, 96, 40), (150, 126, 22)):
        tree(ctx, x, y, r, (0.97, 0.64, 0.76), (0.5, 0.33, 0.28))
    ctx.set_source_rgb(1, 0.82, 0.88)
    for x, y in ((30, 40), (120, 60), (200, 30), (290, 56), (260, 150), (100, 170)):
        ctx.arc(x, y, 4, 0, 2 * math.pi)
        ctx.fill()


def theme_card(draw_scene, number):
    surf, ctx = surface(CARD_W, CARD_H)
    rounded_rect(ctx, 4, 4, CARD_W - 8, CARD_H - 8, 22)
    ctx.save()
    ctx.clip()
    draw_scene(ctx)
    ctx.restore()
    rounded_rect(ctx, 4, 4, CARD_W - 8, CARD_H - 8, 22)
    ctx.set_source_rgb(1, 0.98, 0.92)
    ctx.set_line_width(7)
    ctx.stroke()
    # Play badge
    ctx.set_source_rgba(0, 0, 0, 0.18)
    ctx.arc(264, 152, 32, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(*COLOURS["coral"])
    ctx.arc(262, 148, 30, 0, 2 * math.pi)
    ctx.fill_preserve()
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(4)
    ctx.stroke()
    ctx.move_to(252, 132)
    ctx.line_to(280, 148)
    ctx.line_to(252, 164)
    ctx.close_path()
    ctx.fill()
    img = artlib.surface_to_image(surf)
    draw = ImageDraw.Draw(img)
    draw.ellipse((22, 20, 74, 72), fill=(255, 250, 236), outline=(120, 90, 60), width=3)
    draw.text((48, 47), str(number), font=artlib.bundled_font("Bold", 34), fill=INK8, anchor="mm")
    return img


# --- panels --------------------------------------------------------------------

def panel(w, h, radius=36, fill=(1.0, 0.98, 0.93), alpha=0.96, border=artlib.IVORY_EDGE):
    surf, ctx = surface(w, h)
    ctx.set_source_rgba(0, 0, 0, 0.16)
    rounded_rect(ctx, 6, 10, w - 12, h - 12, radius)
    ctx.fill()
    rounded_rect(ctx, 4, 4, w - 8, h - 12, radius)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgba(0, *fill, alpha)
    grad.add_color_stop_rgba(1, *shade(fill, 0.96), alpha)
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgb(*border)
    ctx.set_line_width(5)
    ctx.stroke()
    return surf, ctx


def bar(w, h, colour):
    surf, ctx = surface(w, h)
    rounded_rect(ctx, 1, 1, w - 2, h - 2, (h - 2) / 2)
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *tint(colour, 0.3))
    grad.add_color_stop_rgb(1, *shade(colour, 0.85))
    ctx.set_source(grad)
    ctx.fill()
    return artlib.surface_to_image(surf)


# --- text ----------------------------------------------------------------------

def wrap(draw, text, font, width):
    """Breaks between Latin words and between any two Chinese characters,
    never before closing punctuation."""
    if not text:
        return []
    lines, line = [], ""
    for token in re.findall(r"[\x21-\x7e]+|\s+|.", text):
        trial = line + token
        if (draw.textlength(trial.rstrip(), font=font) <= width or not line.strip()
                or token in "，。、：；！？）》"):
            line = trial
        elif not token.isspace():
            lines.append(line.rstrip())
            line = token
    lines.append(line.rstrip())
    return lines


def text_block(img, paragraphs, box, size, weight="Regular", fill=INK8, gap=0.45, align="left"):
    draw = ImageDraw.Draw(img)
    font = artlib.bundled_font(weight, size)
    x0, y, w, _ = box
    for para in paragraphs:
        for line in wrap(draw, para, font, w):
            if align == "center":
                draw.text((x0 + w / 2, y), line, font=font, fill=fill, anchor="ma")
            else:
                draw.text((x0, y), line, font=font, fill=fill)
            y += int(size * 1.38)
        y += int(size * gap)
    return y


def message(lang, key):
    title, *body = ui_texts.MESSAGES[key][lang]
    surf, ctx = panel(900, 300, radius=40)
    ctx.set_source_rgb(*COLOURS["gold"])
    ctx.arc(80, 80, 34, 0, 2 * math.pi)
    ctx.fill()
    img = artlib.surface_to_image(surf)
    draw = ImageDraw.Draw(img)
    draw.text((80, 80), "!" if key != "dcp" else "i", font=artlib.bundled_font("Bold", 44), fill=(255, 255, 255), anchor="mm")
    draw.text((134, 80), title, font=artlib.bundled_font("Bold", 48), fill=ACCENT8, anchor="lm")
    text_block(img, [b for b in body if b], (60, 134, 790, 150), 32, gap=0.2)
    return img


def title(lang):
    """The name set one character per tile, like a row of the game's tiles."""
    big, small = ui_texts.TITLE[lang]
    w, h = 1024, 300
    size, gap = 124, 10
    x0 = (w - len(big) * (size + gap) + gap) / 2
    surf, ctx = surface(w, h)
    palette = ("coral", "gold", "green", "teal", "blue", "violet")
    for i in range(len(big)):
        x, y = x0 + i * (size + gap), 30 + (8 if i % 2 else 0)
        ctx.set_source_rgba(0, 0, 0, 0.18)
        rounded_rect(ctx, x + 4, y + 9, size, size, 22)
        ctx.fill()
        ctx.set_source_rgb(*artlib.IVORY_EDGE)
        rounded_rect(ctx, x, y + 5, size, size, 22)
        ctx.fill()
        grad = cairo.LinearGradient(0, y, 0, y + size)
        grad.add_color_stop_rgb(0, *artlib.IVORY_LIGHT)
        grad.add_color_stop_rgb(1, *artlib.IVORY)
        ctx.set_source(grad)
        rounded_rect(ctx, x, y, size, size - 2, 22)
        ctx.fill()
        ctx.set_source_rgb(*COLOURS[palette[i % len(palette)]])
        ctx.set_line_width(5)
        rounded_rect(ctx, x + 10, y + 10, size - 20, size - 22, 14)
        ctx.stroke()
    img = artlib.surface_to_image(surf)
    draw = ImageDraw.Draw(img)
    font = artlib.bundled_font("Bold", 86 if lang == "en" else 80)
    for i, ch in enumerate(big):
        x, y = x0 + i * (size + gap), 30 + (8 if i % 2 else 0)
        draw.text((x + size / 2, y + size / 2 - 2), ch, font=font, fill=(70, 52, 40), anchor="mm")
    draw.text((w / 2, 238), small, font=artlib.bundled_font("Bold", 52), fill=ACCENT8, anchor="mm",
              stroke_width=6, stroke_fill=(255, 250, 238))
    return img


def help_page(lang):
    w, h = 900, 1500
    surf, ctx = panel(w, h, radius=48)
    img = artlib.surface_to_image(surf)
    draw = ImageDraw.Draw(img)
    draw.text((w / 2, 90), ui_texts.HELP_TITLE[lang], font=artlib.bundled_font("Bold", 64), fill=ACCENT8, anchor="mm")
    y = 170
    body = artlib.bundled_font("Regular", 36)
    for line in ui_texts.HELP_LINES[lang]:
        draw.ellipse((64, y + 14, 80, y + 30), fill=(222, 150, 60))
        y = text_block(img, [line], (104, y, 736, 0), 36, gap=0.55)
    credits = ui_texts.CREDITS[lang]
    y = max(y + 20, 1110)
    draw.line((60, y, w - 60, y), fill=(220, 205, 176), width=3)
    draw.text((60, y + 24), credits[0], font=artlib.bundled_font("Bold", 34), fill=INK8)
    y = text_block(img, credits[1:3], (60, y + 78, 780, 0), 27, fill=(96, 84, 70), gap=0.3)
    draw.text((w / 2, h - 70), credits[3], font=body, fill=(150, 130, 110), anchor="mm")
    return img


def final_panel(lang):
    # Room under the time for the record line and a row of three buttons.
    surf, ctx = panel(800, 600, radius=44)
    for i in range(7):
        a = math.pi * (0.15 + 0.7 * i / 6)
        ctx.set_source_rgb(*COLOURS[("coral", "gold", "green", "teal", "blue", "violet", "coral")[i]])
        ctx.arc(400 - 300 * math.cos(a), 170 - 140 * math.sin(a) + 20, 12, 0, 2 * math.pi)
        ctx.fill()
    img = artlib.surface_to_image(surf)
    ImageDraw.Draw(img).text((400, 130), ui_texts.FINAL[lang], font=artlib.bundled_font("Bold", 84),
                             fill=ACCENT8, anchor="mm")
    return img


def main():
    res = artlib.RES
    out = {}
    buttons = {
        "hint": ("gold", icon_hint),
        "lock_on": ("blue", icon_lock, True),
        "lock_off": ("teal", icon_lock, False),
        "zoom": ("teal", icon_zoom),
        "zoom_out": ("teal", icon_zoom, False),
        "view_toggle": ("violet", icon_view_toggle),
        "reshuffle": ("violet", icon_reshuffle),
        "again": ("green", icon_again),
        "exit": ("coral", icon_exit),
        "home": ("teal", icon_home),
        "left": ("teal", icon_chevron, -1),
        "right": ("teal", icon_chevron, 1),
        "random": ("violet", icon_random),
        "continue": ("green", icon_continue),
        "help": ("blue", icon_help),
        "return": ("coral", icon_return),
        "pause": ("blue", icon_pause),
        "next": ("green", icon_next),
        "settings": ("teal", icon_settings),
    }
    for name, (colour, fn, *args) in buttons.items():
        out[f"Ui/Buttons/{name}"] = button(colour, fn, *args)
    out["Ui/Buttons/style_mahjong"] = style_button("Mahjong/mjpng_cc")
    out["Ui/Buttons/style_fruit"] = style_button("Fruit/frpng_10")
    out["Ui/Buttons/style_plant"] = style_button("PlantB/plmat_02")
    for i, scene in enumerate((card_garden, card_mountain, card_lake, card_blossom)):
        out[f"Ui/Buttons/play_theme{i}"] = theme_card(scene, i + 1)
    # The older level screens read their arrows and home button by these names.
    out["LevelTexture2D/level_home"] = out["Ui/Buttons/home"]
    out["LevelTexture2D/level_left"] = out["Ui/Buttons/left"]
    out["LevelTexture2D/level_right"] = out["Ui/Buttons/right"]

    out["Ui/Panels/panel"] = artlib.surface_to_image(panel(512, 512)[0])
    out["Ui/Panels/panel_hud"] = artlib.surface_to_image(
        panel(1080, 180, radius=30, fill=(0.16, 0.24, 0.26), alpha=0.88, border=(0.95, 0.92, 0.85))[0])
    out["Ui/Panels/slot_entry"] = artlib.surface_to_image(panel(900, 130, radius=28)[0])
    out["Ui/Panels/level_button"] = artlib.surface_to_image(panel(200, 200, radius=30)[0])
    out["Ui/Panels/progress_back"] = bar(900, 24, (0.78, 0.74, 0.66))
    out["Ui/Panels/progress_bar"] = bar(900, 22, COLOURS["green"])
    for lang in ("en", "zh"):
        out[f"Ui/Panels/final_{lang}"] = final_panel(lang)
        out[f"Menu/title_{lang}"] = title(lang)
        out[f"Menu/help_{lang}"] = help_page(lang)
        out[f"Ui/Messages/dcp_{lang}"] = message(lang, "dcp")
        for d in (1, 2, 3):
            out[f"Ui/Messages/des_{lang}_d{d}"] = message(lang, f"des_d{d}")
    for name, img in out.items():
        artlib.save_png(img, res / f"{name}.png")


if __name__ == "__main__":
    main()
