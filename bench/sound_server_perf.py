"""The program's sound on a real sound server, PulseAudio or PipeWire (with its PulseAudio
service), each on a null sink whose monitor is recorded:
  - the exit time with the server stopped (SIGSTOP) while the music plays;
  - the time from the server's return (killed during a game, started again) to the first sound;
  - underruns and gaps in 60 s of music under stress-ng;
  - wake-ups a second and the streams on the server at the idle menu, Music off;
  - key-to-server: a click's sound on the sink's monitor, after a rest and with the output warm;
  - CPU (the sum of every thread's schedstat) at the menu and in a game.
  python3 bench/sound_server_perf.py pulse|pipewire [BUILD_DIR]
VR_ONLY picks measures (exit,return,menu,underruns,reference); VR_PROGRAM_ENV adds NAME=VALUE
pairs, comma-separated, to the program's environment; VR_PROGRAM_DIR runs another build's program.
"""

import glob
import os
import signal
import statistics
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "build-test"))
os.environ.setdefault("VR_PROGRAM_DIR", os.path.join(build, "bin"))
os.environ.setdefault("VR_XPROBE", os.path.join(build, "tests", "xprobe"))
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))

from harness import Program, PulseServer, XServer, wait_until  # noqa: E402
from frontend_e2e import MENU_BUTTONS, MENU_BUTTON_LEFT, MENU_BUTTON_PITCH, MENU_BUTTON_TOP, MENU_BUTTON_WIDTH, \
    PREFERENCES_OK  # noqa: E402


class PipeWireServer(PulseServer):
    """pipewire, wireplumber (which wants a session bus of its own) and pipewire-pulse in a
    runtime folder of their own, one process group; a null sink at 22050 Hz made through the
    PulseAudio service. Underruns are not logged: gaps in the recording count them."""

    def start(self):
        self.log = open(self.log_path, "a")
        env = dict(os.environ, HOME=os.path.join(self.root, "home"), XDG_RUNTIME_DIR=self.runtime)
        env.pop("PULSE_SERVER", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.process = subprocess.Popen(
            ["dbus-run-session", "--", "sh", "-c", "pipewire & sleep 0.3; wireplumber & pipewire-pulse & wait"],
            env=env, stdout=self.log, stderr=self.log, start_new_session=True)
        self.socket = os.path.join(self.runtime, "pulse", "native")
        self.env["PULSE_SERVER"] = "unix:" + self.socket
        try:
            wait_until(lambda: self.pactl("info", check=False) is not None, what="pipewire-pulse to answer")
            self.pactl("load-module", "module-null-sink", f"sink_name={self.SINK}", f"rate={self.RATE}")
            wait_until(lambda: self.SINK in (self.pactl("list", "short", "sinks", check=False) or ""),
                       what="the sink")
        except BaseException:
            self.kill()
            raise
        self.started = time.monotonic()

    def pause(self):
        os.killpg(self.process.pid, signal.SIGSTOP)

    def resume(self):
        os.killpg(self.process.pid, signal.SIGCONT)

    def kill(self):
        try:
            os.killpg(self.process.pid, signal.SIGCONT)
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self.log.close()

    def underruns(self, stream="Audio Stream"):
        return None

    def record(self, warm=False):
        # Its null sink is suspended while nothing plays: the monitor gives nothing until then.
        return super().record(warm=False)


def gaps(samples, rate=PulseServer.RATE, shortest_ms=1.0, level=64):
    """Runs of quiet frames of at least shortest_ms (the music has none longer than 0.6 ms)."""
    frames = len(samples) // 2
    shortest = int(rate * shortest_ms / 1000)
    found, run = [], 0
    for i in range(frames):
        if abs(samples[2 * i]) <= level and abs(samples[2 * i + 1]) <= level:
            run += 1
        else:
            if run >= shortest:
                found.append(run * 1000.0 / rate)
            run = 0
    return found


def threads_sum(pid, field):
    total = 0
    for task in glob.glob(f"/proc/{pid}/task/*"):
        try:
            if field == "cpu":
                with open(task + "/schedstat") as f:
                    total += int(f.read().split()[0])
            else:
                with open(task + "/status") as f:
                    for line in f:
                        if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                            total += int(line.split()[1])
        except OSError:
            pass
    return total


def rate_over(pid, field, seconds=5.0):
    before, start = threads_sum(pid, field), time.monotonic()
    time.sleep(seconds)
    return (threads_sum(pid, field) - before) / (time.monotonic() - start)


class Run:
    def __init__(self, kind, music, effects=1):
        self.sound = PipeWireServer() if kind == "pipewire" else PulseServer()
        self.sound.env["PULSE_SINK"] = PulseServer.SINK
        try:
            self.x = XServer()
        except BaseException:
            self.sound.stop()
            raise
        ini = f"[Options]\nSoundFX_Toggle={effects}\nMusic_Toggle={music}\n"
        self.program = Program(self.x, ini, audio_driver=os.environ.get("VR_SDL_DRIVER", "pulseaudio"),
                               environment=dict(self.sound.env, **dict(
                                   pair.split("=", 1) for pair in os.environ.get("VR_PROGRAM_ENV", "").split(",") if pair)))
        try:
            self.recorder = self.sound.record()
            self.program.start()
            window = self.program.main_window()
        except BaseException:
            self.program.stop()
            self.sound.stop()
            self.x.stop()
            raise
        self.window = window
        self.origin = self.x.geometry(window)[:2]

    def click_menu(self, label):
        row = MENU_BUTTONS.index(label)
        self.x.click(self.origin[0] + MENU_BUTTON_LEFT + MENU_BUTTON_WIDTH // 2,
                     self.origin[1] + MENU_BUTTON_TOP + row * MENU_BUTTON_PITCH + 10)

    def stop(self):
        self.program.stop()
        self.recorder.stop()
        self.sound.stop()
        self.x.stop()


def first_sound(run, since, timeout):
    try:
        return wait_until(lambda: run.recorder.first_sound_after(since), timeout=timeout, interval=0.002)
    except AssertionError:
        return None


def measure_exit(kind):
    run = Run(kind, music=1)
    try:
        first_sound(run, 0, 20)
        time.sleep(1)
        run.sound.pause()
        time.sleep(0.5)
        asked = time.monotonic()
        run.click_menu("Exit")
        try:
            run.program.wait_exit(timeout=15)
            took = f"{time.monotonic() - asked:.2f} s"
        except AssertionError:
            took = "> 15 s (still running)"
        run.sound.resume()
        return took
    finally:
        run.stop()


def measure_return(kind):
    run = Run(kind, music=1)
    try:
        first_sound(run, 0, 20)
        run.click_menu("Start Game")
        time.sleep(2)
        run.recorder.stop()
        run.sound.kill()
        time.sleep(1.0)
        run.sound.start()
        back = run.sound.started
        try:
            stream = wait_until(lambda: run.sound.streams() and time.monotonic(), timeout=10, interval=0.01)
        except AssertionError:
            return "never (no stream within 10 s)"
        # The recorder waits for a fresh null sink to run at its pace (up to 2 s): the first
        # sound is timed from then on.
        run.recorder = run.sound.record()
        warm = time.monotonic()
        heard = first_sound(run, warm, 10)
        return f"stream after {stream - back:.2f} s, " + \
            (f"sound within {heard - warm:.3f} s of the monitor running" if heard else "no sound within 10 s")
    finally:
        run.stop()


def measure_underruns(kind):
    run = Run(kind, music=1)
    try:
        first_sound(run, 0, 20)
        before = run.sound.underruns()
        since = time.monotonic()
        stress = subprocess.Popen(["stress-ng", "--cpu", str(2 * os.cpu_count()), "--timeout", "60"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        stress.wait()
        found = gaps(run.recorder.samples(since + 0.5))
        after = run.sound.underruns()
        logged = "-" if before is None else str(after - before)
        return f"underruns logged {logged}, gaps in the recording {len(found)}" + \
            (f" ({min(found):.1f} to {max(found):.1f} ms)" if found else "")
    finally:
        run.stop()


def measure_reference(kind):
    """paplay of the same music at 46 ms under the same load, the yardstick."""
    sound = PipeWireServer() if kind == "pipewire" else PulseServer()
    try:
        recorder = sound.record()
        sound.play(os.path.join(os.environ["VR_PROGRAM_DIR"], "0000_000.X25"), "reference", 46)
        since = time.monotonic()
        wait_until(lambda: recorder.first_sound_after(since), what="paplay")
        # The file lasts 30.7 s: two rounds of 30 s under load.
        logged, found = 0, []
        for _ in range(2):
            before = sound.underruns("reference")
            since = time.monotonic()
            subprocess.run(["stress-ng", "--cpu", str(2 * os.cpu_count()), "--timeout", "30"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            found += gaps(recorder.samples(since + 0.5))
            after = sound.underruns("reference")
            logged = None if before is None else logged + after - before
            if _ == 0:
                sound.players[-1].kill()
                sound.play(os.path.join(os.environ["VR_PROGRAM_DIR"], "0000_000.X25"), "reference", 46)
                time.sleep(1)
        return f"underruns logged {'-' if logged is None else logged}, gaps in the recording {len(found)}"
    finally:
        sound.stop()


def measure_menu_and_keys(kind):
    run = Run(kind, music=0)
    out = {}
    try:
        pid = run.program.process.pid
        time.sleep(6)
        out["menu wake-ups/s (Music off, rested)"] = f"{rate_over(pid, 'ctx'):.0f}"
        streams = run.sound.streams()
        out["streams at the rested menu"] = f"{len(streams)} ({sum(s['corked'] for s in streams)} corked)"
        out["menu CPU (Music off)"] = f"{rate_over(pid, 'cpu') / 1e7:.2f} % of a core"
        rested, warm = [], []
        for trial in range(int(os.environ.get("VR_TRIALS", "5"))):
            time.sleep(4)
            asked = time.monotonic()
            run.click_menu("Options")
            heard = first_sound(run, asked, 5)
            rested.append((heard - asked) * 1000 if heard else float("inf"))
            dialog = run.x.wait_window("Preferences")
            time.sleep(0.6)
            dx, dy, _, _ = run.x.geometry(dialog)
            asked = time.monotonic()
            run.x.click(dx + PREFERENCES_OK[0], dy + PREFERENCES_OK[1])
            heard = first_sound(run, asked, 5)
            warm.append((heard - asked) * 1000 if heard else float("inf"))
            run.x.wait_no_window("Preferences")
        out["click to server after a rest (ms)"] = f"median {statistics.median(rested):.0f}, max {max(rested):.0f}"
        out["click to server, output warm (ms)"] = f"median {statistics.median(warm):.0f}, max {max(warm):.0f}"
    finally:
        run.stop()
    run = Run(kind, music=1)
    try:
        pid = run.program.process.pid
        first_sound(run, 0, 20)
        time.sleep(1)
        out["menu wake-ups/s (Music on)"] = f"{rate_over(pid, 'ctx'):.0f}"
        out["menu CPU (Music on)"] = f"{rate_over(pid, 'cpu') / 1e7:.2f} % of a core"
        run.click_menu("Start Game")
        time.sleep(1)
        out["game CPU (Music on, no keys)"] = f"{rate_over(pid, 'cpu') / 1e7:.2f} % of a core"
    finally:
        run.stop()
    return out


def main():
    kind = sys.argv[1] if len(sys.argv) > 1 else "pulse"
    only = os.environ.get("VR_ONLY", "exit,return,menu,underruns").split(",")
    print(f"== {kind} ==", flush=True)
    if "exit" in only:
        print("exit with the server stopped:", measure_exit(kind), flush=True)
    if "return" in only:
        print("server's return to the first sound:", measure_return(kind), flush=True)
    if "menu" in only:
        for what, value in measure_menu_and_keys(kind).items():
            print(f"{what}: {value}", flush=True)
    if "underruns" in only:
        print("60 s of music under stress-ng:", measure_underruns(kind), flush=True)
    if "reference" in only:
        print("paplay at 46 ms, 60 s under stress-ng:", measure_reference(kind), flush=True)


if __name__ == "__main__":
    main()
