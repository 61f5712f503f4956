#!/usr/bin/env python3
"""Times the moves of the whole selection on the connected page (one line and one connector in ten
objects) in the Release program itself, with real input through the X server: Ctrl+A, Right, Align
Left from the Arrange menu by its keys, a drag of the selection with the mouse and Delete, each
followed by Ctrl+Z. Align Left is picked from the Arrange menu, opened with a click, by the keys A
and L. The steps run in three rounds in one program; each time is the median of its rounds, and the
growth of the time per object from the first size to the last is printed. Each time runs from the input to the program's last paint after it (the program reports its
paints with VANTREL_REPORT_PAINTS), once no paint came for a quiet while, so the idle turn (the
Properties pane's rows, the format bar) and the redraw count; the processor time the program took
meanwhile is given beside it. Needs DISPLAY with a window manager (e.g. Xvfb and openbox) and
xdotool; the program and the page writer come from the release build directory.
Usage: bench/x_moves.py [release-build-dir] [objects...]"""
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
SIZES = [int(n) for n in sys.argv[2:]] or [10000, 50000]
QUIET_S = 2.0
FIRST_PAINT_S = 60.0
# Rounds of the steps in one program; each step's time is the median of its rounds.
ROUNDS = 3
TICKS = os.sysconf("SC_CLK_TCK")
# The rectangles' fill on the screen, which the page writer gives them (see ConnectedPageFile.cpp).
FILL = (30, 160, 90)
# The menu bar's Arrange on a 1600 x 1000 screen, where openbox first puts the program's window.
ARRANGE = (132, 52)


class Program:
    """The program on the display with a document, and the times of its paints."""

    def __init__(self, document, home):
        for sub in ("config/Korvane", "data", "runtime"):
            os.makedirs(f"{home}/{sub}", exist_ok=True)
        os.chmod(f"{home}/runtime", 0o700)
        with open(f"{home}/config/Korvane/Vantrel Q8.ini", "w") as ini:
            ini.write("[Settings]\nStartUpTime=0\nOpenLastDoc=0\n[Tip]\nStartUp=0\n")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "HOME", "QT_QPA_PLATFORM"))}
        env.update(HOME=home, XDG_CONFIG_HOME=f"{home}/config", XDG_DATA_HOME=f"{home}/data",
                   XDG_RUNTIME_DIR=f"{home}/runtime", QT_QPA_PLATFORM="xcb", VANTREL_REPORT_PAINTS="1")
        self.process = subprocess.Popen([f"{BUILD}/bin/Vantrel", document], env=env, cwd=home,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.paints = []
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            if line.startswith("painted "):
                with self.lock:
                    self.paints.append(int(line.split()[1]))

    def cpu_s(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS

    def settle(self, since_ns, first_s=FIRST_PAINT_S):
        """Waits up to first_s for the first paint after the time, then until none came for the quiet
        while; the seconds from the time to the last paint, None when none came."""
        deadline = time.monotonic() + first_s
        while True:
            with self.lock:
                last = self.paints[-1] if self.paints and self.paints[-1] >= since_ns else None
            if last is not None and time.monotonic_ns() - last > QUIET_S * 1e9:
                return (last - since_ns) / 1e9
            if last is None and time.monotonic() > deadline:
                return None
            time.sleep(0.02)

    def step(self, *xdotool, first_s=FIRST_PAINT_S):
        """Sends the input; the seconds to the last paint and the processor seconds meanwhile."""
        cpu = self.cpu_s()
        start = time.monotonic_ns()
        subprocess.run(["xdotool", *xdotool], check=True)
        passed = self.settle(start, first_s)
        print(f"    {' '.join(xdotool)}: {passed}", file=sys.stderr, flush=True)
        return passed, self.cpu_s() - cpu

    def close(self):
        self.process.kill()
        self.process.wait()


def find_fill():
    """The screen point of the first pixel of the rectangles' fill, from the top."""
    width, height = (int(v) for v in subprocess.run(["xdotool", "getdisplaygeometry"], check=True,
                                                    capture_output=True, text=True).stdout.split())
    pixels = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], check=True,
                            capture_output=True).stdout
    wanted = bytes(FILL)
    at = pixels.find(wanted)
    while at >= 0 and at % 3:
        at = pixels.find(wanted, at + 1)
    if at < 0:
        return None
    return (at // 3) % width, (at // 3) // width


def median_or_none(values):
    """The median, None when a round saw no paint."""
    return None if None in values else statistics.median(values)


def sequence(program, x, y, box, first):
    """One round of the steps, each undone; their times, and whether the drag's undo put the page back.
    Only the first round selects all: the last undo of a round leaves the page selected."""
    results = {}
    if first:
        results["select_all"] = program.step("key", "ctrl+a")
    results["right"] = program.step("key", "Right")
    results["right_undo"] = program.step("key", "ctrl+z")
    program.step("key", "ctrl+a", first_s=5)
    program.step("mousemove", str(ARRANGE[0]), str(ARRANGE[1]), "click", "1", first_s=10)
    program.step("key", "a", first_s=10)
    results["align_left"] = program.step("key", "l")
    results["align_undo"] = program.step("key", "ctrl+z")
    program.step("key", "ctrl+a", first_s=5)
    program.step("mousemove", str(x), str(y), first_s=5)
    results["drag_press"] = program.step("mousedown", "1")
    for dx in (4, 8, 12, 16, 20):
        program.step("mousemove", str(x + dx), str(y), first_s=5)
    results["drag_release"] = program.step("mouseup", "1")
    results["drag_undo"] = program.step("key", "ctrl+z")
    moved = find_fill()
    results["back"] = moved == box
    program.step("key", "ctrl+a", first_s=5)
    results["delete"] = program.step("key", "Delete")
    results["delete_undo"] = program.step("key", "ctrl+z")
    return results


def run(count, folder):
    document = f"{folder}/connected-{count}.trn"
    subprocess.run([f"{BUILD}/bin/edit_connected_page_file", str(count), document], check=True)
    program = Program(document, f"{folder}/home-{count}")
    try:
        opened = program.settle(time.monotonic_ns() - 1, first_s=900)
        if opened is None:
            sys.exit("the program showed nothing")
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.process.pid)],
                                check=True, capture_output=True, text=True).stdout.split()[-1]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
        program.settle(time.monotonic_ns(), first_s=5)
        box = find_fill()
        if box is None:
            sys.exit("no rectangle of the page on the screen")
        # Into the box, which stays under the mouse for the drag.
        x, y = box[0] + 4, box[1] + 4
        subprocess.run(["xdotool", "mousemove", str(x), str(y - 40)], check=True)
        rounds = [sequence(program, x, y, box, i == 0) for i in range(ROUNDS)]
        results = {}
        for step in rounds[0]:
            if step != "back":
                runs = [r[step] for r in rounds if step in r]
                results[step] = (median_or_none([passed for passed, _ in runs]),
                                 statistics.median(cpu for _, cpu in runs))
        results["back"] = all(r["back"] for r in rounds)
        return results
    finally:
        program.close()


def main():
    load = os.getloadavg()[0]
    print(f"The connected page in the program, real X input, from the input to the last paint once none came for"
          f" {QUIET_S:.0f} s (processor seconds of the program in brackets); load {load:.1f} on {os.cpu_count()} cores")
    times = {}
    with tempfile.TemporaryDirectory() as folder:
        for count in SIZES:
            results = run(count, folder)
            times[count] = results
            back = results.pop("back")
            cells = "  ".join(f"{step} {passed * 1e3:7.0f} ms ({cpu:5.2f})" if passed is not None else f"{step} no paint"
                              for step, (passed, cpu) in results.items())
            print(f"  {count:6,} objects: {cells}; the drag's undo put the page back: {back};"
                  f" load {os.getloadavg()[0]:.1f}")
    if len(SIZES) > 1:
        small, large = SIZES[0], SIZES[-1]
        growth = "  ".join(f"{step} {times[large][step][0] / large / (times[small][step][0] / small):4.2f}"
                           for step in times[small] if step != "back" and times[small][step][0] and times[large][step][0])
        print(f"  growth of the time per object from {small:,} to {large:,}: {growth}")


if __name__ == "__main__":
    main()
