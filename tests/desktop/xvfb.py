"""An X server of its own for each check and each tool that needs one.

Xvfb starts on a display it picks itself (-displayfd), so runs side by side
never collide, and it dies with the process that started it. As a script it
gives a command an X server and nothing else:

  xvfb.py [--screen WIDTHxHEIGHTxDEPTH] COMMAND [ARGUMENT ...]

runs COMMAND with DISPLAY set to a fresh Xvfb, stops the server when COMMAND
ends, and exits with COMMAND's status.
"""

import argparse
import ctypes
import os
import signal
import subprocess
import sys

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    # A child must not outlive the checks, even when they are killed.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=3)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Xvfb:
    """Xvfb on a free display, which `display` names (":5"). Nothing else
    changes: who starts a client on it gives it DISPLAY."""

    def __init__(self, screen="1280x1024x24"):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            stop_process(self.xvfb)
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        stop_process(self.xvfb)


def main():
    parser = argparse.ArgumentParser(description="Runs a command on an Xvfb server of its own.")
    parser.add_argument("--screen", default="1280x1024x24", help="the screen, as WIDTHxHEIGHTxDEPTH")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    if not arguments.command:
        parser.error("no command to run")
    server = Xvfb(arguments.screen)
    try:
        return subprocess.run(arguments.command, env={**os.environ, "DISPLAY": server.display}).returncode
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(main())
