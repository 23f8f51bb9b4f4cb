"""Sending to the sign end to end: the real program, driven through the
accessibility interface, sends a dialog, a sequence, a panel and a calendar
from the editor's Connection button, and a firmware file from the
maintenance command, to quorel-signsim serving a pseudo-terminal as COM5.
The simulated flash must hold exactly what quorel-cli link builds from the
same files (and what the image copy "Vexil.log" holds), and the firmware's
blocks. One send runs at the delivered line speed, so that a screenshot
catches the window mid-transfer; screenshots go to $QUOREL_E2E_SHOTS (a
temporary folder when unset)."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402
from quorel_atspi import DATA_DIR, Quorel, check, run, wait_for  # noqa: E402

SHOTS = os.environ.get("QUOREL_E2E_SHOTS") or tempfile.mkdtemp(prefix="quorel-sending-shots-")
BUILD = os.path.dirname(os.path.abspath(os.environ.get("QUOREL_BINARY", "quorel")))
SIGNSIM = os.path.join(BUILD, "tools", "signsim", "quorel-signsim")
CLI = os.path.join(BUILD, "quorel-cli")
SAMPLES = os.path.join(DATA_DIR, "samples")

COM = 5
IMAGE_SECTOR = 0x30000
IMAGE_BYTES = 32768
CONFIGURATION_SECTOR = 0x1000
BLOCK = 4096
SEND_TIMEOUT = 180.0
# A Debug build on a busy machine can take longer than the helper's default
# to reach the accessibility bus.
START_TIMEOUT = 90.0


class Program(Quorel):
    def __enter__(self):
        return self.start(timeout=START_TIMEOUT)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class Sign:
    """quorel-signsim on a new pseudo-terminal named COM5 in `folder`."""

    def __init__(self, folder, paced=False):
        self.flash_file = os.path.join(folder, "flash.bin")
        command = [SIGNSIM, "serve", "--flash", self.flash_file, "--root", folder,
                   "--com", "COM%d" % COM]
        if paced:
            command += ["--baud", "38400"]
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE)
        self.device = self.process.stdout.readline().decode().strip()
        check(self.device.startswith("/dev/"), "the simulator serves a terminal")

    def flash(self, address, count):
        data = read(self.flash_file) if os.path.exists(self.flash_file) else b""
        if len(data) < address + count:
            return b"\xff" * count
        return data[address:address + count]

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def use_port(q):
    """The delivered settings with the serial port set to COM5 (stored as 4)."""
    path = q.path("Config.ini")
    lines = read(path).split(b"\r\n")
    lines = [b"PuertoSerie=%d" % (COM - 1) if l.startswith(b"PuertoSerie=") else l for l in lines]
    with open(path, "wb") as out:
        out.write(b"\r\n".join(lines))


def samples(q):
    for folder in ("Dialogs", "Sequences", "Panels", "Calendars"):
        for name in os.listdir(os.path.join(SAMPLES, folder)):
            os.makedirs(q.path(folder), exist_ok=True)
            shutil.copy(os.path.join(SAMPLES, folder, name), q.path(folder, name))


def linked(q, kind, name):
    """The device image quorel-cli links from the same files."""
    out = os.path.join(tempfile.mkdtemp(prefix="quorel-link-"), "image.bin")
    result = subprocess.run([CLI, "link", "--kind", kind, name, "-o", out, "--root", q.folder],
                            capture_output=True)
    check(result.returncode == 0, "quorel-cli link %s: %s" % (name, result.stderr))
    return read(out)


def connection_window(q):
    return q.window("Connection")


def send_button(q, window):
    """The start button once the run is over (named "Send" and enabled again)."""
    def find():
        for node in q.find_all(pyatspi.ROLE_PUSH_BUTTON, "Send", within=window):
            if node.getState().contains(pyatspi.STATE_ENABLED):
                return node
        return None
    return find


def start_sending(q, window):
    """Presses Send and waits until the run is under way: the button turns
    into Cancel (every transfer first spends over a second resetting the
    sign, so this state cannot pass unseen)."""
    q.act(wait_for(send_button(q, window), "the Send button"))
    wait_for(lambda: q.exists(pyatspi.ROLE_PUSH_BUTTON, "Cancel", within=window),
             "the transfer to start")


def progress(q, window):
    bar = q.find(pyatspi.ROLE_PROGRESS_BAR, within=window)
    return bar.queryValue().currentValue


def send_open_item(q, sign, side_button, file_name, kind, shot=None):
    """Opens a stored item in the editor, sends it from the Connection
    button and checks the flash against the linker's image."""
    q.press(side_button)
    q.double_click(q.find(pyatspi.ROLE_LIST_ITEM, file_name, exact=False))
    connection = wait_for(lambda: next((b for b in q.find_all(pyatspi.ROLE_PUSH_BUTTON,
                                                             "Connection")
                                        if b.getState().contains(pyatspi.STATE_ENABLED)), None),
                          "the Connection button enabled for %s" % file_name)
    q.act(connection)
    window = connection_window(q)
    expected = linked(q, kind, file_name)
    size_text = "Device image: %d of 32768 bytes" % len(expected)
    check(q.exists(pyatspi.ROLE_LABEL, size_text, within=window),
          "the window shows what will go: %s" % size_text)
    start_sending(q, window)
    if shot:
        wait_for(lambda: progress(q, window) >= 10, "the transfer under way", SEND_TIMEOUT)
        q.screenshot(os.path.join(SHOTS, shot))
    wait_for(send_button(q, window), "the end of sending %s" % file_name, SEND_TIMEOUT)
    check(progress(q, window) == 100, "the bar full after %s" % file_name)
    q.press("Close", within=window)
    wait_for(lambda: window not in q.windows(), "the connection window to close")

    copy = read(q.path("Vexil.log"))
    check(copy == expected, "Vexil.log holds the linked image of %s" % file_name)
    flash = sign.flash(IMAGE_SECTOR, IMAGE_BYTES)
    check(flash == expected + b"\x00" * (IMAGE_BYTES - len(expected)),
          "sector 13 holds the image of %s and zeros after it" % file_name)
    block = sign.flash(CONFIGURATION_SECTOR, BLOCK)
    check(block[0:2] == b"\x01\x00", "the configuration block went after %s" % file_name)


def hex_record(address, data):
    body = bytes([len(data), address >> 8, address & 0xFF, 0]) + data
    checksum = (-sum(body)) & 0xFF
    return ":" + body.hex().upper() + "%02X\r\n" % checksum


def firmware_file(path):
    """Data in blocks 0 and 2 only, so that block 1 stays untouched."""
    first = bytes((i * 5 + 1) & 0xFF for i in range(64))
    third = bytes((i * 3 + 7) & 0xFF for i in range(32))
    text = "".join(hex_record(a, first[a:a + 16]) for a in range(0, 64, 16))
    text += "".join(hex_record(0x2000 + a, third[a:a + 16]) for a in range(0, 32, 16))
    text += ":00000001FF\r\n"
    with open(path, "w") as out:
        out.write(text)
    return first, third


def send_firmware(q, sign):
    path = q.path("sign.hex")
    first, third = firmware_file(path)
    before_block1 = sign.flash(BLOCK, BLOCK)
    q.menu("Tools", "Maintenance")
    password = q.find(pyatspi.ROLE_PASSWORD_TEXT)
    q.type_text(password, "Quorel2138")
    q.press("OK", within=q.window(role=pyatspi.ROLE_DIALOG, name=None))
    chooser = q.window("Maintenance")
    q.key("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "20", path], check=True)
    q.key("Return")
    wait_for(lambda: chooser not in q.windows(), "the file box to close")
    window = connection_window(q)
    check(q.exists(pyatspi.ROLE_LABEL, "File name: sign.hex", within=window),
          "firmware mode names the file")
    check(q.exists(pyatspi.ROLE_LABEL, "Size: %d Bytes" % os.path.getsize(path), within=window),
          "firmware mode shows the size")
    q.screenshot(os.path.join(SHOTS, "connection-firmware.png"))
    start_sending(q, window)
    wait_for(send_button(q, window), "the end of the firmware", SEND_TIMEOUT)
    q.press("Close", within=window)
    wait_for(lambda: window not in q.windows(), "the connection window to close")
    check(sign.flash(0, BLOCK) == first + b"\xff" * (BLOCK - len(first)), "block 0 written")
    check(sign.flash(2 * BLOCK, BLOCK) == third + b"\xff" * (BLOCK - len(third)),
          "block 2 written")
    check(sign.flash(BLOCK, BLOCK) == before_block1, "block 1 untouched")


def test():
    check(os.path.exists(SIGNSIM), "quorel-signsim is built next to quorel")
    check(os.path.exists(CLI), "quorel-cli is built next to quorel")
    q = Program(setup="delivered")
    use_port(q)
    samples(q)
    with q:
        sign = Sign(q.folder)
        try:
            send_open_item(q, sign, "Dialogs", "Welcome.dlg", "dialog")
            send_open_item(q, sign, "Sequences", "Demo.squ", "sequence")
            send_open_item(q, sign, "Panel", "Day.pnl", "panel")
            send_firmware(q, sign)
        finally:
            sign.stop()
        # At the delivered line speed, so the window can be seen mid-transfer.
        sign = Sign(q.folder, paced=True)
        try:
            send_open_item(q, sign, "Calendar", "Year.cld", "calendar",
                           shot="connection-sending.png")
        finally:
            sign.stop()
        q.menu("Exit", "Exit")
        q.answer("Yes", "Do you really want to exit?")
        check(q.wait_exit() == 0, "the program ended normally")
    print("screenshots in %s" % SHOTS)


if __name__ == "__main__":
    run(test)
