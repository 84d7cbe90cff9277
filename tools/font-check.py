"""Shows that the split window's text is drawn in a proportional font, on
pixels: tools/font-check.py WINDOW [PICTURES-PREFIX], WINDOW being the X id
of the program's main window on the X server in DISPLAY, with the sample
values. check-package.sh runs it on the program installed in a fresh Debian
root that holds only the package's dependencies.

The keys are a user's: Tab to "Calcola", Space, Shift+F10 for the window's
menu, "g" for its split, Ctrl+F for the split's search field. Twenty "i"
typed there, then twenty "m" in their place: in a fixed-pitch font both
runs are as wide, in a proportional one the "m" run is several times wider.
Prints both widths; fails unless the "m" run is at least twice as wide.
"""

import subprocess
import sys
import time

RUN = 20


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True, text=True,
                          timeout=30).stdout


def picture(window, keep=None):
    """The window's pixels: (width, rows of RGB byte triples)."""
    ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], check=True, capture_output=True,
                         timeout=30).stdout
    if keep:
        subprocess.run(["convert", "ppm:-", keep], input=ppm, check=True, timeout=30)
    magic, width, height, maximum, pixels = ppm.split(maxsplit=4)
    assert magic == b"P6" and maximum == b"255", "unexpected PPM"
    width, height = int(width), int(height)
    return width, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def settled(window, keep=None):
    """The window once two pictures in a row agree but for the text cursor."""
    last = picture(window)
    for _ in range(20):
        time.sleep(0.3)
        now = picture(window, keep)
        if now == last:
            return now
        last = now
    return last


def ink_width(rows, top, bottom, left, right):
    """From the first to the last column holding a dark pixel in the box."""
    columns = [x for x in range(left, right + 1)
               if any(sum(rows[y][3 * x:3 * x + 3]) < 3 * 128 for y in range(top, bottom + 1))]
    return columns[-1] - columns[0] + 1 if columns else 0


def main(main_window, prefix=None):
    xdotool("windowfocus", "--sync", main_window)
    xdotool("key", "--delay", 60, *["Tab"] * 5, "space")  # the focus starts in the first field
    time.sleep(1)
    xdotool("key", "shift+F10")
    time.sleep(0.7)
    xdotool("key", "g")
    split = xdotool("search", "--sync", "--onlyvisible", "--name", "^Ripartizione tra gli utenti$").split()[0]
    xdotool("windowfocus", "--sync", split)
    xdotool("key", "ctrl+f")
    time.sleep(0.7)
    xdotool("type", "--delay", 30, "i" * RUN)
    width, narrow = settled(split, prefix and f"{prefix}-i.png")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", 30, "m" * RUN)
    _, wide = settled(split, prefix and f"{prefix}-m.png")
    changed = [(x, y) for y in range(len(wide)) for x in range(width)
               if narrow[y][3 * x:3 * x + 3] != wide[y][3 * x:3 * x + 3]]
    if not changed:
        sys.exit("font check: the split window's search field shows no text")
    xs, ys = [x for x, _ in changed], [y for _, y in changed]
    box = (min(ys), max(ys), min(xs), max(xs))
    i_width, m_width = ink_width(narrow, *box), ink_width(wide, *box)
    print(f"font check: {RUN} \"i\" {i_width} px, {RUN} \"m\" {m_width} px wide in the split window")
    if not i_width or m_width < 2 * i_width:
        sys.exit("font check: the split window's text is in a fixed-pitch font")


if __name__ == "__main__":
    main(*sys.argv[1:])
