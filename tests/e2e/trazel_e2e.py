# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the real trazel program on a private X server.

Each test module gets one Xvfb (TrazelTestCase does it); each test starts the
program from a copy of the executable in a fresh program directory, with HOME
and the XDG directories in a fresh temporary folder, so nothing a test does
reaches the developer's files. Input goes through xdotool, pictures come from
ImageMagick's `import`, all parsing is done here.

Environment: TRAZEL_EXE (the built program, set by CTest), TRAZEL_E2E_OUT
(where the last screenshot of each test and the program's log are kept).

The X server has no window manager, as a bare session would, unless a test
class asks for one with `window_manager = True`: openbox then runs on the
module's Xvfb, with its stock configuration (Alt+F4 closes the focused
window), and `wmctrl` reaches it (`app.x.run(["wmctrl", "-i", "-c", id])`).
A test class may also give the screen's size in pixels, `screen_size =
(3840, 2160)`, and the desktop's scale as X desktops set it, `xft_dpi = 192`
(96 per unit of scale: the Xft.dpi resource, which Qt reads at start-up).

A story module is a test_*.py file here; CTest picks it up as e2e.<module>.
By hand, from this folder:

    TRAZEL_EXE=../../build/src/app/trazel python3 -B -m unittest -v test_demarrage

    class Histoire(TrazelTestCase):
        def test_quelque_chose(self):
            app = self.trazel(files={"trazel.prm": b"..."})   # started, full screen
            app.drag([(300, 200), (360, 230)])                # press, moves, release
            app.click(x, y); app.key("F12"); app.key("ctrl+z")
            shot = app.wait_for_screen(lambda im: im.pixel(300, 200) != (0, 0, 0))
            app.wait_for_file("~100.bmp"); app.read("trazel.prm"); app.files()
            shot = app.settle()      # all input handled and painted, then a screenshot

Nothing here waits a fixed time: a test waits for what it expects to see (a
file, a window, pixels), polled with a bound, or for the program to have
handled all its input (sync, which pings the window). To show that
something did not happen, sync and then look.

The text caret of the focused field blinks: compare regions of screenshots
(the picture above the tool panel, say), not whole screens.
"""

import ctypes
import os
import secrets
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

SCREEN_WIDTH = 1366
SCREEN_HEIGHT = 768
DEFAULT_TIMEOUT = 20.0


class HarnessError(RuntimeError):
    pass


# A ClientMessage WM_PROTOCOLS / WM_DELETE_WINDOW to the window named by argv[1].
_CLOSE_REQUEST = r"""
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

d = x.XOpenDisplay(None)
if not d:
    sys.exit("cannot open the display")
e = Event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
if not x.XSendEvent(d, e.xclient.window, 0, 0, ctypes.byref(e)):
    sys.exit("XSendEvent failed")
x.XFlush(d)
x.XCloseDisplay(d)
"""


def _require(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        raise HarnessError("missing tools: %s (scripts/setup.sh installs them)" % " ".join(missing))


class _Xlib:
    """The few Xlib calls the harness makes itself, through ctypes."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        pass

    Event._fields_ = [("type", ctypes.c_int), ("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

    def __init__(self):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x.XSetErrorHandler.argtypes = [self.ERROR_HANDLER]
        x.XSetErrorHandler.restype = ctypes.c_void_p
        self.x = x
        # A window that has gone (the program ended) must not end the tests:
        # Xlib's own handler exits the process on any error.
        self._ignore = self.ERROR_HANDLER(lambda display, error: 0)
        x.XSetErrorHandler(self._ignore)


_XLIB = None


def _xlib():
    global _XLIB
    if _XLIB is None:
        _XLIB = _Xlib()
    return _XLIB


class _Pinger:
    """A connection of the test's own to the X server, to ping the program's
    window (_NET_WM_PING). Qt answers a ping from its event loop, in turn with
    the input that came before it; the answer goes to the root window, where
    this connection listens."""

    def __init__(self, display, xauthority):
        self.lib = _xlib()
        x = self.lib.x
        saved = os.environ.get("XAUTHORITY")
        os.environ["XAUTHORITY"] = xauthority
        try:
            self.d = x.XOpenDisplay(display.encode())
        finally:
            if saved is None:
                del os.environ["XAUTHORITY"]
            else:
                os.environ["XAUTHORITY"] = saved
        if not self.d:
            raise HarnessError("cannot open display " + display)
        self.protocols = x.XInternAtom(self.d, b"WM_PROTOCOLS", 0)
        self.ping_atom = x.XInternAtom(self.d, b"_NET_WM_PING", 0)
        # Qt sends its answers with StructureNotify and SubstructureRedirect;
        # the first is the one a client other than a window manager may take.
        x.XSelectInput(self.d, x.XDefaultRootWindow(self.d), 1 << 17)
        self.token = 0

    def ping(self, window, timeout):
        """Sends one ping to the window and waits for its answer; False after timeout."""
        x = self.lib.x
        self.token += 1
        e = self.lib.Event()
        e.xclient.type = 33  # ClientMessage
        e.xclient.window = window
        e.xclient.message_type = self.protocols
        e.xclient.format = 32
        e.xclient.l[0] = self.ping_atom
        e.xclient.l[1] = self.token
        e.xclient.l[2] = window
        x.XSendEvent(self.d, window, 0, 0, ctypes.byref(e))
        x.XFlush(self.d)
        deadline = time.monotonic() + timeout
        while True:
            while x.XPending(self.d):
                answer = self.lib.Event()
                x.XNextEvent(self.d, ctypes.byref(answer))
                c = answer.xclient
                if (answer.type == 33 and c.message_type == self.protocols and c.l[0] == self.ping_atom
                        and c.l[1] == self.token):
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([x.XConnectionNumber(self.d)], [], [], min(left, 0.5))

    def close(self):
        if self.d:
            self.lib.x.XCloseDisplay(self.d)
            self.d = None


def _die_with_parent():
    """Run in the child before exec: if the test process is killed (a CTest
    timeout), the kernel ends the X server and the program too."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


def _kill_group(proc, timeout=5.0):
    """Ends a process started in its own session, with everything it started."""
    if proc is None or proc.poll() is not None:
        return proc.returncode if proc else None
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            break
        try:
            return proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            continue
    return proc.wait(timeout=timeout)


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, interval=0.1, message="condition"):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.1f s waiting for %s" % (timeout, message))
        time.sleep(interval)


class Image:
    """A screenshot: 8-bit RGB rows, top to bottom."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    @classmethod
    def from_ppm(cls, data):
        # P6 header: magic, width, height, maxval, each separated by whitespace
        # (comments are not written by ImageMagick).
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        pos += 1
        if fields[0] != b"P6":
            raise HarnessError("not a binary PPM")
        width, height, maxval = (int(f) for f in fields[1:])
        body = data[pos:]
        if maxval < 256:
            rgb = body[:width * height * 3]
        else:
            samples = struct.unpack(">%dH" % (width * height * 3), body[:width * height * 6])
            rgb = bytes((s * 255 + maxval // 2) // maxval for s in samples)
        if len(rgb) != width * height * 3:
            raise HarnessError("truncated PPM")
        return cls(width, height, rgb)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        base = y * self.width * 3
        return self.rgb[base + x0 * 3:base + x1 * 3]

    def count(self, colour, rect=None):
        """Pixels of exactly this colour inside rect = (left, top, right, bottom), right/bottom excluded."""
        left, top, right, bottom = rect or (0, 0, self.width, self.height)
        needle = bytes(colour)
        n = 0
        for y in range(top, bottom):
            row = self.row(y, left, right)
            n += sum(1 for i in range(0, len(row), 3) if row[i:i + 3] == needle)
        return n

    def is_uniform(self, colour, rect=None):
        left, top, right, bottom = rect or (0, 0, self.width, self.height)
        expected = bytes(colour) * (right - left)
        return all(self.row(y, left, right) == expected for y in range(top, bottom))

    def first_difference(self, colour, rect=None):
        """First pixel of rect whose colour differs, as (x, y, (r, g, b)), or None."""
        left, top, right, bottom = rect or (0, 0, self.width, self.height)
        needle = bytes(colour)
        for y in range(top, bottom):
            row = self.row(y, left, right)
            for i in range(0, len(row), 3):
                if row[i:i + 3] != needle:
                    return (left + i // 3, y, tuple(row[i:i + 3]))
        return None

    def differing_pixels(self, other, limit=None):
        """How many pixels differ from other (same size), counting stops past limit."""
        n = 0
        for y in range(self.height):
            a, b = self.row(y), other.row(y)
            if a == b:
                continue
            n += sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])
            if limit is not None and n > limit:
                break
        return n

    def save_png(self, path):
        raw = b"".join(b"\0" + self.row(y) for y in range(self.height))

        def chunk(kind, payload):
            return (struct.pack(">I", len(payload)) + kind + payload
                    + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                    + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))

    def __eq__(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)


class XServer:
    """A private Xvfb on a display number the server picks itself, with its own cookie."""

    def __init__(self, width=SCREEN_WIDTH, height=SCREEN_HEIGHT, timeout=DEFAULT_TIMEOUT, window_manager=False,
                 xft_dpi=None):
        _require("Xvfb", "xauth", "xdotool", "import")
        if window_manager:
            _require("openbox", "wmctrl")
        if xft_dpi:
            _require("xprop")
        self.width = width
        self.height = height
        self._dir = tempfile.mkdtemp(prefix="trazel-x-")
        self._proc = None
        self._wm = None
        self.window_manager = window_manager
        self._pinger = None
        try:
            self._start(timeout)
            if xft_dpi:
                # As a desktop's settings daemon does: the resources on the
                # root window, one "name:\tvalue" line each.
                self.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                          "Xft.dpi:\t%d\n" % xft_dpi], timeout=timeout)
            if window_manager:
                self._start_window_manager(timeout)
        except BaseException:
            self.stop()
            raise

    def _start(self, timeout):
        cookie = secrets.token_hex(16)
        server_auth = os.path.join(self._dir, "server.auth")
        self.xauthority = os.path.join(self._dir, "client.auth")
        # The server accepts every cookie of its file, whatever display it names.
        subprocess.run(["xauth", "-q", "-f", server_auth, "add", ":0", "MIT-MAGIC-COOKIE-1", cookie],
                       check=True, timeout=timeout, capture_output=True)
        read_end, write_end = os.pipe()
        try:
            # -noreset: the last client leaving must not reset the server between tests.
            with open(os.path.join(self._dir, "xvfb.log"), "wb") as log:
                self._proc = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                     "%dx%dx24" % (self.width, self.height), "-noreset", "-nolisten", "tcp",
                     "-auth", server_auth],
                    pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                    stdout=subprocess.DEVNULL, stderr=log, start_new_session=True,
                    preexec_fn=_die_with_parent)
        finally:
            os.close(write_end)
        try:
            number = self._read_display_number(read_end, timeout)
        finally:
            os.close(read_end)
        self.display = ":" + number
        subprocess.run(["xauth", "-q", "-f", self.xauthority, "add", self.display,
                        "MIT-MAGIC-COOKIE-1", cookie], check=True, timeout=timeout, capture_output=True)
        wait_until(lambda: self.run(["xdotool", "getmouselocation"], check=False).returncode == 0,
                   timeout, message="the X server to accept clients")

    def _start_window_manager(self, timeout):
        """openbox on this display, its files kept in the server's folder;
        ready once wmctrl finds it."""
        home = os.path.join(self._dir, "wm")
        os.makedirs(home)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DBUS_SESSION"))}
        env.update(self.env)
        env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_CACHE_HOME": os.path.join(home, ".cache")})
        with open(os.path.join(self._dir, "openbox.log"), "wb") as log:
            self._wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdin=subprocess.DEVNULL,
                                        stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
                                        preexec_fn=_die_with_parent)

        def ready():
            if self._wm.poll() is not None:
                raise HarnessError("openbox exited with %s" % self._wm.returncode)
            return self.run(["wmctrl", "-m"], check=False).returncode == 0

        wait_until(ready, timeout, message="the window manager")

    def _read_display_number(self, fd, timeout):
        data = b""
        deadline = time.monotonic() + timeout
        os.set_blocking(fd, False)
        while not data.endswith(b"\n"):
            if self._proc.poll() is not None:
                raise HarnessError("Xvfb exited: " + self.server_log())
            if time.monotonic() > deadline:
                raise HarnessError("Xvfb gave no display number")
            try:
                chunk = os.read(fd, 64)
            except BlockingIOError:
                time.sleep(0.05)
                continue
            if not chunk:
                raise HarnessError("Xvfb closed its display pipe: " + self.server_log())
            data += chunk
        return data.strip().decode()

    def server_log(self):
        try:
            with open(os.path.join(self._dir, "xvfb.log"), errors="replace") as f:
                return f.read()[-2000:]
        except OSError:
            return ""

    @property
    def env(self):
        return {"DISPLAY": self.display, "XAUTHORITY": self.xauthority}

    def run(self, args, check=True, timeout=DEFAULT_TIMEOUT, capture=True):
        env = dict(os.environ)
        env.update(self.env)
        result = subprocess.run(args, env=env, stdin=subprocess.DEVNULL, timeout=timeout,
                                capture_output=capture)
        if check and result.returncode != 0:
            raise HarnessError("%s failed (%d): %s" % (" ".join(args), result.returncode,
                                                       result.stderr.decode(errors="replace")))
        return result

    def screenshot(self):
        data = self.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"]).stdout
        return Image.from_ppm(data)

    def ping(self, window, timeout=DEFAULT_TIMEOUT):
        """Pings the window (see _Pinger); False when no answer came in time."""
        if self._pinger is None:
            self._pinger = _Pinger(self.display, self.xauthority)
        return self._pinger.ping(int(window), timeout)

    def stop(self):
        if self._pinger is not None:
            self._pinger.close()
            self._pinger = None
        _kill_group(self._wm)
        self._wm = None
        _kill_group(self._proc)
        self._proc = None
        shutil.rmtree(self._dir, ignore_errors=True)


class Trazel:
    """One run of the program in a fresh program directory.

    files: {name: bytes} written into the program directory before the start
    (for example {"trazel.prm": b"..."}).
    installed: the program directory is read-only for the program, as for an
    installed program (run as user nobody when the tests run as root, since
    root writes anywhere).
    program_dir: run the program already in that directory (an installation)
    instead of a copy of TRAZEL_EXE in a fresh one.
    unprivileged: run as an ordinary user, for whom file permissions hold (user
    nobody when the tests run as root); everything under the run's temporary
    folder, the program directory included, is handed over to that user at the
    start, modes kept, so that a test can protect a file with chmod.
    language: {variable: value} of the language variables (LANG, LANGUAGE,
    LC_ALL, LC_MESSAGES) the program gets, none of the caller's; LC_ALL=C.UTF-8
    when not given.
    """

    NOBODY = 65534

    def __init__(self, xserver, executable=None, files=None, installed=False, program_dir=None,
                 unprivileged=False, language=None):
        self.x = xserver
        self.language = language
        self.root = tempfile.mkdtemp(prefix="trazel-e2e-")
        self.home = os.path.join(self.root, "home")
        os.makedirs(self.home)
        if program_dir:
            self.program_dir = program_dir
            self.executable = os.path.join(program_dir, "trazel")
        else:
            executable = executable or os.environ.get("TRAZEL_EXE")
            if not executable or not os.path.isfile(executable):
                raise HarnessError("TRAZEL_EXE does not name the built trazel program: %r" % executable)
            self.program_dir = os.path.join(self.root, "prog")
            os.makedirs(self.program_dir)
            self.executable = os.path.join(self.program_dir, "trazel")
            shutil.copy2(executable, self.executable)
        for name, data in (files or {}).items():
            with open(self.path(name), "wb") as f:
                f.write(data)
        self.proc = None
        self._log_path = os.path.join(self.root, "trazel.log")
        self.installed = installed
        self.unprivileged = unprivileged
        # Sound goes to a file instead of a device: quiet on a desktop, countable
        # in tests. A test may put another ALSA configuration here before start().
        self.asoundrc = ('pcm.!default { type file slave.pcm "null" file "%s" format "raw" truncate false }\n'
                         % os.path.join(self.home, "sound.raw"))
        self.data_dir = os.path.join(self.home, ".local", "share", "trazel")
        if installed:
            os.chmod(self.program_dir, 0o555)

    # --- process -----------------------------------------------------------

    def _environment(self):
        # The language is the test's: the C locale (the program's French)
        # unless it names the variables it wants.
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "QT_", "WAYLAND", "DBUS_SESSION", "LC_", "LANG"))}
        env.update(self.x.env)
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        if self._as_nobody():
            os.chmod(self.root, 0o755)
            xauthority = os.path.join(self.root, "xauthority")
            shutil.copyfile(self.x.xauthority, xauthority)
            os.chmod(xauthority, 0o644)
            env["XAUTHORITY"] = xauthority
            self._readable_suppressions(env)
            for d in (self.home, runtime):
                os.chown(d, self.NOBODY, self.NOBODY)
            if self.unprivileged:
                for top, dirs, names in os.walk(self.root):
                    for name in [top] + [os.path.join(top, n) for n in dirs + names]:
                        os.lchown(name, self.NOBODY, self.NOBODY)
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": runtime,
            "QT_QPA_PLATFORM": "xcb",
        })
        env.update(self.language if self.language is not None else {"LC_ALL": "C.UTF-8"})
        with open(os.path.join(self.home, ".asoundrc"), "w") as f:
            f.write(self.asoundrc)
        return env

    def _readable_suppressions(self, env):
        """The sanitizers' suppression files, copied where the other user can
        read them: a checkout under a private folder (root's home, mktemp -d)
        is out of its reach, and the sanitizer then stops the program."""
        for variable in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            options = env.get(variable)
            if not options:
                continue
            parts = []
            for option in options.split(":"):
                name, _, value = option.partition("=")
                if name == "suppressions" and value:
                    copy = os.path.join(self.root, variable.lower() + ".supp")
                    shutil.copyfile(value, copy)
                    os.chmod(copy, 0o644)
                    option = "suppressions=" + copy
                parts.append(option)
            env[variable] = ":".join(parts)

    def _as_nobody(self):
        return (self.installed or self.unprivileged) and os.geteuid() == 0

    def _command(self):
        if self._as_nobody():
            return ["setpriv", "--reuid=%d" % self.NOBODY, "--regid=%d" % self.NOBODY,
                    "--clear-groups", "--", self.executable]
        return [self.executable]

    def start(self, timeout=DEFAULT_TIMEOUT):
        """Starts the program and waits until its full-screen window is shown,
        has handled its start-up and is painted."""
        if self.running:
            raise HarnessError("already running")
        with open(self._log_path, "ab") as log:
            self.proc = subprocess.Popen(self._command(), cwd=self.root, env=self._environment(),
                                         stdin=subprocess.DEVNULL, stdout=log,
                                         stderr=subprocess.STDOUT, start_new_session=True,
                                         preexec_fn=_die_with_parent)
        try:
            self.window = wait_until(self._visible_window, timeout, interval=0.1,
                                     message="the trazel window")
            self.sync(timeout)
        except BaseException:
            self.stop()
            raise
        return self

    def _visible_window(self):
        if self.proc.poll() is not None:
            raise HarnessError("trazel exited with %s:\n%s" % (self.proc.returncode, self.log()))
        out = self.x.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid),
                          "--name", "^Trazel$"], check=False).stdout.split()
        return out[0].decode() if out else None

    def windows(self):
        """The program's visible windows, main window and boxes alike, as dicts with
        id, name, x, y, width, height."""
        found = []
        if self.x.window_manager:
            # xdotool's search by pid misses windows that a window manager has
            # reparented: ask the manager for its clients instead.
            rows = self.x.run(["wmctrl", "-l", "-p"], check=False).stdout.decode().splitlines()
            ids = [str(int(r.split()[0], 16)).encode() for r in rows if r.split()[2:3] == [str(self.proc.pid)]]
        else:
            ids = self.x.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                             check=False).stdout.split()
        for wid in ids:
            shell = self.x.run(["xdotool", "getwindowgeometry", "--shell", wid], check=False)
            name = self.x.run(["xdotool", "getwindowname", wid], check=False)
            if shell.returncode or name.returncode:
                continue  # closed meanwhile
            fields = dict(line.split("=", 1) for line in shell.stdout.decode().split())
            found.append({"id": wid.decode(), "name": name.stdout.decode().rstrip("\n"),
                          "x": int(fields["X"]), "y": int(fields["Y"]),
                          "width": int(fields["WIDTH"]), "height": int(fields["HEIGHT"])})
        return found

    def boxes(self):
        """Visible windows smaller than the screen: message boxes and dialogs."""
        return [w for w in self.windows() if (w["width"], w["height"]) != (self.x.width, self.x.height)]

    def focused_window(self):
        """The window that holds the keyboard, as an id like those of windows()."""
        out = self.x.run(["xdotool", "getwindowfocus"], check=False).stdout.split()
        return out[0].decode() if out else None

    def wait_for_box(self, message="the box", besides=(), timeout=DEFAULT_TIMEOUT):
        """Waits until a box, other than those whose ids are in `besides`, is
        shown and holds the keyboard, and returns the boxes shown. A box is
        visible a moment before the program gives it the keyboard: a key
        sent in between reaches the window under it."""
        def ready():
            focus = self.focused_window()
            boxes = self.boxes()
            if any(b["id"] == focus and b["id"] not in besides for b in boxes):
                return boxes
            return None
        return wait_until(ready, timeout=timeout, message=message + " holding the keyboard")

    @property
    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def stop(self, timeout=5.0):
        """Ends the program (SIGTERM, then SIGKILL) and returns its exit status."""
        return _kill_group(self.proc, timeout)

    def kill(self):
        """Ends the program at once, as a crash or power cut would."""
        if self.running:
            os.killpg(self.proc.pid, signal.SIGKILL)
        return self.proc.wait(timeout=DEFAULT_TIMEOUT)

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        return self.proc.wait(timeout=timeout)

    def log(self):
        try:
            with open(self._log_path, errors="replace") as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    def close(self):
        self.stop()
        os.chmod(self.program_dir, 0o755)
        shutil.rmtree(self.root, ignore_errors=True)

    # --- input -------------------------------------------------------------

    def xdotool(self, *args):
        self.x.run(["xdotool"] + [str(a) for a in args])

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdotool("click", button)

    def drag(self, points, button=1):
        """Presses at the first point, moves through the others, releases at
        the last; each move is handled before the next is sent, so that none
        is merged into the next one."""
        points = list(points)
        self.move(*points[0])
        self.xdotool("mousedown", button)
        try:
            for x, y in points[1:]:
                self.sync()
                self.move(x, y)
            self.sync()
        finally:
            self.xdotool("mouseup", button)

    def key(self, *names):
        """X keysym names: "F12", "Escape", "space", "ctrl+z", "eacute"..."""
        self.xdotool("key", "--clearmodifiers", *names)

    def type(self, text):
        self.xdotool("type", "--delay", 20, text)

    def pointer(self):
        """Where the pointer is, in the screen's pixels, as (x, y)."""
        out = self.x.run(["xdotool", "getmouselocation", "--shell"]).stdout.decode()
        fields = dict(line.split("=", 1) for line in out.split())
        return int(fields["X"]), int(fields["Y"])

    def request_close(self, window):
        """Asks the window to close as a window manager does (WM_DELETE_WINDOW),
        which xdotool cannot send; through Xlib in a child process, so that
        this X server's display and cookie are the ones used."""
        self.x.run([sys.executable, "-c", _CLOSE_REQUEST, str(window)])

    # --- screen ------------------------------------------------------------

    def screenshot(self):
        return self.x.screenshot()

    def sync(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the program has handled every input sent to it so far
        and shown the result: its window answers two pings in a row. The
        first answer comes once the input before it has been taken in; the
        second ping is sent only then, and the window answers it after
        painting what that input changed. A modal box or dialog answers too
        (its event loop runs the window's events)."""
        for _ in range(2):
            if not self.x.ping(self.window, timeout):
                if not self.running:
                    raise HarnessError("trazel exited with %s:\n%s" % (self.proc.returncode, self.log()))
                raise AssertionError("the program did not answer within %.1f s" % timeout)

    def settle(self, timeout=DEFAULT_TIMEOUT):
        """sync(), then a screenshot of what the program shows."""
        self.sync(timeout)
        return self.screenshot()

    def wait_for_screen(self, predicate, timeout=DEFAULT_TIMEOUT, message="the screen"):
        """Takes screenshots until predicate(image) holds; returns that image."""
        found = []

        def check():
            image = self.screenshot()
            found[:] = [image]
            return predicate(image)

        wait_until(check, timeout, interval=0.05, message=message)
        return found[0]

    # --- files -------------------------------------------------------------

    def path(self, name):
        return os.path.join(self.program_dir, name)

    def files(self):
        """Names in the program directory, the executable left out."""
        return sorted(n for n in os.listdir(self.program_dir) if n != "trazel")

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def sound_files(self):
        """The raw S32_LE mono files of the tones played so far, one per tone, in order."""
        return sorted(os.path.join(self.home, n) for n in os.listdir(self.home) if n.startswith("sound.raw"))

    def wait_for_file(self, name, timeout=DEFAULT_TIMEOUT):
        """Waits until the file (in the program directory unless the path is
        absolute) exists, then until the program has finished what it was
        doing (sync). The program gives a file its name only once it is
        whole."""
        path = self.path(name)
        wait_until(lambda: os.path.exists(path), timeout, interval=0.1, message="file " + name)
        self.sync(timeout)
        return path


class TrazelTestCase(unittest.TestCase):
    """One X server for the test class; self.trazel(...) gives a started program,
    stopped and removed after the test, its last screen kept in TRAZEL_E2E_OUT."""

    # True: the class's stories run under a window manager (see the module's docstring).
    window_manager = False
    # The screen, in pixels, and the desktop's scale as its Xft.dpi (None: not set).
    screen_size = (SCREEN_WIDTH, SCREEN_HEIGHT)
    xft_dpi = None

    @classmethod
    def setUpClass(cls):
        cls.x = XServer(width=cls.screen_size[0], height=cls.screen_size[1], window_manager=cls.window_manager,
                        xft_dpi=cls.xft_dpi)
        cls.addClassCleanup(cls.x.stop)

    def trazel(self, files=None, start=True, installed=False, program_dir=None, unprivileged=False, language=None):
        app = Trazel(self.x, files=files, installed=installed, program_dir=program_dir, unprivileged=unprivileged,
                     language=language)
        self.addCleanup(app.close)
        self.addCleanup(self._keep_traces, app)
        if start:
            app.start()
        return app

    def _keep_traces(self, app):
        out = os.environ.get("TRAZEL_E2E_OUT")
        if not out:
            return
        os.makedirs(out, exist_ok=True)
        base = os.path.join(out, self.id().split(".", 1)[-1])
        with open(base + ".log", "w") as f:
            f.write(app.log())
        try:
            if app.running:
                self.x.screenshot().save_png(base + ".png")
        except (HarnessError, subprocess.SubprocessError):
            pass


def parse_bmp_header(data):
    """(width, height, bits per pixel) of a BMP, checking that its size is whole."""
    if len(data) < 54 or data[:2] != b"BM":
        raise AssertionError("not a BMP")
    file_size, = struct.unpack_from("<I", data, 2)
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bpp, = struct.unpack_from("<H", data, 28)
    row = ((abs(width) * bpp + 31) // 32) * 4
    if file_size != len(data) or offset + row * abs(height) > len(data):
        raise AssertionError("truncated BMP: header says %d bytes, file has %d" % (file_size, len(data)))
    return abs(width), abs(height), bpp


def bmp_rgb(data):
    """(width, height, rows of RGB bytes top to bottom) of a 24- or 32-bit BI_RGB BMP."""
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bpp, = struct.unpack_from("<H", data, 28)
    compression, = struct.unpack_from("<I", data, 30)
    if bpp not in (24, 32) or compression not in (0, 3):
        raise AssertionError("unexpected BMP: %d bits, compression %d" % (bpp, compression))
    step = bpp // 8
    stride = ((width * bpp + 31) // 32) * 4
    rows = []
    for y in range(abs(height)):
        source = abs(height) - 1 - y if height > 0 else y
        line = data[offset + source * stride:offset + source * stride + width * step]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::step], line[1::step], line[0::step]
        rows.append(bytes(rgb))
    return width, abs(height), rows


def prm(*lines):
    """A parameter file: the given lines, then empty ones up to 20, each ended by CR LF."""
    lines = list(lines) + [b""] * (20 - len(lines))
    return b"".join(line + b"\r\n" for line in lines)
