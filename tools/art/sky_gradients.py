"""Sky gradients for the four play themes: a narrow picture, horizon at the bottom row, zenith at the top.

The sky dome maps v = elevation, so each picture is read bottom (horizon) to top (zenith).
"""

import os

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Resources", "Scenery")

# (elevation 0..1, colour) stops per theme: 0 garden, 1 mountain rock, 2 lake, 3 blossom.
STOPS = {
    0: [(0.0, (236, 244, 236)), (0.12, (196, 226, 246)), (0.5, (128, 188, 236)), (1.0, (86, 152, 222))],
    1: [(0.0, (226, 228, 232)), (0.15, (190, 204, 222)), (0.55, (122, 150, 190)), (1.0, (78, 104, 152))],
    2: [(0.0, (240, 246, 240)), (0.1, (200, 232, 242)), (0.5, (136, 204, 232)), (1.0, (92, 168, 220))],
    3: [(0.0, (252, 232, 226)), (0.15, (248, 212, 222)), (0.55, (212, 190, 232)), (1.0, (150, 170, 230))],
}
HEIGHT = 128
WIDTH = 4


def colour_at(stops, t):
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            k = 0 if t1 == t0 else (t - t0) / (t1 - t0)
            k = k * k * (3 - 2 * k)  # smooth steps between stops
            return tuple(round(a + (b - a) * k) for a, b in zip(c0, c1))
    return stops[-1][1]


def main():
    os.makedirs(OUT, exist_ok=True)
    for theme, stops in STOPS.items():
        img = Image.new("RGB", (WIDTH, HEIGHT))
        for row in range(HEIGHT):
            t = 1 - row / (HEIGHT - 1)  # top row is the zenith
            c = colour_at(stops, t)
            for x in range(WIDTH):
                img.putpixel((x, row), c)
        img.save(os.path.join(OUT, f"sky_theme{theme}.png"), optimize=True)


if __name__ == "__main__":
    main()
