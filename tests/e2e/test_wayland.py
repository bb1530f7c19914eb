# SPDX-License-Identifier: GPL-3.0-or-later
"""Under a Wayland session: weston runs nested in the module's Xvfb (its X11
backend turns that server's pointer and keys into Wayland input), with
XWayland. Where XWayland is there, trazel runs on it, on purpose (Wayland lets
no program place the pointer): its window is an X window of XWayland, full
screen. Without XWayland (no DISPLAY), it runs on Wayland itself, full screen
too. Either way a stroke drawn with the mouse reaches the history file, and
Escape then Return quits with status 0. QT_QPA_PLATFORM is not set: the
program chooses."""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

from trazel_e2e import (SCREEN_HEIGHT, SCREEN_WIDTH, TrazelTestCase, _die_with_parent, _kill_group,
                        wait_until)

MENU = (255, 128, 64)
BLACK = (0, 0, 0)
# The background of Qt's boxes, nowhere in a picture of a few strokes.
BOX = (239, 239, 239)
PANEL_TOP = SCREEN_HEIGHT - 132
STROKE = [(400, 250), (440, 270), (480, 300), (520, 340)]


class Compositeur:
    """weston with XWayland, on the X server given; its Wayland socket in a
    runtime folder of its own, its XWayland display read from its log."""

    def __init__(self, x):
        missing = [t for t in ("weston", "Xwayland") if not shutil.which(t)]
        if missing:
            raise unittest.SkipTest("missing %s (scripts/setup.sh installs them)" % " ".join(missing))
        self.x = x
        self.dir = tempfile.mkdtemp(prefix="trazel-weston-")
        self.runtime = os.path.join(self.dir, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.socket = os.path.join(self.runtime, "wayland-trazel")
        self.log_path = os.path.join(self.dir, "weston.log")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "WAYLAND", "QT_"))}
        env.update(x.env)
        env["XDG_RUNTIME_DIR"] = self.runtime
        with open(self.log_path, "wb") as log:
            self.proc = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--no-config", "--idle-time=0",
                 "--width=%d" % x.width, "--height=%d" % x.height, "--xwayland",
                 "--socket=" + os.path.basename(self.socket)],
                env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                start_new_session=True, preexec_fn=_die_with_parent)
        try:
            self.xwayland = wait_until(self._xwayland_display, message="weston and its XWayland display")
        except BaseException:
            self.stop()
            raise

    def log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def _xwayland_display(self):
        if self.proc.poll() is not None:
            raise AssertionError("weston exited with %s:\n%s" % (self.proc.returncode, self.log()[-3000:]))
        found = re.search(r"xserver listening on display (:\d+)", self.log())
        return found.group(1) if found and os.path.exists(self.socket) else None

    def sync_pointer(self, rest):
        """The X11 backend moves weston's pointer by the host pointer's
        moves, stopping at the output's edges: from one corner to the other
        and back, both are at (0, 0), and from there at the same place.
        Weston draws its pointer into the picture: it then rests at `rest`."""
        for x, y in ((0, 0), (self.x.width - 1, self.x.height - 1), (0, 0), rest):
            self.x.run(["xdotool", "mousemove", str(x), str(y)])

    def stop(self):
        _kill_group(self.proc)
        shutil.rmtree(self.dir, ignore_errors=True)


def painted(path):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return False
    return len(data) > 54 and any(data[struct.unpack_from("<I", data, 10)[0]:])


class Wayland(TrazelTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.weston = Compositeur(cls.x)
        cls.addClassCleanup(cls.weston.stop)

    def start(self, xwayland):
        exe = os.environ.get("TRAZEL_EXE")
        if not exe:
            self.skipTest("TRAZEL_EXE is not set")
        self.weston.sync_pointer(rest=(SCREEN_WIDTH // 2, SCREEN_HEIGHT // 2))
        work = tempfile.mkdtemp(prefix="trazel-wayland-")
        self.addCleanup(shutil.rmtree, work, True)
        self.prog = os.path.join(work, "prog")
        os.makedirs(self.prog)
        shutil.copy2(exe, self.prog)
        home = os.path.join(work, "home")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("XDG_", "QT_", "WAYLAND", "DISPLAY", "XAUTHORITY", "DBUS_SESSION"))}
        env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                    "XDG_RUNTIME_DIR": self.weston.runtime,
                    "WAYLAND_DISPLAY": os.path.basename(self.weston.socket),
                    "ALSA_CONFIG_PATH": os.devnull, "LC_ALL": "C.UTF-8"})
        if xwayland:
            env["DISPLAY"] = self.weston.xwayland
        elif "ASAN_OPTIONS" in env:
            # Qt's Wayland libraries keep frame pointers out: without a full
            # unwind, the leak reports of what they keep until the end name
            # no library, and no suppression applies.
            env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
        self.log_path = os.path.join(work, "trazel.log")
        with open(self.log_path, "wb") as log:
            self.app = subprocess.Popen([os.path.join(self.prog, "trazel")], cwd=work, env=env,
                                        stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                        start_new_session=True, preexec_fn=_die_with_parent)
        self.addCleanup(_kill_group, self.app)
        # Full screen: the picture from the top of the output, the tool panel
        # across its bottom, weston's own panel hidden.
        return wait_until(self.full_screen, message="trazel full screen in weston")

    def full_screen(self):
        if self.app.poll() is not None:
            with open(self.log_path, errors="replace") as f:
                raise AssertionError("trazel exited with %s:\n%s" % (self.app.returncode, f.read()))
        shot = self.x.screenshot()
        bottom = SCREEN_HEIGHT - 3
        if all(shot.pixel(x, bottom) == MENU for x in (2, SCREEN_WIDTH // 2, SCREEN_WIDTH - 3)) \
                and shot.is_uniform(BLACK, (0, 0, SCREEN_WIDTH, 40)):
            return shot
        return None

    def x_windows(self):
        """The program's windows on XWayland, as (width, height)."""
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.app.pid)],
                             env=dict(os.environ, DISPLAY=self.weston.xwayland), capture_output=True,
                             text=True, timeout=20).stdout.split()
        sizes = []
        for window in out:
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                      env=dict(os.environ, DISPLAY=self.weston.xwayland),
                                      capture_output=True, text=True, timeout=20).stdout
            fields = dict(line.split("=", 1) for line in geometry.split())
            if fields:
                sizes.append((int(fields["WIDTH"]), int(fields["HEIGHT"])))
        return sizes

    def draw_then_quit(self):
        x0, y0 = STROKE[0]
        self.x.run(["xdotool", "mousemove", str(x0), str(y0), "mousedown", "1"])
        for x, y in STROKE[1:]:
            self.x.run(["xdotool", "mousemove", str(x), str(y)])
        self.x.run(["xdotool", "mouseup", "1"])
        wait_until(lambda: painted(os.path.join(self.prog, "~100.bmp")), message="the stroke's history file")
        self.x.run(["xdotool", "key", "Escape"])
        wait_until(lambda: self.x.screenshot().count(BOX, (0, 0, SCREEN_WIDTH, PANEL_TOP)) > 5000,
                   message="the quit question")
        self.x.run(["xdotool", "key", "Return"])
        status = self.app.wait(timeout=20)
        with open(self.log_path, errors="replace") as f:
            self.assertEqual(status, 0, f.read()[-4000:])
        self.assertTrue(os.path.exists(os.path.join(self.prog, "trazel.prm")))

    def test_sur_xwayland_expres(self):
        self.start(xwayland=True)
        self.assertIn((SCREEN_WIDTH, SCREEN_HEIGHT), self.x_windows())
        self.draw_then_quit()

    def test_sur_wayland_sans_xwayland(self):
        self.start(xwayland=False)
        self.assertEqual(self.x_windows(), [])
        self.draw_then_quit()


if __name__ == "__main__":
    unittest.main()
