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
from pathlib import Path

import pyatspi

from desktop import (DOCUMENT_ENTRIES, ProgramGroup, closed_on_failure, die_with_parent, enabled, italian, picture,
                     pump, states, stop_process, text_of, wait_for)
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


class Statement(ProgramGroup):
    @classmethod
    def setUpClass(cls):
        cls.folder = Path(tempfile.mkdtemp(prefix="vultero-statement-"))
        if not os.environ.get("KEEP_STATEMENT"):
            cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.home = cls.folder / "home"
        (cls.home / "Documents").mkdir(parents=True)
        cls.cups = Cups(cls.folder)
        cls.addClassCleanup(cls.cups.close)
        cls.env = {"HOME": str(cls.home), "CUPS_SERVER": str(cls.cups.socket)}
        super().setUpClass()

    def window_menu(self):
        """The window's menu, opened on a caption."""
        return self.open_menu(self.program.one(pyatspi.ROLE_LABEL, "Risultati utente"))

    def dialog(self, title):
        return self.program.showing_window(lambda w: w.name == title, f"the dialog {title!r}")

    def save_as(self, path):
        """Types `path` into the save dialog that is opening, and waits for the file."""
        self.dialog("Esporta come PDF")
        self.program.keys("ctrl+a")
        self.program.type(str(path))
        self.program.keys("Return")
        wait_for(path.exists, f"the saved {path.name}")
        return path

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
        self.assertRegex(lines[1], r"^Calcolo del \d\d/\d\d/\d{4} alle \d\d:\d\d$")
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
        self.assertEqual(enabled(self.window_menu()), {**dict.fromkeys(ENTRIES, False), **DOCUMENT_ENTRIES})
        self.program.keys("Escape")
        self.assertTrue(self.no_dialog_opens("ctrl+p"))

    def test_2_export_through_the_save_dialog(self):
        self.calculate_sample()
        items = self.window_menu()
        self.assertEqual(enabled(items), {**dict.fromkeys(ENTRIES, True), "Copia": False, **DOCUMENT_ENTRIES})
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
        self.dialog("Esporta come PDF")
        self.program.keys("ctrl+a")
        self.program.type(str(folder / "vecchio.pdf"))
        self.program.keys("Return")
        # The dialog's own question before replacing a file.
        question = self.program.showing_window(lambda w: w.getRole() == pyatspi.ROLE_ALERT, "the question to replace")
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Sì", question))
        _, _, texts = self.message()
        self.assertIn(f"Il file «{folder / 'vecchio.pdf'}» non è stato salvato: ", texts)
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
        self.assertEqual(enabled(self.window_menu()), {**dict.fromkeys(ENTRIES, False), **DOCUMENT_ENTRIES})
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

    def test_7_the_split_of_forty_users_saves_a_page_a_user_after_its_summary(self):
        for name, text in (("Text12", "8500"), ("Text2", "2704")):
            self.replace_text(name, text)
        self.calculate_sample()
        self.program.click(self.window_menu()["Ripartisci tra gli utenti…"])
        window = self.program.showing_window(lambda w: w.name == "Ripartizione tra gli utenti", "the split window")
        self.program.focus(window.name)
        # Forty flats that share out the building's 65 MWh and 459 mc.
        users = [(f"Interno {n}", "1,60", "11,5") for n in range(1, 40)] + [("Interno 40", "2,60", "10,5")]
        self.desktop.xclip_in("".join("\t".join(user) + "\n" for user in users))
        self.program.keys("ctrl+v")
        table = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_TABLE, window)[0].queryTable()
        wait_for(lambda: table.nRows == 42 and table.getAccessibleAt(39, 5).name, "the forty users' costs")
        gaps = self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and
                                 (n.name or "").startswith("Spesa Gasolio"), window)[0].name
        unsplit = next(line for line in gaps.splitlines() if line.startswith("Non ripartito")).split(": ")[1]
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Esporta come PDF…", window))
        saved = self.save_as(self.folder / "utenti.pdf")
        pages, size, embedded, text = pdf_facts(saved)
        self.assertEqual(pages, 42)  # the summary on two pages, then a page a user
        self.assertIn("(A4)", size)
        self.assertTrue(embedded and all(column == "yes" for column in embedded), embedded)
        lines = [" ".join(line.split()) for line in text.splitlines()]
        self.assertIn("Vultero2 - Ripartizione tra gli utenti", lines)
        # The totals do not fit below the forty users: they go whole to the
        # summary's second page.
        second = [line.strip() for line in text.split("\f")[1].splitlines() if line.strip()]
        self.assertEqual(second[0], "Totali")
        # The summary carries what the window's line below the table says.
        self.assertTrue(any(line.startswith("Non ripartito (manutenzione compresa)") and
                            line.endswith(" ".join(unsplit.split())) for line in lines), (unsplit, text))
        for user, *_ in users:
            self.assertIn(f"Vultero2 - {user}", lines)
        for dpi in (100, 200):
            with self.subTest(dpi=dpi):
                self.assertEqual(words_without_ink(saved, dpi, self.folder), [])

if __name__ == "__main__":
    unittest.main(verbosity=2)
