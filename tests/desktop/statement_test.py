"""The printed and saved statement, through the real dialogs, a CUPS server
of its own and Debian's PDF tools: statement_test.py [GROUP ...].

The CUPS server listens only on a socket in a private folder (CUPS_SERVER
points the program to it) and has one raw queue whose backend, below, keeps
the program's print job unchanged as a file, so that the page printed is
read back as a PDF. The saved file is checked with pdfinfo, pdffonts and
pdftotext. With KEEP_STATEMENT=1 the files stay in /tmp/vultero-statement-*.
"""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

import pyatspi

from desktop import (WINDOW_ENTRIES, ProgramGroup, closed_on_failure, die_with_parent, enabled, italian, picture,
                     pump, showing, states, stop_process, text_of, wait_for)
from sample import FIELDS, READING_ORDER, SAMPLE_RESULTS

PRINTER = "VulteroPDF"
ENTRIES = ["Copia", "Copia tutti i risultati", "Stampa…", "Esporta come PDF…", "Ripartisci tra gli utenti…"]
FILE_NAME = re.compile(r"^Vultero2 \d{4}-\d\d-\d\d \d\d\.\d\d\.pdf$")

# The sample as the page writes it: Italian numbers, units, "€" for amounts.
PAGE_FIELDS = {"Text3": "459 mc", "Text7": "0,6", "Text6": "0,6", "Text4": "10", "Text5": "50", "Text9": "65 MWh",
               "Text12": "8.500", "Text10": "1,320 €/litro", "Text1": "113 €/MWh", "Text2": "2.704 €",
               "Text8": "2,72 MWh", "Text11": "24,3 mc"}
PAGE_RESULTS = {
    "Costo euro/ MWh acqua calda e risc.": "253,90 €/MWh",
    "Costo acqua calda al mc": "10,35 €/mc",
    "MWh acqua calda utilizzati": "21,35 MWh",
    "litri gasolio cons. per risc.": "10.960,78 litri",
    "litri gasolio cons. per acqua calda": "3.600,0 litri",
    "Spesa Gasolio + Manut. Caldaia": "21.924,24 €",
    "Costo euro/MWh risc.": "222,59 €/MWh",
    "MWh totali utilizzati acqua calda + risc.": "86,35 MWh",
    "Gasolio consumato litri:": "14.560,78 litri",
    "Quanto si sarebbe speso con il teleriscaldamento ?": "9.757,42 €",
    "costo risc.": "605,44 €",
    "costo acqua calda": "251,58 €",
    "Totale risc. + acqua calda": "857,02 €",
}


# A CUPS backend that keeps each job's document, and its title, in the folder
# its device URI names: keep:/that/folder.
KEEP_BACKEND = """#!/bin/sh
[ $# -eq 0 ] && { echo 'file keep "Unknown" "Keep the job as a file"'; exit 0; }
umask 022
folder=${DEVICE_URI#keep:}
printf '%s' "$3" > "$folder/job-$1.title"
cat "${6:-/dev/stdin}" > "$folder/job-$1.part" && mv "$folder/job-$1.part" "$folder/job-$1.pdf"
"""


class Cups:
    """cupsd with its own configuration, spool, programs and socket, and one queue."""

    def __init__(self, folder):
        root = folder / "cups"
        for part in ("conf", "spool", "tmp", "cache", "state", "log", "bin/backend"):
            (root / part).mkdir(parents=True)
        # CUPS's own filters and helpers, and the backend above.
        for part in ("filter", "cgi-bin", "daemon", "monitor", "notifier"):
            (root / "bin" / part).symlink_to(Path("/usr/lib/cups") / part)
        backend = root / "bin" / "backend" / "keep"
        backend.write_text(KEEP_BACKEND)
        backend.chmod(0o755)
        self.socket = root / "cups.sock"
        self.log = root / "log" / "error_log"
        self.output = folder / "printed"
        self.output.mkdir()
        # The backend runs as CUPS's own user when the server runs as root.
        folder.chmod(0o755)
        self.output.chmod(0o777)
        (root / "cupsd.conf").write_text(
            f"Listen {self.socket}\nLogLevel warn\nWebInterface No\nBrowsing No\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
        (root / "cups-files.conf").write_text(
            f"ServerRoot {root / 'conf'}\nServerBin {root / 'bin'}\nRequestRoot {root / 'spool'}\n"
            f"TempDir {root / 'tmp'}\nCacheDir {root / 'cache'}\nStateDir {root / 'state'}\n"
            f"ErrorLog {self.log}\nAccessLog {root / 'log' / 'access_log'}\nPageLog {root / 'log' / 'page_log'}\n")
        self.env = {**os.environ, "CUPS_SERVER": str(self.socket)}
        self.process = subprocess.Popen(
            ["cupsd", "-f", "-c", str(root / "cupsd.conf"), "-s", str(root / "cups-files.conf")],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        with closed_on_failure(self.close):
            wait_for(lambda: self.socket.exists(), "the CUPS server's socket")
            # CUPS calls raw queues deprecated, on standard error; they still work.
            subprocess.run(["lpadmin", "-p", PRINTER, "-E", "-v", f"keep:{self.output}", "-m", "raw"],
                           env=self.env, check=True, timeout=20, capture_output=True)
            subprocess.run(["lpadmin", "-d", PRINTER], env=self.env, check=True, timeout=20, capture_output=True)

    def printed(self):
        """The documents the queue has kept, by name."""
        return sorted(self.output.glob("job-*.pdf"))

    def close(self):
        stop_process(self.process)


def read_only_folder(parent, existing):
    """A folder nobody can write in, holding the files `existing` (name -> bytes)."""
    folder = parent / "read-only"
    folder.mkdir()
    if os.geteuid() == 0:
        # Root writes through any mode bits: mount a file system read-only.
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", str(folder)], check=True)
        for name, content in existing.items():
            (folder / name).write_bytes(content)
        subprocess.run(["mount", "-o", "remount,ro", str(folder)], check=True)
        return folder, lambda: subprocess.run(["umount", str(folder)], check=False)
    for name, content in existing.items():
        (folder / name).write_bytes(content)
    folder.chmod(0o555)
    return folder, lambda: folder.chmod(0o755)


def decimal(text):
    """An Italian number as a page writes it: "1.234,56"."""
    return Decimal(text.replace(".", "").replace(",", "."))


def pdf_facts(path):
    """pdfinfo's pages and size, pdffonts' embedded column, pdftotext's text."""
    info = subprocess.run(["pdfinfo", str(path)], check=True, capture_output=True, text=True).stdout
    fonts = subprocess.run(["pdffonts", str(path)], check=True, capture_output=True, text=True).stdout
    text = subprocess.run(["pdftotext", "-layout", str(path), "-"], check=True, capture_output=True, text=True).stdout
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M).group(1)
    size = re.search(r"^Page size:\s+(.*)$", info, re.M).group(1)
    # Below the two header lines, each font's "emb" column.
    embedded = [line.split()[-5] for line in fonts.splitlines()[2:] if line.strip()]
    return int(pages), size, embedded, text


def words_without_ink(pdf, dpi, folder):
    """The words of the PDF's text whose picture, at `dpi`, lacks ink at
    either end of where the text says they stand: a cut word, or one drawn
    over by something else's fill. As (page, word) pairs."""
    bbox = subprocess.run(["pdftotext", "-bbox", str(pdf), "-"], check=True, capture_output=True, text=True).stdout
    # pdftoppm pads the page numbers to the last one's width: page-07.png.
    pictures = Path(tempfile.mkdtemp(prefix=f"pages-{dpi}-", dir=folder))
    subprocess.run(["pdftoppm", "-r", str(dpi), "-png", str(pdf), str(pictures / "page")], check=True)
    shots = sorted(pictures.glob("page-*.png"), key=lambda shot: int(shot.stem.split("-")[1]))
    lacking = []
    for number, page in enumerate(re.findall(r"<page .*?</page>", bbox, re.S), start=1):
        width, height, rows = picture(shots[number - 1])
        for x_min, y_min, x_max, y_max, word in re.findall(
                r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>', page):
            left, top, right, bottom = (round(float(v) * dpi / 72) for v in (x_min, y_min, x_max, y_max))
            # A glyph's ink lies within its advance, less its side bearings;
            # a thin stem at 100 dpi is drawn grey.
            end = max(3, round((right - left) / len(word) * 0.8))

            def inked(columns):
                return any(rows[y][3 * x] < 170 for y in range(top, min(bottom + 1, height))
                           for x in columns if 0 <= x < width)
            if not (inked(range(left, left + end)) and inked(range(right - end, right + 1))):
                lacking.append((number, word))
    return lacking


def small_disk(parent, name):
    """A folder on a small file system of its own, and what fills it up
    (`fill(left)` leaves `left` bytes free) and removes it."""
    folder = parent / name
    folder.mkdir()
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", str(folder)], check=True)

    def fill(left):
        disk = os.statvfs(folder)
        (folder / "riempimento").write_bytes(bytes(disk.f_bavail * disk.f_frsize - left))
        disk = os.statvfs(folder)
        assert disk.f_bavail * disk.f_frsize == left, "a disk filled as asked"
    return folder, fill, lambda: subprocess.run(["umount", str(folder)], check=False)


def start_in_a_folder(group, prefix):
    """Gives a group a folder of its own, a home with a Documents folder in
    it and a CUPS server, for the program it starts."""
    group.folder = Path(tempfile.mkdtemp(prefix=prefix))
    if not os.environ.get("KEEP_STATEMENT"):
        group.addClassCleanup(shutil.rmtree, group.folder, ignore_errors=True)
    group.home = group.folder / "home"
    (group.home / "Documents").mkdir(parents=True)
    group.cups = Cups(group.folder)
    group.addClassCleanup(group.cups.close)
    group.env = {"HOME": str(group.home), "CUPS_SERVER": str(group.cups.socket)}


class Statement(ProgramGroup):
    @classmethod
    def setUpClass(cls):
        start_in_a_folder(cls, "vultero-statement-")
        super().setUpClass()

    def no_dialog_opens(self, keys):
        before = len(self.program.windows())
        self.program.keys(keys)
        pump(1.0)
        return len([w for w in self.program.windows() if states(w).contains(pyatspi.STATE_SHOWING)]) <= before

    def check_pdf(self, path):
        pages, size, embedded, text = pdf_facts(path)
        self.assertEqual(pages, 1)
        self.assertIn("(A4)", size)
        self.assertTrue(embedded and all(column == "yes" for column in embedded), embedded)
        # Every caption with its number, in the window's reading order.
        lines = [" ".join(line.split()) for line in text.splitlines()]
        self.assertEqual(lines[0], "Vultero2")
        self.assertRegex(lines[1], r"^Calcolato il \d\d/\d\d/\d{4} alle \d\d:\d\d$")
        at = 0
        building = [*READING_ORDER[:9], READING_ORDER[12]]  # district heating is the building's
        for wanted in ["Dati inseriti", f"{FIELDS['Text3'][0]} {PAGE_FIELDS['Text3']}",
                       "Risultati in base alla produzione di energia",
                       *(f"{caption} {PAGE_RESULTS[caption]}" for caption in building),
                       "Risultati utente",
                       *(f"{caption} {PAGE_RESULTS[caption]}" for caption in READING_ORDER[9:12]),
                       "1MWh=860000 kcal"]:
            found = [i for i, line in enumerate(lines) if i >= at and wanted in line]
            self.assertTrue(found, f"{wanted!r} after line {at} of:\n{text}")
            at = found[0]
        for control, (caption, _) in FIELDS.items():
            self.assertTrue(any(caption in line and line.endswith(PAGE_FIELDS[control]) for line in lines), caption)

    def test_1_nothing_to_print_before_calculating(self):
        self.assertEqual(enabled(self.window_menu()), {**dict.fromkeys(ENTRIES, False), **WINDOW_ENTRIES})
        self.program.keys("Escape")
        self.assertTrue(self.no_dialog_opens("ctrl+p"))

    def test_2_export_through_the_save_dialog(self):
        self.calculate_sample()
        items = self.window_menu()
        self.assertEqual(enabled(items), {**dict.fromkeys(ENTRIES, True), "Copia": False, **WINDOW_ENTRIES})
        self.program.click(items["Esporta come PDF…"])
        dialog = self.dialog("Esporta come PDF")
        name = self.program.find(
            lambda n: n.getRole() == pyatspi.ROLE_TEXT and FILE_NAME.match(n.queryText().getText(0, -1) or ""), dialog)
        self.assertEqual(len(name), 1)
        self.assertTrue(self.program.find(lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "Salva",
                                          dialog))
        self.program.keys("Return")
        saved = wait_for(lambda: [p for p in (self.home / "Documents").iterdir() if FILE_NAME.match(p.name)],
                         "the saved statement")
        self.check_pdf(saved[0])

    def test_3_a_read_only_folder_keeps_its_file(self):
        folder, restore = read_only_folder(self.folder, {"vecchio.pdf": b"old"})
        self.addCleanup(restore)
        self.program.click(self.window_menu()["Esporta come PDF…"])
        self.type_path(folder / "vecchio.pdf")
        self.answer_question("Sì")
        # Root writes anywhere but on a file system mounted read-only.
        why = "il disco è di sola lettura" if os.geteuid() == 0 else "non si hanno i permessi di scrittura"
        self.assertEqual(self.message_lines(), [f"Il file «{folder / 'vecchio.pdf'}» non è stato salvato: {why}."])
        self.program.keys("Return")
        self.assertEqual((folder / "vecchio.pdf").read_bytes(), b"old")
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["vecchio.pdf"])
        self.assertTrue(self.program.running())

    def test_4_print_to_the_cups_queue(self):
        self.program.click(self.field("Text3"))
        self.program.keys("ctrl+p")
        dialog = self.dialog("Stampa")
        self.assertTrue(self.program.find(lambda n: n.name == PRINTER, dialog), "the queue in the dialog")
        self.program.keys("Return")
        printed = wait_for(self.cups.printed, "the printed page", timeout=30)
        self.check_pdf(printed[0])
        # The document's name is the saved file's, whole: printing to a file offers it.
        self.assertRegex(printed[0].with_suffix(".title").read_text(), FILE_NAME)

    def test_5_an_edit_ends_printing(self):
        self.replace_text("Text12", "8000")
        self.assertEqual(enabled(self.window_menu()), {**dict.fromkeys(ENTRIES, False), **WINDOW_ENTRIES})
        self.program.keys("Escape")
        self.assertTrue(self.no_dialog_opens("ctrl+p"))

    def test_6_long_numbers_read_whole_from_the_page(self):
        # Typed with many decimals, and an upkeep that makes results of 300 digits.
        self.replace_text("Text12", "9909.263280491097")
        self.replace_text("Text2", "1e300")
        self.calculate()
        spent = self.program.result_boxes()["Spesa Gasolio + Manut. Caldaia"]
        wait_for(lambda: len(text_of(spent)) > 300, "the results of 300 digits")
        self.program.click(self.window_menu()["Esporta come PDF…"])
        saved = self.save_as(self.folder / "lunghi.pdf")
        for dpi in (100, 200):
            with self.subTest(dpi=dpi):
                self.assertEqual(words_without_ink(saved, dpi, self.folder), [])
        # All of it on the pages, where the text layer leaves out nothing.
        _, _, _, text = pdf_facts(saved)
        flat = "".join(text.split())
        self.assertIn("9.909,263280491097", flat)
        self.assertIn(italian(text_of(spent)) + "€", flat)

    def test_7_each_tenant_gets_a_page_that_checks_by_hand(self):
        for name, text in (("Text12", "8500"), ("Text2", "2704")):
            self.replace_text(name, text)
        self.calculate_sample()
        spent = italian(self.program.results()["Spesa Gasolio + Manut. Caldaia"])
        self.program.click(self.window_menu()["Ripartisci tra gli utenti…"])
        window = self.program.showing_window(lambda w: w.name == "Ripartizione tra gli utenti", "the split window")
        self.program.focus(window.name)
        heading = {"Condominio": "Condominio Aurora", "Indirizzo": "Via Roma 1, 10121 Torino",
                   "Periodo": "Stagione 2025/2026", "Amministratore": "Mario Bianchi"}
        for label, text in heading.items():
            field = self.program.one(pyatspi.ROLE_TEXT, label, window)
            self.program.click(field)
            wait_for(lambda: states(field).contains(pyatspi.STATE_FOCUSED), f"focus in {label}")
            self.program.type(text)
            wait_for(lambda: text_of(field) == text, f"{text!r} in {label}")
        # By millesimi, from the keyboard: the rule's label takes Alt+N.
        self.program.keys("alt+n", "End")
        table = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, window)[0].queryTable()
        wait_for(lambda: table.nColumns == 8, "the millesimi's columns")
        self.program.focus(window.name)
        # Forty flats that share out the building's 65 MWh and 459 mc, 25 millesimi each.
        users = [(f"Interno {n}", "1,60", "11,5", "25") for n in range(1, 40)] + [("Interno 40", "2,60", "10,5", "25")]
        self.desktop.xclip_in("".join("\t".join(user) + "\n" for user in users))
        self.program.click(table.getAccessibleAt(0, 0))
        self.program.keys("ctrl+v")
        wait_for(lambda: table.nRows == 42 and table.getAccessibleAt(39, 7).name, "the forty users' costs")
        # The users pay what the building spent, to the cent.
        self.assertEqual(table.getAccessibleAt(41, 7).name, spent)
        self.assertEqual(table.getAccessibleAt(41, 3).name, "1.000,000")

        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Esporta come PDF…", window))
        saved = self.save_as(self.folder / "utenti.pdf")
        pages, size, embedded, text = pdf_facts(saved)
        self.assertEqual(pages, 42)  # the summary on two pages, then a page a user
        self.assertIn("(A4)", size)
        self.assertTrue(embedded and all(column == "yes" for column in embedded), embedded)
        sheets = [[" ".join(line.split()) for line in page.splitlines() if line.strip()] for page in text.split("\f")]
        # The period under its label, which the field has beside it.
        page_heading = [heading["Condominio"], heading["Indirizzo"], "Periodo: " + heading["Periodo"]]
        for number, sheet in enumerate(sheets[:42]):
            with self.subTest(page=number + 1):
                # Whole atop a statement's first page, on one line atop a further one.
                self.assertTrue(sheet[:3] == page_heading or sheet[0] == " - ".join(page_heading), sheet[:3])
                self.assertTrue(any(re.fullmatch(r"Pagina \d di \d Calcolato il \S+ alle \S+", line) for line in sheet))
                self.assertIn("Firma dell'amministratore (Mario Bianchi):", sheet)
        self.assertEqual(sheets[0][3], "Riepilogo del riparto tra gli utenti")
        summary = sheets[0] + sheets[1]
        # Under the users, the sums of their columns: the forty pay what the building spent.
        self.assertTrue(any(line.startswith("Totale utenti 65,00 459,00 1.000,000 ") and line.endswith(f" {spent} €")
                            for line in summary), summary)
        # No unit starts a line, as "€)" did after a wrapped amount.
        for number, sheet in enumerate(sheets[:42]):
            for line in sheet:
                self.assertNotRegex(line, r"^(?:€|MWh|mc|litri)(?:\)|/|[,.;]|$| [+×=])", f"page {number + 1}")
        self.assertIn(f"Pagato dagli utenti {spent} € = {spent} €", summary)
        for number, (user, mwh, m3, _) in enumerate(users):
            sheet = sheets[2 + number]
            with self.subTest(user=user):
                self.assertEqual(sheet[4], user)
                # What the tenant pays comes first, then how, each line by hand.
                due = next(line for line in sheet if line.startswith("Totale da pagare: "))
                self.assertLess(sheet.index(due), sheet.index("Come si arriva al totale"))
                amounts = []
                for line in sheet[sheet.index("Come si arriva al totale") + 1:]:
                    found = re.fullmatch(r"(.+): ([\d.,/]+)(?: MWh| mc)? × ([\d.,]+) (?:€/MWh|€/mc|€) (-?[\d.,]+) €", line)
                    if line.startswith("Totale "):
                        total = decimal(line.split()[1])
                        break
                    self.assertTrue(found, line)
                    what, quantity, price, amount = found.groups()
                    if "/" in quantity:  # the fixed share: millesimi over the whole
                        part, whole = quantity.split("/")
                        exact = decimal(part) / decimal(whole) * decimal(price)
                        self.assertLessEqual(abs(exact - decimal(amount)), Decimal("0.01"), line)
                    else:
                        product = (decimal(quantity) * decimal(price)).quantize(Decimal("0.01"), ROUND_HALF_UP)
                        self.assertEqual(product, decimal(amount), line)
                    amounts.append(decimal(amount))
                self.assertEqual(total, sum(amounts))
                self.assertEqual(due, f"Totale da pagare: {line.split(' ', 1)[1]}")
                self.assertTrue(any(line.startswith("Quota fissa ripartita per millesimi: ") for line in sheet))
        for dpi in (100, 200):
            with self.subTest(dpi=dpi):
                self.assertEqual(words_without_ink(saved, dpi, self.folder), [])

        # A PDF a flat, and the summary's, named after them.
        each = self.folder / "ogni utente"
        each.mkdir()
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Esporta un PDF per utente…", window))
        self.dialog("Esporta un PDF per utente")
        self.program.keys("ctrl+a")
        self.program.type(str(each))
        self.program.keys("Return")
        wanted = {f"{user}.pdf" for user, *_ in users} | {"Riepilogo del riparto.pdf"}
        wait_for(lambda: {path.name for path in each.iterdir()} == wanted, "a file a user")
        for path in sorted(each.iterdir()):
            with self.subTest(file=path.name):
                wait_for(lambda: pdf_facts(path)[0] >= 1, f"{path.name} whole")
                self.assertEqual(pdf_facts(path)[0], 2 if path.name.startswith("Riepilogo") else 1)
                self.assertIn(path.stem if not path.name.startswith("Riepilogo") else "Riepilogo", pdf_facts(path)[3])


class SaveFailures(ProgramGroup):
    """Saves that fail, told whole in Italian through the real dialogs, and a
    name that gets its ".pdf"."""

    @classmethod
    def setUpClass(cls):
        start_in_a_folder(cls, "vultero-save-")
        super().setUpClass()

    def test_1_a_full_disk_keeps_the_old_file(self):
        # A check that cannot reach its full disk fails rather than passes untried.
        self.assertEqual(os.geteuid(), 0, "mounting a small file system needs root")
        folder, fill, restore = small_disk(self.folder, "pieno")
        self.addCleanup(restore)
        self.calculate_sample()
        self.program.click(self.window_menu()["Esporta come PDF…"])
        old = self.save_as(folder / "vecchio.pdf").read_bytes()
        self.assertEqual(old[:5], b"%PDF-")
        # Less room than the new file needs beside the old one, but some.
        fill(8192)
        self.program.click(self.window_menu()["Esporta come PDF…"])
        self.type_path(folder / "vecchio.pdf")
        self.answer_question("Sì")
        self.assertEqual(self.message_lines(),
                         [f"Il file «{folder / 'vecchio.pdf'}» non è stato salvato: sul disco non c'è più spazio."])
        self.program.keys("Return")
        self.assertEqual((folder / "vecchio.pdf").read_bytes(), old)
        self.assertEqual(sorted(p.name for p in folder.iterdir()), ["riempimento", "vecchio.pdf"])

    def test_2_a_missing_folder(self):
        path = self.folder / "manca" / "prova.pdf"
        self.program.click(self.window_menu()["Esporta come PDF…"])
        self.type_path(path)
        self.assertEqual(self.message_lines(), [f"Il file «{path}» non è stato salvato: la cartella non esiste."])
        self.program.keys("Return")
        self.assertFalse(path.parent.exists())

    def test_3_a_name_without_pdf_gets_it_and_replacing_it_is_asked(self):
        typed = self.folder / "Vultero2 2026-12-24 23.55"
        saved = typed.with_name(typed.name + ".pdf")
        self.program.click(self.window_menu()["Esporta come PDF…"])
        self.save_as(typed, saved)
        self.assertFalse(typed.exists())
        self.assertEqual(saved.read_bytes()[:5], b"%PDF-")
        before = saved.stat()
        # Return gives the question's default answer: no, and the dialog stays.
        self.program.click(self.window_menu()["Esporta come PDF…"])
        self.type_path(typed)
        question = self.program.showing_window(lambda w: w.getRole() == pyatspi.ROLE_ALERT, "the question")
        self.assertEqual((question.name, self.message_lines()),
                         ("Esporta come PDF", ["Vultero2 2026-12-24 23.55.pdf esiste già.\nVuoi sostituirlo?"]))
        self.program.keys("Return")
        wait_for(lambda: not showing(question), "the question to close")
        self.assertTrue(showing(self.dialog("Esporta come PDF")))
        # Without a window manager the keyboard stays with no window.
        self.program.focus("Esporta come PDF")
        self.program.keys("Escape")
        wait_for(lambda: not [w for w in self.program.windows() if w.name == "Esporta come PDF" and showing(w)],
                 "the save dialog to close")
        self.assertEqual((saved.stat().st_ino, saved.stat().st_mtime_ns), (before.st_ino, before.st_mtime_ns))


def outside_tables(root, predicate):
    """The nodes under `root` for which `predicate` holds, leaving out what
    tables hold: a split of many users has cells by the thousand."""
    found = [root] if predicate(root) else []
    if root.getRole() != pyatspi.ROLE_TABLE:
        for child in root:
            if child is not None:
                found += outside_tables(child, predicate)
    return found


class LongWork(ProgramGroup):
    """A split of three thousand users: its printing and saving show their
    progress, and "Annulla" stops them with nothing printed or written."""

    USERS = 3000

    @classmethod
    def setUpClass(cls):
        start_in_a_folder(cls, "vultero-long-")
        super().setUpClass()

    def split_button(self, words):
        return outside_tables(self.split, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == words)[0]

    def cancel_progress(self, label):
        """Waits for the progress dialog, checks its words and presses
        "Annulla"; then waits until the program is back from the work, by
        opening the save dialog and closing it."""
        progress = self.program.showing_window(
            lambda w: w.getRole() == pyatspi.ROLE_DIALOG and w.name == "Vultero2", "the progress dialog")
        labels = [n.name for n in self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL, progress)]
        self.assertEqual(labels, [label])
        self.assertTrue(self.program.find(lambda n: n.getRole() == pyatspi.ROLE_PROGRESS_BAR, progress))
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Annulla", progress))
        wait_for(lambda: not showing(progress), "the progress dialog to close")
        # No warning: the next thing to open is the save dialog.
        self.program.click(self.split_button("Esporta come PDF…"))
        opened = self.program.showing_window(lambda w: w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG),
                                             "the save dialog")
        self.assertEqual(opened.name, "Esporta come PDF")
        self.program.keys("Escape")
        wait_for(lambda: not showing(opened), "the save dialog to close")

    def test_1_many_users_in_the_split(self):
        self.calculate_sample()
        type(self).split = self.open_split()
        table = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, self.split)[0].queryTable()
        # Within the building, so that nothing is asked before the pages.
        self.desktop.xclip_in("".join(f"Interno {n}\t0,02\t0,15\n" for n in range(1, self.USERS + 1)))
        self.program.keys("ctrl+v")
        wait_for(lambda: table.nRows == self.USERS + 2 and table.getAccessibleAt(self.USERS - 1, 5).name,
                 "the users' costs")

    def test_2_a_cancelled_export_writes_nothing(self):
        out = self.folder / "uscita"
        out.mkdir()
        self.program.click(self.split_button("Esporta come PDF…"))
        self.type_path(out / "utenti.pdf")
        self.cancel_progress("Esportazione delle pagine…")
        self.assertEqual(list(out.iterdir()), [])

    def test_3_a_cancelled_print_prints_nothing(self):
        self.program.click(self.split_button("Stampa…"))
        self.dialog("Stampa")
        self.program.keys("Return")
        self.cancel_progress("Stampa delle pagine…")
        # The server had no job from the program: it refused the one cancelled.
        jobs = subprocess.run(["lpstat", "-W", "all", "-o"], env=self.cups.env, check=True, capture_output=True,
                              text=True).stdout
        self.assertEqual((jobs, self.cups.printed()), ("", []))


LINK = "con quel nome c'è un collegamento simbolico, che non viene seguito"


class HostileFolder(ProgramGroup):
    """"Esporta un PDF per utente…", under a 3 GB address space, into a folder
    that holds, under users' file names, a link to a file outside, a link
    that points nowhere, a folder and a read-only PDF, for a split that has
    a user named in 300 bytes: nothing outside changes, every other user
    gets a page, and the closing message names each user left out and why."""

    address_space = 3 << 30
    # 10 bytes and 145 "è" of two.
    LONG = "Condomino " + "è" * 145

    @classmethod
    def setUpClass(cls):
        start_in_a_folder(cls, "vultero-hostile-")
        super().setUpClass()

    def test_export_each_writes_around_what_is_in_the_way(self):
        self.assertEqual(len(self.LONG.encode()), 300)
        victims = self.folder / "victims"
        victims.mkdir()
        (victims / "victim.txt").write_bytes(b"victim")
        out = self.folder / "out"
        out.mkdir()
        (out / "Bianchi.pdf").symlink_to("../victims/victim.txt")
        (out / "Neri.pdf").symlink_to("../victims/planted.txt")
        (out / "Verdi.pdf").mkdir()
        (out / "Rossi.pdf").write_bytes(b"old")
        (out / "Rossi.pdf").chmod(0o444)

        self.calculate_sample()
        split = self.open_split()
        table = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, split)[0].queryTable()
        users = ["Rossi", "Bianchi", "Verdi", "Neri", "Gialli", self.LONG]
        self.desktop.xclip_in("".join(f"{user}\t0,02\t0,15\n" for user in users))
        self.program.keys("ctrl+v")
        wait_for(lambda: table.nRows == len(users) + 2 and table.getAccessibleAt(len(users) - 1, 5).name,
                 "the users' costs")
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Esporta un PDF per utente…", split))
        self.dialog("Esporta un PDF per utente")
        self.program.keys("ctrl+a")
        self.program.type(str(out))
        self.program.keys("Return")
        # No question: nothing there is a plain file to replace.
        self.assertEqual(self.message_lines(), ["\n".join([
            "4 file su 7 non sono stati scritti:",
            "«Rossi» («Rossi.pdf»): il file che c'è già è di sola lettura.",
            f"«Bianchi» («Bianchi.pdf»): {LINK}.",
            "«Verdi» («Verdi.pdf»): con quel nome c'è una cartella.",
            f"«Neri» («Neri.pdf»): {LINK}.",
            "",
            "Gli altri 3 file sono stati scritti e restano nella cartella."])])
        self.program.keys("Return")
        self.assertEqual((victims / "victim.txt").read_bytes(), b"victim")
        self.assertEqual(sorted(p.name for p in victims.iterdir()), ["victim.txt"])
        self.assertEqual((out / "Rossi.pdf").read_bytes(), b"old")
        self.assertEqual(list((out / "Verdi.pdf").iterdir()), [])
        # The 300 bytes shortened between characters, to 244 with ".pdf" after.
        shortened = "Condomino " + "è" * 117 + ".pdf"
        for name in ("Riepilogo del riparto.pdf", "Gialli.pdf", shortened):
            with self.subTest(file=name[:20]):
                self.assertEqual((out / name).read_bytes()[:5], b"%PDF-")
        self.assertIn(self.LONG[:40], " ".join(pdf_facts(out / shortened)[3].split()))
        self.assertEqual(len(list(out.iterdir())), 7)
        self.assertTrue(self.program.running())


def lp(cups, *command):
    """Runs a CUPS command on the check's own server."""
    subprocess.run(command, env=cups.env, check=True, timeout=20, capture_output=True)


class PrinterRefusals(ProgramGroup):
    """A queue that rejects jobs and a printer removed while the print dialog
    is open are told, by printer and reason, with nothing printed; a stopped
    printer keeps the job in its queue, and says so."""

    @classmethod
    def setUpClass(cls):
        start_in_a_folder(cls, "vultero-refusals-")
        super().setUpClass()

    def print_sample(self):
        self.program.click(self.field("Text3"))
        self.program.keys("ctrl+p")
        self.dialog("Stampa")
        self.program.keys("Return")

    def test_1_a_queue_that_rejects_jobs(self):
        self.calculate_sample()
        lp(self.cups, "cupsreject", PRINTER)
        self.print_sample()
        self.assertEqual(self.message_lines(), [
            f"La stampa su «{PRINTER}» non è riuscita: la stampante non accetta nuovi lavori. "
            "Nessuna pagina è stata stampata."])
        self.program.keys("Return")
        self.assertEqual(self.cups.printed(), [])
        lp(self.cups, "cupsaccept", PRINTER)

    def test_2_a_stopped_printer_keeps_the_job(self):
        lp(self.cups, "cupsdisable", PRINTER)
        self.print_sample()
        self.assertEqual(self.message_lines(), [
            f"La stampante «{PRINTER}» è ferma: le pagine restano in coda e saranno stampate quando la "
            "stampante verrà riattivata."])
        self.program.keys("Return")
        lp(self.cups, "cupsenable", PRINTER)
        printed = wait_for(self.cups.printed, "the page printed once the printer is enabled", timeout=30)
        self.assertEqual(len(printed), 1)

    def test_3_a_printer_removed_meanwhile(self):
        self.program.click(self.field("Text3"))
        self.program.keys("ctrl+p")
        self.dialog("Stampa")
        lp(self.cups, "lpadmin", "-x", PRINTER)
        self.program.keys("Return")
        self.assertEqual(self.message_lines(), [
            f"La stampa su «{PRINTER}» non è riuscita: la stampante non esiste più. Nessuna pagina è stata "
            "stampata."])
        self.program.keys("Return")
        self.assertTrue(self.program.running())


EMPTY_FONTCONFIG = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig/>
"""


class NoFont(ProgramGroup):
    """The program on a system without any font, as fontconfig sees it.
    (Qt's Fusion style warns of a point size below zero as it draws a menu
    then: the check prints by its shortcut.)"""

    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="vultero-nofont-"))
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        (cls.folder / "fonts.conf").write_text(EMPTY_FONTCONFIG)
        cls.env = {"HOME": str(cls.folder), "FONTCONFIG_FILE": str(cls.folder / "fonts.conf")}
        super().setUpClass()

    def test_printing_refuses_with_a_message(self):
        self.calculate_sample()
        self.program.click(self.field("Text3"))
        self.program.keys("ctrl+p")
        self.assertEqual(self.message_lines(), [
            "La pagina non può essere stampata né esportata: nel sistema non c'è nessun tipo di carattere "
            "con cui scriverne il testo. Installare i caratteri (su Debian il pacchetto fonts-liberation) "
            "e riprovare."])
        self.program.keys("Return")
        wait_for(lambda: not [w for w in self.program.windows() if showing(w) and w.name != "Vultero2"],
                 "the message to close")

if __name__ == "__main__":
    unittest.main(verbosity=2)
