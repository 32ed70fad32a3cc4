"""Fruit and plant faces from the Twemoji artwork (CC BY 4.0), drawn onto the
ivory tile with a soft outline and shadow so light pictures stay readable."""

import io
import json
import subprocess
from pathlib import Path

from PIL import Image, ImageFilter

import artlib

TWEMOJI = Path(__file__).resolve().parent / "node_modules" / "@iconify-json" / "twemoji"

FRUIT = ("1f347 1f348 1f349 1f34a 1f34b 1f34b-200d-1f7e9 1f34c 1f34d 1f96d 1f34e "
         "1f34f 1f350 1f351 1f352 1f353 1fad0 1f95d 1f345 1fad2 1f965 "
         "1f951 1f346 1f954 1f955 1f33d 1f336 1fad1 1f952 1f96c 1f966 "
         "1f9c4 1f9c5 1f95c 1fad8 1f330 1fada 1fadb 1f344-200d-1f7eb 1fadc 1f360").split()
PLANTS = ("1f490 1f338 1f4ae 1fab7 1f3f5 1f339 1f940 1f33a 1f33b 1f33c "
          "1f337 1fabb 1f331 1fab4 1f332 1f333 1f334 1f335 1f33e 1f33f "
          "2618 1f340 1f341 1f342 1f343 1fab9 1faba 1f344 1fabe 1f38b "
          "1f38d 1f384 1fab5 1fab8").split()
PLANT_NUMBERS = [n for n in range(1, 37) if n not in (24, 33)]

# The shamrock shares the clover's green; a teal leaf keeps the pair apart.
RECOLOUR = {"2618": {"#77b255": "#1f9e8f"}}

ART = 188
OUTLINE = (110, 86, 62, 150)


class Twemoji:
    def __init__(self):
        self.icons = json.loads((TWEMOJI / "icons.json").read_text())
        self.chars = json.loads((TWEMOJI / "chars.json").read_text())

    def name(self, code):
        for key in (code, code + "-fe0f"):
            if key in self.chars:
                return self.chars[key]
        raise KeyError(f"no Twemoji picture for {code}")

    def svg(self, code):
        name = self.name(code)
        aliases = self.icons.get("aliases", {})
        while name not in self.icons["icons"]:
            name = aliases[name]["parent"]
        icon = self.icons["icons"][name]
        body = icon["body"]
        for old, new in RECOLOUR.get(code, {}).items():
            body = body.replace(old, new)
        w = icon.get("width", self.icons.get("width", 36))
        h = icon.get("height", self.icons.get("height", 36))
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" '
                f'width="{w}" height="{h}">{body}</svg>')


def render(svg):
    png = subprocess.run(["rsvg-convert", "-w", str(ART), "-h", str(ART), "-f", "png"],
                         input=svg.encode(), capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def face(art):
    surf, _ = artlib.tile_surface()
    tile = artlib.surface_to_image(surf)
    alpha = art.getchannel("A")
    off = (artlib.FACE - ART) // 2

    shadow = Image.new("RGBA", tile.size, (0, 0, 0, 0))
    shadow_alpha = Image.new("L", tile.size, 0)
    shadow_alpha.paste(alpha.point(lambda a: a * 45 // 255), (off + 3, off + 6))
    shadow_alpha = shadow_alpha.filter(ImageFilter.GaussianBlur(5))
    shadow.putalpha(shadow_alpha)
    tile = Image.alpha_composite(tile, shadow)

    ring = Image.new("L", tile.size, 0)
    ring.paste(alpha, (off, off))
    ring = ring.filter(ImageFilter.MaxFilter(7)).filter(ImageFilter.GaussianBlur(0.8))
    outline = Image.new("RGBA", tile.size, OUTLINE[:3] + (0,))
    outline.putalpha(ring.point(lambda a: a * OUTLINE[3] // 255))
    tile = Image.alpha_composite(tile, outline)

    layer = Image.new("RGBA", tile.size, (0, 0, 0, 0))
    layer.paste(art, (off, off))
    return Image.alpha_composite(tile, layer)


def main():
    tw = Twemoji()
    for i, code in enumerate(FRUIT, 1):
        artlib.save_png(face(render(tw.svg(code))), artlib.RES / f"Fruit/frpng_{i:02d}.png", opaque=True)
    for n, code in zip(PLANT_NUMBERS, PLANTS):
        artlib.save_png(face(render(tw.svg(code))), artlib.RES / f"PlantB/plmat_{n:02d}.png", opaque=True)


if __name__ == "__main__":
    main()
