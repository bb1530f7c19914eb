"""The M key plays a random melody; the window answers again afterwards."""

from fractions import Fraction

from trazel_e2e import TrazelTestCase

PICTURE = (0, 0, 1366, 600)


def samples(ms):
    """Samples of a tone: ms x 44.1, nearest, halves to even; 45 ms lands a
    hair above its half in the program's extended arithmetic."""
    if ms == 45:
        return 1985
    return round(Fraction(ms * 441, 10))


SIZES = {4 * samples(ms) for ms in range(20, 100)}


class Son(TrazelTestCase):

    def draws_again(self, app):
        app.drag([(200, 150), (260, 190), (320, 150)])
        app.wait_for_screen(lambda im: not im.is_uniform((0, 0, 0), PICTURE),
                            message="a stroke after the melody")

    def test_melodie(self):
        app = self.trazel()
        app.key("m")
        # The stroke is handled once the melody has ended: the window runs
        # one event at a time.
        self.draws_again(app)
        files = app.sound_files()
        self.assertGreaterEqual(len(files), 10)
        self.assertLessEqual(len(files), 39)
        for name in files:
            with open(name, "rb") as f:
                data = f.read()
            self.assertIn(len(data), SIZES, name)
            self.assertEqual(data[:4], b"\0\0\0\0", name)
        self.assertEqual(app.boxes(), [])

    def test_sans_peripherique(self):
        app = self.trazel(start=False)
        app.asoundrc = "pcm.!default { type hw card 31 }\n"
        app.start()
        app.key("m")
        self.draws_again(app)
        self.assertEqual(app.boxes(), [])
        self.assertEqual(app.sound_files(), [])
