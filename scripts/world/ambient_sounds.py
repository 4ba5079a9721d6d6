"""Looping ambient recipes the places play (wind, insects, birds, a bell, fire), written only
where the audio folder has none of that name, so the sound designer's versions stay."""

import json
import os

from looks import write_json

RECIPES = {
    "ambient_wind": {
        "name": "AmbientWind", "duration": 4.0, "seed": 31, "loop": True, "peak": 0.5,
        "layers": [
            {"source": "noise", "noise": "brown", "length": 4.0, "tremoloRate": 0.5, "tremoloDepth": 0.5,
             "envelope": {"attack": 0.01, "release": 0.01}, "filter": {"type": "lowpass", "cutoff": 420,
                                                                        "cutoffEnd": 260, "resonance": 1.2},
             "gain": 1.0},
            {"source": "noise", "noise": "pink", "length": 4.0, "tremoloRate": 0.75, "tremoloDepth": 0.7,
             "envelope": {"attack": 0.01, "release": 0.01}, "filter": {"type": "bandpass", "cutoff": 900,
                                                                        "resonance": 2.0},
             "gain": 0.25}]},
    "ambient_crickets": {
        "name": "AmbientCrickets", "duration": 3.0, "seed": 5, "loop": True, "peak": 0.35,
        "layers": [
            {"wave": "sine", "frequency": 4200, "length": 0.18, "repeat": 9, "interval": 0.33,
             "tremoloRate": 45, "tremoloDepth": 0.9, "envelope": {"attack": 0.01, "release": 0.05}, "gain": 0.6},
            {"wave": "sine", "frequency": 3900, "start": 0.15, "length": 0.14, "repeat": 7, "interval": 0.39,
             "tremoloRate": 52, "tremoloDepth": 0.9, "envelope": {"attack": 0.01, "release": 0.05}, "gain": 0.4}]},
    "ambient_crows": {
        "name": "AmbientCrows", "duration": 6.0, "seed": 8, "loop": True, "peak": 0.6,
        "layers": [
            {"wave": "saw", "frequency": 520, "frequencyEnd": 430, "start": 1.0, "length": 0.32, "repeat": 3,
             "interval": 0.5, "envelope": {"attack": 0.02, "sustain": 0.7, "decay": 0.1, "release": 0.1},
             "filter": {"type": "bandpass", "cutoff": 1400, "resonance": 3}, "drive": 2.5, "gain": 0.8},
            {"wave": "saw", "frequency": 470, "frequencyEnd": 400, "start": 3.8, "length": 0.3, "repeat": 2,
             "interval": 0.55, "envelope": {"attack": 0.02, "sustain": 0.7, "decay": 0.1, "release": 0.1},
             "filter": {"type": "bandpass", "cutoff": 1300, "resonance": 3}, "drive": 2.5, "gain": 0.6}]},
    "ambient_bell": {
        "name": "AmbientBell", "duration": 8.0, "seed": 2, "loop": True, "peak": 0.5,
        "layers": [
            {"wave": "sine", "frequency": 392, "start": 0.5, "length": 4.0, "repeat": 2, "interval": 2.6,
             "envelope": {"attack": 0.005, "decay": 3.5, "sustain": 0.0, "release": 0.5}, "gain": 0.7},
            {"wave": "sine", "frequency": 987, "start": 0.5, "length": 2.0, "repeat": 2, "interval": 2.6,
             "envelope": {"attack": 0.005, "decay": 1.5, "sustain": 0.0, "release": 0.3}, "gain": 0.25}]},
    "ambient_fire": {
        "name": "AmbientFire", "duration": 3.0, "seed": 17, "loop": True, "peak": 0.5,
        "layers": [
            {"source": "noise", "noise": "brown", "length": 3.0, "tremoloRate": 6, "tremoloDepth": 0.6,
             "envelope": {"attack": 0.01, "release": 0.01}, "filter": {"type": "lowpass", "cutoff": 700},
             "gain": 0.9},
            {"source": "noise", "noise": "white", "length": 0.03, "repeat": 24, "interval": 0.123,
             "envelope": {"attack": 0.001, "release": 0.02}, "filter": {"type": "highpass", "cutoff": 2500},
             "gain": 0.35}]},
}


def write_missing(assets):
    for name, recipe in RECIPES.items():
        path = f"{assets}/audio/{name}.json"
        if not os.path.exists(path) or json.load(open(path)).get("name") == recipe["name"]:
            write_json(path, recipe)
