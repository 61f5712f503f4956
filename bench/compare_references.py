"""Prints the project's benchmark times next to their references (see compare-references.sh)."""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import cv2
import numpy as np

BIN = sys.argv[1]


def medians(binary, pattern):
    """Median real time in ms of each benchmark matching pattern, by name. The repetitions of
    the benchmarks are interleaved, so a busy spell of the machine falls on ours and the
    reference alike."""
    out = subprocess.run([f"{BIN}/{binary}", f"--benchmark_filter={pattern}", "--benchmark_repetitions=7",
                          "--benchmark_enable_random_interleaving=true",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    times = {}
    for run in json.loads(out)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
            times[run["run_name"]] = run["real_time"] * scale
    return times


def opencv_blur(channels, side):
    """Best of five single-threaded cv2.blur runs on a random 4000 x 3000 picture, in ms."""
    cv2.setNumThreads(1)
    picture = np.random.default_rng(12345).integers(0, 256, (3000, 4000, channels), dtype=np.uint8)
    best = float("inf")
    for _ in range(5):
        start = time.perf_counter()
        cv2.blur(picture, (side, side), borderType=cv2.BORDER_CONSTANT)
        best = min(best, (time.perf_counter() - start) * 1e3)
    return best


def band_and_disc_mask():
    """The mask of BM_BoxBlurMask: bands of 100 rows, alternately on and off, and a disc on."""
    y, x = np.mgrid[0:3000, 0:4000]
    on = ((y // 100) % 2 == 0) | ((x - 2000) ** 2 + (y - 1500) ** 2 < 1000 ** 2)
    return on.astype(np.uint8) * 255


def opencv_partial_blur(kind, side):
    """Best of five single-threaded runs of the OpenCV calls that blur part of a picture in place:
    the colour of a BGRA picture, or a BGR one where a mask allows. (One channel of three is timed
    in C++ by ipl_bench itself, BM_BoxBlurChannelOpenCV.)"""
    cv2.setNumThreads(1)
    rng = np.random.default_rng(12345)
    picture = rng.integers(0, 256, (3000, 4000, 4 if kind == "Alpha" else 3), dtype=np.uint8)
    mask = band_and_disc_mask()
    box = (side, side)
    best = float("inf")
    for _ in range(5):
        start = time.perf_counter()
        if kind == "Alpha":
            picture[:, :, :3] = cv2.blur(picture[:, :, :3], box, borderType=cv2.BORDER_CONSTANT)
        else:
            cv2.copyTo(cv2.blur(picture, box, borderType=cv2.BORDER_CONSTANT), mask, picture)
        best = min(best, (time.perf_counter() - start) * 1e3)
    return best


def main():
    print("Box blur, 4000 x 3000, 8 bits a channel (ratio: OpenCV time / ours; 1 or more is as fast)")
    ours = medians("ipl_bench", "BM_BoxBlur/")
    for channels in (3, 4):
        for side in (3, 10, 51):
            mine = ours[f"BM_BoxBlur/{channels}/{side}"]
            theirs = opencv_blur(channels, side)
            print(f"  {channels} channels {side:2}x{side:<2}: ours {mine:6.1f} ms  OpenCV {theirs:6.1f} ms"
                  f"  ratio {theirs / mine:4.2f}")
    print("Box blur of part of a picture (alpha kept, one channel of three, masked; ratio as above)")
    partial = medians("ipl_bench", "BoxBlur(Alpha|Channel|Mask)")
    for kind in ("Alpha", "Channel", "Mask"):
        for side in (3, 10, 51):
            mine = partial[f"BM_BoxBlur{kind}/{side}"]
            if kind != "Channel":
                theirs = opencv_partial_blur(kind, side)
            elif f"BM_BoxBlurChannelOpenCV/{side}" in partial:
                theirs = partial[f"BM_BoxBlurChannelOpenCV/{side}"]
            else:
                print(f"  {kind:7} {side:2}x{side:<2}: ours {mine:6.1f} ms  (no OpenCV C++ headers: no reference)")
                continue
            print(f"  {kind:7} {side:2}x{side:<2}: ours {mine:6.1f} ms  OpenCV {theirs:6.1f} ms"
                  f"  ratio {theirs / mine:4.2f}")
    jpeg = medians("piclib_decode_bench", "(Decode|Libjpeg)Jpeg")
    for name, sampling in (("", "4:2:0"), ("444_", "4:4:4")):
        mine = jpeg[f"BM_DecodeJpeg{name}12MP/real_time"]
        theirs = jpeg[f"BM_LibjpegJpeg{name}12MP/real_time"]
        print(f"JPEG 12 MP {sampling}: ours {mine:.1f} ms  libjpeg-turbo in process, same settings, into a huge-page"
              f" block {theirs:.1f} ms  ratio {theirs / mine:.2f}")
    print("Own decoders, the same 12 MP picture (times the BMP decoder's time on the same pixels;"
          " 1.2 or less is the aim)")
    formats = medians("piclib_format_bench", "decode")
    for name, ms in sorted(formats.items(), key=lambda item: (not item[0].startswith("decode/bmp"), item[0])):
        kind = name.split("/")[1]
        bmp = formats["decode/bmp_photo" if kind.endswith("_photo") else "decode/bmp"]
        print(f"  {kind:9} {ms:6.1f} ms  {ms / bmp:4.2f} x BMP")
    ink = medians("ink_redraw_bench", "RedrawOverlayInk")
    mine, theirs = ink["RedrawOverlayInk"], ink["RedrawOverlayInkQPainter"]
    print(f"Ink overlay, 5,000 strokes: ours {mine:.1f} ms  QPainter {theirs:.1f} ms  ratio {theirs / mine:.2f}")
    shapes = medians("gdi_bench", "MixedShapes")["MixedShapes"]
    print(f"MixedShapes: 10,000 figures in {shapes:.1f} ms, {10000 / shapes:.0f}k shapes/s (100k is the aim)")
    print("Page redraw at 100 %, 1920 x 1080, rectangles with a fill and a one-pixel outline"
          " (ratio: QPainter time / ours; 1 or more is as fast)")
    pages = medians("view_page_bench", "PageRedraw")
    for count in (1000, 10000):
        mine, theirs = pages[f"PageRedraw/{count}"], pages[f"PageRedrawQPainter/{count}"]
        print(f"  {count:6} rectangles: ours {mine:6.2f} ms  QPainter {theirs:6.2f} ms  ratio {theirs / mine:4.2f}")
    mixed = medians("view_mixed_page_bench", "MixedPageRedraw")
    mine, theirs = mixed["MixedPageRedraw"], mixed["MixedPageRedrawQPainter"]
    print(f"Mixed page (text, connectors, pictures, notes): ours {mine:.2f} ms  QPainter {theirs:.2f} ms"
          f"  ratio {theirs / mine:.2f}")
    print("Page scaling: open (load, then the first page painted in edit mode), save and peak memory per object"
          " (targets: 50,000 open within 250 ms, at most 750 bytes an object at every size)")
    for run in scaling_runs():
        c = run["counters"]
        target = f"  open target ratio {c['open_target_ratio']:4.2f}" if "open_target_ratio" in c else ""
        print(f"  {run['count']:7} objects on {run['pages']} page(s): open {c['open_ms']:7.1f} ms"
              f" (load {c['load_ms']:6.1f}, paint {c['paint_ms']:6.1f}; {c['open_us_per_object']:5.2f} us each)"
              f"  save {c['save_ms']:7.1f} ms  peak {c['peak_bytes_per_object']:5.0f} bytes each"
              f" (target ratio {c['bytes_target_ratio']:4.2f}){target}")
    spelling_lookups()
    program_open()
    program_idle()
    start_up()
    mixed_document = document_runs("OpenMixedDocument")[0]
    print(f"Opening 10,000 mixed objects (2,500 JPEG pictures) to the first paint: ours {mixed_document['open_ms']:.1f} ms"
          f"  librsvg in process (read, parse, decode, render), same page from SVG {mixed_document['librsvg_ms']:.1f} ms"
          f"  ours / librsvg {mixed_document['ratio']:.2f}")
    print("Memory of that page, measured from outside the process (growth of the peak resident size over the step),"
          " beside its pictures' decoded pixels")
    for pictures, memory in zip(("256 distinct pictures", "2,500 distinct pictures"), document_runs("MixedDocumentMemory")):
        print(f"  {pictures:23}: open {memory['open_peak_mb']:5.1f} MB, first paint {memory['paint_peak_mb']:5.1f} MB"
              f" ({memory['paint_to_pictures']:.2f} x the {memory['pictures_mb']:.1f} MB of pixels);"
              f" heap after the paint {memory['heap_after_paint_mb']:5.1f} MB")

    edit_everything()
    row_write()
    edit_connected_page()

    release = release_run()
    if release is None:
        print("Release of a drag, 10,000 rectangles, through the program's window: no display (DISPLAY), not run")
    else:
        print(f"Release of a drag, 10,000 rectangles, to the last drawing, through the program's window:"
              f" {release['release_ms']:.1f} ms (target {release['target_ms']:.0f} ms, ratio"
              f" {release['target_ratio']:.2f}; press {release['press_ms']:.1f} ms; load {release['load']:.1f})")


def edit_everything():
    """Ctrl+A and a step on every object of a grid of boxes, then its undo, at three sizes: the time, what
    the process grew by in the step's first run per box at the largest, and how much the time per box grows
    from each size to the next (1 is linear)."""
    runs = {int(run["run_name"].split("/")[1]): run for run in json_runs("edit_selection_bench", "EditEverything")}
    for run in runs.values():
        if "error_message" in run:
            sys.exit(run["error_message"])
    sizes = sorted(runs)
    steps = [f"{small // 1000}k-{large // 1000}k" for small, large in zip(sizes, sizes[1:])]

    def growth(counter):
        return " ".join(f"{runs[large][counter] / runs[small][counter]:4.2f}" for small, large in zip(sizes, sizes[1:]))

    print(f"Every object of a page selected with Ctrl+A, one step and its undo, {', '.join(f'{n:,}' for n in sizes)}"
          f" boxes (the aim: under a second at 50,000, time and memory per box flat over the sizes; growth per box"
          f" {' and '.join(steps)})")
    for step in ("nudge", "align_left", "align_bottom", "group", "delete"):
        times = " | ".join(f"{runs[n][step + '_ms']:7.1f} ms, undo {runs[n][step + '_undo_ms']:7.1f} ms" for n in sizes)
        print(f"  {step:12}: {times};  growth per box {growth(step + '_ns_per_box')},"
              f" undo {growth(step + '_undo_ns_per_box')}; grew {runs[sizes[-1]][step + '_bytes_per_box']:4.0f} bytes a box")
    shown = (("properties", "the Properties pane's rows of the selection"),
             ("properties_all", "every box's whole list of editors"),
             ("format_bar", "the format bar's values"))
    for step, what in shown:
        times = " | ".join(f"{runs[n][step + '_ms']:7.1f} ms" for n in sizes)
        held = runs[sizes[-1]].get(step + "_bytes_per_box")
        memory = f"; holds {held:4.0f} bytes a box" if held is not None else ""
        print(f"  {what}: {times};  growth per box {growth(step + '_ns_per_box')}{memory}")


def row_write():
    """A value typed into the Properties pane's Left row for every selected box: the write's time, what the
    process grew by while it wrote and what it kept afterwards, per box, beside the targets at 50,000."""
    print("A value typed into a Properties row for every selected box, the pane's undo step apart"
          " (targets at 50,000: 500 ms, 200 bytes a box while it writes, the editors given back after it; what the"
          " heap keeps is the moved boxes' new layout, some 96 bytes a box)")
    for run in json_runs("edit_row_write_bench", "WriteRow"):
        if "error_message" in run:
            sys.exit(run["error_message"])
        count = int(run["run_name"].split("/")[1])
        target = (f" (ratios {run['write_ms'] / 500:4.2f} and {run['bytes_per_box'] / 200:4.2f})"
                  if count == 50000 else "")
        print(f"  {count:7,} boxes: {run['write_ms']:7.1f} ms, grew {run['bytes_per_box']:5.0f} bytes a box,"
              f" kept {run['kept_bytes_per_box']:5.0f}{target}; undo step {run['undo_step_ms']:6.1f} ms")


def connected_runs(binary_dir, sizes):
    """The connected page's runs of an edit_selection_bench, by size."""
    pattern = "EditConnectedPage/(" + "|".join(str(n) for n in sizes) + ")/"
    runs = {}
    for run in json_runs("edit_selection_bench", pattern, binary_dir=binary_dir):
        if "error_message" in run:
            sys.exit(run["error_message"])
        runs[int(run["run_name"].split("/")[1])] = run
    return runs


def edit_connected_page():
    """Ctrl+A and a step on a page where one object in ten is a line and one a connector, and a drag of
    the selection with the mouse through the view's window, each beside
    its target (1 s at 50,000, 0.2 s at 10,000, the time per object growing by at most 1.2 from 10,000
    to 50,000) and, where OLD_BUILD names the release build of the old program (3f951e33, whose
    edit_selection_bench has this page only), beside the old program's time at 5,000 and 10,000 (at
    50,000 it does not finish)."""
    runs = connected_runs(BIN, (5000, 10000, 50000))
    old_dir = os.environ.get("OLD_BUILD")
    old = connected_runs(f"{old_dir}/bin", (5000, 10000)) if old_dir else {}
    targets = {10000: 200.0, 50000: 1000.0}
    print("A page of boxes, texts, turned boxes and groups, one line and one connector in ten objects: Ctrl+A,"
          " a step or a drag and its undo (the median of five runs: time passed, processor time in brackets; target; the old program)")
    # The old program's bench aligned to the bottom under the name align.
    old_names = {"align_bottom": "align", "align_bottom_undo": "align_undo"}
    for step in ("nudge", "nudge_undo", "align_left", "align_left_undo", "align_bottom", "align_bottom_undo", "group",
                 "group_undo", "delete", "delete_undo", "drag", "drag_undo", "ungroup", "ungroup_undo", "delete_part",
                 "delete_part_undo"):
        old_step = old_names.get(step, step)
        cells = []
        for n in sorted(runs):
            ms, cpu = runs[n][step + "_ms"], runs[n][step + "_cpu_ms"]
            cell = f"{n // 1000}k {ms:8.1f} ms ({cpu:7.1f})"
            if n in targets:
                cell += f" target {targets[n]:.0f}"
            if old_step + "_ms" in old.get(n, {}):
                cell += f" old {old[n][old_step + '_ms']:8.1f} ({old[n][old_step + '_cpu_ms']:7.1f})"
            cells.append(cell)
        growth = ""
        if 10000 in runs and 50000 in runs:
            growth = f"; growth per object 10k-50k {runs[50000][step + '_ns_per_box'] / runs[10000][step + '_ns_per_box']:4.2f} (target 1.2)"
        print(f"  {step:17}: {' | '.join(cells)}{growth}")


def release_run():
    """The release benchmark's counters, run on the Release program on the display; None without one."""
    if not os.environ.get("DISPLAY"):
        return None
    out = subprocess.run([f"{BIN}/edit_release_bench", "--benchmark_format=json"], check=True,
                         capture_output=True, text=True).stdout
    run = json.loads(out)["benchmarks"][0]
    if "error_message" in run:
        sys.exit(run["error_message"])
    return {k: run[k] for k in ("release_ms", "target_ms", "target_ratio", "press_ms", "load")}


def json_runs(binary, pattern, repetitions=None, binary_dir=None):
    """The runs of a benchmark binary, as its JSON report gives them (written to a file: some
    benchmarks print their own lines as well)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        command = [f"{binary_dir or BIN}/{binary}", f"--benchmark_filter={pattern}", f"--benchmark_out={report.name}",
                   "--benchmark_out_format=json"]
        if repetitions:
            command.append(f"--benchmark_repetitions={repetitions}")
        subprocess.run(command, check=True, capture_output=True, text=True)
        return json.load(open(report.name))["benchmarks"]


def spelling_lookups():
    """Words checked per second by Lexigard and nuspell, the same words in turns, medians of
    five repetitions."""
    rates = {}
    for run in json_runs("lexigard_bench", "(Lexigard|Nuspell)Check", 5):
        if run.get("run_type") == "iteration":
            rates.setdefault(run["run_name"], []).append(run["items_per_second"])
    print("Spelling lookups, words checked per second (ratio: Lexigard / nuspell; 1.5 or more is the aim)")
    # CheckShuffled: the correct words in no order, so that no search goes on from the last one.
    # CheckSmallVocabulary: 2,000 of those, so that nuspell's table stays in the processor's cache
    # too; the aim is not asked of it.
    for kind in ("CheckCorrect", "CheckShuffled", "CheckMisspelt", "CheckSmallVocabulary"):
        ours, theirs = rates.get(f"BM_Lexigard{kind}"), rates.get(f"BM_Nuspell{kind}")
        if not ours or not theirs:
            print(f"  {kind:20}: no nuspell in this build: no reference")
            continue
        mine, reference = statistics.median(ours), statistics.median(theirs)
        note = " (no aim)" if kind == "CheckSmallVocabulary" else ""
        print(f"  {kind:20}: Lexigard {mine / 1e6:5.2f} M/s  nuspell {reference / 1e6:5.2f} M/s"
              f"  ratio {mine / reference:4.2f}{note}")


def program_open():
    """The Release program started with a page of rectangles, to the page's first paint. The open's
    share is what the document adds: the time with it less the time of the program without one."""
    print("The program's own open of rectangles, command line to first paint, beside the program without a"
          " document (targets: the open's share for 50,000 at most 150 ms, at most 700 bytes a rectangle"
          " from 50,000 on and 650 at 200,000, time per rectangle flat), for the Rectangle tool's boxes"
          " and the Border tool's, and Border boxes without points as the program writes them and as another"
          " program does")
    for run in json_runs("program_open_bench", "ProgramOpen/"):
        if "error_message" in run:
            sys.exit(run["error_message"])
        count, tool = (int(arg) for arg in run["run_name"].split("/")[1:3])
        page = ("Rectangle", "Border", "Pointless", "Foreign")[tool]
        target = f" (target 150 ms, ratio {run['open_target_ratio']:4.2f})" if "open_target_ratio" in run else ""
        print(f"  {count:7} {page:9} boxes: open's share {run['open_share_ms']:6.1f} ms{target};"
              f" open {run['open_ms']:7.1f} ms, empty program {run['empty_ms']:6.1f} ms;"
              f" {run['us_per_object']:5.2f} us each  peak {run['bytes_per_object']:5.0f} bytes each"
              f" (target ratio {run['bytes_target_ratio']:4.2f})")


def program_idle():
    """The Release program left alone after it opened 50,000 rectangles: processor time, paints and
    the times its threads woke."""
    for run in json_runs("program_open_bench", "ProgramIdleAfterOpen"):
        if "error_message" in run:
            sys.exit(run["error_message"])
        print(f"Idle after opening 50,000 rectangles, over 10 s: {run['idle_cpu_ms']:.0f} ms of processor time,"
              f" {run['idle_paints']:.0f} paints, {run['idle_wakeups']:.0f} wake-ups while the level meter falls"
              f" back from full; over the next 10 s {run['rest_cpu_ms']:.1f} ms, {run['rest_paints']:.0f} paints,"
              f" {run['rest_wakeups']:.0f} wake-ups (the aim at rest: no paint, under 2 ms)")


def start_up():
    """Start-up to the painted main window beside a bare Qt main window, in turns: as the X server saw
    the main window half drawn and the drawing that followed end (on a display), and by the programs' own
    "painted", which comes earlier."""
    print("Start-up beside a bare Qt main window (1.25 or less is the aim), as the X server saw the main window"
          " half drawn, then complete (the end of the first burst of drawing, the first 40 ms without any), and"
          " by the programs' own \"painted\"")
    cases = (("startup_bench", "StartUpToFirstPaint", "no document"),
             ("startup_bench", "FirstStartInNewHome", "first start in a new home"),
             ("program_open_bench", "StartUpWithEmptyDocument", "empty document"),
             ("program_open_bench", "FirstStartWithEmptyDocument", "empty document, first start"))
    for binary, name, case in cases:
        runs = json_runs(binary, f"^{name}(/|$)")
        errors = [run["error_message"] for run in runs if "error_message" in run]
        if errors:
            sys.exit(errors[0])
        run = next((run for run in runs if run.get("aggregate_name") == "median"), runs[0])
        if "display_ratio" in run:
            shown = (f"display: ours {run['ours_display_ms']:6.1f} ms  bare {run['reference_display_ms']:6.1f} ms"
                     f"  ratio {run['display_ratio']:.2f}; complete: ours {run['ours_burst_ms']:6.1f} ms"
                     f"  bare {run['reference_burst_ms']:6.1f} ms  ratio {run['burst_ratio']:.2f};")
        else:
            shown = "display: none (no DISPLAY);"
        print(f"  {case:25}: {shown} painted: ours {run['ours_ms']:6.1f} ms  bare {run['reference_ms']:6.1f} ms"
              f"  ratio {run['ratio']:.2f} (processor time ratio {run['cpu_ratio']:.2f})")


def scaling_runs():
    """The page-scaling benchmark's counters, one run per object count and number of pages."""
    out = subprocess.run([f"{BIN}/view_page_bench", "--benchmark_filter=PageScaling", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    runs = []
    for run in json.loads(out)["benchmarks"]:
        counters = {k: run[k] for k in ("open_ms", "load_ms", "paint_ms", "save_ms", "open_us_per_object",
                                        "peak_bytes_per_object", "bytes_target_ratio", "open_target_ratio")
                    if k in run}
        args = dict(part.split(":") for part in run["run_name"].split("/")[1:3])
        per_page, pages = int(args["per_page"]), int(args["pages"])
        runs.append({"count": per_page * pages, "pages": pages, "counters": counters})
    return runs


def document_runs(name):
    """The counters of each run of one document benchmark; the opening one times ours and librsvg in turns."""
    out = subprocess.run([f"{BIN}/view_document_bench", f"--benchmark_filter=^{name}(/|$)",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    runs = json.loads(out)["benchmarks"]
    for run in runs:
        if "error_message" in run:
            sys.exit(run["error_message"])
    return [{k: v for k, v in run.items() if isinstance(v, float)} for run in runs]


if __name__ == "__main__":
    main()
