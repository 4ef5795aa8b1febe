#!/usr/bin/env bash
# Proves the suite steady: runs the in-process Windows tests RUNS times and
# the end-to-end tests E2E_RUNS times in a row, while another process keeps
# one core busy, and prints the failures by test name. Exits non-zero when
# any run failed.
#
#   scripts/test-repeat.sh [RUNS [E2E_RUNS]]     (defaults 20 and 5)
#
# Each run has a Wine session of its own, as `make test` has: Wine 8's
# desktop never destroys the tooltip window it makes for each notification
# icon shown (about 85 a run), and in one long session every later run walked
# more of them, until a run took four times as long as the first.
set -euo pipefail
cd "$(dirname "$0")/.."

# One run inside its session: `--run win32` or `--run e2e`.
if [[ ${1:-} == --run ]]; then
    case $2 in
    win32) exec /usr/lib/wine/wine64 build/windows/tests/win32/qd_win32_tests.exe --gtest_brief=1 ;;
    e2e) exec ctest --test-dir build/windows -R '^e2e_' --output-on-failure ;;
    esac
    exit 2
fi

runs=${1:-20}
e2e_runs=${2:-5}
make --no-print-directory windows >/dev/null
# The busy core: a shell loop, ended by pid whatever happens.
(while :; do :; done) &
busy=$!
trap 'kill "$busy" 2>/dev/null || true' EXIT

logs=$(mktemp -d /tmp/qd-repeat.XXXXXX)
failures="$logs/failures"
: >"$failures"
run() { scripts/wine-session.sh build/windows "$0" --run "$1"; }

for ((i = 1; i <= runs; i++)); do
    log="$logs/win32-$i.log"
    status=0
    run win32 >"$log" 2>&1 || status=$?
    {
        sed -n 's/^\[  FAILED  \] \([A-Za-z0-9_.\/]*\) (.*/\1/p' "$log"
        sed -n 's/^WATCHDOG: \([^ ]*\) did not end.*/\1 (hung)/p' "$log"
    } | sort -u | sed "s/^/in-process run $i: /" | tee -a "$failures"
    if ((status != 0)) && ! grep -q "^in-process run $i:" "$failures"; then
        echo "in-process run $i: exit code $status with no test named" | tee -a "$failures"
    fi
    echo "in-process run $i of $runs done (exit $status, $(sed -n 's/.*ran\. (\([0-9]*\) ms total).*/\1 ms/p' "$log"))"
done

for ((i = 1; i <= e2e_runs; i++)); do
    log="$logs/e2e-$i.log"
    run e2e >"$log" 2>&1 || true
    sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \(e2e_[A-Za-z_-]*\) .*\*\*\*\(.*\)$/\1 (\2)/p' "$log" |
        sed "s/^/end-to-end run $i: /" | tee -a "$failures"
    echo "end-to-end run $i of $e2e_runs done ($(sed -n 's/^Total Test time (real) = *//p' "$log"))"
done

echo
echo "== failures by test (logs in $logs)"
if [[ -s $failures ]]; then
    sed 's/^[a-z -]* run [0-9]*: //' "$failures" | sort | uniq -c | sort -rn
    exit 1
fi
echo "none: $runs in-process runs and $e2e_runs end-to-end runs passed"
