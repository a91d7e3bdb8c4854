"""The program's sound on a real PulseAudio server with a null sink, as a desktop plays it: what
reaches the sink is recorded from its monitor."""

import glob
import os
import shutil
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from harness import PREFERENCES_TITLE, PulseServer, ini_sections, wait_until  # noqa: E402
from frontend_e2e import Session  # noqa: E402


def wakeups(pid):
    """Context switches of every thread of the process so far: each is a wake-up."""
    total = 0
    for task in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(task) as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


@unittest.skipUnless(shutil.which("pulseaudio") and shutil.which("parec"), "needs pulseaudio and parec")
class SoundServerTest(unittest.TestCase):

    def start(self, music, effects=1, speed=None):
        self.pulse = PulseServer()
        self.addCleanup(self.pulse.stop)
        self.recording = self.pulse.record()
        options = f"[Options]\nSoundFX_Toggle={effects}\nMusic_Toggle={music}\n"
        if speed is not None:
            options += f"GameSpeed={speed}\n"
        session = Session(self, settings_text=options, audio_driver="pulseaudio", environment=self.pulse.env)
        session.main_window()
        wait_until(session.menu_showing, what="the menu")
        return session

    def heard_after(self, moment, timeout=20.0, what="a sound on the sink"):
        return wait_until(lambda: self.recording.first_sound_after(moment), timeout=timeout, interval=0.005,
                          what=what)

    def test_exit_with_the_server_stopped_ends_at_once_with_the_settings_saved(self):
        # How the exit is asked for, and whether the music plays (the output open) or not (the
        # output closed after its rest).
        for how, music in (("Exit", 1), (signal.SIGTERM, 1), ("Exit", 0)):
            with self.subTest(how=str(how), music=music):
                session = self.start(music=music, speed=33)
                if music:
                    self.heard_after(0, what="the music")
                else:
                    wait_until(lambda: self.pulse.streams() == [], timeout=30, what="the output's rest")
                self.pulse.pause()
                self.addCleanup(self.pulse.resume)
                asked = time.monotonic()
                if how == "Exit":
                    session.click_menu("Exit")
                else:
                    session.program.process.send_signal(how)
                session.program.wait_exit(timeout=10)
                took = time.monotonic() - asked
                # The close of the output is bounded well below a second; a loaded machine adds.
                self.assertLess(took, 2.0, "the exit waited on the stopped server")
                options = ini_sections(session.program.settings_text())["Options"]
                self.assertEqual((options.get("Music_Toggle"), options.get("GameSpeed")), (str(music), "33"))
                self.pulse.resume()
                self.pulse.stop()

    def test_sound_comes_back_after_the_server_restarts(self):
        # The ticked music resumes by itself during a game; with it off, at the menu, the next
        # click plays.
        for music in (1, 0):
            with self.subTest(music=music):
                session = self.start(music=music)
                window = session.main_window()
                if music:
                    session.start_game(window)
                    self.heard_after(0, what="the music")
                self.recording.stop()
                self.pulse.kill()
                self.pulse.start()
                self.recording = self.pulse.record()
                back = time.monotonic()
                if music:
                    self.heard_after(back, what="the music after the server's return")
                    # The game went on meanwhile.
                    self.assertTrue(session.game_showing(), "the game is gone")
                else:
                    asked = time.monotonic()
                    session.click_menu("Options")
                    session.server.wait_window(PREFERENCES_TITLE)
                    self.heard_after(asked, what="the click after the server's return")
                self.pulse.stop()

    def test_idle_menu_leaves_no_stream_and_hardly_wakes_and_the_next_click_sounds(self):
        session = self.start(music=0)
        pid = session.program.process.pid
        # Nothing plays at the menu: the output is closed after a few seconds.
        wait_until(lambda: self.pulse.streams() == [], timeout=30, what="the program's stream to go")
        before, since = wakeups(pid), time.monotonic()
        wait_until(lambda: time.monotonic() - since >= 3.0, timeout=10, what="three seconds")
        rate = (wakeups(pid) - before) / (time.monotonic() - since)
        self.assertLessEqual(rate, 30, "the program wakes at the idle menu")
        asked = time.monotonic()
        session.click_menu("Options")
        heard = self.heard_after(asked, what="the click after the rest")
        # 50 ms on a quiet machine; a loaded one adds.
        self.assertLess(heard - asked, 0.5)
        self.assertEqual(len(self.pulse.streams()), 1)

    def test_music_reaches_the_server_as_steadily_as_a_plain_client(self):
        """On a quiet machine no underrun at all. On a loaded one even a plain client runs dry at
        times: one playing the same music at the latency the program asks for is the yardstick.
        A mixer that holds only its own small buffer at the server runs dry several times as
        often."""
        session = self.start(music=1)
        start = self.heard_after(0, what="the music")
        ours = self.pulse.underruns()
        self.pulse.play(os.path.join(session.program.directory, "0000_000.X25"), "reference", 46)
        wait_until(lambda: time.monotonic() - start >= 10.0, timeout=30, what="ten seconds of music")
        self.assertTrue(session.program.running())
        reference = self.pulse.underruns("reference")
        self.assertLessEqual(self.pulse.underruns() - ours, 2 * reference + 1, "the server ran out of music")

if __name__ == "__main__":
    unittest.main()
