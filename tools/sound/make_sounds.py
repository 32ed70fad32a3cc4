"""Makes the game's sound effects from sine tones and seeded noise, with
Python's standard library only.  Writes 22050 Hz mono 16-bit WAV files to
assets/Resources/Sounds/; the same run always writes the same bytes.

    /usr/bin/python3 tools/sound/make_sounds.py
"""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parents[2] / "assets" / "Resources" / "Sounds"


def note(name):
    """Frequency of a note such as "C5" or "F#4"."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1,
             "A": 0, "A#": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(into, sound, at=0.0, gain=1.0):
    start = int(at * RATE)
    if len(into) < start + len(sound):
        into.extend([0.0] * (start + len(sound) - len(into)))
    for i, v in enumerate(sound):
        into[start + i] += v * gain
    return into


def bell(freq, seconds, decay=8.0, partials=((1, 1.0), (2.0, 0.35), (3.01, 0.12)), attack=0.004):
    """A struck tone: a few partials, a quick rise and an exponential fall."""
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(env * sum(a * math.sin(2 * math.pi * freq * k * t) for k, a in partials))
    return out


def knock(seconds, freq, seed, decay=40.0):
    """A wooden knock: a low tone under a short burst of smoothed noise."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, smooth = [], 0.0
    for i in range(n):
        t = i / RATE
        smooth += 0.35 * (rng.uniform(-1, 1) - smooth)
        env = math.exp(-decay * t)
        out.append(env * (0.6 * math.sin(2 * math.pi * freq * t) + 0.5 * smooth))
    return out


def whoosh(seconds, seed):
    """Noise whose brightness rises and falls, like tiles sliding."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, low = [], 0.0
    for i in range(n):
        t = i / n
        k = 0.04 + 0.3 * math.sin(math.pi * t)
        low += k * (rng.uniform(-1, 1) - low)
        out.append(math.sin(math.pi * t) ** 2 * low)
    return out


def normalise(samples, peak):
    top = max(abs(v) for v in samples) or 1.0
    fade = int(0.004 * RATE)  # no click at the end
    out = [v * peak / top for v in samples]
    for i in range(min(fade, len(out))):
        out[-1 - i] *= i / fade
    return out


def write(name, samples, peak):
    samples = normalise(samples, peak)
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / f"{name}.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in samples))


def main():
    write("pick", mix(knock(0.09, 900, 1, 55.0), bell(note("A5"), 0.09, 40.0), 0, 0.3), 0.45)
    write("button", knock(0.07, 620, 2, 60.0), 0.4)
    write("refused", mix(knock(0.12, 160, 3, 30.0), knock(0.12, 130, 4, 30.0), 0.09), 0.5)

    match = silence(0.0)
    mix(match, bell(note("E6"), 0.35, 9.0), 0.0, 0.8)
    mix(match, bell(note("B6"), 0.45, 7.0), 0.08, 0.7)
    write("match", match, 0.5)

    hint = silence(0.0)
    for i, n in enumerate(("G6", "C7", "E7")):
        mix(hint, bell(note(n), 0.4, 10.0, ((1, 1.0), (2.0, 0.2))), 0.07 * i, 0.6)
    write("hint", hint, 0.35)

    cleared = silence(0.0)
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        mix(cleared, bell(note(n), 0.7, 5.0), 0.11 * i, 0.7)
    write("shape_cleared", cleared, 0.5)

    shuffle = whoosh(0.5, 5)
    for i in range(5):
        mix(shuffle, knock(0.05, 700 + 90 * i, 10 + i, 70.0), 0.07 + 0.07 * i, 0.5)
    write("reshuffle", shuffle, 0.45)

    fanfare = silence(0.0)
    chords = (("C5", "E5", "G5"), ("F5", "A5", "C6"), ("G5", "B5", "D6"), ("C6", "E6", "G6"))
    for i, chord in enumerate(chords):
        length = 1.2 if i == 3 else 0.35
        for n in chord:
            mix(fanfare, bell(note(n), length, 3.5 if i == 3 else 6.0), 0.22 * i, 0.4)
    rng = random.Random(6)
    for i in range(10):
        mix(fanfare, bell(note("C7") * rng.uniform(0.9, 1.5), 0.25, 14.0), 0.75 + 0.08 * i, 0.15)
    write("celebration", fanfare, 0.55)


if __name__ == "__main__":
    main()
