"""Pastes the table the program copies into LibreOffice Calc, set to Italian
and to English: paste_test.py. Every cell that the window shows as a
number must arrive as that number, not as text and not a thousand times it.
"""

import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from desktop import ProgramGroup, wait_for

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


def spreadsheet_rows(html, locale, folder):
    """Each row of the table as Calc reads it: (text, value type, value) per cell."""
    profile = folder / f"profile-{locale}"
    (profile / "user").mkdir(parents=True)
    (profile / "user" / "registrymodifications.xcu").write_text(PROFILE.format(locale=locale))
    source = folder / f"copied-{locale}.html"
    source.write_text(html, encoding="utf-8")
    subprocess.run(["soffice", f"-env:UserInstallation={profile.as_uri()}", "--headless", "--norestore",
                    "--infilter=HTML (StarCalc)", "--convert-to", "fods", "--outdir", str(folder), str(source)],
                   check=True, timeout=120, capture_output=True)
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


if __name__ == "__main__":
    unittest.main(verbosity=2)
