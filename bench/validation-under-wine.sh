#!/usr/bin/env bash
# Builds the Win32 start-up pass benchmark and runs it once under Wine.
#
#   bench/validation-under-wine.sh [ITEMS] [RUNS]   (default 10000 and 5)
# the pass over ITEMS items (CheckSafe off) against a bare loop of the same
# existence checks, a selection move with ITEMS items against 10, and the
# check a launch makes for a 1 MB and a 100 MB program;
#
#   bench/validation-under-wine.sh --check [ROUNDS]   (default 15)
# the pass with the check on over 1,000 programs of 114 KiB and over 20 of
# 50 MB, rounds alternating with the bare open-read-close loop over the same
# files, that loop digesting, and the digest alone; microseconds a program
# and the ratios. The ready time of the whole launcher is bench/startup.sh's;
#
#   bench/validation-under-wine.sh --add [PROGRAMS] [MEGABYTES] [ROUNDS]
# a folder of programs (default 300 of 1 MB, 9 rounds) dropped on the launcher,
# until its summary opens, against digesting the same programs with the
# collision-detecting digest, rounds alternating.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
cmake --preset windows >/dev/null
bench=qd_validation_bench
if [[ ${1:-} == --add ]]; then
    bench=qd_add_bench
    shift
fi
cmake --build build/windows -j1 --target $bench >/dev/null
exec scripts/wine-session.sh build/windows /usr/lib/wine/wine64 \
    build/windows/bench/$bench.exe "$@"
