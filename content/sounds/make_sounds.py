#!/usr/bin/env python3
"""Synthesises the two logo jingles (Python standard library only).

    sound_a: a rising whoosh with sparkles and a bright chime (3.27 s)
    sound_b: a warm arpeggio that settles on a soft bell chord (5.85 s)

Each is written as 44.1 kHz 16-bit stereo WAV and, when oggenc is on the
PATH (apt-get install vorbis-tools), encoded to Ogg Vorbis beside this file.
The lengths are exact sample counts because the logo animation is timed
against them.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
TAU = 2 * math.pi


def note(name):
    """'C4', 'F#5', 'Bb3' -> frequency in Hz (A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        n, rest = n + 1, rest[1:]
    elif rest.startswith("b"):
        n, rest = n - 1, rest[1:]
    return 440.0 * 2 ** ((n + 12 * (int(rest) - 4)) / 12)


class Track:
    """A stereo mix bus of float samples."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.left = [0.0] * self.n
        self.right = [0.0] * self.n

    def add(self, start, samples, pan=0.0, gain=1.0):
        """Mixes mono samples in at `start` seconds; pan -1 (left) .. 1."""
        a = (pan + 1) * math.pi / 4          # constant-power pan
        gl, gr = math.cos(a) * gain, math.sin(a) * gain
        i0 = int(round(start * RATE))
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= self.n:
                break
            self.left[i] += v * gl
            self.right[i] += v * gr


def envelope(t, attack, decay):
    """Quick linear attack, then exponential decay (time constant `decay`)."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tail(out, seconds=0.04):
    """Fades the last few milliseconds of a voice: cutting a still-ringing
    note short would click."""
    n = min(len(out), int(seconds * RATE))
    for k in range(n):
        out[len(out) - 1 - k] *= 0.5 - 0.5 * math.cos(math.pi * k / n)
    return out


def fm_tone(freq, seconds, ratio=1.0, index=1.5, index_decay=0.3,
            attack=0.006, decay=0.6, detune=0.0):
    """Two-operator FM voice: ratio 1 gives a warm electric-piano tone,
    inharmonic ratios give bells."""
    out = []
    w = TAU * freq / RATE
    wm = TAU * freq * ratio / RATE
    for i in range(int(seconds * RATE)):
        t = i / RATE
        idx = index * math.exp(-t / index_decay)
        v = math.sin(w * i + idx * math.sin(wm * i))
        if detune:
            # Detune the modulator with the carrier, or ratio 1 leaves a
            # slow beat near DC.
            d = 1 + detune
            v = 0.5 * v + 0.5 * math.sin(w * d * i + idx * math.sin(wm * d * i))
        out.append(v * envelope(t, attack, decay))
    return tail(out)


def bell(freq, seconds, decay=1.2, attack=0.003):
    """Additive bell: a few inharmonic partials, the high ones dying first."""
    partials = [(1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (2.76, 0.3, 0.4),
                (4.07, 0.16, 0.25), (5.4, 0.08, 0.15)]
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        v = 0.0
        for r, a, d in partials:
            v += a * math.sin(TAU * freq * r * t) * math.exp(-t / (decay * d))
        a = t / attack if t < attack else 1.0
        out.append(v * a * 0.45)
    return tail(out)


def pad(freqs, seconds, attack=0.4, release=1.0):
    """Soft sustained chord of slightly detuned sines."""
    out = []
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        v = 0.0
        for f in freqs:
            v += math.sin(TAU * f * t) + 0.5 * math.sin(TAU * f * 1.003 * t)
            v += 0.15 * math.sin(TAU * 2 * f * t)
        a = min(1.0, t / attack) * min(1.0, (seconds - t) / release)
        out.append(v * max(a, 0.0) / (len(freqs) * 1.65))
    return out


def whoosh(seconds, f0, f1, seed):
    """Noise through a resonant band-pass whose centre sweeps f0 -> f1,
    swelling in and dying quickly: air rushing past."""
    rnd = random.Random(seed)
    low = band = 0.0
    q = 0.35
    out = []
    n = int(seconds * RATE)
    for i in range(n):
        x = i / n
        fc = f0 * (f1 / f0) ** (x ** 1.4)
        f = 2 * math.sin(math.pi * fc / RATE)
        noise = rnd.uniform(-1, 1)
        low += f * band
        high = noise - low - q * band
        band += f * high
        amp = math.sin(math.pi * min(1.0, x * 1.15)) ** 2
        out.append(band * amp * 0.9)
    return out


class Reverb:
    """A small Schroeder reverb (four combs, two all-passes) per channel."""

    def __init__(self, spread):
        self.combs = [[ [0.0] * (d + spread), 0, 0.0 ] for d in (1116, 1188, 1277, 1356)]
        self.aps = [[ [0.0] * (d + spread), 0 ] for d in (556, 441)]

    def run(self, samples, feedback=0.8, damp=0.3, wet=0.22):
        out = []
        for x in samples:
            acc = 0.0
            for c in self.combs:
                buf, i, store = c
                y = buf[i]
                store = y * (1 - damp) + store * damp
                buf[i] = x * 0.015 + store * feedback
                c[1] = (i + 1) % len(buf)
                c[2] = store
                acc += y
            for a in self.aps:
                buf, i = a
                b = buf[i]
                buf[i] = acc + b * 0.5
                a[1] = (i + 1) % len(buf)
                acc = b - acc
            out.append(x + acc * wet * 4)
        return out


def finish(track, fade):
    """Reverb, a short fade to silence at the end, and normalisation."""
    left = Reverb(0).run(track.left)
    right = Reverb(23).run(track.right)
    n = track.n
    fn = int(fade * RATE)
    for i in range(n - fn, n):
        g = (n - 1 - i) / fn
        g = g * g
        left[i] *= g
        right[i] *= g
    for i in range(min(64, n)):      # no click on the very first sample
        left[i] *= i / 64
        right[i] *= i / 64
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right))
    scale = 0.85 / peak               # about -1.4 dBFS, room for the encoder
    return [v * scale for v in left], [v * scale for v in right]


def write_wav(path, left, right):
    frames = bytearray()
    for l, r in zip(left, right):
        frames += struct.pack("<hh", int(round(l * 32767)), int(round(r * 32767)))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def sound_a():
    tr = Track(3.27)
    # Letters fly in: a whoosh sweeping across from left to right.
    wl = whoosh(1.25, 250, 5200, seed=7)
    tr.add(0.0, wl[: len(wl) // 2], pan=-0.6, gain=0.55)
    tr.add(len(wl) // 2 / RATE, wl[len(wl) // 2:], pan=0.5, gain=0.55)
    # Sparkles climbing with the whoosh, one per landing letter.
    sparkle = ["G5", "C6", "D6", "E6", "G6", "A6", "C7"]
    for k, name in enumerate(sparkle):
        t0 = 0.28 + k * 0.13
        pan = -0.7 + 1.4 * k / (len(sparkle) - 1)
        tr.add(t0, fm_tone(note(name), 0.6, ratio=3.5, index=1.2,
                            index_decay=0.08, attack=0.002, decay=0.12),
               pan=pan, gain=0.22)
    # The chime as the last letter lands, with a warm chord beneath.
    t_hit = 1.22
    for name, pan, g in (("C6", -0.3, 0.5), ("E6", 0.3, 0.38), ("G6", -0.1, 0.34), ("C7", 0.2, 0.22)):
        tr.add(t_hit, bell(note(name), 2.05, decay=1.1), pan=pan, gain=g)
    tr.add(t_hit, fm_tone(note("C4"), 2.05, index=1.0, index_decay=0.2, decay=0.9),
           pan=0.0, gain=0.35)
    tr.add(t_hit, fm_tone(note("G4"), 2.05, index=0.8, index_decay=0.2, decay=0.8),
           pan=0.15, gain=0.22)
    # A soft low bump gives the hit some body.
    thump = [math.sin(TAU * 80 * (i / RATE) * (1 - i / 20000)) * math.exp(-i / 4000)
             for i in range(12000)]
    tr.add(t_hit, thump, gain=0.45)
    return finish(tr, fade=0.35)


def sound_b():
    tr = Track(5.85)
    step = 0.19
    phrases = [
        # (start, notes, pad chord)
        (0.00, ["C4", "E4", "G4", "B4", "D5", "E5", "G5"], ["C3", "G3", "E4"]),
        (1.40, ["F3", "A3", "C4", "E4", "G4", "A4", "C5"], ["F3", "C4", "A4"]),
        (2.80, ["G3", "B3", "D4", "F4", "A4"], ["G3", "D4", "B4"]),
    ]
    for start, notes, chord in phrases:
        for k, name in enumerate(notes):
            pan = -0.45 + 0.9 * k / (len(notes) - 1)
            tr.add(start + k * step,
                   fm_tone(note(name), 1.8, index=1.6, index_decay=0.25,
                           attack=0.008, decay=0.55, detune=0.002),
                   pan=pan, gain=0.32)
        tr.add(start, pad([note(n) for n in chord], 1.7, attack=0.35, release=0.6),
               gain=0.18)
    # Resolution: a soft bell chord over a held C major pad.
    t_end = 3.80
    for name, pan, g in (("C5", -0.25, 0.42), ("E5", 0.25, 0.3), ("G5", -0.05, 0.26), ("C6", 0.1, 0.16)):
        tr.add(t_end, bell(note(name), 2.05, decay=1.6, attack=0.01), pan=pan, gain=g)
    tr.add(t_end - 0.1, pad([note(n) for n in ("C3", "G3", "E4", "C4")], 2.15,
                            attack=0.3, release=1.4), gain=0.24)
    return finish(tr, fade=0.6)


def main():
    oggenc = shutil.which("oggenc")
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in (("sound_a", sound_a), ("sound_b", sound_b)):
            left, right = make()
            wav = os.path.join(tmp if oggenc else HERE, name + ".wav")
            write_wav(wav, left, right)
            if oggenc:
                ogg = os.path.join(HERE, name + ".ogg")
                subprocess.run([oggenc, "-Q", "-q", "4", "-o", ogg, wav], check=True)
                print(ogg, f"{len(left) / RATE:.3f} s")
            else:
                print(wav, "(oggenc not found, left as WAV)", file=sys.stderr)


if __name__ == "__main__":
    main()
