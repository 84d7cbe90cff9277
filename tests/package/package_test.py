"""What the package gives a user besides the window: the manual pages, the
desktop entry, the documents' type, the guide, and the command line.

  package_test.py SOURCE BUILD PROGRAM VERSION [TestCase]

SOURCE is the checkout, BUILD the build folder, PROGRAM the built vultero2.
Exits 77 when a tool a check needs is not installed.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE, BUILD, PROGRAM, VERSION = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]
del sys.argv[1:5]

# roff's names for the letters the pages use, as they read.
ROFF = {r"\[u2026]": "…", r"\(`e": "è", r"\('e": "é", r"\(`a": "à", r"\(`u": "ù", r"\(`o": "ò",
        r"\(`i": "ì", r"\-": "-", r"\[Eu]": "€", r"\(dq": '"', r"\~": " "}


def page_text(path):
    """The page's words without its requests and quotes, lines joined."""
    words = []
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith('.\\"'):
            continue
        if line.startswith("."):
            line = line.split(None, 1)[1] if " " in line else ""
        for roff, letter in ROFF.items():
            line = line.replace(roff, letter)
        words.append(line.replace('"', " "))
    return re.sub(r"\s+", " ", " ".join(words))


def entries():
    """Every entry of the windows' menus and every button, by its name in the
    texts: "&" marks their letters."""
    found = {}
    for header in ("presentation/messages.hpp", "presentation/document_messages.hpp"):
        text = (SOURCE / header).read_text(encoding="utf-8")
        for name, value in re.findall(r'constexpr std::string_view (\w+_(?:entry|button)|advances_check) = "([^"]*)";', text):
            found[name] = re.sub(r"\s+", " ", value.replace("&", ""))
    return found


class ManPages(unittest.TestCase):
    pages = [SOURCE / "packaging/man/vultero2.1.in", SOURCE / "packaging/man/vultero2.it.1.in"]

    def test_every_entry_is_described(self):
        names = entries()
        # Both windows' menus, the document's entries, the guide and the about box.
        for name in ("copy_all_entry", "split_entry", "open_entry", "guide_entry", "about_entry",
                     "find_entry", "export_each_entry"):
            self.assertIn(name, names)
        for page in self.pages:
            text = page_text(page)
            for name, entry in names.items():
                with self.subTest(page=page.name, entry=name):
                    self.assertTrue(entry in text, f"{page.name} does not name «{entry}»")

    def test_command_line(self):
        for page in self.pages:
            text = page_text(page)
            for words in ("--help", "--version", "-h", "-v", "F1", "application/x-vultero2", ".vultero2"):
                with self.subTest(page=page.name, words=words):
                    self.assertTrue(words in text, f"{page.name} does not name {words}")

    def test_no_outdated_claims(self):
        for page in self.pages:
            text = page_text(page)
            for words in ("reads no files", "keeps nothing between runs", "The table lives", "two or three columns",
                          "takes no options", "non legge alcun file e non conserva", "La tabella resta",
                          "due o tre colonne", "non accetta opzioni"):
                with self.subTest(page=page.name, words=words):
                    self.assertFalse(words in text, f"{page.name} still says {words}")


def need(tool):
    if not shutil.which(tool):
        print(f"{tool}: not run: {tool} is not installed")
        sys.exit(77)


class Installed(unittest.TestCase):
    """The files `cmake --install` puts under a prefix, as the package has them."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="vultero2-install-")
        cls.root = Path(cls.folder) / "usr"
        subprocess.run(["cmake", "--install", str(BUILD), "--prefix", "/usr"], check=True,
                       env={**os.environ, "DESTDIR": cls.folder}, stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_guide_and_its_pictures(self):
        page = self.root / "share/doc/vultero2/guida/index.html"
        html = page.read_text(encoding="utf-8")
        pictures = re.findall(r'src="([^"]+)"', html)
        self.assertEqual(len(pictures), 2)
        for picture in pictures:
            self.assertTrue((page.parent / picture).is_file(), picture)
        self.assertNotIn("http", "".join(re.findall(r'(?:src|href)="([^"]+)"', html)))

    def test_desktop_entry_opens_documents(self):
        need("desktop-file-validate")
        entry = self.root / "share/applications/vultero2.desktop"
        subprocess.run(["desktop-file-validate", str(entry)], check=True)
        lines = entry.read_text(encoding="utf-8").splitlines()
        self.assertIn("Exec=vultero2 %f", lines)
        self.assertIn("MimeType=application/x-vultero2;", lines)

    def test_documents_type(self):
        need("update-mime-database")
        mime = self.root / "share/mime"
        subprocess.run(["update-mime-database", str(mime)], check=True, stderr=subprocess.DEVNULL)
        self.assertIn("application/x-vultero2:*.vultero2", (mime / "globs2").read_text())
        self.assertIn("application/x-vultero2:vultero2", (mime / "icons").read_text())
        self.assertTrue((self.root / "share/icons/hicolor/48x48/apps/vultero2.png").is_file())
        # A renamed document is known by its content, as earlier builds wrote
        # it (indented) and as the program writes it (compact, names in order).
        magic = re.findall(rb'value="([^"]+)"', (mime / "packages/vultero2.xml").read_bytes())
        values = [m.replace(b"&quot;", b'"') for m in magic]
        for sample in sorted((SOURCE / "tests/ui/documents").glob("*.vultero2")):
            indented = sample.read_bytes()
            compact = json.dumps(json.loads(indented), separators=(",", ":"), sort_keys=True,
                                 ensure_ascii=False).encode()
            for name, content in (("indented", indented), ("compact", compact)):
                with self.subTest(sample=sample.name, form=name):
                    self.assertTrue(any(v in content[:4096 + len(v)] for v in values))


class CommandLine(unittest.TestCase):
    """The built program from outside, without a window system for what needs none."""

    def run_program(self, *arguments, **environment):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(environment)
        return subprocess.run([str(PROGRAM), *arguments], capture_output=True, text=True, env=env, timeout=30)

    def test_version(self):
        done = self.run_program("--version")
        self.assertEqual((done.returncode, done.stdout, done.stderr), (0, f"Vultero2 {VERSION}\n", ""))

    def test_help(self):
        done = self.run_program("--help")
        self.assertEqual(done.returncode, 0)
        self.assertTrue(done.stdout.startswith("Uso: vultero2 [OPZIONE] [DOCUMENTO]\n"), done.stdout)
        for words in ("-h, --help", "-v, --version", "DOCUMENTO"):
            self.assertIn(words, done.stdout)

    def test_refused(self):
        for arguments, message in ((["--nonsense"], "vultero2: l'opzione «--nonsense» non esiste."),
                                   (["a.vultero2", "b.vultero2"],
                                    "vultero2: si apre un documento alla volta: indicarne uno solo.")):
            with self.subTest(arguments=arguments):
                done = self.run_program(*arguments)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stdout, "")
                self.assertEqual(done.stderr, message + "\nPer l'aiuto: vultero2 --help\n")

    def test_document_opens_the_window(self):
        # Taken, not refused: the window stays open on it until stopped.
        runtime = tempfile.mkdtemp(prefix="vultero2-runtime-")
        try:
            program = subprocess.Popen(
                [str(PROGRAM), str(SOURCE / "tests/ui/documents/sample-v1.vultero2")],
                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                env={**os.environ, "QT_QPA_PLATFORM": "offscreen", "XDG_RUNTIME_DIR": runtime})
            with self.assertRaises(subprocess.TimeoutExpired):
                program.wait(timeout=3)
            program.terminate()
            _, errors = program.communicate(timeout=30)
            self.assertNotIn("vultero2:", errors)
        finally:
            shutil.rmtree(runtime)


if __name__ == "__main__":
    unittest.main(verbosity=2)
