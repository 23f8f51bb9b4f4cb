"""The main window from outside: started in an empty folder it sets the
folder up and shows the dialogs kind; the kinds switch by the side buttons
and the Edit menu; a sequence is copied, a dialog in use is refused, the
copy is deleted; About shows the version; Exit asks first.

Screenshots go to $QUOREL_E2E_SHOTS when set (else into the start folder).
"""

import os
import shutil

import pyatspi

from quorel_atspi import DATA_DIR, Quorel, check, run, wait_for

SAMPLES = os.path.join(DATA_DIR, "samples")


def shots_folder(q):
    folder = os.environ.get("QUOREL_E2E_SHOTS") or q.path("shots")
    os.makedirs(folder, exist_ok=True)
    return folder


def heading_is(q, text):
    return q.find(pyatspi.ROLE_LABEL, text)


def listed(q, heading):
    """The names in the file list (named by its heading)."""
    return q.names_in(q.find(pyatspi.ROLE_LIST, heading))


def test():
    q = Quorel(setup="empty")
    q.start()
    try:
        scenario(q)
    except Exception:
        print("start folder kept: %s" % q.folder)
        q.stop()
        raise
    q.remove_folder()


def scenario(q):
    shots = shots_folder(q)
    # A bare folder is set up from the delivered data, and says so once.
    q.answer("Close", text="was set up from")
    for name in ("Config.ini", "Idioma.def", "creu2.ico", "play32.bmp"):
        check(os.path.isfile(q.path(name)), "%s was not copied in" % name)
    for folder in ("Dialogs", "Sequences", "Panels", "Calendars"):
        check(os.path.isdir(q.path(folder)), "the folder %s was not made" % folder)
    heading_is(q, "Stored dialogs")
    check(q.status_text() == "0 items", "status bar: %r" % q.status_text())
    q.screenshot(os.path.join(shots, "main_window_empty.png"))

    # Items arrive while the program runs; a kind switch reads the list.
    for folder, name in (("Dialogs", "Welcome.dlg"), ("Dialogs", "Show.dlg"),
                         ("Dialogs", "Mix.dlg"), ("Sequences", "Demo.squ")):
        shutil.copy(os.path.join(SAMPLES, folder, name), q.path(folder, name))

    q.press("Sequences")
    heading_is(q, "Stored sequences")
    check(listed(q, "Stored sequences") == ["Demo.squ"],
          "sequences listed: %r" % listed(q, "Stored sequences"))
    q.menu("Edit", "Panel")
    heading_is(q, "Stored panels")
    q.press("Calendar")
    heading_is(q, "Stored calendars")
    q.menu("Edit", "Dialogs")
    heading_is(q, "Stored dialogs")
    check(listed(q, "Stored dialogs") == ["Mix.dlg", "Show.dlg", "Welcome.dlg"],
          "dialogs listed: %r" % listed(q, "Stored dialogs"))
    q.press("Sequences")
    heading_is(q, "Stored sequences")

    # Copy Demo.squ under a new name.
    q.select(q.entry("Stored sequences", "Demo.squ"))
    q.press("Copy sequence")
    copy_window = q.window("Quorel", role=pyatspi.ROLE_DIALOG)
    q.type_text(q.find(pyatspi.ROLE_TEXT, "Copy as:", within=copy_window), "Weekend")
    q.screenshot(os.path.join(shots, "copy_name_window.png"), copy_window)
    q.press("OK", within=copy_window)
    wait_for(lambda: os.path.isfile(q.path("Sequences", "Weekend.squ")), "Weekend.squ on disk")
    with open(q.path("Sequences", "Demo.squ"), "rb") as a, \
            open(q.path("Sequences", "Weekend.squ"), "rb") as b:
        check(a.read() == b.read(), "the copy differs from Demo.squ")
    wait_for(lambda: listed(q, "Stored sequences") == ["Demo.squ", "Weekend.squ"],
             "the copy in the list")
    # A double-click opens the item in the editor; the status bar counts it.
    q.double_click(q.entry("Stored sequences", "Demo.squ"))
    wait_for(lambda: q.status_text() == "3 items", "3 items in the status bar")
    q.screenshot(os.path.join(shots, "main_window.png"))

    # Welcome.dlg is named by both sequences: it is listed, not deleted.
    q.menu("Edit", "Dialogs")
    q.select(q.entry("Stored dialogs", "Welcome.dlg"))
    q.press("Delete dialog")
    q.answer("Yes", text="Are you sure")
    files_window = q.window("Files in use")
    for user in ("Demo.squ", "Weekend.squ"):
        q.find(pyatspi.ROLE_LIST_ITEM, user, within=files_window)
    q.screenshot(os.path.join(shots, "detected_files_window.png"), files_window)
    q.press("Close", within=files_window)
    check(os.path.isfile(q.path("Dialogs", "Welcome.dlg")), "a dialog in use was deleted")

    # The copy is named by nothing: it goes, after Yes.
    q.press("Sequences")
    q.select(q.entry("Stored sequences", "Weekend.squ"))
    q.press("Delete sequence")
    q.answer("Yes", text="Are you sure")
    wait_for(lambda: not os.path.exists(q.path("Sequences", "Weekend.squ")),
             "Weekend.squ deleted")
    wait_for(lambda: listed(q, "Stored sequences") == ["Demo.squ"], "the list without the copy")

    # About shows the version of the settings.
    q.menu("?", "About...")
    about = q.window("About Quorel")
    q.find(pyatspi.ROLE_LABEL, "Version 1.0.0", within=about)
    q.screenshot(os.path.join(shots, "about_window.png"), about)
    q.press("Close", within=about)

    # Exit asks; No keeps the program, Yes ends it.
    q.menu("Exit", "Exit")
    q.answer("No", text="Do you really want to exit?")
    check(q.running(), "the program ended after No")
    q.menu("Exit", "Exit")
    q.answer("Yes", text="Do you really want to exit?")
    status = q.wait_exit()
    check(status == 0, "exit status %s" % status)


run(test)
