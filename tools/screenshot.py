"""Saves a picture of the window after "Calcola" with the sample values:
tests/desktop/run.sh tools/screenshot.py PROGRAM [OUT.png] [SCALE], as
`make screenshot` runs it. The keys are a user's; the picture is taken once
every box shows the sample's number and two pictures in a row agree. Then
the split among users, with three users pasted, goes to split.png beside
OUT.png.
"""

import sys
from pathlib import Path

import pyatspi

from desktop import PROGRAM, Desktop, Program, states, wait_for
from sample import FOCUS_ORDER, SAMPLE_RESULTS


USERS = "Rossi Mario\t2,72\t24,3\nBianchi Anna\t3,10\t18\nVerdi Luca\t1,95\t30,5\n"


def split_picture(desktop, program, out):
    """The split window, opened with Ctrl+R, with USERS pasted."""
    program.keys("ctrl+r")
    window = program.showing_window(lambda w: w.name == "Ripartizione tra gli utenti", "the split window")
    program.focus(window.name)
    desktop.xclip_in(USERS)
    program.keys("ctrl+v")
    split = program.x_window(window.name)
    wait_for(lambda: desktop.run("import", "-window", split, "rgb:-") ==
             desktop.run("import", "-window", split, "rgb:-"), "the split window to settle")
    desktop.run("import", "-window", split, out)
    print(f"saved {out}")


def main(out="docs/window.png", scale="1"):
    desktop = Desktop(screen="2400x1800x24")  # room for the window at 300 %
    try:
        program = Program(desktop, PROGRAM, env={"QT_SCALE_FACTOR": scale})
        try:
            window = program.x_window()
            desktop.xdotool("windowfocus", "--sync", window)
            # The focus starts in the first field.
            program.keys(*["Tab"] * FOCUS_ORDER.index("Command1"))
            button = program.one(pyatspi.ROLE_PUSH_BUTTON, "Calcola")
            wait_for(lambda: states(button).contains(pyatspi.STATE_FOCUSED), "the focus on Calcola")
            program.keys("space")
            wait_for(lambda: program.results() == SAMPLE_RESULTS, "the sample results")
            # The boxes repaint just after the bus hears of their texts.
            wait_for(lambda: desktop.run("import", "-window", window, "rgb:-") ==
                     desktop.run("import", "-window", window, "rgb:-"), "the window to settle")
            Path(out).parent.mkdir(parents=True, exist_ok=True)
            program.picture(out)
            split_picture(desktop, program, Path(out).with_name("split.png"))
        finally:
            program.close()
    finally:
        desktop.close()
    print(f"saved {out}")


if __name__ == "__main__":
    main(*sys.argv[1:])
