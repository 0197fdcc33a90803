#!/usr/bin/python3
"""Reads a screenshot of the game's client area (398 x 356 at 96 dpi).

    inspect_screen.py LAYOUT captions IMAGE NAME...  every named caption fits its box
    inspect_screen.py LAYOUT field IMAGE              prints the coloured balls and the lead ball
    inspect_screen.py LAYOUT field-at X Y             the same, of the client area at X Y on the X
                                                      display ($DISPLAY), taken there: a look half
                                                      as dear as a screenshot written and read
    inspect_screen.py LAYOUT fields                   answers each line "X Y" it reads as field-at
                                                      would: many looks, one program's start
    inspect_screen.py LAYOUT bang IMAGE               a message box's first line ends in a whole "!"
    inspect_screen.py LAYOUT icon IMAGE               a title bar shows the game's icon, its
                                                      yellow ball
    inspect_screen.py LAYOUT locate IMAGE             prints where the client area starts on a
                                                      screenshot of a whole screen, found by the
                                                      lead ball in its corner of the field
    inspect_screen.py LAYOUT frame IMAGE X Y W H GX GY
                                                      prints "left top width height" of the
                                                      largest window drawn in Qt's own frame
                                                      (its title bar and face in the window
                                                      colour) within the area X Y W H, other
                                                      than the game's, whose client area is at
                                                      GX GY

LAYOUT is the window's layout in pixels that the build writes (window_layout.txt).
"""
import os
import sys

from PIL import Image, ImageGrab

SILVER = (192, 192, 192)
# The window colour of Qt's own palette, which its Wayland title bars and boxes are drawn in.
QT_WINDOW_GREY = (239, 239, 239)
# Qt's own title bar on Wayland: 30 pixels above the client area, 3 at the other sides.
FRAME = (3, 30, 3, 3)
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
    counts = crop.getcolors(crop.width * crop.height)
    background = max(counts)[1]
    balls = [colour for count, colour in counts
             if count >= BALL_PIXELS and colour not in (background, SILVER, (0, 0, 0))]
    silver = [(i % crop.width, i // crop.width) for i, pixel in enumerate(crop.getdata()) if pixel == SILVER]
    lead = (sum(x for x, _ in silver) // len(silver), sum(y for _, y in silver) // len(silver)) if silver else None
    print(f"balls={len(balls)} lead={lead[0] if lead else -1},{lead[1] if lead else -1} silver={len(silver)}")
    return 0


def icon(image):
    yellow = [p for p in image.getdata() if p[0] >= 200 and p[1] >= 200 and p[2] <= 150]
    shown = len(yellow) >= 20
    print(f"{'ok:  ' if shown else 'FAIL'}: {len(yellow)} pixels of the icon's yellow")
    return 0 if shown else 1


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


def largest_patch(pixels, through=frozenset()):
    """The largest 4-connected patch of a set of pixels. It may run on across the pixels
    of through, which it does not count."""
    left, crossable, best = set(pixels), set(through), []
    while left:
        patch, todo = [], [left.pop()]
        while todo:
            x, y = todo.pop()
            if (x, y) not in through:
                patch.append((x, y))
            for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                for unseen in (left, crossable):
                    if near in unseen:
                        unseen.remove(near)
                        todo.append(near)
        best = max(best, patch, key=len)
    return best


def locate(image, places):
    pixel = image.load()  # six times as fast as getpixel, over a whole screen
    silver = largest_patch((x, y) for y in range(image.height) for x in range(image.width) if pixel[x, y] == SILVER)
    if len(silver) < BALL_PIXELS:
        print("FAIL: no lead ball on the screen")
        return 1
    # The ball's disc is 30 pixels across, centred 15 pixels into the field's corner.
    centre_x = round(sum(x for x, _ in silver) / len(silver))
    centre_y = round(sum(y for _, y in silver) / len(silver))
    field_left, field_top = places["fraBalls"][:2]
    x, y = centre_x - 15 - field_left, centre_y - 15 - field_top
    print(*edge_of_frame(image, x, y))
    return 0


def edge_of_frame(image, x, y):
    """The client area found to the pixel, where Qt's frame (in the window grey) ends to
    its left and above it; as found by the lead ball where there is no such frame."""
    def first_after_grey(points):
        for before, here in zip(points, points[1:]):
            if image.getpixel(before) == QT_WINDOW_GREY and image.getpixel(here) != QT_WINDOW_GREY:
                return here
        return None

    row, column = y + 150, x + 150
    left = first_after_grey([(x + dx, row) for dx in range(-5, 6)])
    top = first_after_grey([(column, y + dy) for dy in range(-5, 6)])
    return (left[0] if left else x), (top[1] if top else y)


def frame(image, places, area, game):
    left, top, width, height = area
    game_x, game_y = game
    client_width, client_height = places["frm"][2:]

    def in_game_frame(x, y):
        """The game's own frame is in the window colour too: its title bar and edges."""
        in_frame = (game_x - FRAME[0] <= x < game_x + client_width + FRAME[2]
                    and game_y - FRAME[1] <= y < game_y + client_height + FRAME[3])
        in_client = game_x <= x < game_x + client_width and game_y <= y < game_y + client_height
        return in_frame and not in_client

    pixel = image.load()
    grey = {(x, y) for y in range(top, min(top + height, image.height))
            for x in range(left, min(left + width, image.width)) if pixel[x, y] == QT_WINDOW_GREY}
    # A window that lies across the game's frame is cut in two by it: its patch runs on
    # across the frame, which is no part of it.
    game_frame = frozenset(p for p in grey if in_game_frame(*p))
    grey = largest_patch(grey - game_frame, game_frame)
    if len(grey) < 1000:
        print("FAIL: no other window on the screen")
        return 1
    xs, ys = [x for x, _ in grey], [y for _, y in grey]
    left, top, right, bottom = min(xs), min(ys), max(xs), max(ys)
    print(left, top, right - left + 1, bottom - top + 1)
    return 0


def fields(places):
    for request in iter(sys.stdin.readline, ""):
        try:
            x, y = (int(n) for n in request.split())
            field(client_area_at(places, x, y), places)
        except (ValueError, OSError) as error:
            print(f"FAIL: {error}")
        sys.stdout.flush()
    return 0


def client_area_at(places, x, y):
    width, height = places["frm"][2:]
    # The display named, always: without a name Pillow may ask a desktop's own tool instead.
    return ImageGrab.grab(bbox=(x, y, x + width, y + height), xdisplay=os.environ["DISPLAY"]).convert("RGB")


def main():
    places = read_layout(sys.argv[1])
    if sys.argv[2] == "field-at":
        return field(client_area_at(places, int(sys.argv[3]), int(sys.argv[4])), places)
    if sys.argv[2] == "fields":
        return fields(places)
    image = Image.open(sys.argv[3]).convert("RGB")
    if sys.argv[2] == "bang":
        return bang(image)
    if sys.argv[2] == "icon":
        return icon(image)
    if sys.argv[2] == "locate":
        return locate(image, places)
    if sys.argv[2] == "frame":
        numbers = [int(n) for n in sys.argv[4:10]]
        return frame(image, places, numbers[:4], numbers[4:])
    if image.size != (398, 356):
        print(f"FAIL: the client area is {image.size[0]}x{image.size[1]}, not 398x356")
        return 1
    if sys.argv[2] == "captions":
        return captions(image, places, sys.argv[4:])
    return field(image, places)


if __name__ == "__main__":
    sys.exit(main())
