# SPDX-License-Identifier: GPL-3.0-or-later
"""The M key plays a random melody while the window goes on drawing."""

import os
import select
import threading
import time
from fractions import Fraction

from trazel_e2e import TrazelTestCase, wait_until

PICTURE = (0, 0, 1366, 600)


def samples(ms):
    """Samples of a tone: ms x 44.1, nearest, halves to even; 45 ms lands a
    hair above its half in the program's extended arithmetic."""
    if ms == 45:
        return 1985
    return round(Fraction(ms * 441, 10))


SIZES = {4 * samples(ms) for ms in range(20, 100)}
SHORTEST = min(SIZES)


class PipeReader(threading.Thread):
    """Takes in whatever comes out of a named pipe, as a device would play it.
    Opening the pipe lets go of a program waiting to write into it."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
        self.total = 0
        self.done = threading.Event()
        self.start()

    def run(self):
        while not self.done.is_set():
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            try:
                data = os.read(self.fd, 65536) if ready else b""
            except BlockingIOError:
                data = b""
            if data:
                self.total += len(data)
            else:
                time.sleep(0.01)  # no writer: the pipe reads as ended

    def close(self):
        self.done.set()
        self.join()
        os.close(self.fd)


class Son(TrazelTestCase):

    def draws(self, app):
        app.drag([(200, 150), (260, 190), (320, 150)])
        app.wait_for_screen(lambda im: not im.is_uniform((0, 0, 0), PICTURE), message="the stroke")

    def held_device(self):
        """A program whose sound device holds the first tone until the test
        reads it: the tones go to a named pipe, which the device opens for
        each tone and whose opening waits for a reader."""
        app = self.trazel(start=False)
        pipe = os.path.join(app.home, "son.fifo")
        os.mkfifo(pipe)
        app.asoundrc = ('pcm.!default { type file slave.pcm "null" file "%s" format "raw" truncate true }\n'
                        % pipe)
        app.start()
        return app, pipe

    def test_melodie(self):
        app = self.trazel()
        app.key("m")
        self.draws(app)
        # The tones go on after the key has been handled: wait for those of
        # the shortest melody.
        files = wait_until(lambda: self.whole_tones(app.sound_files()), message="ten tones")
        self.assertLessEqual(len(files), 39)
        for name in files:
            with open(name, "rb") as f:
                data = f.read()
            self.assertIn(len(data), SIZES, name)
            self.assertEqual(data[:4], b"\0\0\0\0", name)
        self.assertEqual(app.boxes(), [])

    @staticmethod
    def whole_tones(files):
        if len(files) < 10 or any(os.path.getsize(name) not in SIZES for name in files):
            return None
        return files

    def test_dessine_pendant_la_melodie(self):
        app, pipe = self.held_device()
        app.key("m")
        self.draws(app)
        reader = PipeReader(pipe)
        self.addCleanup(reader.close)
        wait_until(lambda: reader.total >= 10 * SHORTEST, message="the melody, once let go")
        app.sync()
        self.assertEqual(reader.total % 4, 0)
        self.assertEqual(app.boxes(), [])

    def test_quitter_pendant_la_melodie(self):
        # The device never lets go: the program ends all the same.
        app, _ = self.held_device()
        app.key("m")
        app.sync()
        app.key("Escape")
        app.wait_for_box("the question")
        app.key("Return")
        self.assertEqual(app.wait_exit(), 0)

    def test_sans_peripherique(self):
        app = self.trazel(start=False)
        app.asoundrc = "pcm.!default { type hw card 31 }\n"
        app.start()
        app.key("m")
        self.draws(app)
        self.assertEqual(app.boxes(), [])
        self.assertEqual(app.sound_files(), [])
