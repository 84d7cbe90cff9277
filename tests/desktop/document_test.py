"""The year's work kept in a file, through the real window and Qt's own
dialogs: document_test.py [GROUP ...].

A job is typed and pasted, saved through the save dialog and the program
closed; started again, it opens the file and must show every field, row,
heading and the rule as they were, and the same results and costs. Bad files
through the open dialog, a save onto a full disk (a small tmpfs, mounted as
root) and closing with unsaved changes follow. The window is closed as a
window manager's close button does, with WM_DELETE_WINDOW.
"""

import ctypes
import json
import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import pyatspi
from gi.repository import GLib

from desktop import PROGRAM, Program, ProgramGroup, states, text_of, wait_for, walk, walk_showing
from sample import CAPTIONS, FIELDS, SAMPLE_RESULTS

SPLIT = "Ripartizione tra gli utenti"
NAME = "Condominio Aurora 2025-2026.vultero2"
HEADING = {"Condominio:": "Condominio Aurora", "Indirizzo:": "Via Roma 1, Torino", "Periodo:": "2025/2026",
           "Amministratore:": "Studio Bianchi"}
HEADING_KEYS = {"Condominio:": "alt+c", "Indirizzo:": "alt+i", "Periodo:": "alt+r", "Amministratore:": "alt+m"}
# Forty flats sharing the building's 65 MWh and 459 mc, and 1000 millesimi.
USERS = [(f"Interno {n}", "1,60", "11,5", "20" if n % 2 else "30") for n in range(1, 40)] + \
        [("Interno 40", "2,60", "10,5", "30")]
# The fields this job changes from the sample.
TYPED = {"Text12": "8600", "Text2": "2800"}


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def ask_to_close(display, window):
    """Asks the X window `window` on `display` to close, as a window
    manager's close button does: the WM_DELETE_WINDOW message."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise AssertionError(f"cannot reach the X server {display}")
    try:
        event = _XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", False)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", False)
        if not x11.XSendEvent(connection, window, False, 0, ctypes.byref(event)):
            raise AssertionError("the X server refused the message")
        x11.XFlush(connection)
    finally:
        x11.XCloseDisplay(connection)


def full_disk(folder, existing):
    """A tmpfs at `folder` holding the files `existing` (name -> bytes), then
    filled up: not a byte more fits. Its unmounting."""
    if os.geteuid() != 0:
        raise AssertionError("a full disk is a tmpfs of its own, which only root can mount")
    folder.mkdir()
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", str(folder)], check=True)
    for name, content in existing.items():
        (folder / name).write_bytes(content)
    with open(folder / ".riempimento", "wb", buffering=0) as filler:
        try:
            while True:
                filler.write(b"\0" * 512)
        except OSError:
            pass
    return lambda: subprocess.run(["umount", str(folder)], check=False)


class DocumentGroup(ProgramGroup):
    """A program whose home, and Documents folder, are the group's own."""

    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="vultero-documents-"))
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.home = cls.folder / "home"
        cls.documents = cls.home / "Documents"
        cls.documents.mkdir(parents=True)
        cls.env = {"HOME": str(cls.home)}
        super().setUpClass()

    def showing(self, predicate, what):
        """Waits for a showing window of the program's for which `predicate`
        holds. A message closed earlier may be deleted while the windows are
        looked through (it lives on a while for screen readers): it is none."""
        def find():
            for window in self.program.windows():
                try:
                    if predicate(window) and states(window).contains(pyatspi.STATE_SHOWING):
                        return window
                except GLib.GError:
                    continue
            return None
        return wait_for(find, what)

    def alert(self, what):
        """The showing message, and every text it holds."""
        window = self.showing(lambda w: w.getRole() == pyatspi.ROLE_ALERT, what)
        nodes = list(walk(window))
        return window, " ".join([node.name for node in nodes] + [text_of(node) or "" for node in nodes])

    # What the window shows, as the bus gives it.
    def fields(self):
        return {name: text_of(self.field(name)) for name in CAPTIONS}

    def split_window(self, title=f"{SPLIT} - {NAME}"):
        return self.showing(lambda w: w.name == title, f"the window {title!r}")

    def table(self, window):
        # The users' table; the season's account's items are hidden until it is chosen.
        found = [n for n in walk_showing(window) if n.getRole() == pyatspi.ROLE_TABLE]
        self.assertEqual(len(found), 1)
        return found[0].queryTable()

    def cells(self, window):
        table = self.table(window)
        return [[table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
                for row in range(table.nRows)]

    def heading(self, window):
        """The heading's fields by their labels, and the rule's choice, as
        the way of sharing at the calculation's price shows them."""
        labelled = {}
        for node in walk_showing(window):
            if node.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX):
                continue
            for relation in node.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    label = relation.getTarget(0).name
                    labelled[label] = node.name if node.getRole() == pyatspi.ROLE_COMBO_BOX else text_of(node)
        labelled.pop("Riparto del riscaldamento:", None)
        return labelled

    def shown(self):
        """Everything this job's check compares after opening it again."""
        window = self.split_window()
        return {"fields": self.fields(), "results": self.program.results(), "heading": self.heading(window),
                "table": self.cells(window)}

    def file_dialog(self, title, path):
        """Types `path` in the file dialog titled `title` that is opening and accepts it."""
        self.showing(lambda w: w.name == title, f"the dialog {title!r}")
        self.program.keys("ctrl+a")
        self.program.type(str(path))
        self.program.keys("Return")

    def close_main_window(self):
        ask_to_close(self.desktop.display, int(self.program.x_window("Vultero2")))

    def restart(self):
        """A new start of the program, on the sample."""
        self.program.close()
        type(self).program = Program(self.desktop, PROGRAM, env=self.env, address_space=self.address_space)
        self.addClassCleanup(self.program.close)


class Documents(DocumentGroup):
    def test_1_a_job_is_saved_through_the_dialog(self):
        for name, text in TYPED.items():
            self.replace_text(name, text)
        self.calculate()
        oil = "Spesa Gasolio + Manut. Caldaia"
        wait_for(lambda: self.program.results()[oil] not in ("", SAMPLE_RESULTS[oil]), "the job's results")
        window = self.open_split()
        self.program.keys("alt+n", "End")  # "Spese non misurate": by millesimi
        for label, text in HEADING.items():
            self.program.keys(HEADING_KEYS[label])
            self.program.type(text)
        wait_for(lambda: self.heading(window) == {**HEADING, "Spese non misurate:": "ripartite per millesimi"},
                 "the heading and the rule")
        table = self.table(window)
        self.program.click(table.getAccessibleAt(0, 0))
        self.desktop.xclip_in("".join("\t".join(user) + "\n" for user in USERS))
        self.program.keys("ctrl+v")
        wait_for(lambda: table.nRows == 42 and table.getAccessibleAt(39, 7).name, "the forty users' costs")
        # By millesimi the users pay the building's whole spending.
        self.assertEqual(table.getAccessibleAt(41, 3).name, "1.000,000")
        # The first "Salva" asks for a name, made of the building and the period.
        self.program.keys("ctrl+s")
        dialog = self.showing(lambda w: w.name == "Salva con nome", "the save dialog")
        self.assertTrue(self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TEXT and text_of(n) == NAME, dialog))
        self.program.keys("Return")
        saved = self.documents / NAME
        wait_for(saved.exists, "the saved document")
        type(self).before = self.shown()
        self.assertEqual({name: self.before["fields"][name] for name in TYPED}, TYPED)
        document = json.loads(saved.read_text(encoding="utf-8"))
        self.assertEqual((document["format"], document["version"]), ("vultero2", 2))
        self.assertEqual(len(document["split"]["users"]), 40)
        # Nothing unsaved: the window closes at once.
        self.close_main_window()
        wait_for(lambda: not self.program.running(), "the program to end")

    def test_2_opened_again_it_is_as_it_was(self):
        self.restart()
        self.assertEqual(self.fields(), {name: text for name, (_, text) in FIELDS.items()})
        self.program.focus("Vultero2")
        self.program.keys("ctrl+o")
        self.file_dialog("Apri", self.documents / NAME)
        self.split_window()
        wait_for(lambda: self.shown() == self.before, "the job as it was saved")
        self.assertEqual(self.program.window.name, "Vultero2")

    def test_3_bad_files_say_why_and_change_nothing(self):
        shown = self.shown()
        good = (self.documents / NAME).read_bytes()
        def changed(change):
            document = json.loads(good)
            change(document)
            return json.dumps(document).encode()
        bad = {
            "lettera.vultero2": (b"Gentile amministratore,\n", "non è un documento di Vultero2"),
            "futuro.vultero2": (changed(lambda d: d.update(version=3)),
                                "è nel formato 3, di una versione più recente di Vultero2, che questa non sa "
                                "leggere: aggiornare Vultero2"),
            "senza-campo.vultero2": (changed(lambda d: d["fields"].pop("Text10")),
                                     "manca la voce «fields.Text10» (campo «Costo Gasollio Euro al Litro»)"),
            "numero.vultero2": (changed(lambda d: d["fields"].update(Text3=459)),
                                "la voce «fields.Text3» (campo «Acqua calda mc») è il numero 459 senza virgolette: il "
                                "documento tiene le cifre come testo, così come sono state scritte (\"459\")"),
            "enorme.vultero2": (good + b" " * (5 * 1024 * 1024),
                                f"ha {len(good) + 5 * 1024 * 1024:,} byte".replace(",", ".") +
                                ", più dei 4.194.304 che un documento di Vultero2 può avere"),
        }
        for name, (content, _) in bad.items():
            (self.folder / name).write_bytes(content)
        # A file that opens and then cannot be read, even by root: the
        # program's own memory, where nothing is mapped at its start.
        (self.folder / "illeggibile.vultero2").symlink_to("/proc/self/mem")
        paths = {self.folder / name: why for name, (_, why) in bad.items()}
        paths[self.folder / "illeggibile.vultero2"] = "il disco non ha risposto alla lettura (errore di ingresso/uscita)"
        for path, why in paths.items():
            with self.subTest(file=path.name):
                self.program.focus("Vultero2")
                self.program.keys("ctrl+o")
                self.file_dialog("Apri", path)
                message, texts = self.alert("the message")
                self.assertEqual(message.name, "Vultero2")
                self.assertIn(f"Il file «{path}» non si può aprire: {why}.", texts)
                self.program.keys("Return")
                self.assertEqual(self.shown(), shown)

    def test_4_a_full_disk_keeps_the_old_file_whole(self):
        full = self.folder / "pieno"
        old = b'{"format": "vultero2", "version": 1}\n'
        self.addCleanup(full_disk(full, {"vecchio.vultero2": old}))
        listing = sorted(p.name for p in full.iterdir())
        self.program.focus("Vultero2")
        self.program.keys("ctrl+shift+s")
        self.file_dialog("Salva con nome", full / "vecchio.vultero2")
        question, _ = self.alert("the question to replace")
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Sì", question))
        wait_for(lambda: not states(question).contains(pyatspi.STATE_SHOWING), "the question to close")
        _, texts = self.alert("the message")
        self.assertIn(f"Il file «{full / 'vecchio.vultero2'}» non è stato salvato: sul disco non c'è più spazio.", texts)
        self.program.keys("Return")
        self.assertEqual((full / "vecchio.vultero2").read_bytes(), old)
        self.assertEqual(sorted(p.name for p in full.iterdir()), listing)
        self.assertTrue(self.program.running())
        # Still the job's own file.
        self.split_window()

    def test_5_closing_with_unsaved_changes_asks(self):
        saved = (self.documents / NAME).read_bytes()
        self.replace_text("Text3", "500")
        for answer in ("Annulla", "Non salvare"):
            with self.subTest(answer=answer):
                self.close_main_window()
                question, texts = self.alert("the question")
                self.assertIn(f"Salvare le modifiche al documento «{NAME}»?", texts)
                buttons = sorted(n.name for n in self.program.find(lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON,
                                                                  question))
                self.assertEqual(buttons, ["Annulla", "Non salvare", "Salva"])
                self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, answer, question))
                if answer == "Annulla":
                    wait_for(lambda: not states(question).contains(pyatspi.STATE_SHOWING), "the question to close")
                    self.assertTrue(self.program.running())
                    self.assertTrue(states(self.program.window).contains(pyatspi.STATE_SHOWING))
                    self.assertEqual(text_of(self.field("Text3")), "500")
        wait_for(lambda: not self.program.running(), "the program to end")
        self.assertEqual((self.documents / NAME).read_bytes(), saved)


class OpenedLines(DocumentGroup):
    """What the manager reads under the table once a job is opened: the
    project's own version-1 document, through the open dialog, with the lines
    of its own building, never those of the sample before it."""

    SAMPLE = Path(__file__).resolve().parent.parent / "ui" / "documents" / "sample-v1.vultero2"

    def lines(self, window):
        labels = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name, window)
        return [label.name for label in labels]

    def test_1_the_opened_job_has_the_lines_of_its_building(self):
        shutil.copy(self.SAMPLE, self.documents / "sample-v1.vultero2")
        self.program.focus("Vultero2")
        self.program.keys("ctrl+o")
        self.file_dialog("Apri", self.documents / "sample-v1.vultero2")
        window = self.split_window(f"{SPLIT} - sample-v1.vultero2")
        wait_for(lambda: any(line.startswith("Spesa Gasolio + Manut. Caldaia: ") and
                             not line.startswith("Spesa Gasolio + Manut. Caldaia: 0,00") for line in self.lines(window)),
                 "the opened building's spending under the table")
        lines = self.lines(window)
        gaps = next(line for line in lines if line.startswith("Spesa Gasolio + Manut. Caldaia: "))
        self.assertIn("\nRipartito come quota fissa (manutenzione compresa): ", gaps)
        self.assertFalse(any("righe incomplete" in line or "riga incompleta" in line for line in lines), lines)
        self.assertFalse(any("troppo grande" in line for line in lines), lines)


class HostileFiles(DocumentGroup):
    """Files no document dialog should be trusted with, in a program limited
    to 3 GB of address space: a pipe named like a document, a link pointing
    nowhere, and a split too large for the indented files of before."""

    address_space = 3 << 30
    USERS = 30000

    @classmethod
    def first_table(cls, node):
        """The table under `node`, found without walking the cells of any
        table: this one has 180,000."""
        for child in node:
            if child is None:
                continue
            if child.getRole() == pyatspi.ROLE_TABLE:
                return child.queryTable()
            found = cls.first_table(child)
            if found is not None:
                return found
        return None

    @staticmethod
    def cell(table, row, column):
        """The cell's text; none while the table is still being filled."""
        cell = table.getAccessibleAt(row, column)
        return cell.name if cell is not None else None

    def test_1_a_pipe_is_refused_at_once(self):
        pipe = self.folder / "tubo.vultero2"
        os.mkfifo(pipe)
        self.program.focus("Vultero2")
        self.program.keys("ctrl+o")
        self.file_dialog("Apri", pipe)
        # Opening it waited for a writer, for good: the message never came.
        _, texts = self.alert("the message")
        self.assertIn(f"Il file «{pipe}» non si può aprire: non è un file ordinario, ma una pipe, un dispositivo "
                      "o un socket.", texts)
        self.program.keys("Return")
        self.assertEqual(text_of(self.field("Text3")), FIELDS["Text3"][1])

    def test_2_a_dangling_link_is_not_written_through(self):
        elsewhere = self.folder / "altrove"
        elsewhere.mkdir()
        link = self.documents / "collegamento.vultero2"
        link.symlink_to(elsewhere / "creato.vultero2")
        self.program.focus("Vultero2")
        self.program.keys("ctrl+shift+s")
        self.file_dialog("Salva con nome", link)
        _, texts = self.alert("the message")
        self.assertIn(f"Il file «{link}» non è stato salvato: con quel nome c'è un collegamento simbolico, che non "
                      "viene seguito.", texts)
        self.program.keys("Return")
        self.assertEqual(list(elsewhere.iterdir()), [])
        self.assertTrue(link.is_symlink())
        self.assertEqual(sorted(p.name for p in self.documents.iterdir()), ["collegamento.vultero2"])

    def test_3_a_large_split_saves_and_opens_again(self):
        self.calculate_sample()
        window = self.open_split()
        table = self.table(window)
        self.program.click(table.getAccessibleAt(0, 0))
        self.desktop.xclip_in("".join(f"Interno {n}\t1,60\t11,5\t20\n" for n in range(1, self.USERS + 1)))
        self.program.keys("ctrl+v")
        rows = self.USERS + 2  # and the empty row and the totals
        # Their costs stay empty: thirty thousand flats use more than the building's 65 MWh.
        wait_for(lambda: table.nRows == rows and self.cell(table, self.USERS - 1, 0) == f"Interno {self.USERS}",
                 "the pasted users")
        saved = self.documents / "grande.vultero2"
        self.program.keys("ctrl+s")
        self.file_dialog("Salva con nome", saved)
        wait_for(lambda: self.split_window(f"{SPLIT} - grande.vultero2"), "the saved document's name")
        # Indented, as it was written before, it would take about 5 MB and
        # not open again.
        document = json.loads(saved.read_bytes())
        self.assertEqual(len(document["split"]["users"]), self.USERS)
        self.assertLess(saved.stat().st_size, 4 * 1024 * 1024)
        # Opened in a new start, under the same limit.
        self.restart()
        self.program.focus("Vultero2")
        self.program.keys("ctrl+o")
        self.file_dialog("Apri", saved)
        table = self.first_table(self.split_window(f"{SPLIT} - grande.vultero2"))
        wait_for(lambda: table.nRows == rows and self.cell(table, self.USERS - 1, 0) == f"Interno {self.USERS}",
                 "the users opened again")
        self.assertTrue(self.program.running())


if __name__ == "__main__":
    unittest.main(verbosity=2)
