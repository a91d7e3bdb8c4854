"""Drives the built program in a private Xvfb: windows, keys, clicks, screenshots, settings.

Everything waits by polling with a deadline, never by a fixed sleep, so that a loaded machine
only makes the tests slower.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time

PROGRAM_DIR = os.environ.get("VR_PROGRAM_DIR", "")
XPROBE = os.environ.get("VR_XPROBE", "xprobe")

MAIN_TITLE = "VR-717 'Void Raider' II"
VIEWER_TITLE = "VR-717 'Void Raider'"  # also the splash and the About box
PREFERENCES_TITLE = "Preferences"
MESSAGE_TITLE = "VR-717 'VoidRaider'"
HELP_TITLE = "VR-717 'Void Raider' II Help"

# A full high-score table: no game of a test earns a place, so no name is asked for.
FULL_SCORE_TABLE = "".join(f"Score{place}={1000000 - place * 1000};Ace {place}\n" for place in range(1, 6))

DEFAULT_TIMEOUT = 20.0

# Each at its defaults, with a home of its own (fluxbox writes its settings there at first start).
# GNOME's and XFCE's managers need a session bus: each gets one of its own.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "fluxbox": ["fluxbox"],
    "twm": ["twm"],
    "mutter": ["dbus-run-session", "--", "mutter", "--x11", "--replace"],
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--replace"],
}
# Nothing of the desktop around them: no accessibility bus, no colour daemon asked for.
MANAGER_ENVIRONMENT = {"NO_AT_BRIDGE": "1", "GTK_A11Y": "none", "GSETTINGS_BACKEND": "memory"}


class WaitTimeout(AssertionError):
    pass


def wait_until(condition, timeout=DEFAULT_TIMEOUT, interval=0.05, what="condition"):
    """Polls condition until it returns something true; returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise WaitTimeout(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def wait_steady(look, accept=lambda value: True, timeout=DEFAULT_TIMEOUT, what="a steady picture"):
    """Looks until two looks in a row agree and the look is accepted; returns that look. A
    picture caught while the program draws it is not yet the one it means to show."""
    seen = [None]

    def settled():
        now = look()
        previous, seen[0] = seen[0], now
        return now if now is not None and now == previous and accept(now) else None
    return wait_until(settled, timeout, what=what)


class Image:
    """An RGB screenshot."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i], self.data[i + 1], self.data[i + 2]

    def crop(self, x, y, width, height):
        rows = []
        for row in range(y, y + height):
            i = (row * self.width + x) * 3
            rows.append(self.data[i : i + width * 3])
        return Image(width, height, b"".join(rows))

    def count(self, predicate, x=0, y=0, width=None, height=None):
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        total = 0
        for row in range(y, y + height):
            for column in range(x, x + width):
                if predicate(self.pixel(column, row)):
                    total += 1
        return total


def is_yellow(p):
    return p[0] > 180 and p[1] > 180 and p[2] < 100


def is_lit(p):
    return max(p) > 40


class XServer:
    """A private Xvfb on a free display number."""

    def __init__(self, depth=24, width=800, height=600, options=(), wrapper=()):
        """options: further Xvfb options; wrapper: a command Xvfb runs under."""
        self.width, self.height = width, height
        self.window_manager = None
        self.manager_home = None
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            [*wrapper, "Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x{depth}",
             "-noreset", "-nolisten", "tcp", *options],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        # Xvfb writes its display number once it accepts clients.
        number = b""
        deadline = time.monotonic() + DEFAULT_TIMEOUT
        with os.fdopen(read_end, "rb", buffering=0) as pipe:
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([pipe], [], [], max(0.0, deadline - time.monotonic()))
                chunk = pipe.read(1) if ready else b""
                if not chunk:
                    self.stop()
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.grabber = None

    def run(self, *args, check=True, timeout=DEFAULT_TIMEOUT):
        result = subprocess.run(list(args), env=self.env, capture_output=True, timeout=timeout)
        if check and result.returncode != 0:
            raise RuntimeError(f"{args[0]} failed: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def screenshot(self):
        return self.grab(0, 0, self.width, self.height)

    def grab(self, x, y, width, height):
        """That part of the screen, through one xprobe kept for the server's life."""
        if self.grabber is None:
            self.grabber = subprocess.Popen([XPROBE, "grab"], env=self.env, stdin=subprocess.PIPE,
                                            stdout=subprocess.PIPE)
            if self.grabber.stdout.readline() != b"ready\n":
                raise RuntimeError("xprobe grab did not start")
        self.grabber.stdin.write(b"%d %d %d %d\n" % (x, y, width, height))
        self.grabber.stdin.flush()
        size = width * height * 3
        data = b""
        while len(data) < size:
            chunk = self.grabber.stdout.read(size - len(data))
            if not chunk:
                raise RuntimeError("xprobe grab ended")
            data += chunk
        return Image(width, height, data)

    def handled_and_unchanged(self, region, shown):
        """Returns once the program has handled everything sent to it before, and region of the
        screen shows what it showed before that (shown, its pixels). A cover laid over the
        region and taken away sends the program an exposure queued behind that input; until
        the program draws the region again, the cover's white stays."""
        x, y, width, height = region
        self.run(XPROBE, "cover", str(x), str(y), str(width), str(height), "30")
        wait_until(lambda: self.grab(x, y, width, height).data == shown,
                   what="the program to draw again what it showed before")

    def visible_windows(self, title):
        """Ids of the mapped windows whose title is exactly title."""
        pattern = "^" + re.escape(title) + "$"
        result = self.run("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
        return [int(line) for line in result.split()]

    def wait_window(self, title, timeout=DEFAULT_TIMEOUT):
        return wait_until(lambda: self.visible_windows(title), timeout, what=f"window '{title}'")[0]

    def wait_no_window(self, title, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: not self.visible_windows(title), timeout, what=f"window '{title}' to go")

    def geometry(self, window):
        """x, y, width and height of the window's client area on the screen."""
        return self._geometries(window)[:4]

    def outer_geometry(self, window):
        """The same of the window with the frame a window manager put around it."""
        return self._geometries(window)[4:]

    def _geometries(self, window):
        # xdotool misplaces a window inside a window manager's frame.
        return tuple(int(value) for value in self.run(XPROBE, "geometry", str(window)).split())

    def frame_extents(self, window):
        """left, right, top, bottom of the frame its window manager says it put around it."""
        out = self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
        sides = [int(value) for value in re.findall(r"\d+", out.split("=", 1)[-1])] if "=" in out else []
        return tuple(sides) if len(sides) == 4 else None

    def frame_rect(self, window):
        """x, y, width and height of the window with the frame its manager says it has."""
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = wait_until(lambda: self.frame_extents(window), what="the frame's extents")
        return x - left, y - top, width + left + right, height + top + bottom

    def atoms(self, window, name):
        """The names in an atom-list property of the window; empty when it has none."""
        out = self.run("xprop", "-id", str(window), name)
        return set(re.findall(r"[A-Z_]+", out.split("=", 1)[1])) if "=" in out else set()

    def stacking(self):
        """The windows shown on the screen, bottom to top."""
        return [int(line, 16) for line in self.run(XPROBE, "stack").split()]

    def window_class(self, window):
        """The window's WM_CLASS: its resource name and class."""
        out = self.run("xprop", "-id", str(window), "WM_CLASS")
        return tuple(re.findall(r'"([^"]*)"', out))

    def start_window_manager(self, name="openbox"):
        """Runs this window manager on the display; returns once it manages the screen."""
        self.manager_home = tempfile.mkdtemp(prefix="voidraid-wm-")
        if name == "fluxbox":
            # Without a wallpaper: fluxbox would set one, and on failing say so in a window.
            os.makedirs(os.path.join(self.manager_home, ".fluxbox"))
            with open(os.path.join(self.manager_home, ".fluxbox", "init"), "w") as init:
                init.write(f"session.styleOverlay: {self.manager_home}/.fluxbox/overlay\n")
            with open(os.path.join(self.manager_home, ".fluxbox", "overlay"), "w") as overlay:
                # "none" would still run fbsetbg, whose failure opens a window of its own.
                overlay.write("background: unset\n")
        # Its words stay in its home, to be quoted if it gives up.
        self.manager_log = os.path.join(self.manager_home, "output.log")
        with open(self.manager_log, "wb") as log:
            # A group of its own, killed whole: the bus a manager runs on, and what that started.
            self.window_manager = subprocess.Popen(WINDOW_MANAGERS[name],
                                                   env=dict(self.env, HOME=self.manager_home, **MANAGER_ENVIRONMENT),
                                                   cwd=self.manager_home, stdout=log, stderr=subprocess.STDOUT,
                                                   start_new_session=True)

        def managing():
            if self.window_manager.poll() is not None:
                raise AssertionError(f"{name} exited with status {self.window_manager.returncode} before it "
                                     f"managed the screen; it said:\n{self.manager_output()}")
            return subprocess.run([XPROBE, "managed"], env=self.env).returncode == 0

        try:
            wait_until(managing, what=f"{name} to manage the screen")
        except WaitTimeout as timeout:
            raise WaitTimeout(f"{timeout}; it said:\n{self.manager_output()}") from None
        if name != "twm":
            # It takes the screen before it says which desktop hints it follows, and a program
            # started meanwhile would find no manager to ask about frames.
            wait_until(lambda: "_NET_FRAME_EXTENTS" in self.run("xprop", "-root", "_NET_SUPPORTED"),
                       what=f"{name}'s desktop hints")
        if name == "openbox":
            # It takes the screen before it is ready to describe frames.
            wait_until(lambda: self.run(XPROBE, "frame").strip(), what="openbox's frames")

    def manager_output(self):
        with open(self.manager_log, "rb") as log:
            return log.read().decode(errors="replace")

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", str(window))

    def key(self, window, *keys):
        self.focus(window)
        self.run("xdotool", "key", *keys)

    def type(self, text):
        """Types text into the focused window, letters outside the keyboard's map included."""
        # xdotool would otherwise remap one spare key for each such letter in turn, and a
        # program slow to read its keys then sees the letter the key gives by then.
        self.run(XPROBE, "keys", text)
        self.run("xdotool", "type", "--delay", "20", text)

    def key_down(self, window, key):
        self.focus(window)
        self.run("xdotool", "keydown", key)

    def key_up(self, key):
        self.run("xdotool", "keyup", key)

    def click(self, x, y):
        # The X server handles the move before the click; --sync would wait for a move that
        # does not come when the pointer is already there.
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def close(self, window):
        """The window system's close request, as a close box sends it."""
        self.run(XPROBE, "close", str(window))

    def stop(self):
        if self.grabber is not None:
            self.grabber.stdin.close()
            self.grabber.wait(timeout=10)
            self.grabber.stdout.close()
        if self.window_manager:
            # Killed, not asked: fluxbox calls Xlib from its SIGTERM handler and can hang there,
            # and its home is thrown away anyway. The whole group: what it started may outlive it.
            try:
                os.killpg(self.window_manager.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.window_manager.wait()
        if self.manager_home:
            shutil.rmtree(self.manager_home, ignore_errors=True)
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class WindowWatch:
    """Records every top-level window mapped and unmapped, from before the program starts."""

    # A window of ours that no program makes: mapped to learn when the watch has caught up.
    MARKER = (-9, -9, 3, 3)

    def __init__(self, server):
        self.events = []
        self.lock = threading.Lock()
        self.env = server.env
        self.process = subprocess.Popen([XPROBE, "watch"], env=server.env, stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline()
        if not first.startswith("ready"):
            raise RuntimeError("xprobe watch did not start")
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.process.stdout:
            parts = line.rstrip("\n").split(" ", 7)
            if len(parts) < 7:
                continue
            event = {"what": parts[0], "ms": float(parts[1]), "id": int(parts[2], 16),
                     "x": int(parts[3]), "y": int(parts[4]), "width": int(parts[5]), "height": int(parts[6]),
                     "name": parts[7] if len(parts) > 7 else ""}
            with self.lock:
                self.events.append(event)

    def snapshot(self):
        with self.lock:
            return list(self.events)

    def settled(self):
        """The record, once it holds every window mapped so far."""
        self.catch_up()
        return self.snapshot()

    def catch_up(self):
        """Waits until the record holds every window mapped so far (on a busy machine the watch
        can lag behind the screen); returns the number of events then. A marker window mapped
        now comes after them all, and stays until it is seen."""
        x, y, width, height = self.MARKER
        before = len(self.snapshot())
        marker = subprocess.Popen([XPROBE, "cover", str(x), str(y), str(width), str(height), "600000"], env=self.env)
        try:
            def seen():
                for at, event in enumerate(self.snapshot()[before:], before):
                    if event["what"] == "map" and (event["x"], event["y"], event["width"], event["height"]) == self.MARKER:
                        return at + 1
                return None
            return wait_until(seen, what="the window watch to catch up")
        finally:
            marker.terminate()
            marker.wait(timeout=10)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class StateWatch:
    """Records the state (Normal, Iconic...) of a window at each change of it, through xprop's
    spy, which only listens to the window's property changes. The spy reads the state after the
    change: two quick changes may both show the second."""

    def __init__(self, server, window):
        self.states = []
        self.lock = threading.Lock()
        self.process = subprocess.Popen(["xprop", "-spy", "-id", str(window), "WM_STATE"], env=server.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()
        # The spy prints the state the window has now before any change.
        wait_until(lambda: self.seen(), what="the window's state")

    def _read(self):
        for line in self.process.stdout:
            found = re.search(r"window state: (\w+)", line)
            if found:
                with self.lock:
                    self.states.append(found.group(1))

    def seen(self):
        with self.lock:
            return list(self.states)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Program:
    """The game, run from a fresh copy of the program directory."""

    def __init__(self, server, settings=None, audio_driver="dummy", folder=None, environment=None, wrapper=(),
                 beside=None):
        """wrapper: a command the program runs under; beside: another Program whose directory
        this second copy runs from."""
        if not PROGRAM_DIR or not os.path.isfile(os.path.join(PROGRAM_DIR, "voidraid")):
            raise RuntimeError("VR_PROGRAM_DIR must name the directory of the built program")
        self.server = server
        # folder: the program directory's own name, inside a fresh scratch directory.
        self.root = tempfile.mkdtemp(prefix="voidraid-e2e-")
        if beside:
            self.directory = beside.directory
        else:
            self.directory = os.path.join(self.root, folder) if folder else self.root
            shutil.copytree(PROGRAM_DIR, self.directory, dirs_exist_ok=True)
        self.log_path = os.path.join(self.root if beside else self.directory, "program.log")
        self.wrapper = tuple(wrapper)
        self.ini_path = os.path.join(self.directory, "VOIDRAID.INI")
        if settings is not None:
            with open(self.ini_path, "w") as ini:
                ini.write(settings)
        self.process = None
        self.log = None
        # SDL's audio driver: "dummy" plays silently; a name SDL does not know fails the start.
        self.audio_driver = audio_driver
        self.environment = environment or {}

    def start(self):
        env = dict(self.server.env, SDL_AUDIODRIVER=self.audio_driver, **self.environment)
        self.log = open(self.log_path, "w")
        # On the clock of the window watch's events.
        self.started_ms = time.monotonic() * 1000
        # Started from elsewhere: the program must find its files by itself.
        self.process = subprocess.Popen([*self.wrapper, os.path.join(self.directory, "voidraid")], env=env, cwd="/",
                                        stdout=self.log, stderr=subprocess.STDOUT)
        return self

    def main_window(self, timeout=DEFAULT_TIMEOUT):
        return self.server.wait_window(MAIN_TITLE, timeout)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise WaitTimeout(f"the program did not end within {timeout:.0f} s")

    def settings_text(self):
        with open(self.ini_path) as ini:
            return ini.read()

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        if self.log:
            self.log.close()
        shutil.rmtree(self.root, ignore_errors=True)


def ini_sections(text):
    """{section: {key: value}} with the names as written."""
    sections = {}
    current = None
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key.strip()] = value.strip()
    return sections


class PulseServer:
    """A PulseAudio server of the test's own: a null sink at 22050 Hz in a runtime folder of its
    own, a log at debug level (its underruns), and recordings of the sink's monitor. Root may
    run it too: it warns, and goes on."""

    SINK = "voidraid"
    RATE = 22050

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="voidraid-pulse-")
        self.runtime = os.path.join(self.root, "run")
        os.makedirs(self.runtime, mode=0o700)
        os.makedirs(os.path.join(self.root, "home"))
        self.socket = os.path.join(self.runtime, "native")
        self.log_path = os.path.join(self.root, "pulse.log")
        # What the program and the recorders need to reach this server and no other.
        self.env = {"PULSE_SERVER": "unix:" + self.socket, "XDG_RUNTIME_DIR": self.runtime,
                    "PULSE_RUNTIME_PATH": os.path.join(self.runtime, "pulse")}
        self.process = None
        self.recorders = []
        self.players = []
        try:
            self.start()
        except BaseException:
            shutil.rmtree(self.root, ignore_errors=True)
            raise

    def client_env(self, base=None):
        return dict(base if base is not None else os.environ, **self.env)

    def start(self):
        """Starts the server (again, after kill), once it answers."""
        if os.path.exists(self.socket):
            os.unlink(self.socket)
        self.log = open(self.log_path, "a")
        self.process = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=debug",
             "--log-target=stderr", "-L", f"module-null-sink rate={self.RATE} sink_name={self.SINK}",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={self.socket}"],
            env=dict(os.environ, HOME=os.path.join(self.root, "home"), **self.env), stdout=subprocess.DEVNULL,
            stderr=self.log)
        try:
            wait_until(lambda: self.pactl("info", check=False) is not None, what="PulseAudio to answer")
        except BaseException:
            self.kill()
            raise
        self.started = time.monotonic()

    def pactl(self, *args, check=True):
        result = subprocess.run(["pactl", *args], env=self.client_env(), capture_output=True, text=True, timeout=10)
        if result.returncode != 0:
            if check:
                raise RuntimeError(f"pactl {' '.join(args)} failed: {result.stderr}")
            return None
        return result.stdout

    def streams(self):
        """The playback streams on the server: one dict each, with its "corked" state."""
        out = self.pactl("list", "sink-inputs")
        streams = []
        for block in out.split("Sink Input #")[1:]:
            corked = re.search(r"Corked: (\w+)", block)
            streams.append({"corked": bool(corked) and corked.group(1) == "yes"})
        return streams

    def underruns(self, stream="Audio Stream"):
        """Underruns the server logged of the stream of that name (SDL's by default)."""
        with open(self.log_path, errors="replace") as log:
            return sum(1 for line in log
                       if f"Implicit underrun of '{stream}'" in line or f"Underrun on '{stream}'" in line)

    def play(self, path, stream, latency_ms):
        """A plain client playing a file at the latency given, as a reference."""
        player = subprocess.Popen(["paplay", f"--latency-msec={latency_ms}", f"--stream-name={stream}", path],
                                  env=self.client_env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.players.append(player)
        return player

    def pause(self):
        self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        self.process.send_signal(signal.SIGCONT)

    def kill(self):
        self.process.send_signal(signal.SIGCONT)
        self.process.kill()
        self.process.wait()
        self.log.close()

    def record(self, warm=True):
        recorder = MonitorRecorder(self, warm)
        self.recorders.append(recorder)
        return recorder

    def stop(self):
        for recorder in self.recorders:
            recorder.stop()
        for player in self.players:
            if player.poll() is None:
                player.kill()
                player.wait()
        # Also when the server has ended: what it started may live on.
        self.kill()
        shutil.rmtree(self.root, ignore_errors=True)


class MonitorRecorder:
    """Records the sink's monitor as it comes: 16-bit samples, each block stamped with the
    monotonic time it arrived."""

    def __init__(self, pulse, warm=True):
        """warm: returns once the first samples came."""
        self.lock = threading.Lock()
        self.blocks = []  # (arrival, bytes)
        self.process = subprocess.Popen(
            ["parec", "-d", pulse.SINK + ".monitor", "--raw", "--format=s16le", "--channels=2",
             f"--rate={pulse.RATE}", "--latency-msec=2"],
            env=pulse.client_env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()
        # A null sink nobody listens to renders in blocks of up to 2 s: the first block shows
        # that it now runs at the recorder's pace.
        if warm:
            wait_until(lambda: self.blocks, what="the monitor's first samples")

    def _read(self):
        while True:
            data = os.read(self.process.stdout.fileno(), 4096)
            if not data:
                return
            arrived = time.monotonic()
            with self.lock:
                self.blocks.append((arrived, data))

    def first_sound_after(self, moment, level=64):
        """When the first block holding a sample above level arrived after moment; None yet."""
        with self.lock:
            blocks = list(self.blocks)
        for arrived, data in blocks:
            if arrived < moment:
                continue
            samples = memoryview(data[:len(data) // 2 * 2]).cast("h")
            if any(abs(s) > level for s in samples):
                return arrived
        return None

    def samples(self, since=0.0):
        """The recorded samples (both channels interleaved) of blocks that arrived after since."""
        with self.lock:
            data = b"".join(block for arrived, block in self.blocks if arrived >= since)
        return memoryview(data[:len(data) // 2 * 2]).cast("h")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.thread.join(timeout=10)
        self.process.stdout.close()
