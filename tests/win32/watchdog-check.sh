#!/usr/bin/env bash
# Runs the Windows tests' planted hang with a 5 s watchdog: the run must end
# by itself, failing, and name the hung test. `timeout` only bounds a broken
# watchdog.
#   watchdog-check.sh WINE_LOADER qd_win32_tests.exe
set -uo pipefail
out=$(QD_PLANT_HANG=1 QD_TEST_LIMIT_SECONDS=5 timeout 60 "$1" "$2" \
    --gtest_filter=Watchdog.APlantedHangIsReportedByName 2>&1)
status=$?
echo "$out"
if ((status == 124)); then echo "FAIL: the watchdog did not end the hung run" >&2; exit 1; fi
if ((status == 0)); then echo "FAIL: the hung run ended as a success" >&2; exit 1; fi
grep -q "WATCHDOG: Watchdog.APlantedHangIsReportedByName did not end within 5 s" <<<"$out" ||
    { echo "FAIL: the report does not name the hung test" >&2; exit 1; }
