#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into content/sounds/.

Mono, 22050 Hz, 16-bit PCM. Effects stay under a second; music loops last a few seconds and end
where they begin, so they loop without a click. The bullets' launch sounds (under 0.3 s) and the
effects' hit sounds (under 0.8 s) are written too, and their names into the bullet and effect
templates. Run from anywhere: python3 tools/make_sounds.py
"""
import math
import os
import random
import re
import struct
import wave

RATE = 22050
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
OUT = os.path.join(CONTENT, "sounds")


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


def write(name, samples, level=None):
    """Writes a clip; a loud one is brought down to 0.8 of full scale, and with `level` the clip's
    peak is set to exactly that."""
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name + ".wav")
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 / peak if peak > 0.8 else 1.0
    if level is not None:
        scale = level / peak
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


# Combat clips: built from seeded noise, filters and swept oscillators, so reruns give the same files.

def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(samples, cutoff):
    """One-pole low-pass; `cutoff` is a frequency or a function of the time in seconds."""
    out, y = [], 0.0
    for i, v in enumerate(samples):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-2.0 * math.pi * max(c, 1.0) / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [v - l for v, l in zip(samples, low)]


def shaped(samples, attack=0.003, decay=None, release=0.02):
    """A short attack, then an exponential fall of time constant `decay` (none: held), then a release
    to silence at the end, so no clip ends in a click."""
    n = len(samples)
    out = []
    for i, v in enumerate(samples):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        remaining = (n - i) / RATE
        if remaining < release:
            env *= remaining / release
        out.append(v * env)
    return out


def sweep(f0, f1, seconds, shape="sine", vibrato=0.0, rate=0.0, curve=1.0):
    """An oscillator gliding from f0 to f1 (curve > 1 glides late), with an optional vibrato of
    `vibrato` semitones at `rate` Hz."""
    out, phase = [], 0.0
    count = int(seconds * RATE)
    for i in range(count):
        t = i / RATE
        x = (i / max(count - 1, 1)) ** curve
        f = f0 * (f1 / f0) ** x
        if vibrato:
            f *= 2.0 ** (vibrato * math.sin(2.0 * math.pi * rate * t) / 12.0)
        phase += 2.0 * math.pi * f / RATE
        if shape == "square":
            v = 0.5 if math.sin(phase) >= 0 else -0.5
        elif shape == "triangle":
            v = 2.0 / math.pi * math.asin(math.sin(phase))
        elif shape == "saw":
            v = (phase / math.pi) % 2.0 - 1.0
        else:
            v = math.sin(phase)
        out.append(v)
    return out


def pluck(freq, seconds, seed, damping=0.996):
    """A plucked string (a delay line fed with noise)."""
    rng = random.Random(seed)
    period = max(2, int(RATE / freq))
    line = [rng.uniform(-1.0, 1.0) for _ in range(period)]
    out = []
    for i in range(int(seconds * RATE)):
        v = line[i % period]
        nxt = line[(i + 1) % period]
        line[i % period] = damping * 0.5 * (v + nxt)
        out.append(v)
    return out


def at(start, samples):
    return seq(silence(start), samples)


def gain(samples, g):
    return [v * g for v in samples]


def attack_sounds():
    """Launch sounds of the bullets, each under 0.3 s."""
    return {
        "arrow_shot": mix(shaped(pluck(note(-2), 0.2, 1, 0.99), decay=0.05),
                          gain(shaped(highpass(noise(0.12, 2), 2500), decay=0.03), 0.5)),
        "bolt_shot": mix(shaped(highpass(noise(0.02, 3), 3000), release=0.005),
                         at(0.015, gain(shaped(pluck(note(-7), 0.15, 4, 0.985), decay=0.04), 0.9))),
        "spark_shot": mix(*[at(k * 0.03, shaped(highpass(noise(0.03, 10 + k), 4000), decay=0.008, release=0.005))
                            for k in range(4)]),
        "sting_shot": shaped(sweep(note(20), note(32), 0.1, shape="triangle"), decay=0.05),
        "magic_shot": mix(shaped(sweep(note(7), note(19), 0.2, vibrato=0.6, rate=30.0), decay=0.09),
                          gain(shaped(sweep(note(14), note(26), 0.2), decay=0.07), 0.4)),
        "arcane_shot": mix(shaped(sweep(note(17), note(5), 0.24, vibrato=0.4, rate=18.0), decay=0.1),
                           shaped(sweep(note(17.3), note(5.3), 0.24, shape="triangle"), decay=0.1)),
        "fireball_shot": mix(shaped(lowpass(noise(0.26, 20), lambda t: 400 + 3000 * t), attack=0.05, decay=0.12),
                             gain(shaped(sweep(note(-29), note(-24), 0.26), attack=0.03, decay=0.1), 0.6)),
        "breath_shot": shaped(lowpass(noise(0.28, 21), lambda t: 600 + 2500 * math.sin(math.pi * t / 0.28)),
                              attack=0.08, release=0.08),
        "missile_shot": mix(shaped(highpass(noise(0.2, 22), 1200), attack=0.01, decay=0.08),
                            gain(shaped(sweep(note(0), note(12), 0.2, shape="square"), decay=0.07), 0.35)),
        "puppet_shot": mix(shaped(sweep(note(-5), note(-12), 0.08, shape="triangle"), decay=0.02, release=0.01),
                           at(0.05, shaped(sweep(note(2), note(-5), 0.08, shape="triangle"), decay=0.02, release=0.01))),
        "statue_shot": mix(shaped(lowpass(noise(0.22, 23), 500), decay=0.06),
                           gain(shaped(sweep(note(-33), note(-38), 0.22), decay=0.07), 0.8)),
    }


def effect_sounds():
    """Sounds of the effects, each under 0.8 s."""
    def boom(seconds, seed, cutoff, decay, low):
        return mix(shaped(lowpass(noise(seconds, seed), lambda t: cutoff * math.exp(-t / decay) + 80), decay=decay),
                   gain(shaped(sweep(note(low), note(low - 7), seconds), decay=decay), 0.7))

    def crackle(seconds, seed, count):
        rng = random.Random(seed)
        pops = [at(rng.uniform(0.0, seconds - 0.03),
                   gain(shaped(highpass(noise(0.02, seed * 100 + k), 2000), decay=0.004, release=0.003),
                        rng.uniform(0.4, 1.0)))
                for k in range(count)]
        return mix(shaped(lowpass(noise(seconds, seed + 1), 900), attack=0.02, release=0.05), *pops)

    def chime(notes, step, length=0.3, shape="sine"):
        return mix(*[at(k * step, shaped(sweep(note(n), note(n), length, shape=shape), decay=length / 3))
                     for k, n in enumerate(notes)])

    def ping(freqs, seconds, decay):
        return mix(*[gain(shaped(sweep(f, f, seconds), decay=decay), 1.0 / (k + 1)) for k, f in enumerate(freqs)])

    return {
        "arrow_hit": mix(shaped(lowpass(noise(0.1, 30), 1500), decay=0.02),
                         shaped(sweep(note(-10), note(-17), 0.1, shape="triangle"), decay=0.025)),
        "slash": shaped(highpass(lowpass(noise(0.2, 31), lambda t: 1000 + 9000 * t / 0.2), 800),
                        attack=0.04, decay=0.08, release=0.04),
        "backstab": mix(shaped(highpass(noise(0.06, 32), 3000), attack=0.01, decay=0.02),
                        at(0.04, shaped(sweep(note(-14), note(-20), 0.1, shape="triangle"), decay=0.03))),
        "smash": mix(boom(0.3, 33, 1800, 0.07, -31), shaped(highpass(noise(0.04, 34), 1500), decay=0.01)),
        "explosion": mix(boom(0.7, 35, 3500, 0.2, -33), at(0.03, gain(crackle(0.5, 36, 10), 0.5))),
        "rock_fall": mix(*[at(s, gain(boom(0.25, 40 + k, 1200, 0.05, -30 + 2 * k), g))
                           for k, (s, g) in enumerate([(0.0, 1.0), (0.12, 0.7), (0.22, 0.8), (0.33, 0.5)])]),
        "fire": crackle(0.45, 50, 14),
        "burn_tick": gain(crackle(0.15, 51, 4), 0.8),
        "breath_hit": shaped(lowpass(noise(0.5, 52), lambda t: 2500 * math.exp(-t / 0.25) + 300),
                             attack=0.03, decay=0.25),
        "ice_hit": mix(shaped(highpass(noise(0.05, 53), 3500), decay=0.01),
                       ping([note(31), note(38.2), note(43.7)], 0.3, 0.08)),
        "frost_shield": mix(*[at(k * 0.06, shaped(sweep(note(n), note(n), 0.35, vibrato=0.15, rate=12.0), decay=0.12))
                              for k, n in enumerate((27, 31, 34, 39))]),
        "poison_tick": shaped(sweep(note(-2), note(10), 0.12, curve=2.0), decay=0.05),
        "bleed_tick": shaped(sweep(note(12), note(0), 0.12, shape="triangle"), decay=0.04),
        "regen_tick": gain(chime((15, 22), 0.05, 0.15), 0.8),
        "drain": mix(shaped(sweep(note(5), note(-19), 0.5, vibrato=0.8, rate=9.0), attack=0.05, decay=0.25),
                     gain(shaped(lowpass(noise(0.5, 54), lambda t: 3000 - 5000 * t), attack=0.05, decay=0.2), 0.5)),
        "absorb": mix(shaped(sweep(note(-7), note(17), 0.4, curve=0.6), attack=0.05, release=0.08),
                      gain(shaped(sweep(note(0), note(24), 0.4, shape="triangle", curve=0.6), attack=0.05,
                                  release=0.08), 0.4)),
        "soul": shaped(sweep(note(12), note(0), 0.6, vibrato=0.5, rate=6.0), attack=0.08, decay=0.3),
        "wither": mix(shaped(sweep(note(3), note(-9), 0.5, shape="triangle"), attack=0.03, decay=0.25),
                      shaped(sweep(note(3.5), note(-8.5), 0.5, shape="triangle"), attack=0.03, decay=0.25)),
        "growth": mix(shaped(sweep(note(-12), note(7), 0.45, shape="triangle"), attack=0.05, decay=0.25),
                      gain(chime((19, 24), 0.12, 0.25), 0.5)),
        "vine": mix(*[at(k * 0.07, gain(shaped(lowpass(noise(0.08, 60 + k), 1200 + 300 * k), decay=0.03), 1.0 - 0.15 * k))
                      for k in range(4)]),
        "vine_whip": mix(shaped(highpass(lowpass(noise(0.15, 64), lambda t: 1500 + 40000 * t), 1000),
                                attack=0.03, decay=0.04),
                         at(0.1, shaped(highpass(noise(0.04, 65), 2500), decay=0.008, release=0.01))),
        "thorn_burst": mix(*[at(k * 0.035, gain(shaped(highpass(noise(0.03, 70 + k), 3000), decay=0.006, release=0.004),
                                                1.0 - 0.08 * k))
                             for k in range(8)]),
        "chains": mix(*[at(s, ping([f, f * 2.76, f * 5.4], 0.18, 0.04))
                        for s, f in ((0.0, 1800), (0.07, 2100), (0.15, 1650), (0.22, 1950))]),
        "link": shaped(sweep(note(12), note(19), 0.3, shape="square", vibrato=1.5, rate=40.0), attack=0.01, decay=0.12),
        "merge": chime((3, 10, 15, 22), 0.07, 0.3, shape="triangle"),
        "transformation": mix(chime((3, 7, 10, 15, 19, 22), 0.06, 0.3),
                              gain(shaped(sweep(note(-9), note(15), 0.6), attack=0.1, release=0.15), 0.4)),
        "warcry": mix(shaped(sweep(note(-17), note(-12), 0.5, shape="saw", vibrato=0.7, rate=7.0), attack=0.03, decay=0.3),
                      gain(shaped(sweep(note(-10), note(-5), 0.5, shape="square"), attack=0.03, decay=0.25), 0.4)),
        "hero_launch": mix(shaped(lowpass(noise(0.4, 80), lambda t: 500 + 6000 * t), attack=0.1, release=0.1),
                           gain(shaped(sweep(note(-12), note(12), 0.4, shape="triangle"), attack=0.05, release=0.1), 0.5)),
        "death": mix(shaped(lowpass(noise(0.3, 90), lambda t: 2000 * math.exp(-t / 0.1) + 200), decay=0.1),
                     gain(shaped(sweep(note(-5), note(-17), 0.3, shape="triangle"), decay=0.1), 0.7)),
        "death_big": mix(boom(0.55, 91, 1500, 0.18, -29),
                         gain(shaped(sweep(note(-12), note(-26), 0.55, shape="triangle"), decay=0.2), 0.7)),
    }


# The clip each bullet plays when it is launched, and each effect when it shows.
TEMPLATE_CLIPS = {
    ("bullets", "AttackSE"): {
        "Bullet_Arrow": "arrow_shot", "Bullet_Bolt": "bolt_shot", "Bullet_Spark": "spark_shot",
        "Bullet_Sting": "sting_shot", "Bullet_MagicBullet": "magic_shot", "Bullet_Arcane": "arcane_shot",
        "Bullet_Fireball": "fireball_shot", "Bullet_DragonBreath": "breath_shot",
        "Bullet_SmallMissile": "missile_shot", "Bullet_Puppet": "puppet_shot", "Bullet_Statue": "statue_shot",
    },
    ("effects", "EffectSe"): {
        "Effect_ArrowHit": "arrow_hit", "Effect_Slash": "slash", "Effect_Backstab": "backstab",
        "Effect_Smash": "smash", "Effect_Explosion": "explosion", "Effect_RockFall": "rock_fall",
        "Effect_Fire": "fire", "Tick_Burn": "burn_tick", "Effect_Breath": "breath_hit", "Effect_Ice": "ice_hit",
        "Effect_FrostShield": "frost_shield", "Tick_Poison": "poison_tick", "Tick_Bleed": "bleed_tick",
        "Tick_Regen": "regen_tick", "Effect_Drain": "drain", "Effect_Absorb": "absorb", "Effect_Soul": "soul",
        "Effect_Wither": "wither", "Effect_Growth": "growth", "Effect_Vine": "vine", "Effect_VineShot": "vine_whip",
        "Effect_ThornBurst": "thorn_burst", "Effect_Chains": "chains", "Effect_Link": "link",
        "Effect_Merge": "merge", "Effect_Transformation": "transformation", "WarcryEffect_Normal": "warcry",
        "Effect_HeroLaunch": "hero_launch", "DieEffect_Normal": "death", "DieEffect_Enemy": "death",
        "DieEffect_NormalBig": "death_big", "DieEffect_EnemyBig": "death_big",
    },
}

# Peak levels: below the interface sounds, so a busy fight does not drown the music; the ticks,
# which repeat all fight long, lowest.
ATTACK_LEVEL = 0.4
EFFECT_LEVEL = 0.45
TICK_LEVEL = 0.25


def name_clips_in_templates():
    """Writes each clip's content path into its template field; the rest of the file stays as it is."""
    for (folder, field), clips in TEMPLATE_CLIPS.items():
        for template, clip in clips.items():
            path = os.path.join(CONTENT, "templates", folder, template + ".json")
            with open(path, encoding="utf-8") as f:
                text = f.read()
            pattern = re.compile(r'("' + field + r'":\s*)"[^"]*"')
            if len(pattern.findall(text)) != 1:
                raise SystemExit(f"{path}: expected one {field} field")
            text = pattern.sub(lambda m: m.group(1) + '"sounds/' + clip + '.wav"', text)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)


def main():
    total = 0
    for name, samples in {**effects(), **music()}.items():
        path = write(name, samples)
        total += os.path.getsize(path)
        print(f"{os.path.relpath(path)}: {len(samples) / RATE:.2f} s")
    for name, samples in attack_sounds().items():
        total += os.path.getsize(write(name, samples, ATTACK_LEVEL))
    for name, samples in effect_sounds().items():
        total += os.path.getsize(write(name, samples, TICK_LEVEL if name.endswith("_tick") else EFFECT_LEVEL))
    name_clips_in_templates()
    print(f"{total / 1024:.0f} KiB in all")


if __name__ == "__main__":
    main()
