#!/usr/bin/env bash
# Proves the suite steady: runs the in-process Windows tests RUNS times and
# the end-to-end tests E2E_RUNS times in a row, in one warm Wine session,
# while another process keeps one core busy, and prints the failures by
# test name. Exits non-zero when any run failed.
#
#   scripts/test-repeat.sh [RUNS [E2E_RUNS]]     (defaults 20 and 5)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} != --inside ]]; then
    make --no-print-directory windows >/dev/null
    # The busy core: a shell loop, ended by pid whatever happens.
    (while :; do :; done) &
    busy=$!
    trap 'kill "$busy" 2>/dev/null || true' EXIT
    status=0
    scripts/wine-session.sh build/windows "$0" --inside "${1:-20}" "${2:-5}" || status=$?
    exit $status
fi

runs=$2
e2e_runs=$3
logs=$(mktemp -d /tmp/qd-repeat.XXXXXX)
failures="$logs/failures"
: >"$failures"

for ((i = 1; i <= runs; i++)); do
    log="$logs/win32-$i.log"
    status=0
    /usr/lib/wine/wine64 build/windows/tests/win32/qd_win32_tests.exe --gtest_brief=1 >"$log" 2>&1 || status=$?
    {
        sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_.\/]*\) (.*/\1/p' "$log"
        sed -n 's/^WATCHDOG: \([^ ]*\) did not end.*/\1 (hung)/p' "$log"
    } | sort -u | sed "s/^/in-process run $i: /" | tee -a "$failures"
    if ((status != 0)) && ! grep -q "^in-process run $i:" "$failures"; then
        echo "in-process run $i: exit code $status with no test named" | tee -a "$failures"
    fi
    echo "in-process run $i of $runs done (exit $status)"
done

for ((i = 1; i <= e2e_runs; i++)); do
    log="$logs/e2e-$i.log"
    ctest --test-dir build/windows -R '^e2e_' --output-on-failure >"$log" 2>&1 || true
    sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \(e2e_[A-Za-z_-]*\) .*\*\*\*\(.*\)$/\1 (\2)/p' "$log" |
        sed "s/^/end-to-end run $i: /" | tee -a "$failures"
    echo "end-to-end run $i of $e2e_runs done"
done

echo
echo "== failures by test (logs in $logs)"
if [[ -s $failures ]]; then
    sed 's/^[a-z -]* run [0-9]*: //' "$failures" | sort | uniq -c | sort -rn
    exit 1
fi
echo "none: $runs in-process runs and $e2e_runs end-to-end runs passed"
