#!/bin/sh
# Fails when a program carries LX_ functions of its own, which pre-empt the shipped library's,
# or does not call the library's LX_ functions through the dynamic linker.
set -eu
own=$(nm --defined-only "$1" | awk '$3 ~ /^LX_/ {print $3}')
if [ -n "$own" ]; then
    echo "$1 defines $(printf '%s\n' "$own" | wc -l) LX_ functions itself, such as:" >&2
    printf '%s\n' "$own" | head -5 >&2
    exit 1
fi
nm -D --undefined-only "$1" | grep -q ' LX_' || { echo "$1 calls no LX_ function of a shared library" >&2; exit 1; }
readelf -d "$1" | grep -q 'NEEDED.*\[liblexigard\.so\]' || { echo "$1 does not load liblexigard.so" >&2; exit 1; }
