#!/usr/bin/python3
"""Reads a screenshot of the game's client area (398 x 356 at 96 dpi).

    inspect_screen.py captions IMAGE NAME...  every named caption fits its box
    inspect_screen.py field IMAGE              prints the coloured balls and the lead ball

The places are the window's layout in pixels (twips / 15).
"""
import sys

from PIL import Image

# Captions may grow to the right to fit their font, up to the next control.
GAPS = {"lblBalls": 7, "lblBallRemain": 6, "lblTimePassed": 7, "lblTimeRemain": 4}
PLACES = {
    "lblBalls": (12, 4, 129, 22),
    "lblBallRemain": (192, 4, 160, 22),
    "lbl_BallRemain": (358, 4, 32, 22),
    "lblTimePassed": (16, 32, 133, 22),
    "lbl_TimePassed": (156, 32, 32, 22),
    "lblTimeRemain": (200, 32, 148, 22),
    "lbl_TimeRemain": (352, 32, 32, 22),
}
FIELD = (0, 60, 397, 297)
SILVER = (192, 192, 192)
# A ball is 30 pixels across: about 700 pixels of its fill show unless another covers it.
BALL_PIXELS = 100


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def captions(image, names):
    failed = False
    for name in names:
        left, top, width, height = PLACES[name]
        boxed = "_" in name
        inset = 1 if boxed else 0  # the box's line is not ink
        room = width + GAPS.get(name, 0)
        crop = image.crop((left + inset, top + inset, left + room - inset, top + height - inset))
        background = crop.getpixel((crop.width - 1, 0 if not boxed else 1))
        ink = [(x, y) for y in range(crop.height) for x in range(crop.width)
               if distance(crop.getpixel((x, y)), background) > 120]
        if not ink:
            print(f"FAIL: {name} shows no text")
            failed = True
            continue
        xs, ys = [x for x, _ in ink], [y for _, y in ink]
        # Text cut short ends on the box's edge: a number's box, a caption's own box
        # (where its label did not grow to fit it) or the next control.
        clipped = (max(xs) >= crop.width - 1 or min(ys) <= 0 or max(ys) >= crop.height - 1
                   or (boxed and min(xs) <= 0) or (not boxed and max(xs) == width - 1))
        print(f"{'FAIL' if clipped else 'ok:  '}: {name} ink x {min(xs)}..{max(xs)} in {width} "
              f"(+{room - width}), y {min(ys)}..{max(ys)} of {crop.height}" + (" (clipped)" if clipped else ""))
        failed |= clipped
    return 1 if failed else 0


def field(image):
    left, top, width, height = FIELD
    crop = image.crop((left, top, left + width, min(top + height, image.height)))
    background = max(crop.getcolors(crop.width * crop.height))[1]
    colours = {}
    silver = []
    for y in range(crop.height):
        for x in range(crop.width):
            pixel = crop.getpixel((x, y))
            if pixel == SILVER:
                silver.append((x, y))
            elif pixel != background and distance(pixel, (0, 0, 0)) > 0:
                colours[pixel] = colours.get(pixel, 0) + 1
    balls = [colour for colour, count in colours.items() if count >= BALL_PIXELS]
    lead = (sum(x for x, _ in silver) // len(silver), sum(y for _, y in silver) // len(silver)) if silver else None
    print(f"balls={len(balls)} lead={lead[0] if lead else -1},{lead[1] if lead else -1} silver={len(silver)}")
    return 0


def main():
    image = Image.open(sys.argv[2]).convert("RGB")
    if image.size != (398, 356):
        print(f"FAIL: the client area is {image.size[0]}x{image.size[1]}, not 398x356")
        return 1
    if sys.argv[1] == "captions":
        return captions(image, sys.argv[3:])
    return field(image)


if __name__ == "__main__":
    sys.exit(main())
