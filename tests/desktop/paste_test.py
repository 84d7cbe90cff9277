"""The program and LibreOffice Calc, set to Italian and to English, passing
tables both ways: paste_test.py.

The table the program copies, pasted into Calc: every cell that the window
shows as a number must arrive as that number, not as text and not a
thousand times it. Users' rows copied in Calc, pasted into the split: each
user's costs must be what the window's own boxes give for that user.
"""

import os
import re
import signal
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
from decimal import ROUND_CEILING, ROUND_FLOOR, ROUND_HALF_UP, Decimal
from pathlib import Path
from xml.sax.saxutils import escape

import pyatspi

from desktop import TIMEOUT, ProgramGroup, italian, wait_for
from xvfb import die_with_parent

NS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}

PROFILE = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse">
<value>{locale}</value></prop></item>
</oor:items>
"""


def calc_profile(locale, folder):
    """A fresh LibreOffice profile set to `locale`, in `folder`."""
    profile = folder / f"profile-{locale}"
    (profile / "user").mkdir(parents=True, exist_ok=True)
    (profile / "user" / "registrymodifications.xcu").write_text(PROFILE.format(locale=locale))
    return profile


def calc_environment(folder):
    """LibreOffice's environment: its temporary files and its pipe in the
    check's own folder, which goes with it, not in the system's."""
    temporary = folder / "tmp"
    temporary.mkdir(exist_ok=True)
    return {**os.environ, "TMPDIR": str(temporary)}


def spreadsheet_rows(html, locale, folder):
    """Each row of the table as Calc reads it: (text, value type, value) per cell."""
    profile = calc_profile(locale, folder)
    source = folder / f"copied-{locale}.html"
    source.write_text(html, encoding="utf-8")
    subprocess.run(["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless", "--norestore",
                    "--infilter=HTML (StarCalc)", "--convert-to", "fods", "--outdir", str(folder), str(source)],
                   check=True, timeout=120, capture_output=True, env=calc_environment(folder))
    sheet = ElementTree.parse(folder / f"copied-{locale}.fods")
    rows = []
    for row in sheet.iterfind(".//table:table-row", NS):
        cells = []
        for cell in row.iterfind("table:table-cell", NS):
            text = "".join(cell.itertext())
            cells.append((text, cell.get(f"{{{NS['office']}}}value-type"), cell.get(f"{{{NS['office']}}}value")))
        rows.append(cells)
    return rows


class SpreadsheetPaste(ProgramGroup):
    def test_numbers_arrive_as_numbers_in_any_locale(self):
        self.calculate_sample()
        self.program.keys("ctrl+shift+c")
        wait_for(lambda: b"text/html" in self.desktop.xclip_out("TARGETS").split(), "a copied table")
        html = self.desktop.xclip_out("text/html").decode()
        with tempfile.TemporaryDirectory(prefix="vultero-paste-") as folder:
            for locale in ("it-IT", "en-US"):
                with self.subTest(locale=locale):
                    numbers = 0
                    for cells in spreadsheet_rows(html, locale, Path(folder)):
                        if len(cells) < 2 or not cells[1][0]:
                            continue  # the title and the headings
                        shown, kind, value = cells[1]
                        self.assertEqual(kind, "float", f"{cells[0][0]}: {shown!r} arrived as {kind}")
                        self.assertEqual(float(value), float(shown.replace(",", ".")), cells[0][0])
                        numbers += 1
                    self.assertEqual(numbers, 25)



SHEET = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Utenti">
{rows}
</table:table></office:spreadsheet></office:body></office:document>
"""


def sheet_cell(value):
    """A number where the value reads as one, as typed into Calc; text otherwise."""
    try:
        float(value)
    except ValueError:
        return f'<table:table-cell office:value-type="string"><text:p>{escape(value)}</text:p></table:table-cell>'
    return f'<table:table-cell office:value-type="float" office:value="{value}"><text:p>{value}</text:p></table:table-cell>'


class Calc:
    """LibreOffice Calc on a desktop's X server, in `locale`, showing a sheet
    of `rows` under a row of headings, as a building manager keeps one."""

    def __init__(self, desktop, locale, rows, folder, heading=None):
        self.desktop = desktop
        heading = heading or ["Utente", "MWh", "mc"][-len(rows[0]):]
        document = folder / f"utenti-{locale}.fods"
        document.write_text(SHEET.format(rows="\n".join(
            "<table:table-row>" + "".join(map(sheet_cell, row)) + "</table:table-row>" for row in [heading, *rows])))
        # The plain X11 plugin: the clipboard is then the X server's, which
        # the headless one never offers.
        self.process = subprocess.Popen(
            ["soffice", f"-env:UserInstallation={calc_profile(locale, folder).as_uri()}", "--norestore", "--nologo",
             "--calc", str(document)],
            env={**calc_environment(folder), "DISPLAY": desktop.display, "SAL_USE_VCLPLUGIN": "gen"},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True, preexec_fn=die_with_parent)
        try:
            # A first start in a fresh profile takes a while.
            self.window = wait_for(lambda: self._window(document.name), "Calc's window", timeout=6 * TIMEOUT)
        except BaseException:
            self.close()
            raise

    def _window(self, name):
        try:
            return self.desktop.xdotool("search", "--onlyvisible", "--name", name).split()[0]
        except subprocess.CalledProcessError:
            return None  # not open yet

    def copy_rows(self, headings=False):
        """Selects every row below the headings, or the whole sheet, and
        copies them, from the keyboard."""
        self.desktop.xdotool("windowraise", self.window)
        self.desktop.xdotool("windowfocus", "--sync", self.window)
        self.desktop.xdotool("key", "--delay", 50, "ctrl+Home", *([] if headings else ["Down"]), "shift+ctrl+End",
                             "ctrl+c")

        def calc_owns_the_clipboard():
            try:
                return b"application/x-libreoffice-tsvc" in self.desktop.xclip_out("TARGETS").split()
            except subprocess.CalledProcessError:
                return False  # nobody owns it yet
        wait_for(calc_owns_the_clipboard, "Calc's copy on the clipboard")

    def close(self):
        # soffice starts soffice.bin: the whole session goes.
        for sig, wait in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                break
            end = time.monotonic() + wait
            while time.monotonic() < end and self.process.poll() is None:
                time.sleep(0.05)
            if self.process.poll() is not None:
                break
        self.process.wait()


# The users' cost boxes, as the split's columns order them.
USER_COSTS = ["costo risc.", "costo acqua calda", "Totale risc. + acqua calda"]


class RowsFromCalc(ProgramGroup):
    def table(self, window):
        return self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, window)[0].queryTable()

    def windows_costs(self, mwh, m3):
        """What the main window's boxes give for a user of `mwh` and `m3`."""
        self.program.focus(self.program.window.name)
        self.replace_text("Text8", mwh)
        self.replace_text("Text11", m3)
        self.calculate()
        wait_for(lambda: all(box.description == "" for box in self.program.result_boxes().values()),
                 "the user's results")
        return [self.program.results()[caption] for caption in USER_COSTS]

    def test_rows_copied_in_calc_get_the_windows_costs(self):
        self.calculate_sample()
        spending = Decimal(self.program.results()["Spesa Gasolio + Manut. Caldaia"])
        window = self.open_split()
        # Figures whose lines check by hand with the price to four decimals at
        # most, so that each cost is the window's own to the cent.
        users = [("Rossi", "2.72", "24.3"), ("Bianchi", "1.5", "10"), ("Verdi", "60.78", "24.7"),
                 ("Neri", "3.1", "n.d.")]
        with tempfile.TemporaryDirectory(prefix="vultero-calc-") as folder:
            # In English, a sheet of figures only: the names are optional.
            for locale, rows, decimal in (("it-IT", users, ","), ("en-US", [u[1:] for u in users[:3]], ".")):
                with self.subTest(locale=locale):
                    calc = Calc(self.desktop, locale, rows, Path(folder))
                    try:
                        calc.copy_rows()
                        self.program.focus(window.name)
                        # Every user there is goes, and the copied ones come in.
                        self.program.keys("ctrl+a", "ctrl+minus", "ctrl+Home", "ctrl+v")
                        table = self.table(window)
                        wait_for(lambda: table.nRows == len(rows) + 2 and table.getAccessibleAt(2, 5).name,
                                 "the pasted rows' costs")
                    finally:
                        calc.close()
                    cells = [[table.getAccessibleAt(row, column).name for column in range(6)]
                             for row in range(table.nRows)]
                    sums = [Decimal(0)] * 5
                    for at, row in enumerate(rows):
                        *name, mwh, m3 = row
                        # The figures as Calc showed them in its locale, written the split's Italian way.
                        self.assertEqual(cells[at][:3], [*(name or [""]), italian(mwh),
                                                         m3 if m3 == "n.d." else italian(m3)])
                        if m3 == "n.d.":
                            self.assertEqual(cells[at][3:], ["", "", ""])
                            continue
                        heating, hot_water, whole = self.windows_costs(mwh, m3)
                        self.assertEqual(cells[at][3:5], [italian(heating), italian(hot_water)], f"row {at + 1}")
                        # The total adds up the row's two costs as shown: the window's
                        # own rounds their unrounded sum, a cent away at most.
                        total = Decimal(heating) + Decimal(hot_water)
                        self.assertEqual(cells[at][5], italian(f"{total:.2f}"), f"row {at + 1}")
                        self.assertLessEqual(abs(total - Decimal(whole)), Decimal("0.01"))
                        sums = [sum_ + Decimal(figure)
                                for sum_, figure in zip(sums, [mwh, m3, heating, hot_water, total])]
                    self.assertEqual(table.getRowHeader(len(rows) + 1).name, "Totale utenti")
                    self.assertEqual(cells[-1][1:], [italian(f"{total:.2f}") for total in sums])
                    labels = {line.split(":")[0]: line for n in self.program.find(
                        lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name, window) for line in n.name.split("\n")}
                    unsplit = italian(f"{spending - sums[4]:.2f}")
                    self.assertEqual(f"Non ripartito (manutenzione compresa): {unsplit} €",
                                     labels["Non ripartito (manutenzione compresa)"])
                    if locale == "it-IT":
                        self.assertEqual(labels["1 riga incompleta, senza costi"],
                                         "1 riga incompleta, senza costi: riga 4 «Neri».")
                        self.assertEqual(labels["Riga 4, colonna «mc acqua calda utente»"],
                                         "Riga 4, colonna «mc acqua calda utente»: non contiene un numero. "
                                         "Scrivere un numero come 0.6 oppure 0,6.")
                    self.split_copy_arrives_as_numbers(window, locale, Path(folder))

    def split_copy_arrives_as_numbers(self, window, locale, folder):
        """"Copia tutto", pasted back into Calc in `locale`: every figure and
        cost the table shows arrives as that number."""
        self.program.focus(window.name)
        self.program.keys("alt+t")

        def copied():
            try:
                return b"Totale utenti" in self.desktop.run("xclip", "-o", "-selection", "clipboard", "-t", "text/html",
                                                            stderr=subprocess.DEVNULL)
            except subprocess.CalledProcessError:
                return False  # the copy has not reached the clipboard yet
        wait_for(copied, "the split's copy")
        numbers = 0
        mark, grouping = (",", ".") if locale == "it-IT" else (".", ",")
        for cells in spreadsheet_rows(self.desktop.xclip_out("text/html").decode(), locale, folder):
            for shown, kind, value in cells[1:6]:
                try:
                    # The number as Calc shows it in its own locale's form.
                    expected = Decimal(shown.replace(grouping, "").replace(mark, "."))
                except ArithmeticError:
                    continue  # a heading, "n.d." or an empty cell
                self.assertEqual((kind, Decimal(value)), ("float", expected), f"{cells[0][0]}: {shown!r}")
                self.assertNotIn(grouping, shown.split(mark)[-1] if mark in shown else "", shown)
                numbers += 1
        self.assertGreater(numbers, 20)


class SheetFromCalc(ProgramGroup):
    """A manager's whole sheet copied in Calc: its headings, the flat's
    number first, a blank line, forty flats (one without its mc, the even
    ones without a tenant's name) and its own totals row."""

    def test_every_row_is_accounted_for(self):
        self.calculate_sample()
        window = self.open_split()
        flats = [(str(n), f"Rossi {n}" if n % 2 else "", "1.5", "" if n == 12 else "11") for n in range(1, 41)]
        rows = [("",), *flats, ("", "TOTALE", "60", "429")]
        with tempfile.TemporaryDirectory(prefix="vultero-sheet-") as folder:
            calc = Calc(self.desktop, "it-IT", rows, Path(folder), heading=["Interno", "Condomino", "MWh", "mc"])
            try:
                calc.copy_rows(headings=True)
                self.program.focus(window.name)
                self.program.keys("ctrl+v")
                table = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, window)[0].queryTable()
                wait_for(lambda: table.nRows == 42 and table.getAccessibleAt(39, 5).name, "the forty flats")
            finally:
                calc.close()
            names = [table.getAccessibleAt(row, 0).name for row in range(40)]
            # By the headings: the flat's number before the tenant; no headings, no "TOTALE".
            self.assertEqual(names, [f"Interno {n} – Rossi {n}" if n % 2 else f"Interno {n}" for n in range(1, 41)])
            # Interno 12's cubic metres are still to come: billed its heating alone.
            self.assertEqual(table.getAccessibleAt(11, 4).name, "")
            self.assertEqual(table.getAccessibleAt(11, 5).name, table.getAccessibleAt(11, 3).name)
            said = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and
                                     (n.name or "").startswith("La prima riga"), window)[0].name.split("\n")
            self.assertEqual(said, [
                "La prima riga («Interno», «Condomino», «MWh», «mc») è stata presa come intestazione del "
                "foglio e non è stata aggiunta.",
                "Colonne lette per intestazione: «Condomino» → Utente, «MWh» → MWh risc. utente, «mc» → mc "
                "acqua calda utente; «Interno» aggiunta al nome.",
                "La riga «TOTALE» sembra un totale del foglio e non è stata aggiunta.",
                "1 riga con una lettura mancante, addebitata in parte: riga 12 «Interno 12». La lettura che "
                "manca non è addebitata."])
            # Exporting asks first; going on, the flat has a page without its hot water.
            self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Esporta come PDF…", window))
            question, _, texts = self.message()
            self.assertIn("1 riga con una lettura mancante, addebitata in parte: riga 12 «Interno 12».", texts)
            self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Sì", question))
            saved = Path(folder) / "utenti.pdf"
            self.save_as(saved)
            text = subprocess.run(["pdftotext", "-layout", str(saved), "-"], check=True, capture_output=True,
                                  text=True).stdout
            lines = [" ".join(line.split()) for line in text.splitlines()]
            self.assertIn("Interno 12 1,5 333,88 € lettura mancante 333,88 €", lines)
            self.assertEqual(text.count("Totale da pagare: "), 40)


def decimal(text):
    """An Italian number as the pages write it: "1.234,56"."""
    return Decimal(text.replace(".", "").replace(",", "."))


def pdf_lines(path):
    """The page's lines as pdftotext lays them out, blanks made one."""
    text = subprocess.run(["pdftotext", "-layout", str(path), "-"], check=True, capture_output=True,
                          text=True).stdout
    return [" ".join(line.split()) for line in text.splitlines() if line.strip()]


# A tenant's line that shares an amount: "Pulizia scale: 175/1000 × 1.200,00 €
# 210,00 €", the readings' unit after a reading's fraction.
SHARE = re.compile(r"(.+?): ([\d.,]+)/([\d.,]+)(?: (unità|mc))? × ([\d.,]+) € ([\d.,]+) €")
CENT = Decimal("0.01")


class AccountFromCalc(ProgramGroup):
    """The season's account, a fixed share and the rest by the readings of
    the radiators' allocators, for six flats copied with their headings from
    the manager's sheet in Calc: Neri is off the central plant, Bianchi paid
    in advance more than its costs. A PDF a flat, each checked by hand."""

    # Name, allocator units, mc, millesimi, property millesimi, detached, advances.
    HEADINGS = ["Utente", "unità", "mc", "millesimi", "proprietà", "distaccato", "acconti"]
    FLATS = [("Rossi", "1520", "45.3", "180", "175", "", "3000"),
             ("Bianchi", "2310.5", "60.1", "220", "210", "no", "8000"),
             ("Verdi", "980", "28", "150", "160", "", "2500"),
             ("Neri", "", "", "120", "130", "sì", "500"),
             ("Gialli", "1745", "51.7", "170", "165", "", "3500"),
             ("Russo", "1210", "33.4", "160", "160", "", "")]
    ITEMS = [("Energia elettrica", "850", "parti uguali"), ("Pulizia scale", "1200", "millesimi di proprietà")]

    def set_up_the_account(self, window, table):
        """From the keyboard: the second way, 25 % of the heating and 10 % of
        the hot water fixed, the readings in units, the advances, and the
        two items, the stairs' cleaning by property millesimi."""
        self.program.keys("alt+d", "End")
        wait_for(lambda: table.nColumns == 10, "the account's columns")
        self.program.keys("alt+q")
        self.program.type("25")
        self.program.keys("alt+l", "ctrl+a")
        self.program.type("10")
        # After the hot water's share come the readings' unit and the advances.
        self.program.keys("Tab", "End", "Tab", "space")
        wait_for(lambda: table.nColumns == 12, "the advances' columns")
        items = self.program.one(pyatspi.ROLE_TABLE, "Altre spese", window).queryTable()
        for (name, amount, _), rows in zip(self.ITEMS, (2, 3)):
            # The button's key clicks it a moment later: the keys wait for its new row.
            self.program.keys("alt+g")
            wait_for(lambda: items.nRows == rows, f"the item {name!r}")
            self.program.type(name)
            self.program.keys("Return", "Right")
            self.program.type(amount)
            self.program.keys("Return")
        # The criterion's list: the second is the property millesimi.
        self.program.keys("Right", "F2", "Home", "Down", "Return")
        wait_for(lambda: table.nColumns == 13, "the property millesimi's column")
        self.assertEqual([[items.getAccessibleAt(row, column).name for column in range(3)]
                          for row in range(items.nRows)],
                         [["Manutenzione caldaia", "2.704,00", "millesimi di riscaldamento"],
                          *map(list, self.ITEMS)])
        self.assertEqual([table.getColumnHeader(column).name for column in range(table.nColumns)],
                         ["Utente", "unità risc.", "mc acqua calda utente", "Millesimi", "Millesimi proprietà",
                          "Distaccato", "Acconti versati (€)", "consumo risc.", "consumo acqua calda",
                          "quota fissa", "Altre spese", "Totale dovuto", "Saldo"])

    def paste_from_calc(self, window, table, folder):
        calc = Calc(self.desktop, "it-IT", self.FLATS, folder, heading=self.HEADINGS)
        try:
            calc.copy_rows(headings=True)
            self.program.focus(window.name)
            self.program.click(table.getAccessibleAt(0, 0))
            self.program.keys("ctrl+v")
            wait_for(lambda: table.nRows == len(self.FLATS) + 2 and table.getAccessibleAt(5, 11).name,
                     "the six flats' costs")
        finally:
            calc.close()

    def export_each(self, window, folder):
        """"Esporta un PDF per utente…" into `folder`: each file's lines, by its name."""
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Esporta un PDF per utente…", window))
        self.dialog("Esporta un PDF per utente")
        self.program.keys("ctrl+a")
        self.program.type(str(folder))
        self.program.keys("Return")
        wanted = {f"{flat[0]}.pdf" for flat in self.FLATS} | {"Riepilogo del riparto.pdf"}
        wait_for(lambda: {path.name for path in folder.iterdir()} == wanted, "a file a flat")

        def whole(path):
            try:
                return pdf_lines(path)
            except subprocess.CalledProcessError:
                return None  # still being written
        return {path.stem: wait_for(lambda: whole(path), f"{path.name} whole") for path in folder.iterdir()}

    def test_each_flats_page_checks_by_hand(self):
        self.calculate_sample()
        window = self.open_split()
        table = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE and n.name != "Altre spese",
                                  window)[0].queryTable()
        self.set_up_the_account(window, table)
        with tempfile.TemporaryDirectory(prefix="vultero-account-") as folder:
            self.paste_from_calc(window, table, Path(folder))

            # The rows as the sheet has them, the figures the Italian way; Neri's mark set.
            for at, (name, units, m3, millesimi, property_, detached, advances) in enumerate(self.FLATS):
                with self.subTest(flat=name):
                    cells = [table.getAccessibleAt(at, column).name for column in range(7)]
                    self.assertEqual(cells, [name, *(italian(figure) if figure else "" for figure in (units, m3)),
                                             millesimi, property_, "", italian(advances) if advances else ""])
                    checked = table.getAccessibleAt(at, 5).getState().contains(pyatspi.STATE_CHECKED)
                    self.assertEqual(checked, detached == "sì")
            # Under the table, what the paste took and how, in the table's own words.
            said = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and
                                     (n.name or "").startswith("La prima riga"), window)[0].name.split("\n")
            self.assertEqual(said, [
                "La prima riga («Utente», «unità», «mc», «millesimi», «proprietà», «distaccato», «acconti») è "
                "stata presa come intestazione del foglio e non è stata aggiunta.",
                "Colonne lette per intestazione: «Utente» → Utente, «unità» → unità risc., «mc» → mc acqua calda "
                "utente, «millesimi» → Millesimi, «proprietà» → Millesimi proprietà, «distaccato» → Distaccato, "
                "«acconti» → Acconti versati (€)."])
            season = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and
                                       (n.name or "").startswith("Gasolio per il riscaldamento: "), window)[0].name
            # The pools, the items and the season's spending, which they make.
            parts = dict(part.rsplit(": ", 1) for part in " ".join(season.split()).split("; "))
            self.assertEqual(list(parts)[2:], ["Manutenzione caldaia", "Energia elettrica", "Pulizia scale",
                                               "Spesa della stagione"])
            self.assertTrue(all(amount.endswith(" €") for amount in parts.values()), season)
            parts = {label: decimal(amount[:-2]) for label, amount in parts.items()}
            spending = parts.pop("Spesa della stagione")
            self.assertEqual(sum(parts.values()), spending, season)
            self.assertEqual(table.getAccessibleAt(len(self.FLATS) + 1, 11).name, italian(f"{spending:.2f}"))

            each = Path(folder) / "ogni utente"
            each.mkdir()
            pages = self.export_each(window, each)
        summary = pages.pop("Riepilogo del riparto")
        self.check_pages(pages, summary, parts, spending)

    def check_pages(self, pages, summary, season, spending):
        """Each flat's page by hand, and all of them against the summary and
        the window's line of the `season`'s pools and items and its `spending`."""
        # Each kind of line across the pages: its amount, its fractions' whole,
        # the numerators and the parts handed out.
        shared = {}
        totals = Decimal(0)
        for name, units, m3, millesimi, property_, detached, advances in self.FLATS:
            sheet = pages[name]
            with self.subTest(flat=name):
                self.assertIn(name, sheet[:3])
                start = sheet.index("Come si arriva al totale") + 1
                end = next(at for at, line in enumerate(sheet) if line.startswith("Spese della stagione "))
                labels = []
                for line in sheet[start:end]:
                    found = SHARE.fullmatch(line)
                    self.assertTrue(found, line)
                    label, part, whole, unit, amount, share = found.groups()
                    labels.append(label)
                    exact = decimal(part) / decimal(whole) * decimal(amount)
                    # Rounded to the cent, or the largest remainders' cent beside it.
                    self.assertTrue(exact.quantize(CENT, ROUND_FLOOR) <= decimal(share) <=
                                    exact.quantize(CENT, ROUND_CEILING), line)
                    self.assertLessEqual(abs(exact.quantize(CENT, ROUND_HALF_UP) - decimal(share)), CENT, line)
                    kind = shared.setdefault(label, {"amount": amount, "whole": whole, "unit": unit,
                                                     "parts": Decimal(0), "shares": Decimal(0), "users": 0})
                    self.assertEqual((amount, whole, unit), (kind["amount"], kind["whole"], kind["unit"]), line)
                    kind["parts"] += decimal(part)
                    kind["shares"] += decimal(share)
                    kind["users"] += 1
                fixed = ["Quota fissa riscaldamento", "Quota fissa acqua calda"]
                by_reading = ["Riscaldamento a consumo", "Acqua calda a consumo"]
                items = ["Manutenzione caldaia", "Energia elettrica", "Pulizia scale"]
                if detached == "sì":
                    # Nothing of the consumption above how the building's costs were shared.
                    self.assertEqual(labels, fixed + items)
                    self.assertFalse([line for line in sheet[:sheet.index("Come è stato calcolato")]
                                      if "consumo" in line], sheet)
                    self.assertIn("L'alloggio è distaccato dall'impianto centrale: paga le quote fisse e le spese "
                                  "ripartite per millesimi o in parti uguali, non i consumi.", " ".join(sheet))
                else:
                    self.assertEqual(labels, [fixed[0], by_reading[0], fixed[1], by_reading[1], *items])
                    readings = {found.group(1): found.group(2) for found in map(SHARE.fullmatch, sheet[start:end])}
                    self.assertEqual([readings[by_reading[0]], readings[by_reading[1]]],
                                     [units.replace(".", ","), m3.replace(".", ",")])
                # The parts add up to the season's costs; the advances as the sheet has
                # them; the balance, due or in credit, both atop the page and under the lines.
                total = decimal(re.fullmatch(r"Spese della stagione ([\d.,]+) €", sheet[end]).group(1))
                shares = [decimal(SHARE.fullmatch(line).group(6)) for line in sheet[start:end]]
                self.assertEqual(sum(shares), total, sheet[start:end + 1])
                paid = Decimal(advances or "0")
                self.assertEqual(sheet[end + 1], f"Acconti versati {italian(f'{paid:.2f}')} €")
                balance = total - paid
                words = "Saldo da versare" if balance >= 0 else "Saldo a vostro credito"
                due = f"{words}: {italian(f'{abs(balance):.2f}')} €"
                self.assertEqual(sheet[end + 2], due)
                self.assertEqual([line for line in sheet[:start] if line.startswith("Saldo ")], [due])
                self.assertEqual(balance < 0, name == "Bianchi")
                totals += total

        # Across the flats: every fraction's numerators make its whole, and the
        # parts hand out every cent of the amount.
        users = len(self.FLATS)
        for label, kind in shared.items():
            with self.subTest(line=label):
                sharers = users - 1 if kind["unit"] else users
                self.assertEqual(kind["users"], sharers)
                self.assertEqual(kind["parts"], decimal(kind["whole"]))
                self.assertEqual(kind["shares"], decimal(kind["amount"]))
        # The pools: their fixed shares at 25 % and 10 %, the rest by the readings.
        for pool, percent, fixed, by_reading in (
                ("Gasolio per il riscaldamento", 25, "Quota fissa riscaldamento", "Riscaldamento a consumo"),
                ("Gasolio per l'acqua calda", 10, "Quota fissa acqua calda", "Acqua calda a consumo")):
            with self.subTest(pool=pool):
                whole = season[pool]
                self.assertEqual(decimal(shared[fixed]["amount"]),
                                 (whole * percent / 100).quantize(CENT, ROUND_HALF_UP))
                self.assertEqual(decimal(shared[fixed]["amount"]) + decimal(shared[by_reading]["amount"]), whole)
        for name, amount, _ in self.ITEMS:
            self.assertEqual(decimal(shared[name]["amount"]), Decimal(amount))
        self.assertEqual(decimal(shared["Manutenzione caldaia"]["amount"]), season["Manutenzione caldaia"])
        self.assertEqual(shared["Energia elettrica"]["whole"], str(users))

        # The flats pay the season's spending, which the summary states, to the cent.
        self.assertEqual(totals, spending)
        for label, amount in season.items():
            self.assertTrue(any(line.startswith(label + " ") and line.endswith(f" {italian(f'{amount:.2f}')} €")
                                for line in summary), label)
        stated = next(line for line in summary if line.startswith("Spesa della stagione "))
        self.assertEqual(stated, f"Spesa della stagione {italian(f'{spending:.2f}')} €")
        paid = italian(f"{totals:.2f}")
        self.assertIn(f"Pagato dagli utenti = spesa della stagione {paid} € = {paid} €", summary)
        advances = sum(Decimal(flat[6] or "0") for flat in self.FLATS)
        self.assertIn(f"Acconti versati {italian(f'{advances:.2f}')} €", summary)
        self.assertIn(f"Saldi (da versare meno a credito) {italian(f'{totals - advances:.2f}')} €", summary)


if __name__ == "__main__":
    unittest.main(verbosity=2)
