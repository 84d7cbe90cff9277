"""Checks of the program as its desktop sees it: desktop_test.py [GROUP ...].

Each group (a TestCase class) starts the program once and runs its steps in
the order of their names.
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import pyatspi

from desktop import DOCUMENT_ENTRIES, ProgramGroup, enabled, italian, picture, pump, states, text_of, wait_for
from sample import CAPTIONS as FIELDS, FOCUS_ORDER, LARGE_ESTATE, LARGE_RESULTS, RESULT_NAMES, SAMPLE_RESULTS


# Qt's own Italian words for a field's menu, then the window's entries.
FIELD_MENU = ["Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto",
              "Copia tutti i risultati", "Stampa…", "Esporta come PDF…", "Ripartisci tra gli utenti…",
              *DOCUMENT_ENTRIES]


class Results(ProgramGroup):
    def test_1_boxes_are_captioned_static_text_and_empty_before_calculating(self):
        boxes = self.program.result_boxes()
        self.assertEqual(sorted(boxes), sorted(RESULT_NAMES))
        for name, node in boxes.items():
            with self.subTest(box=name):
                self.assertEqual(text_of(node), "")
                self.assertEqual(node.name, "")
                self.assertNotIn("EditableText", pyatspi.listInterfaces(node))
                self.assertTrue(states(node).contains(pyatspi.STATE_READ_ONLY))
                self.assertFalse(states(node).contains(pyatspi.STATE_FOCUSABLE))
                self.assertFalse(states(node).contains(pyatspi.STATE_EDITABLE))

    def test_2_calculation_reads_every_number_with_its_caption(self):
        self.events.clear()
        self.calculate()
        wait_for(lambda: len(self.text_updates()) == len(SAMPLE_RESULTS), "a text update from every box")
        self.assertEqual(self.program.results(), SAMPLE_RESULTS)
        self.assertEqual(self.text_updates(), {name: [text] for name, text in SAMPLE_RESULTS.items()})
        # A label is named by what it shows, as GTK's labels are.
        self.assertEqual({caption: node.name for caption, node in self.program.result_boxes().items()}, SAMPLE_RESULTS)

    def test_3_same_numbers_again_announce_nothing(self):
        self.events.clear()
        self.calculate()
        pump(1.0)
        self.assertEqual(self.program.results(), SAMPLE_RESULTS)
        self.assertEqual(self.text_updates(), {})


def pixels(screen, x, y, width, height):
    """The rows of a part of a picture read by picture(), as lists of (red,
    green, blue)."""
    _, _, rows = screen
    return [[tuple(rows[row][column * 3:column * 3 + 3]) for column in range(x, x + width)]
            for row in range(y, y + height)]


def ink_at_the_border(screen, rect, scale):
    """Where the number in a box's picture, at `rect` on the screen, comes
    nearer its border than a pixel of the window's, or None. The border is
    the box's outermost ring; the fill is what lies just inside it."""
    rows = pixels(screen, *rect)
    border = round(scale)
    inside = [row[border:-border] for row in rows[border:-border]]
    fill = inside[0][0]
    inked = [(x, y) for y, row in enumerate(inside) for x, colour in enumerate(row)
             if max(abs(a - b) for a, b in zip(colour, fill)) > 48]
    if not inked:
        return "no ink"
    left, right = min(x for x, _ in inked), max(x for x, _ in inked)
    top, bottom = min(y for _, y in inked), max(y for _, y in inked)
    width, height = len(inside[0]), len(inside)
    margin = max(1, int(scale))
    if left < margin or top < margin or right >= width - margin or bottom >= height - margin:
        return f"ink from {left},{top} to {right},{bottom} in {width}x{height}"
    return None


def darkest(screen, rect, scale):
    """How dark the darkest pixel inside a box's border is, 0 to 255: its
    number's colour where the glyphs are solid."""
    border = round(scale)
    rows = pixels(screen, *rect)
    return 255 - min(sum(colour) // 3 for row in rows[border:-border] for colour in row[border:-border])


STALE_AFTER_EDIT = "Non aggiornato: i dati sono cambiati dopo il calcolo."
STALE_AFTER_STOP = "Non aggiornato: l'ultimo calcolo si è fermato prima."


class StaleResults(ProgramGroup):
    """Boxes that no longer belong to the fields are greyed, and say so."""

    def shades(self):
        """How dark each box's number is drawn, by caption, once the window has settled."""
        folder = Path(tempfile.mkdtemp(prefix="vultero-stale-"))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        pump(0.5)
        wait_for(lambda: self.desktop.run("import", "-window", "root", "rgb:-") ==
                 self.desktop.run("import", "-window", "root", "rgb:-"), "the window to settle")
        self.desktop.run("import", "-window", "root", str(folder / "screen.png"))
        screen = picture(folder / "screen.png")
        return {caption: darkest(screen, self.program.screen_rect(box), 1)
                for caption, box in self.program.result_boxes().items()}

    def descriptions(self):
        return {caption: box.description for caption, box in self.program.result_boxes().items()}

    def box_copy_enabled(self, caption):
        items = self.open_menu(self.program.result_boxes()[caption])
        self.program.keys("Escape")
        return enabled(items)["Copia"]

    def test_1_a_calculation_draws_every_box_in_full(self):
        self.calculate_sample()
        type(self).current = self.shades()
        self.assertEqual(self.descriptions(), dict.fromkeys(RESULT_NAMES, ""))
        self.assertTrue(self.box_copy_enabled(RESULT_NAMES[0]))

    def test_2_an_edit_greys_every_box(self):
        self.replace_text("Text12", "8000")
        shades = self.shades()
        for caption in RESULT_NAMES:
            with self.subTest(box=caption):
                self.assertLess(shades[caption], self.current[caption] - 60)
                self.assertGreater(shades[caption], 40)  # greyed, still to be read
        wait_for(lambda: self.descriptions() == dict.fromkeys(RESULT_NAMES, STALE_AFTER_EDIT), "the descriptions")
        self.assertFalse(self.box_copy_enabled(RESULT_NAMES[0]))
        self.assertEqual(self.program.results(), SAMPLE_RESULTS)  # the numbers stay

    def test_3_a_stop_greys_the_boxes_it_did_not_write(self):
        self.replace_text("Text12", "8500")
        self.replace_text("Text9", "0")
        self.calculate()
        _, _, texts = self.message()
        self.assertIn("Controllare i dati inseriti: «MWh riscaldamento utilizzati» vale 0.", texts)
        self.program.keys("Return")
        stale = RESULT_NAMES[9:]  # from "Costo euro/MWh risc.", where it stopped
        wait_for(lambda: self.descriptions() == {caption: STALE_AFTER_STOP if caption in stale else ""
                                                 for caption in RESULT_NAMES}, "the descriptions")
        shades = self.shades()
        for caption in RESULT_NAMES:
            with self.subTest(box=caption):
                if caption in stale:
                    self.assertLess(shades[caption], self.current[caption] - 60)
                else:
                    self.assertEqual(shades[caption], self.current[caption])
        self.assertFalse(self.box_copy_enabled(stale[0]))
        self.assertTrue(self.box_copy_enabled(RESULT_NAMES[0]))

    def test_4_a_completed_calculation_makes_every_box_current(self):
        self.replace_text("Text9", "65")
        self.calculate_sample()
        wait_for(lambda: self.descriptions() == dict.fromkeys(RESULT_NAMES, ""), "no descriptions")
        self.assertEqual(self.shades(), self.current)


class SplitTable(ProgramGroup):
    """The building's cost shared among pasted users, read back over the bus."""

    def test_1_rows_pasted_from_a_spreadsheet_get_the_windows_costs(self):
        self.calculate_sample()
        window = self.open_split()
        # As a spreadsheet copies them: Italian decimals in one row, English in the other.
        self.desktop.xclip_in("Rossi\t2,72\t24,3\nBianchi\t2.72\t24.3\n")
        self.program.keys("ctrl+v")
        table = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, window)[0].queryTable()
        wait_for(lambda: table.nRows >= 3 and table.getAccessibleAt(1, 5).name, "the pasted rows' costs")
        boxes = self.program.results()
        for row in (0, 1):
            with self.subTest(row=row):
                # The window's own user, in the Italian form the split writes every number in.
                self.assertEqual([table.getAccessibleAt(row, column).name for column in (3, 4, 5)],
                                 [italian(boxes[caption]) for caption in
                                  ("costo risc.", "costo acqua calda", "Totale risc. + acqua calda")])
        # Each column and row is named, for a screen reader to read a cell with.
        self.assertEqual([table.getColumnHeader(column).name for column in range(6)],
                         ["Utente", "MWh risc. utente", "mc acqua calda utente", "costo risc.", "costo acqua calda",
                          "Totale risc. + acqua calda"])
        self.assertEqual(table.getRowHeader(0).name, "1")
        # The totals are the last row, after the one for the next user.
        self.assertEqual(table.nRows, 4)
        self.assertEqual(table.getRowHeader(3).name, "Totale utenti")
        self.assertEqual([table.getAccessibleAt(3, column).name for column in range(6)],
                         ["Totale utenti", "5,44", "48,60", "1.210,88", "503,16", "1.714,04"])
        gaps = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and
                                 (n.name or "").startswith("Spesa Gasolio"), window)
        self.assertTrue(gaps and "Non ripartito (manutenzione compresa): 20.210,20 €" in gaps[0].name,
                        gaps and gaps[0].name)


class SplitPastes(ProgramGroup):
    """What a careless or hostile paste brings into the split, through the X
    clipboard: a message for each, the table as it was, the program alive
    within 3 GB of address space."""

    address_space = 3 << 30
    NO_TABLE = ("Gli appunti non contengono una tabella: copiare dal foglio di calcolo le righe degli utenti, con "
                "nome, MWh e mc (oppure solo MWh e mc) in colonne separate.")

    def setUp(self):
        if not hasattr(type(self), "window"):
            self.calculate_sample()
            type(self).window = self.open_split()
            self.paste(b"Rossi\t2,72\t24,3\nBianchi\t2.72\t24.3\n")
            wait_for(lambda: self.cells()[1][5] == "857,02", "the first users' costs")

    def table(self):
        return self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, self.window)[0].queryTable()

    def cells(self):
        table = self.table()
        return [[table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
                for row in range(table.nRows)]

    def message(self):
        labels = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name and
                                   (n.name.startswith(("Gli appunti", "Riga", "I costi", "Negli appunti", "La ")) or
                                    re.match(r"\d+ rig", n.name)),
                                   self.window)
        return labels[0].name if labels else ""

    def paste(self, data, target=None):
        """Pastes on the row for the next user, as a user would after Ctrl+End."""
        self.desktop.xclip_in(data, target=target)
        self.program.keys("ctrl+End", "Up", "Home", "ctrl+v")

    def test_1_nothing_usable_is_told_and_changes_nothing(self):
        pastes = {
            "rtf_only": (b"{\\rtf1 Rossi\\tab 1\\tab 2}", "text/rtf"),
            "image_only": (picture_bytes(), "image/png"),
            "tabs_only": (b"\t\t\n\t\n", None),
            "semicolons_are_cells_commas_are_not": (b"Rossi,2.72,24.3\nVerdi,1,2\n", None),
            "one_column": (b"Rossi\nVerdi\n", None),
        }
        for name, (data, target) in pastes.items():
            with self.subTest(paste=name):
                before = self.cells()
                self.paste(data, target)
                wait_for(lambda: self.message() == self.NO_TABLE, "the message for " + name)
                self.assertEqual(self.cells(), before)
                self.paste(b"Rossi\t2,72\t24,3\n")  # a good paste ends the message
                wait_for(lambda: self.message() == "", "the message to go")

    def test_2_html_is_read_as_a_browser_reads_it(self):
        html = ("<table><!-- <tr><td>Finto</td><td>9</td><td>9</td></tr> -->"
                "<tr><td\ntitle='a>b'>Ros&#115;i</td><td\t>2,72</td><td>24,3</td></tr></table>")
        self.paste(html.encode(), "text/html")
        wait_for(lambda: any(row[0] == "Rossi" and row[5] == "857,02" for row in self.cells()[2:]), "Rossi's row")
        self.assertFalse(any(row[0] == "Finto" for row in self.cells()))
        self.paste(b"Neri;2,72;24,3\n")
        wait_for(lambda: any(row[0] == "Neri" and row[5] == "857,02" for row in self.cells()), "Neri's row")

    def test_3_a_row_with_more_cells_is_marked_and_not_costed(self):
        self.paste(b"Verdi\t12\t2,72\t24,3\n")
        wait_for(lambda: any(row[0] == "Verdi" for row in self.cells()), "Verdi's row")
        row = [row for row in self.cells() if row[0] == "Verdi"][0]
        self.assertEqual(row[1:], ["12", "2,72", "", "", ""])
        self.assertRegex(self.message(), r"^1 riga incompleta, senza costi: riga \d+ «Verdi»\.\n"
                                         r"Riga \d+: la riga incollata ha più celle delle colonne della tabella e "
                                         r"la cella «24,3» non è stata letta\.")

    def test_4_sums_too_large_leave_the_program_and_the_table(self):
        before = len(self.cells())
        self.paste(b"A\t5e305\t0\nB\t5e305\t0\n")
        # Below what the message says of the row marked before.
        wait_for(lambda: "\nI costi degli utenti sono troppo grandi per essere sommati: la riga " in self.message(),
                 "the message on the sums")
        self.assertTrue(self.program.running())
        cells = self.cells()
        self.assertEqual(len(cells), before + 2)
        self.assertEqual(cells[-1][1:], ["", "", "", "", ""])
        self.assertEqual([row[0] for row in cells[-4:-2]], ["A", "B"])


def picture_bytes():
    """A small PNG, as an image editor would put on the clipboard."""
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "dot.png"
        subprocess.run(["convert", "-size", "4x4", "xc:red", str(path)], check=True)
        return path.read_bytes()


class LargeFigures(ProgramGroup):
    """The large estate's numbers, whole in every box on the screen; with
    KEEP_PICTURES=1 the screen's picture stays in /tmp/vultero-large-*."""

    scale = 1

    def test_1_no_digit_touches_a_border(self):
        for name, text in LARGE_ESTATE.items():
            self.replace_text(name, text)
        self.calculate()
        wait_for(lambda: all(self.program.results()[caption] == text for caption, text in LARGE_RESULTS.items()),
                 "the large estate's results")
        folder = Path(tempfile.mkdtemp(prefix="vultero-large-"))
        if not os.environ.get("KEEP_PICTURES"):
            self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        shot = folder / "screen.png"
        # The boxes repaint just after the bus hears of their texts.
        wait_for(lambda: self.desktop.run("import", "-window", "root", "rgb:-") ==
                 self.desktop.run("import", "-window", "root", "rgb:-"), "the window to settle")
        self.desktop.run("import", "-window", "root", str(shot))
        screen = picture(shot)
        for caption, box in self.program.result_boxes().items():
            with self.subTest(box=caption):
                self.assertIsNone(ink_at_the_border(screen, self.program.screen_rect(box), self.scale))


class LargeFiguresDoubled(ProgramGroup):
    env = {"QT_SCALE_FACTOR": "2"}
    screen = "2048x1536x24"  # room for the window at 200 %
    scale = 2
    test_1_no_digit_touches_a_border = LargeFigures.test_1_no_digit_touches_a_border


class Keyboard(ProgramGroup):
    def test_1_fields_are_named_by_their_captions(self):
        for control in FIELDS:
            with self.subTest(field=control):
                node = self.field(control)  # exactly one text field of that name
                self.assertIsNotNone(text_of(node))
                self.assertTrue(states(node).contains(pyatspi.STATE_EDITABLE))

    def test_2_tab_follows_the_focus_order(self):
        def focused_name():
            node = self.program.focused()
            return None if node is None else node.name
        names = {**FIELDS, "Command1": "Calcola"}
        # The window has the focus once the user clicks into it.
        self.program.click(self.program.one(pyatspi.ROLE_LABEL, "Risultati utente"))
        wait_for(lambda: focused_name() == names["Text3"], "the focus in Text3 at start")
        for control in FOCUS_ORDER[1:]:
            self.program.keys("Tab")
            wait_for(lambda: focused_name() == names[control], f"the focus in {control}")


class Messages(ProgramGroup):
    def test_1_fault_warns_in_italian_and_keeps_later_boxes(self):
        self.calculate_sample()
        self.replace_text("Text9", "0")
        self.events.clear()
        self.calculate()
        window, title, texts = self.message()
        self.assertEqual(title, "Vultero2")
        self.assertIn("Errore aritmetico (operazione non valida) nel calcolo di «Costo euro/MWh risc.».", texts)
        self.assertIn("Il calcolo si è fermato", texts)
        # Box 9 is the last one written; the four after the fault stay silent.
        updates = self.text_updates()
        self.assertEqual(updates.get("litri gasolio cons. per risc."), ["0.00"])
        for name in RESULT_NAMES[9:]:
            self.assertNotIn(name, updates)
        self.program.keys("Return")
        # Asked of the program's windows: the warning, hidden, may be kept
        # a while for screen readers that still ask about it.
        wait_for(lambda: not any(w == window and states(w).contains(pyatspi.STATE_SHOWING)
                                 for w in self.program.windows()), "the warning to close")
        self.assertTrue(self.program.running())
        shown = self.program.results()
        for name in RESULT_NAMES[9:]:
            self.assertEqual(shown[name], SAMPLE_RESULTS[name])

    def test_2_invalid_field_is_named_and_gets_the_focus(self):
        self.replace_text("Text9", "65")
        self.replace_text("Text8", "2,72 MWh")
        self.calculate()
        window, title, texts = self.message()
        self.assertEqual(title, "Vultero2")
        self.assertIn("Il campo «MWh risc. utente» non contiene un numero valido.", texts)
        self.assertIn("Scrivere un numero come 0.6 oppure 0,6.", texts)
        self.program.keys("Return")
        wait_for(lambda: states(self.field("Text8")).contains(pyatspi.STATE_FOCUSED), "the focus in Text8")
        self.assertTrue(self.program.running())


class FieldMenu(ProgramGroup):
    # The window is Italian whatever the system's language.
    env = {"LANG": "en_US.UTF-8", "LANGUAGE": "en_US"}

    def test_1_field_menu_is_italian_every_time_it_opens(self):
        for opening in (1, 2):
            with self.subTest(opening=opening):
                items = self.open_menu(self.field("Text3"))
                self.program.keys("Escape")
                self.assertEqual(list(items), FIELD_MENU)


class Copying(ProgramGroup):
    BOX = "Costo euro/ MWh acqua calda e risc."

    def box_menu(self):
        return self.open_menu(self.program.result_boxes()[self.BOX])

    def clipboard_unchanged_by_copy_all(self):
        self.desktop.xclip_in("prima")
        self.program.keys("ctrl+shift+c")
        pump(0.5)
        return self.desktop.xclip_out() == b"prima"

    def test_1_nothing_to_copy_before_calculating(self):
        self.assertEqual(enabled(self.box_menu()), {"Copia": False, "Copia tutti i risultati": False, "Stampa…": False,
                                           "Esporta come PDF…": False, "Ripartisci tra gli utenti…": False,
                                           **DOCUMENT_ENTRIES})
        self.program.keys("Escape")
        self.program.click(self.field("Text3"))
        self.assertTrue(self.clipboard_unchanged_by_copy_all())

    def test_2_copy_one_box(self):
        self.calculate_sample()
        items = self.box_menu()
        self.assertEqual(enabled(items), {"Copia": True, "Copia tutti i risultati": True, "Stampa…": True,
                                          "Esporta come PDF…": True, "Ripartisci tra gli utenti…": True,
                                          **DOCUMENT_ENTRIES})
        self.program.click(items["Copia"])
        wait_for(lambda: self.desktop.xclip_out() == b"253.90", "the box's text on the clipboard")

    def test_3_copy_all_from_a_field(self):
        self.program.click(self.field("Text10"))
        self.program.keys("ctrl+shift+c")
        wait_for(lambda: self.desktop.xclip_out().startswith(b"Vultero2\n"), "the calculation on the clipboard")
        self.assertIn(b"text/html", self.desktop.xclip_out("TARGETS").split())
        lines = self.desktop.xclip_out().decode().splitlines()
        expected_rows = {f"{caption}\t{text}" for caption, text in SAMPLE_RESULTS.items()}
        expected_rows |= {f"{FIELDS['Text10']}\t1.320", f"{FIELDS['Text3']}\t459",
                          "Risultati in base alla produzione di energia", "Risultati utente"}
        self.assertEqual(len(lines), 28)
        self.assertLessEqual(expected_rows, set(lines))
        html = self.desktop.xclip_out("text/html").decode()
        self.assertEqual(html.count("<tr>"), 28)
        self.assertIn('sdval="1.32" sdnum="1033;1033;0.000" x:num="1.32">1.320</td>', html)

    def test_4_ctrl_c_in_a_field_copies_its_selection(self):
        self.program.click(self.field("Text12"))
        self.program.keys("ctrl+a", "ctrl+c")
        wait_for(lambda: self.desktop.xclip_out() == b"8500", "the field's text on the clipboard")

    def test_5_an_edit_ends_copying_all(self):
        self.replace_text("Text12", "8000")
        self.assertEqual(enabled(self.box_menu()), {"Copia": False, "Copia tutti i risultati": False, "Stampa…": False,
                                           "Esporta come PDF…": False, "Ripartisci tra gli utenti…": False,
                                           **DOCUMENT_ENTRIES})
        self.program.keys("Escape")
        self.program.click(self.field("Text12"))
        self.assertTrue(self.clipboard_unchanged_by_copy_all())


if __name__ == "__main__":
    unittest.main(verbosity=2)
