#!/bin/sh
# Fails when the library exports anything but its LX_ interface and the ordinal table's
# description, or misses the interface.
set -eu
names=$(nm -D --defined-only "$1" | awk '{print $NF}')
printf '%s\n' "$names" | grep -qx LX_OptionsDialog || { echo "$1 does not export LX_OptionsDialog" >&2; exit 1; }
others=$(printf '%s\n' "$names" | grep -v -e '^LX_' -e '^OrdinalExports$' || true)
if [ -n "$others" ]; then
    echo "$1 exports $(printf '%s\n' "$others" | wc -l) names beside its LX_ interface, such as:" >&2
    printf '%s\n' "$others" | head -10 >&2
    exit 1
fi
