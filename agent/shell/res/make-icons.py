#!/usr/bin/env python3
"""Draws the agent's icons with ImageMagick and writes them as multi-size .ico files beside this
script: Plektra.ico (program icon), Connected.ico and Disconnected.ico (tray states).

The picture is a plectrum carrying a pair of beamed notes; the disconnected state is the same pick
in grey with a red "no" badge. Run it again after changing the drawing and commit the .ico files.
"""
import os
import subprocess
import sys
import tempfile

CONVERT = "/usr/bin/convert"
HERE = os.path.dirname(os.path.abspath(__file__))
CANVAS = 256

# The pick: a rounded triangle, wide at the top, pointing down.
PICK = ("M 128,246 C 96,220 18,150 18,84 C 18,34 66,12 128,12 "
        "C 190,12 238,34 238,84 C 238,150 160,220 128,246 Z")

# Two beamed eighth notes: heads tilted, stems up to a thick beam.
NOTES = [
    "push graphic-context translate 92,176 rotate -24 ellipse 0,0 31,22 0,360 pop graphic-context",
    "push graphic-context translate 170,158 rotate -24 ellipse 0,0 31,22 0,360 pop graphic-context",
    "rectangle 106,74 122,174",
    "rectangle 184,56 200,156",
    "polygon 106,66 200,44 200,80 106,102",
]

STYLES = {
    "Plektra": {"top": "#8a7dff", "bottom": "#3a24c4", "edge": "#24127a", "badge": False},
    "Connected": {"top": "#8a7dff", "bottom": "#3a24c4", "edge": "#24127a", "badge": False},
    "Disconnected": {"top": "#c4c4c4", "bottom": "#7c7c7c", "edge": "#4a4a4a", "badge": True},
}

SIZES = {
    "Plektra": [256, 64, 48, 32, 24, 16],
    "Connected": [48, 32, 24, 20, 16],
    "Disconnected": [48, 32, 24, 20, 16],
}


def convert(*args):
    subprocess.run([CONVERT, *args], check=True)


def draw(name, style, work):
    size = f"{CANVAS}x{CANVAS}"
    mask = os.path.join(work, "mask.png")
    convert("-size", size, "xc:black", "-fill", "white", "-draw", f"path '{PICK}'", mask)

    body = os.path.join(work, "body.png")
    convert("-size", size, f"gradient:{style['top']}-{style['bottom']}", mask,
            "-alpha", "off", "-compose", "CopyOpacity", "-composite", body)

    # A soft gloss on the upper left, kept inside the pick.
    gloss = os.path.join(work, "gloss.png")
    convert("-size", size, "xc:none", "-fill", "rgba(255,255,255,0.30)",
            "-draw", "ellipse 104,70 70,42 0,360", "-blur", "0x6",
            mask, "-compose", "DstIn", "-composite", gloss)

    picture = os.path.join(work, f"{name}.png")
    notes = " ".join(NOTES)
    badge = []
    if style["badge"]:
        badge = ["-fill", "#d8261c", "-stroke", "white", "-strokewidth", "10",
                 "-draw", "circle 196,196 196,252",
                 "-stroke", "none", "-fill", "white",
                 "-draw", "push graphic-context translate 196,196 rotate 45 "
                          "rectangle -34,-9 34,9 pop graphic-context"]
    convert(body, gloss, "-compose", "Over", "-composite",
            "-fill", "none", "-stroke", style["edge"], "-strokewidth", "10",
            "-draw", f"path '{PICK}'",
            "-stroke", "none", "-fill", "white", "-draw", notes,
            *badge, picture)
    return picture


def write_icon(name, picture, work):
    frames = []
    for px in SIZES[name]:
        frame = os.path.join(work, f"{name}-{px}.png")
        extra = ["-unsharp", "0x0.6+0.6+0"] if px <= 32 else []
        convert(picture, "-filter", "Lanczos", "-resize", f"{px}x{px}", *extra, f"PNG32:{frame}")
        frames.append(frame)
    convert(*frames, os.path.join(HERE, f"{name}.ico"))


def main():
    with tempfile.TemporaryDirectory() as work:
        for name, style in STYLES.items():
            write_icon(name, draw(name, style, work), work)
            if "--keep-png" in sys.argv:
                convert(os.path.join(work, f"{name}.png"), os.path.join(HERE, f"{name}-preview.png"))


if __name__ == "__main__":
    main()
