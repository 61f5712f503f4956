#!/usr/bin/env bash
# Runs the reference implementations on the same inputs as the project's benchmarks and prints
# the ratios: OpenCV's box blur (Debian's python3-opencv, installed when missing) against iplBlur,
# whole and in part (one channel of three in C++ inside ipl_bench, where scripts/install-deps has
# put OpenCV's headers), libjpeg-turbo called in-process against the JPEG decoder, every own decoder
# against the BMP decoder, QPainter against the ink overlay, the drawing layer's shapes per second,
# the page redraws (rectangles, a mixed page) against QPainter, the page-scaling costs against their
# targets, spelling lookups against nuspell, the program's own open of a page of rectangles and its
# start-up against a bare Qt main window (on the display in DISPLAY, else offscreen), opening a
# picture-heavy document against librsvg rendering the same page in process and the memory of its first
# paint beside its pictures' pixels, and the release of a drag on a page of 10,000 rectangles, through
# the program's window on the display (skipped without DISPLAY), against one frame; and Ctrl+A with the
# Properties pane's rows and the format bar's values, a nudge, Align, Group and Delete, each undone, on
# 10,000, 50,000 and 100,000 boxes, to show that they grow linearly; the same steps on a page
# joined by lines and connectors, beside their targets and, with OLD_BUILD set to the release build
# directory of the old program (a worktree of 3f951e33 whose bench/edit builds edit_selection_bench
# with this page alone), beside the old program's times; and a value typed into the pane's Left row
# for 10,000 and 50,000 selected boxes against its target (0.5 s and 200 bytes a box at 50,000).
# Everything runs on the first core, so
# ours and the references share one: on a virtual machine some cores run the same code a third slower
# than others, and a process the scheduler moves between them measures anything in between.
# Usage: bench/compare-references.sh [release-build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[[ -f $build/build.ninja ]] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target ipl_bench piclib_decode_bench piclib_format_bench gdi_bench ink_redraw_bench \
    view_page_bench view_mixed_page_bench view_document_bench lexigard_bench startup_bench program_open_bench \
    edit_release_bench edit_selection_bench edit_row_write_bench >/dev/null
if ! /usr/bin/python3 -c 'import cv2' 2>/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q python3-opencv >/dev/null
fi
exec taskset -c 0 /usr/bin/python3 bench/compare_references.py "$build/bin"
