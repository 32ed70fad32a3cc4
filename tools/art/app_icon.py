"""Draws the application icon: one of the game's tiles, a cube with the five of
circles on its front, in three-quarter view. The same drawing makes the SVG,
the hicolor PNGs and the window icon."""

import io

import cairo
from PIL import Image

import artlib
import faces_mahjong

DATA = artlib.ROOT / "data" / "icons"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
WINDOW_ICON = 128

# The cube in a 512-unit square: front face, then the depth vector to the back.
FRONT_X, FRONT_Y, EDGE = 56, 176, 300
DEPTH_X, DEPTH_Y = 100, -120


def face(ctx, small):
    """The front's picture, in the 256-unit face square of the tile art."""
    grad = cairo.RadialGradient(115, 102, 26, 128, 128, 192)
    grad.add_color_stop_rgb(0, *artlib.IVORY_LIGHT)
    grad.add_color_stop_rgb(1, *artlib.IVORY)
    ctx.set_source(grad)
    ctx.rectangle(0, 0, 256, 256)
    ctx.fill()
    if small:
        # Rings vanish below 48 pixels; solid dots keep the colours readable.
        for x, y, c in ((70, 70, faces_mahjong.BLUE), (186, 70, faces_mahjong.GREEN),
                        (70, 186, faces_mahjong.GREEN), (186, 186, faces_mahjong.BLUE),
                        (128, 128, faces_mahjong.RED)):
            ctx.set_source_rgb(*faces_mahjong.rgb(c))
            ctx.arc(x, y, 40, 0, 6.2832)
            ctx.fill()
        return
    ctx.set_line_width(4)
    ctx.set_source_rgb(*artlib.IVORY_EDGE)
    artlib.rounded_rect(ctx, 9, 9, 238, 238, 22)
    ctx.stroke()
    faces_mahjong.circles(ctx, 5)


def side(ctx, matrix, shade):
    ctx.save()
    ctx.transform(matrix)
    ctx.rectangle(0, 0, 256, 256)
    ctx.clip()
    grad = cairo.LinearGradient(0, 0, 256, 256)
    grad.add_color_stop_rgb(0, *artlib.IVORY_LIGHT)
    grad.add_color_stop_rgb(1, *artlib.IVORY)
    ctx.set_source(grad)
    ctx.paint()
    ctx.set_source_rgba(0.35, 0.25, 0.1, shade)
    ctx.paint()
    ctx.restore()


def draw(ctx, small):
    k = EDGE / 256
    fx, fy = FRONT_X, FRONT_Y
    top = cairo.Matrix(k, 0, -DEPTH_X / 256, -DEPTH_Y / 256, fx + DEPTH_X, fy + DEPTH_Y)
    right = cairo.Matrix(DEPTH_X / 256, DEPTH_Y / 256, 0, k, fx + EDGE, fy)
    front = cairo.Matrix(k, 0, 0, k, fx, fy)
    side(ctx, top, 0.02)
    side(ctx, right, 0.22)
    ctx.save()
    ctx.transform(front)
    ctx.rectangle(0, 0, 256, 256)
    ctx.clip()
    face(ctx, small)
    ctx.restore()
    # Edges: dark enough to hold the cube together on a light panel, soft enough on a dark one.
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(0.42, 0.33, 0.2)
    ctx.set_line_width(24 if small else 10)
    ctx.move_to(fx, fy)
    ctx.rel_line_to(DEPTH_X, DEPTH_Y)
    ctx.rel_line_to(EDGE, 0)
    ctx.rel_line_to(0, EDGE)
    ctx.rel_line_to(-DEPTH_X, -DEPTH_Y)
    ctx.rel_line_to(-EDGE, 0)
    ctx.close_path()
    ctx.move_to(fx, fy)
    ctx.rel_line_to(EDGE, 0)
    ctx.rel_line_to(DEPTH_X, DEPTH_Y)
    ctx.move_to(fx + EDGE, fy)
    ctx.rel_line_to(0, EDGE)
    ctx.stroke()


def png(size):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surf)
    ctx.scale(size / 512, size / 512)
    draw(ctx, size < 48)
    return artlib.surface_to_image(surf)


def svg():
    buf = io.BytesIO()
    surf = cairo.SVGSurface(buf, 512, 512)
    surf.set_document_unit(cairo.SVG_UNIT_PX)
    draw(cairo.Context(surf), False)
    surf.finish()
    return buf.getvalue().decode()


def main():
    for size in SIZES:
        artlib.save_png(png(size), DATA / "hicolor" / f"{size}x{size}" / "tessera.png")
    artlib.save_png(png(WINDOW_ICON), artlib.RES / "Ui" / "app_icon.png")
    (DATA / "tessera.svg").write_text(svg())


if __name__ == "__main__":
    main()
