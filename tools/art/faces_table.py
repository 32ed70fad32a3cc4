"""Resource paths of every face picture, in face-table order, per style."""

MAHJONG = ([f"Mahjong/mjpng_w{n}" for n in range(1, 10)]
           + [f"Mahjong/mjpng_c{n}" for n in range(1, 10)]
           + [f"Mahjong/mjpng_t{n}" for n in range(1, 10)]
           + [f"Mahjong/mjpng_{c}" for c in ("ee", "ss", "ww", "nn", "cc", "ff", "bb")])
FRUIT = [f"Fruit/frpng_{n:02d}" for n in range(1, 41)]
PLANT = [f"PlantB/plmat_{n:02d}" for n in range(1, 37) if n not in (24, 33)]
EXTRA = ["Mahjong/mjpng_xx", "Faces/unknown_face"]

STYLES = {"mahjong": MAHJONG + EXTRA, "fruit": FRUIT, "plant": PLANT}
