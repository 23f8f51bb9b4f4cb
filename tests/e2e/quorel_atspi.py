"""Drives the real quorel program from outside, as a screen reader sees it.

Used by the end-to-end scripts tests/e2e/test_*.py, which tests/e2e/run-e2e
runs on a virtual display with a private D-Bus session and accessibility
bus. Every control carries an accessible name (its caption), so the scripts
find controls by role and name, press them, type into them and read them.

    from quorel_atspi import Quorel, Failure
    import pyatspi

    with Quorel() as q:                       # an empty start folder
        q.press("Sequences")                  # a side button or any button
        q.menu("Edit", "Panel")               # a menu, then its item
        q.answer("Yes")                       # a box's button
        q.screenshot("/tmp/main.png")
        q.menu("Exit", "Exit")
        q.answer("Yes")
        q.wait_exit()

A check that fails raises Failure; run it as a plain script and the exit
status says whether the test passed.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

DEFAULT_TIMEOUT = 20.0
POLL = 0.1

SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA_DIR = os.path.join(SOURCE_DIR, "data")


class Failure(Exception):
    """A check of an end-to-end script failed."""


def check(condition, message):
    """Raises Failure with `message` unless `condition` holds."""
    if not condition:
        raise Failure(message)


def wait_for(find, what, timeout=DEFAULT_TIMEOUT):
    """Calls `find` until it answers something true; Failure after `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = find()
        except Exception:  # a window closing under the walk: try again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure("not found within %.0f s: %s" % (timeout, what))
        time.sleep(POLL)


def delivered_files(folder):
    """Copies what the program is delivered with (not the samples) into `folder`."""
    for name in os.listdir(DATA_DIR):
        path = os.path.join(DATA_DIR, name)
        if os.path.isfile(path):
            shutil.copy(path, os.path.join(folder, name))


def describe(node):
    try:
        return "%s %r" % (node.getRoleName(), node.name)
    except Exception:
        return "<gone>"


def children(node):
    try:
        count = node.childCount
    except Exception:
        return []
    found = []
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            child = None
        if child is not None:
            found.append(child)
    return found


def walk(node, depth=0, limit=40):
    """Every accessible below `node` (itself first), depth first."""
    yield node
    if depth >= limit:
        return
    for child in children(node):
        yield from walk(child, depth + 1, limit)


def is_showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def matches(node, role, name, exact):
    try:
        if role is not None and node.getRole() != role:
            return False
        if name is None:
            return True
        text = node.name or ""
    except Exception:
        return False
    return text == name if exact else name.lower() in text.lower()


def extents(node):
    """(x, y, width, height) of `node` on the screen."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(node):
    x, y, width, height = extents(node)
    return x + width // 2, y + height // 2


def xdotool(*arguments):
    subprocess.run(["xdotool"] + [str(a) for a in arguments], check=True)


class Quorel:
    """The program running in a start folder of its own.

    `folder`: the start folder (a new temporary one when None). `setup`:
    "empty" starts in an empty folder, "delivered" copies the delivered
    Config.ini, Idioma.def and pictures in first. `files`: {relative path:
    bytes} written before the start (content items, say). `args`: extra
    command-line arguments.
    """

    def __init__(self, binary=None, folder=None, setup="empty", files=None, args=()):
        self.binary = binary or os.environ.get("QUOREL_BINARY")
        check(self.binary and os.path.exists(self.binary),
              "set QUOREL_BINARY to the quorel program")
        # The program starts in its own folder: a relative path would miss.
        self.binary = os.path.abspath(self.binary)
        self.own_folder = folder is None
        self.folder = folder or tempfile.mkdtemp(prefix="quorel-e2e-")
        if setup == "delivered":
            delivered_files(self.folder)
        for relative, data in (files or {}).items():
            path = os.path.join(self.folder, relative)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as out:
                out.write(data)
        self.args = list(args)
        self.process = None
        self.app = None

    # -- life ------------------------------------------------------------

    def start(self, timeout=DEFAULT_TIMEOUT):
        """Starts the program and waits until its main window is showing."""
        log = open(os.path.join(self.folder, "quorel-e2e.log"), "wb")
        self.process = subprocess.Popen([self.binary] + self.args, cwd=self.folder,
                                        stdout=log, stderr=subprocess.STDOUT)
        self.app = wait_for(self._find_app, "the program on the accessibility bus", timeout)
        wait_for(lambda: self.windows(), "a window of the program", timeout)
        return self

    def _find_app(self):
        check(self.process.poll() is None,
              "the program ended at start with status %s" % self.process.poll())
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end; its exit status."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %.0f s" % timeout)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def stop(self):
        """Ends the program if it still runs (after a failed check)."""
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def remove_folder(self):
        if self.own_folder:
            shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, kind, value, trace):
        self.stop()
        if kind is None:
            self.remove_folder()
        else:
            print("start folder kept for inspection: %s" % self.folder, file=sys.stderr)
        return False

    def path(self, *parts):
        """A path below the start folder."""
        return os.path.join(self.folder, *parts)

    # -- finding ---------------------------------------------------------

    def windows(self):
        """The program's top-level windows that are showing."""
        return [w for w in children(self.app) if is_showing(w)]

    def window(self, name=None, role=None, timeout=DEFAULT_TIMEOUT, exact=True):
        """A showing top-level window (frame, dialog or box) by its title."""
        def find():
            for w in self.windows():
                if matches(w, role, name, exact):
                    return w
            return None
        return wait_for(find, "window %r" % name, timeout)

    def find(self, role=None, name=None, within=None, timeout=DEFAULT_TIMEOUT, exact=True,
             showing=True):
        """The first control of `role` named `name` (either may be None)."""
        def look():
            roots = [within] if within is not None else self.windows()
            for root in roots:
                for node in walk(root):
                    if matches(node, role, name, exact) and (not showing or is_showing(node)):
                        return node
            return None
        return wait_for(look, "%s %r" % (role, name), timeout)

    def find_all(self, role=None, name=None, within=None, exact=True, showing=True):
        roots = [within] if within is not None else self.windows()
        found = []
        for root in roots:
            for node in walk(root):
                if matches(node, role, name, exact) and (not showing or is_showing(node)):
                    found.append(node)
        return found

    def exists(self, role=None, name=None, within=None, exact=True):
        return bool(self.find_all(role, name, within, exact))

    def dump(self, within=None):
        """The tree of accessibles as text, for a script's author."""
        lines = []
        roots = [within] if within is not None else children(self.app)

        def add(node, depth):
            lines.append("  " * depth + describe(node))
            for child in children(node):
                add(child, depth + 1)
        for root in roots:
            add(root, 0)
        return "\n".join(lines)

    # -- acting ----------------------------------------------------------

    def act(self, node, preferred=("press", "click", "activate", "toggle")):
        """Runs the control's default action (press, click, ...). A button's
        press answers at once, also when it opens a modal box."""
        action = node.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        for wanted in preferred:
            if wanted in names:
                action.doAction(names.index(wanted))
                return
        check(action.nActions > 0, "%s has no action" % describe(node))
        action.doAction(0)

    def press(self, name, role=pyatspi.ROLE_PUSH_BUTTON, within=None, timeout=DEFAULT_TIMEOUT,
              exact=True):
        """Presses the button (or other control) named `name` with a mouse
        click at its middle, as a person would. (Through the accessibility
        interface some controls, tool buttons and menu items among them,
        answer only after the modal box they open has closed; act() does
        that for controls that open none.)"""
        node = self.find(role, name, within, timeout, exact)
        self.click(node)
        return node

    def click(self, node, button=1):
        """A mouse click at the middle of `node`."""
        x, y = centre(node)
        xdotool("mousemove", x, y, "click", button)

    def double_click(self, node):
        x, y = centre(node)
        xdotool("mousemove", x, y, "click", "--repeat", 2, "--delay", 80, 1)

    def drag(self, source, target):
        """Drags from the middle of `source` to the middle of `target`."""
        sx, sy = centre(source)
        tx, ty = centre(target)
        xdotool("mousemove", sx, sy, "mousedown", 1)
        time.sleep(0.2)
        xdotool("mousemove", (sx + tx) // 2, (sy + ty) // 2)
        time.sleep(0.2)
        xdotool("mousemove", tx, ty)
        time.sleep(0.2)
        xdotool("mouseup", 1)

    def hover(self, node):
        x, y = centre(node)
        xdotool("mousemove", x, y)

    def focus_window(self):
        """Gives the program's active window the keyboard (there is no window
        manager on the virtual display to do it)."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid)], capture_output=True, text=True)
        ids = found.stdout.split()
        if ids:
            subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1]], check=False)

    def key(self, *keys):
        """Keys for the focused control, in xdotool's names ("Delete", "F1")."""
        self.focus_window()
        xdotool("key", "--delay", 50, *keys)

    def menu(self, *path, timeout=DEFAULT_TIMEOUT):
        """Opens a menu of the menu bar with the mouse and clicks the items
        on the way: menu("Edit", "Sequences"). (A menu item pressed through
        the accessibility interface answers only after what it started ends,
        which would hang on a modal box; a click does not.)"""
        bar = self.find(pyatspi.ROLE_MENU_BAR, timeout=timeout)
        node = self.find(pyatspi.ROLE_MENU_ITEM, path[0], within=bar, timeout=timeout)
        self.click(node)
        for name in path[1:]:
            popup = wait_for(lambda: next((c for c in children(node) if c.getRole() in (
                pyatspi.ROLE_POPUP_MENU, pyatspi.ROLE_MENU) and is_showing(c)), None),
                "the open menu under %s" % describe(node), timeout)
            node = self.find(pyatspi.ROLE_MENU_ITEM, name, within=popup, timeout=timeout)
            self.click(node)
        return node

    def select(self, node, timeout=DEFAULT_TIMEOUT):
        """Selects a list or table entry by clicking it, and waits until it
        is selected."""
        self.click(node)
        wait_for(lambda: node.getState().contains(pyatspi.STATE_SELECTED),
                 "%s selected" % describe(node), timeout)

    def entry(self, list_name, entry_name, role=pyatspi.ROLE_LIST, timeout=DEFAULT_TIMEOUT):
        """The entry `entry_name` of the list (or table) named `list_name`."""
        return self.find(None, entry_name, within=self.find(role, list_name, timeout=timeout),
                         timeout=timeout)

    def type_text(self, node, text, replace=True):
        """Puts `text` into an editable field: through the accessibility
        interface when the field offers it, else as keystrokes."""
        try:
            editable = node.queryEditableText()
        except NotImplementedError:
            editable = None
        if editable is not None:
            if replace:
                editable.setTextContents(text)
            else:
                editable.insertText(editable.characterCount, text, len(text))
            return
        node.queryComponent().grabFocus()
        self.focus_window()
        if replace:
            self.key("ctrl+a", "BackSpace")
        xdotool("type", "--delay", 30, text)

    def names_in(self, node, role=None):
        """The names of `node`'s children (of `role` when given): a list's
        entries, say."""
        return [c.name for c in children(node) if role is None or c.getRole() == role]

    def status_text(self):
        """What the main window's status bar shows."""
        return self.find(pyatspi.ROLE_STATUS_BAR).name

    def text_of(self, node):
        """What a field, label or status bar shows."""
        try:
            text = node.queryText()
            return text.getText(0, text.characterCount)
        except NotImplementedError:
            return node.name

    # -- boxes -----------------------------------------------------------

    def box(self, text=None, timeout=DEFAULT_TIMEOUT):
        """A message box or dialog that shows `text` somewhere (any when None)."""
        def find():
            for w in self.windows():
                if w.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                    continue
                if text is None:
                    return w
                for node in walk(w):
                    if text in (node.name or "") or (
                            node.getRole() == pyatspi.ROLE_LABEL and text in self.text_of(node)):
                        return w
            return None
        return wait_for(find, "a box showing %r" % text, timeout)

    def answer(self, button, text=None, timeout=DEFAULT_TIMEOUT):
        """Presses `button` in the box that shows `text` (or any box)."""
        window = self.box(text, timeout)
        node = self.find(pyatspi.ROLE_PUSH_BUTTON, button, within=window, timeout=timeout)
        self.act(node)
        wait_for(lambda: not is_showing(window) or window not in self.windows(),
                 "the box to close after %r" % button, timeout)

    # -- pictures --------------------------------------------------------

    def screenshot(self, path, node=None, margin=0):
        """The whole virtual screen as a PNG file, or only the box of `node`
        (a window, say) and `margin` pixels around it."""
        time.sleep(0.5)  # let the last paint reach the screen
        display = os.environ.get("DISPLAY", ":0")
        command = ["import", "-display", display, "-window", "root"]
        if node is not None:
            x, y, width, height = extents(node)
            x, y = max(0, x - margin), max(0, y - margin)
            command += ["-crop", "%dx%d+%d+%d" % (width + 2 * margin, height + 2 * margin, x, y),
                        "+repage"]
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        subprocess.run(command + [path], check=True)
        return path


def run(test):
    """Runs `test()`, prints the outcome and ends with status 0 or 1."""
    try:
        test()
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        sys.exit(1)
    print("passed")
    sys.exit(0)
