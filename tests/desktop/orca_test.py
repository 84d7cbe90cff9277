"""The program with Debian's screen reader, Orca: orca_test.py [GROUP ...].

Orca runs on the group's own X server and accessibility bus with settings of
its own, and speaks through recording_speech.py, which writes down every
utterance instead of sounding it. The checks press keys as a blind user would
and read what Orca said. With KEEP_ORCA=1 the record and Orca's debug log
stay in /tmp/vultero-orca-*.
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from desktop import PROGRAM, Desktop, Program, closed_on_failure, die_with_parent, pump, stop_process, wait_for
from sample import FIELDS, FOCUS_ORDER, READING_ORDER, SAMPLE_RESULTS

HERE = Path(__file__).resolve().parent

PROFILE = ["Default", "default"]
SPEECH = {"speechServerFactory": "recording_speech", "speechServerInfo": None}
SETTINGS = {
    "general": {**SPEECH, "enableSpeech": True, "profile": PROFILE, "activeProfile": PROFILE,
                "startingProfile": PROFILE},
    "pronunciations": {}, "keybindings": {}, "profiles": {"default": {**SPEECH, "profile": PROFILE}},
}



def plain(words):
    """An utterance as far as Orca 43 and 48 agree on it: the words without a
    closing period, and a push button's role said "button" (Orca 43 says
    "Calcola push button.", Orca 48 "Calcola button.")."""
    return re.sub(r" push button$", " button", words.strip().removesuffix("."))


# What Orca says of the results after "Calcola": every box in reading order.
SPOKEN_RESULTS = plain(" ".join(f"{caption} {SAMPLE_RESULTS[caption]}." for caption in READING_ORDER))
# Orca's words when the field left behind loses its selection.
UNSELECTED = plain("Text unselected.")


def orca_major():
    """The major version of the Orca that runs: 43 on Debian 12, 48 on Debian 13."""
    printed = subprocess.run(["orca", "--version"], capture_output=True, text=True, timeout=30).stdout
    return int(re.search(r"(\d+)\.\d+", printed).group(1))


def session_pgrep(folder):
    """A folder holding a pgrep that looks only at its caller's session.

    Orca will not start while pgrep finds another process named orca of the
    same user, such as the screen reader of the developer running the checks.
    This Orca runs in a session of its own, so it finds no Orca but itself."""
    tools = folder / "bin"
    tools.mkdir()
    pgrep = tools / "pgrep"
    pgrep.write_text(f'#!/bin/sh\nexec {shutil.which("pgrep")} --session 0 "$@"\n')
    pgrep.chmod(0o755)
    return tools


class Orca:
    """Orca with its own settings folder and session, speaking into a record."""

    def __init__(self, folder, display):
        prefs = folder / "orca"
        prefs.mkdir()
        # Orca puts its settings folder on its module path.
        shutil.copy(HERE / "recording_speech.py", prefs)
        (prefs / "user-settings.conf").write_text(json.dumps(SETTINGS))
        self.record = folder / "speech.txt"
        self.record.touch()
        self.debug = folder / "orca-debug.txt"
        # Orca's own words in English, whatever the machine's language.
        environment = {**os.environ, "DISPLAY": display, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "LANGUAGE": "",
                       "ORCA_SPEECH_RECORD": str(self.record),
                       "HOME": str(folder), "XDG_CONFIG_HOME": str(folder / "config"),
                       "XDG_DATA_HOME": str(folder / "data"), "XDG_CACHE_HOME": str(folder / "cache"),
                       "PATH": f"{session_pgrep(folder)}{os.pathsep}{os.environ.get('PATH', os.defpath)}"}
        self.output = folder / "orca-output.txt"
        with open(self.output, "wb") as output:
            self.process = subprocess.Popen(["orca", "-u", str(prefs), f"--debug-file={self.debug}"],
                                            env=environment, stdout=output, stderr=subprocess.STDOUT,
                                            start_new_session=True, preexec_fn=die_with_parent)
        with closed_on_failure(self.close):
            wait_for(self.started, "Orca to start", timeout=30)

    def started(self):
        """Whether Orca has said it is on; fails with what it printed if it ended first."""
        if plain("Screen reader on.") in self.spoken():
            return True
        if self.process.poll() is not None:
            raise AssertionError(f"Orca ended with status {self.process.returncode}: "
                                 + self.output.read_text(errors="replace").strip())
        return False

    def lines(self):
        """Everything recorded so far, as (kind, words) pairs."""
        text = self.record.read_text(encoding="utf-8")
        return [tuple(line.split("\t", 1)) for line in text.splitlines() if "\t" in line]

    def mark(self):
        return len(self.lines())

    def spoken(self, since=0):
        """The utterances since `since`, a mark, made plain()."""
        return [plain(words) for kind, words in self.lines()[since:] if kind == "speak"]

    def await_speech(self, since, words, what=None):
        """Waits until Orca has said `words` since the mark; its utterances since then."""
        words = plain(words)
        wait_for(lambda: words in self.spoken(since), what or f"Orca to say {words!r}")
        return self.spoken(since)

    def close(self):
        stop_process(self.process)


class ScreenReader(unittest.TestCase):
    """One Orca and one program start; the steps run in the order of their names."""

    @classmethod
    def setUpClass(cls):
        folder = Path(tempfile.mkdtemp(prefix="vultero-orca-"))
        if not os.environ.get("KEEP_ORCA"):
            cls.addClassCleanup(shutil.rmtree, folder, ignore_errors=True)
        cls.desktop = Desktop()
        cls.addClassCleanup(cls.desktop.close)
        cls.orca = Orca(folder, cls.desktop.display)
        cls.addClassCleanup(cls.orca.close)
        cls.start = cls.orca.mark()
        cls.program = Program(cls.desktop, PROGRAM)
        cls.addClassCleanup(cls.program.close)
        # No window manager: the window gets the keyboard focus, which Orca
        # follows, straight from the X server.
        cls.desktop.xdotool("windowfocus", cls.program.x_window())

    def key(self, key, then):
        """Presses `key` and waits for Orca to say `then`; what it said since the key."""
        mark = self.orca.mark()
        self.program.keys(key)
        return self.orca.await_speech(mark, then, f"Orca to say {then!r} after {key}")

    def next_speech(self, key):
        """Presses `key`; everything Orca said in answer."""
        mark = self.orca.mark()
        self.program.keys(key)
        wait_for(lambda: self.orca.spoken(mark), f"Orca to answer {key}")
        pump(0.2)
        return self.orca.spoken(mark)

    def field_speech(self, control):
        if control == "Command1":
            return [plain("Calcola push button.")]
        caption, value = FIELDS[control]
        return [plain(f"{caption} text."), plain(f"{value} selected.")]

    def test_1_window_title(self):
        caption, value = FIELDS["Text3"]
        # The window, then the field that has the focus when it opens.
        spoken = self.orca.await_speech(self.start, f"{value}.")
        self.assertEqual(spoken[-3:], [plain("Vultero2 frame."), plain(f"{caption} text."), plain(f"{value}.")])
        self.assertEqual(self.key("Insert+KP_Enter", "Vultero2")[-1], "Vultero2")

    def test_2_tab_reads_each_field_whole_and_once(self):
        for control in FOCUS_ORDER[1:]:
            with self.subTest(control=control):
                expected = self.field_speech(control)
                spoken = self.key("Tab", expected[-1])
                self.assertEqual([words for words in spoken if words != UNSELECTED], expected)

    def test_3_results_are_spoken_after_calcola(self):
        for control in FOCUS_ORDER[1:6]:
            self.key("Tab", self.field_speech(control)[-1])
        # Right after the key, in reading order, and again for the same numbers.
        for time in ("first", "again"):
            with self.subTest(time=time):
                # The results alone, announced (Qt 6.8), or after the role
                # word of the notification that carries them (Qt 6.4).
                self.assertIn(self.key("space", SPOKEN_RESULTS),
                              ([SPOKEN_RESULTS], [plain("notification."), SPOKEN_RESULTS]))
        mark = self.orca.mark()
        self.program.keys("Control_L")
        wait_for(lambda: ("stop",) in [line[:1] for line in self.orca.lines()[mark:]],
                 "the next key to cut the speech short")

    def present_first_box(self):
        """What Orca says of the first box, asked in flat review."""
        caption, number = READING_ORDER[0], SAMPLE_RESULTS[READING_ORDER[0]]
        self.key("KP_Subtract", "Entering flat review.")
        for _ in range(12):  # down the lines of the window to the box's (from the focus's)
            if any(number in words for words in self.next_speech("KP_Page_Up")):
                break
        for _ in range(12):  # along the line to the box
            if self.next_speech("KP_Right")[-1] == number:
                break
        # Orca 43 ends with the role word, "… label."; Orca 48 says none for a label.
        mark = self.orca.mark()
        self.program.keys("Insert+KP_Begin")
        said = wait_for(lambda: [words for words in self.orca.spoken(mark) if words.startswith(f"{caption} {number}")],
                        "Orca to present the box")
        pump(0.5)
        spoken = self.orca.spoken(mark)
        self.key("KP_Subtract", "Leaving flat review.")
        return said[-1], spoken[spoken.index(said[-1]):]

    def test_4_speak_current_object_on_a_box(self):
        caption, number = READING_ORDER[0], SAMPLE_RESULTS[READING_ORDER[0]]
        said, _ = self.present_first_box()
        self.assertIn(said, (f"{caption} {number}", plain(f"{caption} {number} label.")))

    def test_5_invalid_field_speaks_its_message_only(self):
        for control in ["Text12", "Text1", "Text9", "Text10", "Text2", "Text8"]:
            self.key("Tab", self.field_speech(control)[-1])
        self.program.keys("ctrl+a")
        self.program.type("2,72 MWh")
        for control in ["Text2", "Text10", "Text9", "Text1", "Text12", "Command1"]:
            self.key("shift+Tab", self.field_speech(control)[0])
        mark = self.orca.mark()
        self.program.keys("space")
        wait_for(lambda: any("Scrivere un numero" in words for words in self.orca.spoken(mark)), "the message")
        pump(1.0)
        spoken = " ".join(self.orca.spoken(mark))
        self.assertIn("Il campo «MWh risc. utente» non contiene un numero valido.", spoken)
        self.assertIn(plain("Scrivere un numero come 0.6 oppure 0,6."), spoken)
        self.assertNotIn("notification", spoken)
        self.assertNotIn(SAMPLE_RESULTS[READING_ORDER[0]], spoken)
        # Closing it takes the user back to the field.
        self.key("Return", "MWh risc. utente text.")

    def test_6_a_greyed_box_says_it_is_not_up_to_date(self):
        self.program.keys("ctrl+a")
        self.program.type("2.72")
        # Flat review starts on the line of the focus: the button's, above the boxes.
        for control in ["Text2", "Text10", "Text9", "Text1", "Text12", "Command1"]:
            self.key("shift+Tab", self.field_speech(control)[0])
        caption, number = READING_ORDER[0], SAMPLE_RESULTS[READING_ORDER[0]]
        said, _ = self.present_first_box()
        if orca_major() >= 48:
            self.assertEqual(said, plain(f"{caption} {number} Non aggiornato: i dati sono cambiati dopo il calcolo."))
        else:
            # Orca 43 speaks no label's description in flat review; it finds
            # the box as before, and the description is on the bus (StaleResults).
            self.assertEqual(said, plain(f"{caption} {number} label."))

    def test_7_a_cell_of_the_split_is_read_with_its_column_and_row(self):
        self.key("space", SPOKEN_RESULTS)  # on Calcola: the results are current again
        self.program.keys("Menu")  # the window's menu, from the keyboard
        mark = self.orca.mark()
        self.program.keys("g")  # its entry "Ripartisci tra &gli utenti…"
        wait_for(lambda: any("Ripartizione tra gli utenti" in words for words in self.orca.spoken(mark)),
                 "Orca to present the split window")
        self.desktop.xclip_in("Rossi\t2,72\t24,3\nBianchi\t2,72\t24,3\n")
        self.program.keys("ctrl+v")
        pump(1.0)
        mark = self.orca.mark()
        self.program.keys("Right", "Right", "Right")
        # Orca 48 reads the whole row on the way, then the cell with its column.
        wait_for(lambda: any("605,44" in words for words in self.orca.spoken(mark)) and
                 "costo risc." in " ".join(self.orca.spoken(mark)), "Orca to read the heating cost with its column")
        pump(0.5)
        spoken = " ".join(self.orca.spoken(mark))
        self.assertIn("costo risc.", spoken)
        self.assertIn("605,44", spoken)
        # Down past Bianchi and the next user's empty row to the totals.
        mark = self.orca.mark()
        self.program.keys("Down", "Down", "Down")
        wait_for(lambda: any("1.210,88" in words for words in self.orca.spoken(mark)), "Orca to read the sum")
        pump(0.5)
        self.assertIn("Totale utenti", " ".join(self.orca.spoken(mark)))

class ScreenReaderHints(unittest.TestCase):
    """A figure that looks wrong, as Orca tells it: once, after "Calcola",
    before the results; and again on the field, when the user goes there."""

    setUpClass = ScreenReader.__dict__["setUpClass"]
    key = ScreenReader.key
    field_speech = ScreenReader.field_speech

    NOTE = plain("Attenzione: in «Manutenzione caldaia», «1.800» è letto come 1,8: per milleottocento scrivere 1800.")

    def test_1_the_hint_is_spoken_once_after_calcola(self):
        self.orca.await_speech(self.start, f"{FIELDS['Text3'][1]}.")
        for control in ["Text11", "Text8", "Text2"]:  # back from the first field
            self.key("shift+Tab", self.field_speech(control)[0])
        self.program.keys("ctrl+a")
        self.program.type("1.800")
        for control in ["Text10", "Text9", "Text1", "Text12", "Command1"]:
            self.key("shift+Tab", self.field_speech(control)[0])
        mark = self.orca.mark()
        self.program.keys("space")
        said = wait_for(lambda: [words for words in self.orca.spoken(mark) if "Costo euro/ MWh" in words],
                        "Orca to speak the results")
        pump(1.0)
        spoken = self.orca.spoken(mark)
        self.assertEqual(" ".join(spoken).count("è letto come 1,8"), 1, spoken)
        self.assertNotIn("Da controllare", " ".join(spoken))
        self.assertTrue(said[0].startswith(self.NOTE + ". Costo euro/ MWh acqua calda e risc. 222.61."), said[0])

    def test_2_the_field_says_it_when_reached(self):
        for control in ["Text12", "Text1", "Text9", "Text10"]:
            self.key("Tab", self.field_speech(control)[-1])
        hint = plain("«1.800» è letto come 1,8: per milleottocento scrivere 1800.")
        spoken = [words for words in self.key("Tab", hint) if words != UNSELECTED]
        self.assertEqual(spoken, [plain("Manutenzione caldaia text."), plain("1.800 selected."), hint])


if __name__ == "__main__":
    unittest.main(verbosity=2)
