"""The sequence, panel and calendar editors end to end: a sequence of three
stored dialogs is built by double-click and drop, saved, opened again and
played on the on-screen sign; a panel gets one entry in a band of the day and
one night entry through the schedule window; a calendar gets one entry per
mode through the calendar entry window. Each is saved and opened again from
the list of stored items. Screenshots go to $QUOREL_E2E_SHOTS (a temporary
folder when unset)."""

import calendar
import datetime
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402
from quorel_atspi import Failure, Quorel, centre, check, children, extents, run, wait_for, xdotool  # noqa: E402,E501

SHOTS = os.environ.get("QUOREL_E2E_SHOTS") or tempfile.mkdtemp(prefix="quorel-upper-shots-")
SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "samples")
DAY_ZERO = datetime.date(1899, 12, 30)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def sample_dialogs():
    folder = os.path.join(SAMPLES, "Dialogs")
    return {os.path.join("Dialogs", name): read(os.path.join(folder, name))
            for name in ("Welcome.dlg", "Show.dlg", "Mix.dlg")}


def shot(q, name):
    q.screenshot(os.path.join(SHOTS, name + ".png"))


def rows(q, list_name):
    """The texts of the right-hand list, one list of column texts a row."""
    tree = q.find(pyatspi.ROLE_TREE, list_name)
    cells = [c for c in children(tree) if c.getRole() != pyatspi.ROLE_TABLE_COLUMN_HEADER]
    try:
        columns = tree.queryTable().nColumns
    except NotImplementedError:
        columns = 1
    texts = [c.name for c in cells]
    return [texts[i:i + columns] for i in range(0, len(texts), columns)]


def stored(q, name):
    """A file of the left list of the editor page."""
    return q.find(pyatspi.ROLE_LIST_ITEM, name)


def switch_to(q, kind, title):
    """Shows the editor of `kind` and waits until its page is set up."""
    q.press(kind)
    q.find(pyatspi.ROLE_LABEL, title)
    time.sleep(0.5)  # the page reads its file list again as it is set up


def save_as(q, name, button):
    q.type_text(q.find(pyatspi.ROLE_TEXT, "Name:"), name)
    q.press(button)


def reopen(q, new_button, file_name, list_name, expected):
    """Empties the page with New, then opens `file_name` from the main
    window's list of stored items."""
    q.press(new_button)
    wait_for(lambda: rows(q, list_name) == [], "the emptied list after %s" % new_button)
    main_list = q.find(pyatspi.ROLE_LIST, "Stored", exact=False)
    q.double_click(q.find(pyatspi.ROLE_LIST_ITEM, file_name, within=main_list))
    wait_for(lambda: rows(q, list_name) == expected, "%s opened again" % file_name)


def build_sequence(q):
    switch_to(q, "Sequences", "Sequence editor")
    seq = "Dialogs in the sequence"
    q.double_click(stored(q, "Welcome.dlg"))
    q.double_click(stored(q, "Mix.dlg"))
    wait_for(lambda: rows(q, seq) == [["Welcome.dlg"], ["Mix.dlg"]], "two dialogs added")
    # Dropped on the second row: it goes in front of it.
    target = wait_for(lambda: next((c for c in children(q.find(pyatspi.ROLE_TREE, seq))
                                    if c.name == "Mix.dlg"), None), "the Mix.dlg row")
    q.drag(stored(q, "Show.dlg"), target)
    expected = [["Welcome.dlg"], ["Show.dlg"], ["Mix.dlg"]]
    wait_for(lambda: rows(q, seq) == expected, "Show.dlg dropped in front of Mix.dlg")
    shot(q, "sequence-page")

    save_as(q, "Day", "Save sequence")
    path = q.path("Sequences", "Day.squ")
    wait_for(lambda: os.path.exists(path) and read(path) == b"Welcome.dlg/Show.dlg/Mix.dlg/",
             "Day.squ written")
    reopen(q, "New sequence", "Day.squ", seq, expected)

    # Played from the first row: its dialog goes to the sign through Temp.dlg.
    play_file = q.path("Dialogs", "Temp.dlg")
    q.press("Play / pause")
    wait_for(lambda: os.path.exists(play_file), "Temp.dlg while the sequence plays")
    check(read(play_file) == read(q.path("Dialogs", "Welcome.dlg")),
          "the sequence plays its first dialog")
    time.sleep(1.5)
    shot(q, "sequence-playing")
    q.press("Stop")
    wait_for(lambda: not os.path.exists(play_file), "Temp.dlg removed at stop")


def schedule_window(q):
    return q.window("Sequence schedule")


def click_band_between(q, window, left_label, right_label):
    """Clicks the bar between the hours shown under two limits."""
    left = q.find(pyatspi.ROLE_LABEL, left_label, within=window)
    right = q.find(pyatspi.ROLE_LABEL, right_label, within=window)
    lx, ly, _, _ = extents(left)
    top = min(ly, extents(right)[1])
    x = (centre(left)[0] + centre(right)[0]) // 2
    xdotool("mousemove", x, top - 24, "click", 1)


def build_panel(q):
    switch_to(q, "Panel", "Panel editor")
    panel = "Sequences in the panel"
    q.double_click(stored(q, "Day.squ"))
    window = schedule_window(q)
    ok = q.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=window)
    check(not ok.getState().contains(pyatspi.STATE_ENABLED), "OK waits for a band")
    click_band_between(q, window, "13:30", "17:00")
    wait_for(lambda: ok.getState().contains(pyatspi.STATE_ENABLED), "OK once a band is chosen")
    shot(q, "schedule-window")
    q.press("OK", within=window)
    wait_for(lambda: rows(q, panel) == [["Day.squ", "13:30", "17:00"]], "the band entry")

    q.double_click(stored(q, "Day.squ"))
    window = schedule_window(q)
    q.click(q.find(pyatspi.ROLE_CHECK_BOX, "Night", within=window))
    q.press("OK", within=window)
    expected = [["Day.squ", "13:30", "17:00"], ["Day.squ", "(night)", "(night)"]]
    wait_for(lambda: rows(q, panel) == expected, "the night entry after the band entry")
    shot(q, "panel-page")

    save_as(q, "Shop", "Save panel")
    path = q.path("Panels", "Shop.pnl")
    wait_for(lambda: os.path.exists(path) and read(path) == b"Day.squ/810/1020/3/Day.squ/0/1440/128/",
             "Shop.pnl written")
    reopen(q, "New panel", "Shop.pnl", panel, expected)


def calendar_window(q):
    return q.window("Calendar")


def answer_calendar(q, mode_name, end_days_later=0):
    """Chooses a mode in the calendar entry window; for the mode with an end
    date, moves the end date on from the keyboard and leaves the box for the
    start date box, which has the end date checked against the start."""
    window = calendar_window(q)
    q.click(q.find(pyatspi.ROLE_RADIO_BUTTON, mode_name, within=window))
    ok = q.find(pyatspi.ROLE_PUSH_BUTTON, "OK", within=window)
    if end_days_later:
        check(not ok.getState().contains(pyatspi.STATE_ENABLED), "OK waits for the end date")
        end = q.find(name="End date", within=window, exact=True, role=pyatspi.ROLE_SPIN_BUTTON)
        q.click(end)
        x, y, width, height = extents(end)
        xdotool("mousemove", x + 8, y + height // 2, "click", 1)  # the day's digits
        q.key(*(["Up"] * end_days_later))
        q.click(q.find(pyatspi.ROLE_SPIN_BUTTON, "Start date", within=window))
        wait_for(lambda: ok.getState().contains(pyatspi.STATE_ENABLED), "OK after a later end date")
        shot(q, "calendar-window")
    q.press("OK", within=window)
    wait_for(lambda: window not in q.windows(), "the calendar window to close")


def build_calendar(q):
    switch_to(q, "Calendar", "Calendar editor")
    cal = "Panels in the calendar"
    today = datetime.date.today()
    modes = [("Only this day", 0), ("From this day on", 0), ("Every week on this weekday", 0),
             ("From this day to the end date", 5)]
    for count, (mode, later) in enumerate(modes, start=1):
        q.double_click(stored(q, "Shop.pnl"))
        answer_calendar(q, mode, later)
        wait_for(lambda: len(rows(q, cal)) == count, "calendar entry %d" % count)
    shown = rows(q, cal)
    weekday = calendar.day_name[today.weekday()]
    check([r[2] for r in shown[1:3]] == ["...", "Every " + weekday],
          "the end column of modes 1 and 3: %r" % shown)
    check(shown[0][1] == shown[0][2], "mode 0 ends on its start: %r" % shown[0])
    check(shown[3][2] != shown[3][1], "mode 2 shows its end date: %r" % shown[3])
    shot(q, "calendar-page")

    save_as(q, "Year", "Save calendar")
    path = q.path("Calendars", "Year.cld")
    wait_for(lambda: os.path.exists(path) and read(path).count(b"/") == 16, "Year.cld written")
    fields = read(path).decode("ascii").split("/")[:-1]
    entries = [fields[i:i + 4] for i in range(0, len(fields), 4)]
    start = (today - DAY_ZERO).days
    check(entries == [["Shop.pnl", str(start), str(start), "0"],
                      ["Shop.pnl", str(start), "0", "1"],
                      ["Shop.pnl", str(start), "0", "3"],
                      ["Shop.pnl", str(start), str(start + 6), "2"]],
          "the calendar file: %r" % entries)
    reopen(q, "New calendar", "Year.cld", cal, shown)


def test():
    with Quorel(setup="delivered", files=sample_dialogs()) as q:
        try:
            build_sequence(q)
            build_panel(q)
            build_calendar(q)
        except Failure:
            shot(q, "failure")
            raise
        q.menu("Exit", "Exit")
        q.answer("Yes", "Do you really want to exit?")
        check(q.wait_exit() == 0, "the program ended normally")
    print("screenshots in %s" % SHOTS)


if __name__ == "__main__":
    run(test)
