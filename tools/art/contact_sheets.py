"""Review sheets under build/art/: every face of a style at full size and at
64 px (phone size), with its resource name."""

from PIL import Image, ImageDraw

import artlib
import faces_table


def sheet(style, names, tile):
    cols = 10 if tile <= 64 else 7
    label = 14 if tile > 64 else 12
    cell_w, cell_h = tile + 8, tile + label + 8
    rows = (len(names) + cols - 1) // cols
    out = Image.new("RGB", (cols * cell_w + 8, rows * cell_h + 8), (70, 90, 80))
    draw = ImageDraw.Draw(out)
    font = artlib.bundled_font("Regular", label - 2)
    for i, name in enumerate(names):
        img = Image.open(artlib.RES / f"{name}.png").convert("RGB")
        if img.size != (tile, tile):
            img = img.resize((tile, tile), Image.Resampling.LANCZOS)
        x, y = 8 + (i % cols) * cell_w, 8 + (i // cols) * cell_h
        out.paste(img, (x, y))
        draw.text((x, y + tile + 1), name.split("/")[-1], font=font, fill=(255, 255, 255))
    path = artlib.BUILD / f"faces_{style}_{tile}.png"
    path.parent.mkdir(parents=True, exist_ok=True)
    out.save(path)
    print(f"sheet {path.relative_to(artlib.ROOT)}")


def main():
    for style, names in faces_table.STYLES.items():
        for tile in (64, 128):
            sheet(style, names, tile)


if __name__ == "__main__":
    main()
