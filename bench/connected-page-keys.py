#!/usr/bin/env python3
"""Ctrl+A, Delete and Ctrl+Z as real keys in the Release program on edit_selection_bench's connected
page (one line and one connector in ten objects), at 10,000 and 50,000 objects. Each key is timed
from just before xdotool sends it to the last paint the program reports (VANTREL_REPORT_PAINTS)
before the screen stays still for a second; the places the idle program paints anyway (the level
meter) do not count. Starts its own Xvfb and openbox on the display given.
Usage: bench/connected-page-keys.py [release-build-dir] [display-number] [sizes...]"""
import os
import subprocess
import sys
import tempfile
import threading
import time

QUIET_NS = 1_000_000_000
LONGEST_NS = 600_000_000_000


class Program:
    """The program on the display, and the times of the paints it reports."""

    def __init__(self, binary, document, env):
        self.paints = []
        self.lock = threading.Lock()
        self.process = subprocess.Popen([binary, document], env=env, stdout=subprocess.PIPE, text=True)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            if line.startswith("painted "):
                words = line.split()
                with self.lock:
                    self.paints.append((int(words[1]), tuple(words[2:])))

    def idle_places(self, since):
        with self.lock:
            return {place for t, place in self.paints if t > since}

    def last_paint_after(self, start, idle=frozenset()):
        with self.lock:
            after = [t for t, place in self.paints if t > start and place not in idle]
        return max(after) if after else None

    def settle(self, start, idle=frozenset()):
        """The last paint after start once a second has passed without one; None if none came."""
        while time.monotonic_ns() - start < LONGEST_NS:
            last = self.last_paint_after(start, idle)
            if last is not None and time.monotonic_ns() - last > QUIET_NS:
                return last
            if self.process.poll() is not None:
                sys.exit("the program ended")
            time.sleep(0.02)
        return None


def key(display, name, program):
    time.sleep(2)
    start = time.monotonic_ns()
    idle = program.idle_places(start - 2 * QUIET_NS)
    subprocess.run(["xdotool", "key", name], env={**os.environ, "DISPLAY": display}, check=True)
    last = program.settle(start, idle)
    return None if last is None else (last - start) / 1e6


def window_shown(display, program):
    deadline = time.monotonic() + 300
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vantrel"],
                               env={**os.environ, "DISPLAY": display}, capture_output=True, text=True).stdout.split()
        if found and program.last_paint_after(0) is not None:
            return found[-1]
        time.sleep(0.2)
    sys.exit("the program's window never showed")


def run(build, display, count, home):
    document = os.path.join(home, f"connected-{count}.trn")
    subprocess.run([f"{build}/bin/edit_selection_bench", f"--benchmark_filter=SaveConnectedPage/{count}/"],
                   env={**os.environ, "VANTREL_PAGE_FILE": document}, check=True, capture_output=True)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_QPA"))}
    env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
               XDG_RUNTIME_DIR=f"{home}/runtime", DISPLAY=display, VANTREL_REPORT_PAINTS="1")
    os.makedirs(f"{home}/runtime", mode=0o700, exist_ok=True)
    program = Program(f"{build}/bin/Vantrel", document, env)
    try:
        window_shown(display, program)
        time.sleep(5)
        # The tip of the day goes, and a click on the page between its rows gives it the keys.
        subprocess.run(["xdotool", "key", "Escape"], env=env, check=True)
        time.sleep(1)
        subprocess.run(["xdotool", "mousemove", "560", "300", "click", "1"], env=env, check=True)
        times = {}
        for name, keys in (("Ctrl+A", "ctrl+a"), ("Delete", "Delete"), ("Ctrl+Z", "ctrl+z")):
            times[name] = key(display, keys, program)
        shot = os.path.join(os.environ.get("SHOT_DIR", home), f"after-undo-{count}.png")
        subprocess.run(["import", "-window", "root", "-display", display, shot], check=False)
        load = os.getloadavg()[0]
        cells = ", ".join(f"{name} {ms:8.1f} ms" if ms is not None else f"{name} no paint" for name, ms in times.items())
        print(f"  {count:7,} objects: {cells} (load {load:.1f}; screen after the undo: {shot})")
    finally:
        program.process.terminate()
        program.process.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    display = ":" + (sys.argv[2] if len(sys.argv) > 2 else "57")
    sizes = [int(n) for n in sys.argv[3:]] or [10000, 50000]
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x1000x24"], stderr=subprocess.DEVNULL)
    time.sleep(1)
    wm = subprocess.Popen(["openbox"], env={**os.environ, "DISPLAY": display}, stderr=subprocess.DEVNULL)
    try:
        print("Real keys in the Release program on the connected page, key to last paint:")
        for count in sizes:
            with tempfile.TemporaryDirectory() as home:
                run(build, display, count, home)
    finally:
        wm.terminate()
        xvfb.terminate()


if __name__ == "__main__":
    main()
