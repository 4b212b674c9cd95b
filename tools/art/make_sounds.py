#!/usr/bin/env python3
"""Writes the placeholder sounds: short 8-bit mono tones and a small music loop.

    python3 tools/art/make_sounds.py

The files are deterministic, so running it again changes nothing.
"""

import math
import wave
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"


def note(freq, seconds, rate, volume=0.5, decay=6.0, shape="sine"):
    out = []
    for i in range(int(seconds * rate)):
        t = i / rate
        phase = (freq * t) % 1.0
        if shape == "square":
            v = 1.0 if phase < 0.5 else -1.0
        elif shape == "triangle":
            v = 4 * abs(phase - 0.5) - 1
        else:
            v = math.sin(2 * math.pi * phase)
        attack = min(1.0, t / 0.005)
        out.append(v * volume * attack * math.exp(-decay * t))
    return out


def sweep(f0, f1, seconds, rate, volume=0.5, decay=8.0):
    out, phase = [], 0.0
    n = int(seconds * rate)
    for i in range(n):
        t = i / rate
        phase += (f0 + (f1 - f0) * i / n) / rate
        out.append(math.sin(2 * math.pi * phase) * volume * min(1.0, t / 0.004) * math.exp(-decay * t))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def join(*parts):
    out = []
    for p in parts:
        out += p
    return out


def write(path, samples, rate):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(max(0, min(255, int(128 + 127 * max(-1.0, min(1.0, s))))) for s in samples))


def music(rate):
    # Four bars of a light loop in C major at 120 beats a minute: bass on the beat, a tune on top.
    beat = 0.5
    bass = [130.8, 98.0, 110.0, 87.3]
    tune = [523.3, 659.3, 784.0, 659.3, 587.3, 784.0, 880.0, 784.0,
            659.3, 523.3, 587.3, 659.3, 698.5, 659.3, 587.3, 523.3]
    low = join(*(note(f, beat, rate, 0.25, 3.0, "triangle") for f in bass for _ in range(4)))
    high = join(*(note(f, beat, rate, 0.18, 4.0) for f in tune))
    return mix(low, high)


def main():
    r = 22050
    sounds = {
        "sounds/tap": note(880, 0.06, r, 0.45, 40),
        "audio/pop": sweep(700, 1100, 0.09, r, 0.5, 30),
        "audio/good": join(note(659.3, 0.1, r, 0.4, 10), note(784.0, 0.2, r, 0.4, 8)),
        "audio/great": join(note(659.3, 0.08, r, 0.4, 10), note(784.0, 0.08, r, 0.4, 10),
                            note(1046.5, 0.25, r, 0.4, 7)),
        "audio/amazing": join(note(523.3, 0.07, r, 0.4, 10), note(659.3, 0.07, r, 0.4, 10),
                              note(784.0, 0.07, r, 0.4, 10), note(1046.5, 0.35, r, 0.45, 5)),
    }
    # The reward layer's sounds, one per SoundName, each of the length noted.
    sounds.update({
        "reward/audio/GameAward": join(note(784.0, 0.15, r, 0.4, 8), note(1046.5, 0.45, r, 0.4, 5)),  # 0.6 s
        "reward/audio/GameCancel": sweep(600, 400, 0.15, r, 0.4, 12),  # 0.15 s
        "reward/audio/GameEnsure": sweep(500, 800, 0.15, r, 0.4, 12),  # 0.15 s
        "reward/audio/GameScratchComplete": join(note(659.3, 0.2, r, 0.4, 8), note(880.0, 0.3, r, 0.4, 6)),  # 0.5 s
        "reward/audio/GameScratching": note(220, 0.3, r, 0.2, 2, "square"),  # 0.3 s
        "reward/audio/GameSettle": join(note(523.3, 0.2, r, 0.4, 6), note(659.3, 0.2, r, 0.4, 6),
                                        note(784.0, 0.4, r, 0.4, 4)),  # 0.8 s
        "reward/audio/GameSlotStop": note(330, 0.2, r, 0.45, 20, "triangle"),  # 0.2 s
        "reward/audio/GameWheel": join(*(note(1200, 0.05, r, 0.3, 60) for _ in range(20))),  # 1.0 s
        "reward/audio/OnlineShopReward": join(note(880.0, 0.2, r, 0.4, 8), note(1174.7, 0.5, r, 0.4, 5)),  # 0.7 s
    })
    for name, samples in sounds.items():
        write(ASSETS / f"{name}.wav", samples, r)
    write(ASSETS / "audio/bgm.wav", music(11025), 11025)


if __name__ == "__main__":
    main()
