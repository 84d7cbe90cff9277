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

from desktop import (DOCUMENT_ENTRIES, WINDOW_ENTRIES, Events, ProgramGroup, enabled, italian, picture, pump, role_of, states,
                     showing, text_of, wait_for)
from sample import CAPTIONS as FIELDS, FOCUS_ORDER, LARGE_ESTATE, LARGE_RESULTS, RESULT_NAMES, SAMPLE_RESULTS


# Qt's own Italian words for a field's menu, then the window's entries.
FIELD_MENU = ["Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto",
              "Copia tutti i risultati", "Stampa…", "Esporta come PDF…", "Ripartisci tra gli utenti…",
              *WINDOW_ENTRIES]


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


MAINTENANCE_HINT = "«1.800» è letto come 1,8: per milleottocento scrivere 1800."
MAINTENANCE_LINE = "Da controllare: «Manutenzione caldaia»."


def warm(colour):
    """Whether a pixel is of an orange: far more red than blue."""
    red, green, blue = colour
    return red - blue > 100 and red > green


class Hints(ProgramGroup):
    """A figure that looks wrong is computed as typed and pointed out after
    "Calcola": on its field, outlined, in one line that names it, and on the
    saved statement."""

    @classmethod
    def setUpClass(cls):
        cls.home = Path(tempfile.mkdtemp(prefix="vultero-hints-home-"))
        cls.addClassCleanup(shutil.rmtree, cls.home, ignore_errors=True)
        (cls.home / "Documents").mkdir()
        cls.env = {"HOME": str(cls.home)}
        # What a screen reader that follows the fields' descriptions hears of them.
        cls.described = Events("object:property-change:accessible-description")
        cls.addClassCleanup(cls.described.close)
        super().setUpClass()

    def told(self, control):
        """How often the bus told of a change of the field's description since the last clear."""
        return sum(1 for event in self.described.seen
                   if event.source is not None and event.source.name == FIELDS[control])

    def descriptions(self):
        return {control: self.field(control).description for control in FIELDS}

    def hint_lines(self):
        return self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and (n.name or "").startswith(
            "Da controllare") and states(n).contains(pyatspi.STATE_SHOWING))

    def warm_edge(self, control):
        """How much of a field's outermost ring of pixels on the screen is orange, from 0 to 1."""
        folder = Path(tempfile.mkdtemp(prefix="vultero-hints-"))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        wait_for(lambda: self.desktop.run("import", "-window", "root", "rgb:-") ==
                 self.desktop.run("import", "-window", "root", "rgb:-"), "the window to settle")
        self.desktop.run("import", "-window", "root", str(folder / "screen.png"))
        rows = pixels(picture(folder / "screen.png"), *self.program.screen_rect(self.field(control)))
        ring = rows[0] + rows[-1] + [row[0] for row in rows] + [row[-1] for row in rows]
        return sum(map(warm, ring)) / len(ring)

    def test_1_a_thousands_point_is_pointed_out(self):
        self.replace_text("Text2", "1.800")
        self.described.clear()
        self.calculate()
        expected = {**SAMPLE_RESULTS, "Spesa Gasolio + Manut. Caldaia": "19222.04",
                    "Costo euro/ MWh acqua calda e risc.": "222.61"}
        wait_for(lambda: self.program.results() == expected, "the results with 1,8 € of maintenance")
        wait_for(lambda: self.descriptions() == {**dict.fromkeys(FIELDS, ""), "Text2": MAINTENANCE_HINT},
                 "the hint on the maintenance alone")
        self.assertEqual([line.name for line in self.hint_lines()], [MAINTENANCE_LINE])
        wait_for(lambda: self.told("Text2") == 1, "the bus to tell of the hint")
        self.assertGreater(self.warm_edge("Text2"), 0.9)
        self.assertEqual(self.warm_edge("Text1"), 0)

    def test_2_an_edit_ends_it_and_calcola_checks_again(self):
        self.described.clear()
        self.program.click(self.field("Text2"))
        self.program.keys("End", "0")
        wait_for(lambda: text_of(self.field("Text2")) == "1.8000", "the edit")
        wait_for(lambda: self.descriptions() == dict.fromkeys(FIELDS, ""), "no hints")
        wait_for(lambda: not self.hint_lines(), "the line to go")
        wait_for(lambda: self.told("Text2") == 1, "the bus to tell the hint is gone")
        self.assertEqual(self.warm_edge("Text2"), 0)
        self.program.keys("BackSpace")
        self.calculate()
        wait_for(lambda: self.field("Text2").description == MAINTENANCE_HINT, "the hint again")

    def test_3_the_saved_statement_notes_it(self):
        items = self.open_menu(self.program.one(pyatspi.ROLE_LABEL, "Risultati utente"))
        self.program.click(items["Esporta come PDF…"])
        self.program.showing_window(lambda w: w.name == "Esporta come PDF", "the save dialog")
        path = self.home / "con-avviso.pdf"
        self.program.keys("ctrl+a")
        self.program.type(str(path))
        self.program.keys("Return")
        wait_for(path.exists, "the saved statement")
        text = subprocess.run(["pdftotext", "-layout", str(path), "-"], check=True, capture_output=True,
                              text=True).stdout
        lines = [" ".join(line.split()) for line in text.splitlines()]
        self.assertIn("Manutenzione caldaia 1,800 €", lines)  # the figure as typed, read as 1,8 €
        self.assertIn("Attenzione: in «Manutenzione caldaia», " + MAINTENANCE_HINT, " ".join(lines))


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
                          "Totale dovuto"])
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


    def test_5_clipboards_past_the_limits_are_refused_at_once(self):
        """Each answers within seconds, the program alive and within its 3 GB."""
        staircase = "<table>" + "<tr><td rowspan=3000>x</td><td>1</td></tr>" * 3000 + "</table>"
        too_many = ("Gli appunti contengono più di 500.000 celle, più di quante se ne possono incollare: non è "
                    "stato incollato nulla. Copiare gli utenti in più volte.")
        pastes = {
            "cells_merged_into_a_staircase": (staircase.encode(), "text/html", too_many),
            "past_twenty_megabytes_of_text": (b"1\t2\n" * (21 << 18), None,
                                        "Gli appunti contengono 21 MB di testo, più dei 20 MB che si possono "
                                        "incollare: non è stato incollato nulla. Copiare gli utenti in più volte."),
        }
        for name, (data, target, said) in pastes.items():
            with self.subTest(paste=name):
                before = self.cells()
                self.paste(data, target)
                wait_for(lambda: self.message().startswith(said + "\n"), "the message for " + name)
                self.assertEqual(self.cells(), before)
                self.assertTrue(self.program.running())

    def test_6_a_title_merged_across_any_width_brings_every_flat(self):
        """5,000 flats under a title written with colspan="100000000", as
        once froze and then crashed the program."""
        # Found before: a walk through the window's 30,000 cells takes long.
        table = self.table()
        before = table.nRows
        rows = "".join(f"<tr><td>Interno {n}</td><td>1</td><td>2</td></tr>" for n in range(1, 5001))
        self.paste(f'<table><tr><td colspan="100000000">Condominio Aurora</td></tr>{rows}</table>'.encode(),
                   "text/html")
        wait_for(lambda: table.nRows == before + 5001, "the 5,000 flats and the title")
        last = table.nRows - 3  # above the row for the next user and the totals
        self.assertEqual([table.getAccessibleAt(last, column).name for column in range(3)], ["Interno 5000", "1", "2"])
        self.assertEqual(table.getAccessibleAt(last - 5000, 0).name, "Condominio Aurora")
        self.assertTrue(self.program.running())

    def test_7_two_cells_pasted_into_a_field_are_refused(self):
        """ "65⇥2,72" into a field would be 652,72: the field keeps its text
        and the warning names the cells and the field."""
        self.program.focus("Vultero2")
        field = self.field("Text9")
        before = text_of(field)
        self.desktop.xclip_in("65\t2,72\n")
        self.program.click(field)
        wait_for(lambda: states(field).contains(pyatspi.STATE_FOCUSED), "the focus in the field")
        self.program.keys("ctrl+a", "ctrl+v")
        window, title, texts = ProgramGroup.message(self)
        self.assertEqual(title, "Vultero2")
        self.assertIn("Negli appunti ci sono più celle («65», «2,72»): incollare una cella sola. Il campo «MWh "
                      "riscaldamento utilizzati» è rimasto com'era.", texts)
        self.program.keys("Return")
        wait_for(lambda: not showing(window), "the warning to close")
        self.assertEqual(text_of(field), before)


class SplitGroup(ProgramGroup):
    """What the split checks share: its window, table and labels on the bus."""

    def table_node(self):
        return self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, self.window)[0]

    def table(self):
        return self.table_node().queryTable()

    def label(self, start):
        """The split's label whose text starts with `start`, or None."""
        found = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and (n.name or "").startswith(start),
                                  self.window)
        return found[0] if found else None

    def split_button(self, name):
        return self.program.one(pyatspi.ROLE_PUSH_BUTTON, name, self.window)

    def forty_users(self):
        """Calculates the sample, opens the split and pastes forty users, the
        first with a long name and large amounts, as wide as the columns
        grow; the table once every cost is in."""
        self.calculate_sample()
        type(self).window = self.open_split()
        users = ["Condominio Via Roma 12, scala B, interno 1: Rossi Mario\t1234.5\t9876.5"] + \
                [f"Interno {n}\t2,72\t24,3" for n in range(2, 41)]
        self.desktop.xclip_in("\n".join(users) + "\n")
        self.program.keys("ctrl+v")
        table = self.table()
        wait_for(lambda: table.nRows == 42 and table.getAccessibleAt(39, 5).name, "the forty users' costs")
        return table

    def screenshot(self):
        """The screen's picture once the windows have settled."""
        folder = Path(tempfile.mkdtemp(prefix="vultero-split-"))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        pump(0.5)
        wait_for(lambda: self.desktop.run("import", "-window", "root", "rgb:-") ==
                 self.desktop.run("import", "-window", "root", "rgb:-"), "the windows to settle")
        self.desktop.run("import", "-window", "root", str(folder / "screen.png"))
        return picture(folder / "screen.png")


class SplitChecks(SplitGroup):
    """Users with more MWh than the building and a user without readings: the
    split warns in red, and saving asks first; going back saves nothing,
    going on puts every user on the summary."""

    WARNING = "Gli utenti hanno 70,00 MWh di riscaldamento, più dei 65,00 MWh dell'edificio: 5,00 MWh in più."

    @classmethod
    def setUpClass(cls):
        cls.home = Path(tempfile.mkdtemp(prefix="vultero-split-home-"))
        cls.addClassCleanup(shutil.rmtree, cls.home, ignore_errors=True)
        (cls.home / "Documents").mkdir()
        cls.env = {"HOME": str(cls.home)}
        super().setUpClass()

    def saved(self):
        return sorted(self.home.rglob("*.pdf"))

    def test_1_users_past_the_building_are_warned_in_red(self):
        self.calculate_sample()
        type(self).window = self.open_split()
        self.desktop.xclip_in("Rossi\t40\t24,3\nBianchi\t30\t10\nRusso Anna\n")
        self.program.keys("ctrl+v")
        warning = wait_for(lambda: self.label("Gli utenti hanno"), "the warning")
        self.assertEqual(warning.name, self.WARNING)
        # What is past the building is the warning's, not a negative figure below the table.
        gaps = self.label("Spesa Gasolio").name
        self.assertNotIn("-", gaps)
        self.assertNotIn("MWh riscaldamento non ripartiti", gaps)
        # Drawn in red that stands out from the window's grey.
        x, y, width, height = self.program.screen_rect(warning)
        area = pixels(self.screenshot(), x, y, width, height)
        fill = area[0][0]
        red, green, blue = max((colour for row in area for colour in row),
                               key=lambda colour: sum(abs(a - b) for a, b in zip(colour, fill)))
        self.assertGreater(red, green + 60, (red, green, blue))
        self.assertGreater(red, blue + 60, (red, green, blue))

    def test_2_saving_asks_first_and_going_back_saves_nothing(self):
        for answer in ("Return", "No"):
            with self.subTest(answer=answer):
                self.program.click(self.split_button("Esporta come PDF…"))
                question, title, texts = self.message()
                self.assertEqual(title, "Vultero2")
                self.assertIn("1 utente senza letture valide: «Russo Anna».\n" + self.WARNING + "\n\n"
                              "Nel riepilogo compare come «lettura mancante», senza una pagina propria.\n"
                              "Esportare comunque?", texts)
                buttons = {node.name: node for node in self.program.find(
                    lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON, question)}
                self.assertEqual(sorted(buttons), ["No", "Sì"])
                if answer == "Return":
                    self.program.keys("Return")  # the default answer
                else:
                    self.program.click(buttons["No"])
                wait_for(lambda: not any(w == question and states(w).contains(pyatspi.STATE_SHOWING)
                                         for w in self.program.windows()), "the question to close")
                pump(1.0)
                self.assertFalse([w for w in self.program.windows()
                                  if w.name == "Esporta come PDF" and states(w).contains(pyatspi.STATE_SHOWING)])
                self.assertEqual(self.saved(), [])

    def test_3_going_on_marks_the_user_without_readings(self):
        self.program.click(self.split_button("Esporta come PDF…"))
        question, _, _ = self.message()
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Sì", question))
        self.program.showing_window(lambda w: w.name == "Esporta come PDF", "the save dialog")
        self.program.keys("Return")
        saved = wait_for(self.saved, "the saved split")
        text = subprocess.run(["pdftotext", "-layout", str(saved[0]), "-"], check=True, capture_output=True,
                              text=True).stdout
        lines = [" ".join(line.split()) for line in text.splitlines()]
        self.assertIn("Russo Anna lettura mancante", lines)
        self.assertIn("Utenti oltre l'edificio (riscaldamento) 5,00 MWh", lines)
        # The summary, then Rossi's and Bianchi's pages; none for Russo Anna.
        self.assertEqual(text.count("\f"), 3)
        self.assertNotIn("Vultero2 - Russo Anna", lines)

    def test_4_the_tables_keys_work_from_a_button_and_a_field(self):
        """With the keyboard on a button, as after an export, Ctrl+F still
        finds a user; in a heading field Ctrl+Z undoes the typing, and Ctrl+F
        still finds."""
        self.program.focus(self.window.name)
        button = self.split_button("Copia tutto")
        self.program.click(button)
        wait_for(lambda: states(button).contains(pyatspi.STATE_FOCUSED), "the keyboard on the button")
        find = self.program.one(pyatspi.ROLE_TEXT, "Cerca un utente per nome", self.window)
        self.program.keys("ctrl+f")
        wait_for(lambda: states(find).contains(pyatspi.STATE_FOCUSED), "the keyboard in the search")
        self.program.keys("Escape")
        field = self.program.one(pyatspi.ROLE_TEXT, "Condominio", self.window)
        self.program.click(field)
        wait_for(lambda: states(field).contains(pyatspi.STATE_FOCUSED), "the keyboard in the heading")
        self.program.type("Aurora")
        wait_for(lambda: text_of(field) == "Aurora", "the typed heading")
        rows = self.table().nRows
        self.program.keys("ctrl+z")
        wait_for(lambda: text_of(field) == "", "the typing undone")
        self.assertEqual(self.table().nRows, rows)  # the table's paste stays
        self.program.keys("ctrl+f")
        wait_for(lambda: states(find).contains(pyatspi.STATE_FOCUSED), "the keyboard in the search")


class SplitTruths(SplitGroup):
    """What the main window points out reaches the split and its question
    before exporting; a price below zero bills nothing and exports nothing."""

    def test_1_the_main_windows_hints_are_above_the_table_and_asked_about(self):
        self.replace_text("Text2", "1.800")
        self.calculate()
        type(self).window = self.open_split()
        self.desktop.xclip_in("Rossi\t2,72\t24,3\n")
        self.program.keys("ctrl+v")
        hints = wait_for(lambda: self.label("Dati della finestra principale da controllare:"), "the hints' line")
        self.assertIn("Manutenzione caldaia: «1.800» è letto come 1,8: per milleottocento scrivere 1800.", hints.name)
        self.program.click(self.split_button("Esporta come PDF…"))
        question, title, texts = self.message()
        self.assertIn(hints.name + "\n\nEsportare comunque?", texts)
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "No", question))
        wait_for(lambda: not showing(question), "the question to close")

    def test_2_a_price_below_zero_bills_nothing(self):
        self.program.focus("Vultero2")
        self.replace_text("Text2", "1800")
        self.replace_text("Text5", "8")
        self.calculate()
        stop = wait_for(lambda: self.label("Il costo di un mc di acqua calda è sotto zero"), "the stop's line")
        self.assertIn("la «Temperatura uscita acqua calda °C» non è sopra la «Temperatura ingresso acqua calda °C»",
                      stop.name)
        table = self.table()
        self.assertEqual([table.getAccessibleAt(0, column).name for column in range(3, 6)], ["", "", ""])
        self.program.focus(self.window.name)
        self.program.click(self.split_button("Esporta come PDF…"))
        warning, title, texts = self.message()
        self.assertIn("Correggere i dati della finestra principale e premere «Calcola»", texts)
        self.program.keys("Return")
        wait_for(lambda: not showing(warning), "the warning to close")
        self.assertFalse([w for w in self.program.windows()
                          if w.name == "Esporta come PDF" and states(w).contains(pyatspi.STATE_SHOWING)])


class SplitReadingToCome(SplitGroup):
    """A flat's cubic metres cleared with Del: the other flats' totals stay
    to the cent, the flat keeps its heating and share, and the summary says
    what is still to bill and for whom."""

    def test_1_a_cleared_reading_moves_nothing(self):
        self.calculate_sample()
        type(self).window = self.open_split()
        self.program.keys("alt+n", "End")
        table = self.table()
        wait_for(lambda: table.nColumns == 8, "the millesimi's columns")
        self.program.focus(self.window.name)
        # The flats' readings are the building's 65 MWh and 459 mc.
        self.desktop.xclip_in("Rossi\t20\t150\t300\nBianchi\t25\t159\t450\nGalli Monica\t20\t150\t250\n")
        self.program.click(table.getAccessibleAt(0, 0))
        self.program.keys("ctrl+v")
        wait_for(lambda: table.getAccessibleAt(2, 7).name, "the flats' totals")
        before = [table.getAccessibleAt(row, 7).name for row in range(3)]
        galli_heating, galli_share = table.getAccessibleAt(2, 4).name, table.getAccessibleAt(2, 6).name
        galli_water = table.getAccessibleAt(2, 5).name
        self.program.click(table.getAccessibleAt(2, 2))
        self.program.keys("Delete")
        wait_for(lambda: table.getAccessibleAt(2, 5).name == "", "Galli's hot water to go")
        self.assertEqual([table.getAccessibleAt(row, 7).name for row in range(2)], before[:2])
        self.assertEqual(table.getAccessibleAt(2, 4).name, galli_heating)
        self.assertEqual(table.getAccessibleAt(2, 6).name, galli_share)
        said = self.label("Spesa Gasolio").name
        self.assertIn(f"\nDa addebitare quando arriveranno le letture mancanti: {galli_water} €", said)
        line = wait_for(lambda: self.label("1 riga con una lettura mancante"), "the line of the reading to come")
        self.assertIn("riga 3 «Galli Monica»", line.name)
        self.assertIn(f"il suo costo, {galli_water} €, non passa agli altri utenti", line.name)

    def line(self, start):
        """The line, in any of the split's labels, that starts with `start`; or None."""
        for node in self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name, self.window):
            for line in node.name.split("\n"):
                if line.startswith(start):
                    return line
        return None

    def type_cell(self, row, column, text):
        table = self.table()
        self.program.click(table.getAccessibleAt(row, column))
        self.program.keys("F2", "ctrl+a")
        if text.startswith("-"):  # xdotool would take it for an option
            self.program.keys("minus")
            text = text[1:]
        self.program.type(text)
        self.program.keys("Return")

    def test_2_millesimi_to_the_thousandth_none_and_below_zero(self):
        """Off 1000 by five hundredths is told; 0 is a share of none; below
        zero is named and gets no costs, never a share of 0,001."""
        table = self.table()
        self.type_cell(0, 3, "299,95")
        off = wait_for(lambda: self.line("I millesimi degli utenti sommano a"), "the millesimi's line")
        self.assertEqual(off, "I millesimi degli utenti sommano a 999,95: 0,05 in meno di 1000.")
        self.type_cell(0, 3, "300")
        wait_for(lambda: not self.line("I millesimi degli utenti sommano a"), "the line to go")
        self.type_cell(2, 3, "-5")
        wait_for(lambda: table.getAccessibleAt(2, 7).name == "", "Galli's costs to go")
        self.assertTrue(wait_for(lambda: self.line("Riga 3, colonna «Millesimi»: I millesimi non possono essere "
                                                   "sotto zero"), "the row's line"))
        self.type_cell(2, 3, "0")
        wait_for(lambda: table.getAccessibleAt(2, 6).name == "0,00", "Galli's share of none")
        self.assertTrue(table.getAccessibleAt(2, 7).name)


class SplitFollows(SplitGroup):
    """With the split open, the main window's calculations reach it: a new
    oil price changes every cost, an edit greys them and the split's export."""

    def costs(self):
        """Every user's costs and their sums (the next user's row left out)."""
        table = self.table()
        return [table.getAccessibleAt(row, column) for row in (0, 1, 3) for column in (3, 4, 5)]

    def shades(self):
        """How dark each cost is drawn, with the split on top."""
        self.program.focus(self.window.name)
        screen = self.screenshot()
        return [darkest(screen, self.program.screen_rect(cell), 1) for cell in self.costs()]

    def in_the_main_window(self, action):
        self.program.focus("Vultero2")  # the main window is under the split
        action()

    def test_1_a_new_oil_price_changes_every_cost(self):
        self.calculate_sample()
        type(self).window = self.open_split()
        self.desktop.xclip_in("Rossi\t2,72\t24,3\nBianchi\t1\t2\n")
        self.program.keys("ctrl+v")
        wait_for(lambda: self.table().nRows == 4 and self.costs()[-1].name, "the pasted users' costs")
        before = [cell.name for cell in self.costs()]
        type(self).current = self.shades()
        self.in_the_main_window(lambda: (self.replace_text("Text10", "1.5"), self.calculate()))
        wait_for(lambda: all(cell.name != was for cell, was in zip(self.costs(), before)), "every cost to change")
        boxes = self.program.results()
        self.assertEqual([cell.name for cell in self.costs()[:3]],
                         [italian(boxes[caption]) for caption in
                          ("costo risc.", "costo acqua calda", "Totale risc. + acqua calda")])
        self.assertRegex(self.label("Calcolato il ").name, r"^Calcolato il \d\d/\d\d/\d{4} alle \d\d:\d\d$")
        self.assertTrue(states(self.split_button("Esporta come PDF…")).contains(pyatspi.STATE_ENABLED))

    def test_2_an_edit_greys_the_costs_and_the_export(self):
        self.in_the_main_window(lambda: self.replace_text("Text10", "1.4"))
        export = self.split_button("Esporta come PDF…")
        wait_for(lambda: not states(export).contains(pyatspi.STATE_ENABLED), "the export to grey")
        self.assertEqual(export.description, "I dati sono cambiati dopo il calcolo: premere «Calcola».")
        self.assertEqual([cell.description for cell in self.costs()], [STALE_AFTER_EDIT] * 9)
        self.assertEqual(self.table().getAccessibleAt(0, 1).description, "")  # the user's own figure
        self.assertRegex(self.label("Calcolato il ").name, " alle \\d\\d:\\d\\d. " + STALE_AFTER_EDIT + "$")
        for cell, shade, current in zip(self.costs(), self.shades(), self.current):
            with self.subTest(cell=cell.name):
                self.assertLess(shade, current - 60)
                self.assertGreater(shade, 40)  # greyed, still to be read

    def test_3_the_next_calculation_makes_them_current(self):
        self.in_the_main_window(lambda: (self.replace_text("Text10", "1.320"), self.calculate()))
        export = self.split_button("Esporta come PDF…")
        wait_for(lambda: states(export).contains(pyatspi.STATE_ENABLED), "the export to be offered")
        self.assertEqual(export.description, "")
        self.assertEqual([cell.description for cell in self.costs()], [""] * 9)
        self.assertEqual(self.shades(), self.current)


class SplitFits(SplitGroup):
    """At 100 % the split's first size shows every column of forty users:
    no horizontal scroll bar, each heading whole on the screen."""

    def test_1_forty_users_in_view(self):
        table = self.forty_users()
        left, _, across, _ = self.program.screen_rect(self.table_node())
        screen = self.screenshot()
        for column in range(6):
            header = table.getColumnHeader(column)
            with self.subTest(column=header.name):
                # The bus gives a heading's place whether or not it is scrolled into view.
                x, y, width, height = self.program.screen_rect(header)
                self.assertTrue(left <= x and x + width <= left + across, (x, width, left, across))
                # On the screen its words are drawn whole inside it, with no
                # scroll bar over its end.
                self.assertIsNone(ink_at_the_border(screen, (x, y, width, height), 1))


class SplitFitsTall(SplitGroup):
    """At 100 % on a screen of 1800 by 1400 pixels the split's first size
    shows twenty users and more, every column whole; the millesimi's columns
    widen it, so that none needs scrolling."""

    screen = "1800x1400x24"

    def columns_in_view(self, count):
        left, _, across, _ = self.program.screen_rect(self.table_node())
        table = self.table()
        for column in range(count):
            x, _, width, _ = self.program.screen_rect(table.getColumnHeader(column))
            self.assertTrue(left <= x and x + width <= left + across, (column, x, width, left, across))

    def test_1_twenty_users_and_every_column(self):
        table = self.forty_users()
        _, top, _, tall = self.program.screen_rect(self.table_node())
        whole = [row for row in range(table.nRows)
                 if (lambda y, h: top <= y and y + h <= top + tall)(*self.program.screen_rect(
                     table.getAccessibleAt(row, 0))[1::2])]
        self.assertGreaterEqual(len(whole), 20, whole)
        self.columns_in_view(6)

    def test_2_millesimi_widen_the_window(self):
        self.program.click(self.program.one(pyatspi.ROLE_TEXT, "Condominio", self.window))
        self.program.keys("alt+n", "End")
        wait_for(lambda: self.table().nColumns == 8, "the millesimi's columns")
        pump(0.5)
        self.columns_in_view(8)
        x, y, w, h = self.program.screen_rect(self.window)
        self.assertTrue(0 <= x and x + w <= 1800 and 0 <= y and y + h <= 1400, (x, y, w, h))


class SplitFitsDoubled(SplitGroup):
    """At 200 % on a screen of 1800 by 1400 pixels the split opens within
    the screen with every button in view; with KEEP_PICTURES=1 the screen's
    picture stays in /tmp/vultero-split-doubled-*."""

    env = {"QT_SCALE_FACTOR": "2"}
    screen_size = (1800, 1400)
    screen = "1800x1400x24"

    def test_1_every_button_on_the_screen(self):
        self.calculate_sample()
        type(self).window = self.open_split()
        width, height = self.screen_size
        x, y, w, h = self.program.screen_rect(self.window)
        self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height, (x, y, w, h))
        # The season's account's buttons are hidden until it is chosen.
        buttons = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name and
                                    states(n).contains(pyatspi.STATE_SHOWING), self.window)
        self.assertEqual(sorted(button.name for button in buttons),
                         sorted(["Copia tutto", "Esporta come PDF…", "Esporta un PDF per utente…", "Stampa…",
                                 *DOCUMENT_ENTRIES]))
        for button in buttons:
            with self.subTest(button=button.name):
                x, y, w, h = self.program.screen_rect(button)
                self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height, (x, y, w, h))
        folder = Path(tempfile.mkdtemp(prefix="vultero-split-doubled-"))
        if not os.environ.get("KEEP_PICTURES"):
            self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        self.desktop.run("import", "-window", "root", str(folder / "screen.png"))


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


class MenuKeys(ProgramGroup):
    """Shift+F10 and the Menu key open the menu of the control with the
    keyboard, once, as a right click would; the split has its own key and
    letter."""

    WINDOW_MENU = ["Copia", "Copia tutti i risultati", "Stampa…", "Esporta come PDF…", "Ripartisci tra gli utenti…",
                   *WINDOW_ENTRIES]

    def menus_opened_by(self, *keys):
        """The popups the keys open, each as its entries' words."""
        self.events.clear()
        self.program.keys(*keys)
        popup = wait_for(lambda: self.popups(), f"a menu after {keys}")
        pump(0.5)  # a second menu would be showing by now
        opened = [[item.name.split("\t")[0] for item in menu if item is not None and
                   item.getRole() == pyatspi.ROLE_MENU_ITEM] for menu in self.popups()]
        return popup[0], opened

    def popups(self):
        return [event.source for event in self.events.of_type("object:state-changed:showing")
                if event.detail and role_of(event.source) == pyatspi.ROLE_POPUP_MENU]

    def close_menu(self):
        self.program.keys("Escape")
        pump(0.3)

    def focus_button(self):
        self.program.click(self.field("Text3"))
        wait_for(lambda: states(self.field("Text3")).contains(pyatspi.STATE_FOCUSED), "the focus in Text3")
        self.program.keys(*["Tab"] * FOCUS_ORDER.index("Command1"))
        wait_for(lambda: states(self.button()).contains(pyatspi.STATE_FOCUSED), "the focus on Calcola")

    def test_1_in_a_field_both_keys_open_its_menu(self):
        self.program.click(self.field("Text3"))
        wait_for(lambda: states(self.field("Text3")).contains(pyatspi.STATE_FOCUSED), "the focus in Text3")
        for keys in ("shift+F10", "Menu"):
            with self.subTest(keys=keys):
                _, opened = self.menus_opened_by(keys)
                self.close_menu()
                self.assertEqual(opened, [FIELD_MENU])

    def test_2_on_the_button_both_keys_open_the_windows_menu(self):
        self.focus_button()
        for keys in ("shift+F10", "Menu"):
            with self.subTest(keys=keys):
                _, opened = self.menus_opened_by(keys)
                self.close_menu()
                self.assertEqual(opened, [self.WINDOW_MENU])

    def split_opens(self, *keys):
        """The keys bring the split window up, with the keyboard; then the
        main window gets it back."""
        self.program.keys(*keys)
        window = self.program.showing_window(
            lambda w: w.name == "Ripartizione tra gli utenti" and states(w).contains(pyatspi.STATE_ACTIVE),
            f"the split window after {keys}")
        self.program.focus("Vultero2")
        wait_for(lambda: not states(window).contains(pyatspi.STATE_ACTIVE), "the main window to be active")

    def test_3_the_split_by_its_letter_from_either_menu_and_by_ctrl_r(self):
        self.focus_button()
        self.program.keys("space")
        wait_for(lambda: self.program.results() == SAMPLE_RESULTS, "the sample results")
        menu, _ = self.menus_opened_by("shift+F10")
        split = [item for item in menu if item is not None and item.name == "Ripartisci tra gli utenti…"][0]
        # The entry shows its key.
        self.assertEqual(split.queryAction().getKeyBinding(0), "Ctrl+R")
        self.split_opens("g")
        self.program.click(self.field("Text3"))
        wait_for(lambda: states(self.field("Text3")).contains(pyatspi.STATE_FOCUSED), "the focus in Text3")
        self.menus_opened_by("shift+F10")
        self.split_opens("g")
        self.program.click(self.field("Text3"))
        wait_for(lambda: states(self.field("Text3")).contains(pyatspi.STATE_FOCUSED), "the focus in Text3")
        self.split_opens("ctrl+r")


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
                                           **WINDOW_ENTRIES})
        self.program.keys("Escape")
        self.program.click(self.field("Text3"))
        self.assertTrue(self.clipboard_unchanged_by_copy_all())

    def test_2_copy_one_box(self):
        self.calculate_sample()
        items = self.box_menu()
        self.assertEqual(enabled(items), {"Copia": True, "Copia tutti i risultati": True, "Stampa…": True,
                                          "Esporta come PDF…": True, "Ripartisci tra gli utenti…": True,
                                          **WINDOW_ENTRIES})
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
                                           **WINDOW_ENTRIES})
        self.program.keys("Escape")
        self.program.click(self.field("Text12"))
        self.assertTrue(self.clipboard_unchanged_by_copy_all())


if __name__ == "__main__":
    unittest.main(verbosity=2)
