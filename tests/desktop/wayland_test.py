"""The program on a Wayland compositor, and without any display:
wayland_test.py [GROUP ...].

Wayland starts Debian's Weston headless on a socket of its own and runs the
program natively on it (QT_QPA_PLATFORM=wayland, the protocol traced with
WAYLAND_DEBUG=client), at scale 1 and 2. Its picture is compared with the
same window drawn on Xvfb. NoDisplay starts the program where it cannot open
a window and reads the one line it prints.
"""

import os
import re
import resource
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from desktop import (PROGRAM, Desktop, Program, closed_on_failure, die_with_parent, picture, program_environment,
                     stop_process, wait_for)
from sample import CLIENT

HERE = Path(__file__).resolve().parent
DESKTOP_ENTRY = HERE.parent.parent / "packaging" / "vultero2.desktop"

# Where Line2, the upper red line, lies in the client area at 100 %: its
# first pixel finds the window in a picture of the whole screen.
LINE2_TOP_LEFT = (296, 319)
RED = (255, 0, 0)


def first_red(png):
    """The top-left pure red pixel of a picture, or None."""
    width, _, rows = picture(png)
    for y, row in enumerate(rows):
        at = row.find(bytes(RED))
        while at >= 0 and at % 3:
            at = row.find(bytes(RED), at + 1)
        if at >= 0:
            return at // 3, y
    return None


def crop(png, x, y, width, height, out):
    subprocess.run(["convert", str(png), "-crop", f"{width}x{height}+{x}+{y}", "+repage", str(out)], check=True)
    return out


def differing_pixels(a, b):
    """How many pixels of two same-sized pictures differ at all."""
    result = subprocess.run(["compare", "-metric", "AE", str(a), str(b), "null:"], capture_output=True, text=True)
    if result.returncode > 1:
        raise AssertionError(f"compare failed: {result.stderr}")
    return int(float(result.stderr.split()[0]))


def last_requests(trace):
    """The arguments of the last request of each kind the program sent, by
    "interface.request", from a trace in either of libwayland's formats:
    "-> xdg_toplevel@15.set_title(...)" or, from 1.23 on,
    "{Default Queue}  -> xdg_toplevel#15.set_title(...)"."""
    return {f"{interface}.{request}": args
            for interface, request, args in re.findall(r"-> (\w+)[@#]\d+\.(\w+)\((.*)\)", trace)}


class Weston:
    """A headless Weston with a socket and a runtime folder of its own."""

    def __init__(self, folder, scale):
        self.runtime = folder / f"runtime-{scale}"
        self.runtime.mkdir(mode=0o700)
        self.socket = f"vultero-{os.getpid()}-{scale}"
        # What a client needs to reach it.
        self.program_env = {"XDG_RUNTIME_DIR": str(self.runtime), "WAYLAND_DISPLAY": self.socket}
        self.env = {**os.environ, **self.program_env}
        self.env.pop("DISPLAY", None)
        self.log = folder / f"weston-{scale}.log"
        # --debug allows weston-screenshooter.
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug", f"--socket={self.socket}",
             "--width=1024", "--height=768", f"--scale={scale}", "--idle-time=0", f"--log={self.log}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        with closed_on_failure(self.close):
            wait_for(lambda: (self.runtime / self.socket).exists(), "Weston's socket")

    def screenshot(self, folder):
        """The whole output as a PNG file in `folder`."""
        for old in folder.glob("wayland-screenshot-*.png"):
            old.unlink()
        subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env, check=True, timeout=10,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return next(folder.glob("wayland-screenshot-*.png"))

    def close(self):
        stop_process(self.process)


class Wayland(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="vultero-wayland-"))
        if not os.environ.get("KEEP_WAYLAND"):
            cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        # The same window on Xvfb, for comparison, at both scales.
        cls.reference = {}
        desktop = Desktop(screen="2048x1536x24")  # room for the window at 200 %
        try:
            for scale in (1, 2):
                program = Program(desktop, PROGRAM, env={"QT_SCALE_FACTOR": str(scale)})
                try:
                    cls.reference[scale] = cls.folder / f"xvfb-{scale}.png"
                    program.picture(cls.reference[scale])
                finally:
                    program.close()
        finally:
            desktop.close()

    def run_on_weston(self, scale):
        """Starts Weston and the program on it; its trace, and a picture once the window shows."""
        weston = Weston(self.folder, scale)
        self.addCleanup(weston.close)
        trace = self.folder / f"trace-{scale}.txt"
        with open(trace, "w") as stderr:
            program = subprocess.Popen([PROGRAM], env=program_environment(**weston.program_env, QT_QPA_PLATFORM="wayland",
                                                                          WAYLAND_DEBUG="client"),
                                       stdout=subprocess.DEVNULL, stderr=stderr, preexec_fn=die_with_parent)
        self.addCleanup(stop_process, program)
        shots = self.folder / f"shots-{scale}"
        shots.mkdir()

        wait_for(lambda: first_red(weston.screenshot(shots)), "the window on Weston", timeout=20)
        time.sleep(0.5)  # let the first frames settle, then look again
        shot = weston.screenshot(shots)
        return trace.read_text(errors="replace"), shot, first_red(shot)

    def check_window(self, scale):
        trace, shot, red = self.run_on_weston(scale)
        # Every line that is not the protocol trace is something Qt warned of.
        warnings = [line for line in trace.splitlines() if not re.match(r"^\[\s*\d+\.\d+\]", line)]
        self.assertEqual(warnings, [])
        requests = last_requests(trace)
        self.assertEqual(requests["xdg_toplevel.set_title"], '"Vultero2"')
        self.assertEqual(requests["xdg_toplevel.set_app_id"], f'"{DESKTOP_ENTRY.stem}"')
        self.assertTrue(DESKTOP_ENTRY.exists())
        # A window of fixed size, in logical pixels whatever the scale. Qt 6.4
        # gives the client area's size; later Qt gives the window geometry's,
        # its own title bar and frame included, as xdg-shell asks.
        geometry = requests["xdg_surface.set_window_geometry"].split(", ")[2:]
        sizes = ("%d, %d" % CLIENT, ", ".join(geometry))
        self.assertIn(requests["xdg_toplevel.set_min_size"], sizes)
        self.assertEqual(requests["xdg_toplevel.set_max_size"], requests["xdg_toplevel.set_min_size"])
        # The client area, found by its red line, drawn as on Xvfb.
        left, top = red[0] - LINE2_TOP_LEFT[0] * scale, red[1] - LINE2_TOP_LEFT[1] * scale
        width, height = CLIENT[0] * scale, CLIENT[1] * scale
        client = crop(shot, left, top, width, height, self.folder / f"weston-client-{scale}.png")
        reference = self.reference[scale]
        self.assertEqual(picture(reference)[:2], (width, height))
        # Pixel for pixel: the same fonts through the same raster engine, and
        # neither window has the keyboard (no window manager on Xvfb, no
        # keyboard on headless Weston), so no cursor blinks in either.
        self.assertEqual(differing_pixels(client, reference), 0)

    def test_1_native_window_at_100_percent(self):
        self.check_window(1)

    def test_2_native_window_at_200_percent(self):
        self.check_window(2)


class NoDisplay(unittest.TestCase):
    """Where no window can open, one line says why and the status is 1."""

    def start(self, **env):
        folder = Path(tempfile.mkdtemp(prefix="vultero-nodisplay-"))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        environment = program_environment(XDG_RUNTIME_DIR=str(folder), **env)

        def allow_core():
            die_with_parent()
            resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
        result = subprocess.run([PROGRAM], env=environment, cwd=folder, capture_output=True, text=True,
                                timeout=20, preexec_fn=allow_core)
        self.assertEqual(list(folder.glob("core*")), [])
        return result.returncode, result.stderr

    def test_no_display_named(self):
        self.assertEqual(self.start(), (1, "vultero2: nessun display grafico su cui aprire la finestra "
                                           "(DISPLAY e WAYLAND_DISPLAY non sono impostati)\n"))

    def test_x_display_unreachable(self):
        self.assertEqual(self.start(DISPLAY=":999"), (1, "vultero2: impossibile raggiungere il display :999\n"))

    def test_wayland_display_unreachable(self):
        self.assertEqual(self.start(WAYLAND_DISPLAY="vultero-nowhere"),
                         (1, "vultero2: impossibile raggiungere il display Wayland vultero-nowhere\n"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
