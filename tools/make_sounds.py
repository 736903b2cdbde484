#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into content/sounds/.

Mono, 22050 Hz, 16-bit PCM. Effects stay under a second; music loops last a few seconds and end
where they begin, so they loop without a click. Run from anywhere: python3 tools/make_sounds.py
"""
import math
import os
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def note(n):
    """Frequency of a note given in semitones from A4."""
    return 440.0 * 2.0 ** (n / 12.0)


def tone(freq, seconds, volume=0.5, shape="sine", attack=0.005, release=0.05, slide=0.0):
    out = []
    count = int(seconds * RATE)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq + slide * t
        phase += 2.0 * math.pi * f / RATE
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        elif shape == "noise":
            # Deterministic noise: a hash of the sample index.
            x = (i * 1103515245 + 12345) & 0x7FFFFFFF
            v = (x / 0x3FFFFFFF) - 1.0
        else:
            v = math.sin(phase)
        env = 1.0
        if t < attack:
            env = t / attack
        remaining = seconds - t
        if remaining < release:
            env *= max(remaining / release, 0.0)
        out.append(v * env * volume)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 / peak if peak > 0.8 else 1.0
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    return path


def effects():
    return {
        "shop_buy": seq(tone(note(15), 0.07, shape="square", volume=0.4), tone(note(22), 0.18, shape="square", volume=0.4)),
        "add_hp": seq(*[tone(note(n), 0.09, shape="triangle") for n in (3, 7, 10, 15)]),
        "lost_hp": tone(note(-5), 0.3, shape="square", volume=0.4, slide=-300.0),
        "normal_button": tone(note(12), 0.06, shape="triangle", release=0.03),
        "tap": tone(note(19), 0.04, volume=0.4, release=0.02),
        "win": seq(*[tone(note(n), 0.12, shape="square", volume=0.35) for n in (3, 7, 10)], tone(note(15), 0.35, shape="square", volume=0.35, release=0.2)),
        "lose": seq(*[tone(note(n), 0.16, shape="triangle") for n in (3, 2, 1)], tone(note(-2), 0.4, shape="triangle", release=0.25)),
        "get_item": mix(tone(note(10), 0.25, release=0.15), seq(silence(0.06), tone(note(17), 0.25, release=0.15))),
        "get_card": seq(tone(note(8), 0.08, shape="triangle"), tone(note(12), 0.08, shape="triangle"), tone(note(15), 0.08, shape="triangle"), tone(note(20), 0.3, shape="triangle", release=0.2)),
    }


def loop(bpm, bars, progression, lead, bass_shape="triangle", lead_shape="square", pad=0.12):
    """One loop: a chord per bar (semitone lists), a bass note per beat and a lead line of notes
    (None for rests), each lead note half a beat long."""
    beat = 60.0 / bpm
    total = int(beats_total(bars) * beat * RATE)
    out = [0.0] * total

    def place(start_s, samples):
        start = int(start_s * RATE)
        for i, v in enumerate(samples):
            if start + i < total:
                out[start + i] += v

    for bar in range(bars):
        chord = progression[bar % len(progression)]
        t0 = bar * 4 * beat
        for n in chord:
            place(t0, tone(note(n), 4 * beat, volume=pad, attack=0.05, release=0.3))
        for b in range(4):
            place(t0 + b * beat, tone(note(chord[0] - 12), beat * 0.9, volume=0.3, shape=bass_shape, release=0.08))
    for i, n in enumerate(lead):
        if n is not None:
            place(i * beat / 2, tone(note(n), beat / 2 * 0.9, volume=0.16, shape=lead_shape, release=0.05))
    return out


def beats_total(bars):
    return bars * 4


def music():
    return {
        "bgm_title": loop(84, 2, [[-9, -5, -2], [-4, 0, 3]], [3, None, 7, 10, 12, None, 10, 7, 8, None, 12, 15, 12, None, 8, None], lead_shape="triangle"),
        "bgm_map": loop(100, 2, [[-12, -8, -5], [-7, -3, 0]], [7, 5, 3, 5, 7, None, 7, None, 5, 3, 2, 3, 5, None, None, None]),
        "bgm_battle": loop(140, 4, [[-9, -5, -2], [-9, -5, -2], [-4, 0, 3], [-2, 2, 5]], [3, 3, 10, 3, 8, 3, 7, 5] * 4, bass_shape="square"),
        "bgm_altar": loop(70, 2, [[-14, -10, -7], [-16, -12, -9]], [None, 5, None, 8, None, 12, None, 8, None, 3, None, 7, None, 10, None, None], lead_shape="sine", pad=0.15),
        "bgm_shop": loop(120, 2, [[-12, -8, -5], [-10, -7, -3]], [12, 10, 7, 10, 12, 15, 12, 10, 9, 7, 5, 7, 9, 12, 9, None]),
    }


def main():
    total = 0
    for name, samples in {**effects(), **music()}.items():
        path = write(name, samples)
        total += os.path.getsize(path)
        print(f"{os.path.relpath(path)}: {len(samples) / RATE:.2f} s")
    print(f"{total / 1024:.0f} KiB in all")


if __name__ == "__main__":
    main()
