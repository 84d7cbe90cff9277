"""The program on a real X server, seen only through the accessibility bus.

A Desktop is an X server of its own (xvfb.py) with accessibility switched on
in the current D-Bus session (run.sh starts a private one). A Program is the
built binary running on it; every check reads it back through AT-SPI from
this process, as a screen reader does, and drives it with xdotool as a user
would.
"""

import collections
import contextlib
import os
import resource
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

import pyatspi
from gi.repository import Gio, GLib

from sample import CAPTIONS, SAMPLE_RESULTS
from xvfb import Xvfb, die_with_parent, stop_process

TIMEOUT = 10.0  # seconds any single wait may take

# The program under test: run.sh names it in VULTERO2_PROGRAM.
PROGRAM = os.path.abspath(os.environ["VULTERO2_PROGRAM"]) if "VULTERO2_PROGRAM" in os.environ else None


def pump(seconds=0.0):
    """Dispatches the bus's pending messages and events for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


@contextlib.contextmanager
def closed_on_failure(close):
    """For starting something: if the body fails, `close()` what was
    started so far, then fail."""
    try:
        yield
    except BaseException:
        close()
        raise


def wait_for(condition, what, timeout=TIMEOUT):
    """Pumps events until `condition()` is truthy; returns its value."""
    end = time.monotonic() + timeout
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() >= end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def picture(png):
    """A PNG as (width, height, rows of RGB byte triples), through ImageMagick."""
    ppm = subprocess.run(["convert", str(png), "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    magic, width, height, maximum, pixels = ppm.split(maxsplit=4)
    assert magic == b"P6" and maximum == b"255", "unexpected PPM"
    width, height = int(width), int(height)
    return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def italian(number):
    """A plain number written the program's Italian way, as its pages and the
    split's lines write it: "1234.5" as "1.234,5"."""
    sign = "-" if number.startswith("-") else ""
    whole, _, decimals = number.lstrip("-").partition(".")
    grouped = f"{int(whole):,}".replace(",", ".")
    return sign + grouped + ("," + decimals if decimals else "")


def walk(node):
    """The node and all its descendants, depth first."""
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def walk_showing(node):
    """The node and its descendants on show, depth first: a hidden part of
    the window (the season's account's settings while it is not chosen) is
    not walked, as a screen reader does not walk it."""
    yield node
    for child in node:
        if child is not None and states(child).contains(pyatspi.STATE_SHOWING):
            yield from walk_showing(child)


def interfaces(node):
    return set(pyatspi.listInterfaces(node))


def text_of(node):
    """What the node's AT-SPI text interface holds, or None without one."""
    if "Text" not in interfaces(node):
        return None
    text = node.queryText()
    return text.getText(0, text.characterCount)


def states(node):
    return node.getState()


def showing(window):
    """Whether `window` shows; a window that is gone does not."""
    try:
        return states(window).contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def caption_of(node):
    """The name of what labels `node` (its labelled-by relation), blanks made
    one, or None."""
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return " ".join(relation.getTarget(0).name.split())
    return None


class Desktop(Xvfb):
    """Xvfb on a free display, with the accessibility bus switched on."""

    def __init__(self, screen="1280x1024x24"):
        super().__init__(screen)
        # What a screen reader does when it starts: programs then publish
        # their accessible objects.
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        with closed_on_failure(self.close):
            bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                          GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                          None, Gio.DBusCallFlags.NONE, int(TIMEOUT * 1000), None)

    def run(self, *command, **options):
        """Runs an X client on this desktop; its standard output."""
        options.setdefault("stdout", subprocess.PIPE)
        return subprocess.run([*map(str, command)], check=True, timeout=TIMEOUT,
                              env={**os.environ, "DISPLAY": self.display}, **options).stdout

    def xdotool(self, *args):
        return self.run("xdotool", *args, text=True)

    def xclip_in(self, text, selection="clipboard", target=None):
        # xclip keeps serving the text until another program owns the
        # clipboard; it ends with the X server at the latest. With a target,
        # the clipboard offers that one format only.
        data = text if isinstance(text, bytes) else text.encode()
        self.run("xclip", "-i", "-selection", selection, *(["-t", target] if target else []), input=data,
                 stdout=subprocess.DEVNULL)

    def xclip_out(self, target="UTF8_STRING", selection="clipboard"):
        return self.run("xclip", "-o", "-selection", selection, "-t", target)


def role_of(node):
    """The node's role, or None once its object is gone."""
    try:
        return node.getRole()
    except Exception:
        return None


# An AT-SPI event as it arrived: its type, data, first detail and source.
Event = collections.namedtuple("Event", "type data detail source")


class Events:
    """Collects AT-SPI events of the given types while it is registered, as
    Events. Nothing is asked of a source as its event arrives: it may be gone
    already (a menu or a message that closed), and Qt warns of every question
    about an object it no longer has."""

    def __init__(self, *types):
        self.types = types
        self.seen = []
        pyatspi.Registry.registerEventListener(self._record, *types)

    def _record(self, event):
        self.seen.append(Event(event.type, event.any_data, event.detail1, event.source))

    def clear(self):
        pump(0.3)
        self.seen.clear()

    def of_type(self, prefix):
        return [e for e in self.seen if e.type.startswith(prefix)]

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._record, *self.types)


def program_environment(**settings):
    """The environment every check starts the program in: this one's, with
    no display, platform or scale of its own, in plain C.UTF-8, and with
    `settings` on top."""
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR")}
    return {**environment, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", **settings}


class Program:
    """The binary on the desktop, found on the bus by its window title."""

    def __init__(self, desktop, binary, title="Vultero2", env=None, address_space=None):
        self.desktop = desktop
        environment = program_environment(DISPLAY=desktop.display, QT_QPA_PLATFORM="xcb", **(env or {}))
        # What it prints on standard error: a warning from Qt fails the group.
        self.errors = tempfile.TemporaryFile("w+", encoding="utf-8", errors="replace")
        # A sanitizer build maps terabytes it never uses: its allocator is
        # told the limit instead, and fails the same way past it.
        sanitized = address_space and b"__asan_init" in Path(binary).read_bytes()
        if sanitized:
            environment["ASAN_OPTIONS"] = ":".join(
                filter(None, [environment.get("ASAN_OPTIONS"), f"max_allocation_size_mb={address_space >> 20}"]))

        def start():
            die_with_parent()
            if address_space and not sanitized:  # bytes, as a user's ulimit -v sets it
                resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))

        self.process = subprocess.Popen([binary], env=environment, stdout=subprocess.DEVNULL, stderr=self.errors,
                                        preexec_fn=start)
        with closed_on_failure(lambda: self.close(printed_nothing=False)):
            self.window = wait_for(lambda: self._find_window(title), f"the window {title!r} on the bus")

    def _find_window(self, title):
        for application in pyatspi.Registry.getDesktop(0):
            if application is None or application.get_process_id() != self.process.pid:
                continue
            for window in application:
                if window is not None and window.name == title and \
                        states(window).contains(pyatspi.STATE_SHOWING):
                    self.application = application
                    return window
        return None

    def close(self, printed_nothing=True):
        """Stops the program; unless told otherwise, fails if it printed
        anything on standard error."""
        # Told to terminate, the program closes its windows as a logout does,
        # and asks about unsaved work; a check's end is no user's, and ends it
        # at once, so that no window closes while the bus still asks about it.
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        if self.errors.closed:
            return
        self.errors.seek(0)
        printed = [line for line in self.errors.read().splitlines() if line]
        self.errors.close()
        if printed_nothing and printed:
            raise AssertionError("the program printed on standard error:\n" + "\n".join(printed))

    def running(self):
        return self.process.poll() is None

    def find(self, predicate, root=None):
        return [node for node in walk(root or self.window) if predicate(node)]

    def one(self, role, name, root=None):
        found = self.find(lambda n: n.getRole() == role and n.name == name, root)
        if len(found) != 1:
            raise AssertionError(f"{len(found)} objects with role {role!r} and name {name!r}")
        return found[0]

    def result_boxes(self):
        """The result boxes: captioned static text with a text interface, by caption."""
        found = self.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and text_of(n) is not None and caption_of(n))
        return {caption_of(node): node for node in found}

    def results(self):
        """What each result box shows, by caption."""
        return {caption: text_of(box) for caption, box in self.result_boxes().items()}

    def windows(self):
        return [w for w in self.application if w is not None]

    def showing_window(self, predicate, what):
        """Waits for a showing window of the program's for which `predicate` holds."""
        def find():
            for window in self.windows():
                try:
                    if predicate(window) and states(window).contains(pyatspi.STATE_SHOWING):
                        return window
                except GLib.Error:
                    continue  # a window that closed while it was listed, as a dialog just answered
            return None
        return wait_for(find, what)

    def focused(self):
        found = [n for n in walk(self.application) if states(n).contains(pyatspi.STATE_FOCUSED)]
        return found[0] if len(found) == 1 else None

    def screen_rect(self, node):
        """Where `node` is on the X screen, in its pixels, as (x, y, width,
        height). Qt 6.4 gives the bus its sizes unscaled (as at 100 %); the
        window's own size on the X server tells the scale."""
        geometry = dict(line.split("=") for line in
                        self.desktop.xdotool("getwindowgeometry", "--shell", self.x_window()).split())
        window = self.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        scale = int(geometry["WIDTH"]) / window.width
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if round(scale) == 1:
            return box.x, box.y, box.width, box.height
        return (int(geometry["X"]) + round((box.x - window.x) * scale), int(geometry["Y"]) + round((box.y - window.y) * scale),
                round(box.width * scale), round(box.height * scale))

    def centre(self, node):
        x, y, width, height = self.screen_rect(node)
        return x + width // 2, y + height // 2

    def click(self, node, button=1):
        x, y = self.centre(node)
        self.desktop.xdotool("mousemove", x, y, "click", button)

    def x_window(self, title=None):
        """The X server's id of the program's window titled `title`, the main
        window's unless told otherwise."""
        # --all: the window must be the program's and bear the title; xdotool's
        # default takes either.
        return self.desktop.xdotool("search", "--sync", "--all", "--onlyvisible", "--pid", self.process.pid,
                                    "--name", f"^{title or self.window.name}$").split()[0]

    def focus(self, title):
        """Raises the program's window titled `title` and gives it the
        keyboard, as a window manager would: without one, a window that
        opens does neither."""
        window = self.x_window(title)
        self.desktop.xdotool("windowraise", window)
        self.desktop.xdotool("windowfocus", "--sync", window)

    def picture(self, path):
        """Saves what the main window shows as a PNG file."""
        self.desktop.run("import", "-window", self.x_window(), path)

    def keys(self, *keys):
        self.desktop.xdotool("key", "--delay", 30, *keys)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", 30, text)


# The entries for the work's file that end the window's menu, offered always.
DOCUMENT_ENTRIES = {"Apri…": True, "Salva": True, "Salva con nome…": True}
# The main window's menu ends with the documents' entries and the help.
WINDOW_ENTRIES = {**DOCUMENT_ENTRIES, "Guida": True, "Informazioni su Vultero2": True}


def enabled(items):
    """Whether each of a menu's entries is enabled, by its words."""
    return {words: states(node).contains(pyatspi.STATE_ENABLED) for words, node in items.items()}


class ProgramGroup(unittest.TestCase):
    """One X server and one program start for all the steps of a group."""

    env = None
    screen = "1280x1024x24"
    address_space = None

    @classmethod
    def setUpClass(cls):
        # Cleanups run even when a start fails half-way.
        cls.events = Events("object:text-changed", "object:state-changed:showing")
        cls.addClassCleanup(cls.events.close)
        cls.desktop = Desktop(screen=cls.screen)
        cls.addClassCleanup(cls.desktop.close)
        cls.program = Program(cls.desktop, PROGRAM, env=cls.env, address_space=cls.address_space)
        cls.addClassCleanup(cls.program.close)

    # What the bus offers of the window.
    def field(self, name):
        return self.program.one(pyatspi.ROLE_TEXT, CAPTIONS[name])

    def button(self):
        return self.program.one(pyatspi.ROLE_PUSH_BUTTON, "Calcola")

    def calculate(self):
        self.program.click(self.button())

    def calculate_sample(self):
        self.calculate()
        wait_for(lambda: self.program.results() == SAMPLE_RESULTS, "the sample results")

    def text_updates(self):
        """Box name -> the texts inserted into it since the last clear."""
        updates = {}
        for event in self.events.of_type("object:text-changed:insert"):
            if role_of(event.source) == pyatspi.ROLE_LABEL:
                updates.setdefault(caption_of(event.source), []).append(event.data)
        return updates

    def replace_text(self, name, text):
        self.program.click(self.field(name))
        wait_for(lambda: states(self.field(name)).contains(pyatspi.STATE_FOCUSED), f"focus in {name}")
        self.program.keys("ctrl+a")
        self.program.type(text)
        wait_for(lambda: text_of(self.field(name)) == text, f"{text!r} in {name}")

    def open_menu(self, node):
        """Right-clicks `node`; its popup's entries as the bus shows them, in order,
        by their words (a shortcut is left out)."""
        self.events.clear()
        self.program.click(node, button=3)

        def menu():
            for event in self.events.of_type("object:state-changed:showing"):
                if event.detail and role_of(event.source) == pyatspi.ROLE_POPUP_MENU:
                    return event.source
            return None
        popup = wait_for(menu, "a popup menu")
        return {item.name.split("\t")[0]: item for item in popup
                if item is not None and item.getRole() == pyatspi.ROLE_MENU_ITEM}

    def open_split(self):
        """Opens "Ripartizione tra gli utenti" from the users' results' menu
        and gives it the keyboard; its window on the bus."""
        items = self.open_menu(self.program.one(pyatspi.ROLE_LABEL, "Risultati utente"))
        self.program.click(items["Ripartisci tra gli utenti…"])
        window = self.program.showing_window(lambda w: w.name == "Ripartizione tra gli utenti", "the split window")
        self.program.focus(window.name)
        return window

    def message(self):
        """The open warning: its title and every text it holds."""
        window = self.program.showing_window(lambda w: w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG),
                                             "a message box")
        nodes = self.program.find(lambda n: True, window)
        texts = [node.name for node in nodes] + [text_of(node) or "" for node in nodes]
        return window, window.name, " ".join(texts)

    def message_lines(self):
        """The open message's texts, whole: the names of its labels that have one."""
        window = self.program.showing_window(lambda w: w.getRole() == pyatspi.ROLE_ALERT, "a message box")
        return [node.name for node in self.program.find(lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name, window)]

    def answer_question(self, answer):
        """Answers the question that is opening with its button `answer`,
        and waits until it has closed."""
        question = self.program.showing_window(lambda w: w.getRole() == pyatspi.ROLE_ALERT, "a question")
        self.program.click(self.program.one(pyatspi.ROLE_PUSH_BUTTON, answer, question))
        wait_for(lambda: not showing(question), "the question to close")

    def window_menu(self):
        """The window's menu, opened on a caption."""
        return self.open_menu(self.program.one(pyatspi.ROLE_LABEL, "Risultati utente"))

    def dialog(self, title):
        return self.program.showing_window(lambda w: w.name == title, f"the dialog {title!r}")

    def type_path(self, path):
        """Types `path` into the save dialog that is opening, and presses Return."""
        self.dialog("Esporta come PDF")
        self.program.keys("ctrl+a")
        self.program.type(str(path))
        self.program.keys("Return")

    def save_as(self, path, saved=None):
        """Types `path` into the save dialog that is opening, and waits for
        the file, at `saved` if it is named otherwise."""
        self.type_path(path)
        saved = saved or path
        wait_for(saved.exists, f"the saved {saved.name}")
        return saved
