"""Saves the README's pictures: tests/desktop/run.sh tools/screenshot.py
PROGRAM [OUT.png] [SCALE], as `make screenshot` runs it. OUT.png is the
window after "Calcola" with the sample values, beside it split.png, the split
among users with its heading filled in and three users pasted, and
tenant-page.png, the first tenant's page of the split's PDF. The keys are a
user's; a window's picture is taken once two pictures in a row agree.
"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import pyatspi

from desktop import PROGRAM, Desktop, Program, states, text_of, wait_for
from sample import FOCUS_ORDER, SAMPLE_RESULTS


HEADING = {"Condominio": "Condominio Aurora", "Periodo": "2025-2026"}
USERS = "Rossi Mario\t2,72\t24,3\nBianchi Anna\t3,10\t18\nVerdi Luca\t1,95\t30,5\n"


def settled_picture(desktop, window, out):
    """Saves the X window `window` once it has stopped repainting."""
    wait_for(lambda: desktop.run("import", "-window", window, "rgb:-") ==
             desktop.run("import", "-window", window, "rgb:-"), "the window to settle")
    desktop.run("import", "-window", window, out)
    print(f"saved {out}")


def split_picture(desktop, program, out):
    """The split window, opened with Ctrl+R, with HEADING typed and USERS
    pasted; returns it on the bus."""
    program.keys("ctrl+r")
    window = program.showing_window(lambda w: w.name == "Ripartizione tra gli utenti", "the split window")
    program.focus(window.name)
    for label, text in HEADING.items():
        field = program.one(pyatspi.ROLE_TEXT, label, window)
        program.click(field)
        wait_for(lambda: states(field).contains(pyatspi.STATE_FOCUSED), f"the focus in {label}")
        program.type(text)
        wait_for(lambda: text_of(field) == text, f"{text!r} in {label}")
    # A heading field would take Ctrl+V for itself: the table gets it.
    table = program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, window)[0].queryTable()
    program.click(table.getAccessibleAt(0, 0))
    desktop.xclip_in(USERS)
    program.keys("ctrl+v")
    wait_for(lambda: table.getAccessibleAt(2, table.nColumns - 1).name, "the users' costs")
    settled_picture(desktop, program.x_window(window.name), out)
    return window


def tenant_picture(program, window, out):
    """The split's pages saved with "Esporta come PDF…" into a folder of
    their own, and the first tenant's, after the summary, drawn at 80 dpi."""
    folder = Path(tempfile.mkdtemp(prefix="vultero-screenshot-"))
    try:
        pdf = folder / "riparto.pdf"
        program.click(program.one(pyatspi.ROLE_PUSH_BUTTON, "Esporta come PDF…", window))
        program.showing_window(lambda w: w.name == "Esporta come PDF", "the save dialog")
        program.keys("ctrl+a")
        program.type(str(pdf))
        program.keys("Return")
        # The file is renamed into place whole.
        wait_for(pdf.exists, "the saved pages")
        subprocess.run(["pdftoppm", "-png", "-r", "80", "-f", "2", "-l", "2", "-singlefile", str(pdf),
                        str(folder / "page")], check=True)
        shutil.move(folder / "page.png", out)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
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
            Path(out).parent.mkdir(parents=True, exist_ok=True)
            settled_picture(desktop, window, out)
            split = split_picture(desktop, program, Path(out).with_name("split.png"))
            tenant_picture(program, split, Path(out).with_name("tenant-page.png"))
        finally:
            program.close()
    finally:
        desktop.close()


if __name__ == "__main__":
    main(*sys.argv[1:])
