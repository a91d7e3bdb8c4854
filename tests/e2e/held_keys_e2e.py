"""Keys held across the end of a game, as players hold the fire key, sent as real key events that
the X server repeats: a key already down when a box or a dialog comes up does nothing until it is
pressed again, and a held key's repeats neither click nor type. And a signal that ends the
program while the name is being typed still enters it."""

import fcntl
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from frontend_e2e import Session, settings  # noqa: E402
from harness import (FULL_SCORE_TABLE, MESSAGE_TITLE, VIEWER_TITLE, WaitTimeout, ini_sections, wait_steady,  # noqa: E402
                     wait_until)
from scores_e2e import DIALOG_WIDTH  # noqa: E402
from scores_e2e import Session as ScoresSession  # noqa: E402
from windows_e2e import window_of_width  # noqa: E402

# At a frame a millisecond the ship, left where it starts, soon loses its last life.
FAST_GAME = "GameSpeed=1\n"
GAME_OVER_TIMEOUT = 120
LOCK_WAIT = 2.0  # how long the program waits for another program's lock
# The message box's OK: centred, its bottom edge 14 pixels above the box's.
OK_FROM_BOTTOM = 14 + 23 // 2


def look(server, window):
    """The window's pixels; None once it is gone."""
    if window not in server.stacking():
        return None
    x, y, width, height = server.geometry(window)
    return server.grab(x, y, width, height).data


def handled(server, window, test):
    """Returns once the program has handled every key event sent before; the window, still up
    and drawn as it was, shows that they did nothing to it."""
    try:
        before = wait_steady(lambda: look(server, window), what="the window drawn")
        server.handled_and_unchanged(server.geometry(window), before)
    except WaitTimeout:
        test.fail("the window closed or changed while keys were held")


def game_over_box(session, window):
    """Starts a game and holds Space (fire) until the last ship is lost; returns the box that
    tells the score, with Space still held."""
    session.start_game(window)
    session.server.key_down(window, "space")
    return session.server.wait_window(MESSAGE_TITLE, timeout=GAME_OVER_TIMEOUT)


class HeldKeysTest(unittest.TestCase):

    def test_fire_held_through_game_over_then_the_name_and_a_signal(self):
        # An empty table: any score asks for a name.
        session = Session(self, settings_text=settings(FAST_GAME, scores=""))
        server = session.server
        window = session.main_window()
        wait_until(session.menu_showing, what="the menu")
        box = game_over_box(session, window)
        try:
            # The held key and its repeats leave the box up.
            handled(server, box, self)
            # A fresh key closes it; the name is asked for while Space is still held.
            server.run("xdotool", "key", "Return")
            dialog = window_of_width(server, VIEWER_TITLE, DIALOG_WIDTH)
            handled(server, dialog, self)
        finally:
            server.key_up("space")
        # Its release types nothing either.
        handled(server, dialog, self)

        # A Space pressed in the name box types one blank however long it is held.
        server.type("NA")
        server.key_down(dialog, "space")
        try:
            handled(server, dialog, self)
        finally:
            server.key_up("space")
        server.type("ME")

        # The session ends before the name is confirmed: it is entered as typed so far.
        handled(server, dialog, self)
        session.program.process.send_signal(signal.SIGTERM)
        self.assertEqual(session.program.wait_exit(), 0)
        places = ini_sections(session.program.settings_text())["HiScores"]
        self.assertRegex(places.get("Score1", ""), r"^\d+;NA ME$")
        self.assertEqual(len(places), 1)

    def test_fire_held_through_game_over_with_a_full_table_starts_no_game(self):
        session = Session(self, settings_text=settings(FAST_GAME, scores=FULL_SCORE_TABLE))
        server = session.server
        window = session.main_window()
        wait_until(session.menu_showing, what="the menu")
        box = game_over_box(session, window)
        try:
            handled(server, box, self)
            # A click closes the box; no place is earned, so the menu comes back.
            x, y, width, height = server.geometry(box)
            server.click(x + width // 2, y + height - OK_FROM_BOTTOM)
            wait_until(session.menu_showing, what="the menu after the box")
            # Space, still held and repeating, neither presses nor clicks the focused Start Game.
            handled(server, window, self)
        finally:
            server.key_up("space")
        handled(server, window, self)
        self.assertTrue(session.menu_showing(), "the release of Space started a game")
        self.assertFalse(session.game_showing())

    def test_space_clicks_the_box_when_released(self):
        # No help file: Help says so in a message box.
        session = Session(self, settings_text=settings())
        os.remove(os.path.join(session.program.directory, "VOIDRAID.HLP"))
        server = session.server
        session.main_window()
        wait_until(session.menu_showing, what="the menu")
        session.click_menu("Help")
        box = server.wait_window(MESSAGE_TITLE)
        up = wait_steady(lambda: look(server, box), what="the box drawn")
        server.key_down(box, "space")
        try:
            # Space presses OK down, and the box stays while Space is held.
            wait_until(lambda: look(server, box) != up, what="OK pressed down")
            handled(server, box, self)
        finally:
            server.key_up("space")
        server.wait_no_window(MESSAGE_TITLE)

    def test_a_signal_while_the_name_is_typed_enters_it(self):
        cases = [
            # signal, name typed, whether another program holds the file's lock
            (signal.SIGINT, "HALF", False),
            (signal.SIGHUP, "", False),
            (signal.SIGTERM, "ZED", True),
        ]
        for sent, typed, locked in cases:
            with self.subTest(signal=sent.name, typed=typed, locked=locked):
                session = ScoresSession(self, "[Options]\nGameSpeed=10\n")
                server = session.server
                session.play_and_quit()
                dialog = session.dialog()
                server.focus(dialog)
                if typed:
                    server.type(typed)
                handled(server, dialog, self)
                with open(session.program.ini_path, "rb") as held:
                    if locked:
                        fcntl.flock(held, fcntl.LOCK_SH)
                    signalled = time.monotonic()
                    session.program.process.send_signal(sent)
                    self.assertEqual(session.program.wait_exit(timeout=LOCK_WAIT * 10), 0)
                    # The usual wait for the lock, cut short by the signal.
                    self.assertLess(time.monotonic() - signalled, LOCK_WAIT)
                places = session.hiscores()
                if locked:
                    self.assertEqual(places, {})
                    with open(session.program.log_path) as log:
                        told = log.read()
                    self.assertEqual(told.count("the file is in use by another program"), 2, told)
                else:
                    self.assertEqual(places, {"Score1": "0;" + typed})


if __name__ == "__main__":
    unittest.main()
