"""The dialog editor end to end: a dialog of a text, an animation and a
pause is built in the real program, saved, opened again from the list of
stored dialogs, played on the on-screen sign, paused, its text edited,
resumed and stopped. Screenshots of the playing sign go to
$QUOREL_E2E_SHOTS (a temporary folder when unset)."""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402
from quorel_atspi import Quorel, check, run, wait_for  # noqa: E402

SHOTS = os.environ.get("QUOREL_E2E_SHOTS") or tempfile.mkdtemp(prefix="quorel-dialog-shots-")
NAME = "Window offers"
SPEED = "Speed"


def dialog_file(q, name):
    return q.path("Dialogs", name + ".dlg")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def rows(q):
    """The information column of the dialog list, row by row."""
    table = q.find(pyatspi.ROLE_TABLE, "Items of the dialog")
    cells = table.queryTable()
    return [cells.getAccessibleAt(r, 1).name for r in range(cells.nRows)]


def cell(q, row, column=1):
    table = q.find(pyatspi.ROLE_TABLE, "Items of the dialog")
    return table.queryTable().getAccessibleAt(row, column)


def add_kind(q, kind):
    q.double_click(q.find(pyatspi.ROLE_LIST_ITEM, kind))


def item_window(q, field):
    """The item window that holds the control named `field`."""
    return wait_for(lambda: next((w for w in q.windows() if q.find_all(name=field, within=w)),
                                 None), "the item window with %r" % field)


def answer_text(q, text, speed=None):
    window = item_window(q, "Text:")
    q.type_text(q.find(pyatspi.ROLE_TEXT, "Text:", within=window), text)
    if speed is not None:
        q.type_text(q.find(pyatspi.ROLE_SPIN_BUTTON, SPEED, within=window), str(speed))
    q.press("OK", within=window)
    wait_for(lambda: window not in q.windows(), "the text window to close")


def answer_pause(q, seconds):
    window = item_window(q, "Pause in seconds:")
    q.type_text(q.find(name="Pause in seconds:", within=window), str(seconds))
    q.press("OK", within=window)
    wait_for(lambda: window not in q.windows(), "the pause window to close")


def answer_animation(q):
    window = item_window(q, "Animation item")
    buttons = [b for b in q.find_all(pyatspi.ROLE_PUSH_BUTTON, within=window)
               if b.name not in ("OK", "Cancel")]
    check(buttons, "the animation window shows its effects")
    q.click(buttons[0])
    q.press("OK", within=window)
    wait_for(lambda: window not in q.windows(), "the animation window to close")


def test():
    with Quorel(setup="delivered") as q:
        add_kind(q, "Text")
        answer_text(q, "HELLO", speed=10)  # each word stays 2 s
        add_kind(q, "Animation")
        answer_animation(q)
        add_kind(q, "Pause")
        answer_pause(q, 3)
        check(rows(q) == ["HELLO", "Animation", "Pause"], "three rows: %r" % rows(q))
        check(q.find(pyatspi.ROLE_PUSH_BUTTON, "Play / pause").getState().contains(
            pyatspi.STATE_ENABLED), "the text enabled the play controls")

        q.type_text(q.find(pyatspi.ROLE_TEXT, "Name:"), NAME)
        q.press("Save dialog")
        saved = wait_for(lambda: os.path.exists(dialog_file(q, NAME)) and read(dialog_file(q, NAME)),
                         "the saved dialog")
        check(saved.startswith(b"\x19" b"0410A" b"HELLO\x00"), "the text item first: %r" % saved)
        check(saved.endswith(b"\x19" b"05003" b"0\x00"), "the pause of 3 s last: %r" % saved)
        check(len(saved) == 12 + 8 + 8, "three items: %r" % saved)

        # Opened again from the list of stored dialogs.
        q.press("New dialog")
        wait_for(lambda: rows(q) == [], "the emptied dialog list")
        q.double_click(q.find(pyatspi.ROLE_LIST_ITEM, NAME + ".dlg", exact=False))
        wait_for(lambda: rows(q) == ["HELLO", "Animation", "Pause"], "the reopened dialog")
        check(q.text_of(q.find(pyatspi.ROLE_TEXT, "Name:")) == NAME, "the name box")
        check(q.status_text() == "3 items", "status: %r" % q.status_text())

        play_file = q.path("Dialogs", "Temp.dlg")
        q.press("Play / pause")
        wait_for(lambda: os.path.exists(play_file), "Temp.dlg while playing")
        check(read(play_file) == saved, "Temp.dlg holds the dialog as saved")
        time.sleep(0.8)
        q.screenshot(os.path.join(SHOTS, "dialog-playing-text.png"))
        time.sleep(3)
        q.screenshot(os.path.join(SHOTS, "dialog-playing-animation.png"))

        q.press("Play / pause")  # paused
        time.sleep(0.5)
        q.double_click(cell(q, 0))
        answer_text(q, "WORLD")
        wait_for(lambda: rows(q)[0] == "WORLD", "the edited text in the list")
        q.select(cell(q, 0))  # resume from the edited item
        q.press("Play / pause")
        wait_for(lambda: b"WORLD" in read(play_file), "the edited text written to play")
        time.sleep(0.8)
        q.screenshot(os.path.join(SHOTS, "dialog-playing-edited.png"))

        q.press("Stop")
        wait_for(lambda: not os.path.exists(play_file), "Temp.dlg removed at stop")
        check(read(dialog_file(q, NAME)) == saved, "the stored dialog is unchanged until saved")

        q.menu("Exit", "Exit")
        q.answer("Yes", "Do you really want to exit?")
        check(q.wait_exit() == 0, "the program ended normally")
    print("screenshots in %s" % SHOTS)


if __name__ == "__main__":
    run(test)
