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
    interface_sheet()



def interface_sheet():
    """Every interface picture on one page, scaled to fit a row."""
    names = sorted(str(p.relative_to(artlib.RES).with_suffix(""))
                   for folder in ("Ui", "Menu", "LevelTexture2D")
                   for p in (artlib.RES / folder).rglob("*.png"))
    width, row_h, x, y = 1400, 0, 8, 8
    placed = []
    for name in names:
        img = Image.open(artlib.RES / f"{name}.png").convert("RGBA")
        scale = min(1.0, 440 / img.width, 330 / img.height)
        img = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))), Image.Resampling.LANCZOS)
        if x + img.width > width - 8:
            x, y, row_h = 8, y + row_h + 24, 0
        placed.append((name, img, x, y))
        x += img.width + 12
        row_h = max(row_h, img.height)
    out = Image.new("RGBA", (width, y + row_h + 32), (120, 150, 140, 255))
    draw = ImageDraw.Draw(out)
    font = artlib.bundled_font("Regular", 12)
    for name, img, px, py in placed:
        out.alpha_composite(img, (px, py))
        draw.text((px, py + img.height + 2), name, font=font, fill=(255, 255, 255))
    path = artlib.BUILD / "interface.png"
    out.convert("RGB").save(path)
    print(f"sheet {path.relative_to(artlib.ROOT)}")


if __name__ == "__main__":
    main()
