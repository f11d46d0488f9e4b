#!/usr/bin/env bash
# Runs the Windows build under Wine and holds it against the Linux build:
#   scripts/wine-check.sh [LINUX_BUILD [WINDOWS_BUILD]]     (default build/ and build-windows/)
# - the core's test programs of the Windows tree, each under Wine;
# - default-mode writes the same bytes; decode and decode --json print the same (line ends aside);
#   a file name beyond ASCII arrives whole;
# - info and list on USB find no processor (there is no HID device under Wine) and say so as on Linux;
# - dsptune-cli.exe against the Linux dsptune-sim, and the Linux dsptune-cli against dsptune-sim.exe,
#   over loopback: info, read, write --verify, set and read again print what the Linux pair prints and
#   read the same mode files, and the Linux simulator receives the same payloads from either CLI.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(cd "${1:-$root/build}" && pwd)
windows=$(cd "${2:-$root/build-windows}" && pwd)
jobs=${JOBS:-$(nproc)}
work=$windows/wine-check
rm -rf "$work" && mkdir -p "$work" && cd "$work"
start=$SECONDS

# Wine passes the command line on in the locale's encoding: UTF-8, so that non-ASCII names arrive whole.
export WINEPREFIX=$windows/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
lcli=$linux/src/cli/dsptune-cli
lsim=$linux/src/sim/dsptune-sim
wcli=("$wine" "$windows/src/cli/dsptune-cli.exe")
wsim=("$wine" "$windows/src/sim/dsptune-sim.exe")

fail() {
    echo "wine-check: $*" >&2
    exit 1
}
sims=()
finish() {
    for pid in "${sims[@]}"; do kill "$pid" 2>/dev/null || true; done
    "$wineserver" -k 2>/dev/null || true
}
trap finish EXIT

# The Wine server and its services outlive the programs: started first, they hold no test's output
# open. The prefix is made on the first start.
mkdir -p "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -p
"$wine" wineboot -i >/dev/null 2>&1

echo "== Wine: the core's tests"
if ! ctest --test-dir "$windows" -j "$jobs" -V >tests.log 2>&1; then
    # Wine, loaded, now and then ends a test program at once, before its first test: the programs that
    # failed so, and only those, run once more.
    failed=$(grep -oE '^[[:space:]]+[0-9]+ - [^ ]+ \(Failed\)' tests.log | awk '{print $1}')
    started=$(for n in $failed; do if grep -qE "^$n: \[==========\] Running" tests.log; then echo "$n"; fi; done)
    if [[ -n $failed && -z $started ]] && ! grep -qE '\((Timeout|Not Run)\)' tests.log; then
        echo "test programs $(echo $failed) ended before their first test; once more:"
        ctest --test-dir "$windows" --rerun-failed -V >tests-again.log 2>&1 || {
            tail -n 40 tests-again.log >&2
            fail "tests failed under Wine (log: $work/tests-again.log)"
        }
        cat tests-again.log >>tests.log
    else
        grep -E '^[0-9]+: (\[  FAILED  \]|.*Failure)' tests.log >&2 || tail -n 40 tests.log >&2
        fail "tests failed under Wine (log: $work/tests.log)"
    fi
fi
programs=$(grep -cE '^[0-9]+: \[  PASSED  \]' tests.log)
passed=$(grep -oE '^[0-9]+: \[  PASSED  \] [0-9]+' tests.log | awk '{n += $NF} END {print n + 0}')
echo "$passed tests in $programs programs passed under Wine"

# Output of a Windows program without its carriage returns.
unix_lines() { tr -d '\r' <"$1" >"$1.lf" && mv "$1.lf" "$1"; }
# Both files the same, or the differences and a failure.
same() {
    cmp -s "$1" "$2" || { diff "$1" "$2" | cut -c 1-200 | head -n 20 >&2 || true; fail "$3: $1 and $2 differ"; }
}

echo "== Wine: mode files"
"$lcli" default-mode linux.mode
"${wcli[@]}" default-mode windows.mode
same linux.mode windows.mode "default-mode"
for json in "" --json; do
    "$lcli" decode linux.mode $json >"linux-decode$json.out"
    "${wcli[@]}" decode linux.mode $json >"windows-decode$json.out"
    unix_lines "windows-decode$json.out"
    same "linux-decode$json.out" "windows-decode$json.out" "decode $json"
done
# A name beyond ASCII reaches the file system whole, both ways.
unicode="M2 Küche 模式.mode"
"${wcli[@]}" default-mode "$unicode"
same linux.mode "$unicode" "default-mode to a non-ASCII name"
"${wcli[@]}" decode "$unicode" >windows-decode-unicode.out
unix_lines windows-decode-unicode.out
same linux-decode.out windows-decode-unicode.out "decode of a non-ASCII name"

echo "== Wine: USB through the Win32 HID layer, no processor attached"
for command in info list; do
    "$lcli" $command >"linux-$command.out" 2>&1 || echo "exit status $?" >>"linux-$command.out"
    "${wcli[@]}" $command >"windows-$command.out" 2>&1 || echo "exit status $?" >>"windows-$command.out"
    unix_lines "windows-$command.out"
    same "linux-$command.out" "windows-$command.out" "$command on USB"
done

# Starts a simulator (its command after the log name) on a free port; sets port.
start_sim() {
    local log=$1
    shift
    "$@" --port 0 --record 1000 >"$log" 2>&1 &
    sims+=($!)
    simlog=$log
    for _ in $(seq 100); do
        port=$(tr -d '\r' <"$log" | sed -n 's/.* listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p')
        [ -n "$port" ] && return
        sleep 0.1
    done
    fail "$* did not start: $(cat "$log")"
}
# Waits until the simulator has closed every client it accepted: it serves one at a time, and a
# command that follows at once may find it still closing the one before (on a loaded machine).
await_idle() {
    local log
    for _ in $(seq 50); do
        log=$(tr -d '\r' <"$simlog")
        [ "$(grep -c '^accepted ' <<<"$log")" = "$(grep -c '^closed ' <<<"$log")" ] && return
        sleep 0.1
    done
}
# One technician's round against the simulator on port, by the CLI given; files named after name.
round() {
    local name=$1
    shift
    local host=(--host 127.0.0.1 --port "$port")
    {
        "$@" info "${host[@]}" && await_idle &&
            "$@" read "$name-read.mode" "${host[@]}" && await_idle &&
            "$@" write "$name-read.mode" --verify "${host[@]}" && await_idle &&
            "$@" set 0x02 010 25 "${host[@]}" && await_idle &&
            "$@" read "$name-after.mode" "${host[@]}" && await_idle
    } >"$name.out" 2>&1 || fail "$name: $(cat "$name.out")"
    unix_lines "$name.out"
}
# Stops the last simulator started; its received payloads go to the file given.
stop_sim() {
    kill -TERM "${sims[-1]}" && wait "${sims[-1]}" || true
    unset 'sims[-1]'
    tr -d '\r' <"$1.log" | grep '^received ' >"$1.received" || true
}

echo "== Wine: dsptune-cli.exe and dsptune-sim.exe over loopback"
start_sim sim-linux.log "$lsim"
round linux "$lcli"
stop_sim sim-linux
cmp -s linux-read.mode linux-after.mode && fail "set changed nothing the next read sees"
start_sim sim-for-windows.log "$lsim"
round windows "${wcli[@]}"
stop_sim sim-for-windows
same linux.out windows.out "dsptune-cli.exe against dsptune-sim"
same linux-read.mode windows-read.mode "read by dsptune-cli.exe"
same linux-after.mode windows-after.mode "read after set by dsptune-cli.exe"
[ -s sim-linux.received ] || fail "the simulator recorded nothing"
same sim-linux.received sim-for-windows.received "payloads from dsptune-cli.exe"
start_sim sim-windows.log "${wsim[@]}"
round linux-to-windows "$lcli"
stop_sim sim-windows
same linux.out linux-to-windows.out "dsptune-cli against dsptune-sim.exe"
same linux-read.mode linux-to-windows-read.mode "read from dsptune-sim.exe"
same linux-after.mode linux-to-windows-after.mode "read after set from dsptune-sim.exe"
echo "Wine checks passed in $((SECONDS - start)) s"
