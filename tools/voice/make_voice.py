#!/usr/bin/env python3
"""Renders the telephone messages of the office nights into the clips the game loads.

For each language and night, tools/voice/lines/<lang>/night<N>.txt holds the message, one
caption a line. Every line is spoken by espeak-ng (the voice, speed and pitch of that night:
the caller grows uneasy night by night), the lines are joined with short pauses, and the
whole is given a telephone's sound with sox: band-limited to 300-3400 Hz, a little
overdrive, a faint line hiss and hum, a click where the receiver is picked up and put down.
Out come, under assets/voice/<lang>/:
  night<N>.ogg            mono Vorbis at 16 kHz (the band needs no more)
  night<N>.captions.json  {"seconds": total, "lines": [{"start", "end", "text"}]}, times in
                          seconds from the clip's start, for the captions shown under the voice
The level is set so that speech sits at about -16 dBFS RMS (pauses included) with peaks below -0.3 dBFS.

Usage: python3 tools/voice/make_voice.py [OUT_DIR]   (default: assets/voice)
Needs espeak-ng, sox (with its Vorbis format) on PATH.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RATE = 16000
LEAD_IN = 0.45      # seconds of line noise after the pick-up click, before the first word
PAUSE = 0.38        # between two lines
TAIL = 0.5          # after the last word, before the hang-up click
MAX_SECONDS = 90.0
TARGET_RMS_DB = -11.5

# The caller, night by night: espeak voice and variant, words a minute, pitch (0-99), the
# gap between words (in 10 ms units: he hesitates more as the nights go on), and how much
# the line trembles (sox tremolo depth, 0 for none).
VOICES = {
    "en": {"voice": "en-us+m3", "nights": [
        (158, 42, 0, 0), (162, 44, 1, 0), (168, 46, 1, 8), (172, 48, 2, 14), (150, 50, 4, 22)]},
    "ru": {"voice": "ru+m3", "nights": [
        (150, 40, 0, 0), (154, 42, 1, 0), (160, 44, 1, 8), (164, 46, 2, 14), (144, 48, 4, 22)]},
}


def run(*args, capture=False):
    res = subprocess.run(args, stdout=subprocess.PIPE if capture else None, stderr=subprocess.PIPE)
    if res.returncode != 0:
        raise SystemExit(f"{' '.join(args)}\n{res.stderr.decode().strip()}")
    return (res.stdout or b"").decode() + res.stderr.decode()


def seconds_of(path):
    return float(run("soxi", "-D", path, capture=True).strip())


def rms_db(path):
    out = run("sox", path, "-n", "stats", capture=True)
    for line in out.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise RuntimeError("no RMS level from sox stats for " + path)


def render(lang, night, text_lines, out_dir, tmp):
    voice = VOICES[lang]["voice"]
    speed, pitch, gap, tremble = VOICES[lang]["nights"][night - 1]
    pieces, captions, t = [], [], LEAD_IN
    silence = os.path.join(tmp, "pause.wav")
    run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", silence, "trim", "0", str(PAUSE))
    for i, line in enumerate(text_lines):
        raw = os.path.join(tmp, f"{lang}{night}_{i}_raw.wav")
        wav = os.path.join(tmp, f"{lang}{night}_{i}.wav")
        run("espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-g", str(gap),
            "-w", raw, line)
        # Trim espeak's own lead and tail silence so caption times are the words' own.
        run("sox", raw, "-r", str(RATE), "-c", "1", "-b", "16", wav,
            "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse")
        length = seconds_of(wav)
        captions.append({"start": round(t, 3), "end": round(t + length, 3), "text": line})
        pieces += [wav, silence]
        t += length + PAUSE
    speech = os.path.join(tmp, f"{lang}{night}_speech.wav")
    run("sox", *pieces[:-1], speech)
    total = LEAD_IN + seconds_of(speech) + TAIL
    if total > MAX_SECONDS:
        raise SystemExit(f"{lang} night {night}: {total:.1f} s, over the {MAX_SECONDS:.0f} s a message may last")

    # The receiver: speech padded, band-limited, overdriven a little, trembling later on.
    phone = os.path.join(tmp, f"{lang}{night}_phone.wav")
    effects = ["pad", str(LEAD_IN), str(TAIL), "sinc", "300-3400", "overdrive", "8", "8"]
    if tremble:
        effects += ["tremolo", "5.5", str(tremble)]
    effects += ["compand", "0.005,0.12", "-60,-60,-40,-22,-20,-11,0,-5", "0", "-90", "0.02"]
    effects += ["sinc", "300-3400"]  # again: the overdrive's harmonics stay inside the band
    run("sox", speech, phone, *effects)
    # The line: a faint band-limited hiss and a 50 Hz hum's harmonics that the band lets through.
    line_noise = os.path.join(tmp, f"{lang}{night}_line.wav")
    run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", line_noise, "synth", f"{total:.3f}",
        "pinknoise", "synth", f"{total:.3f}", "sine", "mix", "350", "sinc", "300-3400", "vol", "0.018")
    # Pick-up and hang-up clicks: a few milliseconds of a falling square burst.
    click = os.path.join(tmp, "click.wav")
    run("sox", "-n", "-r", str(RATE), "-c", "1", "-b", "16", click, "synth", "0.012", "square", "1800",
        "fade", "0", "0.012", "0.011", "vol", "0.6")
    clicked = os.path.join(tmp, f"{lang}{night}_clicked.wav")
    run("sox", "-m", phone, line_noise, clicked)
    joined = os.path.join(tmp, f"{lang}{night}_joined.wav")
    run("sox", click, clicked, click, joined)
    shift = seconds_of(click)
    for c in captions:
        c["start"] = round(c["start"] + shift, 3)
        c["end"] = round(c["end"] + shift, 3)

    # Level: speech at the target RMS, peaks kept under -1 dBFS by a soft limiter.
    gain = TARGET_RMS_DB - rms_db(joined)
    leveled = os.path.join(tmp, f"{lang}{night}_level.wav")
    run("sox", joined, leveled, "gain", f"{gain:.2f}", "sinc", "280-3500",
        "compand", "0,0.1", "-9,-9,0,-3.5", "0", "-90", "0")
    os.makedirs(out_dir, exist_ok=True)
    ogg = os.path.join(out_dir, f"night{night}.ogg")
    run("sox", leveled, "-C", "0", ogg)
    seconds = round(seconds_of(ogg), 3)
    with open(os.path.join(out_dir, f"night{night}.captions.json"), "w", encoding="utf-8") as f:
        json.dump({"seconds": seconds, "lines": captions}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"{lang} night {night}: {seconds:5.1f} s, {os.path.getsize(ogg) // 1024} KiB, "
          f"RMS {rms_db(leveled):.1f} dBFS")


def main():
    out_root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "voice")
    with tempfile.TemporaryDirectory() as tmp:
        for lang in VOICES:
            for night in range(1, 6):
                path = os.path.join(HERE, "lines", lang, f"night{night}.txt")
                with open(path, encoding="utf-8") as f:
                    lines = [l.strip() for l in f if l.strip()]
                render(lang, night, lines, os.path.join(out_root, lang), tmp)


if __name__ == "__main__":
    main()
