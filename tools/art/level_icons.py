"""The ten list icons icon001 ... icon010 of the scrolling level list: a
rounded badge in one of ten colours with a simple figure, so neighbouring
entries read apart at a glance."""

import math

import cairo

import artlib

SIZE = 128

# (fill colour, figure) per icon, in order.
ICONS = [
    ((0.86, 0.33, 0.30), "circle"),
    ((0.93, 0.58, 0.22), "diamond"),
    ((0.88, 0.76, 0.25), "star"),
    ((0.45, 0.70, 0.33), "leaf"),
    ((0.25, 0.66, 0.60), "ring"),
    ((0.28, 0.55, 0.82), "square"),
    ((0.45, 0.42, 0.80), "triangle"),
    ((0.70, 0.38, 0.74), "cross"),
    ((0.84, 0.40, 0.58), "heart"),
    ((0.50, 0.50, 0.52), "dots"),
]


def star(ctx, cx, cy, r_out, r_in, points=5):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def figure(ctx, kind):
    c = SIZE / 2
    r = SIZE * 0.24
    if kind == "circle":
        ctx.arc(c, c, r, 0, 2 * math.pi)
    elif kind == "diamond":
        ctx.move_to(c, c - r * 1.2)
        ctx.line_to(c + r, c)
        ctx.line_to(c, c + r * 1.2)
        ctx.line_to(c - r, c)
        ctx.close_path()
    elif kind == "star":
        star(ctx, c, c + 3, r * 1.25, r * 0.5)
    elif kind == "leaf":
        ctx.move_to(c - r, c + r)
        ctx.curve_to(c - r, c - r * 0.6, c + r * 0.2, c - r, c + r, c - r)
        ctx.curve_to(c + r, c + r * 0.2, c + r * 0.2, c + r, c - r, c + r)
        ctx.close_path()
    elif kind == "ring":
        ctx.arc(c, c, r, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.arc_negative(c, c, r * 0.55, 2 * math.pi, 0)
    elif kind == "square":
        artlib.rounded_rect(ctx, c - r, c - r, 2 * r, 2 * r, r * 0.25)
    elif kind == "triangle":
        ctx.move_to(c, c - r * 1.1)
        ctx.line_to(c + r * 1.1, c + r * 0.8)
        ctx.line_to(c - r * 1.1, c + r * 0.8)
        ctx.close_path()
    elif kind == "cross":
        t = r * 0.38
        for x, y, w, h in ((c - t, c - r, 2 * t, 2 * r), (c - r, c - t, 2 * r, 2 * t)):
            ctx.rectangle(x, y, w, h)
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    elif kind == "heart":
        ctx.move_to(c, c + r * 1.0)
        ctx.curve_to(c - r * 1.6, c - r * 0.1, c - r * 0.7, c - r * 1.3, c, c - r * 0.45)
        ctx.curve_to(c + r * 0.7, c - r * 1.3, c + r * 1.6, c - r * 0.1, c, c + r * 1.0)
        ctx.close_path()
    elif kind == "dots":
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1), (0, 0)):
            ctx.new_sub_path()
            ctx.arc(c + dx * r * 0.7, c + dy * r * 0.7, r * 0.28, 0, 2 * math.pi)


def icon(fill, kind):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
    ctx = cairo.Context(surf)
    artlib.rounded_rect(ctx, 6, 6, SIZE - 12, SIZE - 12, 24)
    grad = cairo.LinearGradient(0, 0, 0, SIZE)
    grad.add_color_stop_rgb(0, *(min(1.0, v + 0.12) for v in fill))
    grad.add_color_stop_rgb(1, *(v * 0.82 for v in fill))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_line_width(4)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.stroke()
    figure(ctx, kind)
    ctx.set_source_rgba(1, 0.98, 0.93, 0.95)
    ctx.fill()
    return artlib.surface_to_image(surf)


def main():
    for i, (fill, kind) in enumerate(ICONS):
        artlib.save_png(icon(fill, kind), artlib.RES / f"icon{i + 1:03d}.png")


if __name__ == "__main__":
    main()
