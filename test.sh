#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (Debug with address and
# undefined-behaviour sanitizers, files compiled in batches) and runs every test. Exit status is
# ctest's.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps

build=build/test
# Line tables are all a sanitizer's report needs; full debug information made a compile a tenth
# slower and the program under test nearly twice the size.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" \
      -DCMAKE_C_FLAGS_DEBUG="-g1 -O1" -DVANTREL_SANITIZE=ON -DVANTREL_WERROR=ON -DVANTREL_UNITY=ON >/dev/null
# The compiler's and the linker's heap in transparent huge pages: a sixth fewer page faults in a
# compile, a third fewer in a link, on machines where a fault costs 10 to 18 µs.
GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1" cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$build"
# As many tests as cores: with twice as many the suite took under a third less wall time but
# nearly twice the processor time, the end-to-end shards' waits and starts slowed by the crowd.
exec ctest --output-on-failure -j"$(nproc)"
