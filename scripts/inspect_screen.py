#!/usr/bin/python3
"""Reads a screenshot of the game's client area (398 x 356 at 96 dpi).

    inspect_screen.py LAYOUT captions IMAGE NAME...  every named caption fits its box
    inspect_screen.py LAYOUT field IMAGE              prints the coloured balls and the lead ball
    inspect_screen.py LAYOUT bang IMAGE               a message box's first line ends in a whole "!"
    inspect_screen.py LAYOUT locate IMAGE             prints where the client area starts on a
                                                      screenshot of a whole screen, found by the
                                                      lead ball in its corner of the field

LAYOUT is the window's layout in pixels that the build writes (window_layout.txt).
"""
import sys

from PIL import Image

SILVER = (192, 192, 192)
# A ball is 30 pixels across: about 700 pixels of its fill show unless another covers it.
BALL_PIXELS = 100


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def read_layout(path):
    with open(path, encoding="utf-8") as lines:
        return {name: tuple(map(int, numbers)) for name, *numbers in (line.split() for line in lines)}


def gap_after(places, name):
    """Room to the right of a control, up to the next control on its row."""
    left, top, width, height = places[name]
    right = left + width
    nexts = [l for other, (l, t, w, h) in places.items()
             if other != name and l >= right and t < top + height and top < t + h]
    return min(nexts) - right if nexts else 0


def captions(image, places, names):
    failed = False
    for name in names:
        left, top, width, height = places[name]
        boxed = "_" in name
        inset = 1 if boxed else 0  # the box's line is not ink
        # Fixed captions may grow to the right to fit their font, up to the next control.
        room = width + (0 if boxed else gap_after(places, name))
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


def field(image, places):
    left, top, width, height = places["fraBalls"]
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


def runs(column):
    """The lengths of the runs of ink down one column, top first."""
    lengths, length = [], 0
    for inked in column + [False]:
        if inked:
            length += 1
        elif length:
            lengths.append(length)
            length = 0
    return lengths


def bang(image):
    """A box whose text is cut short loses its closing "!": look for it at the end of the first line."""
    background = max(image.getcolors(image.width * image.height))[1]
    inked = [[distance(image.getpixel((x, y)), background) > 200 for x in range(image.width)]
             for y in range(image.height)]
    rows = [y for y in range(image.height) if any(inked[y])]
    if not rows:
        print("FAIL: the box shows no text")
        return 1
    line = [rows[0]]  # the first band of inked rows
    while line[-1] + 1 in rows:
        line.append(line[-1] + 1)
    columns = [x for x in range(image.width) if any(inked[y][x] for y in line)]
    last = [columns[-1]]
    while last[0] - 1 in columns:
        last.insert(0, last[0] - 1)
    shapes = [runs([inked[y][x] for y in line]) for x in last]
    # A bar above a dot, in a glyph a few pixels wide.
    whole = len(last) <= 4 and any(len(r) == 2 and r[0] >= 2 * r[1] for r in shapes)
    print(f"{'ok:  ' if whole else 'FAIL'}: the first line (rows {line[0]}..{line[-1]}) ends in a glyph "
          f"{len(last)} px wide at x {last[0]}, runs {shapes}" + ("" if whole else ": not a whole \"!\""))
    return 0 if whole else 1


def largest_patch(pixels):
    """The largest 4-connected patch of a set of pixels."""
    left, best = set(pixels), []
    while left:
        patch, todo = [], [left.pop()]
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if near in left:
                    left.remove(near)
                    todo.append(near)
        best = max(best, patch, key=len)
    return best


def locate(image, places):
    silver = largest_patch((x, y) for y in range(image.height) for x in range(image.width)
                           if image.getpixel((x, y)) == SILVER)
    if len(silver) < BALL_PIXELS:
        print("FAIL: no lead ball on the screen")
        return 1
    # The ball's disc is 30 pixels across, centred 15 pixels into the field's corner.
    centre_x = round(sum(x for x, _ in silver) / len(silver))
    centre_y = round(sum(y for _, y in silver) / len(silver))
    field_left, field_top = places["fraBalls"][:2]
    print(centre_x - 15 - field_left, centre_y - 15 - field_top)
    return 0


def main():
    places = read_layout(sys.argv[1])
    image = Image.open(sys.argv[3]).convert("RGB")
    if sys.argv[2] == "bang":
        return bang(image)
    if sys.argv[2] == "locate":
        return locate(image, places)
    if image.size != (398, 356):
        print(f"FAIL: the client area is {image.size[0]}x{image.size[1]}, not 398x356")
        return 1
    if sys.argv[2] == "captions":
        return captions(image, places, sys.argv[4:])
    return field(image, places)


if __name__ == "__main__":
    sys.exit(main())
